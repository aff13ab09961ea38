// FontTestSupport: SHX files built in memory from the documented layout, and a conveyor
// geometry that records what fonts draw into it.
#ifndef FONT_TEST_SUPPORT_H
#define FONT_TEST_SUPPORT_H

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "NyFlatMemStream.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace fonttest
{
// A 23-byte header: the text padded with blanks, then 0x1A.
inline std::string header(const std::string& text)
{
  std::string h = text;
  h.resize(22, ' ');
  return h + '\x1a';
}

inline void put16(std::string& out, int value)
{
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

// One shape: number, name and definition bytes (the final 0 is added).
struct Shape
{
  int number;
  std::string name;
  std::string code;
};

// A shape font file: header, first and last number, the index and the definitions.
inline std::string shapeFontFile(const std::vector<Shape>& shapes,
                                 const std::string& text = "TESTFONT shapes 1.0")
{
  std::string out = header(text);
  put16(out, shapes.empty() ? 0 : shapes.front().number);
  put16(out, shapes.empty() ? 0 : shapes.back().number);
  put16(out, int(shapes.size()));
  std::string defs;
  for (const Shape& s : shapes)
  {
    const std::string def = s.name + '\0' + s.code + '\0';
    put16(out, s.number);
    put16(out, int(def.size()));
    defs += def;
  }
  return out + defs;
}

// A stream over a copy of the bytes.
class BytesStream
{
public:
  explicit BytesStream(std::string bytes) : m_bytes(std::move(bytes))
  {
    m_stream = NyFlatMemStream::createNew(&m_bytes[0], m_bytes.size());
  }
  NyStreamBuf* get() { return m_stream.get(); }

private:
  std::string m_bytes;
  NySmartPtr<NyFlatMemStream> m_stream;
};

// Records polylines, arcs, circles and shells.
class Recorder : public NyGiEmptyGeometry
{
public:
  std::vector<std::vector<NyGePoint3d>> polylines;
  std::vector<std::array<NyGePoint3d, 3>> arcs;
  std::vector<std::pair<NyGePoint3d, double>> circles;
  std::vector<std::array<NyGePoint3d, 3>> circles3;
  std::vector<std::vector<NyGePoint3d>> shellVertices;
  std::vector<std::vector<int>> shellFaces;

  void polylineProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
    polylines.emplace_back(p, p + n);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType, const NyGeVector3d*) override
  {
    arcs.push_back({a, b, c});
  }
  void circleProc(const NyGePoint3d& c, double r, const NyGeVector3d&, const NyGeVector3d*) override
  {
    circles.emplace_back(c, r);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d*) override
  {
    circles3.push_back({a, b, c});
  }
  void shellProc(NyInt32 n, const NyGePoint3d* p, NyInt32 size, const NyInt32* list,
                 const NyGiEdgeData*, const NyGiFaceData*, const NyGiVertexData*) override
  {
    shellVertices.emplace_back(p, p + n);
    shellFaces.emplace_back(list, list + size);
  }
};
} // namespace fonttest

#endif

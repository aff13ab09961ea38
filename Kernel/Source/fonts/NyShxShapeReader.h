// NyShxShapeReader: walks the byte code of one SHX shape definition and turns it into pen
// paths (runs of segments, arcs, circles), the box of what was drawn and the pen's end point.
#ifndef NY_SHX_SHAPE_READER_H
#define NY_SHX_SHAPE_READER_H

#include "NyShxFont.h"

#include <deque>
#include <vector>

// An axis-aligned box that starts either as one point or empty.
struct NyShxBox
{
  NyGePoint2d min, max;

  static NyShxBox point(const NyGePoint2d& p) { return NyShxBox{p, p}; }
  static NyShxBox empty() { return NyShxBox{NyGePoint2d(1e50, 1e50), NyGePoint2d(-1e50, -1e50)}; }
  bool isEmpty() const { return min.x > max.x || min.y > max.y; }
  void extend(const NyGePoint2d& p)
  {
    if (isEmpty())
    {
      min = max = p;
      return;
    }
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
  }
};

class NyShxShapeReader
{
public:
  NyShxShapeReader(const NyShxFont& font, bool includePenUps);

  // Draws one shape of `font` from the current state: eOk, or eKeyNotFound for an undefined
  // shape, nesting deeper than four calls or a failed subshape. `end` gets the pen position.
  NyResult drawShape(const NyShxFont& font, NyUInt16 number, NyGePoint2d& end, bool skipVertical);

  double scaleX = 1.0, scaleY = 1.0;
  NyGePoint2d current{0.0, 0.0};
  bool penDown = true;
  std::deque<NyGePoint2d>* positionStack = nullptr;
  bool includePenUps;
  bool buildRuns = true;
  bool drewSomething = false;
  NyShxBox box = NyShxBox::point(NyGePoint2d(0.0, 0.0));
  NyFontRenderProps props;
  NyUInt32 fontKind = 0;
  NyShxGlyph* output = nullptr;
  bool emitGeometry = false;

private:
  NyUInt8 readByte();
  NyUInt16 readU16();
  NyInt8 readSigned() { return static_cast<NyInt8>(readByte()); }
  void skipCode();
  void startRun(const NyGePoint2d& p);
  void moveTo(const NyGePoint2d& p);
  void flush();
  void drawArc(const NyGePoint2d& center, double a0, double a1, double radius);
  void octantArc(int startOffset, int endOffset, double radius, int spec);
  void bulgeArc(int dx, int dy, int bulge);
  NyResult subshape(const NyShxFont& font);

  const std::vector<NyUInt8>* m_data;
  std::vector<NyGePoint3d> m_pending;
  std::vector<NyUInt32> m_returnStack;
  NyUInt32 m_readPos = 0;
  NyUInt32 m_depth = 0;
};

#endif

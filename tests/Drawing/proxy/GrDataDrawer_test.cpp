// Tests of the proxy graphics player: small recorded streams played into a world draw that
// writes down every call; damaged, truncated and oversized streams.
#include "../DrawingTestSupport.h"

#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint3d.h"
#include "GrDataDrawer.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDbProxyEntity.h"
#include "NyProxyClass.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiWorldDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Builds a proxy graphics stream: records with their sizes, and the header.
class StreamBuilder
{
public:
  StreamBuilder& begin(NyInt32 type)
  {
    m_start = m_bytes.size();
    int32(0);
    int32(type);
    ++m_records;
    return *this;
  }
  StreamBuilder& end()
  {
    put32(m_start, static_cast<NyUInt32>(m_bytes.size() - m_start));
    return *this;
  }
  StreamBuilder& int32(NyInt32 value)
  {
    for (int i = 0; i < 4; ++i)
      m_bytes.push_back(static_cast<NyUInt8>(NyUInt32(value) >> (8 * i)));
    return *this;
  }
  StreamBuilder& int16(NyInt16 value)
  {
    m_bytes.push_back(static_cast<NyUInt8>(value));
    m_bytes.push_back(static_cast<NyUInt8>(NyUInt16(value) >> 8));
    return *this;
  }
  StreamBuilder& byte(NyUInt8 value)
  {
    m_bytes.push_back(value);
    return *this;
  }
  StreamBuilder& real(double value)
  {
    NyUInt8 raw[8];
    std::memcpy(raw, &value, 8);
    m_bytes.insert(m_bytes.end(), raw, raw + 8);
    return *this;
  }
  StreamBuilder& point(double x, double y, double z) { return real(x).real(y).real(z); }
  StreamBuilder& narrow(const char* text)
  {
    const size_t n = std::strlen(text);
    m_bytes.insert(m_bytes.end(), text, text + n);
    for (size_t i = 0; i < 4 - n % 4; ++i)
      m_bytes.push_back(0);
    return *this;
  }
  StreamBuilder& wide(const wchar_t* text)
  {
    const size_t n = std::wcslen(text);
    for (size_t i = 0; i < n; ++i)
      int16(static_cast<NyInt16>(text[i]));
    for (size_t i = 0; i < (n % 2 ? 2u : 4u); ++i)
      m_bytes.push_back(0);
    return *this;
  }
  StreamBuilder& matrix(const NyGeMatrix3d& m)
  {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        real(m(r, c));
    return *this;
  }
  // The stream with its header.
  std::vector<NyUInt8> bytes() const
  {
    std::vector<NyUInt8> all(8);
    all.insert(all.end(), m_bytes.begin(), m_bytes.end());
    const NyUInt32 size = static_cast<NyUInt32>(all.size());
    for (int i = 0; i < 4; ++i)
    {
      all[i] = static_cast<NyUInt8>(size >> (8 * i));
      all[4 + i] = static_cast<NyUInt8>(NyUInt32(m_records) >> (8 * i));
    }
    return all;
  }

private:
  void put32(size_t at, NyUInt32 value)
  {
    for (int i = 0; i < 4; ++i)
      m_bytes[at + i] = static_cast<NyUInt8>(value >> (8 * i));
  }
  std::vector<NyUInt8> m_bytes;
  size_t m_start = 0;
  int m_records = 0;
};

std::string str(const NyGePoint3d& p)
{
  std::ostringstream out;
  out << "(" << p.x << "," << p.y << "," << p.z << ")";
  return out.str();
}

std::string str(const NyGeVector3d& v)
{
  return str(NyGePoint3d(v.x, v.y, v.z));
}

// A world draw that writes down each call as one line.
class RecordingDraw : public NyStaticRxObject<NyGiWorldDraw>
{
public:
  class Geometry : public NyStaticRxObject<NyGiWorldGeometry>
  {
  public:
    explicit Geometry(std::vector<std::string>& log) : m_log(log) {}
    void circle(const NyGePoint3d& c, double r, const NyGeVector3d& n) override
    {
      add("circle " + str(c) + " " + num(r) + " " + str(n));
    }
    void circularArc(const NyGePoint3d& c, double r, const NyGeVector3d& n, const NyGeVector3d& s,
                     double sweep, NyGiArcType type) override
    {
      add("arc " + str(c) + " " + num(r) + " " + str(n) + str(s) + " " + num(sweep) + " " +
          num(type));
    }
    void polyline(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d* normal,
                  NyGsMarker marker) override
    {
      std::string line = "polyline";
      for (NyInt32 i = 0; i < n; ++i)
        line += " " + str(p[i]);
      if (normal) line += " n" + str(*normal);
      if (marker != -1) line += " m" + num(static_cast<double>(marker));
      add(line);
    }
    void polygon(NyInt32 n, const NyGePoint3d* p) override
    {
      std::string line = "polygon";
      for (NyInt32 i = 0; i < n; ++i)
        line += " " + str(p[i]);
      add(line);
    }
    void ellipArc(const NyGeEllipArc3d& arc, const NyGePoint3d*, NyGiArcType) override
    {
      add("ellipArc " + str(arc.center()) + " " + num(arc.majorRadius()) + " " +
          num(arc.minorRadius()));
    }
    void pushModelTransform(const NyGeMatrix3d& m) override
    {
      add("push " + num(m(0, 3)) + "," + num(m(1, 3)) + "," + num(m(2, 3)) + " s" + num(m(0, 0)));
    }
    void popModelTransform() override { add("pop"); }
    void ray(const NyGePoint3d& a, const NyGePoint3d& b) override { add("ray " + str(a) + str(b)); }
    void xline(const NyGePoint3d& a, const NyGePoint3d& b) override
    {
      add("xline " + str(a) + str(b));
    }
    void pline(const NyGiPolyline&, NyUInt32, NyUInt32) override { add("pline"); }
    void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d*, const NyGiEdgeData* edges,
              const NyGiFaceData* faces, const NyGiVertexData* vertices) override
    {
      std::string line = "mesh " + num(rows) + "x" + num(columns);
      const NyInt32 edgeCount = 2 * rows * columns - rows - columns;
      if (edges && edges->selectionMarkers())
        for (NyInt32 i = 0; i < edgeCount; ++i)
          line += " e" + num(static_cast<double>(edges->selectionMarkers()[i]));
      if (!edges) line += " noedges";
      add(line);
    }
    void shell(NyInt32 nv, const NyGePoint3d*, NyInt32 size, const NyInt32*,
               const NyGiEdgeData* edges, const NyGiFaceData*, const NyGiVertexData*) override
    {
      std::string line = "shell " + num(nv) + " " + num(size);
      if (edges && edges->visibility())
        for (int i = 0; i < 7; ++i)
          line += " v" + num(edges->visibility()[i]);
      add(line);
    }
    void setExtents(const NyGePoint3d* box) override
    {
      add("extents " + str(box[0]) + str(box[1]));
    }

    static std::string num(double v)
    {
      std::ostringstream out;
      out << v;
      return out.str();
    }

  private:
    void add(const std::string& line) { m_log.push_back(line); }
    std::vector<std::string>& m_log;
  };

  class Traits : public NyStaticRxObject<NyGiSubEntityTraits>
  {
  public:
    explicit Traits(std::vector<std::string>& log) : m_log(log) {}
    void setColor(NyUInt16 index) override { add("color " + Geometry::num(index)); }
    void setTrueColor(const NyCmEntityColor& color) override
    {
      add("truecolor " + Geometry::num(color.colorMethod()) + " " + Geometry::num(color.red()) +
          "," + Geometry::num(color.green()) + "," + Geometry::num(color.blue()));
    }
    void setLayer(NyDbStub* id) override { add(id ? "layer" : "layer null"); }
    void setLineType(NyDbStub* id) override { add(id ? "linetype" : "linetype null"); }
    void setSelectionMarker(NyGsMarker m) override
    {
      add("marker " + Geometry::num(static_cast<double>(m)));
    }
    void setFillType(NyGiFillType f) override { add("fill " + Geometry::num(f)); }
    void setLineWeight(NyInt32 w) override { add("lineweight " + Geometry::num(w)); }
    void setLineTypeScale(double s) override { add("ltscale " + Geometry::num(s)); }
    void setThickness(double t) override { add("thickness " + Geometry::num(t)); }
    void setTransparency(NyUInt32 t) override { add("transparency " + std::to_string(t)); }

  private:
    void add(const std::string& line) { m_log.push_back(line); }
    std::vector<std::string>& m_log;
  };

  RecordingDraw() : m_geometry(log), m_traits(log) {}
  NyGiSubEntityTraits& subEntityTraits() const override { return const_cast<Traits&>(m_traits); }
  NyGiGeometry* rawGeometry() const override { return const_cast<Geometry*>(&m_geometry); }
  NyGiContext* context() override { return nullptr; }
  NyGiRegenType regenType() const override { return regen; }
  NyGiWorldGeometry& geometry() const override { return const_cast<Geometry&>(m_geometry); }

  std::vector<std::string> log;
  NyGiRegenType regen = kNyGiForExplode;

private:
  Geometry m_geometry;
  Traits m_traits;
};

std::vector<std::string> play(std::vector<NyUInt8> bytes, bool* damaged = nullptr)
{
  RecordingDraw draw;
  GrDataDrawer player(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  EXPECT_TRUE(player.draw(&draw));
  if (damaged) *damaged = player.isDamaged();
  return draw.log;
}

typedef std::vector<std::string> Log;
} // namespace

TEST(GrDataDrawerTest, EmptyStreamsDrawNothing)
{
  EXPECT_EQ(Log{}, play(StreamBuilder().bytes()));
  EXPECT_EQ(Log{}, play({}));
}

TEST(GrDataDrawerTest, EachSimpleRecordBecomesItsCall)
{
  struct Case
  {
    const char* name;
    StreamBuilder stream;
    Log expected;
  };
  const NyGeMatrix3d shift = NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3));
  const Case cases[] = {
      {"extents",
       StreamBuilder().begin(1).point(0, 0, 0).point(1, 2, 3).end(),
       {"extents (0,0,0)(1,2,3)"}},
      {"circle",
       StreamBuilder().begin(2).point(1, 1, 0).real(2).point(0, 0, 1).end(),
       {"circle (1,1,0) 2 (0,0,1)"}},
      {"circle without a normal draws nothing",
       StreamBuilder().begin(2).point(1, 1, 0).real(2).point(0, 0, 0).end(),
       {}},
      {"circle through three points",
       StreamBuilder().begin(3).point(1, 0, 0).point(0, 1, 0).point(-1, 0, 0).end(),
       {"circle (0,0,0) 1 (0,0,1)"}},
      {"arc through three points",
       StreamBuilder().begin(5).point(1, 0, 0).point(0, 1, 0).point(-1, 0, 0).int32(2).end(),
       {"arc (0,0,0) 1 (0,0,1)(1,0,0) 3.14159 2"}},
      {"arc",
       StreamBuilder()
           .begin(4)
           .point(0, 0, 0)
           .real(1)
           .point(0, 0, 1)
           .point(1, 0, 0)
           .real(2)
           .int32(1)
           .end(),
       {"arc (0,0,0) 1 (0,0,1)(1,0,0) 2 1"}},
      {"polyline and polygon",
       StreamBuilder()
           .begin(6)
           .int32(2)
           .point(0, 0, 0)
           .point(1, 0, 0)
           .end()
           .begin(7)
           .int32(0)
           .end(),
       {"polyline (0,0,0) (1,0,0)", "polygon"}},
      {"polyline with a normal",
       StreamBuilder().begin(32).int32(1).point(5, 5, 5).point(0, 0, 1).end(),
       {"polyline (5,5,5) n(0,0,1)"}},
      {"xline and ray",
       StreamBuilder()
           .begin(12)
           .point(0, 0, 0)
           .point(1, 1, 0)
           .end()
           .begin(13)
           .point(2, 0, 0)
           .point(3, 0, 0)
           .end(),
       {"xline (0,0,0)(1,1,0)", "ray (2,0,0)(3,0,0)"}},
      {"traits",
       StreamBuilder()
           .begin(14)
           .int32(0x10005)
           .end()
           .begin(19)
           .int32(-2)
           .end()
           .begin(20)
           .int32(2)
           .end()
           .begin(23)
           .int32(0xFFFE)
           .end()
           .begin(24)
           .real(0.5)
           .end()
           .begin(25)
           .real(3)
           .end()
           .begin(51)
           .int32(0x020000FF)
           .end(),
       {"color 5", "marker -2", "fill 2", "lineweight -2", "ltscale 0.5", "thickness 3",
        "transparency 33554687"}},
      {"true colours by method",
       StreamBuilder()
           .begin(22)
           .byte(1)
           .byte(2)
           .byte(3)
           .byte(0xC2)
           .end()
           .begin(22)
           .byte(7)
           .byte(0)
           .byte(0)
           .byte(0xC3)
           .end()
           .begin(22)
           .byte(0)
           .byte(0)
           .byte(0)
           .byte(0xC0)
           .end()
           .begin(22)
           .byte(0)
           .byte(0)
           .byte(0)
           .byte(0x99)
           .end(),
       {"truecolor 194 3,2,1", "color 7", "truecolor 192 0,0,0"}},
      {"model transforms",
       StreamBuilder()
           .begin(29)
           .matrix(shift)
           .end()
           .begin(46)
           .int32(0)
           .point(4, 0, 0)
           .end()
           .begin(31)
           .end()
           .begin(31)
           .end(),
       {"push 1,2,3 s1", "push 4,0,0 s1", "pop", "pop"}},
      {"a pop without a push is ignored", StreamBuilder().begin(31).end(), {}},
      {"scalings", StreamBuilder().begin(40).int32(0).real(2).real(3).end(), {"push 0,0,0 s2"}},
      {"row of dots",
       StreamBuilder().begin(43).int32(2).point(0, 0, 0).point(1, 0, 0).end(),
       {"polyline (0,0,0) (0,0,0)", "polyline (1,0,0) (1,0,0)"}},
      {"unknown and empty types are stepped over",
       StreamBuilder()
           .begin(99)
           .int32(1)
           .end()
           .begin(0)
           .end()
           .begin(15)
           .int32(3)
           .end()
           .begin(14)
           .int32(1)
           .end(),
       {"color 1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, play(c.stream.bytes())) << c.name;
}

TEST(GrDataDrawerTest, TextsReadPaddedStrings)
{
  const Log narrow = play(StreamBuilder()
                              .begin(10)
                              .point(1, 2, 0)
                              .point(0, 0, 2)
                              .point(3, 0, 0)
                              .real(2.5)
                              .real(1)
                              .real(0)
                              .narrow("ABCD")
                              .end()
                              .begin(14)
                              .int32(3)
                              .end()
                              .bytes());
  // The text is read past its padding: the next record draws.
  EXPECT_EQ((Log{"color 3"}), narrow);
  const Log wide = play(StreamBuilder()
                            .begin(36)
                            .point(0, 0, 0)
                            .point(0, 0, 1)
                            .point(1, 0, 0)
                            .real(1)
                            .real(1)
                            .real(0)
                            .wide(L"xyz")
                            .end()
                            .begin(14)
                            .int32(4)
                            .end()
                            .bytes());
  EXPECT_EQ((Log{"color 4"}), wide);
}

TEST(GrDataDrawerTest, DamagedRecordsAreSkippedAndTheirTransformsPopped)
{
  // A text whose string runs to the end of the stream without its zero.
  StreamBuilder cut;
  cut.begin(29).matrix(NyGeMatrix3d::translation(NyGeVector3d(1, 0, 0))).end();
  cut.begin(10).point(0, 0, 0).point(0, 0, 1).point(1, 0, 0).real(1).real(1).real(0);
  std::vector<NyUInt8> bytes = cut.bytes();
  bytes.push_back('A');
  bytes.push_back('B');
  // The record size claims what is there.
  const NyUInt32 start = 8 + 136;
  const NyUInt32 size = static_cast<NyUInt32>(bytes.size()) - start;
  std::memcpy(&bytes[start], &size, 4);
  bool damaged = false;
  EXPECT_EQ((Log{"push 1,0,0 s1", "pop"}), play(bytes, &damaged));
  EXPECT_TRUE(damaged);

  // A record head cut short ends the playback; what was drawn stays.
  StreamBuilder head;
  head.begin(14).int32(2).end();
  bytes = head.bytes();
  bytes.push_back(9);
  bytes.push_back(0);
  EXPECT_EQ(Log{"color 2"}, play(bytes, &damaged));
  EXPECT_TRUE(damaged);

  // A record whose size is smaller than what was read of it ends the playback: it cannot move
  // the reading backwards.
  bytes = StreamBuilder().begin(14).int32(2).end().begin(14).int32(3).end().bytes();
  bytes[8] = 4;
  EXPECT_EQ(Log{"color 2"}, play(bytes, &damaged));
  EXPECT_TRUE(damaged);
}

TEST(GrDataDrawerTest, OversizedCountsAllocateNothingAndSkipTheRecord)
{
  const struct
  {
    const char* name;
    StreamBuilder stream;
  } cases[] = {
      {"polyline", StreamBuilder().begin(6).int32(0x7FFFFFFF).end()},
      {"negative polyline", StreamBuilder().begin(6).int32(-5).end()},
      {"mesh", StreamBuilder().begin(8).int32(0x10000).int32(0x10000).end()},
      {"shell", StreamBuilder().begin(9).int32(0x40000000).end()},
      {"image", StreamBuilder().begin(42).int32(0x10000).int32(0x10000).end()},
      {"polygon set", StreamBuilder().begin(48).int32(0x7FFFFFFF).end()},
      {"clip boundary",
       StreamBuilder().begin(27).point(0, 0, 1).point(0, 0, 0).int32(0x7FFFFFFF).end()},
      {"lightweight polyline", StreamBuilder().begin(33).int32(0x7FFFFFFF).end()},
  };
  for (const auto& c : cases)
  {
    StreamBuilder stream = c.stream;
    stream.begin(14).int32(6).end();
    bool damaged = false;
    EXPECT_EQ(Log{"color 6"}, play(stream.bytes(), &damaged)) << c.name;
    EXPECT_TRUE(damaged) << c.name;
  }
}

TEST(GrDataDrawerTest, DoublesThatAreNotFiniteReadAsZeroAndAreCleanedInPlace)
{
  std::vector<NyUInt8> bytes = StreamBuilder()
                                   .begin(2)
                                   .point(std::nan(""), 1e-310, HUGE_VAL)
                                   .real(1)
                                   .point(0, 0, 1)
                                   .end()
                                   .bytes();
  RecordingDraw draw;
  GrDataDrawer player(bytes.data(), static_cast<NyUInt32>(bytes.size()));
  player.draw(&draw);
  EXPECT_EQ(Log{"circle (0,0,0) 1 (0,0,1)"}, draw.log);
  for (int i = 16; i < 40; ++i)
    EXPECT_EQ(0, bytes[i]) << "byte " << i;
}

TEST(GrDataDrawerTest, MeshAndShellReadTheirPerEdgeArrays)
{
  // 2 x 3 vertices: 7 edges (colours, then markers) and 2 faces.
  StreamBuilder mesh;
  mesh.begin(8).int32(2).int32(3);
  for (int i = 0; i < 6; ++i)
    mesh.point(i % 3, i / 3, 0);
  mesh.int32(0x21);
  for (int i = 0; i < 7; ++i)
    mesh.int16(static_cast<NyInt16>(1 + i));
  mesh.int16(0);
  for (int i = 0; i < 7; ++i)
    mesh.int32(10 + i);
  mesh.int32(0x80).point(0, 0, 1).point(0, 0, -1);
  mesh.int32(0).end();
  mesh.begin(14).int32(2).end();
  EXPECT_EQ((Log{"mesh 2x3 e10 e11 e12 e13 e14 e15 e16", "color 2"}), play(mesh.bytes()));

  // A last mesh that ends after its points: no edge, face or vertex data.
  StreamBuilder bare;
  bare.begin(8).int32(1).int32(2).point(0, 0, 0).point(1, 0, 0).end();
  EXPECT_EQ((Log{"mesh 1x2 noedges"}), play(bare.bytes()));

  // A quadrilateral with a triangular hole: 7 edges, 1 face.
  StreamBuilder shell;
  shell.begin(9).int32(7);
  for (int i = 0; i < 7; ++i)
    shell.point(i, 0, 0);
  shell.int32(9);
  for (NyInt32 v : {4, 0, 1, 2, 3, -3, 4, 5, 6})
    shell.int32(v);
  shell.int32(0x40);
  for (int i = 0; i < 7; ++i)
    shell.int32(i % 2);
  shell.int32(0).int32(0).end();
  EXPECT_EQ((Log{"shell 7 9 v0 v1 v0 v1 v0 v1 v0"}), play(shell.bytes()));
}

TEST(GrDataDrawerTest, PolygonSetsAndPolylinesWithMarkers)
{
  StreamBuilder set;
  set.begin(48).int32(2);
  set.int32(0).int32(0).point(0, 0, 0).point(0, 0, 0);
  set.int32(3).int32(4);
  for (int i = 0; i < 7; ++i)
    set.point(i, 0, 0);
  set.int32(1);                                     // no outline colours
  set.int32(1);                                     // no outline linetypes
  set.int32(0).int32(0xC2FF0000).int32(0xC200FF00); // fill colours
  set.int32(1);                                     // no transparencies
  set.end();
  EXPECT_EQ((Log{"truecolor 194 255,0,0", "polygon (0,0,0) (1,0,0) (2,0,0)",
                 "truecolor 194 0,255,0", "polygon (3,0,0) (4,0,0) (5,0,0) (6,0,0)"}),
            play(set.bytes()));

  StreamBuilder marked;
  marked.begin(49).int32(1).point(1, 1, 1).byte(1).byte(0).byte(0).byte(0).int32(7).int32(0);
  marked.end();
  marked.begin(50);
  marked.int32(1).point(2, 2, 2).byte(0).byte(0).byte(0).byte(0).point(0, 0, 1).int32(8).int32(0);
  marked.int32(1).point(3, 3, 3).byte(1).byte(0).byte(0).byte(0).int32(9).int32(0);
  marked.end();
  EXPECT_EQ((Log{"polyline (1,1,1) m7", "polyline (2,2,2) n(0,0,1) m8", "polyline (3,3,3) m9"}),
            play(marked.bytes()));
}

TEST(GrDataDrawerTest, ClipBoundaryRecordsAreReadWhole)
{
  StreamBuilder clip;
  clip.begin(27).point(0, 0, 1).point(0, 0, 0).int32(2).real(0).real(0).real(1).real(1);
  clip.matrix(NyGeMatrix3d()).matrix(NyGeMatrix3d());
  clip.int32(1).int32(0).real(4).real(0).int32(1).end();
  clip.begin(28).end();
  clip.begin(14).int32(1).end();
  bool damaged = true;
  EXPECT_EQ((Log{"color 1"}), play(clip.bytes(), &damaged));
  EXPECT_FALSE(damaged) << "the boundary record is read whole";
}

namespace
{
class ProxyShowHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  int getPROXYSHOW() const override { return mode; }
  int mode = 1;
};

class ProxyDrawTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadIOModule());
  }
};
} // namespace

TEST_F(ProxyDrawTest, ProxyEntitiesPlayTheirGraphicsAsProxyShowAsks)
{
  ProxyShowHost host;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  db->initialize(0);
  NySmartPtr<NyProxyClass> cls = NyRxObjectImpl<NyProxyClass>::createObject();
  cls->setClassName(NyString(L"Gadget"));
  cls->setIsEntity(true);
  NyDbObjectPtr made = nyDbCreateProxyFor(cls.get());
  NyDbProxyEntity* proxy = NyDbProxyEntity::cast(made.get());
  ASSERT_NE(nullptr, proxy);
  const std::vector<NyUInt8> stream =
      StreamBuilder().begin(6).int32(2).point(0, 0, 0).point(4, 0, 0).end().bytes();
  NyBinaryData bytes;
  for (NyUInt8 byte : stream)
    bytes.append(byte);
  proxy->setGraphicsData(bytes);
  db->addNyDbObject(proxy);

  const struct
  {
    int mode;
    NyGiRegenType regen;
    bool drawn;
  } cases[] = {{1, kNyGiStandardDisplay, true},
               {0, kNyGiStandardDisplay, false},
               {0, kNyGiForExplode, true},
               {0, kNyGiForExtents, true},
               {0, kNyGiSaveWorldDrawForProxy, true},
               {2, kNyGiForExplode, true}};
  for (const auto& c : cases)
  {
    host.mode = c.mode;
    RecordingDraw draw;
    draw.regen = c.regen;
    EXPECT_TRUE(proxy->worldDraw(&draw));
    EXPECT_EQ(c.drawn ? Log{"polyline (0,0,0) (4,0,0)"} : Log{}, draw.log)
        << "PROXYSHOW " << c.mode << ", regeneration " << c.regen;
  }
  // The stored bytes are left as they were.
  EXPECT_EQ(stream.size(), proxy->graphicsData().length());
}

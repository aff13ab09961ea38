// Tests of the wide-polyline generator: the exact caps, bodies and joins it hands out for each
// end and join style, closed and degenerate polylines, and a callback that stops it.
#include "Gs/NyExExtendedLineWeightStyleClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
std::string num(double v)
{
  const double r = std::round(v * 100.0) / 100.0;
  std::string s = std::to_string(r == 0.0 ? 0.0 : r);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Records every piece as text: "[x,y x,y ...]" for polygons, "(x,y r)" for round pieces.
class Recorder : public NyExExtendedLineWeightStyleClient
{
public:
  bool fillPolygon(const NyGePoint3d* points, int count) override
  {
    std::string s = "[";
    for (int i = 0; i < count; ++i)
      s += (i ? " " : "") + num(points[i].x) + "," + num(points[i].y);
    pieces.push_back(s + "]");
    return --budget != 0;
  }
  bool fillRound(const NyGePoint3d& p, const NyGeVector3d&, double radius) override
  {
    pieces.push_back("(" + num(p.x) + "," + num(p.y) + " " + num(radius) + ")");
    return --budget != 0;
  }
  std::string run(std::vector<NyGePoint3d> points, int endStyle, int joinStyle, double h)
  {
    setStyles(endStyle, joinStyle);
    pieces.clear();
    processLineWeightStyle(points.data(), static_cast<int>(points.size()), h);
    std::string s;
    for (const std::string& p : pieces)
      s += p;
    return s;
  }
  std::vector<std::string> pieces;
  int budget = -1;
};

NyGePoint3d P(double x, double y)
{
  return NyGePoint3d(x, y, 0);
}
} // namespace

TEST(ExtendedLineWeightStyle, CapsAndBodies)
{
  struct Case
  {
    const char* name;
    int endStyle;
    const char* pieces;
  } cases[] = {
      {"square", 1, "[-2,-2 0,-2 0,2 -2,2][0,2 10,2 10,-2 0,-2][12,2 10,2 10,-2 12,-2]"},
      {"flat", 0, "[0,2 10,2 10,-2 0,-2]"},
      {"round", 2, "(0,0 2)[0,2 10,2 10,-2 0,-2](10,0 2)"},
      {"pointed", 3, "[-2,0 0,-2 0,2][0,2 10,2 10,-2 0,-2][12,0 10,2 10,-2]"},
      {"unknown", 7, "[0,2 10,2 10,-2 0,-2]"},
  };
  for (const Case& c : cases)
  {
    Recorder r;
    EXPECT_EQ(c.pieces, r.run({P(0, 0), P(10, 0)}, c.endStyle, 1, 2.0)) << c.name;
  }
}

TEST(ExtendedLineWeightStyle, Joins)
{
  const std::vector<NyGePoint3d> corner = {P(0, 0), P(10, 0), P(10, 10)};
  struct Case
  {
    const char* name;
    int joinStyle;
    const char* join; // the piece between the two bodies
  } cases[] = {
      {"bevel joins the outer corners", 1, "[10,0 10,-2 12,0]"},
      {"mitre reaches h times root 2", 0, "[10,0 10,-2 12,-2 12,0]"},
      {"diamond stops at h", 3, "[10,0 10,-2 11.41,-1.41 12,0]"},
      {"round", 2, "(10,0 2)"},
  };
  for (const Case& c : cases)
  {
    Recorder r;
    r.run(corner, 0, c.joinStyle, 2.0);
    ASSERT_EQ(3u, r.pieces.size()) << c.name;
    EXPECT_EQ(c.join, r.pieces[1]) << c.name;
  }

  Recorder straight;
  straight.run({P(0, 0), P(5, 0), P(10, 0)}, 0, 0, 1.0);
  EXPECT_EQ(2u, straight.pieces.size()) << "collinear segments have no join";

  Recorder reversed;
  reversed.run({P(0, 0), P(10, 0), P(5, 0)}, 0, 0, 2.0);
  ASSERT_EQ(3u, reversed.pieces.size());
  EXPECT_EQ("[10,0 10,2 12,0 10,-2]", reversed.pieces[1])
      << "reversed segments skip the mitre division";
}

TEST(ExtendedLineWeightStyle, ClosedRepeatedAndStopped)
{
  Recorder square;
  square.run({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)}, 1, 1, 1.0);
  EXPECT_EQ(8u, square.pieces.size()) << "four joins and four bodies, no caps";
  EXPECT_EQ("[0,0 -1,0 0,-1]", square.pieces[0]) << "the first vertex is joined too";

  Recorder repeated;
  repeated.run({P(0, 0), P(5, 0), P(5, 0), P(10, 0)}, 0, 1, 1.0);
  EXPECT_EQ(2u, repeated.pieces.size()) << "a repeated point adds neither join nor body";

  Recorder single;
  EXPECT_EQ("", single.run({P(3, 3)}, 1, 1, 1.0));

  Recorder stopped;
  stopped.budget = 2;
  stopped.setStyles(1, 1);
  const NyGePoint3d pts[3] = {P(0, 0), P(10, 0), P(10, 10)};
  EXPECT_FALSE(stopped.processLineWeightStyle(pts, 3, 1.0));
  EXPECT_EQ(2u, stopped.pieces.size()) << "a callback answering false stops at once";
}

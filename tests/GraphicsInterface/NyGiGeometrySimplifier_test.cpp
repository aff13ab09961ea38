// Tests of the geometry simplifier without a draw context (nothing filled): curves become
// polylines within the deviation, polygons and shells become closed outlines, hostile face lists
// stop at their end, and ear clipping covers a concave polygon exactly once.
#include "Gi/NyGiGeometrySimplifier.h"

#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

class Recorder : public NyGiGeometrySimplifier
{
public:
  void polylineOut(NyInt32 n, const NyGePoint3d* points) override
  {
    lines.emplace_back(points, points + n);
  }
  void triangleOut(const NyInt32* indices, const NyGeVector3d*) override
  {
    const NyGePoint3d* v = vertexList();
    const NyGePoint3d &a = v[indices[0]], &b = v[indices[1]], &c = v[indices[2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    ++triangles;
  }
  bool fillOn() const override { return fill; }
  std::vector<std::vector<NyGePoint3d>> lines;
  bool fill = false;
  double area = 0.0;
  int triangles = 0;
};

// The largest distance from a chord's midpoint to the circle.
double worstSagitta(const std::vector<NyGePoint3d>& points, const NyGePoint3d& c, double r)
{
  double worst = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
  {
    const NyGePoint3d m((points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2,
                        0);
    worst = std::max(worst, r - std::hypot(m.x - c.x, m.y - c.y));
  }
  return worst;
}
} // namespace

TEST(GeometrySimplifier, CurvesStayWithinTheDeviation)
{
  struct Case
  {
    double radius, deviation;
  } cases[] = {{100.0, 0.5}, {1000.0, 0.5}, {5.0, 0.1}};
  for (const Case& c : cases)
  {
    Recorder r;
    const double d[5] = {c.deviation, c.deviation, c.deviation, c.deviation, c.deviation};
    r.setDeviation(d);
    r.circleProc(NyGePoint3d(3, 4, 0), c.radius, NyGeVector3d(0, 0, 1));
    ASSERT_EQ(1u, r.lines.size());
    const std::vector<NyGePoint3d>& pts = r.lines[0];
    EXPECT_TRUE(pts.front().isEqualTo(pts.back())) << "a circle closes, radius " << c.radius;
    for (const NyGePoint3d& p : pts)
      EXPECT_NEAR(c.radius, std::hypot(p.x - 3, p.y - 4), 1e-9);
    EXPECT_LE(worstSagitta(pts, NyGePoint3d(3, 4, 0), c.radius), c.deviation + 1e-9);
    EXPECT_LT(pts.size(), 400u) << "not more points than the deviation needs";
  }
}

TEST(GeometrySimplifier, ArcsSectorsAndEllipses)
{
  Recorder r;
  r.circularArcProc(NyGePoint3d(0, 0, 0), 10.0, NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0),
                    kPi / 2, kNyGiArcSimple);
  ASSERT_EQ(1u, r.lines.size());
  EXPECT_NEAR(10.0, r.lines[0].front().x, 1e-9);
  EXPECT_NEAR(10.0, r.lines[0].back().y, 1e-9) << "a quarter arc counter-clockwise";

  r.lines.clear();
  r.circularArcProc(NyGePoint3d(0, 0, 0), 10.0, NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0),
                    kPi / 2, kNyGiArcSector);
  ASSERT_EQ(1u, r.lines.size());
  const std::vector<NyGePoint3d>& sector = r.lines[0];
  EXPECT_TRUE(sector[sector.size() - 2].isEqualTo(NyGePoint3d(0, 0, 0))) << "through the centre";
  EXPECT_TRUE(sector.front().isEqualTo(sector.back())) << "and closed";

  r.lines.clear();
  NyGeEllipArc3d ellipse(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 20.0,
                         5.0);
  r.ellipArcProc(ellipse);
  ASSERT_EQ(1u, r.lines.size());
  for (const NyGePoint3d& p : r.lines[0])
    EXPECT_NEAR(1.0, p.x * p.x / 400.0 + p.y * p.y / 25.0, 1e-9);
}

TEST(GeometrySimplifier, OutlinesWithoutFillAndBoundedFaceLists)
{
  Recorder r;
  const NyGePoint3d square[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0),
                                 NyGePoint3d(0, 1, 0)};
  r.polygonProc(4, square);
  ASSERT_EQ(1u, r.lines.size());
  EXPECT_EQ(5u, r.lines[0].size()) << "an unfilled polygon is its closed outline";
  EXPECT_EQ(0, r.triangles);

  r.lines.clear();
  // The second face claims 1000 vertices of a 10-entry list: it is not read past the end.
  const NyInt32 faces[] = {3, 0, 1, 2, 1000, 0, 1, 2, 3, 0};
  r.shellProc(4, square, 10, faces);
  EXPECT_EQ(1u, r.lines.size());
  // An index outside the vertices is skipped.
  const NyInt32 bad[] = {3, 0, 7, 2};
  r.lines.clear();
  r.shellProc(4, square, 4, bad);
  ASSERT_EQ(1u, r.lines.size());
  EXPECT_EQ(3u, r.lines[0].size());
}

TEST(GeometrySimplifier, EarClippingCoversAConcavePolygonOnce)
{
  // An L of area 4 x 1 + 1 x 3 = 7, in both orientations.
  std::vector<NyGePoint3d> l = {NyGePoint3d(0, 0, 0), NyGePoint3d(4, 0, 0), NyGePoint3d(4, 1, 0),
                                NyGePoint3d(1, 1, 0), NyGePoint3d(1, 4, 0), NyGePoint3d(0, 4, 0)};
  for (int pass = 0; pass < 2; ++pass)
  {
    Recorder r;
    r.polygonOut(static_cast<NyInt32>(l.size()), l.data());
    EXPECT_EQ(4, r.triangles);
    EXPECT_NEAR(7.0, r.area, 1e-9) << (pass ? "clockwise" : "counter-clockwise");
    std::reverse(l.begin(), l.end());
  }
}

TEST(GeometrySimplifier, FilledShellFacesLeaveTheirHolesOut)
{
  // A square of side 8 with two holes of 2 x 2, the holes given in either orientation.
  const NyGePoint3d v[12] = {NyGePoint3d(-4, -4, 0), NyGePoint3d(4, -4, 0),  NyGePoint3d(4, 4, 0),
                             NyGePoint3d(-4, 4, 0),  NyGePoint3d(-3, -1, 0), NyGePoint3d(-1, -1, 0),
                             NyGePoint3d(-1, 1, 0),  NyGePoint3d(-3, 1, 0),  NyGePoint3d(1, -1, 0),
                             NyGePoint3d(1, 1, 0),   NyGePoint3d(3, 1, 0),   NyGePoint3d(3, -1, 0)};
  const NyInt32 faces[15] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7, -4, 8, 9, 10, 11};
  Recorder r;
  r.fill = true;
  r.shellProc(12, v, 15, faces);
  EXPECT_NEAR(64.0 - 8.0, r.area, 1e-9);
  EXPECT_TRUE(r.lines.empty()) << "a filled shell draws no outlines";
}

TEST(GeometrySimplifier, LargeConcaveLoopsStayQuickAndBounded)
{
  // A star of 4000 points (every other one pulled in) is cut into 3998 triangles of its exact
  // area; a loop past the cap goes out as a fan instead of running for a long time.
  for (int n : {4000, NyGiGeometrySimplifier::kMaxSegments + 2})
  {
    std::vector<NyGePoint3d> star;
    for (int i = 0; i < n; ++i)
    {
      const double t = 2 * kPi * i / n, r = i % 2 ? 50.0 : 100.0;
      star.emplace_back(r * std::cos(t), r * std::sin(t), 0.0);
    }
    double expected = 0.0;
    for (int i = 0; i < n; ++i)
      expected += star[i].x * star[(i + 1) % n].y - star[(i + 1) % n].x * star[i].y;
    Recorder r;
    r.polygonOut(n, star.data());
    EXPECT_EQ(n - 2, r.triangles) << n << " points";
    if (n == 4000) EXPECT_NEAR(expected / 2, r.area, 1e-6);
  }
}

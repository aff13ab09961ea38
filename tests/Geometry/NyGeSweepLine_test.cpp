// Tests of the sweep-line engine: crossings against an O(n^2) brute force on random and
// degenerate segment sets, the status order seen by the catcher, and the queue passes.
#include "GeTestSupport.h"
#include "NyGeSweepLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace
{
struct RecordedEvent
{
  NyGePoint2d point;
  NyGeSwLnEvent::SegmentMap records;
  std::vector<int> status;
};

// Records every event with the status the catcher sees.
class RecordingCatcher : public NyGeSwLnEventCatcher
{
public:
  void onEvent(const NyGePoint2d& eventPoint, NyGeSwLnStatus& status, NyGeSwLnEvent& event,
               NyGeSwLnEventQueue&, double) override
  {
    events.push_back({eventPoint, event.allSegments(), status.entries()});
  }
  // Lives on the test's stack: counting does nothing.
  void addRef() override {}
  void release() override {}
  std::vector<RecordedEvent> events;
};

struct Crossing
{
  int a, b;
  NyGePoint2d p;
};

// Vertical segments, and segments whose abscissae the snapping made equal, take no part.
bool takesPart(const NyGeSwLnSegment& s)
{
  return !s.isVertical() && s.end.x - s.start.x > nyGeDefaultTol.equalPoint() / 10;
}

std::vector<Crossing> bruteForce(const NyArray<NyGeSwLnSegment>& segs, const NyGeTol& tol)
{
  std::vector<Crossing> out;
  for (unsigned int i = 0; i < segs.length(); ++i)
    for (unsigned int j = i + 1; j < segs.length(); ++j)
    {
      if (!takesPart(segs[i]) || !takesPart(segs[j])) continue;
      NyGePoint2d p;
      if (segs[i].intersectWith(segs[j], p, tol))
        out.push_back({static_cast<int>(i), static_cast<int>(j), p});
    }
  return out;
}

// Every brute-force crossing is an event recording both segments as crossing there, and every
// crossing event lies at a brute-force crossing.
void expectSameCrossings(const NyArray<NyGeSwLnSegment>& segs, const RecordingCatcher& catcher,
                         const NyGeTol& tol, const char* label)
{
  const std::vector<Crossing> brute = bruteForce(segs, tol);
  const double near = 1e-7;
  for (const Crossing& c : brute)
  {
    bool found = false;
    for (const RecordedEvent& e : catcher.events)
    {
      if (std::fabs(e.point.x - c.p.x) > near || std::fabs(e.point.y - c.p.y) > near) continue;
      auto a = e.records.find(c.a), b = e.records.find(c.b);
      if (a != e.records.end() && b != e.records.end() && a->second == kCrossing &&
          b->second == kCrossing)
        found = true;
    }
    EXPECT_TRUE(found) << label << ": segments " << c.a << " and " << c.b << " cross at (" << c.p.x
                       << ", " << c.p.y << ") but no crossing event records them";
  }
  for (const RecordedEvent& e : catcher.events)
  {
    bool hasCrossing = false;
    for (const auto& r : e.records)
      hasCrossing = hasCrossing || r.second == kCrossing;
    if (!hasCrossing) continue;
    bool matches = false;
    for (const Crossing& c : brute)
      matches =
          matches || (std::fabs(e.point.x - c.p.x) <= near && std::fabs(e.point.y - c.p.y) <= near);
    EXPECT_TRUE(matches) << label << ": crossing event at (" << e.point.x << ", " << e.point.y
                         << ") is no crossing of the brute force";
  }
}

// Between two consecutive event abscissae the status holds exactly the segments spanning the
// strip, ordered bottom to top.
void expectStripOrder(const NyArray<NyGeSwLnSegment>& segs, const RecordingCatcher& catcher,
                      const std::set<int>& ignored, const char* label)
{
  const double eps = 1e-9;
  for (size_t k = 1; k < catcher.events.size(); ++k)
  {
    const double x0 = catcher.events[k - 1].point.x, x1 = catcher.events[k].point.x;
    if (x1 - x0 < 1e-6) continue;
    const std::vector<int>& status = catcher.events[k].status;
    std::multiset<int> expected, got(status.begin(), status.end());
    for (unsigned int i = 0; i < segs.length(); ++i)
      if (takesPart(segs[i]) && !ignored.count(static_cast<int>(i)) &&
          segs[i].start.x <= x0 + eps && segs[i].end.x >= x1 - eps)
        expected.insert(static_cast<int>(i));
    EXPECT_EQ(got, expected) << label << ": status contents in strip (" << x0 << ", " << x1 << ")";
    const double xm = 0.5 * (x0 + x1);
    for (size_t i = 1; i < status.size(); ++i)
      EXPECT_LE(segs[status[i - 1]].ordinateAt(xm), segs[status[i]].ordinateAt(xm) + 1e-9)
          << label << ": status out of order in strip (" << x0 << ", " << x1 << ") at " << i;
  }
}

NyGeSwLnSegment seg(double x0, double y0, double x1, double y1)
{
  if (x1 < x0) return NyGeSwLnSegment(x1, y1, x0, y0);
  return NyGeSwLnSegment(x0, y0, x1, y1);
}

void run(NyArray<NyGeSwLnSegment>& segs, RecordingCatcher& catcher,
         const NyGeTol& tol = nyGeDefaultTol)
{
  nyGeSweepLine(catcher, segs, tol);
}

TEST(NyGeSweepLine, EmptyVerticalAndSingle)
{
  NyArray<NyGeSwLnSegment> none;
  RecordingCatcher c1;
  run(none, c1);
  EXPECT_TRUE(c1.events.empty());
  NyArray<NyGeSwLnSegment> vertical;
  vertical.append(seg(1, 0, 1, 5));
  vertical.append(seg(2, 0, 2, 5));
  RecordingCatcher c2;
  run(vertical, c2);
  EXPECT_TRUE(c2.events.empty());
  NyArray<NyGeSwLnSegment> one;
  one.append(seg(0, 0, 1, 1));
  RecordingCatcher c3;
  run(one, c3);
  ASSERT_EQ(c3.events.size(), 2u);
  EXPECT_EQ(c3.events[0].records.at(0), kSegmentStart);
  EXPECT_EQ(c3.events[1].records.at(0), kSegmentEnd);
}

TEST(NyGeSweepLine, XCrossingSwapsEntries)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 2, 2));
  segs.append(seg(0, 2, 2, 0));
  RecordingCatcher c;
  run(segs, c);
  ASSERT_EQ(c.events.size(), 5u);
  const RecordedEvent& cross = c.events[2];
  EXPECT_TRUE(cross.point.isEqualTo(NyGePoint2d(1, 1)));
  EXPECT_EQ(cross.records.at(0), kCrossing);
  EXPECT_EQ(cross.records.at(1), kCrossing);
  EXPECT_EQ(cross.status, (std::vector<int>{0, 1}));       // before the crossing 0 is below
  EXPECT_EQ(c.events[3].status, (std::vector<int>{1, 0})); // after it 1 is below
}

TEST(NyGeSweepLine, TouchingAtAnEndPointIsNoCrossing)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 2, 2));
  segs.append(seg(1, 1, 3, 0));
  RecordingCatcher c;
  run(segs, c);
  for (const RecordedEvent& e : c.events)
    for (const auto& r : e.records)
      EXPECT_NE(r.second, kCrossing) << "at (" << e.point.x << ", " << e.point.y << ")";
}

TEST(NyGeSweepLine, ThreeSegmentsThroughOnePointMakeOneEvent)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 2, 2));
  segs.append(seg(0, 2, 2, 0));
  segs.append(seg(0, 1.2, 2, 0.8));
  RecordingCatcher c;
  run(segs, c);
  int crossingEvents = 0;
  for (const RecordedEvent& e : c.events)
    if (e.records.count(0) && e.records.at(0) == kCrossing)
    {
      ++crossingEvents;
      EXPECT_EQ(e.records.size(), 3u);
    }
  EXPECT_EQ(crossingEvents, 1);
  expectSameCrossings(segs, c, nyGeDefaultTol, "three through one point");
}

TEST(NyGeSweepLine, OverlappingCollinearSegmentsCrossedByAThird)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 4, 0));
  segs.append(seg(1, 0, 5, 0));
  segs.append(seg(2, -1, 3, 1));
  RecordingCatcher c;
  run(segs, c);
  bool found = false;
  for (const RecordedEvent& e : c.events)
    if (e.records.size() == 3 && e.records.at(0) == kCrossing && e.records.at(1) == kCrossing &&
        e.records.at(2) == kCrossing)
      found = true;
  EXPECT_TRUE(found) << "the crossing event must hold all three segments";
  expectSameCrossings(segs, c, nyGeDefaultTol, "collinear bundle");
}

TEST(NyGeSweepLine, RandomSegmentsMatchBruteForce)
{
  RandomSource rnd(101);
  for (int trial = 0; trial < 40; ++trial)
  {
    NyArray<NyGeSwLnSegment> segs;
    const int n = rnd.integer(2, 60);
    for (int i = 0; i < n; ++i)
      segs.append(seg(rnd(0, 100), rnd(0, 100), rnd(0, 100), rnd(0, 100)));
    RecordingCatcher c;
    run(segs, c);
    const std::string label = "random trial " + std::to_string(trial);
    expectSameCrossings(segs, c, nyGeDefaultTol, label.c_str());
    expectStripOrder(segs, c, {}, label.c_str());
  }
}

// Integer coordinates on a small grid: shared end points, collinear overlaps, vertical and
// horizontal segments, and several segments through one point are all common.
TEST(NyGeSweepLine, DegenerateGridSegmentsMatchBruteForce)
{
  RandomSource rnd(202);
  for (int trial = 0; trial < 60; ++trial)
  {
    NyArray<NyGeSwLnSegment> segs;
    const int n = rnd.integer(2, 40);
    for (int i = 0; i < n; ++i)
    {
      const double x0 = rnd.integer(0, 6), y0 = rnd.integer(0, 6);
      double x1 = rnd.integer(0, 6), y1 = rnd.integer(0, 6);
      if (x0 == x1 && y0 == y1) x1 += 1;
      segs.append(seg(x0, y0, x1, y1));
    }
    RecordingCatcher c;
    run(segs, c);
    const std::string label = "grid trial " + std::to_string(trial);
    expectSameCrossings(segs, c, nyGeDefaultTol, label.c_str());
    expectStripOrder(segs, c, {}, label.c_str());
  }
}

TEST(NyGeSweepLine, StarPolygonsWithSharedEndPoints)
{
  for (int points = 5; points <= 11; points += 2)
  {
    NyArray<NyGeSwLnSegment> segs;
    std::vector<NyGePoint2d> corners;
    for (int i = 0; i < points; ++i)
    {
      const double a = 2 * 3.141592653589793 * i / points;
      corners.push_back(NyGePoint2d(10 * std::cos(a), 10 * std::sin(a)));
    }
    for (int i = 0; i < points; ++i)
    {
      const NyGePoint2d& p = corners[i];
      const NyGePoint2d& q = corners[(i + 2) % points];
      segs.append(seg(p.x, p.y, q.x, q.y));
    }
    RecordingCatcher c;
    run(segs, c);
    const std::string label = "star " + std::to_string(points);
    expectSameCrossings(segs, c, nyGeDefaultTol, label.c_str());
    expectStripOrder(segs, c, {}, label.c_str());
  }
}

TEST(NyGeSweepLine, QueueMergesSharedStartPoints)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 1, 1));
  segs.append(seg(0, 0, 1, -1));
  segs.append(seg(3, 3, 3, 9)); // vertical: no event
  NyGeSwLnEventQueue queue;
  queue.setTolerance(1e-11);
  queue.build(segs);
  ASSERT_EQ(queue.size(), 3u);
  const NyGeSwLnEvent& first = queue.begin()->second;
  ASSERT_TRUE(first.isMultiple());
  EXPECT_EQ(first.segments()->at(0), kSegmentStart);
  EXPECT_EQ(first.segments()->at(1), kSegmentStart);
}

TEST(NyGeSweepLine, SnappingCollapsesOntoThePreviousAbscissa)
{
  const double t = 1e-11;
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 5, 0));
  segs.append(seg(0.6 * t, 1, 5, 1));
  segs.append(seg(1.2 * t, 2, 5, 2));
  NyGeSwLnEventQueue queue;
  queue.setTolerance(t);
  queue.build(segs);
  queue.snapAbscissae(segs, t);
  EXPECT_EQ(segs[1].start.x, 0.0);
  EXPECT_EQ(segs[2].start.x, 1.2 * t);
}

TEST(NyGeSweepLine, ThinningOfIdenticalBundles)
{
  struct Case
  {
    int identical, others;
    size_t kept;
  } cases[] = {{10, 0, 10}, {11, 0, 1}, {12, 0, 2}, {2, 9, 11}};
  for (const Case& c : cases)
  {
    NyArray<NyGeSwLnSegment> segs;
    for (int i = 0; i < c.identical; ++i)
      segs.append(seg(0, 0, 4, 4));
    for (int i = 0; i < c.others; ++i)
      segs.append(seg(0, 0, 4, -1.0 - i));
    NyGeSwLnEventQueue queue;
    queue.setTolerance(1e-11);
    queue.build(segs);
    queue.removeCoincidentSegments(segs, 1e-11);
    size_t starts = 0;
    for (const auto& r : queue.begin()->second.allSegments())
      starts += r.second == kSegmentStart ? 1 : 0;
    EXPECT_EQ(starts, c.kept) << c.identical << " identical and " << c.others << " others";
    // the sweep over the thinned set still runs to the end without leftovers
    RecordingCatcher catcher;
    run(segs, catcher);
    ASSERT_FALSE(catcher.events.empty());
    EXPECT_TRUE(catcher.events.back().status.size() <= c.kept);
  }
}

TEST(NyGeSweepLine, NonFiniteSegmentsTakeNoPart)
{
  NyArray<NyGeSwLnSegment> segs;
  segs.append(seg(0, 0, 2, 2));
  segs.append(NyGeSwLnSegment(0, std::nan(""), 2, 0));
  segs.append(seg(0, 2, 2, 0));
  RecordingCatcher c;
  run(segs, c);
  for (const RecordedEvent& e : c.events)
    EXPECT_EQ(e.records.count(1), 0u);
  EXPECT_EQ(c.events.size(), 5u);
}
} // namespace

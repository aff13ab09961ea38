// Tests of the linetype applier (pieces laid along curves) and of the linetyper node (dashed
// primitives on its destination).
#include <gtest/gtest.h>

#include <cmath>

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeLine3d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiLinetype.h"
#include "GiTestSupport.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
NyGiLinetypeApplierPtr makeApplier()
{
  NyRxObjectPtr object = NyGiLinetypeApplier::desc()->create();
  return NyGiLinetypeApplierPtr(object.get());
}

NyGiLinetype pattern(std::initializer_list<double> lengths, double declared = 0.0)
{
  NyGiLinetype lt;
  for (double l : lengths)
  {
    NyGiLinetypeDash d;
    d.length = l;
    lt.dashes.append(d);
  }
  if (declared != 0.0)
    lt.patternLength = declared;
  else
    lt.flags = 0;
  return lt;
}

// Records the pieces as arc lengths along a straight curve from the origin along X.
struct Pieces : NyGiLinetypeApplier::SegTaker
{
  const NyGeCurve3d* curve = nullptr;
  std::vector<std::pair<double, double>> dashes;
  std::vector<double> dots;
  std::vector<double> elements;
  double x(double t) const { return curve->evalPoint(t).x; }
  void addDot(double t) override { dots.push_back(x(t)); }
  void addSegment(double a, double b) override { dashes.emplace_back(x(a), x(b)); }
  void addElement(const NyGiLinetypeDash&, double t) override { elements.push_back(x(t)); }
};

::testing::AssertionResult listNear(const std::vector<double>& expected,
                                    const std::vector<double>& actual)
{
  bool same = expected.size() == actual.size();
  for (size_t i = 0; same && i < expected.size(); ++i)
    same = std::fabs(expected[i] - actual[i]) <= 1e-6;
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = ::testing::AssertionFailure() << "expected";
  for (double v : expected)
    r << " " << v;
  r << ", got";
  for (double v : actual)
    r << " " << v;
  return r;
}

std::vector<double> flat(const std::vector<std::pair<double, double>>& dashes)
{
  std::vector<double> out;
  for (const auto& d : dashes)
  {
    out.push_back(d.first);
    out.push_back(d.second);
  }
  return out;
}
} // namespace

class NyGiLinetypeApplierTest : public GiTest
{
};

TEST_F(NyGiLinetypeApplierTest, DashesShareTheRemainderBetweenBothEnds)
{
  NyGiLinetypeApplierPtr applier = makeApplier();
  applier->setLinetype(pattern({0.5, -0.25}), 1.0);
  NyGeLineSeg3d line(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
  Pieces pieces;
  pieces.curve = &line;
  EXPECT_TRUE(applier->apply(line, pieces, 2));
  EXPECT_TRUE(listNear({0, 0.5, 0.75, 1.25, 1.5, 2.0}, flat(pieces.dashes)));
  EXPECT_TRUE(pieces.dots.empty());
}

TEST_F(NyGiLinetypeApplierTest, DotsAtBothEndsWithTheRemainderShared)
{
  NyGiLinetypeApplierPtr applier = makeApplier();
  applier->setLinetype(pattern({0.0, -0.25}), 1.0);
  NyGeLineSeg3d line(NyGePoint3d(0, 0, 0), NyGePoint3d(1.1, 0, 0));
  Pieces pieces;
  pieces.curve = &line;
  EXPECT_TRUE(applier->apply(line, pieces, 2));
  EXPECT_TRUE(listNear({0, 0.3, 0.55, 0.8, 1.1}, pieces.dots));
  EXPECT_TRUE(pieces.dashes.empty());
}

TEST_F(NyGiLinetypeApplierTest, ADotRightBehindADashIsDropped)
{
  NyGiLinetypeApplierPtr applier = makeApplier();
  applier->setLinetype(pattern({0.5, 0.0, -0.25}), 1.0);
  NyGeLineSeg3d line(NyGePoint3d(0, 0, 0), NyGePoint3d(3.0, 0, 0));
  Pieces pieces;
  pieces.curve = &line;
  EXPECT_TRUE(applier->apply(line, pieces, 2));
  EXPECT_TRUE(pieces.dots.empty());
  EXPECT_FALSE(pieces.dashes.empty());
}

TEST_F(NyGiLinetypeApplierTest, ShortAndSolidCurves)
{
  struct Case
  {
    const char* name;
    NyGiLinetype lt;
    double length;
    bool result;
    size_t dashes;
  };
  const Case cases[] = {
      {"shorter than a pattern with a dash", pattern({1.0, -0.5}), 1.0, true, 1},
      {"shorter than a dots-only pattern", pattern({0.0, -2.0}), 1.0, false, 0},
      {"a solid pattern", pattern({1.0}), 5.0, true, 1},
      {"10000 repetitions walked", pattern({0.5, -0.5}), 10000.0, true, 10001},
      {"10001 repetitions drawn solid", pattern({0.5, -0.5}), 10001.0, true, 1},
  };
  for (const Case& c : cases)
  {
    NyGiLinetypeApplierPtr applier = makeApplier();
    applier->setLinetype(c.lt, 1.0);
    NyGeLineSeg3d line(NyGePoint3d(0, 0, 0), NyGePoint3d(c.length, 0, 0));
    Pieces pieces;
    pieces.curve = &line;
    EXPECT_EQ(c.result, applier->apply(line, pieces, 2)) << c.name;
    EXPECT_EQ(c.dashes, pieces.dashes.size()) << c.name;
  }
}

TEST_F(NyGiLinetypeApplierTest, FitModeStretchesWholePatterns)
{
  // 1.49 patterns: one stretched pattern, two for a two-element pattern.
  struct Case
  {
    std::initializer_list<double> lengths;
    double curveLength;
    size_t dashes;
  };
  const Case cases[] = {
      {{0.5, -0.5}, 1.49, 2}, {{0.5, -0.25, 0.0, -0.25}, 1.49, 1}, {{0.5, -0.5}, 1.5, 2}};
  for (const Case& c : cases)
  {
    NyGiLinetypeApplierPtr applier = makeApplier();
    applier->setLinetype(pattern(c.lengths), 1.0);
    NyGeLineSeg3d line(NyGePoint3d(0, 0, 0), NyGePoint3d(c.curveLength, 0, 0));
    Pieces pieces;
    pieces.curve = &line;
    EXPECT_TRUE(applier->apply(line, pieces, 1));
    EXPECT_EQ(c.dashes, pieces.dashes.size()) << c.curveLength;
    // The pattern fills the curve exactly: the last gap ends at the end.
    EXPECT_NEAR(0.0, pieces.dashes.front().first, 1e-9);
  }
}

TEST_F(NyGiLinetypeApplierTest, PatternsAreNormalised)
{
  NyGiLinetypeApplierPtr applier = makeApplier();
  applier->setLinetype(NyGiLinetype(), 1.0);
  NyGiLinetype out;
  applier->linetype(out);
  ASSERT_EQ(1u, out.dashes.length());
  EXPECT_EQ(0.0, out.dashes[0].length);
  applier->setLinetype(pattern({-0.5}), 1.0);
  applier->linetype(out);
  ASSERT_EQ(2u, out.dashes.length());
  EXPECT_EQ(0.0, out.dashes[0].length);
  EXPECT_EQ(-0.5, out.dashes[1].length);
  EXPECT_FALSE(applier->hasPositiveDash());
  applier->setLinetype(pattern({0.5, -0.25}), 2.0);
  EXPECT_DOUBLE_EQ(1.5, applier->scaledDashSum());
}

TEST_F(NyGiLinetypeApplierTest, UnboundedCurvesAreRefused)
{
  NyGiLinetypeApplierPtr applier = makeApplier();
  applier->setLinetype(pattern({0.5, -0.25}), 1.0);
  NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  Pieces pieces;
  pieces.curve = &line;
  try
  {
    applier->apply(line, pieces, 2);
    ADD_FAILURE() << "no error";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eDegenerateGeometry, e.code());
  }
}

namespace
{
// A linetype record that reports a pattern through the linetyper's traits.
TestDrawable linetypeRecord(std::initializer_list<double> lengths, NyUInt32 answer = 0)
{
  std::vector<double> ls(lengths);
  TestDrawable record;
  record.attributes = [ls, answer](NyGiDrawableTraits* t)
  {
    NyGiLinetypeTraits* lt = NyGiLinetypeTraits::cast(t);
    if (!lt || answer) return answer;
    NyGiLinetypeDashArray dashes;
    double sum = 0.0;
    for (double l : ls)
    {
      NyGiLinetypeDash d;
      d.length = l;
      dashes.append(d);
      sum += std::fabs(l);
    }
    lt->setDashes(dashes);
    lt->setPatternLength(sum);
    return 0u;
  };
  return record;
}

// A linetyper fed by an entry point, drawing into a sink, with a context that opens records.
struct LinetypeRig
{
  LayerContext context; // opens the drawables of its map
  NyStaticRxObject<NyGiBaseVectorizer> vectorizer;
  NyGiLinetyperPtr node;
  NyGiConveyorEntryPoint entry;
  RecordingGeometry sink;
  LinetypeRig()
  {
    NyRxObjectPtr object = NyGiLinetyper::desc()->create();
    node = NyGiLinetyperPtr(object.get());
    vectorizer.setContext(&context);
    node->setDrawContext(&vectorizer);
    node->input().addSourceNode(entry);
    node->output().setDestGeometry(sink);
  }
  ~LinetypeRig() { node->input().removeSourceNode(entry); }
  NyGiConveyorGeometry& in() { return entry.destGeometry(); }
};
} // namespace

class NyGiLinetyperTest : public GiTest
{
};

TEST_F(NyGiLinetyperTest, AFreshNodeAndAnUnknownLinetypePassEverything)
{
  LinetypeRig rig;
  EXPECT_EQ(&rig.sink, &rig.in());
  EXPECT_EQ(NyUInt32(NyGiLinetyper::kContinuous | NyGiLinetyper::kTooSmall),
            rig.node->setLinetype(stub(9), 1.0, 0.0));
  EXPECT_EQ(&rig.sink, &rig.in());
  EXPECT_EQ(nullptr, rig.node->linetypedGeometry());
}

TEST_F(NyGiLinetyperTest, DashedLinesArriveAsPieces)
{
  LinetypeRig rig;
  TestDrawable record = linetypeRecord({0.5, -0.25});
  rig.context.layers[stub(1)] = &record;
  EXPECT_EQ(0u, rig.node->setLinetype(stub(1), 1.0, 0.0));
  ASSERT_NE(&rig.sink, &rig.in());
  const NyGePoint3d pts[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0)};
  rig.in().polylineProc(2, pts, nullptr, nullptr, -1);
  ASSERT_EQ(3u, rig.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0.75, 0, 0), rig.sink.prims[1].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1.25, 0, 0), rig.sink.prims[1].points[1]));
  // A polyline: the pattern runs on across the vertex.
  rig.sink.prims.clear();
  const NyGePoint3d corner[3] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0)};
  rig.in().polylineProc(3, corner, nullptr, nullptr, -1);
  ASSERT_EQ(3u, rig.sink.prims.size());
  EXPECT_EQ(3u, rig.sink.prims[1].points.size()) << "the middle dash turns the corner";
}

TEST_F(NyGiLinetyperTest, PatternsTooSmallToSeeAreDrawnSolid)
{
  struct Case
  {
    double minLength;
    bool solid;
  };
  const Case cases[] = {{0.76, true}, {0.75, false}};
  for (const Case& c : cases)
  {
    LinetypeRig rig;
    TestDrawable record = linetypeRecord({0.5, -0.25});
    rig.context.layers[stub(1)] = &record;
    const NyUInt32 flags = rig.node->setLinetype(stub(1), 1.0, c.minLength);
    EXPECT_EQ(c.solid, (flags & NyGiLinetyper::kTooSmall) != 0) << c.minLength;
    EXPECT_EQ(c.solid, &rig.sink == &rig.in()) << c.minLength;
  }
}

TEST_F(NyGiLinetyperTest, ShortSegmentsOfDotPatternsBecomeDots)
{
  LinetypeRig rig;
  TestDrawable record = linetypeRecord({0.0, -2.0});
  rig.context.layers[stub(1)] = &record;
  rig.node->setLinetype(stub(1), 1.0, 0.0);
  const NyGePoint3d pts[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)};
  rig.in().polylineProc(2, pts, nullptr, nullptr, -1);
  ASSERT_EQ(2u, rig.sink.prims.size());
  EXPECT_EQ(1u, rig.sink.prims[0].points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 0), rig.sink.prims[1].points[0]));
}

TEST_F(NyGiLinetyperTest, CirclesAreDashedAsTessellatedOrAnalyticCurves)
{
  LinetypeRig rig;
  TestDrawable record = linetypeRecord({0.5, -0.25});
  rig.context.layers[stub(1)] = &record;
  rig.node->setLinetype(stub(1), 1.0, 0.0);
  NyArray<double> deviations;
  deviations.resize(5, 0.001);
  rig.node->setDeviation(deviations);
  rig.in().circleProc(NyGePoint3d(0, 0, 0), 1.0, NyGeVector3d(0, 0, 1), nullptr);
  ASSERT_GT(rig.sink.prims.size(), 5u);
  EXPECT_EQ("polyline", rig.sink.prims[0].kind);
  rig.sink.prims.clear();
  rig.node->setAnalyticCircles(true);
  rig.in().circleProc(NyGePoint3d(0, 0, 0), 1.0, NyGeVector3d(0, 0, 1), nullptr);
  ASSERT_GT(rig.sink.prims.size(), 5u);
  for (const Prim& p : rig.sink.prims)
    EXPECT_EQ("arc", p.kind);
}

TEST_F(NyGiLinetyperTest, DisabledAndContinuousLinetypesPassThrough)
{
  LinetypeRig rig;
  TestDrawable dashed = linetypeRecord({0.5, -0.25});
  TestDrawable continuous = linetypeRecord({}, NyGiLinetypeTraits::kContinuous);
  rig.context.layers[stub(1)] = &dashed;
  rig.context.layers[stub(2)] = &continuous;
  rig.node->enableCache();
  rig.node->setLinetype(stub(1), 1.0, 0.0);
  EXPECT_NE(&rig.sink, &rig.in());
  rig.node->disable();
  EXPECT_EQ(&rig.sink, &rig.in());
  rig.node->enable();
  EXPECT_NE(&rig.sink, &rig.in());
  rig.node->setLinetype(stub(2), 1.0, 0.0);
  EXPECT_EQ(&rig.sink, &rig.in());
  // Back to the dashed linetype, from the cache: the record is not opened again.
  const int opened = rig.context.opened;
  rig.node->setLinetype(stub(1), 1.0, 0.0);
  EXPECT_EQ(opened, rig.context.opened);
  EXPECT_NE(&rig.sink, &rig.in());
}

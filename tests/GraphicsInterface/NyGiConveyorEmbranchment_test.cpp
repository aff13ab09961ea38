// Tests of the two-way branch: routing by which outputs are connected, order of delivery, and
// the primitives it answers or reduces itself.
#include <gtest/gtest.h>

#include "Ge/NyGeKnotVector.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiConveyorEmbranchment.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiTextStyle.h"
#include "GiTestSupport.h"
#include "NyRxClass.h"

namespace
{
NyGiConveyorEmbranchmentPtr makeBranch()
{
  NyRxObjectPtr object = NyGiConveyorEmbranchment::desc()->create();
  return NyGiConveyorEmbranchmentPtr(object.get());
}

// Records into a shared log which sink received each primitive.
class OrderSink : public RecordingGeometry
{
public:
  OrderSink(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  void polylineProc(NyInt32 n, const NyGePoint3d* p, const NyGeVector3d* nn, const NyGeVector3d* e,
                    NyGsMarker m) override
  {
    m_log.push_back(m_name);
    RecordingGeometry::polylineProc(n, p, nn, e, m);
  }
  NyInt32 conveyorInfoProc() override { return 7; }

private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

// A conveyor context that answers only its draw-context flags.
class FlagsContext : public NyGiConveyorContext
{
public:
  NyUInt32 flags = 0;
  NyUInt32 drawContextFlags() const override { return flags; }
  NyGiContext& giContext() const override { return NyGiWorldDrawImpl::dummyContext(); }
  NyGiSubEntityTraits& subEntityTraits() const override { throw NyError(eNotApplicable); }
  const NyGiSubEntityTraitsData& effectiveTraits() const override
  {
    return NyGiSubEntityTraitsData::defaults();
  }
  void setEffectiveTraits(const NyGiSubEntityTraitsData&, const NyGeVector3d*) override {}
  bool effectivelyVisible() const override { return true; }
  const NyGiDrawableDesc* currentDrawableDesc() const override { return nullptr; }
  const NyGiDrawable* currentDrawable() const override { return nullptr; }
  const NyGiViewport& giViewport() const override { return NyGiBaseVectorizer::dummyViewport(); }
  const NyGsView* gsView() const override { return nullptr; }
  void onTraitsModified() override {}
  bool regenAbort() const override { return false; }
  const NyGiPathNode* currentGiPath() const override { return nullptr; }
  const NyGiDeviation& worldDeviation() const override { return m_deviation; }
  const NyGiDeviation& modelDeviation() const override { return m_deviation; }
  const NyGiDeviation& eyeDeviation() const override { return m_deviation; }
  NyGeMatrix3d getModelToWorldTransform() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d getWorldToModelTransform() const override { return NyGeMatrix3d(); }

private:
  struct Zero : NyGiDeviation
  {
    double deviation(int, const NyGePoint3d&) const override { return 0.0; }
  } m_deviation;
};
} // namespace

class NyGiConveyorEmbranchmentTest : public GiTest
{
};

TEST_F(NyGiConveyorEmbranchmentTest, RoutingFollowsTheConnectedOutputs)
{
  NyGiConveyorEmbranchmentPtr branch = makeBranch();
  NyGiConveyorEntryPoint entry;
  RecordingGeometry a, b;
  branch->input().addSourceNode(entry);
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &entry.destGeometry());
  branch->output().setDestGeometry(a);
  EXPECT_EQ(&a, &entry.destGeometry());
  branch->secondOutput().setDestGeometry(b);
  EXPECT_NE(&a, &entry.destGeometry());
  EXPECT_NE(&b, &entry.destGeometry());
  branch->output().setDestGeometry(NyGiEmptyGeometry::kVoid());
  EXPECT_EQ(&b, &entry.destGeometry());
  branch->input().removeSourceNode(entry);
}

TEST_F(NyGiConveyorEmbranchmentTest, PrimitivesReachTheFirstOutputFirst)
{
  NyGiConveyorEmbranchmentPtr branch = makeBranch();
  NyGiConveyorEntryPoint entry;
  std::vector<std::string> log;
  OrderSink a(log, "first"), b(log, "second");
  branch->input().addSourceNode(entry);
  branch->output().setDestGeometry(a);
  branch->secondOutput().setDestGeometry(b);
  const NyGePoint3d p(1, 2, 3);
  entry.destGeometry().polylineProc(1, &p, nullptr, nullptr, -1);
  entry.destGeometry().polylineProc(1, &p, nullptr, nullptr, -1);
  EXPECT_EQ((std::vector<std::string>{"first", "second", "first", "second"}), log);
  // The node answers these itself.
  EXPECT_EQ(0, entry.destGeometry().conveyorInfoProc());
  EXPECT_EQ(0, entry.destGeometry().boundingBlockProc(0, false, nullptr, nullptr));
  branch->input().removeSourceNode(entry);
}

TEST_F(NyGiConveyorEmbranchmentTest, NurbsAreReducedBeforeTheSplitWhenAsked)
{
  NyGiConveyorEmbranchmentPtr branch = makeBranch();
  RecordingGeometry a, b;
  branch->output().setDestGeometry(a);
  branch->secondOutput().setDestGeometry(b);
  NyGeKnotVector knots(1e-9);
  const double k[] = {0, 0, 0, 1, 1, 1};
  knots.set(6, k, 1e-9);
  const NyGePoint3d ctrl[3] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0), NyGePoint3d(2, 0, 0)};
  NyGeNurbCurve3d curve(2, knots, ctrl, 3, nullptr, 0, false);
  NyGiConveyorGeometry& g = *dynamic_cast<NyGiConveyorGeometry*>(branch.get());
  g.nurbsProc(curve);
  ASSERT_EQ(1u, a.prims.size());
  EXPECT_EQ("nurbs", a.prims[0].kind);
  FlagsContext context;
  context.flags = 0x20;
  branch->setDrawContext(&context);
  EXPECT_TRUE(branch->hasDrawContextFlag(0x20));
  g.nurbsProc(curve);
  ASSERT_EQ(2u, a.prims.size());
  EXPECT_EQ("polyline", a.prims[1].kind);
  EXPECT_EQ("polyline", b.prims[1].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), a.prims[1].points.back()));
}

namespace
{
// Notes whether texts arrive with a measured box.
class BoxSink : public RecordingGeometry
{
public:
  std::vector<bool> withBox;
  void textProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s,
                const NyGeVector3d* e) override
  {
    withBox.push_back(false);
    RecordingGeometry::textProc(p, d, u, m, l, r, s, e);
  }
  void textProc2(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                 const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s,
                 const NyGeVector3d* e, const NyGeExtents3d* box) override
  {
    withBox.push_back(box != nullptr);
    RecordingGeometry::textProc(p, d, u, m, l, r, s, e);
  }
};
} // namespace

TEST_F(NyGiConveyorEmbranchmentTest, TextIsMeasuredOnceBeforeTheSplit)
{
  NyGiConveyorEmbranchmentPtr branch = makeBranch();
  BoxSink a, b;
  branch->output().setDestGeometry(a);
  branch->secondOutput().setDestGeometry(b);
  FlagsContext context;
  branch->setDrawContext(&context);
  NyGiConveyorGeometry& g = *dynamic_cast<NyGiConveyorGeometry*>(branch.get());
  NyGiTextStyle style;
  g.textProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), L"AB", 2, true,
             &style, nullptr);
  g.textProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), L"", 0, true,
             &style, nullptr);
  EXPECT_EQ((std::vector<bool>{true, false}), a.withBox);
  EXPECT_EQ((std::vector<bool>{true, false}), b.withBox);
}

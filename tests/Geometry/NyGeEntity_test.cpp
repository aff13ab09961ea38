// Tests of the entity handles and implementation roots: ownership, kinds, equality, the
// not-implemented defaults and the transform helpers.
#include "GeTestSupport.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNotImplemented.h"
#include "NyGePlane.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A curve that implements only transformBy (through a point it keeps).
class PointCurveImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(PointCurveImpl)
public:
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override
  {
    p.transformBy(m);
    return *this;
  }
  NyGePoint3d p{1, 0, 0};
};
NY_GE_DEFINE_HEAP(PointCurveImpl)

class PointCurve : public NyGeCurve3d
{
public:
  PointCurve() : NyGeCurve3d(new PointCurveImpl()) {}
  PointCurveImpl* pc() const { return static_cast<PointCurveImpl*>(m_pImpl); }
};

TEST(NyGeEntity, HelpersGoThroughTransformBy)
{
  PointCurve c;
  c.translateBy(NyGeVector3d(1, 2, 3));
  EXPECT_TRUE(c.pc()->p.isEqualTo(NyGePoint3d(2, 2, 3)));
  c.rotateBy(3.141592653589793, NyGeVector3d::unitZ);
  EXPECT_TRUE(c.pc()->p.isEqualTo(NyGePoint3d(-2, -2, 3), NyGeTol(1e-12)));
  c.scaleBy(2.0);
  EXPECT_TRUE(c.pc()->p.isEqualTo(NyGePoint3d(-4, -4, 6), NyGeTol(1e-12)));
  c.mirror(nyGeXYPlane);
  EXPECT_TRUE(c.pc()->p.isEqualTo(NyGePoint3d(-4, -4, -6), NyGeTol(1e-12)));
}

TEST(NyGeEntity, NotImplementedDefaults)
{
  PointCurve c;
  try
  {
    c.copy();
    FAIL() << "copy did not report";
  }
  catch (const NyError_GeNotImplemted& e)
  {
    const std::string text = static_cast<const char*>(e.description());
    EXPECT_NE(text.find("copy"), std::string::npos) << text;
    EXPECT_NE(text.find("kCurve3d"), std::string::npos) << text;
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  NyGeBoundBlock3d block(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1));
  try
  {
    block.isOn(NyGePoint3d(0, 0, 0));
    FAIL() << "isOn of a bounding block did not report";
  }
  catch (const NyError_GeNotImplemted& e)
  {
    const std::string text = static_cast<const char*>(e.description());
    EXPECT_NE(text.find("method isOn for Ge type kBoundBlock3d"), std::string::npos) << text;
  }
  RecordingErrorFunc rec;
  EXPECT_EQ(c.curveImpl()->copy(), nullptr);
  EXPECT_FALSE(block.isOn(NyGePoint3d(0, 0, 0)));
  NyGeInterval range;
  c.getInterval(range);
  EXPECT_TRUE(c.setInterval().type() == NyGe::kCurve3d);
  EXPECT_FALSE(c.setInterval(range));
  EXPECT_GE(rec.codes().size(), 5u);
}

TEST(NyGeEntity, KindsAndEquality)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  EXPECT_TRUE(seg.isKindOf(NyGe::kEntity3d) && seg.isKindOf(NyGe::kCurve3d) &&
              seg.isKindOf(NyGe::kLinearEnt3d));
  EXPECT_FALSE(seg.isKindOf(NyGe::kEntity2d));
  EXPECT_FALSE(seg.isEqualTo(line)); // different kinds: not even asked
  EXPECT_TRUE(seg != line);
  const NyGeLineSeg3d reversed(NyGePoint3d(1, 0, 0), NyGePoint3d(0, 0, 0));
  EXPECT_FALSE(seg == reversed);
  EXPECT_TRUE(seg == NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)));
}

TEST(NyGeEntity, CopyAndAssignmentOwnTheirImplementation)
{
  NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  NyGeEntity3d* c = seg.copy();
  EXPECT_EQ(c->type(), NyGe::kLineSeg3d);
  EXPECT_NE(c->impl(), seg.impl());
  seg.translateBy(NyGeVector3d(0, 5, 0));
  EXPECT_TRUE(static_cast<NyGeLineSeg3d*>(c)->startPoint().isEqualTo(NyGePoint3d(0, 0, 0)));
  delete c;
  NyGeLineSeg3d target;
  NyGeEntity3dImpl* before = target.impl();
  target = seg; // same kind: in place
  EXPECT_EQ(target.impl(), before);
  EXPECT_TRUE(target.startPoint().isEqualTo(NyGePoint3d(0, 5, 0)));
  NyGeLine3d line;
  static_cast<NyGeEntity3d&>(target) = line; // another kind: replaced by a copy
  EXPECT_EQ(target.type(), NyGe::kLine3d);
  NyGeEntity3dImpl* same = target.impl();
  target.replaceImpl(same);
  EXPECT_EQ(target.impl(), same);
}
} // namespace

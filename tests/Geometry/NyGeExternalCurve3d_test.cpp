// Tests of the external curve wrapper: a wrapper without a curve, a wrapped library curve
// (referenced, owned, copied), and an outside curve reached through the interface (answers
// passed through, parameter clamping, transforms only for the transformable kind).
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeExternalCurve3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePointOnCurve3d.h"

#include <gtest/gtest.h>

namespace
{

// An outside curve: the segment from (0,0,0) to (10,0,0) over [0,10], answering its own kind
// and ownership so the wrapper's pass-through can be seen.
class FakeExternal : public NyIGeExternalCurve3d
{
public:
  explicit FakeExternal(int* alive) : m_alive(alive)
  {
    if (m_alive) ++*m_alive;
  }
  FakeExternal(const FakeExternal& other) : m_alive(other.m_alive), m_shift(other.m_shift)
  {
    if (m_alive) ++*m_alive;
  }
  ~FakeExternal() override
  {
    if (m_alive) --*m_alive;
  }

  bool shapeQuery1() const override { return true; }
  bool shapeQuery2() const override { return false; }
  bool shapeQuery3() const override { return true; }
  bool shapeQuery4() const override { return false; }
  bool shapeQuery5() const override { return false; }
  bool shapeQuery6() const override { return true; }
  bool hasDefinition() const override { return true; }
  bool getNativeCurve(NyGeCurve3d*& curve) const override
  {
    curve = new NyGeLineSeg3d(evalPoint(0), evalPoint(10));
    return true;
  }
  int definitionKind() const override { return 3; }
  void setDefinition(void*, int, bool) override {}
  void set(const NyIGeExternalCurve3d&) override {}
  bool ownsDefinition() const override { return true; }
  void takeOwnCopy() override {}
  void getInterval(NyGeInterval& range) const override { range.set(0, 10); }
  bool hasStartPoint(NyGePoint3d& point) const override
  {
    point = evalPoint(0);
    return true;
  }
  bool hasEndPoint(NyGePoint3d& point) const override
  {
    point = evalPoint(10);
    return true;
  }
  NyGePoint3d evalPoint(double param) const override { return NyGePoint3d(param + m_shift, 0, 0); }
  NyGePoint3d evalPoint(double param, int numDeriv, NyGeVector3dArray& derivatives) const override
  {
    derivatives.setLogicalLength(0);
    if (numDeriv >= 1) derivatives.append(NyGeVector3d(1, 0, 0));
    if (numDeriv >= 2) derivatives.append(NyGeVector3d(0, 0, 0));
    return evalPoint(param);
  }
  void appendSamplePoints(double fromParam, double toParam, double, NyGePoint3dArray& points,
                          NyGeDoubleArray* params) const override
  {
    points.append(evalPoint(fromParam));
    points.append(evalPoint(toParam));
    if (params)
    {
      params->append(fromParam);
      params->append(toParam);
    }
  }
  double paramOf(const NyGePoint3d& point, const NyGeTol&) const override
  {
    return point.x - m_shift;
  }
  bool setInterval(const NyGeInterval&) override { return false; }
  void reverseParam() override {}
  NyIGeExternalCurve3d* copy() const override { return new FakeExternal(*this); }
  bool isPeriodic(double&) const override { return false; }
  void transformBy(const NyGeMatrix3d& m) override
  {
    m_shift += m.translation().x;
    ++transforms;
  }
  double length(double fromParam, double toParam, double) const override
  {
    return toParam - fromParam;
  }
  double paramAtLength(double datumParam, double length, bool posParamDir, double) const override
  {
    return posParamDir ? datumParam + length : datumParam - length;
  }
  NyGePoint3d closestPointTo(const NyGePoint3d& point, const NyGeTol&) const override
  {
    return evalPoint(point.x - m_shift);
  }
  NyGePoint3d closestPointTo(const NyGeCurve3d&, NyGePoint3d& pointOnOther,
                             const NyGeTol&) const override
  {
    pointOnOther.set(0, 0, 0);
    return evalPoint(0);
  }
  void getClosestPointTo(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                         const NyGeTol&) const override
  {
    pointOnCurve.setCurve(m_curve);
    pointOnCurve.setParameter(point.x - m_shift);
  }
  void getClosestPointTo(const NyGeCurve3d&, NyGePointOnCurve3d&, NyGePointOnCurve3d&,
                         const NyGeTol&) const override
  {
  }
  void getProjClosestPointTo(const NyGePoint3d&, const NyGeVector3d&, NyGePointOnCurve3d&,
                             const NyGeTol&) const override
  {
  }
  void getProjClosestPointTo(const NyGeCurve3d&, const NyGeVector3d&, NyGePointOnCurve3d&,
                             NyGePointOnCurve3d&, const NyGeTol&) const override
  {
  }
  bool getNormalPoint(const NyGePoint3d&, NyGePointOnCurve3d&, const NyGeTol&) const override
  {
    return false;
  }
  NyGeBoundBlock3d boundBlock() const override
  {
    return NyGeBoundBlock3d(NyGePoint3d(-1, -1, -1), NyGePoint3d(1, 1, 1));
  }
  NyGeBoundBlock3d boundBlock(const NyGeInterval&) const override { return boundBlock(); }
  NyGeBoundBlock3d orthoBoundBlock() const override { return boundBlock(); }
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval&) const override { return boundBlock(); }
  double distanceTo(const NyGeCurve3d&, const NyGeTol&) const override { return 42.0; }
  NyGeEntity3d* project(const NyGePlane&, const NyGeVector3d&, const NyGeTol&) const override
  {
    return nullptr;
  }
  NyGeEntity3d* orthoProject(const NyGePlane&, const NyGeTol&) const override { return nullptr; }
  bool isOn(double param, const NyGeTol&) const override { return param >= 0 && param <= 10; }
  void getTrimmedOffset(double, const NyGeVector3d&, NyArray<NySharedPtr<NyGeCurve3d>>&, int,
                        const NyGeTol&) const override
  {
  }
  bool isDegenerate(NyGe::EntityKind&, const NyGeTol&) const override { return false; }
  bool isDegenerate(NyGeEntity3d*& entity, const NyGeTol&) const override
  {
    entity = nullptr;
    return false;
  }
  void getSplitCurves(double, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override
  {
    piece1 = nullptr;
    piece2 = nullptr;
  }

  int transforms = 0;

private:
  int* m_alive;
  double m_shift = 0.0;
  NyGeLineSeg3d m_curve{NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0)};
};

TEST(NyGeExternalCurve3d, DefaultWrapperHasNothing)
{
  const NyGeExternalCurve3d curve;
  EXPECT_EQ(curve.type(), NyGe::kExternalCurve3d);
  EXPECT_TRUE(curve.isKindOf(NyGe::kExternalCurve3d));
  EXPECT_TRUE(curve.isKindOf(NyGe::kCurve3d));
  EXPECT_EQ(curve.definitionKind(), 3);
  EXPECT_FALSE(curve.hasDefinition());
  EXPECT_FALSE(curve.ownsDefinition());
  NyGeCurve3d* native = nullptr;
  EXPECT_FALSE(curve.getNativeCurve(native));
  EXPECT_EQ(native, nullptr);
  EXPECT_FALSE(curve.shapeQuery1() || curve.shapeQuery2() || curve.shapeQuery3() ||
               curve.shapeQuery4() || curve.shapeQuery5() || curve.shapeQuery6());
  NyGeInterval range;
  EXPECT_EQ(codeOf([&] { curve.getInterval(range); }), eNotImplementedYet);
  EXPECT_EQ(codeOf([&] { curve.evalPoint(0.0); }), eNotImplementedYet);
  void* definition = &range;
  curve.getCurveDefinition(definition);
  EXPECT_EQ(definition, nullptr);
}

TEST(NyGeExternalCurve3d, ReferencedLibraryCurve)
{
  NyGeLineSeg3d segment(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 6, 3));
  const NyGeExternalCurve3d curve(&segment, 1, false);
  EXPECT_EQ(curve.definitionKind(), 1);
  EXPECT_TRUE(curve.hasDefinition());
  EXPECT_FALSE(curve.ownsDefinition());
  void* definition = nullptr;
  curve.getCurveDefinition(definition);
  EXPECT_EQ(definition, &segment);
  EXPECT_TRUE(curve.evalPoint(0.5).isEqualTo(segment.evalPoint(0.5)));
  NyGeInterval a, b;
  curve.getInterval(a);
  segment.getInterval(b);
  EXPECT_DOUBLE_EQ(a.lowerBound(), b.lowerBound());
  EXPECT_DOUBLE_EQ(a.upperBound(), b.upperBound());
  EXPECT_FALSE(curve.shapeQuery1() || curve.shapeQuery2() || curve.shapeQuery3() ||
               curve.shapeQuery4() || curve.shapeQuery5() || curve.shapeQuery6());
  EXPECT_NEAR(curve.length(0, 1), 5.0, 1e-12);

  // The native copy is independent of the wrapped segment.
  NyGeCurve3d* native = nullptr;
  ASSERT_TRUE(curve.getNativeCurve(native));
  ASSERT_NE(native, nullptr);
  EXPECT_NE(static_cast<void*>(native), static_cast<void*>(&segment));
  segment.set(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  EXPECT_TRUE(native->evalPoint(0).isEqualTo(NyGePoint3d(1, 2, 3)));
  // The reference sees the change.
  EXPECT_TRUE(curve.evalPoint(1).isEqualTo(NyGePoint3d(1, 0, 0)));
  delete native;

  // Boxes come from the curve defaults through the wrapped curve.
  const NyGeBoundBlock3d box = curve.orthoBoundBlock();
  NyGePoint3d lo, hi;
  box.getMinMaxPoints(lo, hi);
  EXPECT_LT(lo.distanceTo(NyGePoint3d(0, 0, 0)), 1e-6);
  EXPECT_LT(hi.distanceTo(NyGePoint3d(1, 0, 0)), 1e-6);

  // Transforming a wrapped library curve is not implemented.
  NyGeExternalCurve3d moved(curve);
  EXPECT_EQ(codeOf([&] { moved.transformBy(NyGeMatrix3d::translation(NyGeVector3d(1, 0, 0))); }),
            eNotImplementedYet);
}

TEST(NyGeExternalCurve3d, TakeOwnCopyDetachesFromTheReference)
{
  NyGeExternalCurve3d curve;
  {
    NyGeLineSeg3d segment(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
    curve = NyGeExternalCurve3d(&segment, 1, false);
    EXPECT_FALSE(curve.ownsDefinition());
    curve.takeOwnCopy();
    EXPECT_TRUE(curve.ownsDefinition());
    void* definition = nullptr;
    curve.getCurveDefinition(definition);
    EXPECT_NE(definition, &segment);
  }
  EXPECT_TRUE(curve.evalPoint(1).isEqualTo(NyGePoint3d(2, 0, 0)));

  // A copy of an owning wrapper owns a fresh curve of its own.
  const NyGeExternalCurve3d copied(curve);
  void* a = nullptr;
  void* b = nullptr;
  curve.getCurveDefinition(a);
  copied.getCurveDefinition(b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(copied.ownsDefinition());
  EXPECT_TRUE(copied.evalPoint(0.5).isEqualTo(NyGePoint3d(1, 0, 0)));

  // A copy of a referencing wrapper references the same curve.
  NyGeLineSeg3d shared(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 3, 0));
  const NyGeExternalCurve3d ref(&shared, 1, false);
  const NyGeExternalCurve3d refCopy(ref);
  refCopy.getCurveDefinition(b);
  EXPECT_EQ(b, &shared);
  EXPECT_FALSE(refCopy.ownsDefinition());
}

TEST(NyGeExternalCurve3d, UnknownKindsAndKindThree)
{
  NyGeLineSeg3d segment(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  EXPECT_EQ(codeOf([&] { NyGeExternalCurve3d bad(&segment, 7, true); }), eInvalidInput);
  // Kind 3 drops whatever definition came with it.
  const NyGeExternalCurve3d none(&segment, 3, false);
  EXPECT_FALSE(none.hasDefinition());
  EXPECT_EQ(none.definitionKind(), 3);
  // Another kind without a copy is stored but never used.
  const NyGeExternalCurve3d stored(&segment, 7, false);
  EXPECT_EQ(stored.definitionKind(), 7);
  EXPECT_TRUE(stored.hasDefinition());
  EXPECT_EQ(codeOf([&] { stored.evalPoint(0); }), eNotImplementedYet);
}

TEST(NyGeExternalCurve3d, OutsideCurveThroughTheInterface)
{
  int alive = 0;
  {
    FakeExternal outside(&alive);
    NyGeExternalCurve3d curve(&outside, 0, true);
    EXPECT_EQ(alive, 2);
    // Kind and ownership are the interface's answers.
    EXPECT_EQ(curve.definitionKind(), 3);
    EXPECT_TRUE(curve.ownsDefinition());
    EXPECT_TRUE(curve.hasDefinition());
    EXPECT_TRUE(curve.shapeQuery1());
    EXPECT_FALSE(curve.shapeQuery2());
    EXPECT_TRUE(curve.shapeQuery6());
    EXPECT_TRUE(curve.evalPoint(3).isEqualTo(NyGePoint3d(3, 0, 0)));
    NyGeInterval range;
    curve.getInterval(range);
    EXPECT_DOUBLE_EQ(range.upperBound(), 10.0);
    EXPECT_DOUBLE_EQ(curve.distanceTo(NyGeLineSeg3d(NyGePoint3d(0, 1, 0), NyGePoint3d(1, 1, 0))),
                     42.0);
    // Parameters are clamped into the curve's interval; the plain form is not clamped.
    EXPECT_DOUBLE_EQ(curve.paramOf(NyGePoint3d(12, 0, 0)), 12.0);
    EXPECT_DOUBLE_EQ(curve.paramOf(NyGePoint3d(12, 0, 0), nullptr), 10.0);
    EXPECT_DOUBLE_EQ(curve.paramOf(NyGePoint3d(-2, 0, 0), nullptr), 0.0);
    EXPECT_DOUBLE_EQ(curve.paramOf(NyGePoint3d(4, 0, 0), nullptr), 4.0);
    NyGeCurve3d* native = nullptr;
    ASSERT_TRUE(curve.getNativeCurve(native));
    EXPECT_TRUE(native->evalPoint(1).isEqualTo(NyGePoint3d(10, 0, 0)));
    delete native;

    // Evaluation with derivatives.
    NyGeVector3dArray derivs;
    curve.evalPoint(2, 2, derivs);
    ASSERT_EQ(derivs.length(), 2u);
    EXPECT_TRUE(derivs[0].isEqualTo(NyGeVector3d(1, 0, 0)));

    // Kind 0 is not transformed.
    EXPECT_EQ(codeOf([&] { curve.transformBy(NyGeMatrix3d::translation(NyGeVector3d(1, 0, 0))); }),
              eNotImplementedYet);

    // Kind 5 passes the transform on.
    NyGeExternalCurve3d movable(&outside, 5, false);
    EXPECT_EQ(alive, 2);
    movable.transformBy(NyGeMatrix3d::translation(NyGeVector3d(2, 0, 0)));
    EXPECT_EQ(outside.transforms, 1);
    EXPECT_TRUE(movable.evalPoint(0).isEqualTo(NyGePoint3d(2, 0, 0)));

    // Re-wrapping an owned library curve releases it.
    NyGeLineSeg3d segment(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
    NyGeExternalCurve3d rewrapped(&segment, 1, true);
    rewrapped = curve;
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(rewrapped.evalPoint(1).isEqualTo(NyGePoint3d(1, 0, 0)));
  }
  EXPECT_EQ(alive, 0);
}
} // namespace

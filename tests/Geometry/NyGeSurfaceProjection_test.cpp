// Curves through their 3D form (closest points, splitting), projection of 3D curves onto
// surfaces, collapsed boundary lines of surfaces and the loop orientation check of faces.
#include "NyGeCircArc3d.h"
#include "NyGeContourAnalysis.h"
#include "NyGeCurve2d.h"
#include "NyGeFaceHelpers.h"
#include "NyGeLine2d.h"
#include "NyGeLineSeg3d.h"
#include "NyGePlane.h"
#include "NyGeSurface.h"

#include "GeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

// S(u, v) = (r(v) cos u, r(v) sin u, v) with r(v) = a + b v over u in [0, 2 pi], v in [0, 1]:
// a cylinder for b = 0, a cone with its apex at v = 0 for a = 0. Closed in u.
class RevolvedImpl : public NyGeSurfaceImpl
{
public:
  RevolvedImpl(double a, double b) : m_a(a), m_b(b) {}
  NyGeEntity3dImpl* copy() const override { return new RevolvedImpl(*this); }
  void getEnvelope(NyGeInterval& u, NyGeInterval& v) const override
  {
    u = NyGeInterval(0.0, 2 * kPi);
    v = NyGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const NyGeTol&) const override { return true; }
  bool isClosedInV(const NyGeTol&) const override { return false; }
  void evaluate(const NyGePoint2d& uv, int n, NyGeVector3d* values,
                NyGeVector3d* normal) const override
  {
    const double c = std::cos(uv.x), s = std::sin(uv.x), r = m_a + m_b * uv.y;
    const int w = n + 1;
    const NyGeVector3d su(-r * s, r * c, 0), sv(m_b * c, m_b * s, 1);
    if (values)
    {
      values[0].set(r * c, r * s, uv.y);
      if (n >= 1)
      {
        values[w] = su;
        values[1] = sv;
      }
      if (n >= 2)
      {
        values[2 * w].set(-r * c, -r * s, 0);
        values[w + 1].set(-m_b * s, m_b * c, 0);
        values[2].set(0, 0, 0);
      }
    }
    if (normal) *normal = su.crossProduct(sv);
  }

private:
  double m_a, m_b;
};

class Revolved : public NyGeSurface
{
public:
  Revolved(double a, double b) : NyGeSurface(new RevolvedImpl(a, b)) {}
};

// A straight 2D curve over [0, 1] whose 3D form is a 3D segment (or nothing).
class Straight2dImpl : public NyGeCurve2dImpl
{
public:
  Straight2dImpl(const NyGePoint2d& a, const NyGePoint2d& b, bool has3dForm, bool canCopy)
      : m_a(a), m_b(b), m_has3dForm(has3dForm), m_canCopy(canCopy)
  {
  }
  NyGeEntity2dImpl* copy() const override
  {
    if (!m_canCopy) return NyGeCurve2dImpl::copy();
    return new Straight2dImpl(*this);
  }
  void getInterval(NyGeInterval& range) const override { range = NyGeInterval(0.0, 1.0); }
  void evaluate(double t, int n, NyGePoint2d* v) const override
  {
    v[0] = m_a + (m_b - m_a) * t;
    if (n >= 1) v[1] = NyGePoint2d(0, 0) + (m_b - m_a);
    if (n >= 2) v[2].set(0, 0);
  }
  NyGeCurve3dImpl* convertTo3d() const override
  {
    if (!m_has3dForm) return nullptr;
    return new NyGeLineSeg3dImpl(NyGePoint3d(m_a.x, m_a.y, 0), NyGePoint3d(m_b.x, m_b.y, 0));
  }

private:
  NyGePoint2d m_a, m_b;
  bool m_has3dForm, m_canCopy;
};

class Straight2d : public NyGeCurve2d
{
public:
  Straight2d(const NyGePoint2d& a, const NyGePoint2d& b, bool has3dForm = true, bool canCopy = true)
      : NyGeCurve2d(new Straight2dImpl(a, b, has3dForm, canCopy))
  {
  }
};
} // namespace

TEST(NyGeCurve2dThrough3dForm, ClosestPointsAndParameters)
{
  const Straight2d line(NyGePoint2d(0, 0), NyGePoint2d(4, 2));
  double t = -1;
  const NyGePoint2d p = line.closestPointTo(NyGePoint2d(1, 3), &t, nullptr);
  EXPECT_NEAR(t, 0.5, 1e-9);
  EXPECT_TRUE(p.isEqualTo(NyGePoint2d(2, 1), NyGeTol(1e-9)));
  // Within a range the search stays in it.
  const NyGeInterval start(0.0, 0.25);
  EXPECT_NEAR(line.paramOf(NyGePoint2d(1, 3), &start), 0.25, 1e-9);
  // Without a 3D form: the not-implemented report naming the method.
  const Straight2d flat(NyGePoint2d(0, 0), NyGePoint2d(4, 2), false);
  EXPECT_EQ(codeOf([&] { flat.closestPointTo(NyGePoint2d(1, 3)); }), eNotImplementedYet);
  RecordingErrorFunc rec;
  flat.paramOf(NyGePoint2d(1, 3));
  ASSERT_EQ(rec.codes().size(), 1u);
  EXPECT_EQ(rec.codes()[0], eNotImplementedYet);
}

TEST(NyGeCurve2dThrough3dForm, Splitting)
{
  const Straight2d line(NyGePoint2d(0, 0), NyGePoint2d(4, 2));
  NyGeCurve2d* first = nullptr;
  NyGeCurve2d* second = nullptr;
  line.getSplitCurves(0.25, first, second);
  std::unique_ptr<NyGeCurve2d> a(first), b(second);
  ASSERT_TRUE(a && b);
  NyGePoint2d s, e;
  ASSERT_TRUE(a->hasStartPoint(s) && a->hasEndPoint(e));
  EXPECT_TRUE(s.isEqualTo(NyGePoint2d(0, 0)) && e.isEqualTo(NyGePoint2d(1, 0.5))) << e.x;
  ASSERT_TRUE(b->hasStartPoint(s) && b->hasEndPoint(e));
  EXPECT_TRUE(s.isEqualTo(NyGePoint2d(1, 0.5)) && e.isEqualTo(NyGePoint2d(4, 2)));

  // A curve without a copy leaves both outputs as they were.
  RecordingErrorFunc rec;
  const Straight2d noCopy(NyGePoint2d(0, 0), NyGePoint2d(4, 2), true, false);
  NyGeCurve2d* keep1 = reinterpret_cast<NyGeCurve2d*>(0x10);
  NyGeCurve2d* keep2 = reinterpret_cast<NyGeCurve2d*>(0x20);
  noCopy.getSplitCurves(0.5, keep1, keep2);
  EXPECT_EQ(keep1, reinterpret_cast<NyGeCurve2d*>(0x10));
  EXPECT_EQ(keep2, reinterpret_cast<NyGeCurve2d*>(0x20));
}

TEST(NyGeCurve2dThrough3dForm, TheSurfaceCurveFormRefusesToSplit)
{
  // The base 3D form of a 2D curve is a surface curve on the XY plane, which has no split.
  class Plain2dImpl : public Straight2dImpl
  {
  public:
    Plain2dImpl() : Straight2dImpl(NyGePoint2d(0, 0), NyGePoint2d(1, 1), true, true) {}
    NyGeEntity2dImpl* copy() const override { return new Plain2dImpl(*this); }
    NyGeCurve3dImpl* convertTo3d() const override { return NyGeCurve2dImpl::convertTo3d(); }
  };
  const NyGeCurve2d plain(new Plain2dImpl);
  NyGeCurve2d* a = nullptr;
  NyGeCurve2d* b = nullptr;
  EXPECT_EQ(codeOf([&] { plain.getSplitCurves(0.5, a, b); }), eNotImplementedYet);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

TEST(NyGeProjectToSurface, FollowsTheCurveAndCrossesTheSeam)
{
  const Revolved cylinder(1.0, 0.0);
  struct Case
  {
    const char* what;
    double start, end;
  };
  // Around the middle of the parameter range, and across the seam at u = 0.
  for (const Case& c : {Case{"inside", 0.5, 5.0}, Case{"across the seam", -1.0, 1.0}})
  {
    SCOPED_TRACE(c.what);
    const NyGeCircArc3d arc(NyGePoint3d(0, 0, 0.5), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0),
                            1.0, c.start, c.end);
    std::unique_ptr<NyGeCurve2d> uv(NyGeCurve2d::projectToSurface(&arc, &cylinder));
    ASSERT_TRUE(uv);
    NyGeInterval r2, r3;
    uv->getInterval(r2);
    arc.getInterval(r3);
    EXPECT_NEAR(r2.lowerBound(), r3.lowerBound(), 1e-12);
    EXPECT_NEAR(r2.upperBound(), r3.upperBound(), 1e-12);
    NyGePoint2d previous = uv->evalPoint(r2.lowerBound());
    for (int i = 0; i <= 40; ++i)
    {
      const double t = r3.lowerBound() + (r3.upperBound() - r3.lowerBound()) * i / 40;
      const NyGePoint2d q = uv->evalPoint(t);
      EXPECT_TRUE(cylinder.evalPoint(q).isEqualTo(arc.evalPoint(t), NyGeTol(1e-2))) << "t " << t;
      EXPECT_NEAR(q.y, 0.5, 1e-6);
      EXPECT_LT(std::fabs(q.x - previous.x), 0.2) << "jump at t " << t;
      previous = q;
    }
  }
  EXPECT_EQ(codeOf([&] { NyGeCurve2d::projectToSurface(nullptr, &cylinder); }), eInvalidInput);
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  EXPECT_EQ(codeOf([&] { NyGeCurve2d::projectToSurface(&seg, nullptr); }), eInvalidInput);
}

TEST(NyGeSurfaceDefaults, CollapsedBoundaryLines)
{
  // The cone's line v = 0 collapses to its apex; nothing else does.
  const Revolved cone(0.0, 1.0);
  NyGeDoubleArray uValues, vValues;
  NyGePoint3dArray uPoints, vPoints;
  ASSERT_TRUE(cone.getCollapsedIsolines(&uValues, &vValues, &uPoints, &vPoints, 1e-9));
  EXPECT_EQ(uValues.length(), 0u);
  ASSERT_EQ(vValues.length(), 1u);
  EXPECT_EQ(vValues[0], 0.0);
  EXPECT_TRUE(vPoints[0].isEqualTo(NyGePoint3d(0, 0, 0)));
  // An absent output is skipped.
  EXPECT_TRUE(cone.getCollapsedIsolines(nullptr, nullptr, nullptr, nullptr, 1e-9));

  // A cylinder has none, and the outputs are left as they were.
  const Revolved cylinder(1.0, 0.0);
  vValues.setLogicalLength(0);
  vValues.append(7.0);
  EXPECT_FALSE(cylinder.getCollapsedIsolines(&uValues, &vValues, &uPoints, &vPoints, 1e-9));
  ASSERT_EQ(vValues.length(), 1u);
  EXPECT_EQ(vValues[0], 7.0);
  // An analytic surface that keeps the base answer is sampled, not asked again.
  const NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1));
  EXPECT_FALSE(plane.getCollapsedIsolines(&uValues, &vValues, &uPoints, &vPoints, 1e-9));
}

namespace
{
// The four sides of the square [lo, hi]^2 counter-clockwise, or clockwise when asked.
struct Square
{
  Square(double lo, double hi, bool clockwise)
  {
    const NyGePoint2d c[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    for (int i = 0; i < 4; ++i)
      sides[i].reset(clockwise ? new NyGeLineSeg2d(c[(4 - i) % 4], c[(3 - i) % 4])
                               : new NyGeLineSeg2d(c[i], c[(i + 1) % 4]));
  }
  NyArray<const NyGeCurve2d*> curves() const
  {
    NyArray<const NyGeCurve2d*> a;
    for (const auto& s : sides)
      a.append(s.get());
    return a;
  }
  std::unique_ptr<NyGeLineSeg2d> sides[4];
};

NyArray<bool> flags(unsigned int n, bool value = false)
{
  NyArray<bool> a;
  for (unsigned int i = 0; i < n; ++i)
    a.append(value);
  return a;
}
} // namespace

TEST(NyGeFaceHelpers, LoopOrientationThroughProjectedEdges)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeLineSeg3d e1(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)),
      e2(NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0)),
      e3(NyGePoint3d(1, 1, 0), NyGePoint3d(0, 1, 0)),
      e4(NyGePoint3d(0, 1, 0), NyGePoint3d(0, 0, 0));
  NyGeLoopDescription loop;
  loop.surface = &xy;
  loop.faceSense = xy.isNormalOppositeToParameters();
  for (const NyGeLineSeg3d* e : {&e1, &e2, &e3, &e4})
  {
    loop.coedges.append(NyGeCoedgeEntry{nullptr, false});
    loop.edgeCurves.append(e);
  }
  EXPECT_EQ(nyGeLoopOrientationInUv(loop, 1e-6), 1);
  loop.faceSense = !loop.faceSense;
  EXPECT_EQ(nyGeLoopOrientationInUv(loop, 1e-6), 2);
}

TEST(NyGeFaceHelpers, CheckLoopOrientationsOnAPlane)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const bool sense = xy.isNormalOppositeToParameters();
  const Square outer(0, 10, false), hole(4, 6, true), wrongHole(4, 6, false);
  NyArray<NyArray<const NyGeCurve2d*>> loops;
  loops.append(outer.curves());
  loops.append(hole.curves());
  NyArray<NyArray<bool>> reversed;
  reversed.append(flags(4));
  reversed.append(flags(4));
  NyGeDoubleArray output;
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, sense, loops, reversed, nyGeDefaultTol), eOk);
  ASSERT_EQ(output.length(), 2u);
  EXPECT_NEAR(output[0], 200.0, 1e-9);
  EXPECT_NEAR(output[1], -8.0, 1e-9);
  // The other face sense wants both loops the other way round.
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, !sense, loops, reversed, nyGeDefaultTol),
            eInvalidInput);
  // A hole that turns like the outer loop.
  loops[1] = wrongHole.curves();
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, sense, loops, reversed, nyGeDefaultTol),
            eInvalidInput);
  // Reversing every coedge of that hole mends it.
  reversed[1] = flags(4, true);
  NyArray<const NyGeCurve2d*> backwards;
  for (int i = 3; i >= 0; --i)
    backwards.append(wrongHole.curves()[i]);
  loops[1] = backwards;
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, sense, loops, reversed, nyGeDefaultTol), eOk);
}

TEST(NyGeFaceHelpers, CheckLoopOrientationsRefusesBadInput)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const Square outer(0, 10, false);
  NyGeDoubleArray output;
  NyArray<NyArray<const NyGeCurve2d*>> loops;
  NyArray<NyArray<bool>> reversed;
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, false, loops, reversed, nyGeDefaultTol),
            eInvalidInput);
  loops.append(outer.curves());
  EXPECT_EQ(nyGeCheckLoopOrientations(output, xy, false, loops, reversed, nyGeDefaultTol),
            eInvalidInput);
  // The contour analysis's own refusals carry their text.
  struct Case
  {
    const char* text;
    std::function<void(NyArray<const NyGeCurve2d*>&, NyArray<bool>&)> spoil;
  };
  const Case cases[] = {
      {"coedge curve is null",
       [](NyArray<const NyGeCurve2d*>& c, NyArray<bool>&) { c[2] = nullptr; }},
      {"sizes of input arrays must be equal",
       [](NyArray<const NyGeCurve2d*>&, NyArray<bool>& r) { r.removeLast(); }},
      {"Empty contour",
       [](NyArray<const NyGeCurve2d*>& c, NyArray<bool>& r)
       {
         c.setLogicalLength(0);
         r.setLogicalLength(0);
       }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    NyArray<const NyGeCurve2d*> curves = outer.curves();
    NyArray<bool> flagsOfLoop = flags(4);
    c.spoil(curves, flagsOfLoop);
    loops[0] = curves;
    reversed.setLogicalLength(0);
    reversed.append(flagsOfLoop);
    try
    {
      nyGeCheckLoopOrientations(output, xy, false, loops, reversed, nyGeDefaultTol);
      ADD_FAILURE() << "no error";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
      EXPECT_EQ(e.description(), NyString(c.text)) << e.description().c_str();
    }
  }
  NyGeContourAnalysis analysis(xy, 1e-6);
  EXPECT_EQ(codeOf([&] { analysis.isOuter(0); }), eInvalidInput);
}

TEST(NyGeFaceHelpers, CheckLoopOrientationsAroundACylinder)
{
  // A band of the cylinder between v = 0.2 and v = 0.8: two loops that run around it.
  const Revolved cylinder(1.0, 0.0);
  const bool sense = cylinder.isNormalOppositeToParameters();
  const NyGeLineSeg2d bottom(NyGePoint2d(0, 0.2), NyGePoint2d(2 * kPi, 0.2));
  const NyGeLineSeg2d top(NyGePoint2d(2 * kPi, 0.8), NyGePoint2d(0, 0.8));
  const NyGeLineSeg2d topForward(NyGePoint2d(0, 0.8), NyGePoint2d(2 * kPi, 0.8));
  NyArray<NyArray<const NyGeCurve2d*>> loops;
  NyArray<const NyGeCurve2d*> a, b;
  a.append(&bottom);
  b.append(&top);
  loops.append(a);
  loops.append(b);
  NyArray<NyArray<bool>> reversed;
  reversed.append(flags(1));
  reversed.append(flags(1));
  NyGeDoubleArray output;
  EXPECT_EQ(nyGeCheckLoopOrientations(output, cylinder, sense, loops, reversed, nyGeDefaultTol),
            eOk);
  b[0] = &topForward;
  loops[1] = b;
  EXPECT_EQ(nyGeCheckLoopOrientations(output, cylinder, sense, loops, reversed, nyGeDefaultTol),
            eInvalidInput);
  NyGeContourAnalysis analysis(cylinder, 1e-6);
  double period = 0;
  EXPECT_TRUE(analysis.isPeriodicInU(period));
  EXPECT_NEAR(period, 2 * kPi, 1e-12);
  EXPECT_FALSE(analysis.isPeriodicInV(period));
}

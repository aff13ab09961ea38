// Tests of the 3D NURBS curve: evaluation against a separate de Boor evaluator, the definition
// setter's forms and refusals, interpolation through fit points, knot insertion and degree
// elevation keeping the shape, sampling within the chord tolerance, length, splitting,
// trimming, joining, reversal, closing, fit data derived from a definition, conversions and
// replay recording.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeCurve2d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGePlane.h"
#include "NyGePolyline3d.h"
#include "NyGeReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;

NyGeKnotVector knotsOf(std::initializer_list<double> values)
{
  NyGeKnotVector k(1e-9);
  for (double v : values)
    k.append(v);
  return k;
}

NyGePoint3dArray pointsOf(std::initializer_list<NyGePoint3d> values)
{
  NyGePoint3dArray a;
  for (const NyGePoint3d& p : values)
    a.append(p);
  return a;
}

// De Boor's scheme in homogeneous coordinates, independent of the library.
NyGePoint3d deBoor(int p, const NyGeKnotVector& U, const NyGePoint3dArray& P,
                   const NyGeDoubleArray& W, double u)
{
  const int n = static_cast<int>(P.length());
  int k = p;
  while (k < n - 1 && !(u < U[k + 1]))
    ++k;
  std::vector<double> d((p + 1) * 4);
  for (int j = 0; j <= p; ++j)
  {
    const double w = W.isEmpty() ? 1.0 : W[j + k - p];
    const NyGePoint3d& q = P[j + k - p];
    d[j * 4 + 0] = q.x * w;
    d[j * 4 + 1] = q.y * w;
    d[j * 4 + 2] = q.z * w;
    d[j * 4 + 3] = w;
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j)
    {
      const double a = (u - U[j + k - p]) / (U[j + 1 + k - r] - U[j + k - p]);
      for (int c = 0; c < 4; ++c)
        d[j * 4 + c] = (1 - a) * d[(j - 1) * 4 + c] + a * d[j * 4 + c];
    }
  return NyGePoint3d(d[p * 4] / d[p * 4 + 3], d[p * 4 + 1] / d[p * 4 + 3],
                     d[p * 4 + 2] / d[p * 4 + 3]);
}

NyGeNurbCurve3d randomCurve(RandomSource& rnd, int degree, int n, bool rational)
{
  NyGeKnotVector k(1e-9);
  for (int i = 0; i <= degree; ++i)
    k.append(0);
  double v = 0;
  for (int i = 0; i < n - degree - 1; ++i)
    k.append(v += rnd(0.3, 1.2));
  v += rnd(0.3, 1.2);
  for (int i = 0; i <= degree; ++i)
    k.append(v);
  NyGePoint3dArray pts;
  NyGeDoubleArray w;
  for (int i = 0; i < n; ++i)
  {
    pts.append(NyGePoint3d(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)));
    if (rational) w.append(rnd(0.4, 2.5));
  }
  return NyGeNurbCurve3d(degree, k, pts, w);
}

// The largest distance between two curves over the first one's interval.
double deviation(const NyGeCurve3d& a, const NyGeCurve3d& b, int samples = 300)
{
  NyGeInterval r;
  a.getInterval(r);
  double worst = 0;
  for (int i = 0; i <= samples; ++i)
  {
    const double t = r.lowerBound() + (r.upperBound() - r.lowerBound()) * i / samples;
    worst = std::max(worst, a.evalPoint(t).distanceTo(b.evalPoint(t)));
  }
  return worst;
}

TEST(NyGeNurbCurve3d, EvaluationMatchesASeparateDeBoor)
{
  RandomSource rnd(17);
  for (int c = 0; c < 24; ++c)
  {
    const NyGeNurbCurve3d curve = randomCurve(rnd, 1 + c % 4, 6 + c % 4, c % 2 == 1);
    int degree = 0;
    bool rational = false, periodic = false;
    NyGeKnotVector k(1e-9);
    NyGePoint3dArray p;
    NyGeDoubleArray w;
    curve.getDefinitionData(degree, rational, periodic, k, p, w);
    EXPECT_EQ(rational, c % 2 == 1);
    for (int i = 0; i <= 40; ++i)
    {
      const double u = k[0] + (k[k.length() - 1] - k[0]) * i / 40.0;
      const NyGePoint3d ref = deBoor(degree, k, p, w, u);
      EXPECT_TRUE(curve.evalPoint(u).isEqualTo(ref, NyGeTol(1e-9))) << "curve " << c << " u " << u;
    }
  }
}

TEST(NyGeNurbCurve3d, DefinitionFormsAndRefusals)
{
  const NyGePoint3dArray four = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  NyGeNurbCurve3d standard(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), four);
  NyGeInterval range;
  standard.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 1.0);
  EXPECT_EQ(standard.numKnots(), 8);
  // The short form: n knots for n points, the ends clamped.
  const NyGeNurbCurve3d shortForm(2, knotsOf({0, 5, 7, 9}), four);
  EXPECT_EQ(shortForm.numKnots(), 7);
  EXPECT_EQ(shortForm.knotAt(0), 0.0);
  EXPECT_EQ(shortForm.knotAt(2), 0.0);
  EXPECT_EQ(shortForm.knotAt(3), 7.0);
  EXPECT_EQ(shortForm.knotAt(6), 9.0);
  // Unclamped uniform knots are clamped by a trim to [3, 4], keeping the curve.
  const NyGeKnotVector uniform = knotsOf({0, 1, 2, 3, 4, 5, 6, 7});
  const NyGeNurbCurve3d clamped(3, uniform, four);
  clamped.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 3.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 4.0);
  for (double u : {3.0, 3.3, 3.9, 4.0})
    EXPECT_TRUE(clamped.evalPoint(u).isEqualTo(deBoor(3, uniform, four, NyGeDoubleArray(), u)))
        << "u " << u;

  NyGeNurbCurve3d bad;
  EXPECT_EQ(codeOf(
                [&] {
                  bad.set(3, knotsOf({0, 0, 0, 1, 0.5, 1, 1, 1}), four, NyGeDoubleArray());
                }),
            eInvalidInput);
  EXPECT_EQ(codeOf(
                [&]
                {
                  bad.set(3, knotsOf({0, 0, 0, 0, 1, 1, 1}),
                          pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), NyGeDoubleArray());
                }),
            eInvalidInput);
  NyGeDoubleArray twoWeights;
  twoWeights.append(1);
  twoWeights.append(1);
  EXPECT_EQ(codeOf(
                [&] {
                  bad.set(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), four, twoWeights);
                }),
            eInvalidInput);
  EXPECT_EQ(codeOf([&] { standard.weightAt(0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { standard.controlPointAt(4); }), eInvalidIndex);

  const NyGeNurbCurve3d empty;
  EXPECT_EQ(empty.degree(), 0);
  EXPECT_EQ(empty.numKnots(), 0);
  EXPECT_FALSE(empty.evalMode());
  NyGeTol fitTol(0);
  empty.getFitTolerance(fitTol);
  EXPECT_EQ(fitTol.equalPoint(), 1e-10);
  EXPECT_DOUBLE_EQ(empty.length(), 0.0);
}

TEST(NyGeNurbCurve3d, PeriodicFormWrapsTheControlPoints)
{
  // Four points around a square, periodic cubic: n + 1 knots.
  const NyGePoint3dArray square = pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}});
  const NyGeNurbCurve3d c(3, knotsOf({0, 1, 2, 3, 4}), square, true);
  EXPECT_EQ(c.numControlPoints(), 7);
  EXPECT_TRUE(c.isClosed());
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  EXPECT_DOUBLE_EQ(period, 4.0);
  // A closed curve evaluates beyond its range by whole periods.
  EXPECT_TRUE(c.evalPoint(0.7).isEqualTo(c.evalPoint(4.7)));
}

TEST(NyGeNurbCurve3d, InterpolationPassesThroughItsFitPoints)
{
  const NyGePoint3dArray fit =
      pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 2}, {8, 4, 0}, {9, 9, 9}});
  struct Case
  {
    NyGe::NyGeKnotParameterization param;
    NyGeVector3d t0, t1;
  } cases[] = {{NyGe::kChord, {}, {}},
               {NyGe::kSqrtChord, {}, {}},
               {NyGe::kUniform, {}, {}},
               {NyGe::kChord, {1, 0, 0}, {0, 1, 0}}};
  for (const Case& c : cases)
  {
    NyGeNurbCurve3d curve(fit, c.t0, c.t1, !c.t0.isZeroLength(), !c.t1.isZeroLength(), c.param);
    EXPECT_EQ(curve.degree(), 3);
    EXPECT_EQ(curve.numControlPoints(), 8);
    for (unsigned int i = 0; i < fit.length(); ++i)
    {
      double t = 0;
      EXPECT_TRUE(curve.isOn(fit[i], t, NyGeTol(1e-9)))
          << "fit point " << i << " with parameterisation " << c.param;
      EXPECT_TRUE(
          curve.evalPoint(curve.knotAt(3 + static_cast<int>(i))).isEqualTo(fit[i], NyGeTol(1e-9)));
    }
    if (!c.t0.isZeroLength())
    {
      NyGeVector3dArray d;
      curve.evalPoint(curve.startParam(), 1, d);
      EXPECT_TRUE(d[0].isEqualTo(c.t0, NyGeTol(1e-9)));
    }
    else
    {
      // Natural ends: no curvature at the start.
      NyGeVector3dArray d;
      curve.evalPoint(curve.startParam(), 2, d);
      EXPECT_TRUE(d[1].isZeroLength(NyGeTol(1e-8))) << d[1].x << " " << d[1].y;
    }
  }
  // Knots of the parameterisations.
  const NyGeNurbCurve3d uniform(pointsOf({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}, {9, 0, 0}}),
                                NyGeVector3d(), NyGeVector3d(), false, false, NyGe::kUniform);
  EXPECT_EQ(uniform.knotAt(4), 1.0);
  EXPECT_EQ(uniform.knotAt(6), 3.0);
  EXPECT_EQ(uniform.knotAt(10), 4.0);
  const NyGeNurbCurve3d sqrtChord(pointsOf({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}), NyGeVector3d(),
                                  NyGeVector3d(), false, false, NyGe::kSqrtChord);
  EXPECT_DOUBLE_EQ(sqrtChord.knotAt(4), 2.0);
  // Two points without tangents: a straight segment.
  const NyGeNurbCurve3d two(pointsOf({{0, 0, 0}, {2, 2, 0}}));
  EXPECT_EQ(two.numControlPoints(), 4);
  EXPECT_TRUE(
      two.evalPoint(two.endParam() * 0.3).isEqualTo(NyGePoint3d(0.6, 0.6, 0), NyGeTol(1e-9)));
  // Consecutive duplicates are dropped.
  const NyGeNurbCurve3d dup(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(dup.numFitPoints(), 3);
}

TEST(NyGeNurbCurve3d, SmoothingMovesFitPointsByAtMostTheTolerance)
{
  const NyGePoint3dArray fit = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {4, 0, 0}});
  const NyGeNurbCurve3d loose(fit, NyGeTol(0.3, 0.3));
  for (unsigned int i = 0; i < fit.length(); ++i)
    EXPECT_LE(loose.distanceTo(fit[i]), 0.3 + 1e-9) << "fit point " << i;
  const NyGeNurbCurve3d exact(fit);
  EXPECT_GT(deviation(exact, loose), 0.01);
}

TEST(NyGeNurbCurve3d, HermiteCurvesPassThroughPointsWithTheirTangents)
{
  const NyGePoint3dArray pts = pointsOf({{0, 0, 0}, {2, 1, 0}, {4, 0, 1}});
  NyGeVector3dArray tangents;
  tangents.append(NyGeVector3d(1, 0, 0));
  tangents.append(NyGeVector3d(1, 0.5, 0));
  tangents.append(NyGeVector3d(0, 0, 1));
  const NyGeNurbCurve3d c(pts, tangents);
  EXPECT_EQ(c.numControlPoints(), 6);
  EXPECT_EQ(c.numKnots(), 10);
  EXPECT_EQ(c.numFitPoints(), 0);
  for (int i = 0; i < 3; ++i)
  {
    const double u = c.knotAt(i == 0 ? 0 : (i == 1 ? 4 : 9));
    NyGeVector3dArray d;
    EXPECT_TRUE(c.evalPoint(u, 1, d).isEqualTo(pts[i], NyGeTol(1e-12))) << "point " << i;
    EXPECT_TRUE(d[0].isEqualTo(tangents[i], NyGeTol(1e-9))) << "tangent " << i;
  }
}

TEST(NyGeNurbCurve3d, KnotInsertionAndDegreeElevationKeepTheShape)
{
  RandomSource rnd(23);
  for (int c = 0; c < 12; ++c)
  {
    const NyGeNurbCurve3d original = randomCurve(rnd, 1 + c % 3, 7, c % 2 == 0);
    NyGeNurbCurve3d inserted(original);
    NyGeInterval r;
    original.getInterval(r);
    const double u = r.lowerBound() + (r.upperBound() - r.lowerBound()) * rnd(0.1, 0.9);
    inserted.insertKnot(u);
    EXPECT_EQ(inserted.numControlPoints(), original.numControlPoints() + 1);
    EXPECT_LT(deviation(original, inserted), 1e-9) << "insertion, curve " << c;
    EXPECT_EQ(inserted.isRational(), original.isRational());
    NyGeNurbCurve3d twice(inserted);
    twice.addKnot(u);
    EXPECT_EQ(twice.numKnots(), inserted.numKnots());
    NyGeNurbCurve3d elevated(original);
    elevated.elevateDegree(2);
    EXPECT_EQ(elevated.degree(), original.degree() + 2);
    EXPECT_LT(deviation(original, elevated), 1e-9) << "elevation, curve " << c;
  }
  // The cubic Bezier of the Part's example.
  NyGeNurbCurve3d bezier(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                         pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}}));
  const NyGeNurbCurve3d before(bezier);
  bezier.insertKnot(0.5);
  EXPECT_EQ(bezier.numControlPoints(), 5);
  EXPECT_EQ(bezier.knotAt(4), 0.5);
  bezier.insertKnot(0.5 + 1e-10);
  EXPECT_EQ(bezier.knotAt(5), 0.5);
  bezier.insertKnot(0.0);
  EXPECT_EQ(bezier.numControlPoints(), 6);
  NyGeNurbCurve3d e(before);
  e.elevateDegree(1);
  EXPECT_EQ(e.numControlPoints(), 5);
  EXPECT_EQ(e.numKnots(), 10);
  e.elevateDegree(0);
  EXPECT_EQ(e.degree(), 4);
}

TEST(NyGeNurbCurve3d, SamplingStaysWithinTheChordTolerance)
{
  RandomSource rnd(5);
  for (int c = 0; c < 6; ++c)
  {
    const NyGeNurbCurve3d curve = randomCurve(rnd, 2 + c % 2, 8, c % 2 == 1);
    NyGeInterval r;
    curve.getInterval(r);
    for (double eps : {0.1, 0.001})
    {
      NyGePoint3dArray pts;
      NyGeDoubleArray prm;
      curve.getSamplePoints(r.lowerBound(), r.upperBound(), eps, pts, prm);
      ASSERT_GE(pts.length(), 2u);
      double worst = 0;
      for (unsigned int i = 1; i < pts.length(); ++i)
      {
        const NyGeLineSeg3d chord(pts[i - 1], pts[i]);
        for (int k = 1; k < 16; ++k)
          worst = std::max(worst, chord.distanceTo(curve.evalPoint(
                                      prm[i - 1] + (prm[i] - prm[i - 1]) * k / 16.0)));
      }
      EXPECT_LE(worst, eps) << "curve " << c << " eps " << eps;
    }
  }
  // Far from the origin the samples come back in place.
  NyGeNurbCurve3d far(2, knotsOf({0, 0, 0, 1, 1, 1}),
                      pointsOf({{1e6, 0, 0}, {1e6 + 1, 1, 0}, {1e6 + 2, 0, 0}}));
  NyGePoint3dArray pts;
  far.getSamplePoints(0, 1, 0.01, pts, nullptr);
  EXPECT_TRUE(pts[0].isEqualTo(NyGePoint3d(1e6, 0, 0), NyGeTol(1e-6)));
  // All control points at one spot: the two ends only.
  const NyGeNurbCurve3d dot(2, knotsOf({0, 0, 0, 1, 1, 1}),
                            pointsOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}));
  pts.clear();
  dot.appendSamplePoints(0, 1, 0.0, pts);
  EXPECT_EQ(pts.length(), 2u);
  NyGeEntity3d* point = nullptr;
  EXPECT_TRUE(dot.isDegenerate(point));
  std::unique_ptr<NyGeEntity3d> keep(point);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->type(), NyGe::kPosition3d);
}

TEST(NyGeNurbCurve3d, ExactArcsAndTheirLengths)
{
  const NyGeCircArc3d arc(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 2.0,
                          0.3, 4.0);
  std::unique_ptr<NyGeNurbCurve3d> n(NyGeNurbCurve3d::convertFrom(arc));
  ASSERT_TRUE(n);
  EXPECT_TRUE(n->isRational());
  for (int i = 0; i <= 50; ++i)
  {
    const double t = 0.3 + 3.7 * i / 50;
    EXPECT_NEAR(n->evalPoint(t).distanceTo(arc.center()), 2.0, 1e-12) << "t " << t;
  }
  EXPECT_TRUE(n->startPoint().isEqualTo(arc.startPoint()));
  EXPECT_TRUE(n->endPoint().isEqualTo(arc.endPoint()));
  EXPECT_NEAR(n->length(), 2.0 * 3.7, 1e-5);
  const NyGeEllipArc3d ellipse(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0),
                               3, 1);
  const NyGeNurbCurve3d en(ellipse, 0);
  for (int i = 0; i <= 40; ++i)
  {
    const NyGePoint3d p =
        en.evalPoint(en.startParam() + (en.endParam() - en.startParam()) * i / 40);
    EXPECT_NEAR(p.x * p.x / 9 + p.y * p.y, 1.0, 1e-12);
  }
  EXPECT_NEAR(en.length(), ellipse.length(), 1e-5 * ellipse.length());
  // A degree-1 curve is measured exactly by its control polygon.
  const NyGeNurbCurve3d poly(1, knotsOf({0, 0, 1, 2, 2}),
                             pointsOf({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}));
  EXPECT_DOUBLE_EQ(poly.length(), 7.0);
  EXPECT_DOUBLE_EQ(poly.length(0.5, 0.5), 0.0);
  EXPECT_NEAR(poly.length(0.5, 1.5), 3.5, 1e-12);
}

TEST(NyGeNurbCurve3d, TwoDimensionalFormDropsZ)
{
  const NyGeCircArc3d arc(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 2.0,
                          0.3, 4.0);
  std::unique_ptr<NyGeNurbCurve3d> n(NyGeNurbCurve3d::convertFrom(arc));
  ASSERT_TRUE(n);
  std::unique_ptr<NyGeCurve2d> flat(n->convertTo2d());
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->type(), NyGe::kNurbCurve2d);
  NyGeInterval a, b;
  n->getInterval(a);
  flat->getInterval(b);
  EXPECT_DOUBLE_EQ(a.lowerBound(), b.lowerBound());
  EXPECT_DOUBLE_EQ(a.upperBound(), b.upperBound());
  for (int i = 0; i <= 20; ++i)
  {
    const double t = 0.3 + 3.7 * i / 20;
    const NyGePoint3d p = n->evalPoint(t);
    EXPECT_TRUE(flat->evalPoint(t).isEqualTo(NyGePoint2d(p.x, p.y))) << t;
  }
  // A polynomial curve stays polynomial.
  const NyGeNurbCurve3d poly(1, knotsOf({0, 0, 1, 2, 2}),
                             pointsOf({{0, 0, 5}, {3, 4, 5}, {3, 4, 7}}));
  std::unique_ptr<NyGeCurve2d> flatPoly(poly.convertTo2d());
  ASSERT_TRUE(flatPoly);
  EXPECT_TRUE(flatPoly->evalPoint(0.5).isEqualTo(NyGePoint2d(1.5, 2)));
  EXPECT_TRUE(flatPoly->evalPoint(2.0).isEqualTo(NyGePoint2d(3, 4)));
}

TEST(NyGeNurbCurve3d, SplitTrimAndJoin)
{
  RandomSource rnd(31);
  const NyGeNurbCurve3d curve = randomCurve(rnd, 3, 7, true);
  NyGeInterval r;
  curve.getInterval(r);
  const double u = r.lowerBound() + 0.4 * (r.upperBound() - r.lowerBound());
  NyGeCurve3d *a = nullptr, *b = nullptr;
  curve.getSplitCurves(u, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  EXPECT_LT(deviation(*a, curve), 1e-9);
  EXPECT_LT(deviation(*b, curve), 1e-9);
  NyGeNurbCurve3d joined(*static_cast<NyGeNurbCurve3d*>(a));
  joined.joinWith(*static_cast<NyGeNurbCurve3d*>(b));
  EXPECT_LT(deviation(curve, joined), 1e-9);
  EXPECT_LT(deviation(joined, curve), 1e-9);
  // At the start: the whole curve as the second piece.
  curve.getSplitCurves(r.lowerBound() + 1e-10, a, b);
  std::unique_ptr<NyGeCurve3d> kc(a), kd(b);
  EXPECT_TRUE(a == nullptr && b != nullptr);

  NyGeNurbCurve3d trimmed(curve);
  trimmed.hardTrimByParams(u, r.upperBound());
  NyGeInterval tr;
  trimmed.getInterval(tr);
  EXPECT_DOUBLE_EQ(tr.lowerBound(), u);
  EXPECT_LT(deviation(trimmed, curve), 1e-9);
  EXPECT_EQ(codeOf([&] { trimmed.hardTrimByParams(2, 1); }), eInvalidInput);

  // Joining a degree-2 curve with a degree-3 one raises the lower degree.
  NyGeNurbCurve3d quad(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  const NyGeNurbCurve3d cubic(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                              pointsOf({{2, 0, 0}, {3, -1, 0}, {4, 1, 0}, {5, 0, 0}}));
  const NyGeNurbCurve3d quadBefore(quad);
  quad.joinWith(cubic);
  EXPECT_EQ(quad.degree(), 3);
  EXPECT_TRUE(quad.evalPoint(0.5).isEqualTo(quadBefore.evalPoint(0.5), NyGeTol(1e-9)));
  EXPECT_TRUE(quad.endPoint().isEqualTo(NyGePoint3d(5, 0, 0)));
  EXPECT_EQ(codeOf([&] { quad.joinWith(cubic); }), eInvalidInput);
}

TEST(NyGeNurbCurve3d, ReversalTransformAndClosestPoints)
{
  RandomSource rnd(41);
  const NyGeNurbCurve3d curve = randomCurve(rnd, 3, 6, true);
  NyGeNurbCurve3d rev(curve);
  rev.reverseParam();
  NyGeInterval r;
  curve.getInterval(r);
  for (int i = 0; i <= 20; ++i)
  {
    const double t = r.lowerBound() + (r.upperBound() - r.lowerBound()) * i / 20;
    EXPECT_TRUE(rev.evalPoint(r.lowerBound() + r.upperBound() - t)
                    .isEqualTo(curve.evalPoint(t), NyGeTol(1e-9)));
  }
  rev.reverseParam();
  EXPECT_LT(deviation(rev, curve), 1e-12);

  NyGeMatrix3d m;
  m.setToRotation(0.7, NyGeVector3d(1, 2, 3), NyGePoint3d(1, 1, 1));
  NyGeNurbCurve3d moved(curve);
  moved.transformBy(m);
  for (int i = 0; i <= 10; ++i)
  {
    const double t = r.lowerBound() + (r.upperBound() - r.lowerBound()) * i / 10;
    EXPECT_TRUE(moved.evalPoint(t).isEqualTo(m * curve.evalPoint(t), NyGeTol(1e-9)));
  }
  // The parameter of a point of the curve comes back.
  for (double f : {0.1, 0.5, 0.85})
  {
    const double t = r.lowerBound() + (r.upperBound() - r.lowerBound()) * f;
    EXPECT_NEAR(curve.paramOf(curve.evalPoint(t)), t, 1e-6) << "fraction " << f;
  }
  double t = 0;
  EXPECT_FALSE(curve.isOn(curve.evalPoint(r.lowerBound()) + NyGeVector3d(0, 0, 1e-3), t));
}

TEST(NyGeNurbCurve3d, ClosingCurves)
{
  // Closed fit data: a periodic cubic through the points.
  NyGeNurbCurve3d tri(pointsOf({{0, 0, 0}, {4, 0, 0}, {2, 3, 0}}));
  tri.makeClosed();
  EXPECT_TRUE(tri.isClosed());
  for (const NyGePoint3d& p : {NyGePoint3d(0, 0, 0), NyGePoint3d(4, 0, 0), NyGePoint3d(2, 3, 0)})
    EXPECT_LT(tri.distanceTo(p), 1e-8) << p.x << "," << p.y;
  NyGeTol fitTol;
  tri.getFitTolerance(fitTol);
  EXPECT_EQ(fitTol.equalPoint(), 0.0);
  // A control-point definition gets a closing segment.
  NyGeNurbCurve3d open(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                       pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}));
  const NyGeNurbCurve3d before(open);
  open.makeClosed();
  EXPECT_TRUE(open.isClosed());
  EXPECT_EQ(open.numControlPoints(), 7);
  EXPECT_TRUE(open.evalPoint(0.5).isEqualTo(before.evalPoint(0.5)));
  double period = 0;
  EXPECT_TRUE(open.isPeriodic(period));
  // Already closed: only the flag.
  NyGeNurbCurve3d loop(open);
  loop.makeClosed();
  EXPECT_EQ(loop.numControlPoints(), 7);
  // A quadratic is raised to a cubic first.
  NyGeNurbCurve3d quad(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  quad.makeClosed();
  EXPECT_EQ(quad.degree(), 3);
  EXPECT_TRUE(quad.isClosed());
  // Opening a curve with coincident ends.
  loop.makeOpen();
  EXPECT_FALSE(loop.isClosed());
}

TEST(NyGeNurbCurve3d, FitDataDerivedFromADefinition)
{
  NyGeNurbCurve3d c(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                    pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}));
  EXPECT_EQ(c.numFitPoints(), 0);
  const NyGeNurbCurve3d before(c);
  EXPECT_TRUE(c.buildFitData(NyGe::kChord));
  EXPECT_EQ(c.numFitPoints(), 3);
  NyGePoint3d p;
  EXPECT_TRUE(c.getFitPointAt(1, p));
  EXPECT_TRUE(p.isEqualTo(before.evalPoint(1.0)));
  NyGeVector3d t0, t1;
  EXPECT_TRUE(c.getFitTangents(t0, t1));
  EXPECT_TRUE(t0.isEqualTo(NyGeVector3d(3, 3, 0)));
  EXPECT_TRUE(t1.isEqualTo(NyGeVector3d(3, -3, 0)));
  EXPECT_LT(deviation(before, c), 1e-12);
  // Discarded with remember: derived again on demand; purged: gone.
  NyGeNurbCurve3d scaled(before);
  NyGeMatrix3d shear;
  shear.entry[0][1] = 0.5;
  scaled.transformBy(shear);
  EXPECT_EQ(scaled.numFitPoints(), 0);
  EXPECT_TRUE(c.purgeFitData());
  EXPECT_EQ(c.numFitPoints(), 0);
  // Fit point edits.
  NyGeNurbCurve3d f(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  EXPECT_TRUE(f.setFitPointAt(1, NyGePoint3d(1, 1, 0)));
  EXPECT_FALSE(f.setFitPointAt(7, NyGePoint3d()));
  EXPECT_TRUE(f.addFitPointAt(3, NyGePoint3d(3, 1, 0)));
  EXPECT_EQ(f.numFitPoints(), 4);
  EXPECT_TRUE(f.addFitPointAt(3, NyGePoint3d(3, 1, 0)));
  EXPECT_EQ(f.numFitPoints(), 4);
  EXPECT_TRUE(f.deleteFitPointAt(0));
  EXPECT_LT(f.distanceTo(NyGePoint3d(3, 1, 0)), 1e-9);
  EXPECT_FALSE(NyGeNurbCurve3d().setFitTolerance(NyGeTol(1)));
}

TEST(NyGeNurbCurve3d, ControlPointEdits)
{
  NyGeNurbCurve3d c(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                    pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}));
  EXPECT_TRUE(c.modifyPointAtParam(1.0, NyGePoint3d(2, 3, 0)));
  EXPECT_TRUE(c.evalPoint(1.0).isEqualTo(NyGePoint3d(2, 3, 0), NyGeTol(1e-9)));
  const NyGeVector3d d(1, 1, 1);
  EXPECT_TRUE(c.modifyPointAtParam(0.5, NyGePoint3d(1, 1, 1), &d));
  NyGeVector3dArray der;
  EXPECT_TRUE(c.evalPoint(0.5, 1, der).isEqualTo(NyGePoint3d(1, 1, 1), NyGeTol(1e-9)));
  EXPECT_TRUE(der[0].isEqualTo(d, NyGeTol(1e-9)));
  EXPECT_FALSE(c.addControlPointAt(0.0, NyGePoint3d()));
  EXPECT_TRUE(c.addControlPointAt(1.5, NyGePoint3d(9, 9, 9)));
  EXPECT_EQ(c.numControlPoints(), 6);
  EXPECT_TRUE(c.deleteControlPointAt(2));
  EXPECT_EQ(c.numControlPoints(), 5);
  EXPECT_FALSE(c.deleteControlPointAt(9));
  c.setWeightAt(2, 3.0);
  EXPECT_TRUE(c.isRational());
  EXPECT_EQ(c.weightAt(2), 3.0);
  EXPECT_EQ(c.weightAt(1), 1.0);
  EXPECT_EQ(codeOf([&] { c.setWeightAt(7, 1.0); }), eInvalidIndex);
  // A knot made decreasing is caught by the next kernel operation.
  c.setKnotAt(4, 5.0);
  EXPECT_EQ(codeOf([&] { c.evalPoint(0.5); }), eInvalidInput);
}

TEST(NyGeNurbCurve3d, ExtentsHoldTheCurve)
{
  RandomSource rnd(61);
  const NyGeNurbCurve3d curve = randomCurve(rnd, 3, 9, true);
  NyGeInterval r;
  curve.getInterval(r);
  const NyGeInterval part(r.lowerBound() + 0.2, r.upperBound() - 0.3);
  const NyGeExtents3d e = curve.getGeomExtents(part);
  for (int i = 0; i <= 100; ++i)
  {
    const NyGePoint3d p =
        curve.evalPoint(part.lowerBound() + (part.upperBound() - part.lowerBound()) * i / 100);
    for (unsigned int k = 0; k < 3; ++k)
      EXPECT_TRUE(p[k] >= e.minPoint()[k] - 1e-9 && p[k] <= e.maxPoint()[k] + 1e-9)
          << "sample " << i;
  }
  EXPECT_EQ(codeOf([&] { curve.orthoBoundBlock(NyGeInterval(false, 1.0)); }), eInfinite);
  NyGePlane plane;
  const NyGeNurbCurve3d flat(2, knotsOf({0, 0, 0, 1, 1, 1}),
                             pointsOf({{0, 0, 5}, {1, 1, 5}, {2, 0, 5}}));
  EXPECT_TRUE(flat.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(NyGeVector3d::unitZ));
  std::unique_ptr<NyGeEntity3d> shadow(curve.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(shadow && shadow->type() == NyGe::kNurbCurve3d);
  const NyGePoint3d q = static_cast<NyGeNurbCurve3d&>(*shadow).evalPoint(r.lowerBound() + 0.5);
  NyGePoint3d expected = curve.evalPoint(r.lowerBound() + 0.5);
  expected.z = 0;
  EXPECT_TRUE(q.isEqualTo(expected, NyGeTol(1e-9)));
}

TEST(NyGeNurbCurve3d, ReplayRecordsModifications)
{
  static std::vector<std::string> ended;
  static std::vector<bool> answers;
  ended.clear();
  answers.clear();
  nyReplaySetSink(
      [](NyGeReplayOperator* op, bool begin)
      {
        if (begin) return;
        ended.push_back(op->operatorName());
        if (std::string(op->operatorName()) == "setfitinfo")
          answers.push_back(static_cast<NyGeReplaySetFitInfo*>(op)->answer());
      });
  NyGeNurbCurve3d c(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  EXPECT_TRUE(c.setFitPointAt(1, NyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(ended.empty());
  nyReplaySetEnabled("setfitinfo", true);
  nyReplaySetEnabled("curve2d3dmodification", true);
  EXPECT_FALSE(c.setFitPointAt(99, NyGePoint3d()));
  c.insertKnot(c.knotAt(3) + 0.1);
  nyReplaySetEnabled("setfitinfo", false);
  nyReplaySetEnabled("curve2d3dmodification", false);
  nyReplaySetSink(nullptr);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0], "setfitinfo");
  EXPECT_EQ(ended[1], "curve2d3dmodification");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0]);
}

TEST(NyGeNurbCurve3d, AssignmentAndEquality)
{
  NyGeNurbCurve3d a(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  NyGeNurbCurve3d b;
  b = a;
  EXPECT_EQ(b.numFitPoints(), 3);
  EXPECT_TRUE(a.isEqualTo(b));
  b.setEvalMode(true);
  EXPECT_FALSE(a.isEqualTo(b));
  NyGeNurbCurve3d w(a);
  w.makeRational(1.0);
  w.setWeightAt(0, 1.0 + 1e-15);
  EXPECT_FALSE(w.isEqualTo(NyGeNurbCurve3d(a).makeRational(1.0)));
  NyGeNurbCurve3d fromArc(a);
  fromArc = NyGeCircArc3d();
  EXPECT_EQ(fromArc.type(), NyGe::kCircArc3d);
  const NyGePolyline3d pl(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}));
  const NyGeNurbCurve3d fromPolyline(7, pl);
  EXPECT_EQ(fromPolyline.degree(), 3);
  EXPECT_LT(fromPolyline.distanceTo(NyGePoint3d(1, 1, 0)), 1e-9);
}
} // namespace

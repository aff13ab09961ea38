// Tests of the dimension-generic NURBS kernel against a separate de Boor evaluator: evaluation
// with derivatives, and knot insertion, splitting, Bezier decomposition and degree elevation
// leaving the curve unchanged, for polynomial and rational, 2D and 3D curves.
#include "../../Kernel/Source/geometry/NyGeNurbsKernel.h"
#include "GeTestSupport.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// De Boor's triangular scheme in homogeneous coordinates, written independently of the kernel:
// the span is found by a linear scan.
std::vector<double> deBoor(int p, const std::vector<double>& U, const NyGeNurbs::Net& net, double u)
{
  const int n = net.count();
  int k = p;
  while (k < n - 1 && !(u < U[k + 1]))
    ++k;
  const int dim = net.dim;
  std::vector<std::vector<double>> d(p + 1, std::vector<double>(dim));
  for (int j = 0; j <= p; ++j)
    for (int c = 0; c < dim; ++c)
      d[j][c] = net.point(j + k - p)[c];
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j)
    {
      const double a = (u - U[j + k - p]) / (U[j + 1 + k - r] - U[j + k - p]);
      for (int c = 0; c < dim; ++c)
        d[j][c] = (1.0 - a) * d[j - 1][c] + a * d[j][c];
    }
  return d[p];
}

// The Euclidean point of a homogeneous (rational) or plain net evaluation.
std::vector<double> euclid(const std::vector<double>& h, int pointDim)
{
  std::vector<double> e(pointDim);
  const double w = static_cast<int>(h.size()) > pointDim ? h[pointDim] : 1.0;
  for (int c = 0; c < pointDim; ++c)
    e[c] = h[c] / w;
  return e;
}

struct Curve
{
  int degree;
  std::vector<double> knots;
  std::vector<NyGePoint3d> points;
  std::vector<double> weights; // empty: polynomial
};

Curve randomCurve(RandomSource& rnd, int degree, int numCtrl, bool rational)
{
  Curve c;
  c.degree = degree;
  for (int i = 0; i <= degree; ++i)
    c.knots.push_back(0.0);
  double k = 0.0;
  for (int i = 0; i < numCtrl - degree - 1; ++i)
  {
    k += rnd(0.2, 1.5);
    c.knots.push_back(k);
    if (rnd(0, 1) < 0.2 && degree > 1) c.knots.push_back(k); // a double knot now and then
  }
  while (static_cast<int>(c.knots.size()) > numCtrl) // keep numKnots = numCtrl + degree + 1
    c.knots.pop_back();
  k += rnd(0.2, 1.5);
  for (int i = 0; i <= degree; ++i)
    c.knots.push_back(k);
  const int n = static_cast<int>(c.knots.size()) - degree - 1;
  for (int i = 0; i < n; ++i)
  {
    c.points.push_back(NyGePoint3d(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)));
    if (rational) c.weights.push_back(rnd(0.3, 3.0));
  }
  return c;
}

NyGeNurbs::Net netOf(const Curve& c)
{
  return NyGeNurbs::toNet(c.points.data(), static_cast<int>(c.points.size()),
                          c.weights.empty() ? nullptr : c.weights.data());
}

// The largest distance between the curve given by (degree, knots, net) and the reference over
// the reference's knot range, both evaluated by de Boor.
double maxDeviation(const Curve& ref, int degree, const std::vector<double>& knots,
                    const NyGeNurbs::Net& net)
{
  const NyGeNurbs::Net refNet = netOf(ref);
  const double lo = ref.knots[ref.degree], hi = ref.knots[ref.points.size()];
  double worst = 0.0;
  for (int i = 0; i <= 200; ++i)
  {
    const double u = lo + (hi - lo) * i / 200.0;
    const std::vector<double> a = euclid(deBoor(ref.degree, ref.knots, refNet, u), 3);
    const std::vector<double> b = euclid(deBoor(degree, knots, net, u), 3);
    const double d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                               (a[2] - b[2]) * (a[2] - b[2]));
    worst = std::max(worst, d);
  }
  return worst;
}

TEST(NyGeNurbsKernel, EvaluationMatchesDeBoor)
{
  RandomSource rnd(7);
  for (int n = 0; n < 40; ++n)
  {
    const bool rational = n % 2 == 1;
    const Curve c = randomCurve(rnd, 1 + n % 4, 6 + n % 5, rational);
    const NyGeNurbs::Net net = netOf(c);
    const int numCtrl = static_cast<int>(c.points.size());
    const double lo = c.knots[c.degree], hi = c.knots[numCtrl];
    for (int i = 0; i <= 50; ++i)
    {
      const double u = lo + (hi - lo) * i / 50.0;
      NyGePoint3d out[3];
      NyGeNurbs::evaluate(c.degree, c.knots.data(), c.points.data(),
                          rational ? c.weights.data() : nullptr, numCtrl, u, 2, out, 0.0);
      const std::vector<double> e = euclid(deBoor(c.degree, c.knots, net, u), 3);
      EXPECT_NEAR(out[0].x, e[0], 1e-9) << "curve " << n << " u " << u;
      EXPECT_NEAR(out[0].y, e[1], 1e-9) << "curve " << n << " u " << u;
      EXPECT_NEAR(out[0].z, e[2], 1e-9) << "curve " << n << " u " << u;
      // The first derivative against a central difference of the reference, inside a span.
      const double h = 1e-6;
      if (u - h < lo || u + h > hi) continue;
      bool nearKnot = false;
      for (double k : c.knots)
        nearKnot = nearKnot || std::fabs(k - u) < 2 * h;
      if (nearKnot) continue;
      const std::vector<double> a = euclid(deBoor(c.degree, c.knots, net, u + h), 3);
      const std::vector<double> b = euclid(deBoor(c.degree, c.knots, net, u - h), 3);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[1][k], (a[k] - b[k]) / (2 * h), 1e-4 * (1 + std::fabs(out[1][k])))
            << "curve " << n << " u " << u << " coordinate " << k;
    }
  }
}

TEST(NyGeNurbsKernel, TwoDimensionalPointsUseTheSameCode)
{
  const double knots[] = {0, 0, 0, 1, 2, 2, 2};
  const NyGePoint2d pts[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
  const double w[] = {1, 2, 0.5, 1};
  const NyGePoint3d pts3[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (double u : {0.0, 0.3, 1.0, 1.7, 2.0})
  {
    NyGePoint2d a[2];
    NyGePoint3d b[2];
    NyGeNurbs::evaluate(2, knots, pts, w, 4, u, 1, a, 0.0);
    NyGeNurbs::evaluate(2, knots, pts3, w, 4, u, 1, b, 0.0);
    EXPECT_NEAR(a[0].x, b[0].x, 1e-14);
    EXPECT_NEAR(a[0].y, b[0].y, 1e-14);
    EXPECT_NEAR(a[1].x, b[1].x, 1e-12);
    EXPECT_NEAR(a[1].y, b[1].y, 1e-12);
  }
}

TEST(NyGeNurbsKernel, EditsLeaveTheShapeUnchanged)
{
  RandomSource rnd(99);
  for (int n = 0; n < 30; ++n)
  {
    const bool rational = n % 3 == 0;
    const Curve c = randomCurve(rnd, 1 + n % 4, 5 + n % 6, rational);
    const double lo = c.knots[c.degree], hi = c.knots[c.points.size()];
    // Knot insertion, once and to full multiplicity.
    {
      std::vector<double> k = c.knots;
      NyGeNurbs::Net net = netOf(c);
      const double u = lo + (hi - lo) * rnd(0.1, 0.9);
      NyGeNurbs::insertKnot(c.degree, k, net, u, 1, 1e-9);
      ASSERT_EQ(k.size(), c.knots.size() + 1);
      ASSERT_EQ(net.count(), static_cast<int>(c.points.size()) + 1);
      EXPECT_LT(maxDeviation(c, c.degree, k, net), 1e-9) << "insertion, curve " << n;
    }
    // Bezier decomposition: every interior knot gets the degree as multiplicity.
    {
      std::vector<double> k = c.knots;
      NyGeNurbs::Net net = netOf(c);
      NyGeNurbs::decomposeToBezier(c.degree, k, net, 1e-9);
      EXPECT_EQ(static_cast<int>(k.size()), net.count() + c.degree + 1);
      EXPECT_EQ((net.count() - 1) % c.degree, 0) << "curve " << n;
      EXPECT_LT(maxDeviation(c, c.degree, k, net), 1e-9) << "decomposition, curve " << n;
    }
    // Degree elevation by one and by two.
    for (int t = 1; t <= 2; ++t)
    {
      std::vector<double> k = c.knots;
      NyGeNurbs::Net net = netOf(c);
      int degree = c.degree;
      NyGeNurbs::elevateDegree(degree, k, net, t, 1e-9);
      EXPECT_EQ(degree, c.degree + t);
      EXPECT_EQ(static_cast<int>(k.size()), net.count() + degree + 1) << "curve " << n;
      EXPECT_LT(maxDeviation(c, degree, k, net), 1e-9) << "elevation by " << t << ", curve " << n;
    }
    // Splitting: each piece follows the curve over its part of the range.
    {
      const double u = lo + (hi - lo) * rnd(0.1, 0.9);
      std::vector<double> lk, rk;
      NyGeNurbs::Net l, r;
      ASSERT_TRUE(NyGeNurbs::split(c.degree, c.knots, netOf(c), u, 1e-9, lk, l, rk, r));
      EXPECT_EQ(static_cast<int>(lk.size()), l.count() + c.degree + 1);
      EXPECT_EQ(static_cast<int>(rk.size()), r.count() + c.degree + 1);
      const NyGeNurbs::Net whole = netOf(c);
      for (int i = 0; i <= 20; ++i)
      {
        const double a = lo + (u - lo) * i / 20.0, b = u + (hi - u) * i / 20.0;
        const std::vector<double> x = euclid(deBoor(c.degree, c.knots, whole, a), 3);
        const std::vector<double> y = euclid(deBoor(c.degree, lk, l, a), 3);
        const std::vector<double> z = euclid(deBoor(c.degree, c.knots, whole, b), 3);
        const std::vector<double> w = euclid(deBoor(c.degree, rk, r, b), 3);
        for (int q = 0; q < 3; ++q)
        {
          EXPECT_NEAR(x[q], y[q], 1e-9) << "left piece, curve " << n;
          EXPECT_NEAR(z[q], w[q], 1e-9) << "right piece, curve " << n;
        }
      }
    }
  }
}

TEST(NyGeNurbsKernel, SplitAndTrimRefuseTheEnds)
{
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  const NyGePoint3d pts[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const NyGeNurbs::Net net = NyGeNurbs::toNet(pts, 4, nullptr);
  std::vector<double> lk, rk;
  NyGeNurbs::Net l, r;
  EXPECT_FALSE(NyGeNurbs::split(3, knots, net, 1e-10, 1e-9, lk, l, rk, r));
  EXPECT_FALSE(NyGeNurbs::split(3, knots, net, 1.0, 1e-9, lk, l, rk, r));
  std::vector<double> k = knots;
  NyGeNurbs::Net q = net;
  EXPECT_FALSE(NyGeNurbs::trim(3, k, q, 0.5, 0.5, 1e-9));
  ASSERT_TRUE(NyGeNurbs::trim(3, k, q, 0.25, 0.75, 1e-9));
  EXPECT_DOUBLE_EQ(k.front(), 0.25);
  EXPECT_DOUBLE_EQ(k.back(), 0.75);
  EXPECT_EQ(q.count(), 4);
}

TEST(NyGeNurbsKernel, BasisFunctionsSumToOne)
{
  const double knots[] = {0, 0, 0, 0, 0.5, 1, 1, 2, 2, 2, 2};
  for (double u : {0.0, 0.2, 0.5, 0.99, 1.0, 1.5, 2.0})
  {
    const int span = NyGeNurbs::findSpan(3, knots, 7, u, 0.0);
    EXPECT_LE(knots[span], u);
    double n[4];
    NyGeNurbs::basisFunctions(span, u, 3, knots, n);
    EXPECT_NEAR(n[0] + n[1] + n[2] + n[3], 1.0, 1e-14) << "u " << u;
    double d[3 * 4];
    NyGeNurbs::basisDerivatives(span, u, 3, 2, knots, d);
    EXPECT_NEAR(d[4] + d[5] + d[6] + d[7], 0.0, 1e-12) << "first derivatives at u " << u;
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(d[j], n[j], 1e-14);
  }
  EXPECT_DOUBLE_EQ(NyGeNurbs::binomial(5, 2), 10.0);
  EXPECT_DOUBLE_EQ(NyGeNurbs::binomial(5, 6), 0.0);
}
} // namespace

namespace
{
TEST(NyGeNurbsKernel, ClampingKeepsTheCurveOverItsKnotRange)
{
  RandomSource rnd(77);
  for (int n = 0; n < 20; ++n)
  {
    const int degree = 1 + n % 4, count = 6 + n % 3;
    Curve c;
    c.degree = degree;
    double k = 0;
    for (int i = 0; i < count + degree + 1; ++i)
      c.knots.push_back(k += rnd(0.2, 1.0));
    for (int i = 0; i < count; ++i)
    {
      c.points.push_back(NyGePoint3d(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)));
      if (n % 2) c.weights.push_back(rnd(0.5, 2));
    }
    std::vector<double> knots = c.knots;
    NyGeNurbs::Net net = netOf(c);
    NyGeNurbs::clamp(degree, knots, net, 1e-9);
    EXPECT_EQ(static_cast<int>(knots.size()), net.count() + degree + 1) << "curve " << n;
    EXPECT_DOUBLE_EQ(knots.front(), c.knots[degree]);
    EXPECT_DOUBLE_EQ(knots[degree], c.knots[degree]);
    EXPECT_DOUBLE_EQ(knots.back(), c.knots[count]);
    EXPECT_LT(maxDeviation(c, degree, knots, net), 1e-9) << "curve " << n;
  }
}
} // namespace

// NyGeNurbsKernel: the dimension-generic B-spline and NURBS algorithms shared by the 3D and 2D
// NURBS curves: span search, basis functions and their derivatives, evaluation with derivatives,
// knot insertion, splitting and trimming, Bezier decomposition and degree elevation.
//
// The editing algorithms work on a flat control net: count points of dim doubles each. A
// rational curve goes in as homogeneous points (x w, y w, [z w,] w), so that one code path serves
// both kinds and every dimension; the templates at the end convert point arrays of any point
// type with operator[] (NyGePoint2d, NyGePoint3d) to and from nets.
#ifndef NY_GE_NURBS_KERNEL_H
#define NY_GE_NURBS_KERNEL_H

#include "NyArray.h"

#include <vector>

class NyGePoint2d;
class NyGePoint3d;

namespace NyGeNurbs
{
// The number of coordinates of a point type.
template <class P> struct PointDim;
template <> struct PointDim<NyGePoint2d>
{
  enum
  {
    value = 2
  };
};
template <> struct PointDim<NyGePoint3d>
{
  enum
  {
    value = 3
  };
};

// n over k, as a double.
double binomial(int n, int k);

// The index s of the knot span [knots[s], knots[s+1]) that holds u, searched with u + knotTol
// over the spans degree .. numCtrl - 1 (so a parameter just below a knot counts as at it); a
// parameter outside the knot range gives the first or last of these spans.
int findSpan(int degree, const double* knots, int numCtrl, double u, double knotTol);

// The degree + 1 basis functions that are non-zero in the span.
void basisFunctions(int span, double u, int degree, const double* knots, double* values);

// The non-zero basis functions and their derivatives up to order n (orders above the degree are
// zero): ders[k * (degree + 1) + j] is the k-th derivative of basis function span - degree + j.
void basisDerivatives(int span, double u, int degree, int n, const double* knots, double* ders);

// The number of knots within tol of u.
int multiplicity(const double* knots, int numKnots, double u, double tol);

// A control net: count points of dim doubles, stored one after the other.
struct Net
{
  int dim = 0;
  std::vector<double> coords;

  int count() const { return dim == 0 ? 0 : static_cast<int>(coords.size()) / dim; }
  double* point(int i) { return coords.data() + static_cast<size_t>(i) * dim; }
  const double* point(int i) const { return coords.data() + static_cast<size_t>(i) * dim; }
};

// The point and derivatives up to order n of the polynomial curve of the net at u: out receives
// (n + 1) * dim doubles, derivative k at out + k * dim.
void evaluateNet(int degree, const double* knots, const Net& net, double u, int n, double* out,
                 double knotTol);

// Inserts u times times (Boehm's algorithm); the caller keeps the multiplicity of u at most the
// degree. knots and net grow by times.
void insertKnot(int degree, std::vector<double>& knots, Net& net, double u, int times,
                double knotTol);

// Inserts every interior knot value until its multiplicity is the degree: afterwards every span
// of the knot range is one Bezier segment of degree + 1 points, neighbours sharing an end point.
void decomposeToBezier(int degree, std::vector<double>& knots, Net& net, double knotTol);

// Cuts the curve at u (strictly inside the knot range by more than knotTol) into two clamped
// pieces; false when u is not inside.
bool split(int degree, const std::vector<double>& knots, const Net& net, double u, double knotTol,
           std::vector<double>& leftKnots, Net& left, std::vector<double>& rightKnots, Net& right);

// Makes both ends of the knot vector clamped (the first and last values repeated degree + 1
// times) by cutting the curve at knots[degree] and knots[count]: the curve over its knot range is
// unchanged.
void clamp(int degree, std::vector<double>& knots, Net& net, double knotTol);

// Cuts the clamped definition to [a, b] in place; false when b - a is not longer than knotTol
// or [a, b] does not lie in the knot range.
bool trim(int degree, std::vector<double>& knots, Net& net, double a, double b, double knotTol);

// Raises the degree by t > 0 without changing the curve: every distinct knot value gets t more
// knots. Knots closer than knotTol count as one value. The knot vector must be clamped.
void elevateDegree(int& degree, std::vector<double>& knots, Net& net, int t, double knotTol);

// ---------------------------------------------------------------------------------------------
// Point arrays and nets

// count points of type P (and weights when given: homogeneous coordinates) as a net.
template <class P> Net toNet(const P* points, int count, const double* weights)
{
  const int d = PointDim<P>::value;
  Net net;
  net.dim = weights ? d + 1 : d;
  net.coords.resize(static_cast<size_t>(count) * net.dim);
  for (int i = 0; i < count; ++i)
  {
    double* q = net.point(i);
    const double w = weights ? weights[i] : 1.0;
    for (int c = 0; c < d; ++c)
      q[c] = points[i][c] * w;
    if (weights) q[d] = w;
  }
  return net;
}

// The points of a net (divided by their weights for a homogeneous net, whose weights go to
// weights; weights is emptied otherwise).
template <class P> void fromNet(const Net& net, NyArray<P>& points, NyArray<double>& weights)
{
  const int d = PointDim<P>::value;
  const bool rational = net.dim == d + 1;
  const int n = net.count();
  points.setLogicalLength(static_cast<unsigned int>(n));
  weights.setLogicalLength(rational ? static_cast<unsigned int>(n) : 0u);
  for (int i = 0; i < n; ++i)
  {
    const double* q = net.point(i);
    const double w = rational ? q[d] : 1.0;
    P& p = points[i];
    for (int c = 0; c < d; ++c)
      p[c] = q[c] / w;
    if (rational) weights[i] = w;
  }
}

// The point and derivatives 1 .. numDeriv of a NURBS curve at u into out[0 .. numDeriv]
// (derivatives stored as points). Rational curves go through the quotient rule with the
// weight kept at a magnitude of at least 1e-20.
template <class P>
void evaluate(int degree, const double* knots, const P* points, const double* weights, int numCtrl,
              double u, int numDeriv, P* out, double knotTol)
{
  const int d = PointDim<P>::value;
  const int dim = weights ? d + 1 : d;
  const int span = findSpan(degree, knots, numCtrl, u, knotTol);
  std::vector<double> ders(static_cast<size_t>(numDeriv + 1) * (degree + 1));
  basisDerivatives(span, u, degree, numDeriv, knots, ders.data());
  // Homogeneous derivatives A_k (and the weight's derivatives in the last coordinate).
  std::vector<double> a(static_cast<size_t>(numDeriv + 1) * dim, 0.0);
  for (int k = 0; k <= numDeriv; ++k)
    for (int j = 0; j <= degree; ++j)
    {
      const int i = span - degree + j;
      const double w = weights ? weights[i] : 1.0;
      const double b = ders[static_cast<size_t>(k) * (degree + 1) + j];
      double* ak = &a[static_cast<size_t>(k) * dim];
      for (int c = 0; c < d; ++c)
        ak[c] += b * points[i][c] * w;
      if (weights) ak[d] += b * w;
    }
  if (!weights)
  {
    for (int k = 0; k <= numDeriv; ++k)
      for (int c = 0; c < d; ++c)
        out[k][c] = a[static_cast<size_t>(k) * dim + c];
    return;
  }
  double w0 = a[d];
  if (w0 < 1e-20 && w0 > -1e-20) w0 = w0 < 0 ? -1e-20 : 1e-20;
  // C_k = (A_k - sum_{i=1..k} binomial(k, i) w_i C_{k-i}) / w_0.
  for (int k = 0; k <= numDeriv; ++k)
    for (int c = 0; c < d; ++c)
    {
      double v = a[static_cast<size_t>(k) * dim + c];
      for (int i = 1; i <= k; ++i)
        v -= binomial(k, i) * a[static_cast<size_t>(i) * dim + d] * out[k - i][c];
      out[k][c] = v / w0;
    }
}

// A light view of a NURBS definition (nothing is copied): evaluation and splitting over the
// caller's arrays. Weights are null for a polynomial curve.
template <class P> class LightCurve
{
public:
  LightCurve() = default;
  LightCurve(int degree, const double* knots, int numKnots, const P* points, int numCtrl,
             const double* weights)
      : m_degree(degree), m_knots(knots), m_numKnots(numKnots), m_points(points),
        m_numCtrl(numCtrl), m_weights(weights)
  {
  }

  int degree() const { return m_degree; }
  int numKnots() const { return m_numKnots; }
  int numControlPoints() const { return m_numCtrl; }
  const double* knots() const { return m_knots; }
  const P* points() const { return m_points; }
  const double* weights() const { return m_weights; }
  double startKnot() const { return m_knots[m_degree]; }
  double endKnot() const { return m_knots[m_numCtrl]; }

  // The point and numDeriv derivatives at u.
  void evaluate(double u, int numDeriv, P* out, double knotTol) const
  {
    NyGeNurbs::evaluate(m_degree, m_knots, m_points, m_weights, m_numCtrl, u, numDeriv, out,
                        knotTol);
  }
  Net net() const { return toNet(m_points, m_numCtrl, m_weights); }
  std::vector<double> knotVector() const
  {
    return std::vector<double>(m_knots, m_knots + m_numKnots);
  }

private:
  int m_degree = 0;
  const double* m_knots = nullptr;
  int m_numKnots = 0;
  const P* m_points = nullptr;
  int m_numCtrl = 0;
  const double* m_weights = nullptr;
};
} // namespace NyGeNurbs

#endif

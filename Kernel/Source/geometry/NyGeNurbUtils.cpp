// NyGeNurbUtils: periodic parameters, definition checks and normalisation, knot helpers,
// Hermite and ellipse forms, curve conversion and NURBS length.
#include "NyGeNurbUtils.h"

#include "NyGeCurve3d.h"
#include "NyGeNurbsKernel.h"
#include "NyGeSurface.h"
#include "NyRxObject.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

NyGeMessageError::NyGeMessageError(NyResult code, const NyString& text)
{
  attach(new NyRxObjectImpl<NyGeMessageErrorContext>(code, text));
}

double nyGeReducePeriodicParam(double param, double centre, double period)
{
  if (period <= 1e-50)
    throw NyGeMessageError(eGeneralModelingFailure, NyString(L"Period must be positive"));
  const double lo = centre - 0.5 * period;
  double t = param - period * std::floor((param - lo) / period);
  // Rounding can land exactly on the upper end.
  if (t >= lo + period) t -= period;
  if (t < lo) t += period;
  return t;
}

double nyGeReducePeriodicParamToInterval(double param, double lower, double upper, double period)
{
  return nyGeReducePeriodicParam(param, 0.5 * (lower + upper), period);
}

// ---------------------------------------------------------------------------------------------
// Definitions as kernel nets

namespace
{
std::vector<double> knotValues(const NyGeKnotVector& knots)
{
  std::vector<double> v(static_cast<size_t>(knots.length()));
  for (int i = 0; i < knots.length(); ++i)
    v[i] = knots[i];
  return v;
}

void setKnotValues(NyGeKnotVector& knots, const std::vector<double>& v)
{
  knots.setLogicalLength(static_cast<int>(v.size()));
  for (size_t i = 0; i < v.size(); ++i)
    knots[static_cast<int>(i)] = v[i];
}

NyGeNurbs::Net netOf(const NyGePoint3dArray& points, const NyGeDoubleArray& weights)
{
  return NyGeNurbs::toNet(points.getPtr(), static_cast<int>(points.length()),
                          weights.isEmpty() ? nullptr : weights.getPtr());
}

NyString formatted(const wchar_t* format, int a, int b = 0)
{
  wchar_t buffer[160];
  std::swprintf(buffer, 160, format, a, b);
  return NyString(buffer);
}
} // namespace

void nyGeCheckNurbDefinition(const NyGePoint3d*, int numControlPoints, const double* weights,
                             int numWeights, const double* knots, int numKnots, double knotTol,
                             int mask)
{
  auto fail = [](const NyString& text) { throw NyGeMessageError(eInvalidInput, text); };
  const int degree = numKnots - numControlPoints - 1;
  if (mask & kNyNurbCheckCounts)
  {
    if (numKnots == 0) fail(NyString(L"Knots are empty"));
    if (numControlPoints == 0) fail(NyString(L"Control points are empty"));
    if (degree < 1) fail(formatted(L"Degree is %d", degree));
    if (degree > 100) fail(formatted(L"Degree is too large: %d > %d", degree, 100));
    if (numWeights != 0 && numWeights != numControlPoints)
      fail(formatted(L"Number of points and weights is different: %d != %d", numControlPoints,
                     numWeights));
  }
  if (mask & kNyNurbCheckKnotOrder)
    for (int i = 1; i < numKnots; ++i)
      if (knots[i] < knots[i - 1] - knotTol) fail(NyString(L"Knots are not in ascending order"));
  if ((mask & kNyNurbCheckKnotCount) && numControlPoints > 0 && degree < 0)
    fail(formatted(L"Number of knots is wrong: %d", numKnots));
  if ((mask & kNyNurbCheckWeights) && weights)
    for (int i = 0; i < numWeights; ++i)
      if (!(weights[i] > 1e-9)) fail(formatted(L"Weight is not positive: %d", i));
}

void nyGeReduceKnotMultiplicities(int degree, NyGeKnotVector& knots,
                                  NyGePoint3dArray& controlPoints, NyGeDoubleArray& weights,
                                  bool report, int knotParam)
{
  double ptol = nyGeDefaultTol.equalPoint();
  if (knotParam == NyGe::kChord)
    ptol = std::max(ptol, knots.tolerance());
  else if (knotParam == NyGe::kSqrtChord)
    ptol = std::max(ptol, std::sqrt(knots.tolerance()));
  const double ktol = knots.tolerance();
  // Interior runs only: the first and last degree + 1 knots are the ends.
  int i = degree + 1;
  while (i < knots.length() - degree - 1)
  {
    int j = i;
    while (j + 1 < knots.length() - degree - 1 && std::fabs(knots[j + 1] - knots[i]) <= ktol)
      ++j;
    const int m = j - i + 1;
    if (m > degree && i >= 1 && i < static_cast<int>(controlPoints.length()))
    {
      // A run of degree + 1 equal knots: the pieces meet at points i - 1 and i.
      if (controlPoints[i - 1].isEqualTo(controlPoints[i], NyGeTol(ptol, ptol)))
      {
        knots.removeAt(i);
        controlPoints.removeAt(static_cast<unsigned int>(i));
        if (!weights.isEmpty()) weights.removeAt(static_cast<unsigned int>(i));
        continue;
      }
      if (report) nyGeErrorFunc(eDiscontinuousCurve);
    }
    i = j + 1;
  }
}

void nyGeNormalizeNurbDefinition(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                                 NyGeDoubleArray& weights, bool report, int knotParam)
{
  const int n = static_cast<int>(controlPoints.length());
  // (a) A single clamped span narrower than the knot tolerance.
  if (knots.length() == 2 * degree + 2 && n == degree + 1)
  {
    const double span = knots[degree + 1] - knots[degree];
    if (span <= knots.tolerance())
    {
      if (span == 0.0 || controlPoints[0].isEqualTo(controlPoints[n - 1]))
        nyGeErrorFunc(eInvalidInput);
      else
        knots.setTolerance(0.5 * span);
    }
  }
  // (b) Surplus multiplicity at the ends.
  const double ktol = knots.tolerance();
  int first = 1;
  while (first < knots.length() && std::fabs(knots[first] - knots[0]) <= ktol)
    ++first;
  for (int extra = first - (degree + 1); extra > 0 && controlPoints.length() > 0; --extra)
  {
    knots.removeAt(0);
    controlPoints.removeAt(0);
    if (!weights.isEmpty()) weights.removeAt(0);
  }
  int last = 1;
  while (last < knots.length() &&
         std::fabs(knots[knots.length() - 1 - last] - knots[knots.length() - 1]) <= ktol)
    ++last;
  for (int extra = last - (degree + 1); extra > 0 && controlPoints.length() > 0; --extra)
  {
    knots.removeAt(knots.length() - 1);
    controlPoints.removeLast();
    if (!weights.isEmpty()) weights.removeLast();
  }
  const int k = knots.length();
  if (k >= 2 * degree + 2)
  {
    if (first >= degree + 1)
      for (int i = 1; i <= degree; ++i)
        knots[i] = knots[0];
    if (last >= degree + 1)
      for (int i = k - degree - 1; i < k - 1; ++i)
        knots[i] = knots[k - 1];
  }
  // (c) Interior knots above the degree.
  nyGeReduceKnotMultiplicities(degree, knots, controlPoints, weights, report, knotParam);
}

bool nyGeNurbClamp(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                   NyGeDoubleArray& weights)
{
  if (controlPoints.length() <= static_cast<unsigned int>(degree)) return false;
  std::vector<double> k = knotValues(knots);
  NyGeNurbs::Net net = netOf(controlPoints, weights);
  NyGeNurbs::clamp(degree, k, net, knots.tolerance());
  setKnotValues(knots, k);
  NyGeNurbs::fromNet(net, controlPoints, weights);
  return true;
}

bool nyGeNurbHardTrim(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                      NyGeDoubleArray& weights, bool, double from, double to)
{
  const double ktol = knots.tolerance();
  if (std::fabs(to - from) < ktol || controlPoints.length() <= static_cast<unsigned int>(degree))
    return false;
  std::vector<double> k = knotValues(knots);
  NyGeNurbs::Net net = netOf(controlPoints, weights);
  NyGeNurbs::clamp(degree, k, net, ktol);
  if (!NyGeNurbs::trim(degree, k, net, from, to, ktol)) return false;
  setKnotValues(knots, k);
  NyGeNurbs::fromNet(net, controlPoints, weights);
  return true;
}

void nyGeNurbRefine(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                    NyGeDoubleArray& weights, const NyGeDoubleArray& newKnots,
                    const NyArray<int>& counts, double knotTol)
{
  std::vector<double> k = knotValues(knots);
  NyGeNurbs::Net net = netOf(controlPoints, weights);
  for (unsigned int i = 0; i < newKnots.length() && i < counts.length(); ++i)
    NyGeNurbs::insertKnot(degree, k, net, newKnots[i], counts[i], knotTol);
  setKnotValues(knots, k);
  NyGeNurbs::fromNet(net, controlPoints, weights);
}

void nyGeKnotMultiplicity(int degree, const NyGeKnotVector& knots, int& span, int& multiplicity,
                          double value, double tol)
{
  const int numCtrl = knots.length() - degree - 1;
  span = NyGeNurbs::findSpan(degree, knots.getPtr(), numCtrl, value, 0.0);
  multiplicity = NyGeNurbs::multiplicity(knots.getPtr(), knots.length(), value, tol);
}

bool nyGeIsClampedKnots(const double* knots, int count, int degree, double knotTol)
{
  if (count < 2 * (degree + 1)) return false;
  for (int i = 1; i <= degree; ++i)
    if (std::fabs(knots[i] - knots[0]) > knotTol ||
        std::fabs(knots[count - 1 - i] - knots[count - 1]) > knotTol)
      return false;
  return true;
}

void nyGeHermiteToNurb(const double* params, const NyGePoint3d* points,
                       const NyGeVector3d* tangents, int count, NyGeKnotVector& knots,
                       NyGePoint3dArray& controlPoints)
{
  knots.setLogicalLength(0);
  controlPoints.clear();
  if (count < 2) return;
  for (int i = 0; i < 4; ++i)
    knots.append(params[0]);
  for (int i = 1; i + 1 < count; ++i)
  {
    knots.append(params[i]);
    knots.append(params[i]);
  }
  for (int i = 0; i < 4; ++i)
    knots.append(params[count - 1]);
  controlPoints.append(points[0]);
  for (int i = 0; i + 1 < count; ++i)
  {
    const double du = params[i + 1] - params[i];
    controlPoints.append(points[i] + tangents[i] * (du / 3.0));
    controlPoints.append(points[i + 1] - tangents[i + 1] * (du / 3.0));
  }
  controlPoints.append(points[count - 1]);
}

bool nyGeEllipseToNurb(const NyGePoint3d& center, const NyGeVector3d& majorVector,
                       const NyGeVector3d& minorVector, int& degree, NyGeKnotVector& knots,
                       NyGePoint3dArray& controlPoints, double startAngle, double endAngle,
                       NyGeDoubleArray& weights, int minSegments)
{
  if (startAngle > endAngle) return false;
  const double sweep = endAngle - startAngle;
  int segments = static_cast<int>(std::ceil(sweep / (0.5 * 3.141592653589793) - 1e-12));
  if (segments < 1) segments = 1;
  if (segments < minSegments) segments = minSegments;
  const double step = sweep / segments;
  // The middle control point of a segment lies on the bisector at 1/cos(step/2) times the
  // radius, with that cosine as its weight.
  const double w = std::cos(0.5 * step);
  degree = 2;
  knots.setLogicalLength(0);
  controlPoints.clear();
  weights.clear();
  auto at = [&](double a, double scale)
  { return center + majorVector * (scale * std::cos(a)) + minorVector * (scale * std::sin(a)); };
  for (int i = 0; i < 3; ++i)
    knots.append(startAngle);
  controlPoints.append(at(startAngle, 1.0));
  weights.append(1.0);
  for (int s = 0; s < segments; ++s)
  {
    const double a0 = startAngle + s * step;
    const double a1 = s + 1 == segments ? endAngle : a0 + step;
    controlPoints.append(at(0.5 * (a0 + a1), 1.0 / w));
    weights.append(w);
    controlPoints.append(at(a1, 1.0));
    weights.append(1.0);
    if (s + 1 < segments)
    {
      knots.append(a1);
      knots.append(a1);
    }
  }
  for (int i = 0; i < 3; ++i)
    knots.append(endAngle);
  return true;
}

void nyGeApproximateByCubic(const NyGeCurve3d& curve, const NyGeInterval& range, double tol,
                            NyGeKnotVector& knots, NyGePoint3dArray& controlPoints)
{
  const double a = range.lowerBound(), b = range.upperBound();
  if (tol <= 0) tol = 1e-6;
  // Doubling the number of spans until the midpoints of every span stay within tol.
  for (int spans = 4;; spans *= 2)
  {
    std::vector<double> params(static_cast<size_t>(spans + 1));
    std::vector<NyGePoint3d> points(params.size());
    std::vector<NyGeVector3d> tangents(params.size());
    for (int i = 0; i <= spans; ++i)
    {
      params[i] = a + (b - a) * i / spans;
      NyGeVector3dArray d;
      points[i] = curve.evalPoint(params[i], 1, d);
      tangents[i] = d.length() > 0 ? d[0] : NyGeVector3d();
    }
    nyGeHermiteToNurb(params.data(), points.data(), tangents.data(), spans + 1, knots,
                      controlPoints);
    if (spans >= 4096) return;
    double worst = 0.0;
    for (int i = 0; i < spans && worst <= tol; ++i)
    {
      const double t = 0.5 * (params[i] + params[i + 1]);
      NyGePoint3d h[1];
      NyGeNurbs::evaluate(3, knots.getPtr(), controlPoints.getPtr(),
                          static_cast<const double*>(nullptr),
                          static_cast<int>(controlPoints.length()), t, 0, h, 0.0);
      worst = std::max(worst, h[0].distanceTo(curve.evalPoint(t)));
    }
    if (worst <= tol) return;
  }
}

double nyGeNurbLength(int degree, const NyGeKnotVector& knots,
                      const NyGePoint3dArray& controlPoints, const NyGeDoubleArray& weights,
                      double tol, double knotTol)
{
  if (controlPoints.length() <= static_cast<unsigned int>(degree)) return 0.0;
  std::vector<double> k = knotValues(knots);
  NyGeNurbs::Net net = netOf(controlPoints, weights);
  NyGeNurbs::decomposeToBezier(degree, k, net, knotTol);
  const int dim = net.dim;
  const bool rational = dim == 4;
  auto euclid = [&](const double* q) -> NyGePoint3d
  {
    const double w = rational ? q[3] : 1.0;
    return NyGePoint3d(q[0] / w, q[1] / w, q[2] / w);
  };
  double total = 0.0;
  const int segments = (net.count() - 1) / (degree > 0 ? degree : 1);
  std::vector<std::vector<double>> stack;
  for (int s = 0; s < segments; ++s)
  {
    const double* first = net.point(s * degree);
    // The knot span of a segment of zero length adds nothing.
    if (std::fabs(k[degree + 1 + s * degree] - k[degree + s * degree]) <= 2 * knotTol) continue;
    stack.emplace_back(first, first + static_cast<size_t>(degree + 1) * dim);
    int guard = 0;
    while (!stack.empty())
    {
      std::vector<double> piece = std::move(stack.back());
      stack.pop_back();
      double lp = 0.0;
      for (int i = 1; i <= degree; ++i)
        lp += euclid(&piece[static_cast<size_t>(i) * dim])
                  .distanceTo(euclid(&piece[static_cast<size_t>(i - 1) * dim]));
      const double lc =
          euclid(&piece[0]).distanceTo(euclid(&piece[static_cast<size_t>(degree) * dim]));
      if (degree == 1)
      {
        total += lp;
        continue;
      }
      const double r = std::fabs(lp + lc) <= 1e-15 ? 0.0 : (lp - lc) / (lp + lc);
      if (r < tol || ++guard > 100000)
      {
        total += lc;
        continue;
      }
      if ((lc <= 1e-15 && lp <= 1e-14) || lp - lc <= 1e-15)
      {
        total += 0.5 * (lp + lc);
        continue;
      }
      // De Casteljau halves in homogeneous coordinates.
      std::vector<double> left(piece.size()), right(piece.size()), work = piece;
      for (int c = 0; c < dim; ++c)
      {
        left[c] = work[c];
        right[static_cast<size_t>(degree) * dim + c] = work[static_cast<size_t>(degree) * dim + c];
      }
      for (int r2 = 1; r2 <= degree; ++r2)
      {
        for (int i = 0; i <= degree - r2; ++i)
          for (int c = 0; c < dim; ++c)
            work[static_cast<size_t>(i) * dim + c] =
                0.5 * (work[static_cast<size_t>(i) * dim + c] +
                       work[static_cast<size_t>(i + 1) * dim + c]);
        for (int c = 0; c < dim; ++c)
        {
          left[static_cast<size_t>(r2) * dim + c] = work[c];
          right[static_cast<size_t>(degree - r2) * dim + c] =
              work[static_cast<size_t>(degree - r2) * dim + c];
        }
      }
      stack.push_back(std::move(right));
      stack.push_back(std::move(left));
    }
  }
  return total;
}

// ---------------------------------------------------------------------------------------------
// Periods of surfaces

bool nyGeSurfacePeriod(bool uDirection, const NyGeSurface& surface, double* period, double tol)
{
  if (surface.isKindOf(NyGe::kPlanarEnt)) return false;
  NyGeInterval u, v;
  surface.getEnvelope(u, v);
  const NyGeInterval& range = uDirection ? u : v;
  if (!range.isBounded()) return false;
  const double width = range.upperBound() - range.lowerBound();
  if (width <= 0.0) return false;
  const NyGeTol closeTol(tol, tol);
  if (!(uDirection ? surface.isClosedInU(closeTol) : surface.isClosedInV(closeTol))) return false;
  if (period) *period = width;
  return true;
}

bool nyGePeriodShiftRange(const NyGeInterval& values, const NyGeInterval& target, int* kMin,
                          int* kMax, double period, double tol)
{
  const double a0 = values.lowerBound(), a1 = values.upperBound();
  const double b0 = target.lowerBound(), b1 = target.upperBound();
  if (period <= 0.0)
  {
    if (kMin) *kMin = 0;
    if (kMax) *kMax = 0;
    return a0 <= b1 + tol && b0 <= a1 + tol;
  }
  // Counts beyond the int range are held at +-1e9.
  auto count = [](double k) { return static_cast<int>(std::max(-1e9, std::min(1e9, k))); };
  const int lo = count(std::ceil((b0 - a1 - tol) / period));
  const int hi = count(std::floor((b1 - a0 + tol) / period));
  if (kMin) *kMin = lo;
  if (kMax) *kMax = hi;
  return hi >= lo;
}

// ---------------------------------------------------------------------------------------------
// Collapsed parameter lines

namespace
{
// The surface whose own collapsed isolines the analysis is asking for: an analytic surface that
// leaves that query to the base comes back here and is then sampled like any other.
thread_local const NyGeSurface* t_askingAnalytic = nullptr;

bool isAnalyticSurface(NyGe::EntityKind kind)
{
  switch (kind)
  {
  case NyGe::kBoundedPlane:
  case NyGe::kPlane:
  case NyGe::kSphere:
  case NyGe::kCylinder:
  case NyGe::kTorus:
  case NyGe::kCone:
  case NyGe::kEllipCone:
  case NyGe::kEllipCylinder:
    return true;
  default:
    return false;
  }
}
} // namespace

NyGeCollapseAnalysis::NyGeCollapseAnalysis(const NyGeSurface& surface) : m_surface(surface)
{
  if (!isAnalyticSurface(surface.type()) || t_askingAnalytic == &surface) return;
  m_analytic = true;
  t_askingAnalytic = &surface;
  try
  {
    surface.getCollapsedIsolines(&m_analyticU, &m_analyticV, &m_analyticUPoints, &m_analyticVPoints,
                                 1e-13);
  }
  catch (...)
  {
    t_askingAnalytic = nullptr;
    throw;
  }
  t_askingAnalytic = nullptr;
}

bool NyGeCollapseAnalysis::collapses(bool constantU, double value, double tol,
                                     NyGePoint3d& point) const
{
  NyGeInterval u, v;
  m_surface.getEnvelope(u, v);
  const NyGeInterval& along = constantU ? v : u;
  if (!along.isBounded()) return false;
  const int n = 8;
  NyGePoint3d samples[n + 1];
  for (int k = 0; k <= n; ++k)
  {
    const double t = k == n
                         ? along.upperBound()
                         : along.lowerBound() + (along.upperBound() - along.lowerBound()) * k / n;
    samples[k] = m_surface.evalPoint(constantU ? NyGePoint2d(value, t) : NyGePoint2d(t, value));
  }
  for (int i = 0; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (samples[i].distanceTo(samples[j]) > 2 * tol) return false;
  point = samples[0];
  return true;
}

void NyGeCollapseAnalysis::record(bool constantU, double value, const NyGePoint3d& point,
                                  double tol)
{
  NyArray<NyGeCollapsedLine>& lines = constantU ? m_byU : m_byV;
  if (lines.length() >= 4) return;
  for (unsigned int i = 0; i < lines.length(); ++i)
    if (std::fabs(lines[i].value - value) <= tol) return;
  lines.append(NyGeCollapsedLine{value, point});
}

void NyGeCollapseAnalysis::examine(const NyGePoint2d& uv, int directions, double tol)
{
  for (int d = 0; d < 2; ++d)
  {
    if (!(directions & (1 << d))) continue;
    const bool constantU = d == 0;
    const double value = constantU ? uv.x : uv.y;
    if (m_analytic)
    {
      // The surface's own lines through the point.
      const NyGeDoubleArray& values = constantU ? m_analyticU : m_analyticV;
      const NyGePoint3dArray& points = constantU ? m_analyticUPoints : m_analyticVPoints;
      for (unsigned int i = 0; i < values.length(); ++i)
        if (std::fabs(values[i] - value) <= (tol > 1e-13 ? tol : 1e-13))
          record(constantU, values[i], i < points.length() ? points[i] : m_surface.evalPoint(uv),
                 tol);
      continue;
    }
    NyGePoint3d point;
    if (collapses(constantU, value, tol, point)) record(constantU, value, point, tol);
  }
}

// NyGeTessellationUtils: adaptive sampling of curves and the polygon-box test.
#include "NyGeTessellationUtils.h"

#include "NyError.h"

#include "NyGeCurve3dImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void subdivide(const NyGeCurve3dImpl& curve, NyGePoint3dArray& points, NyGeDoubleArray* params,
               double a, const NyGePoint3d& pa, double b, const NyGePoint3d& pb, double eps,
               int depth)
{
  if (depth > 20) return;
  const NyGeTol tol(eps, eps);
  const double m = (a + b) / 2;
  const NyGePoint3d pm = curve.evalPoint(m);
  const double r1 = 0.3102637, r2 = 0.6897363;
  if (pm.isEqualTo(pa + (pb - pa) * 0.5, tol) &&
      curve.evalPoint(r1 * a + r2 * b).isEqualTo(pa + (pb - pa) * r2, tol) &&
      curve.evalPoint(r2 * a + r1 * b).isEqualTo(pa + (pb - pa) * r1, tol))
    return;
  subdivide(curve, points, params, a, pa, m, pm, eps, depth + 1);
  points.append(pm);
  if (params) params->append(m);
  subdivide(curve, points, params, m, pm, b, pb, eps, depth + 1);
}

// Segments p-q and r-s meet within the tolerance.
bool segmentsMeet(const NyGePoint2d& p, const NyGePoint2d& q, const NyGePoint2d& r,
                  const NyGePoint2d& s, const NyGeTol& tol)
{
  const NyGeVector2d d1 = q - p, d2 = s - r;
  const double eqP = tol.equalPoint();
  auto distToSeg = [](const NyGePoint2d& x, const NyGePoint2d& a, const NyGePoint2d& b)
  {
    const NyGeVector2d ab = b - a;
    const double len2 = ab.dotProduct(ab);
    double t = len2 > 0 ? (x - a).dotProduct(ab) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (x - (a + ab * t)).length();
  };
  if (distToSeg(p, r, s) <= eqP || distToSeg(q, r, s) <= eqP || distToSeg(r, p, q) <= eqP ||
      distToSeg(s, p, q) <= eqP)
    return true;
  const double c = d1.crossProduct(d2);
  if (c == 0.0) return false;
  const double t = (r - p).crossProduct(d2) / c;
  const double u = (r - p).crossProduct(d1) / c;
  return t > 0 && t < 1 && u > 0 && u < 1;
}
} // namespace

void nyGeAdaptiveSampleCurve(const NyGeCurve3dImpl& curve, NyGePoint3dArray& points,
                             NyGeDoubleArray* params, double from, double to, double approxEps)
{
  const double eps = approxEps == 0.0 ? 1e-15 : approxEps;
  const NyGePoint3d pa = curve.evalPoint(from), pb = curve.evalPoint(to);
  points.append(pa);
  if (params) params->append(from);
  subdivide(curve, points, params, from, pa, to, pb, eps, 0);
  points.append(pb);
  if (params) params->append(to);
}

bool nyGePolygonBoxTest(const NyGePoint2d& boxMin, const NyGePoint2d& boxMax, int count,
                        const NyGePoint2d* polygon, const NyGeTol& tol)
{
  const NyGePoint2d corners[4] = {boxMin, NyGePoint2d(boxMax.x, boxMin.y), boxMax,
                                  NyGePoint2d(boxMin.x, boxMax.y)};
  const double e = tol.equalPoint();
  for (int i = 0; i < count; ++i)
  {
    const NyGePoint2d& p = polygon[i];
    const NyGePoint2d& q = polygon[(i + 1) % count];
    for (int k = 0; k < 4; ++k)
      if (segmentsMeet(p, q, corners[k], corners[(k + 1) % 4], tol)) return false;
    if (p.x >= boxMin.x - e && p.x <= boxMax.x + e && p.y >= boxMin.y - e && p.y <= boxMax.y + e)
      return false;
  }
  return true;
}

bool isSelfIntersecting(const NyGePoint2d* points, int count, double tol)
{
  if (!points || count < 4) return false;
  const NyGeTol t(tol);
  for (int i = 0; i < count; ++i)
  {
    const NyGePoint2d& p = points[i];
    const NyGePoint2d& q = points[(i + 1) % count];
    // Edges next to edge i share a vertex with it; every other edge must stay apart.
    for (int j = i + 2; j < count; ++j)
    {
      if (i == 0 && j == count - 1) continue;
      if (segmentsMeet(p, q, points[j], points[(j + 1) % count], t)) return true;
    }
  }
  return false;
}

namespace
{
struct ArcLengthRecord
{
  double (*speed)(const void*, double);
  const void* context;
  double relTol;
  double total;
  long evaluations;
};

double gauss4(ArcLengthRecord& rec, double a, double b)
{
  static const double x[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563,
                              0.8611363115940526};
  static const double w[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                              0.3478548451374538};
  const double m = 0.5 * (a + b), h = 0.5 * (b - a);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i)
    sum += w[i] * rec.speed(rec.context, m + h * x[i]);
  rec.evaluations += 4;
  if (rec.evaluations > 500000) throw NyError(eNotImplementedYet);
  return sum * h;
}

double integrate(ArcLengthRecord& rec, double a, double b, double whole, int depth)
{
  if (depth > 30) throw NyError(eNotImplementedYet);
  const double m = 0.5 * (a + b);
  const double left = gauss4(rec, a, m), right = gauss4(rec, m, b);
  const double refined = left + right;
  const double scale =
      std::fabs(rec.total) > std::fabs(refined) ? std::fabs(rec.total) : std::fabs(refined);
  if (std::fabs(refined - whole) / 256.0 <= rec.relTol * scale || refined == whole) return refined;
  return integrate(rec, a, m, left, depth + 1) + integrate(rec, m, b, right, depth + 1);
}
} // namespace

double nyGeArcLengthIntegrate(double (*speed)(const void*, double), const void* context,
                              double from, double to, double relTol)
{
  if (from == to) return 0.0;
  ArcLengthRecord rec{speed, context, relTol > 0 ? relTol : 1e-12, 0.0, 0};
  const double first = gauss4(rec, from, to);
  rec.total = first;
  return integrate(rec, from, to, first, 0);
}

bool nyGeSolveTridiagonal(const NyGeDoubleArray& system, const NyGePoint3dArray& rightHandSides,
                          NyGePoint3dArray& solution)
{
  const int n = static_cast<int>(rightHandSides.length());
  if (n == 0 || system.length() != static_cast<unsigned int>(3 * n - 2)) return false;
  std::vector<double> sub(n, 0.0), diag(n), sup(n, 0.0);
  int k = 0;
  for (int r = 0; r < n; ++r)
  {
    if (r > 0) sub[r] = system[k++];
    diag[r] = system[k++];
    if (r + 1 < n) sup[r] = system[k++];
  }
  // Thomas' algorithm: forward elimination, then back substitution.
  std::vector<double> c(n);
  std::vector<NyGePoint3d> d(n);
  double pivot = diag[0];
  if (pivot > -1e-50 && pivot < 1e-50) return false;
  c[0] = sup[0] / pivot;
  d[0] = rightHandSides[0] * (1.0 / pivot);
  for (int r = 1; r < n; ++r)
  {
    pivot = diag[r] - sub[r] * c[r - 1];
    if (pivot > -1e-50 && pivot < 1e-50) return false;
    c[r] = sup[r] / pivot;
    const NyGePoint3d& rhs = rightHandSides[r];
    d[r].set((rhs.x - sub[r] * d[r - 1].x) / pivot, (rhs.y - sub[r] * d[r - 1].y) / pivot,
             (rhs.z - sub[r] * d[r - 1].z) / pivot);
  }
  solution.setLogicalLength(static_cast<unsigned int>(n));
  solution[n - 1] = d[n - 1];
  for (int r = n - 2; r >= 0; --r)
    solution[r] = d[r] - (solution[r + 1].asVector() * c[r]);
  return true;
}

NyGeMatrix::NyGeMatrix(int n) : m_n(n < 0 ? 0 : n)
{
  m_values.setLogicalLength(static_cast<unsigned int>(m_n * m_n));
  for (int i = 0; i < m_n * m_n; ++i)
    m_values[i] = 0.0;
}

NyGeMatrix& NyGeMatrix::setToIdentity()
{
  for (int r = 0; r < m_n; ++r)
    for (int c = 0; c < m_n; ++c)
      m_values[c + r * m_n] = c == r ? 1.0 : 0.0;
  return *this;
}

double& NyGeMatrix::entry(int column, int row)
{
  if (column < 0 || row < 0 || column >= m_n || row >= m_n) throw NyError_InvalidIndex();
  return m_values[column + row * m_n];
}

double NyGeMatrix::entry(int column, int row) const
{
  if (column < 0 || row < 0 || column >= m_n || row >= m_n) throw NyError_InvalidIndex();
  return m_values[column + row * m_n];
}

bool NyGeMatrix::invert()
{
  const int n = m_n;
  auto a = [&](int r, int c) -> double& { return m_values[c + r * n]; };
  std::vector<int> rowOf(n), colOf(n), pivoted(n, 0);
  for (int step = 0; step < n; ++step)
  {
    double big = 0.0;
    int pr = -1, pc = -1;
    for (int r = 0; r < n; ++r)
    {
      if (pivoted[r]) continue;
      for (int c = 0; c < n; ++c)
        if (!pivoted[c] && std::fabs(a(r, c)) > big)
        {
          big = std::fabs(a(r, c));
          pr = r;
          pc = c;
        }
    }
    if (pr < 0 || big < 1e-99)
    {
      // Singular: what is left unsolved is marked with 1e300.
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          if (!pivoted[r] || !pivoted[c]) a(r, c) = 1e300;
      return false;
    }
    pivoted[pc] = 1;
    if (pr != pc)
      for (int c = 0; c < n; ++c)
        std::swap(a(pr, c), a(pc, c));
    rowOf[step] = pr;
    colOf[step] = pc;
    const double inv = 1.0 / a(pc, pc);
    a(pc, pc) = 1.0;
    for (int c = 0; c < n; ++c)
      a(pc, c) *= inv;
    for (int r = 0; r < n; ++r)
    {
      if (r == pc) continue;
      const double f = a(r, pc);
      a(r, pc) = 0.0;
      for (int c = 0; c < n; ++c)
        a(r, c) -= a(pc, c) * f;
    }
  }
  for (int step = n - 1; step >= 0; --step)
    if (rowOf[step] != colOf[step])
      for (int r = 0; r < n; ++r)
        std::swap(a(r, rowOf[step]), a(r, colOf[step]));
  return true;
}

bool NyGeMatrix::multiply(const NyGePoint3dArray& points, NyGePoint3dArray& result) const
{
  if (points.length() != static_cast<unsigned int>(m_n)) return false;
  result.setLogicalLength(static_cast<unsigned int>(m_n));
  for (int r = 0; r < m_n; ++r)
  {
    NyGeVector3d sum(0, 0, 0);
    for (int c = 0; c < m_n; ++c)
      sum += points[c].asVector() * m_values[c + r * m_n];
    result[r].set(sum.x, sum.y, sum.z);
  }
  return true;
}

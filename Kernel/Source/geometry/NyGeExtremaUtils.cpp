// NyGeExtremaUtils: boxes of point runs, range gaps and the guarded 2x2 solver.
#include "NyGeExtremaUtils.h"

#include "NyGeExtents2d.h"
#include "NyGeExtents3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbUtils.h"
#include "NyGePoint2d.h"
#include "NyGeVector3d.h"

#include <algorithm>
#include <cmath>

NyGeExtents3d nyGeBoundingBoxOfPoints(int count, const NyGePoint3d* points,
                                      const NyGeMatrix3d* frame)
{
  NyGePoint3d lo(1e20, 1e20, 1e20), hi(-1e20, -1e20, -1e20);
  NyGeMatrix3d toFrame;
  if (frame) toFrame = frame->inverse();
  for (int i = 0; i < count; ++i)
  {
    NyGePoint3d p = points[i];
    if (frame) p.transformBy(toFrame);
    for (unsigned int k = 0; k < 3; ++k)
    {
      if (p[k] < lo[k]) lo[k] = p[k];
      if (p[k] > hi[k]) hi[k] = p[k];
    }
  }
  return NyGeExtents3d(lo, hi);
}

double nyGeRangeGap(double lo1, double hi1, double lo2, double hi2)
{
  const double lo = lo1 > lo2 ? lo1 : lo2;
  const double hi = hi1 < hi2 ? hi1 : hi2;
  return lo - hi > 0.0 ? lo - hi : 0.0;
}

void nyGeSolve2x2(const double h[2][2], const double r[2], double d[2])
{
  const double sum = h[0][0] * h[0][0] + h[0][1] * h[0][1] + h[1][0] * h[1][0] + h[1][1] * h[1][1];
  if (sum <= 1e-40)
  {
    d[0] = d[1] = 0.0;
    return;
  }
  const double det = h[0][0] * h[1][1] - h[0][1] * h[1][0];
  if (std::fabs(det) <= 1.1102230246251565e-15 * sum)
  {
    d[0] = (h[0][0] * r[0] + h[1][0] * r[1]) / sum;
    d[1] = (h[0][1] * r[0] + h[1][1] * r[1]) / sum;
    return;
  }
  d[0] = (h[1][1] * r[0] - h[0][1] * r[1]) / det;
  d[1] = (h[0][0] * r[1] - h[1][0] * r[0]) / det;
}

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeInterval.h"
#include "NyGeTessellationUtils.h"

NyGePoint3d nyGeNumericClosestPoint(const NyGeCurve3d& curve, const NyGePoint3d& point,
                                    double* parameter, const NyGeInterval* range, int mode,
                                    const NyGeTol& tol)
{
  NyGeInterval r;
  if (range)
    r = *range;
  else
    curve.getInterval(r);
  const double lo = r.isBoundedBelow() ? r.lowerBound() : -1e100;
  const double hi = r.isBoundedAbove() ? r.upperBound() : 1e100;
  const double slo = lo < -1e6 ? -1e6 : lo, shi = hi > 1e6 ? 1e6 : hi;
  const NyGeCurve3dImpl* impl = curve.curveImpl();
  auto dist2 = [&](double t) { return impl->evalPoint(t).distanceSqrdTo(point); };
  // Coarse samples, then Newton on (C(t) - P) . C'(t) = 0 from the three best.
  const int n = 64;
  double best[3] = {slo, slo, slo};
  double bestD[3] = {1e308, 1e308, 1e308};
  for (int i = 0; i <= n; ++i)
  {
    const double t = i == n ? shi : slo + (shi - slo) * i / n;
    const double d = dist2(t);
    for (int k = 0; k < 3; ++k)
      if (d < bestD[k])
      {
        for (int j = 2; j > k; --j)
        {
          best[j] = best[j - 1];
          bestD[j] = bestD[j - 1];
        }
        best[k] = t;
        bestD[k] = d;
        break;
      }
  }
  const double bound = std::fabs(tol.equalPoint()) * (mode == 1 ? 0.9 : 1.0);
  const double step = (shi - slo) / n;
  double result = best[0], resultD = bestD[0];
  for (int k = 0; k < 3; ++k)
  {
    double t = best[k];
    double a = t - step < lo ? lo : t - step, b = t + step > hi ? hi : t + step;
    for (int it = 0; it < 60; ++it)
    {
      NyGePoint3d v[3];
      impl->evaluate(2, v, t);
      const NyGeVector3d d = v[0] - point, d1 = v[1].asVector(), d2 = v[2].asVector();
      const double f = d.dotProduct(d1);
      const double fp = d1.dotProduct(d1) + d.dotProduct(d2);
      double nt = fp > 0 ? t - f / fp : (f > 0 ? (a + t) / 2 : (t + b) / 2);
      if (nt < a || nt > b)
        nt = f > 0 ? (a + t) / 2 : (t + b) / 2; // bisect when Newton leaves the bracket
      if (f > 0)
        b = t;
      else
        a = t;
      const double moved = std::fabs(nt - t) * (d1.length() + 1e-300);
      t = nt;
      if (moved < bound * 1e-3 || b - a <= 0) break;
    }
    const double dt = dist2(t);
    if (dt < resultD)
    {
      resultD = dt;
      result = t;
    }
  }
  if (parameter) *parameter = result;
  return impl->evalPoint(result);
}

NyGeExtents3d nyGeCurveExtents(const NyGeCurve3dImpl& curve, const NyGeInterval& range,
                               const NyGeMatrix3d* transform)
{
  NyGeExtents3d ext;
  if (!range.isBounded()) return ext;
  // Within a ten-millionth of the curve's span: exact for straight pieces, close for the rest.
  const double span =
      curve.evalPoint(range.lowerBound()).distanceTo(curve.evalPoint(range.upperBound()));
  NyGePoint3dArray points;
  nyGeAdaptiveSampleCurve(curve, points, nullptr, range.lowerBound(), range.upperBound(),
                          1e-7 * (1.0 + span));
  for (unsigned int i = 0; i < points.length(); ++i)
    ext.addPoint(transform ? *transform * points[i] : points[i]);
  return ext;
}

NyGeExtents2d nyGeEllipArcExtents(const NyGePoint2d& center, const NyGeVector2d& axis1,
                                  const NyGeVector2d& axis2, const NyGeMatrix2d* frame, double r1,
                                  double r2, double startAngle, double endAngle)
{
  NyGePoint2d c = center;
  NyGeVector2d u = axis1 * r1, v = axis2 * r2;
  if (frame)
  {
    const NyGeMatrix2d toFrame = frame->inverse();
    c.transformBy(toFrame);
    u.transformBy(toFrame);
    v.transformBy(toFrame);
  }
  if (startAngle > endAngle)
  {
    const double t = startAngle;
    startAngle = endAngle;
    endAngle = t;
  }
  NyGeExtents2d ext;
  const auto pointAt = [&](double a) { return c + u * std::cos(a) + v * std::sin(a); };
  ext.addPoint(pointAt(startAngle));
  ext.addPoint(pointAt(endAngle));
  const double pi = 3.141592653589793;
  for (unsigned int k = 0; k < 2; ++k)
  {
    // Coordinate k is c_k + u_k cos a + v_k sin a, extreme where a = phi + n pi.
    if (u[k] == 0.0 && v[k] == 0.0) continue;
    const double phi = std::atan2(v[k], u[k]);
    const double first = std::ceil((startAngle - phi) / pi);
    const double last = std::floor((endAngle - phi) / pi);
    // More than two turns add nothing new: every extreme is met by then.
    for (double n = first; n <= last && n <= first + 4; n += 1.0)
      ext.addPoint(pointAt(phi + n * pi));
  }
  return ext;
}

bool nyGePrincipalAxes2d(const NyGePoint2d* points, int count, NyGeVector2d& axis1,
                         NyGeVector2d& axis2)
{
  if (count <= 0) return false;
  double mx = 0.0, my = 0.0;
  for (int i = 0; i < count; ++i)
  {
    mx += points[i].x;
    my += points[i].y;
  }
  mx /= count;
  my /= count;
  double cxx = 0.0, cxy = 0.0, cyy = 0.0;
  for (int i = 0; i < count; ++i)
  {
    const double dx = points[i].x - mx, dy = points[i].y - my;
    cxx += dx * dx;
    cxy += dx * dy;
    cyy += dy * dy;
  }
  const double root = std::sqrt(4.0 * cxy * cxy + (cxx - cyy) * (cxx - cyy)) * 0.5;
  const double lambda[2] = {(cxx + cyy) * 0.5 + root, (cxx + cyy) * 0.5 - root};
  NyGeVector2d* axes[2] = {&axis1, &axis2};
  const NyGeVector2d fallback[2] = {NyGeVector2d(1, 0), NyGeVector2d(0, 1)};
  for (int k = 0; k < 2; ++k)
  {
    const double other = lambda[1 - k];
    if (std::fabs(lambda[0] - lambda[1]) > (1.0 + std::fabs(lambda[k])) * 1e-10)
    {
      // The columns of (C - other I) span the eigenvector of lambda[k]; the longer is safer.
      const NyGeVector2d c1(cxx - other, cxy), c2(cxy, cyy - other);
      NyGeVector2d e = c1.lengthSqrd() >= c2.lengthSqrd() ? c1 : c2;
      e.normalizeGetLength(0.0);
      *axes[k] = e;
    }
    else
      *axes[k] = fallback[k];
  }
  return true;
}

bool nyGePrincipalAxes(const NyGePoint3d* points, int count, NyGeVector3d axes[3])
{
  if (count <= 0) return false;
  NyGeVector3d c(0, 0, 0);
  for (int i = 0; i < count; ++i)
    c += points[i].asVector();
  c /= count;
  double a[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < count; ++i)
  {
    const NyGeVector3d d = points[i].asVector() - c;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k)
        a[r][k] += d[r] * d[k];
  }
  // Cyclic Jacobi rotations; v collects the eigenvectors in its columns.
  double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep)
  {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double diag = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
    if (off <= 1e-30 * diag || off == 0.0) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q)
      {
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double cs = 1.0 / std::sqrt(t * t + 1), sn = t * cs;
        for (int k = 0; k < 3; ++k)
        {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = cs * akp - sn * akq;
          a[k][q] = sn * akp + cs * akq;
        }
        for (int k = 0; k < 3; ++k)
        {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = cs * apk - sn * aqk;
          a[q][k] = sn * apk + cs * aqk;
        }
        for (int k = 0; k < 3; ++k)
        {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = cs * vkp - sn * vkq;
          v[k][q] = sn * vkp + cs * vkq;
        }
      }
  }
  int order[3] = {0, 1, 2};
  for (int i = 0; i < 2; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (a[order[j]][order[j]] > a[order[i]][order[i]])
      {
        const int t = order[i];
        order[i] = order[j];
        order[j] = t;
      }
  for (int i = 0; i < 3; ++i)
    axes[i].set(v[0][order[i]], v[1][order[i]], v[2][order[i]]);
  axes[2] = axes[0].crossProduct(axes[1]);
  return true;
}

NyGeExtents3d nyGeEllipArcExtents(const NyGePoint3d& center, const NyGeVector3d& axis1,
                                  const NyGeVector3d& axis2, const NyGeMatrix3d* matrix,
                                  double radius1, double radius2, double startAngle,
                                  double endAngle)
{
  NyGePoint3d c = center;
  NyGeVector3d a = axis1 * radius1, b = axis2 * radius2;
  if (matrix)
  {
    c.transformBy(*matrix);
    a.transformBy(*matrix);
    b.transformBy(*matrix);
  }
  if (endAngle < startAngle) std::swap(startAngle, endAngle);
  NyGeExtents3d ext;
  auto add = [&](double t) { ext.addPoint(c + a * std::cos(t) + b * std::sin(t)); };
  add(startAngle);
  add(endAngle);
  const double twoPi = 6.283185307179586;
  for (unsigned int k = 0; k < 3; ++k)
  {
    // d/dt (a_k cos t + b_k sin t) = 0 at t = atan2(b_k, a_k) and half a turn later.
    if (a[k] == 0.0 && b[k] == 0.0) continue;
    const double t0 = std::atan2(b[k], a[k]);
    for (double t : {t0, t0 + 0.5 * twoPi})
    {
      double u = t + twoPi * std::ceil((startAngle - t) / twoPi);
      for (; u <= endAngle; u += twoPi)
        add(u);
    }
  }
  return ext;
}

double nyGeEllipseClosestAngle(const double radii[2], const double point[2], double a0, double a1)
{
  if (a1 < a0) std::swap(a0, a1);
  const double ra = radii[0], rb = radii[1], x = point[0], y = point[1];
  auto dist = [&](double t)
  {
    const double dx = ra * std::cos(t) - x, dy = rb * std::sin(t) - y;
    return dx * dx + dy * dy;
  };
  // Half the derivative of the squared distance.
  auto slope = [&](double t)
  {
    const double c = std::cos(t), s = std::sin(t);
    return (ra * c - x) * (-ra * s) + (rb * s - y) * (rb * c);
  };
  double best = a0, bestD = dist(a0);
  auto consider = [&](double t)
  {
    const double d = dist(t);
    if (d < bestD)
    {
      bestD = d;
      best = t;
    }
  };
  // The stationary points are found where the slope changes sign on a fine subdivision; a
  // range longer than a turn is searched over one turn from a0.
  const double span = std::min(a1 - a0, 6.283185307179586);
  const int steps = 64;
  double prevT = a0, prevS = slope(a0);
  for (int i = 1; i <= steps; ++i)
  {
    const double t = a0 + span * i / steps;
    const double st = slope(t);
    if ((prevS < 0 && st >= 0) || (prevS == 0 && i == 1))
    {
      // A minimum of the distance lies between: bisection on the slope's sign.
      double lo = prevT, hi = t;
      for (int k = 0; k < 60; ++k)
      {
        const double mid = 0.5 * (lo + hi);
        if (slope(mid) < 0)
          lo = mid;
        else
          hi = mid;
      }
      consider(0.5 * (lo + hi));
    }
    prevT = t;
    prevS = st;
  }
  consider(a1);
  return best;
}

void nyGeSolve2x3(const NyGeVector3d& column1, const NyGeVector3d& column2,
                  const NyGeVector3d& point, double out[2])
{
  const double a = column1.dotProduct(column1), b = column1.dotProduct(column2),
               c = column2.dotProduct(column2);
  if (a + c <= 1e-40)
  {
    out[0] = out[1] = 0.0;
    return;
  }
  const double h[2][2] = {{a, b}, {b, c}};
  const double r[2] = {column1.dotProduct(point), column2.dotProduct(point)};
  nyGeSolve2x2(h, r, out);
}

// ---------------------------------------------------------------------------------------------
// Derivatives of a curve through a surface

void nyGeChainRuleDerivatives(int order, const NyGeVector3d* surfaceTable, const NyGePoint2d* curve,
                              NyGePoint3d* out)
{
  if (!surfaceTable || !curve || !out || order < 0) return;
  const int n1 = order + 1;
  auto S = [&](int i, int j) { return surfaceTable[i * n1 + j]; };
  auto put = [](NyGePoint3d& p, const NyGeVector3d& v) { p.set(v.x, v.y, v.z); };
  put(out[0], S(0, 0));
  if (order >= 1)
  {
    const double a = curve[1].x, b = curve[1].y;
    put(out[1], S(1, 0) * a + S(0, 1) * b);
    if (order >= 2)
    {
      const double a2 = curve[2].x, b2 = curve[2].y;
      put(out[2], S(2, 0) * (a * a) + S(1, 1) * (2.0 * a * b) + S(0, 2) * (b * b) + S(1, 0) * a2 +
                      S(0, 1) * b2);
      if (order >= 3)
      {
        const double a3 = curve[3].x, b3 = curve[3].y;
        put(out[3], S(3, 0) * (a * a * a) + S(2, 1) * (3.0 * a * a * b) +
                        S(1, 2) * (3.0 * a * b * b) + S(0, 3) * (b * b * b) +
                        S(2, 0) * (3.0 * a * a2) + S(1, 1) * (3.0 * (a2 * b + a * b2)) +
                        S(0, 2) * (3.0 * b * b2) + S(1, 0) * a3 + S(0, 1) * b3);
      }
    }
  }
  if (order > 3) throw NyGeMessageError(eNotImplementedYet, NyString(L"Derivative order too high"));
}

// ---------------------------------------------------------------------------------------------
// Surfaces: nearest points and curve projection

#include "NyGeCurve2d.h"
#include "NyGeKnotVector.h"
#include "NyGeNurbCurve2d.h"
#include "NyGeReplay.h"
#include "NyGeSurface.h"
#include "NyGeUvBox.h"

#include <vector>

NyGePoint3d nyGeNumericClosestPoint(const NyGeSurface& surface, const NyGePoint3d& point,
                                    NyGePoint2d* uv, const NyGeUvBox* range, int mode,
                                    const NyGeTol& tol)
{
  const NyGeSurfaceImpl* impl = surface.surfaceImpl();
  const bool closedU = surface.isClosedInU(nyGeDefaultTol);
  const bool closedV = surface.isClosedInV(nyGeDefaultTol);
  NyGeUvBox box;
  if (range)
    box = *range;
  else
    impl->getEnvelope(box.u, box.v);
  auto lo = [](const NyGeInterval& r) { return r.isBoundedBelow() ? r.lowerBound() : -1e6; };
  auto hi = [](const NyGeInterval& r) { return r.isBoundedAbove() ? r.upperBound() : 1e6; };
  const double u0 = lo(box.u), u1 = hi(box.u), v0 = lo(box.v), v1 = hi(box.v);
  // In a closed direction whose whole period is searched, Newton may step over the seam; the
  // answer is brought back into the range by whole periods.
  const double pu = closedU && box.u.isBounded() ? u1 - u0 : 0.0;
  const double pv = closedV && box.v.isBounded() ? v1 - v0 : 0.0;
  auto wrap = [](double t, double a, double b, double period)
  {
    if (period > 0.0)
    {
      while (t < a)
        t += period;
      while (t > b)
        t -= period;
    }
    return t < a ? a : (t > b ? b : t);
  };
  const int n = 16;
  NyGePoint2d best(u0, v0);
  double bestD = 1e308;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
    {
      const NyGePoint2d q(u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n);
      const double d = impl->evalPoint(q).distanceSqrdTo(point);
      if (d < bestD)
      {
        bestD = d;
        best = q;
      }
    }
  const double bound = std::fabs(tol.equalPoint()) * (mode == 1 ? 0.9 : 1.0);
  NyGePoint2d t = best;
  for (int it = 0; it < 50; ++it)
  {
    NyGeVector3d v[9];
    impl->evaluate(t, 2, v, nullptr);
    const NyGeVector3d d = v[0] - point.asVector();
    const NyGeVector3d su = v[3], sv = v[1], suu = v[6], svv = v[2], suv = v[4];
    const double h[2][2] = {
        {su.dotProduct(su) + d.dotProduct(suu), su.dotProduct(sv) + d.dotProduct(suv)},
        {su.dotProduct(sv) + d.dotProduct(suv), sv.dotProduct(sv) + d.dotProduct(svv)}};
    const double r[2] = {-d.dotProduct(su), -d.dotProduct(sv)};
    double step[2];
    nyGeSolve2x2(h, r, step);
    const NyGePoint2d nt(wrap(t.x + step[0], u0, u1, pu), wrap(t.y + step[1], v0, v1, pv));
    const double moved = su.length() * std::fabs(nt.x - t.x) + sv.length() * std::fabs(nt.y - t.y);
    t = nt;
    if (moved < bound * 1e-3 || moved < 1e-15 * (1 + std::fabs(t.x) + std::fabs(t.y))) break;
  }
  if (impl->evalPoint(t).distanceSqrdTo(point) > bestD) t = best;
  if (uv) *uv = t;
  return impl->evalPoint(t);
}

void nyGeProjectCurveOnSurface(const NyGeCurve3d& curve, const NyGeInterval& range,
                               const NyGeSurface& surface, NyGeCurve2d*& result,
                               const NyGeInterval&, const NyGeTol& tol, int)
{
  auto project = [&]() -> NyGeCurve2d*
  {
    if (!range.isBounded()) return nullptr;
    const double a = range.lowerBound(), b = range.upperBound();
    // The curve's own adaptive samples, with a uniform set among them so that a straight curve
    // over a curved surface is followed too.
    NyGePoint3dArray points;
    NyGeDoubleArray params;
    nyGeAdaptiveSampleCurve(*curve.curveImpl(), points, &params, a, b, tol.equalPoint());
    std::vector<double> ts;
    for (unsigned int i = 0; i < params.length(); ++i)
      ts.push_back(params[i]);
    const int uniform = 32;
    for (int i = 1; i < uniform; ++i)
      ts.push_back(a + (b - a) * i / uniform);
    std::sort(ts.begin(), ts.end());
    ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
    NyGeInterval u, v;
    surface.getEnvelope(u, v);
    const double pu = surface.isClosedInU(nyGeDefaultTol) && u.isBounded() ? u.length() : 0.0;
    const double pv = surface.isClosedInV(nyGeDefaultTol) && v.isBounded() ? v.length() : 0.0;
    auto follow = [](double t, double previous, double period)
    {
      if (period > 0.0) t += period * std::round((previous - t) / period);
      return t;
    };
    NyGePoint2dArray uvs;
    NyGeKnotVector knots(1e-9);
    knots.append(ts.front());
    for (size_t i = 0; i < ts.size(); ++i)
    {
      NyGePoint2d uv;
      nyGeNumericClosestPoint(surface, curve.curveImpl()->evalPoint(ts[i]), &uv, nullptr, 1, tol);
      if (i > 0)
      {
        const NyGePoint2d& previous = uvs[uvs.length() - 1];
        uv.set(follow(uv.x, previous.x, pu), follow(uv.y, previous.y, pv));
      }
      uvs.append(uv);
      knots.append(ts[i]);
    }
    knots.append(ts.back());
    return new NyGeNurbCurve2d(1, knots, uvs);
  };
  result = nyReplayRecordCall<NyGeCurve2d*>(
      "ProjectCurveOnSurface",
      [] { return new NyGeReplayOperator("ProjectCurveOnSurface", NyString(L"projectToSurface")); },
      project,
      [](NyGeReplayOperator* op, NyGeCurve2d* made)
      { op->setResult(made, kNyReplayResult2dEntity, false); });
}

NyGeExtents3d nyGeSurfaceExtents(const NyGeSurfaceImpl& surface, const NyGeUvBox& range,
                                 const NyGeMatrix3d* transform)
{
  NyGeExtents3d ext;
  if (!range.isBounded()) return ext;
  const int n = 32;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
    {
      const NyGePoint2d uv(
          range.u.lowerBound() + (range.u.upperBound() - range.u.lowerBound()) * i / n,
          range.v.lowerBound() + (range.v.upperBound() - range.v.lowerBound()) * j / n);
      const NyGePoint3d p = surface.evalPoint(uv);
      ext.addPoint(transform ? *transform * p : p);
    }
  return ext;
}

bool nyGeIsNormalOppositeToParameters(const NyGeSurfaceImpl& surface)
{
  NyGeInterval u, v;
  surface.getEnvelope(u, v);
  auto at = [](const NyGeInterval& r, double f)
  {
    if (r.isBounded()) return r.lowerBound() + (r.upperBound() - r.lowerBound()) * f;
    if (r.isBoundedBelow()) return r.lowerBound() + f;
    if (r.isBoundedAbove()) return r.upperBound() - 1.0 + f;
    return f - 0.5;
  };
  const double rel[5][2] = {{0.5, 0.5}, {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
  double best = -1.0;
  bool opposite = false;
  for (const auto& r : rel)
  {
    NyGeVector3d values[4];
    NyGeVector3d normal;
    surface.evaluate(NyGePoint2d(at(u, r[0]), at(v, r[1])), 1, values, &normal);
    // Grid of one derivative: Su at 2, Sv at 1.
    const NyGeVector3d cross = values[2].crossProduct(values[1]);
    const double weight = normal.lengthSqrd() * cross.lengthSqrd();
    if (weight > best)
    {
      best = weight;
      opposite = normal.dotProduct(cross) < 0.0;
    }
  }
  return opposite;
}

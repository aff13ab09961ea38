// NyGeContourAnalysis: loop consistency, displacements and orientation in parameter space.
#include "NyGeContourAnalysis.h"

#include "NyGeCurve2d.h"
#include "NyGeNurbUtils.h"
#include "NyGeSurface.h"

#include <cmath>

namespace
{
// Samples per coedge for the area of a contour.
const int kSamples = 20;

void refuse(const wchar_t* text)
{
  throw NyGeMessageError(eInvalidInput, NyString(text));
}

double follow(double t, double previous, double period)
{
  return period > 0.0 ? t + period * std::round((previous - t) / period) : t;
}
} // namespace

NyGeContourAnalysis::NyGeContourAnalysis(const NyGeSurface& surface, double tol)
    : m_surface(surface), m_tol(tol)
{
  NyGeInterval u, v;
  surface.getEnvelope(u, v);
  const NyGeTol t(tol, tol);
  if (u.isBounded() && surface.isClosedInU(t)) m_periodU = u.length();
  if (v.isBounded() && surface.isClosedInV(t)) m_periodV = v.length();
}

bool NyGeContourAnalysis::isPeriodicInU(double& period) const
{
  period = m_periodU;
  return m_periodU > 0.0;
}

bool NyGeContourAnalysis::isPeriodicInV(double& period) const
{
  period = m_periodV;
  return m_periodV > 0.0;
}

void NyGeContourAnalysis::contourPoints(const NyGeContourCurves& curves,
                                        const NyGeContourIntervals& intervals,
                                        const NyGeContourFlags& reversed,
                                        NyGePoint2dArray& points) const
{
  if (curves.isEmpty()) refuse(L"Empty contour");
  if (curves.length() != intervals.length() || curves.length() != reversed.length())
    refuse(L"sizes of input arrays must be equal");
  for (unsigned int i = 0; i < curves.length(); ++i)
  {
    const NyGeCurve2d* curve = curves[i];
    if (!curve) refuse(L"coedge curve is null");
    const NyGeInterval& range = intervals[i];
    if (!range.isBounded()) refuse(L"coedge domain interval is infinite");
    NyGePoint2d start;
    if (!curve->hasStartPoint(start)) refuse(L"No start point");
    for (int k = 0; k <= kSamples; ++k)
    {
      const int step = reversed[i] ? kSamples - k : k;
      const double t = step == kSamples ? range.upperBound()
                                        : range.lowerBound() + range.length() * step / kSamples;
      NyGePoint2d p = curve->evalPoint(t);
      // A coedge may be given one period away from its neighbour across a seam.
      if (!points.isEmpty())
      {
        const NyGePoint2d& previous = points[points.length() - 1];
        p.set(follow(p.x, previous.x, m_periodU), follow(p.y, previous.y, m_periodV));
      }
      points.append(p);
    }
  }
}

NyGeVector2d NyGeContourAnalysis::displacement(const NyGeContourCurves& curves,
                                               const NyGeContourIntervals& intervals, bool,
                                               const NyGeContourFlags& reversed) const
{
  NyGePoint2dArray points;
  contourPoints(curves, intervals, reversed, points);
  const NyGeVector2d d = points[points.length() - 1] - points[0];
  return NyGeVector2d(m_periodU > 0.0 ? m_periodU * std::round(d.x / m_periodU) : 0.0,
                      m_periodV > 0.0 ? m_periodV * std::round(d.y / m_periodV) : 0.0);
}

void NyGeContourAnalysis::run(const NyArray<NyGeContourCurves>& contours,
                              const NyArray<NyGeContourIntervals>& intervals,
                              const NyArray<NyGeContourFlags>& reversed,
                              const NyArray<NyGeVector2d>& displacements, NyGeDoubleArray& output)
{
  const unsigned int n = contours.length();
  if (intervals.length() != n) refuse(L"Nb of contours is different from nb of intervals");
  if (reversed.length() != n) refuse(L"Nb of contours is different from nb of reverse flags");
  if (!displacements.isEmpty() && displacements.length() != n)
    refuse(L"Nb of contours is different from nb of displacements");
  m_ccw.clear();
  m_outer.clear();
  output.clear();
  NyGeDoubleArray cross; // the mean cross parameter of a contour around the surface
  NyArray<bool> isAround;
  int around = 0;
  for (unsigned int i = 0; i < n; ++i)
  {
    NyGePoint2dArray points;
    contourPoints(contours[i], intervals[i], reversed[i], points);
    const NyGeVector2d d = displacements.isEmpty() ? NyGeVector2d() : displacements[i];
    if (d.x != 0.0 || d.y != 0.0)
    {
      // Running around the surface in u, the face is on the side of increasing v when the
      // contour goes towards increasing u; in v it is on the side of increasing u when the
      // contour goes towards decreasing v.
      const bool inU = d.x != 0.0;
      double sum = 0.0;
      for (unsigned int k = 0; k < points.length(); ++k)
        sum += inU ? points[k].y : points[k].x;
      output.append(0.0);
      m_ccw.append(inU ? d.x > 0.0 : d.y < 0.0);
      cross.append(sum / points.length());
      isAround.append(true);
      ++around;
      continue;
    }
    double area = 0.0;
    for (unsigned int k = 0; k < points.length(); ++k)
    {
      const NyGePoint2d& p = points[k];
      const NyGePoint2d& q = points[(k + 1) % points.length()];
      area += p.x * q.y - p.y * q.x;
    }
    output.append(area);
    m_ccw.append(area > 0.0);
    cross.append(0.0);
    isAround.append(false);
  }
  // The outer loop: the lowest contour around the surface, or the closed contour of largest
  // area when none runs around.
  int outer = -1;
  for (unsigned int i = 0; i < n; ++i)
  {
    if (isAround[i] != (around > 0)) continue;
    if (outer < 0)
      outer = static_cast<int>(i);
    else if (around > 0 ? cross[i] < cross[outer] : std::fabs(output[i]) > std::fabs(output[outer]))
      outer = static_cast<int>(i);
  }
  for (unsigned int i = 0; i < n; ++i)
    m_outer.append(static_cast<int>(i) == outer);
}

void NyGeContourAnalysis::checkIndex(int contour) const
{
  if (contour < 0 || static_cast<unsigned int>(contour) >= m_ccw.length())
    throw NyGeMessageError(eInvalidInput, NyString(L"Invalid contour index"));
}

bool NyGeContourAnalysis::isCounterClockwise(int contour) const
{
  checkIndex(contour);
  return m_ccw[contour];
}

bool NyGeContourAnalysis::isOuter(int contour) const
{
  checkIndex(contour);
  return m_outer[contour];
}

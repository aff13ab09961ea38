// NyGeExtremaUtils: boxes of point runs, range gaps and the guarded 2x2 solver.
#include "NyGeExtremaUtils.h"

#include "NyGeExtents3d.h"
#include "NyGeMatrix3d.h"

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

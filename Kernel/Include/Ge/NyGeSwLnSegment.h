// NyGeSwLnSegment: one straight 2D segment of a sweep (a hatch boundary edge), with its clamped
// ordinate and the crossing rule of the sweep-line engine.
#ifndef NY_GE_SWLN_SEGMENT_H
#define NY_GE_SWLN_SEGMENT_H

#include "NyGePoint2d.h"
#include "NyGeTol.h"

struct NyGeSwLnSegment
{
  NyGeSwLnSegment() : slope(0.0) {}
  // The producer keeps x0 <= x1. The slope is +infinity for a vertical segment.
  NyGeSwLnSegment(double x0, double y0, double x1, double y1);

  // The ordinate at x, clamped to the segment: y1 right of x1, y0 left of x0.
  double ordinateAt(double x) const;
  bool isVertical() const;

  // The crossing point of the two segments: not parallel (squared sine above equalVector
  // squared) and strictly inside both extents by more than equalPoint; meeting at or near an
  // end point is no crossing. No condition on the sweep position.
  bool intersectWith(const NyGeSwLnSegment& other, NyGePoint2d& point, const NyGeTol& tol) const;

  NyGePoint2d start;
  NyGePoint2d end;
  double slope;
};

#endif

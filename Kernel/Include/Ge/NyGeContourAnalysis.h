// NyGeContourAnalysis: the orientation analysis of the loops (contours) of a face in its
// surface's parameter space: consistency of the loop data, the displacement of loops that run
// around a closed surface, and per loop whether it turns counter-clockwise and whether it is
// an outer loop.
#ifndef NY_GE_CONTOUR_ANALYSIS_H
#define NY_GE_CONTOUR_ANALYSIS_H

#include "NyArray.h"
#include "NyGeArrays.h"
#include "NyGeInterval.h"
#include "NyGeVector2d.h"

class NyGeCurve2d;
class NyGeSurface;

typedef NyArray<const NyGeCurve2d*> NyGeContourCurves;
typedef NyArray<NyGeInterval> NyGeContourIntervals;
typedef NyArray<bool> NyGeContourFlags;

class NyGeContourAnalysis
{
public:
  // A surface closed in a direction (within tol) is periodic there, its envelope's length in
  // that direction being the period.
  NyGeContourAnalysis(const NyGeSurface& surface, double tol);

  bool isPeriodicInU(double& period) const;
  bool isPeriodicInV(double& period) const;

  // How far in uv the contour's end lies from its start, walked coedge by coedge (reversed
  // coedges backwards), as whole periods of the periodic directions: zero for a contour that
  // closes in the parameter plane, one period for a contour that runs once around the surface.
  // The face sense does not change the walk. Raises as run() does for a bad contour.
  NyGeVector2d displacement(const NyGeContourCurves& curves, const NyGeContourIntervals& intervals,
                            bool faceSense, const NyGeContourFlags& reversed) const;

  // Checks the loops (NyGeMessageError(eInvalidInput) with the texts "Nb of contours is different
  // from nb of intervals", "Nb of contours is different from nb of reverse flags", "Nb of
  // contours is different from nb of displacements", "Empty contour", "sizes of input arrays must
  // be equal", "coedge curve is null", "coedge domain interval is infinite", "No start point"),
  // then classifies them. displacements may be empty (a surface without periods). output gets
  // one value per contour: twice its signed area in the parameter plane (0 for a contour that
  // runs around the surface).
  void run(const NyArray<NyGeContourCurves>& contours,
           const NyArray<NyGeContourIntervals>& intervals,
           const NyArray<NyGeContourFlags>& reversed, const NyArray<NyGeVector2d>& displacements,
           NyGeDoubleArray& output);

  // Whether the face lies to the left of the contour as it runs: a closed contour turning
  // counter-clockwise, or a contour around the surface with the face on the side of increasing
  // cross parameter. NyError(eInvalidInput) "Invalid contour index" out of range.
  bool isCounterClockwise(int contour) const;
  // Whether the contour bounds the face from outside: the closed contour of largest area when no
  // contour runs around the surface, else the contour around the surface lowest in the cross
  // parameter. Same index check.
  bool isOuter(int contour) const;

private:
  void checkIndex(int contour) const;
  // The contour's points, coedge by coedge, kept continuous across the periodic seams.
  void contourPoints(const NyGeContourCurves& curves, const NyGeContourIntervals& intervals,
                     const NyGeContourFlags& reversed, NyGePoint2dArray& points) const;

  const NyGeSurface& m_surface;
  double m_tol;
  double m_periodU = 0.0, m_periodV = 0.0;
  NyArray<bool> m_ccw, m_outer;
};

#endif

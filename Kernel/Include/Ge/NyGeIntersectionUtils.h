// NyGeIntersectionUtils: the elementary line-plane and line-line intersections of the
// intersection code, used by vectors, points and linear entities.
#ifndef NY_GE_INTERSECTION_UTILS_H
#define NY_GE_INTERSECTION_UTILS_H

#include "NyGeTol.h"

class NyGePoint3d;
class NyGeVector3d;

// Line (linePoint, lineDir) against the plane (planePoint, planeNormal); neither vector needs
// to be normalised. Parallel (|normal . dir| < equalVector): sets inPlane when the line lies in
// the plane within equalPoint, returns inPlane and writes no point. Otherwise writes the
// meeting point, clears inPlane and returns true.
bool nyGeIntersectLinePlane(const NyGePoint3d& linePoint, const NyGeVector3d& lineDir,
                            const NyGePoint3d& planePoint, const NyGeVector3d& planeNormal,
                            bool& inPlane, NyGePoint3d& result, const NyGeTol& tol);

// Lines (p1, d1) and (p2, d2) with unit directions. Parallel: sets coincident when the lines
// are within equalPoint of each other and returns it, writing no point. Otherwise writes the
// midpoint of the closest points and returns true when they are closer than equalPoint.
bool nyGeIntersectLines(const NyGePoint3d& p1, const NyGeVector3d& d1, const NyGePoint3d& p2,
                        const NyGeVector3d& d2, bool& coincident, NyGePoint3d& result,
                        const NyGeTol& tol);

#endif

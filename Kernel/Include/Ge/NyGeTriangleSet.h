// NyGeTriangleSet: the signed volume enclosed by a set of triangles (three consecutive points a
// triangle) and the test whether the set is closed.
#ifndef NY_GE_TRIANGLE_SET_H
#define NY_GE_TRIANGLE_SET_H

#include "NyGe.h"
#include "NyGeArrays.h"
#include "NyGeTol.h"

// Signed volume of the tetrahedron (reference, a, b, c); the origin when the reference is null.
double nyGeTetrahedronVolume(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                             const NyGePoint3d* reference = nullptr);
// kDegenerateGeometry (volume untouched) for an empty array or a length that is not a multiple
// of 3.
NyGe::ErrorCondition nyGeCalculateVolume(const NyGePoint3dArray& triangles, double& volume,
                                         const NyGePoint3d* reference = nullptr);
// The box of the points; an empty array gives +max / -max double corners.
void nyGePointsExtents(const NyGePoint3dArray& points, NyGePoint3d& minPoint,
                       NyGePoint3d& maxPoint);
// After merging vertices within equalPoint, closed when every edge is shared by an even number
// of triangles. kDegenerateGeometry for bad lengths or a box too thin to cut into slabs.
NyGe::ErrorCondition nyGeIsClosedTriangleSet(const NyGePoint3dArray& triangles, bool& closed,
                                             const NyGeTol& tol);

#endif

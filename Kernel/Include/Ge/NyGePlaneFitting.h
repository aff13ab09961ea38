// NyGePlaneFitting: the plane through a set of points, its normal, and the oriented plane of a
// chain of curves. They report an NyGe::ErrorCondition and never call the error callback.
#ifndef NY_GE_PLANE_FITTING_H
#define NY_GE_PLANE_FITTING_H

#include "NyGe.h"
#include "NyGeArrays.h"
#include "NyGeTol.h"

class NyGeCurve3d;
class NyGePlane;

// kOk; kNonCoplanarGeometry when check is set and a point is off the plane (the plane is still
// written); kDegenerateGeometry for no points or all points on one line; kSingularPoint when the
// extreme points of the widest axis coincide. The plane is untouched on the last two.
NyGe::ErrorCondition nyGeCalculatePlane(const NyGePoint3d* points, unsigned int count,
                                        NyGePlane& plane, const NyGeTol& tol, bool check);
NyGe::ErrorCondition nyGeCalculatePlane(const NyGePoint3dArray& points, NyGePlane& plane,
                                        const NyGeTol& tol, bool check);
// The unit normal of the fitted plane (exactly (0, 0, 1) when within the tolerance of it); the
// normal pointer may be null.
NyGe::ErrorCondition nyGeCalculatePlaneNormal(const NyGePoint3d* points, unsigned int count,
                                              NyGeVector3d* normal, const NyGeTol& tol);
NyGe::ErrorCondition nyGeCalculatePlaneNormal(const NyGePoint3dArray& points, NyGeVector3d* normal,
                                              const NyGeTol& tol);
// The plane of a chain of curves, oriented so that the chain runs counter-clockwise about its
// normal.
NyGe::ErrorCondition nyGeCalculatePlaneOfCurves(const NyGeCurve3d* const* curves,
                                                unsigned int count, NyGePlane& plane,
                                                const NyGeTol& tol, bool check);

#endif

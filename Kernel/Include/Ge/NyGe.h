// NyGe: the geometry library's entity kinds and the status codes of its status-returning
// operations.
#ifndef NY_GE_H
#define NY_GE_H

namespace NyGe
{
// The kind of a geometric entity. The numbering is fixed: replay files and the kind names
// (nyGeEntityKindName) index by it.
enum EntityKind
{
  kEntity2d = 0,
  kEntity3d,
  kPointEnt2d,
  kPointEnt3d,
  kPosition2d,
  kPosition3d,
  kPointOnCurve2d,
  kPointOnCurve3d,
  kPointOnSurface,
  kBoundedPlane,
  kCircArc2d,
  kCircArc3d,
  kConic2d,
  kConic3d,
  kCurve2d,
  kCurve3d,
  kEllipArc2d,
  kEllipArc3d,
  kLine2d,
  kLine3d,
  kLinearEnt2d,
  kLinearEnt3d,
  kLineSeg2d,
  kLineSeg3d,
  kPlanarEnt,
  kPlane,
  kRay2d,
  kRay3d,
  kSurface,
  kSphere,
  kCylinder,
  kTorus,
  kCone,
  kSplineEnt2d,
  kPolyline2d,
  kAugPolyline2d,
  kNurbCurve2d,
  kDSpline2d,
  kCubicSplineCurve2d,
  kSplineEnt3d,
  kPolyline3d,
  kAugPolyline3d,
  kNurbCurve3d,
  kDSpline3d,
  kCubicSplineCurve3d,
  kTrimmedCrv2d,
  kCompositeCrv2d,
  kCompositeCrv3d,
  kExternalSurface,
  kNurbSurface,
  kTrimmedSurface,
  kOffsetSurface,
  kEnvelope2d,
  kCurveBoundedSurface,
  kExternalCurve3d,
  kExternalCurve2d,
  kSurfaceCurve2dTo3d,
  kSurfaceCurve3dTo2d,
  kExternalBoundedSurface,
  kCurveCurveInt2d,
  kCurveCurveInt3d,
  kBoundBlock2d,
  kBoundBlock3d,
  kOffsetCurve2d,
  kOffsetCurve3d,
  kPolynomCurve3d,
  kBezierCurve3d,
  kObject,
  kFitData3d,
  kHatch,
  kTrimmedCurve2d,
  kTrimmedCurve3d,
  kCurveSampleData,
  kEllipCone,
  kEllipCylinder,
  kIntervalBoundBlock,
  kClipBoundary2d,
  kExternalObject,
  kCurveSurfaceInt,
  kSurfaceSurfaceInt,
  kHelix,
  kSpunSurface
};

// Status written by the geometry operations that report through a result instead of the
// error callback. 0 is success; the numbering is fixed.
enum ErrorCondition
{
  kOk = 0,
  kThis = 1,                  // this vector is of zero length
  kArg1 = 2,                  // the first argument is of zero length
  kArg2 = 3,                  // the second argument is of zero length
  kPerpendicularArg1Arg2 = 4, // a projection direction that lies in the plane
  kNonCoplanarGeometry = 12,  // points or curves off the plane found
  kDegenerateGeometry = 13,   // no points, collinear points, bad triangle count, singular weight
  kSingularPoint = 14         // the two extreme points of the first direction coincide
};
} // namespace NyGe

#endif

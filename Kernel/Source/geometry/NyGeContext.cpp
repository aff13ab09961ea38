// NyGeContext: the library's tolerances, callbacks, entity-kind names and not-implemented report.
#include "NyGeContext.h"

#include "NyError.h"
#include "NyGeVector3d.h"

#include <cmath>

const NyGeTol nyGeDefaultTol(1e-10, 1e-10);
const NyGeTol nyGeZeroTol(0.0, 0.0);
const NyGeTol nyGeFineTol(1e-9, 1e-9);

// Static data: the defaults are in place from program load, before any initialiser runs.
NyGeErrorFuncType nyGeErrorFunc = &nyGeDefaultErrorHandler;
NyGeOrthoVectorFuncType nyGeOrthoVectorFunc = &nyGeDefaultOrthoVector;

void nyGeDefaultErrorHandler(NyResult code)
{
  throw NyError(code);
}

void nyGeDefaultOrthoVector(const NyGeVector3d& v, NyGeVector3d& result)
{
  NyGeVector3d u(v);
  u.normalize(nyGeDefaultTol);
  if (std::fabs(u.x) < 0.015625 && std::fabs(u.y) < 0.015625)
    result.set(u.z, 0.0, -u.x);
  else
    result.set(-u.y, u.x, 0.0);
  result.normalize(nyGeDefaultTol);
}

namespace
{
const char* const kKindNames[] = {"kEntity2d",
                                  "kEntity3d",
                                  "kPointEnt2d",
                                  "kPointEnt3d",
                                  "kPosition2d",
                                  "kPosition3d",
                                  "kPointOnCurve2d",
                                  "kPointOnCurve3d",
                                  "kPointOnSurface",
                                  "kBoundedPlane",
                                  "kCircArc2d",
                                  "kCircArc3d",
                                  "kConic2d",
                                  "kConic3d",
                                  "kCurve2d",
                                  "kCurve3d",
                                  "kEllipArc2d",
                                  "kEllipArc3d",
                                  "kLine2d",
                                  "kLine3d",
                                  "kLinearEnt2d",
                                  "kLinearEnt3d",
                                  "kLineSeg2d",
                                  "kLineSeg3d",
                                  "kPlanarEnt",
                                  "kPlane",
                                  "kRay2d",
                                  "kRay3d",
                                  "kSurface",
                                  "kSphere",
                                  "kCylinder",
                                  "kTorus",
                                  "kCone",
                                  "kSplineEnt2d",
                                  "kPolyline2d",
                                  "kAugPolyline2d",
                                  "kNurbCurve2d",
                                  "kDSpline2d",
                                  "kCubicSplineCurve2d",
                                  "kSplineEnt3d",
                                  "kPolyline3d",
                                  "kAugPolyline3d",
                                  "kNurbCurve3d",
                                  "kDSpline3d",
                                  "kCubicSplineCurve3d",
                                  "kTrimmedCrv2d",
                                  "kCompositeCrv2d",
                                  "kCompositeCrv3d",
                                  "kExternalSurface",
                                  "kNurbSurface",
                                  "kTrimmedSurface",
                                  "kOffsetSurface",
                                  "kEnvelope2d",
                                  "kCurveBoundedSurface",
                                  "kExternalCurve3d",
                                  "kExternalCurve2d",
                                  "kSurfaceCurve2dTo3d",
                                  "kSurfaceCurve3dTo2d",
                                  "kExternalBoundedSurface",
                                  "kCurveCurveInt2d",
                                  "kCurveCurveInt3d",
                                  "kBoundBlock2d",
                                  "kBoundBlock3d",
                                  "kOffsetCurve2d",
                                  "kOffsetCurve3d",
                                  "kPolynomCurve3d",
                                  "kBezierCurve3d",
                                  "kObject",
                                  "kFitData3d",
                                  "kHatch",
                                  "kTrimmedCurve2d",
                                  "kTrimmedCurve3d",
                                  "kCurveSampleData",
                                  "kEllipCone",
                                  "kEllipCylinder",
                                  "kIntervalBoundBlock",
                                  "kClipBoundary2d",
                                  "kExternalObject",
                                  "kCurveSurfaceInt",
                                  "kSurfaceSurfaceInt",
                                  "kHelix",
                                  "kSpunSurface"};
static_assert(sizeof(kKindNames) / sizeof(kKindNames[0]) == 82, "one name per entity kind");
} // namespace

const char* nyGeEntityKindNameA(NyGe::EntityKind kind)
{
  const unsigned int k = static_cast<unsigned int>(kind);
  return k <= 81 ? kKindNames[k] : "???";
}

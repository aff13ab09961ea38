// NyGeFaceHelpers: consistency helpers for faces of boundary representations: the sense of a
// parameter curve against its edge curve, the orientation of a loop in the surface's parameter
// space, and polygon helpers.
#ifndef NY_GE_FACE_HELPERS_H
#define NY_GE_FACE_HELPERS_H

#include "NyArray.h"
#include "NyGeArrays.h"
#include "NyGeTol.h"
#include "NyResult.h"

class NyGeCurve2d;
class NyGeCurve3d;
class NyGeNurbCurve2d;
class NyGeNurbCurve3d;
class NyGePlane;
class NyGeSurface;

// One coedge of a loop: its parameter curve (may be null) and whether it runs reversed.
struct NyGeCoedgeEntry
{
  const NyGeCurve2d* curve;
  bool reversed;
};

// A loop as the loop classification reads it: coedges, the edge curves parallel to them, the
// face's sense and the surface (may be null).
struct NyGeLoopDescription
{
  NyArray<NyGeCoedgeEntry> coedges;
  NyArray<const NyGeCurve3d*> edgeCurves;
  bool faceSense = false;
  const NyGeSurface* surface = nullptr;
};

// Whether the 2D curve mapped onto the surface runs the same way as the 3D curve. eNullPtr for a
// missing input; eInvalidInput when neither the end points nor the tangents decide. The flag is
// false in every outcome but a decided same sense.
NyResult nyGeGetPCurveSense(const NyGeSurface* surface, const NyGeCurve3d* curve3d,
                            const NyGeCurve2d* curve2d, bool& sameSense, const NyGeTol& tol);

// 0 undetermined (no surface, a closed surface, a polygon area within tol squared), 1
// counter-clockwise, 2 clockwise (also for a loop without points).
int nyGeLoopOrientationInUv(const NyGeLoopDescription& loop, double tol);

// Checks every loop's orientation against the face's sense through the contour analysis, which
// fills output (one value per loop). eInvalidInput without loops, with reverse flags that are
// not one array per loop, or at the first loop whose orientation does not suit the face; eOk
// when all do. The analysis's own refusals pass through as NyError.
NyResult nyGeCheckLoopOrientations(NyGeDoubleArray& output, const NyGeSurface& surface,
                                   bool faceSense,
                                   const NyArray<NyArray<const NyGeCurve2d*>>& loops,
                                   const NyArray<NyArray<bool>>& reversed, const NyGeTol& tol);

// Twice the signed area of the closed polygon; 0 for an empty array.
double nyGePolygonDoubleArea(const NyGePoint2dArray& polygon);

// The polygon-box test with the tolerance (equalVector of the default, 1e-6).
bool nyGePolygonClearOfBox(int count, const NyGePoint2d* points, const NyGePoint2d& boxMin,
                           const NyGePoint2d& boxMax);

// For a curve planar within tol: writes its plane and the 2D curve of its definition in that
// plane's coordinates, and returns true. False, with the 2D curve untouched, otherwise.
bool nyGeNurbCurve3dTo2d(const NyGeNurbCurve3d& curve, NyGePlane& plane, NyGeNurbCurve2d& result,
                         const NyGeTol& tol);

#endif

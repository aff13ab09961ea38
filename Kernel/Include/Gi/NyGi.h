// NyGi: the small enumerations that the graphics interface's primitives and traits share.
#ifndef NY_GI_H
#define NY_GI_H

#include "NyArray.h"
#include "NyTypes.h"

class NyCmEntityColor;
class NyDbStub;
class NyGeCurve2d;

// The 2D edges of an edge primitive (curves owned by the caller).
typedef NyArray<NyGeCurve2d*> NyGiEdge2dArray;

// A graphics selection marker: which part of a drawable a piece of geometry belongs to (0 for
// none).
typedef NyInt64 NyGsMarker;

// How an arc primitive is closed.
enum NyGiArcType
{
  kNyGiArcSimple = 0, // open
  kNyGiArcSector = 1, // closed through the centre
  kNyGiArcChord = 2   // closed by its chord
};

// Whether a shell or mesh edge is drawn; stored as one byte per edge.
enum NyGiVisibility : NyUInt8
{
  kNyGiInvisible = 0,
  kNyGiVisible = 1,
  kNyGiSilhouette = 2
};

// Whether closed primitives are filled.
enum NyGiFillType
{
  kNyGiFillAlways = 1,
  kNyGiFillNever = 2
};

// The winding of a face's vertices.
enum NyGiOrientationType
{
  kNyGiCounterClockwise = -1,
  kNyGiNoOrientation = 0,
  kNyGiClockwise = 1
};

#endif

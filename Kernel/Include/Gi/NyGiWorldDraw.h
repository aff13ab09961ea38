// NyGiGeometry, NyGiWorldGeometry, NyGiCommonDraw and NyGiWorldDraw: the primitives a drawable
// emits and the drawing context it draws them into (traits, regeneration kind, drawing context).
//
// Points, vectors and extents are in world coordinates. A device implements the primitives; a
// drawable only calls them between trait changes.
#ifndef NY_GI_WORLD_DRAW_H
#define NY_GI_WORLD_DRAW_H

#include "Gi/NyGi.h"
#include "NyRxObject.h"

class NyGeEllipArc3d;
class NyGePoint3d;
class NyGeVector3d;
class NyGiContext;
class NyGiPolyline;
class NyGiSubEntityTraits;

// What a regeneration is for; an extents pass asks drawables only for their bounds.
enum NyGiRegenType
{
  kNyGiStandardDisplay = 2,
  kNyGiHideOrShadeCommand = 3,
  kNyGiRenderCommand = 4,
  kNyGiForExplode = 5,
  kNyGiSaveWorldDrawForProxy = 6,
  kNyGiForExtents = 7
};

class NyGiGeometry : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiGeometry);

  virtual void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) = 0;
  // The arc starts at center + radius * startVector (a unit vector in the plane) and runs
  // counter-clockwise about the normal by sweepAngle.
  virtual void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                           const NyGeVector3d& startVector, double sweepAngle,
                           NyGiArcType arcType = kNyGiArcSimple) = 0;
  // An open polyline; the normal (or null) gives its plane for extrusion by the thickness trait.
  virtual void polyline(NyInt32 numVertices, const NyGePoint3d* vertices,
                        const NyGeVector3d* normal = nullptr, NyGsMarker baseSubEntMarker = -1) = 0;
  // A closed filled polygon (filled as the fill-type trait says).
  virtual void polygon(NyInt32 numVertices, const NyGePoint3d* vertices) = 0;
  // The elliptical arc of the curve's parameter range; endPointOverrides (two points or null)
  // replace its computed start and end points.
  virtual void ellipArc(const NyGeEllipArc3d& ellipArc,
                        const NyGePoint3d* endPointOverrides = nullptr,
                        NyGiArcType arcType = kNyGiArcSimple) = 0;
  // A lightweight polyline from segment fromIndex; numSegs 0 draws all segments.
  virtual void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex = 0,
                     NyUInt32 numSegs = 0) = 0;

protected:
  NyGiGeometry() = default;
};

class NyGiWorldGeometry : public NyGiGeometry
{
public:
  NY_DECLARE_MEMBERS(NyGiWorldGeometry);

  // Declares the drawable's extents as the box of two points (minimum, maximum).
  virtual void setExtents(const NyGePoint3d* newExtents) = 0;

protected:
  NyGiWorldGeometry() = default;
};

class NyGiCommonDraw : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiCommonDraw);

  virtual NyGiSubEntityTraits& subEntityTraits() const = 0;
  virtual NyGiGeometry* rawGeometry() const = 0;
  // The context of the drawing; its database may be none.
  virtual NyGiContext* context() = 0;
  virtual NyGiRegenType regenType() const = 0;
  virtual bool regenAbort() const { return false; }
  virtual bool isDragging() const { return false; }

protected:
  NyGiCommonDraw() = default;
};

class NyGiWorldDraw : public NyGiCommonDraw
{
public:
  NY_DECLARE_MEMBERS(NyGiWorldDraw);

  virtual NyGiWorldGeometry& geometry() const = 0;

protected:
  NyGiWorldDraw() = default;
};

#endif

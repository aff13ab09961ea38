// NyGiDrawObjectForExplode and its family: world-draw sinks that turn what an entity draws into
// new entities that belong to no database. The entity draws itself into the sink as it would
// for display; each primitive becomes an entity (a line, a circle, a text ...) carrying the
// traits current when it was drawn, and the sinks of the geometry family keep nested entities
// whole, transformed into place. explode() appends the entities to the caller's array.
//
// Geometry calls get model coordinates and their entities follow the model-to-world transform;
// primitives that reach the simplifier's procs are already in world coordinates. A sink serves
// one explode call on one thread.
#ifndef NY_GI_DRAW_OBJECT_FOR_EXPLODE_H
#define NY_GI_DRAW_OBJECT_FOR_EXPLODE_H

#include <list>

#include "Ge/NyGeArrays.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiGeometrySimplifier.h"
#include "NyCmColor.h"
#include "NyDbEntity.h"
#include "NyDbObjectId.h"
#include "NyGiContextForDbDatabase.h"

class NyDbBlockReference;
class NyGiTextStyle;

class NyGiDrawObjectForExplode : public NyGiBaseVectorizer, public NyGiGeometrySimplifier
{
public:
  NyGiDrawObjectForExplode();
  ~NyGiDrawObjectForExplode() override;

  // Draws the drawable and appends what it gave to entitySet (objects already there stay in
  // front): eOk when the array grew, eCannotExplodeEntity otherwise or when drawing threw (the
  // array is then left as it was).
  virtual NyResult explode(const NyGiDrawable* drawable, NyRxObjectPtrArray& entitySet);
  // The drawable's world draw, then its viewport draw when the world draw answers false.
  virtual void drawEntity(const NyGiDrawable* drawable);
  virtual void setViewportObjectId(const NyDbObjectId& id) { m_viewportId = id; }
  // Appends the entities made so far behind the objects of entitySet.
  virtual void appendEntities(NyRxObjectPtrArray& entitySet);
  // Adds an entity with the current traits, transformed first by the model-to-world transform
  // when `transform`; a null entity, one that cannot follow the transform or one the traits
  // refuse is dropped.
  virtual void addEntity(NyDbEntity* entity, bool transform);
  // Adds an object as it is (NyError_NotThatKindOfClass when it is not a database object).
  virtual void addEntityUnchanged(NyRxObject* entity);
  // A text style record whose fonts and flags match the style (the null id when none does).
  virtual NyDbObjectId findTextStyle(const NyGiTextStyle& textStyle);
  // A new text style record named "MtXpl_..." for the style.
  virtual NyDbObjectId createTextStyle(const NyGiTextStyle& textStyle);
  // True while drawn geometry must be cut by the vectorizer's clipper.
  virtual bool isClipping() const { return false; }
  void setRegenType(NyGiRegenType type) { m_regenType = type; }

  // The database the sink's context is bound to (null for none).
  NyDbDatabase* database() const { return m_context.getDatabase(); }
  NyGiContextForDbDatabase& dbContext() { return m_context; }

  // Drawing context answers.
  NyGiRegenType regenType() const override { return m_regenType; }
  NyGiViewport& viewport() const override;
  // Explode keeps whatever is drawn, on any layer, and takes the traits as set.
  bool effectivelyVisible() const override { return true; }
  void affectTraits(const NyGiSubEntityTraitsData*, NyGiSubEntityTraitsData&) override {}
  const NyGiSubEntityTraitsData& effectiveTraits() const override { return m_traits; }
  // The deviations given per kind (setDeviations) answer for every point; a kind past their
  // end throws NyError_InvalidIndex. Without them the answer is 0.
  double deviation(int kind, const NyGePoint3d& point) const override;
  void setDeviations(const NyArray<double>& deviations);
  void setViewport(NyGiViewport* viewport) { m_pViewport = viewport; }
  const NyDbObjectId& viewportId() const { return m_viewportId; }

  // Geometry calls taken over.
  void polyline(NyInt32 numVertices, const NyGePoint3d* vertices, const NyGeVector3d* normal,
                NyGsMarker baseSubEntMarker) override;
  void polygon(NyInt32 numVertices, const NyGePoint3d* vertices) override;
  void polygon(NyInt32 numVertices, const NyGePoint3d* vertices,
               const NyGeVector3d* normal) override
  {
    polygon(numVertices, vertices);
  }
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            double height, double width, double oblique, const NyString& msg) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* textStyle) override;
  void xline(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void ray(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void draw(const NyGiDrawable* drawable) const override;
  bool pushClipBoundary(NyGiClipBoundary*) override { return false; }
  bool pushClipBoundary(NyGiClipBoundary*, NyGiAbstractClipBoundary*) override { return false; }
  void popClipBoundary() override {}

  // Simplifier procs taken over (world coordinates).
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override;
  void circleProc(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third,
                  const NyGeVector3d* extrusion) override;
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d&, const NyGeVector3d* extrusion) override
  {
    circleProc(center, radius, normal, extrusion);
  }
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override;
  void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) override;
  // A filled outline that reaches the simplifier becomes a closed polyline.
  void polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                  const NyGeVector3d* normal = nullptr) override;
  // Lightweight polylines break into lines and arcs.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override;
  // Tessellated arc points out as a polyline: a sector closes through the centre, a chord on
  // its first point.
  void arcPolylineOut(NyGePoint3dArray& points, const NyGePoint3d& center, NyGiArcType arcType);

  // A line (2 points), a 2D polyline (planar) or a 3D polyline; null for fewer than 2 points.
  NyDbEntityPtr makePolyline(NyInt32 numPoints, const NyGePoint3d* points);
  // A solid of 3 or 4 corners.
  NyDbEntityPtr makeSolid(NyInt32 numPoints, const NyGePoint3d* points);

protected:
  // Layer, colour, transparency, linetype and its scale, lineweight, plot style and material
  // from the current traits; false when the traits mark selection geometry.
  bool applyTraits(NyDbEntity* entity);
  // The entity text of a styled text primitive (single-line text for backward, upside-down and
  // vertical styles and for sinks that ask for it, multiline text otherwise).
  void addStyledText(const NyGePoint3d& position, const NyGeVector3d& normal,
                     const NyGeVector3d& direction, const NyString& msg, bool raw,
                     const NyGiTextStyle& style, bool singleLine);
  NyDbObjectId currentTextStyle() const;

  mutable NyStaticRxObject<NyGiContextForDbDatabase> m_context;
  NyDbObjectId m_viewportId;
  std::list<NyRxObjectPtr> m_entityList;
  NyGiRegenType m_regenType = kNyGiForExplode;
  NyGiViewport* m_pViewport = nullptr;
  int m_nesting = 0;
  NyArray<double> m_deviations;
  bool m_bOwnDeviations = false;
};

// Keeps nested entities whole (their transformed copies with their own properties); creates
// text style records for texts it cannot match.
class NyGiDrawObjectForExplodeGeometry : public NyGiDrawObjectForExplode
{
public:
  NyDbObjectId findTextStyle(const NyGiTextStyle& textStyle) override;
  // A matching record that also has the style's text size, else a new one.
  virtual NyDbObjectId findTextStyleWithSize(const NyGiTextStyle& textStyle);
  void draw(const NyGiDrawable* drawable) const override;
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;

protected:
  virtual void drawNested(const NyGiDrawable* drawable);
};

// Explodes polylines keeping their segments as lines and arcs; a wide segment drawn as a
// four-vertex shell becomes a solid.
class NyGiDrawObjectForExplodePolylineGeometry : public NyGiDrawObjectForExplodeGeometry
{
public:
  // The identity while shell corners already in world coordinates are added.
  NyGeMatrix3d getModelToWorldTransform() const override;
  void polyline(NyInt32 numVertices, const NyGePoint3d* vertices, const NyGeVector3d* normal,
                NyGsMarker baseSubEntMarker) override;
  void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) override;
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override;

private:
  // One line per consecutive pair of points (a single point: a zero-length line).
  void addLines(NyInt32 numPoints, const NyGePoint3d* points, bool transform);
  bool m_worldCoords = false;
};

// Explodes a block reference: nested entities keep their own properties with their ByBlock
// properties (and layer "0") taken from the block reference.
class NyGiDrawObjectForExplodeBlockRefGeometry : public NyGiDrawObjectForExplodeGeometry
{
public:
  // Remembers the block reference's properties before it draws.
  void prepare(const NyDbEntity* blockReference);
  void addEntityUnchanged(NyRxObject* entity) override;
  // Resolves ByBlock properties and layer "0" against the block reference; false when the
  // entity is to be dropped.
  bool resolveByBlock(NyDbEntity* entity);

protected:
  void drawNested(const NyGiDrawable* drawable) override;

  NyDbObjectId m_layerId;
  NyDbObjectId m_linetypeId;
  NyDbObjectId m_materialId;
  NyInt32 m_lineWeight = -3;
  NyCmColor m_color;
  NyInt32 m_visibility = 0;
  NyDbObjectId m_layerZeroId;
  NyDbObjectId m_byBlockLinetypeId;
  NyDbObjectId m_byLayerLinetypeId;
  NyDbObjectId m_byBlockMaterialId;
  NyDbObjectId m_byLayerMaterialId;
};

// Explodes multiline text into single-line texts on "MtXpl_..." style records.
class NyGiDrawObjectForExplodeMText : public NyGiDrawObjectForExplode
{
public:
  NyDbObjectId findTextStyle(const NyGiTextStyle& textStyle) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* textStyle) override;
  using NyGiDrawObjectForExplode::text;
};

// Reduces an entity to entities that R12 drawings hold: polylines break into lines and arcs,
// texts become single-line texts on "MtXpl_" styles, rays and construction lines zero-length
// lines, ellipses and splines polylines sampled at least as densely as R12SaveAccuracy asks.
class NyGiDrawObjectForExplodeAsR12 : public NyGiDrawObjectForExplode
{
public:
  // The R12SaveAccuracy setting (points per quarter of an ellipse, per control-point span of a
  // spline); the host services offer no such setting yet, so the service uses the default 16.
  void setSaveAccuracy(int accuracy) { m_accuracy = accuracy; }
  void drawEntity(const NyGiDrawable* drawable) override;
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* textStyle) override;
  using NyGiDrawObjectForExplode::text;
  void xline(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void ray(const NyGePoint3d& base, const NyGePoint3d& through) override;
  NyDbObjectId findTextStyle(const NyGiTextStyle& textStyle) override;
  NyDbObjectId createTextStyle(const NyGiTextStyle& textStyle) override;
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override;

  // "MtXpl_" and the typeface (or font file name), cut to 20 characters, blanks and dots as '_'.
  static NyString r12TextStyleName(const NyGiTextStyle& textStyle);

private:
  int m_accuracy = 16;
};

// The box of what the entity draws, measured without tessellation (the fast extents
// calculator); false, with the empty box, when it draws nothing.
bool nyDbFastGeomExtents(const NyDbEntity* entity, NyGeExtents3d& extents);

// Replaces an entity by entities of an older file version (the entity classes call it from
// their save-time conversion): version 16 (R12) and older explode as R12 with five deviations of
// `r12Deviation`, later versions into primitives. No piece: the entity, when open for write, is
// erased. One piece takes the entity's place (with `replace`, or when it is already resident).
// Several pieces go into a new anonymous block "*X" whose reference, with the entity's common
// properties, takes its place. With `replace` the answer is null; without it the replacement
// that is not yet resident. NyError(eNoDatabase) when a database is needed and missing.
NyDbObjectPtr nyDbExplodeForSave(const NyDbObjectPtr& entity, int version, bool replace,
                                 double r12Deviation = 0.5);

// Entry services: each builds its sink on the stack, explodes and answers the result.
// The entity into primitive entities.
NyResult nyDbExplodeToPrimitives(const NyDbEntity* entity, NyRxObjectPtrArray& entitySet);
// A polyline through the polyline sink: its segments as lines and arcs.
NyResult nyDbExplodePolylineGeometry(const NyDbEntity* polyline, NyRxObjectPtrArray& entitySet);
// The entity keeping nested entities whole.
NyResult nyDbExplodeGeometry(const NyDbEntity* entity, NyRxObjectPtrArray& entitySet);
// The entity as entities of R12 drawings, tessellated by the deviations given per kind (a kind
// past the array's end makes the explode fail).
NyResult nyDbExplodeAsR12(const NyDbEntity* entity, const NyArray<double>& deviations,
                          NyRxObjectPtrArray& entitySet);
// A block reference with its attributes as texts (following ATTMODE); answers eOk whatever the
// block itself gave.
NyResult nyDbExplodeBlockReference(const NyDbBlockReference* reference,
                                   NyRxObjectPtrArray& entitySet);

#endif

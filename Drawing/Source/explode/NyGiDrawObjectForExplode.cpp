// NyGiDrawObjectForExplode: the explode entry, entities added with the current traits, the
// primitive-to-entity rules, text style records for exploded text and the entry services.
#include "NyGiDrawObjectForExplode.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePlaneFitting.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiViewport.h"
#include "NyDb2dPolyline.h"
#include "NyDb3dPolyline.h"
#include "NyDbArc.h"
#include "NyDbAttribute.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbDatabase.h"
#include "NyDbFace.h"
#include "NyDbLine.h"
#include "NyDbMText.h"
#include "NyDbObjectIterator.h"
#include "NyDbPolyline.h"
#include "NyDbRay.h"
#include "NyDbSymbolTable.h"
#include "NyDbText.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbTrace.h"
#include "NyDbVertex.h"
#include "NyDoubleConversion.h"
#include "NyError.h"
#include "NyFont.h"

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;

// The angle about the normal from the X axis of the normal's plane (arbitrary-axis rule) to
// the direction, in [0, 2pi).
double angleInPlane(const NyGeVector3d& normal, const NyGeVector3d& direction)
{
  NyGeVector3d xAxis(1.0, 0.0, 0.0);
  xAxis.transformBy(NyGeMatrix3d::planeToWorld(normal));
  if (direction.isZeroLength()) return 0.0;
  return xAxis.angleTo(direction, normal);
}

// The message without its trailing white space.
NyString trimmedMessage(const wchar_t* msg, NyInt32 length)
{
  if (!msg) return NyString();
  NyString text = length < 0 ? NyString(msg) : NyString(msg, length);
  int n = text.getLength();
  while (n > 0 && std::iswspace(text.getAt(n - 1)))
    --n;
  return text.left(n);
}

// Two text styles match when they use the same font objects and agree in the vertical,
// backward and upside-down flags.
bool stylesMatch(const NyGiTextStyle& a, const NyGiTextStyle& b)
{
  const NyUInt16 bits =
      NyGiTextStyle::kVertical | NyGiTextStyle::kBackward | NyGiTextStyle::kUpsideDown;
  return a.font() == b.font() && a.bigFont() == b.bigFont() &&
         (a.flags() & bits) == (b.flags() & bits);
}

bool isShxStyle(const NyGiTextStyle& style)
{
  return (style.flags() & NyGiTextStyle::kStrokeFont) != 0;
}

// Every occurrence of `from` in `text` replaced by `to`.
NyString replaced(const NyString& text, const NyString& from, const NyString& to)
{
  NyString out;
  const int n = text.getLength();
  const int m = from.getLength();
  int i = 0;
  while (i < n)
  {
    if (i + m <= n && text.mid(i, m) == from)
    {
      out += to;
      i += m;
    }
    else
    {
      out += text.getAt(i);
      ++i;
    }
  }
  return out;
}

// The normal of a polygon as a fan from its first point: each triangle's normal joins the sum
// it agrees with (the first starts sum A), so that a concave outline keeps its orientation.
NyGeVector3d nyPolygonNormal(NyInt32 n, const NyGePoint3d* p)
{
  NyGeVector3d a, b;
  for (NyInt32 i = 1; i + 1 < n; ++i)
  {
    const NyGeVector3d v = (p[i + 1] - p[0]).crossProduct(p[i] - p[0]);
    if (v.dotProduct(a) >= 0.0)
      a += v;
    else
      b += v;
  }
  NyGeVector3d sum = a + b;
  if (sum.isZeroLength()) sum = b;
  return sum.isZeroLength() ? NyGeVector3d(0.0, 0.0, 1.0) : sum.normal();
}

// Text style flags the drawing style carries beyond those NyGiTextStyle names.
const NyUInt16 kUnderlined = 0x08;
const NyUInt16 kOverlined = 0x10;
} // namespace

// ----- construction and the explode entry -----

NyGiDrawObjectForExplode::NyGiDrawObjectForExplode()
{
  NyGiBaseVectorizer::setContext(&m_context);
  setDrawContext(this);
  output().setDestGeometry(static_cast<NyGiGeometrySimplifier&>(*this));
  m_pModelToViewProc->setDrawContext(this);
}

NyGiDrawObjectForExplode::~NyGiDrawObjectForExplode()
{
  m_pModelToViewProc->setDrawContext(nullptr);
  output().setDestGeometry(NyGiEmptyGeometry::kVoid());
  m_context.setDatabase(nullptr, false);
}

NyGiViewport& NyGiDrawObjectForExplode::viewport() const
{
  return m_pViewport ? *m_pViewport : NyGiBaseVectorizer::viewport();
}

NyResult NyGiDrawObjectForExplode::explode(const NyGiDrawable* drawable,
                                           NyRxObjectPtrArray& entitySet)
{
  const NyUInt32 before = entitySet.length();
  try
  {
    const NyDbObject* object = NyDbObject::cast(drawable);
    m_context.setDatabase(object ? object->database() : nullptr, true);
    drawEntity(drawable);
    appendEntities(entitySet);
  }
  catch (...)
  {
    if (entitySet.length() > before) entitySet.resize(before);
    return eCannotExplodeEntity;
  }
  return entitySet.length() > before ? eOk : eCannotExplodeEntity;
}

void NyGiDrawObjectForExplode::drawEntity(const NyGiDrawable* drawable)
{
  if (!drawable) return;
  m_traits = NyGiSubEntityTraitsData::defaults();
  nyGiSetAttributesOverruled(drawable, static_cast<NyGiSubEntityTraits*>(this));
  if (!nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(this)))
    nyGiViewportDrawOverruled(drawable, static_cast<NyGiViewportDraw*>(this));
}

void NyGiDrawObjectForExplode::appendEntities(NyRxObjectPtrArray& entitySet)
{
  for (const NyRxObjectPtr& entity : m_entityList)
    entitySet.append(entity);
}

void NyGiDrawObjectForExplode::addEntity(NyDbEntity* entity, bool transform)
{
  if (!entity) return;
  NyDbEntityPtr hold(entity);
  if (transform)
  {
    const NyGeMatrix3d xform = getModelToWorldTransform();
    if (xform != NyGeMatrix3d())
    {
      if (hold->transformBy(xform) != eOk)
      {
        NyDbEntityPtr copy;
        if (entity->getTransformedCopy(xform, copy) != eOk || copy.isNull()) return;
        hold = copy;
      }
    }
  }
  if (!applyTraits(hold.get())) return;
  m_entityList.push_back(NyRxObjectPtr(hold.get()));
}

void NyGiDrawObjectForExplode::addEntityUnchanged(NyRxObject* entity)
{
  if (!entity) return;
  NyDbObject* object = NyDbObject::cast(entity);
  if (!object) throw NyError_NotThatKindOfClass(entity->isA(), NyDbObject::desc());
  m_entityList.push_back(NyRxObjectPtr(object));
}

bool NyGiDrawObjectForExplode::applyTraits(NyDbEntity* entity)
{
  const NyGiSubEntityTraitsData& t = m_traits;
  if (t.layer) entity->setLayer(NyDbObjectId(t.layer), false, false);
  NyCmColor color;
  color.setColor(t.trueColor.color());
  entity->setColor(color, false);
  entity->setTransparency(t.transparency.serializeOut(), true);
  if (t.lineType) entity->setLinetype(NyDbObjectId(t.lineType), false);
  entity->setLinetypeScale(t.lineTypeScale, false);
  entity->setLineWeight(NyDb::LineWeight(t.lineWeight), false);
  if (t.material) entity->setMaterial(NyDbObjectId(t.material), false);
  return !(t.selectionGeom() || t.selectionFlags() == 2);
}

void NyGiDrawObjectForExplode::draw(const NyGiDrawable* drawable) const
{
  if (!drawable) return;
  NyGiDrawObjectForExplode* self = const_cast<NyGiDrawObjectForExplode*>(this);
  const NyDbEntity* entity = NyDbEntity::cast(drawable);
  if (!entity)
  {
    nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(self));
    return;
  }
  // Pieces exploded before the transform are drawn again; a damaged drawing may nest forever.
  if (m_nesting > 64) return;
  ++self->m_nesting;
  try
  {
    NyDbEntityPtr copy;
    const NyResult result = entity->getTransformedCopy(getModelToWorldTransform(), copy);
    if (result == eOk && !copy.isNull())
      self->addEntityUnchanged(copy.get());
    else if (result == eExplodeBeforeTransform)
    {
      NyRxObjectPtrArray pieces;
      if (entity->explode(pieces) == eOk)
        for (NyUInt32 i = 0; i < pieces.length(); ++i)
          if (const NyDbEntity* piece = NyDbEntity::cast(pieces[i].get())) draw(piece);
    }
  }
  catch (...)
  {
    --self->m_nesting;
    throw;
  }
  --self->m_nesting;
}

// ----- polylines and solids -----

NyDbEntityPtr NyGiDrawObjectForExplode::makePolyline(NyInt32 numPoints, const NyGePoint3d* points)
{
  if (numPoints < 2) return NyDbEntityPtr();
  const double thickness = m_traits.thickness;
  if (numPoints == 2)
  {
    NyDbLinePtr line = nyDbCreateLoadedObject<NyDbLine>("NyDbNyDbLineis not loaded");
    line->setStartPoint(points[0]);
    line->setEndPoint(points[1]);
    line->setThickness(thickness);
    return NyDbEntityPtr(line.get());
  }
  NyInt32 used = numPoints;
  const bool closed = points[0].isEqualTo(points[numPoints - 1], nyGeDefaultTol);
  if (closed) --used;
  NyGeVector3d normal;
  const bool planar =
      nyGeCalculatePlaneNormal(points, unsigned(used), &normal, nyGeDefaultTol) == NyGe::kOk;
  if (!planar)
  {
    NySmartPtr<NyDb3dPolyline> pline =
        nyDbCreateLoadedObject<NyDb3dPolyline>("NyDbNyDb3dPolylineis not loaded");
    for (NyInt32 i = 0; i < used; ++i)
    {
      NySmartPtr<NyDb3dPolylineVertex> vertex =
          nyDbCreateLoadedObject<NyDb3dPolylineVertex>("NyDbNyDb3dPolylineVertexis not loaded");
      vertex->setPosition(points[i]);
      applyTraits(vertex.get());
      pline->appendVertex(vertex.get());
    }
    if (closed) pline->makeClosed();
    return NyDbEntityPtr(pline.get());
  }
  if (normal.isParallelTo(NyGeVector3d(0.0, 0.0, 1.0), nyGeDefaultTol))
    normal = NyGeVector3d(0.0, 0.0, 1.0);
  NySmartPtr<NyDb2dPolyline> pline =
      nyDbCreateLoadedObject<NyDb2dPolyline>("NyDbNyDb2dPolylineis not loaded");
  pline->setThickness(thickness);
  pline->setNormal(normal);
  NyGeMatrix3d toPlane = NyGeMatrix3d::worldToPlane(normal);
  const double elevation = (toPlane * points[0]).z;
  toPlane.preMultBy(NyGeMatrix3d::translation(NyGeVector3d(0.0, 0.0, -elevation)));
  pline->setElevation(elevation);
  for (NyInt32 i = 0; i < used; ++i)
  {
    NySmartPtr<NyDb2dVertex> vertex =
        nyDbCreateLoadedObject<NyDb2dVertex>("NyDbNyDb2dVertexis not loaded");
    vertex->setPosition(toPlane * points[i]);
    applyTraits(vertex.get());
    pline->appendVertex(vertex.get());
  }
  if (closed) pline->makeClosed();
  return NyDbEntityPtr(pline.get());
}

NyDbEntityPtr NyGiDrawObjectForExplode::makeSolid(NyInt32 numPoints, const NyGePoint3d* points)
{
  NySmartPtr<NyDbSolid> solid = nyDbCreateLoadedObject<NyDbSolid>("NyDbNyDbSolidis not loaded");
  NyGeVector3d normal;
  if (nyGeCalculatePlaneNormal(points, unsigned(numPoints), &normal, nyGeDefaultTol) == NyGe::kOk)
    solid->setNormal(nyPolygonNormal(numPoints, points));
  solid->setPointAt(0, points[0]);
  solid->setPointAt(1, points[1]);
  solid->setPointAt(3, points[2]);
  solid->setPointAt(2, numPoints == 4 ? points[3] : points[2]);
  return NyDbEntityPtr(solid.get());
}

void NyGiDrawObjectForExplode::polyline(NyInt32 numVertices, const NyGePoint3d* vertices,
                                        const NyGeVector3d* normal, NyGsMarker marker)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::polyline(numVertices, vertices, normal, marker);
    return;
  }
  if (numVertices <= 1) return;
  NyDbEntityPtr entity = makePolyline(numVertices, vertices);
  addEntity(entity.get(), true);
}

void NyGiDrawObjectForExplode::polygon(NyInt32 numVertices, const NyGePoint3d* vertices)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::polygon(numVertices, vertices);
    return;
  }
  if (m_traits.fillType == kNyGiFillNever)
  {
    NyDbEntityPtr entity = makePolyline(numVertices, vertices);
    if (NyDb2dPolyline* pline = NyDb2dPolyline::cast(entity.get())) pline->makeClosed();
    addEntity(entity.get(), true);
  }
  else if (numVertices == 3 || numVertices == 4)
  {
    NyDbEntityPtr entity = makeSolid(numVertices, vertices);
    addEntity(entity.get(), true);
  }
  else
    NyGiBaseVectorizer::polygon(numVertices, vertices);
}

void NyGiDrawObjectForExplode::pline(const NyGiPolyline& polyline, NyUInt32 fromIndex,
                                     NyUInt32 numSegs)
{
  if (!isClipping() && fromIndex == 0 && numSegs == 0)
  {
    NyRxObjectPtr source = polyline.sourceObject();
    if (const NyDbPolyline* from = NyDbPolyline::cast(source.get()))
    {
      NySmartPtr<NyDbPolyline> copy =
          nyDbCreateLoadedObject<NyDbPolyline>("NyDbNyDbPolylineis not loaded");
      copy->copyFrom(from);
      addEntity(copy.get(), true);
      return;
    }
  }
  NyGiBaseVectorizer::pline(polyline, fromIndex, numSegs);
}

void NyGiDrawObjectForExplode::xline(const NyGePoint3d& first, const NyGePoint3d& second)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::xline(first, second);
    return;
  }
  NySmartPtr<NyDbXline> line = nyDbCreateLoadedObject<NyDbXline>("NyDbNyDbXlineis not loaded");
  line->setBasePoint(first);
  line->setUnitDir(second - first);
  addEntity(line.get(), true);
}

void NyGiDrawObjectForExplode::ray(const NyGePoint3d& base, const NyGePoint3d& through)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::ray(base, through);
    return;
  }
  NySmartPtr<NyDbRay> ray = nyDbCreateLoadedObject<NyDbRay>("NyDbNyDbRayis not loaded");
  ray->setBasePoint(base);
  ray->setUnitDir(through - base);
  addEntity(ray.get(), true);
}

// ----- circles, arcs, meshes, shells -----

void NyGiDrawObjectForExplode::circleProc(const NyGePoint3d& center, double radius,
                                          const NyGeVector3d& normal, const NyGeVector3d*)
{
  NySmartPtr<NyDbCircle> circle = nyDbCreateLoadedObject<NyDbCircle>("NyDbNyDbCircleis not loaded");
  circle->setCenter(center);
  circle->setRadius(radius);
  circle->setNormal(normal);
  circle->setThickness(m_traits.thickness);
  addEntity(circle.get(), false);
}

void NyGiDrawObjectForExplode::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                          const NyGePoint3d& third, const NyGeVector3d* extrusion)
{
  NyGeCircArc3d arc(first, second, third);
  circleProc(arc.center(), arc.radius(), arc.normal(), extrusion);
}

void NyGiDrawObjectForExplode::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                               const NyGePoint3d& end, NyGiArcType arcType,
                                               const NyGeVector3d* extrusion)
{
  NyGeCircArc3d arc(start, point, end);
  circularArcProc(arc.center(), arc.radius(), arc.normal(), start - arc.center(),
                  arc.endAng() - arc.startAng(), arcType, extrusion);
}

void NyGiDrawObjectForExplode::circularArcProc(const NyGePoint3d& center, double radius,
                                               const NyGeVector3d& normal,
                                               const NyGeVector3d& startVector, double sweepAngle,
                                               NyGiArcType arcType, const NyGeVector3d* extrusion)
{
  if (extrusion)
  {
    NyGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle,
                                            arcType, extrusion);
    return;
  }
  NySmartPtr<NyDbArc> arc = nyDbCreateLoadedObject<NyDbArc>("NyDbNyDbArcis not loaded");
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setNormal(normal);
  arc->setThickness(m_traits.thickness);
  const double start = angleInPlane(normal, startVector);
  arc->setStartAngle(start);
  arc->setEndAngle(start + sweepAngle);
  addEntity(arc.get(), false);
  // Sectors and chords also fill their area; hatches are not available to fill it here.
}

void NyGiDrawObjectForExplode::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                                        const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                                        const NyGiVertexData* vertexData)
{
  const bool plainEdges =
      !edgeData || (!edgeData->colors() && !edgeData->trueColors() && !edgeData->layerIds());
  if (rows <= 2 && columns <= 2 && !faceData && plainEdges)
  {
    if (rows == 0 || columns == 0) return;
    if (rows == 1 || columns == 1)
    {
      NyDbEntityPtr entity = makePolyline(rows * columns, vertices);
      addEntity(entity.get(), false);
      return;
    }
    NySmartPtr<NyDbFace> face = nyDbCreateLoadedObject<NyDbFace>("NyDbNyDbFaceis not loaded");
    face->setVertexAt(0, vertices[0]);
    face->setVertexAt(1, vertices[1]);
    face->setVertexAt(2, vertices[3]);
    face->setVertexAt(3, vertices[2]);
    if (edgeData && edgeData->visibility())
    {
      const NyUInt8* v = edgeData->visibility();
      if (v[0] == 0) face->makeEdgeInvisibleAt(0);
      if (v[3] == 0) face->makeEdgeInvisibleAt(1);
      if (v[1] == 0) face->makeEdgeInvisibleAt(2);
      if (v[2] == 0) face->makeEdgeInvisibleAt(3);
    }
    addEntity(face.get(), false);
    return;
  }
  if (rows > 32766 || columns > 32766) return;
  // Polygon meshes are not available: the cells come back as faces of the simplifier.
  NyGiGeometrySimplifier::meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void NyGiDrawObjectForExplode::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                         NyInt32 faceListSize, const NyInt32* faceList,
                                         const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                                         const NyGiVertexData* vertexData)
{
  if (numVertices == 0 || faceListSize == 0) return;
  const bool plainEdges =
      !edgeData || (!edgeData->colors() && !edgeData->trueColors() && !edgeData->layerIds());
  if (faceListSize <= 5 && !faceData && numVertices <= 4 && plainEdges)
  {
    const NyInt32 k = faceList[0] < 0 ? -faceList[0] : faceList[0];
    if (k < 3 || k > 4 || k + 1 > faceListSize) return;
    for (NyInt32 i = 1; i <= k; ++i)
      if (faceList[i] < 0 || faceList[i] >= numVertices) return;
    NySmartPtr<NyDbFace> face = nyDbCreateLoadedObject<NyDbFace>("NyDbNyDbFaceis not loaded");
    for (NyInt32 i = 0; i < k; ++i)
      face->setVertexAt(NyUInt16(i), vertices[faceList[1 + i]]);
    if (k == 3) face->setVertexAt(3, vertices[faceList[3]]);
    if (edgeData && edgeData->visibility())
      for (NyInt32 i = 0; i < k; ++i)
        if (edgeData->visibility()[i] == 0) face->makeEdgeInvisibleAt(NyUInt16(i));
    addEntity(face.get(), false);
    return;
  }
  // Polyface meshes are not available: larger shells come back face by face as polygons.
  NyGiGeometrySimplifier::shellProc(numVertices, vertices, faceListSize, faceList, edgeData,
                                    faceData, vertexData);
}

void NyGiDrawObjectForExplode::polylineOut(NyInt32 numPoints, const NyGePoint3d* points)
{
  NyDbEntityPtr entity = makePolyline(numPoints, points);
  addEntity(entity.get(), false);
}

void NyGiDrawObjectForExplode::polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                                          const NyGeVector3d*)
{
  if (numPoints < 2) return;
  NyGePoint3dArray ring;
  for (NyInt32 i = 0; i < numPoints; ++i)
    ring.append(points[i]);
  if (!ring.first().isEqualTo(ring.last(), nyGeDefaultTol)) ring.append(points[0]);
  polylineOut(NyInt32(ring.length()), ring.asArrayPtr());
}

void NyGiDrawObjectForExplode::arcPolylineOut(NyGePoint3dArray& points, const NyGePoint3d& center,
                                              NyGiArcType arcType)
{
  if (points.isEmpty()) return;
  if (arcType == kNyGiArcSector)
  {
    points.append(center);
    points.append(points.first());
  }
  else if (arcType == kNyGiArcChord)
    points.append(points.first());
  polylineOut(NyInt32(points.length()), points.asArrayPtr());
}

void NyGiDrawObjectForExplode::plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform,
                                         NyUInt32 fromIndex, NyUInt32 numSegs)
{
  const unsigned int n = polyline.numVerts();
  if (n == 0) return;
  if (n == 1)
  {
    NyGePoint2d p;
    polyline.getPointAt(0, p);
    NyGePoint3d points[2];
    points[0] =
        NyGeMatrix3d::planeToWorld(polyline.normal()) * NyGePoint3d(p.x, p.y, polyline.elevation());
    if (xform) points[0].transformBy(*xform);
    points[1] = points[0];
    polylineProc(2, points, nullptr, nullptr, -1);
    return;
  }
  const unsigned int segments = polyline.isClosed() ? n : n - 1;
  const unsigned int last = numSegs == 0 ? segments : std::min(segments, fromIndex + numSegs);
  for (unsigned int i = fromIndex; i < last; ++i)
  {
    if (polyline.segType(i) == NyGiPolyline::kArc)
    {
      NyGeCircArc3d arc;
      polyline.getArcSegAt(i, arc);
      if (xform) arc.transformBy(*xform);
      NyGeVector3d start = arc.refVec();
      start.rotateBy(arc.startAng(), arc.normal());
      circularArcProc(arc.center(), arc.radius(), arc.normal(), start,
                      arc.endAng() - arc.startAng(), kNyGiArcSimple, nullptr);
    }
    else
    {
      NyGeLineSeg3d line;
      polyline.getLineSegAt(i, line);
      NyGePoint3d points[2] = {line.startPoint(), line.endPoint()};
      if (xform)
      {
        points[0].transformBy(*xform);
        points[1].transformBy(*xform);
      }
      polylineProc(2, points, nullptr, nullptr, -1);
    }
  }
}

double NyGiDrawObjectForExplode::deviation(int kind, const NyGePoint3d&) const
{
  if (!m_bOwnDeviations) return 0.0;
  if (kind < 0 || NyUInt32(kind) >= m_deviations.length()) throw NyError_InvalidIndex();
  return m_deviations[kind];
}

void NyGiDrawObjectForExplode::setDeviations(const NyArray<double>& deviations)
{
  m_deviations = deviations;
  m_bOwnDeviations = true;
  // The simplifier tessellates by the first five kinds.
  double five[5];
  for (int i = 0; i < 5; ++i)
    five[i] = NyUInt32(i) < deviations.length() && deviations[i] > 0.0 ? deviations[i] : 0.5;
  setDeviation(five);
}

// ----- text -----

NyDbObjectId NyGiDrawObjectForExplode::currentTextStyle() const
{
  NyDbDatabase* db = database();
  return db ? db->getTEXTSTYLE() : NyDbObjectId();
}

void NyGiDrawObjectForExplode::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                                    const NyGeVector3d& direction, double height, double width,
                                    double oblique, const NyString& msg)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::text(position, normal, direction, height, width, oblique, msg);
    return;
  }
  const NyString text = trimmedMessage(msg.c_str(), -1);
  if (text.isEmpty()) return;
  NyDbTextPtr entity = nyDbCreateLoadedObject<NyDbText>("NyDbNyDbTextis not loaded");
  if (NyDbDatabase* db = database()) entity->setTextStyle(db->getTextStyleStandard());
  entity->setPosition(position);
  entity->setNormal(normal);
  entity->setRotation(angleInPlane(normal, direction));
  entity->setThickness(m_traits.thickness);
  entity->setHeight(height);
  entity->setWidthFactor(width);
  if (std::fabs(oblique) <= 85.0 * kPi / 180.0) entity->setOblique(oblique);
  entity->setTextString(text);
  addEntity(entity.get(), true);
}

void NyGiDrawObjectForExplode::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                                    const NyGeVector3d& direction, const wchar_t* msg,
                                    NyInt32 length, bool raw, const NyGiTextStyle* textStyle)
{
  if (isClipping())
  {
    NyGiBaseVectorizer::text(position, normal, direction, msg, length, raw, textStyle);
    return;
  }
  const NyString text = trimmedMessage(msg, length);
  if (text.isEmpty()) return;
  NyGiTextStyle fallback;
  const NyGiTextStyle& style = textStyle ? *textStyle : fallback;
  const bool singleLine = (style.flags() & (NyGiTextStyle::kBackward | NyGiTextStyle::kUpsideDown |
                                            NyGiTextStyle::kVertical)) != 0;
  addStyledText(position, normal, direction, text, raw, style, singleLine);
}

void NyGiDrawObjectForExplode::addStyledText(const NyGePoint3d& position,
                                             const NyGeVector3d& normal,
                                             const NyGeVector3d& direction, const NyString& msg,
                                             bool raw, const NyGiTextStyle& style, bool singleLine)
{
  const double rotation = angleInPlane(normal, direction);
  if (singleLine)
  {
    NyDbTextPtr entity = nyDbCreateLoadedObject<NyDbText>("NyDbNyDbTextis not loaded");
    NyDbObjectId styleId = findTextStyle(style);
    if (styleId.isNull()) styleId = currentTextStyle();
    if (!styleId.isNull()) entity->setTextStyle(styleId);
    entity->setPosition(position);
    entity->setNormal(normal);
    entity->setRotation(rotation);
    entity->setThickness(m_traits.thickness);
    entity->setHeight(style.textSize());
    entity->setWidthFactor(style.xScale());
    const double oblique = style.obliquingAngle();
    if (std::fabs(std::remainder(oblique, kTwoPi)) <= 85.0 * kPi / 180.0)
      entity->setOblique(oblique);
    entity->setMirroredInX(style.isBackward());
    entity->setMirroredInY(style.isUpsideDown());
    NyString text = raw ? replaced(msg, L"%%", L"%%%%") : msg;
    if (style.flags() & kUnderlined) text = NyString(L"%%U") + text;
    if (style.flags() & kOverlined) text = NyString(L"%%O") + text;
    entity->setTextString(text);
    addEntity(entity.get(), true);
    return;
  }
  NySmartPtr<NyDbMText> entity = nyDbCreateLoadedObject<NyDbMText>("NyDbNyDbMTextis not loaded");
  NyGePoint3d location = position;
  if (NyDbDatabase* db = database())
  {
    entity->setTextStyle(db->getTEXTSTYLE());
    NyGePoint3d min, max, end;
    nyDbTextExtents(db, style, msg, -1, raw ? 4 : 0, min, max, end);
    NyGeVector3d offset(min.x, std::max(max.y, style.textSize()), 0.0);
    offset.rotateBy(rotation, NyGeVector3d(0.0, 0.0, 1.0));
    offset.transformBy(NyGeMatrix3d::planeToWorld(normal));
    location += offset;
    entity->setWidth(end.x < 1e-10 ? 0.0 : end.x);
  }
  entity->setNormal(normal);
  entity->setAttachment(NyDbMText::kTopLeft);
  entity->setLocation(location);
  entity->setRotation(rotation);
  entity->setTextHeight(style.textSize());
  NyString fontCode;
  NyString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  auto withShx = [](const NyString& name)
  { return name.find(L'.') < 0 ? name + NyString(L".shx") : name; };
  if (isShxStyle(style))
  {
    fontCode = NyString(L"\\F") + withShx(style.fileName());
    if (!style.bigFontFileName().isEmpty())
      fontCode += NyString(L",") + withShx(style.bigFontFileName());
    fontCode += L";";
  }
  else
  {
    if (typeface.isEmpty()) typeface = style.fileName();
    fontCode.format(L"\\f%ls|b%d|i%d|c%d|p%d;", typeface.c_str(), bold ? 1 : 0, italic ? 1 : 0,
                    charset, pitch);
  }
  NyString obliqueCode;
  if (style.obliquingAngle() != 0.0)
    obliqueCode = NyString(L"\\Q") +
                  nyFormatDouble('f', 10, 0, style.obliquingAngle() / kPi * 180.0) + NyString(L";");
  NyString prefix = fontCode + NyString(L"\\W") + nyFormatDouble('f', 10, 0, style.xScale()) +
                    NyString(L";\\T") + nyFormatDouble('f', 10, 0, style.trackingPercent()) +
                    NyString(L";") + obliqueCode +
                    NyString((style.flags() & kOverlined) ? L"\\O" : L"\\o") +
                    NyString((style.flags() & kUnderlined) ? L"\\L" : L"\\l");
  NyString body = replaced(msg, L"\\", L"\\\\");
  body = replaced(body, L"{", L"\\{");
  body = replaced(body, L"}", L"\\}");
  entity->setContents(prefix + body);
  addEntity(entity.get(), true);
}

// ----- text styles -----

NyDbObjectId NyGiDrawObjectForExplode::findTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbDatabase* db = database();
  if (!db) return NyDbObjectId();
  NyDbObjectPtr tableObject = db->getTextStyleTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return NyDbObjectId();
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    const NyDbObjectId id = it->getRecordId();
    NyGiTextStyle candidate;
    nyDbFillGiTextStyle(id, candidate);
    if (stylesMatch(candidate, textStyle)) return id;
  }
  return NyDbObjectId();
}

NyDbObjectId NyGiDrawObjectForExplode::createTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbDatabase* db = database();
  if (!db) return NyDbObjectId();
  NyDbTextStyleTableRecordPtr record =
      nyDbCreateLoadedObject<NyDbTextStyleTableRecord>("NyDbNyDbTextStyleTableRecordis not loaded");
  NyString fileName = textStyle.fileName();
  NyString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  textStyle.font(typeface, bold, italic, charset, pitch);
  if (isShxStyle(textStyle))
  {
    if (fileName.isEmpty()) fileName = textStyle.typeface();
    record->setFileName(fileName);
  }
  else
  {
    record->setFont(typeface, bold, italic, charset, pitch);
    record->setFileName(fileName);
  }
  record->setBigFontFileName(textStyle.bigFontFileName());
  record->setIsVertical(textStyle.isVertical());
  record->setIsUpsideDown(textStyle.isUpsideDown());
  record->setIsBackwards(textStyle.isBackward());
  NyString part;
  if (textStyle.font() && textStyle.font()->isShapeFont())
  {
    const int dot = fileName.find(L'.');
    part = (dot < 0 ? fileName : fileName.left(dot)) + NyString(L"_shx");
  }
  else
    part = typeface;
  NyDbObjectPtr tableObject = db->getTextStyleTableId().openObject(NyDb::kForWrite);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return NyDbObjectId();
  for (int i = 0;; ++i)
  {
    NyString name = NyString(L"MtXpl_") + part;
    if (i > 0)
    {
      NyString number;
      number.format(L"%d", i);
      name += number;
    }
    if (table->has(name)) continue;
    record->setName(name);
    const NyDbObjectId id = table->add(record.get());
    return id;
  }
}

// ----- entry services -----

NyResult nyDbExplodeToPrimitives(const NyDbEntity* entity, NyRxObjectPtrArray& entitySet)
{
  NyStaticRxObject<NyGiDrawObjectForExplode> sink;
  return sink.explode(entity, entitySet);
}

NyResult nyDbExplodeGeometry(const NyDbEntity* entity, NyRxObjectPtrArray& entitySet)
{
  NyStaticRxObject<NyGiDrawObjectForExplodeGeometry> sink;
  return sink.explode(entity, entitySet);
}

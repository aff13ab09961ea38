// NyDb2dPolyline: properties, vertex sequence, DWG and DXF filing, drawing, transforms, the
// two-vertex repair and the simple curve queries.
#include "NyDb2dPolyline.h"

#include "Ge/NyGePlane.h"
#include "Ge/NyGePoint2d.h"
#include "NyAuditInfo.h"
#include "NyDbBlockBegin.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectIterator.h"
#include "NyDbPolyline.h"
#include "NyDbVertex.h"

#include <cmath>
#include <vector>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDb2dPolyline, NyDbCurve, 15)

namespace
{
bool isBagFiler(const NyDbFiler* filer)
{
  return filer->filerType() == NyDb::kBagFiler;
}

// Calls `visit` with every live vertex of the polyline opened in the mode.
template <class Visit>
void forEachVertex(NyDb2dPolylineImpl* impl, NyDb::OpenMode mode, Visit visit)
{
  NyDbObjectIteratorPtr it = impl->newIterator();
  for (; !it->done(); it->step())
  {
    NyDbEntityPtr entity = it->entity(mode);
    if (NyDb2dVertex* vertex = NyDb2dVertex::cast(entity.get())) visit(vertex);
  }
}

// Pending vertices join the database once their polyline is resident.
void settle(const NyDb2dPolyline* polyline)
{
  NyDb2dPolylineImpl* impl = polyline->polylineImpl();
  if (polyline->isDBRO() && !impl->isResident()) impl->makeDbResident();
}
} // namespace

// ---- implementation --------------------------------------------------------------------------

bool NyDb2dPolylineImpl::acceptsClass(const NyRxClass* cls) const
{
  return cls && NyDb2dVertex::desc() && cls->isDerivedFrom(NyDb2dVertex::desc());
}

void NyDb2dPolylineImpl::applyDefaultWidths()
{
  forEachVertex(this, NyDb::kForWrite,
                [&](NyDb2dVertex* vertex)
                {
                  if (vertex->startWidth() < 0.0) vertex->setStartWidth(m_defaultStartWidth);
                  if (vertex->endWidth() < 0.0) vertex->setEndWidth(m_defaultEndWidth);
                });
}

void NyDb2dPolylineImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyPolylineBaseImpl::audit(object, auditInfo);
  repairTwoVertices(object, auditInfo);
}

void NyDb2dPolylineImpl::repairTwoVertices(NyDbObject* object, NyAuditInfo* auditInfo)
{
  int count = 0;
  NyGePoint3d first;
  forEachVertex(this, NyDb::kForRead,
                [&](NyDb2dVertex* vertex)
                {
                  if (count == 0) first = vertex->position();
                  ++count;
                });
  if (count >= 2) return;
  NyDbDatabase* db = object->database();
  const NyString has = nyDbHostMessage(db, 727, count);
  const NyString added = nyDbHostMessage(db, 728, 2 - count);
  if (auditInfo)
  {
    auditInfo->errorsFound(1);
    auditInfo->printError(object, has, nyDbHostMessage(db, 552, 2), added);
    if (!auditInfo->fixErrors()) return;
  }
  else if (NyDbHostAppServices* services = nyDbAppServicesOf(db))
    services->warning(nyDbObjectDescription(object) + NyString(L": ") + has + NyString(L". ") +
                      added);
  object->assertWriteEnabled();
  for (int i = count; i < 2; ++i)
  {
    NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
    if (count == 1) vertex->setPosition(first);
    appendEntity(vertex.get());
  }
  if (auditInfo) auditInfo->errorsFixed(1);
}

void NyDb2dPolylineImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyPolylineBaseImpl::decomposeForSave(object, saveFormat, version);
  if (version <= NyDb::kDHL_1009 || version > NyDb::kDHL_1021) return;
  NyDbHostAppServices* services = nyDbAppServicesOf(object->database());
  if (services && !services->getSAVEROUNDTRIP()) return;
  forEachVertex(this, NyDb::kForWrite,
                [&](NyDb2dVertex* vertex)
                {
                  if (vertex->vertexIdentifier() != 0)
                    vertex->vertex2dImpl()->saveIdentifierRoundTrip(vertex);
                });
}

void NyDb2dPolylineImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                        NyAuditInfo* auditInfo)
{
  NyPolylineBaseImpl::composeForLoad(object, saveFormat, version, auditInfo);
  repairTwoVertices(object, auditInfo);
  if (version <= NyDb::kDHL_1021 && saveFormat != 0)
    forEachVertex(this, NyDb::kForWrite,
                  [&](NyDb2dVertex* vertex)
                  { vertex->vertex2dImpl()->restoreIdentifierRoundTrip(vertex); });
}

// ---- properties ------------------------------------------------------------------------------

NyDb2dPolyline::NyDb2dPolyline() : NyDbCurve(new NyDb2dPolylineImpl()) {}

NyDb::Poly2dType NyDb2dPolyline::polyType() const
{
  assertReadEnabled();
  const NyDb2dPolylineImpl* impl = polylineImpl();
  if (impl->m_polylineFlags & NyDb2dPolylineImpl::kCurveFit) return NyDb::k2dFitCurvePoly;
  if (impl->m_polylineFlags & NyDb2dPolylineImpl::kSplineFit)
    return impl->m_surfaceType == 5 ? NyDb::k2dQuadSplinePoly : NyDb::k2dCubicSplinePoly;
  return NyDb::k2dSimplePoly;
}

void NyDb2dPolyline::setPolyTypeFlags(NyDb::Poly2dType type)
{
  assertWriteEnabled();
  NyDb2dPolylineImpl* impl = polylineImpl();
  NyInt16 flags = impl->m_polylineFlags;
  const NyInt16 fitBits = NyDb2dPolylineImpl::kCurveFit | NyDb2dPolylineImpl::kSplineFit;
  switch (type)
  {
  case NyDb::k2dSimplePoly:
    flags &= ~fitBits;
    break;
  case NyDb::k2dFitCurvePoly:
    flags = (flags & ~fitBits) | NyDb2dPolylineImpl::kCurveFit;
    break;
  case NyDb::k2dQuadSplinePoly:
  case NyDb::k2dCubicSplinePoly:
    impl->m_surfaceType = type == NyDb::k2dQuadSplinePoly ? 5 : 6;
    flags = (flags & ~fitBits) | NyDb2dPolylineImpl::kSplineFit;
    break;
  default:
    return;
  }
  impl->m_polylineFlags = flags;
}

void NyDb2dPolyline::makeClosed()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags |= NyDb2dPolylineImpl::kClosed;
}

void NyDb2dPolyline::makeOpen()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags &= ~NyDb2dPolylineImpl::kClosed;
}

bool NyDb2dPolyline::isClosed() const
{
  assertReadEnabled();
  return (polylineImpl()->m_polylineFlags & NyDb2dPolylineImpl::kClosed) != 0;
}

bool NyDb2dPolyline::isLinetypeGenerationOn() const
{
  assertReadEnabled();
  return (polylineImpl()->m_polylineFlags & NyDb2dPolylineImpl::kPlinegen) != 0;
}

void NyDb2dPolyline::setLinetypeGenerationOn()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags |= NyDb2dPolylineImpl::kPlinegen;
}

void NyDb2dPolyline::setLinetypeGenerationOff()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags &= ~NyDb2dPolylineImpl::kPlinegen;
}

double NyDb2dPolyline::defaultStartWidth() const
{
  assertReadEnabled();
  return polylineImpl()->m_defaultStartWidth;
}

double NyDb2dPolyline::defaultEndWidth() const
{
  assertReadEnabled();
  return polylineImpl()->m_defaultEndWidth;
}

void NyDb2dPolyline::setDefaultStartWidth(double width)
{
  assertWriteEnabled();
  polylineImpl()->m_defaultStartWidth = width;
}

void NyDb2dPolyline::setDefaultEndWidth(double width)
{
  assertWriteEnabled();
  polylineImpl()->m_defaultEndWidth = width;
}

double NyDb2dPolyline::thickness() const
{
  assertReadEnabled();
  return polylineImpl()->m_thickness;
}

void NyDb2dPolyline::setThickness(double thickness)
{
  assertWriteEnabled();
  polylineImpl()->m_thickness = thickness;
}

double NyDb2dPolyline::elevation() const
{
  assertReadEnabled();
  return polylineImpl()->m_elevation;
}

void NyDb2dPolyline::setElevation(double elevation)
{
  assertWriteEnabled();
  polylineImpl()->m_elevation = elevation;
}

NyGeVector3d NyDb2dPolyline::normal() const
{
  assertReadEnabled();
  return polylineImpl()->m_normal;
}

NyResult NyDb2dPolyline::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  try
  {
    static_cast<NyDb2dEntityImpl*>(polylineImpl())->setNormal(normal);
  }
  catch (const NyError& error)
  {
    return error.code();
  }
  return eOk;
}

NyInt16 NyDb2dPolyline::polylineFlags() const
{
  assertReadEnabled();
  return polylineImpl()->m_polylineFlags;
}

NyInt16 NyDb2dPolyline::curveType() const
{
  assertReadEnabled();
  return polylineImpl()->m_surfaceType;
}

// ---- vertices --------------------------------------------------------------------------------

NyDbObjectIteratorPtr NyDb2dPolyline::vertexIterator() const
{
  assertReadEnabled();
  settle(this);
  return polylineImpl()->newIterator();
}

NySmartPtr<NyDb2dVertex> NyDb2dPolyline::openVertex(const NyDbObjectId& id, NyDb::OpenMode mode,
                                                    bool openErased) const
{
  assertReadEnabled();
  NyDbObjectPtr object = id.openObject(mode, openErased);
  if (object.isNull()) return NySmartPtr<NyDb2dVertex>();
  NyDb2dVertex* vertex = NyDb2dVertex::cast(object.get());
  if (!vertex) throw NyError(eNotThatKindOfClass);
  return NySmartPtr<NyDb2dVertex>(vertex);
}

NyDbObjectPtr NyDb2dPolyline::openSequenceEnd(NyDb::OpenMode mode) const
{
  assertReadEnabled();
  return polylineImpl()->sequenceEndId().openObject(mode);
}

NyDbObjectId NyDb2dPolyline::appendVertex(NyDb2dVertex* vertex)
{
  assertWriteEnabled();
  settle(this);
  return polylineImpl()->appendEntity(vertex);
}

NyDbObjectId NyDb2dPolyline::insertVertexAt(const NyDb2dVertex* after, NyDb2dVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex) throw NyError(eInvalidInput);
  settle(this);
  NyDb2dPolylineImpl* impl = polylineImpl();
  if (vertex->startWidth() < 0.0) vertex->setStartWidth(impl->m_defaultStartWidth);
  if (vertex->endWidth() < 0.0) vertex->setEndWidth(impl->m_defaultEndWidth);
  vertex->setPropertiesFrom(this, false);
  return impl->insertEntity(after, vertex);
}

NyDbObjectId NyDb2dPolyline::insertVertexAt(const NyDbObjectId& after, NyDb2dVertex* vertex)
{
  NyDbObjectPtr object = after.openObject(NyDb::kForRead);
  NyDb2dVertex* afterVertex = object.isNull() ? nullptr : NyDb2dVertex::cast(object.get());
  if (!object.isNull() && !afterVertex) throw NyError(eNotThatKindOfClass);
  return insertVertexAt(afterVertex, vertex);
}

NyGePoint3d NyDb2dPolyline::vertexPosition(const NyDb2dVertex& vertex) const
{
  assertReadEnabled();
  const NyGePoint3d at = vertex.position();
  return NyGeMatrix3d::planeToWorld(polylineImpl()->m_normal) *
         NyGePoint3d(at.x, at.y, polylineImpl()->m_elevation);
}

int NyDb2dPolyline::vertexIndexOf(const NyDbObject* vertex) const
{
  assertReadEnabled();
  if (!vertex) return -1;
  return polylineImpl()->liveIndexOf(vertex->objectId());
}

void NyDb2dPolyline::curvePoints(std::vector<NyGePoint3d>& points) const
{
  forEachVertex(polylineImpl(), NyDb::kForRead,
                [&](NyDb2dVertex* vertex)
                {
                  if (vertex->vertexType() != NyDb::k2dSplineCtlVertex)
                    points.push_back(vertexPosition(*vertex));
                });
}

// ---- drawing ---------------------------------------------------------------------------------

bool NyDb2dPolyline::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDb2dPolylineImpl* impl = polylineImpl();
  NyDbPolylinePtr temporary = nyDbCreateObject<NyDbPolyline>();
  temporary->setPropertiesFrom(this, false);
  temporary->setClosed(isClosed());
  temporary->setPlinegen(isLinetypeGenerationOn());
  temporary->setElevation(impl->m_elevation);
  temporary->setThickness(impl->m_thickness);
  temporary->setNormal(impl->m_normal);
  unsigned int index = 0;
  forEachVertex(const_cast<NyDb2dPolylineImpl*>(impl), NyDb::kForRead,
                [&](NyDb2dVertex* vertex)
                {
                  if (vertex->vertexType() == NyDb::k2dSplineCtlVertex) return;
                  const NyGePoint3d at = vertex->position();
                  temporary->addVertexAt(index, NyGePoint2d(at.x, at.y), vertex->bulge(),
                                         vertex->startWidth(), vertex->endWidth());
                  temporary->setVertexIdentifierAt(index, vertex->vertexIdentifier());
                  ++index;
                });
  if (index > 0) temporary->worldDraw(worldDraw);
  return true;
}

// ---- filing ----------------------------------------------------------------------------------

NyResult NyDb2dPolyline::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  NyDb2dPolylineImpl* impl = polylineImpl();
  impl->m_polylineFlags = filer->rdInt16();
  impl->m_surfaceType = filer->rdInt16();
  impl->m_defaultStartWidth = filer->rdDouble();
  impl->m_defaultEndWidth = filer->rdDouble();
  impl->m_thickness = filer->rdThickness();
  impl->m_elevation = filer->rdDouble();
  impl->setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer),
                          isDBRO() ? objectId() : NyDbObjectId());
  impl->dwgInSeqEnd(filer);
  return eOk;
}

void NyDb2dPolyline::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  NyDb2dPolylineImpl* impl = polylineImpl();
  filer->wrInt16(impl->m_polylineFlags);
  filer->wrInt16(impl->m_surfaceType);
  filer->wrDouble(impl->m_defaultStartWidth);
  filer->wrDouble(impl->m_defaultEndWidth);
  filer->wrThickness(impl->m_thickness);
  filer->wrDouble(impl->m_elevation);
  filer->wrExtrusion(impl->m_normal);
  impl->dwgOutSeqEnd(filer);
}

NyResult NyDb2dPolyline::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDb2dPolyline"))) return eOk;
  NyDb2dPolylineImpl* impl = polylineImpl();
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
    {
      NyGePoint3d at;
      filer->rdPoint3d(at);
      impl->m_elevation = at.z;
      break;
    }
    case 39:
      impl->m_thickness = filer->rdDouble();
      break;
    case 40:
      impl->m_defaultStartWidth = filer->rdDouble();
      break;
    case 41:
      impl->m_defaultEndWidth = filer->rdDouble();
      break;
    case 66:
    case 71:
    case 72:
    case 73:
    case 74:
      filer->rdInt16();
      break;
    case 70:
      impl->m_polylineFlags = filer->rdInt16();
      break;
    case 75:
      impl->m_surfaceType = filer->rdInt16();
      break;
    case 210:
    {
      NyGeVector3d normal;
      filer->rdVector3d(normal);
      impl->setNormalFromFile(normal, nyDbAuditInfoOrNull(filer),
                              isDBRO() ? objectId() : NyDbObjectId());
      break;
    }
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  return eOk;
}

void NyDb2dPolyline::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  const NyDb2dPolylineImpl* impl = polylineImpl();
  filer->wrSubclassMarker(NyString(L"AcDb2dPolyline"));
  filer->wrInt16(66, 1);
  filer->wrPoint3d(10, NyGePoint3d(0.0, 0.0, impl->m_elevation));
  filer->wrDoubleOpt(39, impl->m_thickness, 0.0);
  if (isBagFiler(filer))
  {
    filer->wrInt16(70, impl->m_polylineFlags);
    filer->wrDouble(40, impl->m_defaultStartWidth);
    filer->wrDouble(41, impl->m_defaultEndWidth);
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
    filer->wrVector3d(210, impl->m_normal, 16);
    filer->wrInt16(75, impl->m_surfaceType);
    return;
  }
  filer->wrInt16Opt(70, impl->m_polylineFlags, 0);
  filer->wrDoubleOpt(40, impl->m_defaultStartWidth, 0.0);
  filer->wrDoubleOpt(41, impl->m_defaultEndWidth, 0.0);
  if (filer->includesDefaultValues())
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
  filer->wrVector3dOpt(210, impl->m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
  filer->wrInt16Opt(75, impl->m_surfaceType, 0);
}

NyResult NyDb2dPolyline::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDb2dPolylineImpl* impl = polylineImpl();
  const bool bag = isBagFiler(filer);
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double oldElevation = 0.0;
  bool elevationSeen = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
      if (bag)
      {
        NyGePoint3d at;
        filer->rdPoint3d(at);
        if (std::fabs(at.z) > 1e-10)
        {
          impl->m_elevation = at.z;
          elevationSeen = true;
        }
      }
      else
        filer->rdDouble();
      break;
    case 20:
      filer->rdDouble();
      break;
    case 30:
      impl->m_elevation = filer->rdDouble();
      elevationSeen = true;
      break;
    case 38:
      oldElevation = filer->rdDouble();
      break;
    case 40:
      impl->m_defaultStartWidth = filer->rdDouble();
      break;
    case 41:
      impl->m_defaultEndWidth = filer->rdDouble();
      break;
    case 70:
      impl->m_polylineFlags = filer->rdInt16();
      break;
    case 71:
    case 72:
    case 73:
    case 74:
      filer->rdInt16();
      break;
    case 75:
      impl->m_surfaceType = filer->rdInt16();
      break;
    case 210:
      if (bag)
        filer->rdVector3d(normal);
      else
        normal.x = filer->rdDouble();
      break;
    case 220:
      normal.y = filer->rdDouble();
      break;
    case 230:
      normal.z = filer->rdDouble();
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    impl->setNormalFromFile(normal, nyDbAuditInfoOrNull(filer),
                            isDBRO() ? objectId() : NyDbObjectId());
  if (!elevationSeen && std::fabs(oldElevation) > 1e-10) impl->m_elevation = oldElevation;
  return eOk;
}

void NyDb2dPolyline::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDb2dPolylineImpl* impl = polylineImpl();
  const int version = filer->dwgVersion(nullptr);
  filer->wrInt16(66, 1);
  if (version > 11) filer->wrPoint3d(10, NyGePoint3d(0.0, 0.0, impl->m_elevation));
  if (version > 13) filer->wrDoubleOpt(39, impl->m_thickness, 0.0);
  filer->wrInt16Opt(70, impl->m_polylineFlags, 0);
  filer->wrDoubleOpt(40, impl->m_defaultStartWidth, 0.0);
  filer->wrDoubleOpt(41, impl->m_defaultEndWidth, 0.0);
  if (version < 12) return;
  if (filer->includesDefaultValues())
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
  filer->wrVector3dOpt(210, impl->m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
  filer->wrInt16Opt(75, impl->m_surfaceType, 0);
}

NyResult NyDb2dPolyline::dxfIn(NyDbDxfFiler* filer)
{
  const NyResult result =
      filer->dwgVersion(nullptr) <= NyDb::kDHL_1009 ? dxfInFieldsR12(filer) : dxfInFields(filer);
  if (result != eOk) return result;
  const NyResult sequence = readDxfSubentities(polylineImpl(), this, filer);
  polylineImpl()->applyDefaultWidths();
  return sequence;
}

// ---- plane and transforms --------------------------------------------------------------------

NyResult NyDb2dPolyline::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  const NyDb2dPolylineImpl* impl = polylineImpl();
  plane.set(NyGeMatrix3d::planeToWorld(impl->m_normal) * NyGePoint3d(0.0, 0.0, impl->m_elevation),
            impl->m_normal);
  planarity = NyDb::kPlanar;
  return eOk;
}

void NyDb2dPolyline::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(polylineImpl()->m_normal);
}

NyResult NyDb2dPolyline::subTransformBy(const NyGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  NyDb2dPolylineImpl* impl = polylineImpl();
  const double scale = xform.scale();
  impl->m_defaultStartWidth *= scale;
  impl->m_defaultEndWidth *= scale;
  const NyGeMatrix3d oldOcs = NyGeMatrix3d::planeToWorld(impl->m_normal);
  static_cast<NyDb2dEntityImpl*>(impl)->transformBy(xform);
  const NyGeMatrix3d ocsXform = NyGeMatrix3d::worldToPlane(impl->m_normal) * xform * oldOcs;
  impl->m_elevation = (ocsXform * NyGePoint3d(0.0, 0.0, impl->m_elevation)).z;
  const bool mirrored = xform.det() < 0.0;
  forEachVertex(impl, NyDb::kForWrite,
                [&](NyDb2dVertex* vertex)
                {
                  vertex->vertex2dImpl()->transformBy(ocsXform, mirrored, scale);
                  nyDbTransformXData(vertex, xform);
                });
  nyDbTransformXData(this, xform);
  return eOk;
}

// ---- curve queries ---------------------------------------------------------------------------

NyResult NyDb2dPolyline::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

NyResult NyDb2dPolyline::getEndParam(double& param) const
{
  assertReadEnabled();
  std::vector<NyGePoint3d> points;
  curvePoints(points);
  if (points.empty()) return eDegenerateGeometry;
  param = static_cast<double>(isClosed() ? points.size() : points.size() - 1);
  return eOk;
}

NyResult NyDb2dPolyline::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  std::vector<NyGePoint3d> points;
  curvePoints(points);
  if (points.empty()) return eDegenerateGeometry;
  point = points.front();
  return eOk;
}

NyResult NyDb2dPolyline::getEndPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  std::vector<NyGePoint3d> points;
  curvePoints(points);
  if (points.empty()) return eDegenerateGeometry;
  point = isClosed() ? points.front() : points.back();
  return eOk;
}

namespace
{
const double kTol = 1e-10;

struct PlaneVertex
{
  double x, y, bulge;
};

// One segment in the plane: a chord, or an arc with its bulge.
struct PlaneSegment
{
  PlaneVertex s, e;
  bool isArc() const { return std::fabs(s.bulge) > kTol && (s.x != e.x || s.y != e.y); }
  // The arc's centre: the chord's midpoint moved along the chord's left normal.
  void centre(double& cx, double& cy) const
  {
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double k = (1.0 - s.bulge * s.bulge) / (4.0 * s.bulge);
    cx = s.x + dx / 2.0 - dy * k;
    cy = s.y + dy / 2.0 + dx * k;
  }
  double sweep() const { return 4.0 * std::atan(s.bulge); }
  double length() const
  {
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    if (!isArc()) return chord;
    const double radius = chord * (1.0 + s.bulge * s.bulge) / (4.0 * std::fabs(s.bulge));
    return std::fabs(sweep()) * radius;
  }
  // The point at fraction f, and the vector from the centre to it (arcs only).
  void at(double f, double& x, double& y, double& rx, double& ry) const
  {
    rx = ry = 0.0;
    if (!isArc())
    {
      x = s.x + (e.x - s.x) * f;
      y = s.y + (e.y - s.y) * f;
      return;
    }
    double cx, cy;
    centre(cx, cy);
    const double a = sweep() * f;
    const double vx = s.x - cx, vy = s.y - cy;
    rx = vx * std::cos(a) - vy * std::sin(a);
    ry = vx * std::sin(a) + vy * std::cos(a);
    x = cx + rx;
    y = cy + ry;
  }
};

// The vertices on the curve, in the plane, with their bulges.
std::vector<PlaneVertex> planeVertices(NyDb2dPolylineImpl* impl)
{
  std::vector<PlaneVertex> vertices;
  forEachVertex(impl, NyDb::kForRead,
                [&](NyDb2dVertex* vertex)
                {
                  if (vertex->vertexType() == NyDb::k2dSplineCtlVertex) return;
                  const NyGePoint3d at = vertex->position();
                  vertices.push_back(PlaneVertex{at.x, at.y, vertex->bulge()});
                });
  return vertices;
}

// Segment i: its start is vertex i (vertex 0 again for segment N of a closed polyline), its end
// the next vertex, wrapping for a closed polyline. False when there is none.
bool segmentAt(const std::vector<PlaneVertex>& v, bool closed, size_t i, PlaneSegment& segment,
               bool needEnd)
{
  const size_t n = v.size();
  if (i > n || (i == n && !closed)) return false;
  segment.s = v[i % n];
  if (!needEnd) return true;
  if (i + 1 < n)
    segment.e = v[i + 1];
  else if (closed)
    segment.e = v[(i + 1) % n];
  else
    return false;
  return true;
}
} // namespace

NyResult NyDb2dPolyline::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  const std::vector<PlaneVertex> v = planeVertices(polylineImpl());
  if (param < -kTol || v.empty()) return eInvalidInput;
  const double whole = std::floor(std::max(param, 0.0));
  const double f = std::max(param, 0.0) - whole;
  PlaneSegment segment;
  const bool needEnd = f > kTol;
  if (!segmentAt(v, isClosed(), static_cast<size_t>(whole), segment, needEnd)) return eInvalidInput;
  double x = segment.s.x, y = segment.s.y, rx, ry;
  if (needEnd) segment.at(f, x, y, rx, ry);
  point = NyGeMatrix3d::planeToWorld(polylineImpl()->m_normal) *
          NyGePoint3d(x, y, polylineImpl()->m_elevation);
  return eOk;
}

NyResult NyDb2dPolyline::getParamAtPoint(const NyGePoint3d&, double&) const
{
  return eNotImplementedYet;
}

NyResult NyDb2dPolyline::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  if (param < -kTol) return eInvalidInput;
  const std::vector<PlaneVertex> v = planeVertices(polylineImpl());
  if (v.empty()) return eDegenerateGeometry;
  const size_t segments = isClosed() ? v.size() : v.size() - 1;
  double sum = 0.0, t = param;
  for (size_t i = 0; i < segments; ++i)
  {
    PlaneSegment segment;
    segmentAt(v, isClosed(), i, segment, true);
    const double length = segment.length();
    if (t <= 1.0 + kTol)
    {
      dist = sum + length * t;
      return eOk;
    }
    sum += length;
    t -= 1.0;
  }
  if (std::fabs(t) > kTol) return eInvalidInput;
  dist = sum;
  return eOk;
}

NyResult NyDb2dPolyline::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (dist < -kTol) return eInvalidInput;
  const std::vector<PlaneVertex> v = planeVertices(polylineImpl());
  if (v.empty()) return eDegenerateGeometry;
  const bool closed = isClosed();
  double r = dist, p = 0.0;
  // A closed polyline goes on lap after lap; a run of zero-length laps ends the walk.
  for (size_t i = 0, zeroRun = 0; zeroRun <= v.size(); ++i)
  {
    if (!closed && i + 1 >= v.size()) break;
    PlaneSegment segment;
    segmentAt(v, closed, i % v.size(), segment, true);
    const double length = segment.length();
    if (r <= length + kTol)
    {
      param = length <= kTol ? p : p + r / length;
      return eOk;
    }
    zeroRun = length <= kTol ? zeroRun + 1 : 0;
    p += 1.0;
    r -= length;
  }
  return eInvalidInput;
}

NyResult NyDb2dPolyline::getFirstDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  const std::vector<PlaneVertex> v = planeVertices(polylineImpl());
  if (param < -kTol || v.empty()) return eInvalidInput;
  const double whole = std::floor(std::max(param, 0.0));
  double f = std::max(param, 0.0) - whole;
  size_t i = static_cast<size_t>(whole);
  if (i > 0)
  {
    double end = 0.0;
    const NyResult result = getEndParam(end);
    if (result != eOk) return result;
    if (param > end + kTol) return eInvalidInput;
  }
  PlaneSegment segment;
  if (!segmentAt(v, isClosed(), i, segment, true))
  {
    // The end of an open polyline: the last segment at its end.
    if (i == 0 || !segmentAt(v, isClosed(), i - 1, segment, true)) return eInvalidInput;
    f = 1.0;
  }
  NyGeVector3d d;
  if (!segment.isArc())
    d = NyGeVector3d(segment.e.x - segment.s.x, segment.e.y - segment.s.y, 0.0);
  else
  {
    double x, y, rx, ry;
    segment.at(f, x, y, rx, ry);
    d = segment.s.bulge > 0.0 ? NyGeVector3d(-ry, rx, 0.0) : NyGeVector3d(ry, -rx, 0.0);
  }
  deriv = NyGeMatrix3d::planeToWorld(polylineImpl()->m_normal) * d;
  return eOk;
}

void NyDb2dPolyline::subClose()
{
  NyDbCurve::subClose();
  NyDbDatabase* db = database();
  // Without the sequence-end class registered there is nothing to make it from; closing must
  // not fail over that.
  if (!NyDbSequenceEnd::desc()) return;
  if ((isModified() || isModifiedGraphics()) && db && !db->isAdjustmentDeferred())
    polylineImpl()->ensureSequenceEnd();
}

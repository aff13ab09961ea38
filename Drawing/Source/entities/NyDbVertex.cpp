// NyDbVertex, NyDb2dVertex and NyDb3dPolylineVertex: properties, DWG and DXF filing, transforms
// and the vertex identifier's round trip through older file versions.
#include "NyDbVertex.h"

#include "Ge/NyGeExtents3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDb2dPolyline.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"

#include <cmath>

NY_DEFINE_RTTI_MEMBERS(NyDbVertex, NyDbEntity)
NyRxObjectPtr NyDbVertex::pseudoConstructor()
{
  throw NyError(eNotApplicable);
}
NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(NyDbVertex, NyDbEntity, 85, &NyDbVertex::pseudoConstructor)

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDb2dVertex, NyDbVertex, 10)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDb3dPolylineVertex, NyDbVertex, 11)

namespace
{
const wchar_t kVertexIdentifierMarker[] = L"VERTEXIDENTIFIER";

bool isBagFiler(const NyDbFiler* filer)
{
  return filer->filerType() == NyDb::kBagFiler;
}

// The owning 2D polyline, opened for read with erased owners included.
NySmartPtr<NyDb2dPolyline> openOwner(const NyDbEntity* vertex)
{
  NyDbObjectPtr owner = vertex->ownerId().openObject(NyDb::kForRead, true);
  if (owner.isNull()) throw NyError(eOwnerNotInDatabase);
  NyDb2dPolyline* polyline = NyDb2dPolyline::cast(owner.get());
  if (!polyline) throw NyError(eNotThatKindOfClass);
  return NySmartPtr<NyDb2dPolyline>(polyline);
}

// A group written when the value differs from its default, when the filer asks for defaults,
// or always for a bag filer.
void wrDoubleUnless(NyDbDxfFiler* filer, int code, double value, double defaultValue)
{
  if (isBagFiler(filer))
    filer->wrDouble(code, value);
  else
    filer->wrDoubleOpt(code, value, defaultValue);
}
} // namespace

// ---- NyDbVertex ------------------------------------------------------------------------------

NyResult NyDbVertex::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(NyString(L"AcDbVertex")))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  static const wchar_t* const kMarkers[] = {L"AcDb3dPolylineVertex", L"AcDbPolyFaceMeshVertex",
                                            L"AcDbPolygonMeshVertex", L"AcDb2dVertex"};
  for (const wchar_t* marker : kMarkers)
    if (filer->atSubclassData(NyString(marker))) return vertexImpl()->dxfInFields(this, filer);
  return eOk;
}

void NyDbVertex::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  if (filer->dwgVersion(nullptr) > NyDb::kDHL_1009)
  {
    filer->wrSubclassMarker(NyString(L"AcDbVertex"));
    filer->wrSubclassMarker(isA()->name());
  }
  vertexImpl()->dxfOutFields(this, filer);
}

NyResult NyDbVertex::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  vertexImpl()->m_position.transformBy(xform);
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbVertex::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGeExtents3d box;
  box.addPoint(vertexImpl()->m_position);
  extents = box;
  return eOk;
}

// ---- NyDb2dVertex ----------------------------------------------------------------------------

NyDb2dVertex::NyDb2dVertex() : NyDbVertex(new NyDb2dVertexImpl()) {}

NyGePoint3d NyDb2dVertex::position() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_position;
}

void NyDb2dVertex::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled();
  vertex2dImpl()->m_position = position;
}

NyDb::Vertex2dType NyDb2dVertex::vertexType() const
{
  assertReadEnabled();
  const NyUInt8 flags = vertex2dImpl()->flags();
  if (flags & kNyVertexSplineControl) return NyDb::k2dSplineCtlVertex;
  if (flags & kNyVertexSplineFit) return NyDb::k2dSplineFitVertex;
  if (flags & kNyVertexCurveFit) return NyDb::k2dCurveFitVertex;
  return NyDb::k2dVertex;
}

void NyDb2dVertex::setVertexType(NyDb::Vertex2dType type)
{
  assertWriteEnabled();
  NyUInt8 flags = vertex2dImpl()->flags() & 0xE6;
  switch (type)
  {
  case NyDb::k2dVertex:
    break;
  case NyDb::k2dSplineCtlVertex:
    flags |= kNyVertexSplineControl;
    break;
  case NyDb::k2dSplineFitVertex:
    flags |= kNyVertexSplineFit;
    break;
  case NyDb::k2dCurveFitVertex:
    flags |= kNyVertexCurveFit;
    break;
  default:
    throw NyError(eInvalidInput);
  }
  vertex2dImpl()->setFlags(flags);
}

double NyDb2dVertex::startWidth() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_startWidth;
}

void NyDb2dVertex::setStartWidth(double width)
{
  assertWriteEnabled();
  vertex2dImpl()->m_startWidth = width;
}

double NyDb2dVertex::endWidth() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_endWidth;
}

void NyDb2dVertex::setEndWidth(double width)
{
  assertWriteEnabled();
  vertex2dImpl()->m_endWidth = width;
}

double NyDb2dVertex::bulge() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_bulge;
}

void NyDb2dVertex::setBulge(double bulge)
{
  assertWriteEnabled();
  vertex2dImpl()->m_bulge = bulge;
}

bool NyDb2dVertex::isTangentUsed() const
{
  assertReadEnabled();
  return (vertex2dImpl()->m_flags & kNyVertexTangentUsed) != 0;
}

void NyDb2dVertex::useTangent()
{
  assertWriteEnabled();
  vertex2dImpl()->m_flags |= kNyVertexTangentUsed;
}

void NyDb2dVertex::ignoreTangent()
{
  assertWriteEnabled();
  vertex2dImpl()->m_flags &= 0xFD;
}

double NyDb2dVertex::tangent() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_tangent;
}

void NyDb2dVertex::setTangent(double tangent)
{
  assertWriteEnabled();
  vertex2dImpl()->m_tangent = tangent;
}

NyInt32 NyDb2dVertex::vertexIdentifier() const
{
  assertReadEnabled();
  return vertex2dImpl()->m_vertexIdentifier;
}

void NyDb2dVertex::setVertexIdentifier(NyInt32 identifier)
{
  assertWriteEnabled();
  vertex2dImpl()->m_vertexIdentifier = identifier;
}

NyResult NyDb2dVertex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbEntity::dwgInFields(filer);
  NyDb2dVertexImpl* vertex = vertex2dImpl();
  vertex->setFlags(filer->rdUInt8());
  vertex->m_position = filer->rdPoint3d();
  const double start = filer->rdDouble();
  if (start < 0.0)
  {
    // One negative width stands for equal start and end widths.
    vertex->m_startWidth = -start;
    vertex->m_endWidth = -start;
  }
  else
  {
    vertex->m_startWidth = start;
    vertex->m_endWidth = filer->rdDouble();
  }
  vertex->m_bulge = filer->rdDouble();
  if (filer->dwgVersion(nullptr) > NyDb::kDHL_1021) vertex->m_vertexIdentifier = filer->rdInt32();
  try
  {
    vertex->m_tangent = filer->rdDouble();
  }
  catch (const NyError&)
  {
    // Some writers end the record before the tangent.
  }
  return eOk;
}

void NyDb2dVertex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  const NyDb2dVertexImpl* vertex = vertex2dImpl();
  filer->wrUInt8(vertex->flags());
  filer->wrPoint3d(vertex->m_position);
  if (vertex->m_startWidth != 0.0 && vertex->m_startWidth == vertex->m_endWidth &&
      filer->filerType() == NyDb::kFileFiler)
    filer->wrDouble(-std::fabs(vertex->m_startWidth));
  else
  {
    filer->wrDouble(std::fabs(vertex->m_startWidth));
    filer->wrDouble(vertex->m_endWidth);
  }
  filer->wrDouble(vertex->m_bulge);
  if (filer->dwgVersion(nullptr) > NyDb::kDHL_1021) filer->wrInt32(vertex->m_vertexIdentifier);
  filer->wrDouble(vertex->m_tangent);
}

NyResult NyDb2dVertexImpl::dxfInFields(NyDbEntity* vertex, NyDbDxfFiler* filer)
{
  (void)vertex;
  if (!isBagFiler(filer))
  {
    m_startWidth = -1.0;
    m_endWidth = -1.0;
  }
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 10:
      filer->rdPoint3d(m_position);
      break;
    case 40:
      m_startWidth = filer->rdDouble();
      break;
    case 41:
      m_endWidth = filer->rdDouble();
      break;
    case 42:
      m_bulge = filer->rdDouble();
      break;
    case 50:
      m_tangent = filer->rdAngle();
      break;
    case 70:
      m_flags = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 91:
      m_vertexIdentifier = filer->rdInt32();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDb2dVertexImpl::dxfOutFields(const NyDbEntity* vertex, NyDbDxfFiler* filer) const
{
  NySmartPtr<NyDb2dPolyline> owner = openOwner(vertex);
  filer->wrPoint3d(10, NyGePoint3d(m_position.x, m_position.y, owner->elevation()));
  wrDoubleUnless(filer, 40, m_startWidth, owner->defaultStartWidth());
  wrDoubleUnless(filer, 41, m_endWidth, owner->defaultEndWidth());
  wrDoubleUnless(filer, 42, m_bulge, 0.0);
  if (filer->dwgVersion(nullptr) > NyDb::kDHL_1021 &&
      (m_vertexIdentifier != 0 || filer->includesDefaultValues()))
    filer->wrInt32(91, m_vertexIdentifier);
  if (isBagFiler(filer))
    filer->wrInt16(70, m_flags);
  else
    filer->wrInt16Opt(70, m_flags, 0);
  if (isBagFiler(filer))
    filer->wrAngle(50, m_tangent);
  else
    filer->wrAngleOpt(50, m_tangent, 0.0);
}

NyResult NyDb2dVertex::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDb2dVertexImpl* vertex = vertex2dImpl();
  const bool bag = isBagFiler(filer);
  if (!bag)
  {
    vertex->m_startWidth = -1.0;
    vertex->m_endWidth = -1.0;
  }
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
      if (bag)
        filer->rdPoint3d(vertex->m_position);
      else
        vertex->m_position.x = filer->rdDouble();
      break;
    case 20:
      vertex->m_position.y = filer->rdDouble();
      break;
    case 30:
      vertex->m_position.z = filer->rdDouble();
      break;
    case 40:
      vertex->m_startWidth = filer->rdDouble();
      break;
    case 41:
      vertex->m_endWidth = filer->rdDouble();
      break;
    case 42:
      vertex->m_bulge = filer->rdDouble();
      break;
    case 50:
      vertex->m_tangent = filer->rdAngle();
      break;
    case 67:
      filer->rdInt16();
      break;
    case 70:
      vertex->m_flags = static_cast<NyUInt8>(filer->rdInt16());
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  return eOk;
}

void NyDb2dVertex::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDb2dVertexImpl* vertex = vertex2dImpl();
  NySmartPtr<NyDb2dPolyline> owner = openOwner(this);
  if (filer->dwgVersion(nullptr) <= 11)
    filer->wrPoint2d(10, NyGePoint2d(vertex->m_position.x, vertex->m_position.y));
  else
    filer->wrPoint3d(10,
                     NyGePoint3d(vertex->m_position.x, vertex->m_position.y, owner->elevation()));
  filer->wrDoubleOpt(40, vertex->m_startWidth, owner->defaultStartWidth());
  filer->wrDoubleOpt(41, vertex->m_endWidth, owner->defaultEndWidth());
  filer->wrDoubleOpt(42, vertex->m_bulge, 0.0);
  filer->wrInt16Opt(70, vertex->m_flags, 0);
  filer->wrAngleOpt(50, vertex->m_tangent, 0.0);
}

void NyDb2dVertexImpl::transformBy(const NyGeMatrix3d& xform, bool mirrored, double scale)
{
  m_position.transformBy(xform);
  m_startWidth *= scale;
  m_endWidth *= scale;
  // An arc keeps its side after a reflection only with the bulge's sign turned.
  if (mirrored) m_bulge = -m_bulge;
  if (m_flags & kNyVertexTangentUsed)
  {
    NyGeVector3d direction(std::cos(m_tangent), std::sin(m_tangent), 0.0);
    direction.transformBy(xform);
    m_tangent = std::atan2(direction.y, direction.x);
  }
}

NyResult NyDb2dVertex::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  vertex2dImpl()->transformBy(xform, xform.det() < 0.0, xform.scale());
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDb2dVertex::subGetTransformedCopy(const NyGeMatrix3d&, NyDbEntityPtr&) const
{
  return eNotApplicable;
}

void NyDb2dVertexImpl::saveIdentifierRoundTrip(NyDbObject* vertex) const
{
  NyDbXrecordPtr record =
      vertex->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  NyResBufPtr head = NyResBuf::newRb(102);
  head->setString(NyString(kVertexIdentifierMarker));
  NyResBufPtr value = NyResBuf::newRb(90);
  value->setInt32(m_vertexIdentifier);
  head->setNext(value.get());
  record->setFromRbChain(head.get(), vertex->database());
}

void NyDb2dVertexImpl::restoreIdentifierRoundTrip(NyDbObject* vertex)
{
  const NyDbObjectId dictionaryId = vertex->extensionDictionary();
  if (dictionaryId.isNull()) return;
  NyDbObjectPtr dictionaryObject = dictionaryId.openObject(NyDb::kForWrite);
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return;
  NyDbObjectPtr entry = dictionary->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForWrite);
  NyDbXrecord* record = NyDbXrecord::cast(entry.get());
  if (!record) return;
  NyResBufPtr item = record->rbChain(vertex->database());
  if (!item.isNull() && item->restype() == 102 &&
      item->getString() == NyString(kVertexIdentifierMarker) && !item->next().isNull() &&
      item->next()->restype() == 90)
    m_vertexIdentifier = item->next()->getInt32();
  record->erase();
  entry = nullptr;
  dictionaryObject = nullptr;
  vertex->releaseExtensionDictionary();
}

void NyDb2dVertexImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbVertexImpl::decomposeForSave(object, saveFormat, version);
  if (version <= NyDb::kDHL_1009 || version > NyDb::kDHL_1021) return;
  NyDbDatabase* db = object->database();
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  if (services && !services->getSAVEROUNDTRIP()) return;
  saveIdentifierRoundTrip(object);
}

void NyDb2dVertexImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                      NyAuditInfo* auditInfo)
{
  NyDbVertexImpl::composeForLoad(object, saveFormat, version, auditInfo);
  restoreIdentifierRoundTrip(object);
}

// ---- NyDb3dPolylineVertex --------------------------------------------------------------------

NyDb3dPolylineVertex::NyDb3dPolylineVertex() : NyDbVertex(new NyDb3dPolylineVertexImpl()) {}

NyGePoint3d NyDb3dPolylineVertex::position() const
{
  assertReadEnabled();
  return vertex3dImpl()->m_position;
}

void NyDb3dPolylineVertex::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled();
  vertex3dImpl()->m_position = position;
}

NyDb::Vertex3dType NyDb3dPolylineVertex::vertexType() const
{
  assertReadEnabled();
  const NyUInt8 flags = vertex3dImpl()->flags();
  if (flags & kNyVertexSplineControl) return NyDb::k3dControlVertex;
  if (flags & kNyVertexSplineFit) return NyDb::k3dFitVertex;
  return NyDb::k3dSimpleVertex;
}

void NyDb3dPolylineVertex::setVertexType(NyDb::Vertex3dType type)
{
  assertWriteEnabled();
  NyUInt8 flags = vertex3dImpl()->flags() & 0xE7;
  switch (type)
  {
  case NyDb::k3dSimpleVertex:
    break;
  case NyDb::k3dControlVertex:
    flags |= kNyVertexSplineControl;
    break;
  case NyDb::k3dFitVertex:
    flags |= kNyVertexSplineFit;
    break;
  default:
    throw NyError(eInvalidInput);
  }
  vertex3dImpl()->setFlags(flags);
}

NyResult NyDb3dPolylineVertex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbEntity::dwgInFields(filer);
  vertex3dImpl()->setFlags(filer->rdUInt8());
  vertex3dImpl()->m_position = filer->rdPoint3d();
  return eOk;
}

void NyDb3dPolylineVertex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  filer->wrUInt8(vertex3dImpl()->flags());
  filer->wrPoint3d(vertex3dImpl()->m_position);
}

NyResult NyDb3dPolylineVertexImpl::dxfInFields(NyDbEntity* vertex, NyDbDxfFiler* filer)
{
  (void)vertex;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 10)
      filer->rdPoint3d(m_position);
    else if (code == 70)
      m_flags = static_cast<NyUInt8>(filer->rdInt16());
  }
  return eOk;
}

void NyDb3dPolylineVertexImpl::dxfOutFields(const NyDbEntity* vertex, NyDbDxfFiler* filer) const
{
  (void)vertex;
  const bool bag = isBagFiler(filer);
  filer->wrPoint3d(10, m_position);
  if (bag)
  {
    filer->wrDouble(40, 0.0);
    filer->wrDouble(41, 0.0);
    filer->wrDouble(42, 0.0);
  }
  filer->wrInt16Opt(70, m_flags, 0);
  if (bag)
  {
    filer->wrDouble(50, 0.0);
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
  }
}

NyResult NyDb3dPolylineVertex::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDb3dPolylineVertexImpl* vertex = vertex3dImpl();
  double elevation = 0.0;
  bool hasZ = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (nyDbReadR12Coordinate(filer, code, 10, vertex->m_position, &hasZ)) continue;
    if (code == 38)
      elevation = filer->rdDouble();
    else if (code == 67)
      filer->rdInt16();
    else if (code == 70)
      vertex->m_flags = static_cast<NyUInt8>(filer->rdInt16());
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  if (!hasZ && std::fabs(elevation) > 1e-10) vertex->m_position.z = elevation;
  return eOk;
}

void NyDb3dPolylineVertex::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  filer->wrPoint3d(10, vertex3dImpl()->m_position);
  filer->wrInt16Opt(70, vertex3dImpl()->m_flags, 0);
}

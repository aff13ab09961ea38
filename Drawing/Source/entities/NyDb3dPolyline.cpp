// NyDb3dPolyline: fit kind, vertex sequence, DWG and DXF filing and transforms.
#include "NyDb3dPolyline.h"

#include "NyDb2dEntityImpl.h"
#include "NyDbBlockBegin.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbObjectIterator.h"
#include "NyDbVertex.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDb3dPolyline, NyDbCurve, 16)

namespace
{
bool isBagFiler(const NyDbFiler* filer)
{
  return filer->filerType() == NyDb::kBagFiler;
}

// Pending vertices join the database once their polyline is resident.
void settle(const NyDb3dPolyline* polyline)
{
  NyDb3dPolylineImpl* impl = polyline->polylineImpl();
  if (polyline->isDBRO() && !impl->isResident()) impl->makeDbResident();
}
} // namespace

bool NyDb3dPolylineImpl::acceptsClass(const NyRxClass* cls) const
{
  return cls && NyDb3dPolylineVertex::desc() && cls->isDerivedFrom(NyDb3dPolylineVertex::desc());
}

NyDb3dPolyline::NyDb3dPolyline() : NyDbCurve(new NyDb3dPolylineImpl()) {}

NyDb::Poly3dType NyDb3dPolyline::polyType() const
{
  assertReadEnabled();
  const NyDb3dPolylineImpl* impl = polylineImpl();
  if (!(impl->m_polylineFlags & NyDb3dPolylineImpl::kSplineFit)) return NyDb::k3dSimplePoly;
  if (impl->m_surfaceType == 5) return NyDb::k3dQuadSplinePoly;
  if (impl->m_surfaceType == 6) return NyDb::k3dCubicSplinePoly;
  return NyDb::k3dSimplePoly;
}

void NyDb3dPolyline::setPolyTypeFlags(NyDb::Poly3dType type)
{
  assertWriteEnabled();
  NyDb3dPolylineImpl* impl = polylineImpl();
  switch (type)
  {
  case NyDb::k3dQuadSplinePoly:
  case NyDb::k3dCubicSplinePoly:
    impl->m_surfaceType = type == NyDb::k3dQuadSplinePoly ? 5 : 6;
    impl->m_polylineFlags |= NyDb3dPolylineImpl::kSplineFit;
    break;
  case NyDb::k3dSimplePoly:
    impl->m_surfaceType = 0;
    impl->m_polylineFlags &= ~NyDb3dPolylineImpl::kSplineFit;
    break;
  default:
    throw NyError(eInvalidInput);
  }
}

void NyDb3dPolyline::makeClosed()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags |= NyDb3dPolylineImpl::kClosed;
}

void NyDb3dPolyline::makeOpen()
{
  assertWriteEnabled();
  polylineImpl()->m_polylineFlags &= ~NyDb3dPolylineImpl::kClosed;
}

bool NyDb3dPolyline::isClosed() const
{
  assertReadEnabled();
  return (polylineImpl()->m_polylineFlags & NyDb3dPolylineImpl::kClosed) != 0;
}

NyInt16 NyDb3dPolyline::polylineFlags() const
{
  assertReadEnabled();
  return polylineImpl()->m_polylineFlags;
}

NyInt16 NyDb3dPolyline::curveType() const
{
  assertReadEnabled();
  return polylineImpl()->m_surfaceType;
}

NyDbObjectIteratorPtr NyDb3dPolyline::vertexIterator() const
{
  assertReadEnabled();
  settle(this);
  return polylineImpl()->newIterator(true, true);
}

NySmartPtr<NyDb3dPolylineVertex>
NyDb3dPolyline::openVertex(const NyDbObjectId& id, NyDb::OpenMode mode, bool openErased) const
{
  assertReadEnabled();
  NyDbObjectPtr object = id.openObject(mode, openErased);
  if (object.isNull()) return NySmartPtr<NyDb3dPolylineVertex>();
  NyDb3dPolylineVertex* vertex = NyDb3dPolylineVertex::cast(object.get());
  if (!vertex) throw NyError(eNotThatKindOfClass);
  return NySmartPtr<NyDb3dPolylineVertex>(vertex);
}

NyDbObjectPtr NyDb3dPolyline::openSequenceEnd(NyDb::OpenMode mode) const
{
  assertReadEnabled();
  return polylineImpl()->sequenceEndId().openObject(mode);
}

NyDbObjectId NyDb3dPolyline::appendVertex(NyDb3dPolylineVertex* vertex)
{
  assertWriteEnabled();
  settle(this);
  return polylineImpl()->appendEntity(vertex);
}

NyDbObjectId NyDb3dPolyline::insertVertexAt(const NyDb3dPolylineVertex* after,
                                            NyDb3dPolylineVertex* vertex)
{
  assertWriteEnabled();
  settle(this);
  return polylineImpl()->insertEntity(after, vertex);
}

NyDbObjectId NyDb3dPolyline::insertVertexAt(const NyDbObjectId& after, NyDb3dPolylineVertex* vertex)
{
  NyDbObjectPtr object = after.openObject(NyDb::kForRead);
  NyDb3dPolylineVertex* afterVertex =
      object.isNull() ? nullptr : NyDb3dPolylineVertex::cast(object.get());
  if (!object.isNull() && !afterVertex) throw NyError(eNotThatKindOfClass);
  return insertVertexAt(afterVertex, vertex);
}

int NyDb3dPolyline::vertexIndexOf(const NyDbObject* vertex) const
{
  assertReadEnabled();
  if (!vertex) return -1;
  return polylineImpl()->liveIndexOf(vertex->objectId());
}

NyResult NyDb3dPolyline::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  NyDb3dPolylineImpl* impl = polylineImpl();
  const NyUInt8 fit = filer->rdUInt8();
  impl->m_surfaceType = (fit & 1) ? 5 : (fit & 2) ? 6 : 0;
  impl->m_polylineFlags = filer->rdUInt8();
  if (impl->m_surfaceType != 0) impl->m_polylineFlags |= NyDb3dPolylineImpl::kSplineFit;
  impl->dwgInSeqEnd(filer);
  return eOk;
}

void NyDb3dPolyline::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  NyDb3dPolylineImpl* impl = polylineImpl();
  filer->wrUInt8(impl->m_surfaceType == 5 ? 1 : impl->m_surfaceType == 6 ? 2 : 0);
  filer->wrUInt8(static_cast<NyUInt8>(impl->m_polylineFlags & NyDb3dPolylineImpl::kClosed));
  impl->dwgOutSeqEnd(filer);
}

NyResult NyDb3dPolyline::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDb3dPolyline"))) return eOk;
  NyDb3dPolylineImpl* impl = polylineImpl();
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 70:
      impl->m_polylineFlags = filer->rdInt16();
      break;
    case 75:
      impl->m_surfaceType = filer->rdInt16();
      break;
    case 40:
    case 41:
      filer->rdDouble();
      break;
    case 71:
    case 72:
    case 73:
    case 74:
      filer->rdInt16();
      break;
    default:
      // 10, 66 and 210 carry nothing a 3D polyline keeps.
      break;
    }
  }
  return eOk;
}

void NyDb3dPolyline::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  const NyDb3dPolylineImpl* impl = polylineImpl();
  const bool early = filer->dwgVersion(nullptr) <= 11;
  filer->wrSubclassMarker(NyString(L"AcDb3dPolyline"));
  filer->wrInt16(66, 1);
  if (!early) filer->wrPoint3d(10, NyGePoint3d(0.0, 0.0, 0.0));
  filer->wrInt16(70, static_cast<NyInt16>(impl->m_polylineFlags | NyDb3dPolylineImpl::k3dPolyline));
  if (isBagFiler(filer))
  {
    filer->wrDouble(40, 0.0);
    filer->wrDouble(41, 0.0);
    filer->wrVector3d(210, NyGeVector3d(0.0, 0.0, 1.0), 16);
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
    filer->wrInt16(75, impl->m_surfaceType);
    return;
  }
  const bool defaults = filer->includesDefaultValues();
  if (defaults)
  {
    filer->wrDouble(40, 0.0);
    filer->wrDouble(41, 0.0);
  }
  if (early) return;
  if (defaults)
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
  filer->wrInt16Opt(75, impl->m_surfaceType, 0);
  if (defaults) filer->wrVector3d(210, NyGeVector3d(0.0, 0.0, 1.0), 16);
}

NyResult NyDb3dPolyline::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDb3dPolylineImpl* impl = polylineImpl();
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
    case 20:
    case 30:
    case 39:
    case 40:
    case 41:
    case 210:
    case 220:
    case 230:
      filer->rdDouble();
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
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  return eOk;
}

void NyDb3dPolyline::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDb3dPolylineImpl* impl = polylineImpl();
  filer->wrPoint3d(10, NyGePoint3d(0.0, 0.0, 0.0));
  filer->wrInt16(66, 1);
  filer->wrInt16(70, static_cast<NyInt16>(impl->m_polylineFlags | NyDb3dPolylineImpl::k3dPolyline));
  if (filer->includesDefaultValues())
  {
    filer->wrDouble(40, 0.0);
    filer->wrDouble(41, 0.0);
    for (int code = 71; code <= 74; ++code)
      filer->wrInt16(code, 0);
  }
  filer->wrInt16Opt(75, impl->m_surfaceType, 0);
}

NyResult NyDb3dPolyline::dxfIn(NyDbDxfFiler* filer)
{
  const NyResult result =
      filer->dwgVersion(nullptr) <= NyDb::kDHL_1009 ? dxfInFieldsR12(filer) : dxfInFields(filer);
  if (result != eOk) return result;
  return readDxfSubentities(polylineImpl(), this, filer);
}

NyResult NyDb3dPolyline::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  for (NyDbObjectIteratorPtr it = vertexIterator(); !it->done(); it->step())
  {
    NyDbEntityPtr vertex = it->entity(NyDb::kForWrite);
    if (!vertex.isNull()) vertex->transformBy(xform);
  }
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDb3dPolyline::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

NyResult NyDb3dPolyline::getEndParam(double&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getStartPoint(NyGePoint3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getEndPoint(NyGePoint3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getPointAtParam(double, NyGePoint3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getParamAtPoint(const NyGePoint3d&, double&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getDistAtParam(double, double&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getParamAtDist(double, double&) const
{
  return eNotImplementedYet;
}

NyResult NyDb3dPolyline::getFirstDeriv(double, NyGeVector3d&) const
{
  return eNotImplementedYet;
}

void NyDb3dPolyline::subClose()
{
  NyDbCurve::subClose();
  NyDbDatabase* db = database();
  // Without the sequence-end class registered there is nothing to make it from; closing must
  // not fail over that.
  if (!NyDbSequenceEnd::desc()) return;
  if ((isModified() || isNewObject()) && db && !db->isAdjustmentDeferred())
    polylineImpl()->ensureSequenceEnd();
}

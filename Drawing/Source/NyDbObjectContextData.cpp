// NyDbObjectContextData: flags, contexts and the DWG and DXF filing of context data.
#include "NyDbObjectContextData.h"

#include "NyDbDwgFiler.h"
#include "NyDbObjectContextDataImpl.h"

#include <cstdint>

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbObjectContextData, NyDbObject, L"AcDbObjectContextData", 0, 0, 0,
                             L"", L"", 0)
NY_DB_CONS_DEFINE_MEMBERS(NyDbAnnotScaleObjectContextData, NyDbObjectContextData,
                          L"AcDbAnnotScaleObjectContextData", NyDb::kDHL_1021, 0, 0x481,
                          L"ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS", L"VuduvuROZ Classes", 0x180)
NY_DB_CONS_DEFINE_MEMBERS(NyDbBlkRefObjectContextData, NyDbAnnotScaleObjectContextData,
                          L"AcDbBlkRefObjectContextData", NyDb::kDHL_1021, 0, 0x481,
                          L"ACDB_BLKREFOBJECTCONTEXTDATA_CLASS", L"VuduvuROZ Classes", 0x180)

// ---------------------------------------------------------------------------------------------
// Records

NyResult NyDbObjectContextDataImpl::dwgInContextFields(NyDbDwgFiler* filer)
{
  m_nClassVersion = filer->rdInt16();
  m_bDefault = filer->rdBool();
  if (filer->filerType() != NyDb::kFileFiler) m_bAuxiliary = filer->rdBool();
  return eOk;
}

void NyDbObjectContextDataImpl::dwgOutContextFields(NyDbDwgFiler* filer) const
{
  filer->wrInt16(m_nClassVersion);
  filer->wrBool(m_bDefault);
  if (filer->filerType() != NyDb::kFileFiler) filer->wrBool(m_bAuxiliary);
}

NyResult NyDbAnnotScaleObjectContextDataImpl::dwgInContextFields(NyDbDwgFiler* filer)
{
  NyDbObjectContextDataImpl::dwgInContextFields(filer);
  m_scaleId = filer->rdHardPointerId();
  return eOk;
}

void NyDbAnnotScaleObjectContextDataImpl::dwgOutContextFields(NyDbDwgFiler* filer) const
{
  NyDbObjectContextDataImpl::dwgOutContextFields(filer);
  filer->wrHardPointerId(m_scaleId);
}

NyResult NyDbBlkRefObjectContextDataImpl::dwgInContextFields(NyDbDwgFiler* filer)
{
  NyDbAnnotScaleObjectContextDataImpl::dwgInContextFields(filer);
  m_dRotation = filer->rdDouble();
  m_position = filer->rdPoint3d();
  m_scaleFactors.sx = filer->rdDouble();
  m_scaleFactors.sy = filer->rdDouble();
  m_scaleFactors.sz = filer->rdDouble();
  return eOk;
}

void NyDbBlkRefObjectContextDataImpl::dwgOutContextFields(NyDbDwgFiler* filer) const
{
  NyDbAnnotScaleObjectContextDataImpl::dwgOutContextFields(filer);
  filer->wrDouble(m_dRotation);
  filer->wrPoint3d(m_position);
  filer->wrDouble(m_scaleFactors.sx);
  filer->wrDouble(m_scaleFactors.sy);
  filer->wrDouble(m_scaleFactors.sz);
}

// ---------------------------------------------------------------------------------------------
// NyDbObjectContextData

NyDbObjectContextData::NyDbObjectContextData(NyDbObjectContextDataImpl* impl) : NyDbObject(impl) {}

NyDbObjectContextDataImpl* NyDbObjectContextData::contextImpl() const
{
  return static_cast<NyDbObjectContextDataImpl*>(impl());
}

bool NyDbObjectContextData::isDefaultContextData() const
{
  assertReadEnabled();
  return contextImpl()->m_bDefault;
}
void NyDbObjectContextData::setIsDefault(bool isDefault)
{
  assertWriteEnabled(true, true);
  contextImpl()->m_bDefault = isDefault;
}
bool NyDbObjectContextData::auxiliaryFlag() const
{
  assertReadEnabled();
  return contextImpl()->m_bAuxiliary;
}
void NyDbObjectContextData::setAuxiliaryFlag(bool auxiliary)
{
  assertWriteEnabled(true, true);
  contextImpl()->m_bAuxiliary = auxiliary;
}
bool NyDbObjectContextData::spareFlag() const
{
  assertReadEnabled();
  return contextImpl()->m_bSpare;
}
void NyDbObjectContextData::setSpareFlag(bool spare)
{
  assertWriteEnabled(true, true);
  contextImpl()->m_bSpare = spare;
}

NyResult NyDbObjectContextData::dwgInContextFields(NyDbDwgFiler* filer)
{
  return contextImpl()->dwgInContextFields(filer);
}

void NyDbObjectContextData::dwgOutContextFields(NyDbDwgFiler* filer) const
{
  contextImpl()->dwgOutContextFields(filer);
}

NyResult NyDbObjectContextData::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  return dwgInContextFields(filer);
}

void NyDbObjectContextData::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbObject::dwgOutFields(filer);
  dwgOutContextFields(filer);
}

NyResult NyDbObjectContextData::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbObjectContextData"))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 70)
      contextImpl()->m_nClassVersion = filer->rdInt16();
    else if (code == 290)
      contextImpl()->m_bDefault = filer->rdBool();
  }
  return eOk;
}

void NyDbObjectContextData::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbObjectContextData"));
  NyInt16& version = contextImpl()->m_nClassVersion;
  // The class version written is also kept: 4 for files after AC1021, else at most 3.
  if (filer->dwgVersion() > NyDb::kDHL_1021)
    version = 4;
  else if (version > 3)
    version = 3;
  filer->wrInt16(70, version);
  filer->wrBool(290, contextImpl()->m_bDefault);
}

NyDbObjectContext* NyDbObjectContextData::context() const
{
  return contextImpl()->m_pContext.get();
}

bool NyDbObjectContextData::matchesContext(const NyDbObjectContext* other) const
{
  const NyDbObjectContext* own = context();
  return own && other && own->uniqueIdentifier() == other->uniqueIdentifier();
}

void NyDbObjectContextData::setContext(NyDbObjectContext* context)
{
  contextImpl()->m_pContext = context;
}

void NyDbObjectContextData::clearContext()
{
  contextImpl()->m_pContext = nullptr;
}

// ---------------------------------------------------------------------------------------------
// NyDbAnnotScaleObjectContextData

NyDbAnnotScaleObjectContextData::NyDbAnnotScaleObjectContextData()
    : NyDbObjectContextData(new NyDbAnnotScaleObjectContextDataImpl())
{
}

NyDbAnnotScaleObjectContextData::NyDbAnnotScaleObjectContextData(
    NyDbAnnotScaleObjectContextDataImpl* impl)
    : NyDbObjectContextData(impl)
{
}

NyDbObjectId NyDbAnnotScaleObjectContextData::scaleId() const
{
  assertReadEnabled();
  return static_cast<NyDbAnnotScaleObjectContextDataImpl*>(impl())->m_scaleId;
}

void NyDbAnnotScaleObjectContextData::setContext(NyDbObjectContext* context)
{
  NyDbObjectContextData::setContext(context);
  static_cast<NyDbAnnotScaleObjectContextDataImpl*>(impl())->m_scaleId =
      context ? NyDbObjectId(reinterpret_cast<NyDbStub*>(context->uniqueIdentifier()))
              : NyDbObjectId();
}

NyResult NyDbAnnotScaleObjectContextData::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbObjectContextData::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbAnnotScaleObjectContextData"))) return eOk;
  if (filer->atEndOfObject() || filer->nextItem() != 340) return eBadDxfSequence;
  static_cast<NyDbAnnotScaleObjectContextDataImpl*>(impl())->m_scaleId = filer->rdObjectId();
  return eOk;
}

void NyDbAnnotScaleObjectContextData::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbObjectContextData::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbAnnotScaleObjectContextData"));
  filer->wrObjectId(340, static_cast<NyDbAnnotScaleObjectContextDataImpl*>(impl())->m_scaleId);
}

// ---------------------------------------------------------------------------------------------
// NyDbBlkRefObjectContextData

namespace
{
NyDbBlkRefObjectContextDataImpl* blkRefImpl(const NyDbObject* object)
{
  return static_cast<NyDbBlkRefObjectContextDataImpl*>(object->impl());
}
} // namespace

NyDbBlkRefObjectContextData::NyDbBlkRefObjectContextData()
    : NyDbAnnotScaleObjectContextData(new NyDbBlkRefObjectContextDataImpl())
{
}

NyGePoint3d NyDbBlkRefObjectContextData::position() const
{
  assertReadEnabled();
  return blkRefImpl(this)->m_position;
}
double NyDbBlkRefObjectContextData::rotation() const
{
  assertReadEnabled();
  return blkRefImpl(this)->m_dRotation;
}
NyGeScale3d NyDbBlkRefObjectContextData::scaleFactors() const
{
  assertReadEnabled();
  return blkRefImpl(this)->m_scaleFactors;
}
void NyDbBlkRefObjectContextData::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled(true, true);
  blkRefImpl(this)->m_position = position;
}
void NyDbBlkRefObjectContextData::setRotation(double rotation)
{
  assertWriteEnabled(true, true);
  blkRefImpl(this)->m_dRotation = rotation;
}
void NyDbBlkRefObjectContextData::setScaleFactors(const NyGeScale3d& scale)
{
  assertWriteEnabled(true, true);
  blkRefImpl(this)->m_scaleFactors = scale;
}

NyResult NyDbBlkRefObjectContextData::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbAnnotScaleObjectContextData::dxfInFields(filer);
  if (result != eOk) return result;
  NyDbBlkRefObjectContextDataImpl* data = blkRefImpl(this);
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 10:
      filer->rdPoint3d(data->m_position);
      break;
    case 41:
      data->m_scaleFactors.sx = filer->rdDouble();
      break;
    case 42:
      data->m_scaleFactors.sy = filer->rdDouble();
      break;
    case 43:
      data->m_scaleFactors.sz = filer->rdDouble();
      break;
    case 50:
      // Angles travel in degrees; the filer converts them to radians.
      data->m_dRotation = filer->rdAngle();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbBlkRefObjectContextData::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbAnnotScaleObjectContextData::dxfOutFields(filer);
  const NyDbBlkRefObjectContextDataImpl* data = blkRefImpl(this);
  filer->wrAngle(50, data->m_dRotation);
  filer->wrPoint3d(10, data->m_position);
  filer->wrDouble(41, data->m_scaleFactors.sx);
  filer->wrDouble(42, data->m_scaleFactors.sy);
  filer->wrDouble(43, data->m_scaleFactors.sz);
}

// NyDbLayerTableRecord: layer switches, colour and lineweight checks, the protected layer "0",
// the layer filing and the layer table.
#include "NyDbLayerTableRecord.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbLayerTableRecord, NyDbSymbolTableRecord, L"AcDbLayerTableRecord",
                          NyDb::kDHL_1012, 0, 0, L"LAYER", L"", 0x183)
NY_DB_CONS_DEFINE_MEMBERS(NyDbLayerTable, NyDbSymbolTable, L"AcDbLayerTable", NyDb::kDHL_1012, 0, 0,
                          L"TABLE", L"", 0)

NyDbLayerTable::NyDbLayerTable() : NyDbSymbolTable(new NyDbLayerTableImpl()) {}

bool NyDbLayerTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbLayerTableRecord::desc());
}

// ----- implementation record -----

NyDbLayerTableRecordImpl::NyDbLayerTableRecordImpl() : m_color(NyCmEntityColor::kForeground) {}

int NyDbLayerTableRecordImpl::verifyName(const NyString& name, bool) const
{
  return NyDbSymbolTableRecordImpl::verifyName(name, true);
}

void NyDbLayerTableRecordImpl::setName(NyDbSymbolTableRecord* record, const NyString& name)
{
  if (m_pDatabase && !m_id.isNull() && m_id == m_pDatabase->dbImpl()->m_layerZeroId &&
      name.compare(NyDbNames::kLayerZero) != 0)
    throw NyError(eInvalidInput);
  NyDbSymbolTableRecordImpl::setName(record, name);
}

// ----- record -----

NyDbLayerTableRecord::NyDbLayerTableRecord() : NyDbSymbolTableRecord(new NyDbLayerTableRecordImpl())
{
}

NyDbLayerTableRecordImpl* NyDbLayerTableRecord::layerImpl() const
{
  return static_cast<NyDbLayerTableRecordImpl*>(impl());
}

bool NyDbLayerTableRecord::isFrozen() const
{
  assertReadEnabled();
  return layerImpl()->flag(NyDbLayerTableRecordImpl::kFrozen);
}

void NyDbLayerTableRecord::setIsFrozen(bool frozen)
{
  assertWriteEnabled();
  layerImpl()->setFlag(NyDbLayerTableRecordImpl::kFrozen, frozen);
}

bool NyDbLayerTableRecord::isOff() const
{
  assertReadEnabled();
  return layerImpl()->m_off;
}

void NyDbLayerTableRecord::setIsOff(bool off)
{
  assertWriteEnabled();
  layerImpl()->m_off = off;
}

bool NyDbLayerTableRecord::isFrozenInNewViewports() const
{
  assertReadEnabled();
  return layerImpl()->flag(NyDbLayerTableRecordImpl::kFrozenInNewViewports);
}

void NyDbLayerTableRecord::setFrozenInNewViewports(bool frozen)
{
  assertWriteEnabled();
  layerImpl()->setFlag(NyDbLayerTableRecordImpl::kFrozenInNewViewports, frozen);
}

bool NyDbLayerTableRecord::isLocked() const
{
  assertReadEnabled();
  return layerImpl()->flag(NyDbLayerTableRecordImpl::kLocked);
}

void NyDbLayerTableRecord::setIsLocked(bool locked)
{
  assertWriteEnabled();
  layerImpl()->setFlag(NyDbLayerTableRecordImpl::kLocked, locked);
}

bool NyDbLayerTableRecord::isPlottable() const
{
  assertReadEnabled();
  if (nyDbCompareNames(layerImpl()->getName(), NyDbNames::kDefpoints) == 0) return false;
  return layerImpl()->m_plottable;
}

void NyDbLayerTableRecord::setIsPlottable(bool plottable)
{
  assertWriteEnabled();
  layerImpl()->m_plottable = plottable;
}

bool NyDbLayerTableRecord::isHidden() const
{
  assertReadEnabled();
  NyString name = layerImpl()->getName();
  return !name.isEmpty() && name.c_str()[0] == L'*';
}

void NyDbLayerTableRecord::setIsHidden(bool hidden)
{
  NyString name = getName();
  bool starred = !name.isEmpty() && name.c_str()[0] == L'*';
  if (hidden && !starred)
  {
    assertWriteEnabled();
    layerImpl()->setName(this, NyString(L"*") + name);
  }
  else if (!hidden && starred)
    setName(name.mid(1));
}

bool NyDbLayerTableRecord::isInUse() const
{
  assertReadEnabled();
  return layerImpl()->m_inUse;
}

NyCmColor NyDbLayerTableRecord::color() const
{
  assertReadEnabled();
  return layerImpl()->m_color;
}

void NyDbLayerTableRecord::setColor(const NyCmColor& color)
{
  assertWriteEnabled();
  switch (color.colorMethod())
  {
  case NyCmEntityColor::kByLayer:
  case NyCmEntityColor::kByBlock:
  case NyCmEntityColor::kByPen:
  case NyCmEntityColor::kByDgnIndex:
    throw NyError(eInvalidInput);
  case NyCmEntityColor::kByACI:
    if (color.colorIndex() < 1 || color.colorIndex() > 255) throw NyError(eInvalidInput);
    break;
  default:
    break;
  }
  layerImpl()->m_color = color;
}

NyInt16 NyDbLayerTableRecord::colorIndex() const
{
  assertReadEnabled();
  return layerImpl()->m_color.colorIndex();
}

void NyDbLayerTableRecord::setColorIndex(NyInt16 index)
{
  assertWriteEnabled();
  if (index < 1 || index > 255) throw NyError(eInvalidInput);
  layerImpl()->m_color.setColorIndex(index);
}

NyInt16 NyDbLayerTableRecord::colorIndexForFiling(bool negativeWhenOff) const
{
  NyInt16 index = colorIndex();
  return (negativeWhenOff && layerImpl()->m_off) ? static_cast<NyInt16>(-index) : index;
}

NyDbObjectId NyDbLayerTableRecord::linetypeObjectId() const
{
  assertReadEnabled();
  NyDbLayerTableRecordImpl* layer = layerImpl();
  if (layer->m_linetypeId.isNull() && layer->m_pDatabase)
    layer->m_linetypeId = layer->m_pDatabase->dbImpl()->m_linetypeContinuousId;
  return layer->m_linetypeId;
}

void NyDbLayerTableRecord::setLinetypeObjectId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  NyDbLayerTableRecordImpl* layer = layerImpl();
  if (!layer->m_pDatabase && !id.isNull()) layer->m_pDatabase = id.database();
  layer->m_linetypeId = id;
}

NyDb::LineWeight NyDbLayerTableRecord::lineWeight() const
{
  assertReadEnabled();
  return nyDbIndexToLineWeight(layerImpl()->m_lineWeightIndex);
}

void NyDbLayerTableRecord::setLineWeight(NyDb::LineWeight weight)
{
  assertWriteEnabled();
  layerImpl()->m_lineWeightIndex = nyDbLineWeightToIndex(weight);
}

NyDbObjectId NyDbLayerTableRecord::plotStyleNameId() const
{
  assertReadEnabled();
  return layerImpl()->m_plotStyleNameId;
}

void NyDbLayerTableRecord::setPlotStyleNameId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  layerImpl()->m_plotStyleNameId = id;
}

NyDbObjectId NyDbLayerTableRecord::materialId() const
{
  assertReadEnabled();
  return layerImpl()->m_materialId;
}

void NyDbLayerTableRecord::setMaterialId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  layerImpl()->m_materialId = id;
}

NyResult NyDbLayerTableRecord::subErase(bool erasing)
{
  if (erasing && layerImpl()->getName().compare(NyDbNames::kLayerZero) == 0)
    return eCannotBeErasedByCaller;
  return NyDbSymbolTableRecord::subErase(erasing);
}

NyResult NyDbLayerTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbLayerTableRecordImpl* layer = layerImpl();
  NyInt16 bits = filer->rdInt16();
  layer->setFlag(NyDbLayerTableRecordImpl::kFrozen, bits & 0x01);
  layer->m_off = (bits & 0x02) != 0;
  layer->setFlag(NyDbLayerTableRecordImpl::kFrozenInNewViewports, bits & 0x04);
  layer->setFlag(NyDbLayerTableRecordImpl::kLocked, bits & 0x08);
  layer->m_plottable = (bits & 0x10) != 0;
  layer->m_lineWeightIndex = static_cast<NyUInt8>((bits >> 5) & 0x1F);
  layer->m_color.setColor(static_cast<NyUInt32>(filer->rdInt32()));
  layer->m_plotStyleNameId = filer->rdHardPointerId();
  layer->m_materialId = filer->rdHardPointerId();
  layer->m_linetypeId = filer->rdHardPointerId();
  return eOk;
}

void NyDbLayerTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  const NyDbLayerTableRecordImpl* layer = layerImpl();
  NyInt16 bits = 0;
  if (layer->flag(NyDbLayerTableRecordImpl::kFrozen)) bits |= 0x01;
  if (layer->m_off) bits |= 0x02;
  if (layer->flag(NyDbLayerTableRecordImpl::kFrozenInNewViewports)) bits |= 0x04;
  if (layer->flag(NyDbLayerTableRecordImpl::kLocked)) bits |= 0x08;
  if (layer->m_plottable) bits |= 0x10;
  bits = static_cast<NyInt16>(bits | ((layer->m_lineWeightIndex & 0x1F) << 5));
  filer->wrInt16(bits);
  filer->wrInt32(static_cast<NyInt32>(layer->m_color.color()));
  filer->wrHardPointerId(layer->m_plotStyleNameId);
  filer->wrHardPointerId(layer->m_materialId);
  filer->wrHardPointerId(layer->m_linetypeId);
}

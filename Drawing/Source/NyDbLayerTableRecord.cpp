// NyDbLayerTableRecord: layer switches, colour and lineweight checks, the protected layer "0",
// the layer filing and the layer table.
#include "NyDbLayerTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbSymbolTable.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayerTableRecord, NyDbSymbolTableRecord, 51)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayerTable, NyDbSymbolTable, 50)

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

namespace
{
// A layer colour is a real colour: never by layer, by block, by pen or a DGN index, and an ACI
// colour has an index of 1..255.
void checkLayerColor(const NyCmColor& color)
{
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
}
} // namespace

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
  checkLayerColor(color);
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

namespace
{
// The layer data in the form drawing files keep it: the state as bits (R14 and older) or as a
// flag word with the plot style, the colour record of the version, the material (AC1021 and
// later), the linetype and, from version 30 on, one more reference that is read past.
NyResult dwgInFileForm(NyDbLayerTableRecordImpl* layer, NyDbDwgFiler* filer)
{
  const int version = filer->dwgVersion();
  if (version <= NyDb::kDHL_1014)
  {
    layer->setFlag(NyDbLayerTableRecordImpl::kFrozen, filer->rdBool());
    layer->m_off = filer->rdBool();
    layer->setFlag(NyDbLayerTableRecordImpl::kFrozenInNewViewports, filer->rdBool());
    layer->setFlag(NyDbLayerTableRecordImpl::kLocked, filer->rdBool());
  }
  else
  {
    const NyInt16 bits = filer->rdInt16();
    layer->setFlag(NyDbLayerTableRecordImpl::kFrozen, bits & 0x01);
    layer->m_off = (bits & 0x02) != 0;
    layer->setFlag(NyDbLayerTableRecordImpl::kFrozenInNewViewports, bits & 0x04);
    layer->setFlag(NyDbLayerTableRecordImpl::kLocked, bits & 0x08);
    layer->m_plottable = (bits & 0x10) != 0;
    layer->m_lineWeightIndex = static_cast<NyUInt8>((bits >> 5) & 0x1F);
    layer->m_plotStyleNameId = filer->rdHardPointerId();
  }
  if (version < NyDb::kDHL_1800a)
  {
    // Files before the colour record keep an off layer as the negated colour index.
    NyInt16 index = filer->rdInt16();
    if (index < 0)
    {
      layer->m_off = true;
      index = static_cast<NyInt16>(-index);
    }
    layer->m_color.setColorIndex(index > 257 ? 7 : index);
  }
  else
    layer->m_color.dwgIn(filer);
  const NyCmEntityColor::ColorMethod method = layer->m_color.colorMethod();
  // A layer is never coloured by block: such a file colour becomes white.
  if (method == NyCmEntityColor::kByBlock ||
      (method == NyCmEntityColor::kByACI && layer->m_color.colorIndex() == 0))
    layer->m_color.setColorIndex(7);
  else if ((method < NyCmEntityColor::kByLayer || method > NyCmEntityColor::kNone) &&
           !filer->auditInfo())
    layer->m_color.setColorIndex(7);
  if (version >= NyDb::kDHL_2100a) layer->m_materialId = filer->rdHardPointerId();
  NyDbObjectId linetype = filer->rdHardPointerId();
  if (linetype.isNull())
  {
    NyDbDatabase* db = filer->database();
    if (db) linetype = db->dbImpl()->m_linetypeByLayerId;
  }
  layer->m_linetypeId = linetype;
  if (version >= NyDb::kDHL_2700a) filer->rdHardPointerId();
  return eOk;
}
// The mirror of the above.
void dwgOutFileForm(const NyDbLayerTableRecordImpl* layer, NyDbDwgFiler* filer)
{
  const int version = filer->dwgVersion();
  const bool frozen = layer->flag(NyDbLayerTableRecordImpl::kFrozen);
  const bool frozenNew = layer->flag(NyDbLayerTableRecordImpl::kFrozenInNewViewports);
  const bool locked = layer->flag(NyDbLayerTableRecordImpl::kLocked);
  if (version <= NyDb::kDHL_1014)
  {
    filer->wrBool(frozen);
    filer->wrBool(layer->m_off);
    filer->wrBool(frozenNew);
    filer->wrBool(locked);
  }
  else
  {
    NyInt16 bits = 0;
    if (frozen) bits |= 0x01;
    if (layer->m_off) bits |= 0x02;
    if (frozenNew) bits |= 0x04;
    if (locked) bits |= 0x08;
    if (layer->m_plottable) bits |= 0x10;
    bits = static_cast<NyInt16>(bits | ((layer->m_lineWeightIndex & 0x1F) << 5));
    filer->wrInt16(bits);
    filer->wrHardPointerId(layer->m_plotStyleNameId);
  }
  layer->m_color.dwgOut(filer);
  if (version >= NyDb::kDHL_2100a) filer->wrHardPointerId(layer->m_materialId);
  filer->wrHardPointerId(layer->m_linetypeId);
  if (version >= NyDb::kDHL_2700a) filer->wrHardPointerId(NyDbObjectId());
}
} // namespace

NyResult NyDbLayerTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbLayerTableRecordImpl* layer = layerImpl();
  if (filer->filerType() == NyDb::kFileFiler) return dwgInFileForm(layer, filer);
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
  if (filer->filerType() == NyDb::kFileFiler)
  {
    dwgOutFileForm(layer, filer);
    return;
  }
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

// ----- extended data: transparency and description -----

namespace
{
NyResBufPtr textItem(int code, const NyString& text)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setString(text);
  return item;
}
} // namespace

NyCmTransparency NyDbLayerTableRecord::transparency() const
{
  NyCmTransparency result;
  NyResBufPtr chain = xData(NyDbNames::kTransparencyApp);
  for (NyResBufPtr item = chain.isNull() ? chain : chain->next(); !item.isNull();
       item = item->next())
    if (item->restype() == 1071)
    {
      result.serializeIn(static_cast<NyUInt32>(item->getInt32()));
      break;
    }
  return result;
}

NyResult NyDbLayerTableRecord::setTransparency(const NyCmTransparency& transparency)
{
  if (!layerImpl()->m_pDatabase) return eNoDatabase;
  assertWriteEnabled();
  NyResBufPtr chain = xData(NyDbNames::kTransparencyApp);
  if (chain.isNull()) chain = textItem(1001, NyDbNames::kTransparencyApp);
  NyResBufPtr word;
  for (NyResBufPtr item = chain->next(); !item.isNull() && word.isNull(); item = item->next())
    if (item->restype() == 1071) word = item;
  if (word.isNull())
  {
    word = NyResBuf::newRb(1071);
    chain->last()->setNext(word.get());
  }
  word->setInt32(static_cast<NyInt32>(transparency.serializeOut()));
  setXData(chain.get());
  return eOk;
}

NyString NyDbLayerTableRecord::description() const
{
  NyResBufPtr chain = xData(NyDbNames::kLayerStandardApp);
  int texts = 0;
  for (NyResBufPtr item = chain.isNull() ? chain : chain->next(); !item.isNull();
       item = item->next())
    if (item->restype() == 1000 && ++texts == 2) return item->getString();
  return NyString();
}

void NyDbLayerTableRecord::setDescription(const NyString& description)
{
  assertWriteEnabled();
  NyResBufPtr chain = xData(NyDbNames::kLayerStandardApp);
  if (chain.isNull())
  {
    if (!layerImpl()->m_pDatabase) throw NyError(eNoDatabase);
    chain = textItem(1001, NyDbNames::kLayerStandardApp);
  }
  // The description is the second text of the application's data; the first is kept.
  NyResBufPtr texts[2];
  int found = 0;
  for (NyResBufPtr item = chain->next(); !item.isNull() && found < 2; item = item->next())
    if (item->restype() == 1000) texts[found++] = item;
  for (; found < 2; ++found)
  {
    texts[found] = textItem(1000, NyString());
    chain->last()->setNext(texts[found].get());
  }
  texts[1]->setString(description);
  setXData(chain.get());
}

// ----- per-viewport overrides -----

namespace
{
struct OverrideKind
{
  const wchar_t* key;
  const wchar_t* tag;
  int valueCode;
};

const OverrideKind kColor = {NyDbNames::kLayerColorOverride, NyDbNames::kLayerColorOverrideTag,
                             420};
const OverrideKind kLinetype = {NyDbNames::kLayerLinetypeOverride,
                                NyDbNames::kLayerLinetypeOverrideTag, 343};
const OverrideKind kLineweight = {NyDbNames::kLayerLineweightOverride,
                                  NyDbNames::kLayerLineweightOverrideTag, 91};
const OverrideKind kPlotStyle = {NyDbNames::kLayerPlotStyleOverride,
                                 NyDbNames::kLayerPlotStyleOverrideTag, 344};
const OverrideKind kAlpha = {NyDbNames::kLayerAlphaOverride, NyDbNames::kLayerAlphaOverrideTag,
                             440};
const OverrideKind* const kAllKinds[] = {&kColor, &kLinetype, &kLineweight, &kPlotStyle, &kAlpha};

// The xrecord `key` of the layer's extension dictionary, open for read; null when absent.
NyDbXrecordPtr readXrecord(const NyDbLayerTableRecord* layer, const wchar_t* key)
{
  NyDbObjectPtr dictObject = layer->extensionDictionary().openObject();
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return NyDbXrecordPtr();
  NyDbObjectPtr object = dict->getAt(key, NyDb::kForRead);
  return NyDbXrecordPtr(NyDbXrecord::cast(object.get()));
}

bool sameViewport(const NyResBuf* item, const NyDbObjectId& viewportId, NyDbDatabase* db)
{
  if (!item || item->restype() != 335) return false;
  return item->getObjectId(db).getHandle().value() == viewportId.getHandle().value();
}

// The item before the tag of the viewport's entry (the chain's head sentinel for the first
// item); null when there is no entry.
NyResBufPtr entryBefore(const NyResBufPtr& head, const OverrideKind& kind,
                        const NyDbObjectId& viewportId, NyDbDatabase* db)
{
  if (viewportId.isNull() || viewportId.isErased()) return NyResBufPtr();
  for (NyResBufPtr before = head; !before->next().isNull(); before = before->next())
  {
    NyResBufPtr tag = before->next();
    if (tag->restype() != 102 || tag->getString().compare(kind.tag) != 0) continue;
    NyResBufPtr id = tag->next();
    if (sameViewport(id.get(), viewportId, db) && !id->next().isNull()) return before;
  }
  return NyResBufPtr();
}

// A sentinel item in front of the xrecord's data, so that the first entry has a predecessor.
NyResBufPtr withHead(const NyResBufPtr& chain)
{
  NyResBufPtr head = NyResBuf::newRb(102);
  head->setNext(chain.get());
  return head;
}

// The value item of the viewport's entry, or null.
NyResBufPtr findOverride(const NyDbLayerTableRecord* layer, const OverrideKind& kind,
                         const NyDbObjectId& viewportId)
{
  NyDbXrecordPtr record = readXrecord(layer, kind.key);
  if (record.isNull()) return NyResBufPtr();
  NyDbDatabase* db = layer->database();
  NyResBufPtr head = withHead(record->rbChain(db));
  NyResBufPtr before = entryBefore(head, kind, viewportId, db);
  return before.isNull() ? before : before->next()->next()->next();
}

void storeOverride(NyDbLayerTableRecord* layer, const OverrideKind& kind,
                   const NyDbObjectId& viewportId, const NyResBufPtr& value)
{
  if (viewportId.isNull()) throw NyError(eNullObjectId);
  layer->assertWriteEnabled();
  NyDbXrecordPtr record = nyDbGetExtensionXrecord(layer, kind.key, 1);
  if (record.isNull()) throw NyError(eNotApplicable);
  NyDbDatabase* db = layer->database();
  NyResBufPtr head = withHead(record->rbChain(db));
  NyResBufPtr before = entryBefore(head, kind, viewportId, db);
  if (!before.isNull())
  {
    NyResBufPtr old = before->next()->next()->next();
    value->setNext(old->next().get());
    before->next()->next()->setNext(value.get());
  }
  else
  {
    NyResBufPtr tag = textItem(102, kind.tag);
    NyResBufPtr id = NyResBuf::newRb(335);
    id->setObjectId(viewportId);
    NyResBufPtr close = textItem(102, L"}");
    tag->setNext(id.get());
    id->setNext(value.get());
    value->setNext(close.get());
    head->last()->setNext(tag.get());
  }
  record->setFromRbChain(head->next().get(), db);
}

void dropOverride(NyDbLayerTableRecord* layer, const OverrideKind& kind,
                  const NyDbObjectId& viewportId)
{
  NyDbXrecordPtr record = readXrecord(layer, kind.key);
  if (record.isNull()) return;
  NyDbDatabase* db = layer->database();
  NyResBufPtr head = withHead(record->rbChain(db));
  NyResBufPtr before = entryBefore(head, kind, viewportId, db);
  if (before.isNull()) return;
  layer->assertWriteEnabled();
  NyResBufPtr close = before->next()->next()->next()->next();
  before->setNext(close.isNull() ? nullptr : close->next().get());
  record->upgradeOpen();
  record->setFromRbChain(head->next().get(), db);
}

NyResBufPtr intItem(int code, NyInt32 value)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setInt32(value);
  return item;
}

NyResBufPtr idItem(int code, const NyDbObjectId& id)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  item->setObjectId(id);
  return item;
}

void report(bool* found, bool value)
{
  if (found) *found = value;
}
} // namespace

NyCmColor NyDbLayerTableRecord::color(const NyDbObjectId& viewportId, bool* found) const
{
  NyResBufPtr value = findOverride(this, kColor, viewportId);
  report(found, !value.isNull());
  if (value.isNull()) return color();
  NyCmColor result;
  result.setColor(static_cast<NyUInt32>(value->getInt32()));
  return result;
}

void NyDbLayerTableRecord::setColor(const NyCmColor& color, const NyDbObjectId& viewportId)
{
  checkLayerColor(color);
  storeOverride(this, kColor, viewportId, intItem(420, static_cast<NyInt32>(color.color())));
}

void NyDbLayerTableRecord::removeColorOverride(const NyDbObjectId& viewportId)
{
  dropOverride(this, kColor, viewportId);
}

NyDbObjectId NyDbLayerTableRecord::linetypeObjectId(const NyDbObjectId& viewportId,
                                                    bool* found) const
{
  NyResBufPtr value = findOverride(this, kLinetype, viewportId);
  report(found, !value.isNull());
  return value.isNull() ? linetypeObjectId() : value->getObjectId(database());
}

void NyDbLayerTableRecord::setLinetypeObjectId(const NyDbObjectId& linetypeId,
                                               const NyDbObjectId& viewportId)
{
  storeOverride(this, kLinetype, viewportId, idItem(343, linetypeId));
}

void NyDbLayerTableRecord::removeLinetypeOverride(const NyDbObjectId& viewportId)
{
  dropOverride(this, kLinetype, viewportId);
}

NyDb::LineWeight NyDbLayerTableRecord::lineWeight(const NyDbObjectId& viewportId, bool* found) const
{
  NyResBufPtr value = findOverride(this, kLineweight, viewportId);
  report(found, !value.isNull());
  return value.isNull() ? lineWeight() : static_cast<NyDb::LineWeight>(value->getInt32());
}

void NyDbLayerTableRecord::setLineWeight(NyDb::LineWeight weight, const NyDbObjectId& viewportId)
{
  storeOverride(this, kLineweight, viewportId, intItem(91, weight));
}

void NyDbLayerTableRecord::removeLineWeightOverride(const NyDbObjectId& viewportId)
{
  dropOverride(this, kLineweight, viewportId);
}

NyDbObjectId NyDbLayerTableRecord::plotStyleNameId(const NyDbObjectId& viewportId,
                                                   bool* found) const
{
  NyResBufPtr value = findOverride(this, kPlotStyle, viewportId);
  report(found, !value.isNull());
  return value.isNull() ? plotStyleNameId() : value->getObjectId(database());
}

void NyDbLayerTableRecord::setPlotStyleNameId(const NyDbObjectId& plotStyleId,
                                              const NyDbObjectId& viewportId)
{
  storeOverride(this, kPlotStyle, viewportId, idItem(344, plotStyleId));
}

void NyDbLayerTableRecord::removePlotStyleOverride(const NyDbObjectId& viewportId)
{
  dropOverride(this, kPlotStyle, viewportId);
}

NyCmTransparency NyDbLayerTableRecord::transparency(const NyDbObjectId& viewportId,
                                                    bool* found) const
{
  NyResBufPtr value = findOverride(this, kAlpha, viewportId);
  report(found, !value.isNull());
  if (value.isNull()) return transparency();
  NyCmTransparency result;
  result.serializeIn(static_cast<NyUInt32>(value->getInt32()));
  return result;
}

void NyDbLayerTableRecord::setTransparency(const NyCmTransparency& transparency,
                                           const NyDbObjectId& viewportId)
{
  storeOverride(this, kAlpha, viewportId,
                intItem(440, static_cast<NyInt32>(transparency.serializeOut())));
}

void NyDbLayerTableRecord::removeTransparencyOverride(const NyDbObjectId& viewportId)
{
  dropOverride(this, kAlpha, viewportId);
}

void NyDbLayerTableRecord::removeViewportOverrides(const NyDbObjectId& viewportId)
{
  for (const OverrideKind* kind : kAllKinds)
    dropOverride(this, *kind, viewportId);
}

void NyDbLayerTableRecord::removeAllOverrides()
{
  assertWriteEnabled();
  NyDbObjectPtr dictObject = extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return;
  for (const OverrideKind* kind : kAllKinds)
  {
    NyDbObjectId id = dict->remove(kind->key);
    if (NyDbObjectPtr record = id.openObject(NyDb::kForWrite)) record->erase();
  }
}

bool NyDbLayerTableRecord::hasOverrides(const NyDbObjectId& viewportId) const
{
  for (const OverrideKind* kind : kAllKinds)
    if (!findOverride(this, *kind, viewportId).isNull()) return true;
  return false;
}

bool NyDbLayerTableRecord::hasAnyOverrides() const
{
  assertReadEnabled();
  NyDbObjectPtr dictObject = extensionDictionary().openObject();
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return false;
  for (const OverrideKind* kind : kAllKinds)
    if (dict->has(kind->key)) return true;
  return false;
}

bool NyDbLayerTableRecord::isReconciled() const
{
  NyDbXrecordPtr record = readXrecord(this, NyDbNames::kLayerReconciled);
  if (record.isNull()) return false;
  NyResBufPtr chain = record->rbChain(database());
  return !chain.isNull() && chain->restype() == 290 && chain->getBool();
}

void NyDbLayerTableRecord::setIsReconciled(bool reconciled)
{
  assertWriteEnabled();
  NyDbXrecordPtr record = nyDbGetExtensionXrecord(this, NyDbNames::kLayerReconciled, 1);
  if (record.isNull()) throw NyError(eNotApplicable);
  NyResBufPtr flag = NyResBuf::newRb(290);
  flag->setBool(reconciled);
  record->setFromRbChain(flag.get(), database());
}

// ----- DXF -----

NyResult NyDbLayerTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbLayerTableRecord")) return eOk;
  NyDbLayerTableRecordImpl* layer = layerImpl();
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      layer->setNameRaw(name);
      break;
    }
    case 70:
      layer->setFlags(static_cast<NyUInt8>(filer->rdInt16() & 0xFF));
      break;
    case 62:
    {
      NyInt16 index = filer->rdInt16();
      layer->m_off = index < 0;
      if (index < 0) index = static_cast<NyInt16>(-index);
      layer->m_color.setColorIndex(index >= 1 && index <= 255 ? index : 7);
      break;
    }
    case 420:
    {
      NyUInt32 rgb = static_cast<NyUInt32>(filer->rdInt32());
      layer->m_color.setRGB(static_cast<NyUInt8>(rgb >> 16), static_cast<NyUInt8>(rgb >> 8),
                            static_cast<NyUInt8>(rgb));
      break;
    }
    case 6:
    {
      NyString name;
      filer->rdString(name);
      NyDbDatabase* db = filer->database() ? filer->database() : layer->m_pDatabase;
      NyDbObjectPtr table = db ? db->getLinetypeTableId().openObject() : NyDbObjectPtr();
      if (NyDbSymbolTable* linetypes = NyDbSymbolTable::cast(table.get()))
        layer->m_linetypeId = linetypes->getAt(name);
      break;
    }
    case 290:
      layer->m_plottable = filer->rdBool();
      break;
    case 370:
      layer->m_lineWeightIndex =
          nyDbLineWeightToIndex(static_cast<NyDb::LineWeight>(filer->rdInt16()));
      break;
    case 390:
      layer->m_plotStyleNameId = filer->rdObjectId();
      break;
    case 347:
      layer->m_materialId = filer->rdObjectId();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbLayerTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbLayerTableRecordImpl* layer = layerImpl();
  int version = filer->dwgVersion();
  filer->wrInt16(62, colorIndexForFiling(true));
  if (version >= NyDb::kDHL_1800a && layer->m_color.colorMethod() == NyCmEntityColor::kByColor)
    filer->wrInt32(420, static_cast<NyInt32>(layer->m_color.color() & 0xFFFFFF));
  NyDbObjectPtr linetype = linetypeObjectId().openObject();
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(linetype.get());
  filer->wrName(6, record ? record->getName() : NyString());
  if (version < NyDb::kDHL_1500) return;
  bool plottable = isPlottable();
  if (!plottable || filer->includesDefaultValues()) filer->wrBool(290, plottable);
  filer->wrInt16(370, static_cast<NyInt16>(lineWeight()));
  filer->wrObjectId(390, layer->m_plotStyleNameId);
  if (version >= NyDb::kDHL_2100a) filer->wrObjectId(347, layer->m_materialId);
}

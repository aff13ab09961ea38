// NyDbIndex: the index base with its time stamp and filing, and the layer filter.
#include "NyDbIndex.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbLayerIndex.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"

#include <cmath>

NY_DB_CONS_DEFINE_MEMBERS(NyDbIndex, NyDbObject, NyDbNames::kIndexClass, NyDb::kDHL_1013, 0, 0,
                          L"INDEX", L"AutoCAD 2000", 384)
NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbFilter, NyDbObject, NyDbNames::kFilterClass, 0, 0, 0, L"", L"", 0)
NY_DB_CONS_DEFINE_MEMBERS(NyDbLayerFilter, NyDbFilter, NyDbNames::kLayerFilterObjectClass,
                          NyDb::kDHL_1013, 0, 0x8000, NyDbNames::kLayerFilterDxf,
                          L"VuduvuROZ Classes", 384)

namespace
{
constexpr NyUInt32 kLastMillisecond = 86399999;
constexpr double kMillisecondsPerDay = 86400000.0;
} // namespace

NyDbIndex::NyDbIndex() : NyDbObject(new NyDbIndexImpl()) {}

NyDbIndex::NyDbIndex(NyDbIndexImpl* impl) : NyDbObject(impl) {}

NyTimeStamp NyDbIndex::lastUpdated() const
{
  assertReadEnabled();
  return indexImpl()->m_lastUpdated;
}

void NyDbIndex::setLastUpdated(const NyTimeStamp& stamp)
{
  assertWriteEnabled();
  indexImpl()->m_lastUpdated = stamp;
}

NyTimeStamp NyDbIndex::lastUpdatedUniversal() const
{
  NyTimeStamp stamp = lastUpdated();
  stamp.localToUniversal();
  return stamp;
}

void NyDbIndex::setLastUpdatedUniversal(const NyTimeStamp& stamp)
{
  NyTimeStamp local = stamp;
  local.universalToLocal();
  setLastUpdated(local);
}

bool NyDbIndex::isUpToDate() const
{
  NyDbDatabase* db = impl()->m_pDatabase;
  if (!db) return false;
  NyTimeStamp update = db->dbImpl()->m_TDUUPDATE;
  update.universalToLocal();
  const NyTimeStamp& own = indexImpl()->m_lastUpdated;
  return !(own < update);
}

NyDbFilteredBlockIteratorPtr NyDbIndex::newIterator(const NyDbFilter*) const
{
  throw NyError(eNotApplicable);
}

void NyDbIndex::rebuildAll(NyDbIndexUpdateData*) {}

void NyDbIndex::rebuildChanged(NyDbBlockChangeIterator*) {}

NyResult NyDbIndex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  stamp.setJulianDay(static_cast<NyUInt32>(filer->rdInt32()));
  stamp.setMsecsPastMidnight(std::min(static_cast<NyUInt32>(filer->rdInt32()), kLastMillisecond));
  return eOk;
}

void NyDbIndex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  filer->wrInt32(static_cast<NyInt32>(stamp.julianDay()));
  filer->wrInt32(static_cast<NyInt32>(stamp.msecsPastMidnight()));
}

NyResult NyDbIndex::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kIndexClass))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    if (filer->nextItem() != 40) continue;
    const double date = filer->rdDouble();
    if (date < 0.0 || !std::isfinite(date) || date > 4294967295.0) continue;
    const double day = std::floor(date);
    const double msecs =
        std::min((date - day) * kMillisecondsPerDay, static_cast<double>(kLastMillisecond));
    indexImpl()->m_lastUpdated.setJulianDate(static_cast<NyUInt32>(day),
                                             static_cast<NyUInt32>(msecs));
  }
  return eOk;
}

void NyDbIndex::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kIndexClass));
  const NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  filer->wrDouble(40, stamp.julianDay() + stamp.msecsPastMidnight() / kMillisecondsPerDay);
}

// ---------------------------------------------------------------------------------------------
// Filter base

NyResult NyDbFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(NyString(NyDbNames::kFilterClass)))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbFilter::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kFilterClass));
}

// ---------------------------------------------------------------------------------------------
// Layer filter

NyDbLayerFilter::NyDbLayerFilter() = default;

NyRxClass* NyDbLayerFilter::requiredIndexClass() const
{
  return NyDbLayerIndex::desc();
}

bool NyDbLayerFilter::allLayersExist(NyDbDatabase* database) const
{
  assertReadEnabled();
  if (!database) database = this->database();
  if (!database) return false;
  NyDbObjectPtr object = database->getLayerTableId().openObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return false;
  for (const NyString& name : m_layers)
    if (!table->has(name)) return false;
  return true;
}

void NyDbLayerFilter::addLayerName(const NyString& layerName)
{
  assertWriteEnabled();
  m_layers.push_back(layerName);
}

void NyDbLayerFilter::removeLayerName(const NyString& layerName)
{
  assertWriteEnabled();
  for (auto it = m_layers.begin(); it != m_layers.end(); ++it)
    if (*it == layerName)
    {
      m_layers.erase(it);
      return;
    }
}

NyString NyDbLayerFilter::layerNameAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || static_cast<size_t>(index) >= m_layers.size()) throw NyError(eInvalidIndex);
  return m_layers[static_cast<size_t>(index)];
}

int NyDbLayerFilter::numLayerNames() const
{
  assertReadEnabled();
  return static_cast<int>(m_layers.size());
}

NyResult NyDbLayerFilter::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dwgInFields(filer);
  if (result != eOk) return result;
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  m_layers.clear();
  for (NyInt32 i = 0; i < count; ++i)
    m_layers.push_back(filer->rdString());
  return eOk;
}

void NyDbLayerFilter::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbFilter::dwgOutFields(filer);
  filer->wrInt32(static_cast<NyInt32>(m_layers.size()));
  for (const NyString& name : m_layers)
    filer->wrString(name);
}

NyResult NyDbLayerFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kLayerFilterObjectClass))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    if (filer->nextItem() != 8) continue;
    NyString name;
    filer->rdString(name);
    m_layers.push_back(name);
  }
  return eOk;
}

void NyDbLayerFilter::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbFilter::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kLayerFilterObjectClass));
  for (const NyString& name : m_layers)
    filer->wrString(8, name);
}

// ---------------------------------------------------------------------------------------------
// Registry of indexes and filters

namespace
{
// The sub-dictionary of the object's extension dictionary under the key; null when either is
// missing.
NyDbDictionaryPtr subDictionary(const NyDbObject* owner, const wchar_t* key, NyDb::OpenMode mode)
{
  NyDbObjectPtr extObject = owner->extensionDictionary().openObject(NyDb::kForRead);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (!ext) return NyDbDictionaryPtr();
  NyDbObjectPtr sub = ext->getAt(NyString(key), mode);
  return NyDbDictionaryPtr(NyDbDictionary::cast(sub.get()));
}

void addEntry(NyDbObject* owner, const wchar_t* key, NyDbObject* entry, const NyString& entryKey)
{
  owner->createExtensionDictionary();
  NyDbObjectPtr extObject = owner->extensionDictionary().safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  NyDbDictionaryPtr sub = NyDbDictionary::cast(ext->getAt(NyString(key), NyDb::kForWrite).get());
  if (sub.isNull())
  {
    sub = nyDbCreateObject<NyDbDictionary>();
    sub->setTreatElementsAsHard(true);
    ext->setAt(NyString(key), sub.get());
  }
  sub->setAt(entryKey, entry);
}

// The entries in insertion order.
std::vector<NyDbObjectId> entriesOf(const NyDbObject* owner, const wchar_t* key)
{
  std::vector<NyDbObjectId> ids;
  NyDbDictionaryPtr sub = subDictionary(owner, key, NyDb::kForRead);
  if (sub.isNull()) return ids;
  for (NyDbDictionaryIteratorPtr it = sub->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
    ids.push_back(it->objectId());
  return ids;
}

template <class T>
NySmartPtr<T> entryOfClass(const NyDbObject* owner, const wchar_t* key, const NyRxClass* cls,
                           NyDb::OpenMode mode)
{
  for (const NyDbObjectId& id : entriesOf(owner, key))
  {
    NyDbObjectPtr object = id.openObject(mode);
    if (object.isNull()) continue;
    T* entry = T::cast(object.get());
    if (!entry) throw NyError(eNotThatKindOfClass);
    if (entry->isA() == cls) return NySmartPtr<T>(entry);
  }
  return NySmartPtr<T>();
}

template <class T>
NySmartPtr<T> entryAt(const NyDbObject* owner, const wchar_t* key, int position,
                      NyDb::OpenMode mode)
{
  const std::vector<NyDbObjectId> ids = entriesOf(owner, key);
  if (position < 0 || static_cast<size_t>(position) >= ids.size()) return NySmartPtr<T>();
  NyDbObjectPtr object = ids[static_cast<size_t>(position)].safeOpenObject(mode);
  T* entry = T::cast(object.get());
  if (!entry) throw NyError(eNotThatKindOfClass);
  return NySmartPtr<T>(entry);
}

template <class T> void removeEntry(NyDbObject* owner, const wchar_t* key, const NyRxClass* cls)
{
  NySmartPtr<T> entry = entryOfClass<T>(owner, key, cls, NyDb::kForWrite);
  if (entry.isNull()) return;
  NyDbDictionaryPtr sub = subDictionary(owner, key, NyDb::kForWrite);
  if (sub.isNull() || sub->numEntries() != 1)
  {
    entry->erase(true);
    return;
  }
  entry = nullptr;
  sub->erase(true);
  sub = nullptr;
  NyDbObjectPtr extObject = owner->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (ext && ext->numEntries() == 0) ext->erase(true);
}
} // namespace

void nyDbAddBlockIndex(NyDbObject* block, NyDbIndex* index)
{
  addEntry(block, NyDbNames::kIndexDict, index, NyString(L"*A"));
}

void nyDbRemoveBlockIndex(NyDbObject* block, const NyRxClass* indexClass)
{
  removeEntry<NyDbIndex>(block, NyDbNames::kIndexDict, indexClass);
}

NyDbIndexPtr nyDbBlockIndex(const NyDbObject* block, const NyRxClass* indexClass,
                            NyDb::OpenMode mode)
{
  return entryOfClass<NyDbIndex>(block, NyDbNames::kIndexDict, indexClass, mode);
}

NyDbIndexPtr nyDbBlockIndexAt(const NyDbObject* block, int position, NyDb::OpenMode mode)
{
  return entryAt<NyDbIndex>(block, NyDbNames::kIndexDict, position, mode);
}

int nyDbBlockIndexCount(const NyDbObject* block)
{
  return static_cast<int>(entriesOf(block, NyDbNames::kIndexDict).size());
}

void nyDbAddReferenceFilter(NyDbObject* reference, NyDbFilter* filter)
{
  const NyRxClass* spatial = nyClassByName(NyString(NyDbNames::kSpatialFilterClass));
  const bool isSpatial = spatial && filter->isA() == spatial;
  addEntry(reference, NyDbNames::kFilterDict, filter,
           NyString(isSpatial ? NyDbNames::kSpatialDict : L"*A"));
}

void nyDbRemoveReferenceFilter(NyDbObject* reference, const NyRxClass* filterClass)
{
  removeEntry<NyDbFilter>(reference, NyDbNames::kFilterDict, filterClass);
}

NySmartPtr<NyDbFilter> nyDbReferenceFilter(const NyDbObject* reference,
                                           const NyRxClass* filterClass, NyDb::OpenMode mode)
{
  return entryOfClass<NyDbFilter>(reference, NyDbNames::kFilterDict, filterClass, mode);
}

NySmartPtr<NyDbFilter> nyDbReferenceFilterAt(const NyDbObject* reference, int position,
                                             NyDb::OpenMode mode)
{
  return entryAt<NyDbFilter>(reference, NyDbNames::kFilterDict, position, mode);
}

int nyDbReferenceFilterCount(const NyDbObject* reference)
{
  return static_cast<int>(entriesOf(reference, NyDbNames::kFilterDict).size());
}

void nyDbUpdateAllIndexes(NyDbDatabase* database)
{
  std::vector<NyDbObjectId> blocks;
  {
    NyDbObjectPtr tableObject = database->getBlockTableId().safeOpenObject();
    const NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      blocks.push_back(it->getRecordId());
  }
  {
    NyDbObjectPtr model = database->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    if (database->getINDEXCTL() & 1)
    {
      if (nyDbBlockIndex(model.get(), NyDbLayerIndex::desc(), NyDb::kForRead).isNull())
      {
        NyRxClass* cls = NyDbLayerIndex::desc();
        if (!cls) throw NyError(eNotInitializedYet);
        NyRxObjectPtr created = cls->create();
        nyDbAddBlockIndex(model.get(), NyDbIndex::cast(created.get()));
      }
    }
    else
      nyDbRemoveBlockIndex(model.get(), NyDbLayerIndex::desc());
  }
  NyDbIndexUpdateData updateData;
  const NyTimeStamp updated = database->getTDUUPDATE();
  for (const NyDbObjectId& blockId : blocks)
  {
    NyDbObjectPtr block = blockId.openObject(NyDb::kForRead);
    if (block.isNull()) continue;
    updateData.setBlockId(blockId);
    const int count = nyDbBlockIndexCount(block.get());
    for (int position = 0; position < count; ++position)
    {
      NyDbIndexPtr index = nyDbBlockIndexAt(block.get(), position, NyDb::kForWrite);
      if (index.isNull()) continue;
      index->rebuildAll(&updateData);
      index->setLastUpdatedUniversal(updated);
    }
  }
}

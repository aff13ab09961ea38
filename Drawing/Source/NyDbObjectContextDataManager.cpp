// NyDbObjectContextDataManager: sub-managers of context data, their storage in the extension
// dictionary and their record for in-memory filers.
#include "NyDbObjectContextDataManager.h"

#include "NyDbAnnotationScale.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbObject.h"
#include "NyDbObjectContext.h"
#include "NyDbStub.h"
#include "NyRxClass.h"

#include <set>

namespace
{
// The identifier of a context as an id (contexts of drawing scales are identified by the
// scale object's id).
NyDbObjectId identifierId(const NyDbObjectContext* context)
{
  return NyDbObjectId(reinterpret_cast<NyDbStub*>(context->uniqueIdentifier()));
}

bool matches(const NyDbContextDataEntry& entry, const NyDbObjectId& wanted)
{
  if (entry.m_pData.isNull()) return false;
  const NyDbObjectContext* own = entry.m_pData->context();
  return own && identifierId(own) == wanted;
}

// Opens the id for write; the object-id error when it cannot be opened.
NyDbObjectPtr openForWrite(const NyDbObjectId& id, bool openErased = false)
{
  return id.safeOpenObject(NyDb::kForWrite, openErased);
}

NyDbDictionaryPtr openDictionary(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  NyDbObjectPtr object = id.safeOpenObject(mode);
  NyDbDictionary* dict = NyDbDictionary::cast(object.get());
  if (!dict) throw NyError(eNotThatKindOfClass);
  return NyDbDictionaryPtr(dict);
}

// The dictionary stored under the key in `parent`, created when missing; open for write.
NyDbDictionaryPtr subDictionary(NyDbDictionary* parent, const NyString& key)
{
  NyDbObjectPtr object = parent->getAt(key, NyDb::kForWrite);
  if (NyDbDictionary* dict = NyDbDictionary::cast(object.get())) return NyDbDictionaryPtr(dict);
  NyDbDictionaryPtr dict(new NyDbDictionary(), kNyRxObjAttach);
  parent->setAt(key, dict.get());
  return dict;
}

bool isLive(const NyDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}

NyDbObjectContextDataPtr cloneData(const NyDbObjectContextData* data)
{
  NyRxObjectPtr copy = data->clone();
  NyDbObjectContextData* cast = NyDbObjectContextData::cast(copy.get());
  if (!cast) throw NyError(eNotThatKindOfClass);
  return NyDbObjectContextDataPtr(cast);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Sub-manager

NyDbContextDataSubManager::NyDbContextDataSubManager(const NyString& collectionName)
    : m_collectionName(collectionName)
{
}

NyDbContextDataSubManager::~NyDbContextDataSubManager() = default;

std::vector<NyDbContextDataEntry>::const_iterator
NyDbContextDataSubManager::find(const NyDbObjectContext* context) const
{
  if (!context) return m_entries.end();
  const NyDbObjectId wanted = identifierId(context);
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    if (matches(*it, wanted)) return it;
  return m_entries.end();
}

void NyDbContextDataSubManager::addContextData(NyDbObjectContextData* data)
{
  if (!data) return;
  if (!data->isDBRO())
  {
    m_entries.push_back({NyDbObjectId(), NyDbObjectContextDataPtr(data)});
    return;
  }
  if (!NyDbObjectContextData::cast(data)) throw NyError(eNotThatKindOfClass);
  NyDbObjectContext* context = data->context();
  if (!context) return;
  NyDbObjectContextDataPtr copy = cloneData(data);
  copy->setContext(context);
  m_entries.push_back({data->objectId(), copy});
}

bool NyDbContextDataSubManager::hasContext(const NyDbObjectContext* context) const
{
  return find(context) != m_entries.end();
}

NyDbObjectContextDataPtr
NyDbContextDataSubManager::getContextData(const NyDbObjectContext* context) const
{
  auto it = find(context);
  return it == m_entries.end() ? NyDbObjectContextDataPtr() : it->m_pData;
}

NyDbObjectContextDataPtr NyDbContextDataSubManager::getDefaultContextData() const
{
  for (const NyDbContextDataEntry& entry : m_entries)
    if (!entry.m_pData.isNull() && entry.m_pData->isDefaultContextData()) return entry.m_pData;
  return NyDbObjectContextDataPtr();
}

NyResult NyDbContextDataSubManager::setDefaultContext(const NyDbObjectContext* context)
{
  if (find(context) == m_entries.end()) return eKeyNotFound;
  const NyDbObjectId wanted = identifierId(context);
  for (NyDbContextDataEntry& entry : m_entries)
    if (!entry.m_pData.isNull()) entry.m_pData->setIsDefault(matches(entry, wanted));
  return eOk;
}

NyResult NyDbContextDataSubManager::removeContextData(const NyDbObjectContext* context)
{
  auto found = find(context);
  if (found == m_entries.end()) return eKeyNotFound;
  const bool wasDefault = found->m_pData->isDefaultContextData();
  if (isLive(found->m_storedId)) openForWrite(found->m_storedId)->erase();
  m_entries.erase(found);
  if (wasDefault && !m_entries.empty() && !m_entries.front().m_pData.isNull())
    m_entries.front().m_pData->setIsDefault(true);
  return eOk;
}

void NyDbContextDataSubManager::removeAllContextData(bool all)
{
  if (all)
  {
    for (const NyDbContextDataEntry& entry : m_entries)
      if (!entry.m_storedId.isNull()) openForWrite(entry.m_storedId, true)->erase();
    m_entries.clear();
    return;
  }
  size_t keep = m_entries.size();
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (!m_entries[i].m_pData.isNull() && m_entries[i].m_pData->isDefaultContextData()) keep = i;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (i != keep && !m_entries[i].m_storedId.isNull())
      openForWrite(m_entries[i].m_storedId, true)->erase();
  if (keep == m_entries.size())
  {
    m_entries.clear();
    return;
  }
  NyDbContextDataEntry kept = m_entries[keep];
  m_entries.clear();
  m_entries.push_back(kept);
}

// ---------------------------------------------------------------------------------------------
// Manager

NyDbObjectContextDataManager::NyDbObjectContextDataManager() = default;

NyDbObjectContextDataManager::~NyDbObjectContextDataManager()
{
  clear();
}

void NyDbObjectContextDataManager::clear()
{
  for (auto& item : m_subManagers)
    delete item.second;
  m_subManagers.clear();
}

NyDbContextDataSubManager*
NyDbObjectContextDataManager::getSubManager(const NyString& collectionName) const
{
  auto it = m_subManagers.find(collectionName);
  return it == m_subManagers.end() ? nullptr : it->second;
}

NyResult NyDbObjectContextDataManager::addSubManager(NyDbContextDataSubManager* subManager)
{
  if (!subManager) return eInvalidInput;
  const NyString name = subManager->collectionName();
  if (m_subManagers.count(name)) return eDuplicateKey;
  m_subManagers[name] = subManager;
  return eOk;
}

void NyDbObjectContextDataManager::loadFromExtensionDictionary(NyDbObject* object)
{
  NyDbObjectPtr extObject = object->extensionDictionary().openObject();
  NyDbDictionary* extDict = NyDbDictionary::cast(extObject.get());
  if (!extDict) return;
  m_dictionaryId = extDict->getAt(NyDbNames::kContextDataManager);
  NyDbObjectPtr managerObject = m_dictionaryId.openObject();
  NyDbDictionary* managerDict = NyDbDictionary::cast(managerObject.get());
  if (!managerDict) return;
  // The stored data name their scales by id: the collections must know every scale first.
  if (NyDbDatabase* db = object->database())
    synchronizeScaleCollections(db->getScaleListDictionaryId(true));

  for (NyDbDictionaryIteratorPtr it = managerDict->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
  {
    if (it->objectId().isErased()) continue;
    const NyString name = it->name();
    NyDbContextDataSubManager* sub = getSubManager(name);
    const bool isNew = sub == nullptr;
    if (isNew)
      sub = new NyDbContextDataSubManager(name);
    else
      sub->m_entries.clear();
    try
    {
      sub->m_dictionaryId = it->objectId();
      NyDbDictionaryPtr collection = openDictionary(sub->m_dictionaryId, NyDb::kForRead);
      std::vector<NyDbObjectId> stale;
      for (NyDbDictionaryIteratorPtr entry =
               collection->newIterator(NyDbDictionary::kInsertionOrder);
           !entry->done(); entry->next())
      {
        NyDbObjectPtr stored = entry->objectId().openObject();
        NyDbObjectContextData* data = NyDbObjectContextData::cast(stored.get());
        if (!data || !data->context())
          stale.push_back(entry->objectId());
        else
          sub->addContextData(data);
      }
      if (!stale.empty())
      {
        collection->upgradeOpen();
        // The objects stay in the database; only the dictionary lets go of them.
        for (const NyDbObjectId& id : stale)
          collection->remove(id);
      }
    }
    catch (...)
    {
      if (isNew) delete sub;
      throw;
    }
    m_subManagers[name] = sub;
  }
}

void NyDbObjectContextDataManager::prepareExtensionDictionary(NyDbObject* object)
{
  if (object->extensionDictionary().isNull())
  {
    const bool wasWrite = object->isWriteEnabled();
    if (!wasWrite) object->upgradeOpen();
    object->createExtensionDictionary();
  }
  NyDbDictionaryPtr extDict = openDictionary(object->extensionDictionary(), NyDb::kForWrite);
  NyDbDictionaryPtr managerDict = subDictionary(extDict.get(), NyDbNames::kContextDataManager);
  m_dictionaryId = managerDict->objectId();
  for (auto& item : m_subManagers)
  {
    NyDbContextDataSubManager* sub = item.second;
    NyDbDictionaryPtr collection = subDictionary(managerDict.get(), item.first);
    sub->m_dictionaryId = collection->objectId();
    for (NyDbContextDataEntry& entry : sub->m_entries)
    {
      if (entry.m_storedId.isNull()) continue;
      NyDbObjectPtr stored;
      if (entry.m_storedId.openObject(stored, NyDb::kForWrite, true) != eOk || stored->isErased() ||
          stored->ownerId() != sub->m_dictionaryId)
        entry.m_storedId = NyDbObjectId();
    }
  }
}

NyResult NyDbObjectContextDataManager::saveToExtensionDictionary(NyDbObject* object)
{
  if (!object->database()) return eNotInDatabase;
  if (m_subManagers.empty())
  {
    const NyDbObjectId extId = object->extensionDictionary();
    if (extId.isValid())
    {
      NyDbObjectPtr extObject = extId.safeOpenObject(NyDb::kForWrite);
      if (NyDbDictionary* extDict = NyDbDictionary::cast(extObject.get()))
        extDict->remove(NyString(NyDbNames::kContextDataManager));
    }
    m_dictionaryId = NyDbObjectId();
    return eOk;
  }
  prepareExtensionDictionary(object);
  NyDbDictionaryPtr managerDict = openDictionary(m_dictionaryId, NyDb::kForWrite);
  for (auto& item : m_subManagers)
  {
    NyDbContextDataSubManager* sub = item.second;
    NyDbDictionaryPtr collection = openDictionary(sub->m_dictionaryId, NyDb::kForWrite);
    std::set<NyDbObjectId> unclaimed;
    for (NyDbDictionaryIteratorPtr it = collection->newIterator(NyDbDictionary::kInsertionOrder);
         !it->done(); it->next())
      if (!it->objectId().isErased()) unclaimed.insert(it->objectId());

    for (NyDbContextDataEntry& entry : sub->m_entries)
    {
      if (entry.m_pData.isNull()) continue;
      NyDbObjectPtr stored;
      const bool opened =
          !entry.m_storedId.isNull() && entry.m_storedId.openObject(stored, NyDb::kForWrite) == eOk;
      if (!opened || stored->isA() != entry.m_pData->isA())
      {
        NyDbObjectContextDataPtr copy = cloneData(entry.m_pData.get());
        // The context is a cache that copying does not carry.
        copy->setContext(entry.m_pData->context());
        entry.m_storedId = collection->setAt(NyString(L"*"), copy.get());
      }
      else
      {
        stored->copyFrom(entry.m_pData.get());
        NyDbObjectContextData::cast(stored.get())->setContext(entry.m_pData->context());
        unclaimed.erase(entry.m_storedId);
      }
    }
    for (const NyDbObjectId& id : unclaimed)
    {
      collection->remove(id);
      NyDbObjectPtr left;
      if (id.openObject(left, NyDb::kForWrite) == eOk) left->erase();
    }
  }
  return eOk;
}

void NyDbObjectContextDataManager::writeToFiler(NyDbDwgFiler* filer) const
{
  filer->wrHardPointerId(m_dictionaryId);
  filer->wrInt32(static_cast<NyInt32>(m_subManagers.size()));
  NyDbDatabase* db = filer->database();
  NyDbObjectContextManager* contexts = db ? db->objectContextManager() : nullptr;
  for (const auto& item : m_subManagers)
  {
    const NyDbContextDataSubManager* sub = item.second;
    if (contexts && !contexts->contextCollection(item.first))
    {
      // A collection the database does not know is written as an empty placeholder.
      filer->wrString(NyString(NyDbNames::kAnnotationScales));
      filer->wrHardPointerId(NyDbObjectId());
      filer->wrInt32(0);
      continue;
    }
    filer->wrString(item.first);
    filer->wrHardPointerId(sub->m_dictionaryId);
    filer->wrInt32(static_cast<NyInt32>(sub->m_entries.size()));
    for (const NyDbContextDataEntry& entry : sub->m_entries)
    {
      filer->wrHardPointerId(entry.m_storedId);
      filer->wrString(entry.m_pData->isA()->name());
      entry.m_pData->dwgOutContextFields(filer);
    }
  }
}

void NyDbObjectContextDataManager::readFromFiler(NyDbDwgFiler* filer)
{
  const bool copy = filer->filerType() == NyDb::kCopyFiler;
  const NyDbObjectId dictionaryId = filer->rdHardPointerId();
  if (!copy) m_dictionaryId = dictionaryId;
  clear();
  const NyInt32 count = filer->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
  {
    const NyString name = filer->rdString();
    NyDbContextDataSubManager* sub = new NyDbContextDataSubManager(name);
    auto existing = m_subManagers.find(name);
    if (existing != m_subManagers.end())
    {
      delete existing->second;
      existing->second = sub;
    }
    else
      m_subManagers[name] = sub;
    const NyDbObjectId subDictionaryId = filer->rdHardPointerId();
    if (!copy) sub->m_dictionaryId = subDictionaryId;
    const NyInt32 entries = filer->rdInt32();
    if (entries < 0) throw NyError(eInvalidInput);
    for (NyInt32 j = 0; j < entries; ++j)
    {
      const NyDbObjectId storedId = filer->rdHardPointerId();
      const NyString className = filer->rdString();
      NyRxObjectPtr created = nyCreateObjectOfClassName(className, NyString());
      NyDbObjectContextData* data = NyDbObjectContextData::cast(created.get());
      if (!data) throw NyError(eNotThatKindOfClass);
      data->dwgInContextFields(filer);
      sub->m_entries.push_back({copy ? NyDbObjectId() : storedId, NyDbObjectContextDataPtr(data)});
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Iterator

NyDbContextDataIterator::NyDbContextDataIterator(const NyDbContextDataSubManager* subManager)
    : m_pEntries(subManager ? &subManager->m_entries : nullptr), m_current(0)
{
}

bool NyDbContextDataIterator::done() const
{
  return !m_pEntries || m_current >= m_pEntries->size();
}

bool NyDbContextDataIterator::next()
{
  if (done()) return false;
  ++m_current;
  return !done();
}

NyDbObjectContextDataPtr NyDbContextDataIterator::contextData() const
{
  return done() ? NyDbObjectContextDataPtr() : (*m_pEntries)[m_current].m_pData;
}

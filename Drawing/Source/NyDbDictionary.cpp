// NyDbDictionary: keyed entries with case-insensitive keys, anonymous keys and filing; the
// dictionary with a default entry and the place holder.
#include "NyDbDictionary.h"

#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbStub.h"
#include "NyDbSymbolTableRecord.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbDictionary, NyDbObject, 42)
NY_DB_CONS_DEFINE_MEMBERS(NyDbDictionaryWithDefault, NyDbDictionary, L"AcDbDictionaryWithDefault",
                          0, 0, 0, L"ACDBDICTIONARYWDFLT", L"", 0)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbPlaceHolder, NyDbObject, 80)

int NyDbDictionaryImpl::indexOf(const NyString& key) const
{
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (nyDbCompareSymbolNames(m_entries[i].first, key) == 0) return static_cast<int>(i);
  return -1;
}

int NyDbDictionaryImpl::indexOf(const NyDbObjectId& id) const
{
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].second == id) return static_cast<int>(i);
  return -1;
}

NyDbDictionary::NyDbDictionary() : NyDbObject(new NyDbDictionaryImpl()) {}

NyDbDictionary::NyDbDictionary(NyDbDictionaryImpl* impl) : NyDbObject(impl) {}

NyDbDictionaryPtr NyDbDictionary::createObject()
{
  return nyDbCreateObject<NyDbDictionary>();
}

NyDbObjectId NyDbDictionary::getAt(const NyString& key, NyResult* status) const
{
  assertReadEnabled();
  const int index = dictImpl()->indexOf(key);
  if (status) *status = index < 0 ? eKeyNotFound : eOk;
  return index < 0 ? NyDbObjectId() : dictImpl()->m_entries[index].second;
}

NyDbObjectPtr NyDbDictionary::getAt(const NyString& key, NyDb::OpenMode mode) const
{
  return getAt(key).openObject(mode, false);
}

bool NyDbDictionary::has(const NyString& key) const
{
  assertReadEnabled();
  return dictImpl()->indexOf(key) >= 0;
}

bool NyDbDictionary::has(const NyDbObjectId& id) const
{
  assertReadEnabled();
  return dictImpl()->indexOf(id) >= 0;
}

NyUInt32 NyDbDictionary::numEntries() const
{
  assertReadEnabled();
  return static_cast<NyUInt32>(dictImpl()->m_entries.size());
}

bool NyDbDictionary::nameAt(const NyDbObjectId& id, NyString& key) const
{
  assertReadEnabled();
  const int index = dictImpl()->indexOf(id);
  if (index < 0) return false;
  key = dictImpl()->m_entries[index].first;
  return true;
}

NyDbObjectId NyDbDictionary::setAt(const NyString& key, NyDbObject* object)
{
  assertWriteEnabled();
  if (!object) throw NyError(eNullObjectPointer);
  NyDbDatabase* db = database();
  if (!db) throw NyError(eNotInDatabase);
  NyDbDictionaryImpl* impl = dictImpl();
  NyString name = key;
  if (!name.isEmpty() && name.getAt(0) == L'*')
  {
    NyString numbered;
    numbered.format(L"*A%u", ++impl->m_anonymousCount);
    name = numbered;
  }
  NyDbObjectId id = object->impl()->m_id;
  if (id.isNull())
    id = db->addNyDbObject(object, objectId());
  else
  {
    if (object->impl()->m_pDatabase != db) throw NyError(eWrongDatabase);
    id.stub()->setOwnerId(objectId());
  }
  const int index = impl->indexOf(name);
  if (index >= 0)
    impl->m_entries[index].second = id;
  else
    impl->m_entries.emplace_back(name, id);
  return id;
}

NyDbObjectId NyDbDictionary::remove(const NyString& key)
{
  assertWriteEnabled();
  NyDbDictionaryImpl* impl = dictImpl();
  const int index = impl->indexOf(key);
  if (index < 0) return NyDbObjectId();
  NyDbObjectId id = impl->m_entries[index].second;
  impl->m_entries.erase(impl->m_entries.begin() + index);
  return id;
}

bool NyDbDictionary::remove(const NyDbObjectId& id)
{
  assertWriteEnabled();
  NyDbDictionaryImpl* impl = dictImpl();
  const int index = impl->indexOf(id);
  if (index < 0) return false;
  impl->m_entries.erase(impl->m_entries.begin() + index);
  return true;
}

bool NyDbDictionary::isTreatElementsAsHard() const
{
  assertReadEnabled();
  return dictImpl()->m_treatElementsAsHard;
}

void NyDbDictionary::setTreatElementsAsHard(bool hard)
{
  assertWriteEnabled();
  dictImpl()->m_treatElementsAsHard = hard;
}

std::vector<std::pair<NyString, NyDbObjectId>> NyDbDictionary::entries() const
{
  assertReadEnabled();
  return dictImpl()->m_entries;
}

NyResult NyDbDictionary::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbDictionaryImpl* impl = dictImpl();
  impl->m_entries.clear();
  impl->m_treatElementsAsHard = filer->rdBool();
  impl->m_anonymousCount = static_cast<NyUInt32>(filer->rdInt32());
  const NyInt32 count = filer->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
  {
    NyString key = filer->rdString();
    impl->m_entries.emplace_back(key, filer->rdSoftOwnershipId());
  }
  return eOk;
}

void NyDbDictionary::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  const NyDbDictionaryImpl* impl = dictImpl();
  filer->wrBool(impl->m_treatElementsAsHard);
  filer->wrInt32(static_cast<NyInt32>(impl->m_anonymousCount));
  filer->wrInt32(static_cast<NyInt32>(impl->m_entries.size()));
  for (const auto& entry : impl->m_entries)
  {
    filer->wrString(entry.first);
    filer->wrSoftOwnershipId(entry.second);
  }
}

NyDbDictionaryWithDefault::NyDbDictionaryWithDefault()
    : NyDbDictionary(new NyDbDictionaryWithDefaultImpl())
{
}

NyDbObjectId NyDbDictionaryWithDefault::defaultId() const
{
  assertReadEnabled();
  return static_cast<NyDbDictionaryWithDefaultImpl*>(impl())->m_defaultId;
}

void NyDbDictionaryWithDefault::setDefaultId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  static_cast<NyDbDictionaryWithDefaultImpl*>(impl())->m_defaultId = id;
}

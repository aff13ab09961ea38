// NyLyLayerFilterManager: building the filter tree from the drawing's records (legacy filters
// merged in) and writing a tree back.
#include "NyLyLayerFilterManager.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"
#include "NyError.h"
#include "NyLyLayerFilterImpl.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

NY_NO_CONS_DEFINE_MEMBERS(NyLyLayerFilterManager, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyLyLayerFilterManagerImpl, NyLyLayerFilterManager)

namespace
{
template <class T> NySmartPtr<T> makeByClass(NyRxClass* cls)
{
  if (cls == nullptr) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = cls->create();
  return NySmartPtr<T>(T::cast(object.get()));
}

NyDbXrecord* asXrecord(const NyDbObjectPtr& object)
{
  NyDbXrecord* xrecord = NyDbXrecord::cast(object.get());
  if (xrecord == nullptr)
    throw NyError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(),
                                     NyDbXrecord::desc());
  return xrecord;
}

// The dictionary stored under the key of the object's extension dictionary, open for read;
// null when either is missing.
NyDbDictionaryPtr filterDictionaryOf(const NyDbObject* owner)
{
  const NyDbObjectId extensionId = owner->extensionDictionary();
  if (extensionId.isNull()) return NyDbDictionaryPtr();
  NyDbObjectPtr extension = extensionId.openObject(NyDb::kForRead);
  NyDbDictionary* dictionary = NyDbDictionary::cast(extension.get());
  if (dictionary == nullptr) return NyDbDictionaryPtr();
  NyDbObjectPtr entry = dictionary->getAt(NyDbNames::kLayerFilterDict, NyDb::kForRead);
  return NyDbDictionaryPtr(NyDbDictionary::cast(entry.get()));
}

void loadFilterTree(const NyDbObject* owner, NyLyLayerFilter* parent, NyLyLayerFilterPtr& current)
{
  NyDbDictionaryPtr records = filterDictionaryOf(owner);
  if (records.isNull()) return;
  NyDbDatabase* database = owner->database();
  for (NyDbDictionaryIteratorPtr it = records->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject(NyDb::kForRead);
    NyDbXrecord* xrecord = asXrecord(object);
    NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord, database);
    bool isCurrent = false;
    if (filer.nextItem() == 290)
      isCurrent = filer.rdBool();
    else
      filer.pushBackItem();
    if (filer.atEndOfSubclass() || filer.nextItem() != 1) continue;
    NyString className;
    filer.rdString(className);
    NyRxDictionaryPtr classes = nyRxClassDictionary();
    NyRxObjectPtr found = classes ? classes->getAt(className) : NyRxObjectPtr();
    NyRxClass* cls = NyRxClass::cast(found.get());
    if (cls == nullptr) continue;
    NyRxObjectPtr instance = cls->create();
    NyLyLayerFilter* filter = NyLyLayerFilter::cast(instance.get());
    if (filter == nullptr)
      throw NyError_NotThatKindOfClass(instance.isNull() ? cls : instance->isA(),
                                       NyLyLayerFilter::desc());
    if (filter->readFrom(&filer) != eOk) continue;
    parent->addNested(filter);
    if (isCurrent) current = filter;
    loadFilterTree(xrecord, filter, current);
  }
}

void saveFilterTree(NyDbDatabase* database, NyDbObject* owner, NyLyLayerFilter* parent,
                    NyLyLayerFilter* current)
{
  const NyDbObjectId extensionId = owner->extensionDictionary();
  if (!extensionId.isNull())
  {
    NyDbObjectPtr extension = extensionId.safeOpenObject(NyDb::kForWrite);
    if (NyDbDictionary* dictionary = NyDbDictionary::cast(extension.get()))
    {
      dictionary->remove(NyString(NyDbNames::kLayerFilterDict));
      dictionary->remove(NyString(NyDbNames::kLegacyLayerFilters));
    }
  }
  NyDbDictionaryPtr records;
  for (const NyLyLayerFilterPtr& filter : parent->nestedFilters())
  {
    if (filter->isGenerated()) continue;
    if (records.isNull())
    {
      records = makeByClass<NyDbDictionary>(NyDbDictionary::desc());
      if (owner->extensionDictionary().isNull()) owner->createExtensionDictionary();
      NyDbObjectPtr extension = owner->extensionDictionary().safeOpenObject(NyDb::kForWrite);
      NyDbDictionary::cast(extension.get())->setAt(NyDbNames::kLayerFilterDict, records.get());
    }
    NyDbXrecordPtr xrecord = makeByClass<NyDbXrecord>(NyDbXrecord::desc());
    NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), database);
    if (filter.get() == current) filer.wrBool(290, true);
    filer.wrString(1, filter->isA()->name());
    filter->writeTo(&filer);
    filer.flush();
    records->setAt(L"*A", xrecord.get());
    saveFilterTree(database, xrecord.get(), filter.get(), current);
  }
  if (!owner->extensionDictionary().isNull()) owner->releaseExtensionDictionary();
}

NyDbObjectPtr openLayerTable(NyDbDatabase* database, NyDb::OpenMode mode)
{
  if (database == nullptr) throw NyError(eNoDatabase);
  return database->getLayerTableId().safeOpenObject(mode);
}
} // namespace

NyResult NyLyLayerFilterManagerImpl::loadFilters(NyLyLayerFilterPtr& root,
                                                 NyLyLayerFilterPtr& current)
{
  if (!m_root.isNull())
  {
    root = m_root;
    current = m_current;
    return eOk;
  }
  m_root = makeByClass<NyLyLayerFilter>(NyLyRootFilter::desc());
  NyLyLayerFilterPtr inUse = makeByClass<NyLyLayerFilter>(NyLyInUseFilter::desc());
  m_root->addNested(inUse.get());
  root = m_root;
  current = m_root;

  NyDbObjectPtr table = openLayerTable(m_database, NyDb::kForRead);
  const NyDbObjectId extensionId = table->extensionDictionary();
  NyDbObjectPtr extension =
      extensionId.isNull() ? NyDbObjectPtr() : extensionId.openObject(NyDb::kForRead);
  NyDbDictionary* extensionDictionary = NyDbDictionary::cast(extension.get());
  if (extensionDictionary == nullptr)
  {
    m_current = m_root;
    return eOk;
  }

  if (extensionDictionary->has(NyString(NyDbNames::kLayerFilterDict)))
    loadFilterTree(table.get(), root.get(), current);

  if (extensionDictionary->has(NyString(NyDbNames::kLegacyLayerFilters)))
  {
    NyLyLayerFilterPtr legacy = makeByClass<NyLyLayerFilter>(NyLyRootFilter::desc());
    convertLegacyLayerFilters(extensionDictionary, legacy.get());
    NyLyLayerFilterArray converted = legacy->nestedFilters();
    std::vector<bool> held(converted.length(), true);
    if (!root->nestedFilters().isEmpty() && !converted.isEmpty())
    {
      for (NyUInt32 i = 0; i < converted.length(); ++i)
      {
        const NyLyLayerFilterArray existing = root->nestedFilters();
        for (NyUInt32 j = 0; j < existing.length() && held[i]; ++j)
        {
          if (existing[j]->name().iCompare(converted[i]->name()) != 0) continue;
          existing[j]->setFilterExpression(converted[i]->filterExpression());
          held[i] = false;
        }
      }
    }
    for (NyUInt32 i = 0; i < converted.length(); ++i)
      if (held[i]) root->addNested(converted[i].get());
  }
  m_root = root;
  m_current = current;
  return eOk;
}

void NyLyLayerFilterManagerImpl::saveFilters(NyLyLayerFilter* root, NyLyLayerFilter* current)
{
  m_root = root;
  m_current = current;
  NyDbObjectPtr table = openLayerTable(m_database, NyDb::kForWrite);
  saveFilterTree(m_database, table.get(), root, current);
}

NyLyLayerFilterManagerPtr nyLayerFilterManagerOf(NyDbDatabase* database)
{
  NyDbDatabaseImpl* impl = NyDbDatabaseImpl::getImpl(database);
  if (impl->m_pLayerFilterManager.isNull())
  {
    NySmartPtr<NyLyLayerFilterManagerImpl> manager =
        makeByClass<NyLyLayerFilterManagerImpl>(NyLyLayerFilterManagerImpl::desc());
    manager->setDatabase(database);
    impl->m_pLayerFilterManager = manager.get();
  }
  return NyLyLayerFilterManagerPtr(NyLyLayerFilterManager::cast(impl->m_pLayerFilterManager.get()));
}

void convertLegacyLayerFilters(const NyDbDictionary* extensionDictionary, NyLyLayerFilter* target)
{
  NyDbObjectPtr entry = extensionDictionary->getAt(NyDbNames::kLegacyLayerFilters, NyDb::kForRead);
  NyDbDictionary* records = NyDbDictionary::cast(entry.get());
  if (records == nullptr) return;
  NyDbDatabase* database = extensionDictionary->database();
  for (NyDbDictionaryIteratorPtr it = records->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject(NyDb::kForRead);
    NyStaticRxObject<NyDbXrecDxfFiler> filer(asXrecord(object), database);
    convertLegacyLayerFilterRecord(&filer, target);
  }
}

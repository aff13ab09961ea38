// NyDbObjectContextPE: the default and the common object-context protocol extensions, and their
// registration.
#include "NyDbObjectContextPE.h"

#include "NyDbFileNames.h"
#include "NyDbObject.h"
#include "NyDbObjectContext.h"
#include "NyDbObjectContextDataManager.h"
#include "NyDbObjectImpl.h"
#include "NyError.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectContextInterface, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyDbObjectContextDefaultPE, NyDbObjectContextInterface)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectContextPE, NyDbObjectContextInterface)

namespace
{
NyDbObjectContextDataManager* managerOf(const NyDbObject* object)
{
  return object && object->impl() ? object->impl()->contextDataManager() : nullptr;
}

NyDbContextDataSubManager* collectionOf(const NyDbObject* object, const NyString& name)
{
  NyDbObjectContextDataManager* manager = managerOf(object);
  return manager ? manager->getSubManager(name) : nullptr;
}

// The default data of the collection, else its first; null when it holds none.
NyDbObjectContextDataPtr defaultOrFirst(const NyDbContextDataSubManager* collection)
{
  if (!collection) return NyDbObjectContextDataPtr();
  NyDbObjectContextDataPtr found = collection->getDefaultContextData();
  if (found.isNull() && !collection->m_entries.empty())
    found = collection->m_entries.front().m_pData;
  return found;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Objects without contexts

bool NyDbObjectContextDefaultPE::supportsCollection(const NyDbObject*, const NyString&) const
{
  return false;
}

bool NyDbObjectContextDefaultPE::hasContext(const NyDbObject*, const NyDbObjectContext&) const
{
  return false;
}

NyResult NyDbObjectContextDefaultPE::addContext(NyDbObject*, const NyDbObjectContext&) const
{
  return eNotApplicable;
}

NyResult NyDbObjectContextDefaultPE::removeContext(NyDbObject*, const NyDbObjectContext&) const
{
  return eNotApplicable;
}

// ---------------------------------------------------------------------------------------------
// Objects with a context-data manager

bool NyDbObjectContextPE::supportsCollection(const NyDbObject* object,
                                             const NyString& collectionName) const
{
  return collectionOf(object, collectionName) != nullptr;
}

bool NyDbObjectContextPE::hasContext(const NyDbObject* object,
                                     const NyDbObjectContext& context) const
{
  NyDbContextDataSubManager* collection = collectionOf(object, context.collectionName());
  return collection && collection->hasContext(&context);
}

NyResult NyDbObjectContextPE::addContext(NyDbObject* object, const NyDbObjectContext& context) const
{
  NyDbObjectContextDataManager* manager = managerOf(object);
  if (!manager) return eNotImplementedYet;
  const NyString name = context.collectionName();
  NyDbContextDataSubManager* collection = manager->getSubManager(name);
  if (!collection)
  {
    collection = new NyDbContextDataSubManager(name);
    manager->addSubManager(collection);
  }
  if (collection->hasContext(&context)) return eOk;
  NyDbObjectContextDataPtr defaultData = collection->getDefaultContextData();
  const NyDbObjectContext* copyFrom = defaultData ? defaultData->context() : nullptr;
  NyDbObjectContextDataPtr data =
      createContextData(object, context, copyFrom ? *copyFrom : context);
  if (data.isNull()) return eOk;
  if (collection->numEntries() == 0) data->setIsDefault(true);
  object->assertWriteEnabled();
  collection->addContextData(data.get());
  if (object->isDBRO()) manager->saveToExtensionDictionary(object);
  return eOk;
}

NyResult NyDbObjectContextPE::removeContext(NyDbObject* object,
                                            const NyDbObjectContext& context) const
{
  NyDbContextDataSubManager* collection = collectionOf(object, context.collectionName());
  if (!collection) return eNotImplementedYet;
  object->assertWriteEnabled();
  if (collection->collectionName().iCompare(NyDbNames::kAnnotationScales) != 0)
    return collection->removeContextData(&context);
  NyDbObjectContextDataPtr previous = collection->getDefaultContextData();
  const NyResult result = collection->removeContextData(&context);
  NyDbObjectContextDataPtr current = collection->getDefaultContextData();
  if (result == eOk && current && current != previous)
    object->impl()->defaultContextDataChanged(object, current.get(), previous.get());
  return result;
}

NyResult NyDbObjectContextPE::setDefaultContext(NyDbObject* object,
                                                const NyDbObjectContext& context) const
{
  if (!managerOf(object)) return eNotImplementedYet;
  NyDbContextDataSubManager* collection = collectionOf(object, context.collectionName());
  if (collection && collection->hasContext(&context)) collection->setDefaultContext(&context);
  return eOk;
}

NyDbObjectContextDataPtr
NyDbObjectContextPE::getDefaultContextData(const NyDbObject* object,
                                           const NyString& collectionName) const
{
  return defaultOrFirst(collectionOf(object, collectionName));
}

NyDbObjectContextDataPtr NyDbObjectContextPE::getContextData(const NyDbObject* object,
                                                             const NyDbObjectContext& context) const
{
  NyDbContextDataSubManager* collection = collectionOf(object, context.collectionName());
  return collection ? collection->getContextData(&context) : NyDbObjectContextDataPtr();
}

void NyDbObjectContextPE::applyDefaultContextData(NyDbObject* object) const
{
  NyDbContextDataSubManager* collection =
      collectionOf(object, NyString(NyDbNames::kAnnotationScales));
  if (!collection || collection->numEntries() == 0) return;
  NyDbObjectContextDataPtr current = collection->getDefaultContextData();
  if (current) object->impl()->defaultContextDataChanged(object, current.get(), current.get());
}

// ---------------------------------------------------------------------------------------------
// Registration

void nyDbObjectContextPEInit()
{
  NyDbObjectContextInterface::rxInit();
  NyDbObjectContextDefaultPE::rxInit();
  NyRxObjectPtr defaultPE = NyDbObjectContextDefaultPE::desc()->create();
  if (defaultPE.isNull()) throw NyError(eNotInitializedYet);
  NyDbObject::desc()->addX(NyDbObjectContextInterface::desc(), defaultPE.get());
  NyDbObjectContextPE::rxInit();
}

void nyDbObjectContextPEUninit()
{
  NyDbObject::desc()->delX(NyDbObjectContextInterface::desc());
  NyDbObjectContextDefaultPE::rxUninit();
  NyDbObjectContextPE::rxUninit();
  NyDbObjectContextInterface::rxUninit();
}

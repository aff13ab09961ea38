// NyDbAnnotationScale: annotation-scale contexts, their two collections and iterators, and the
// synchronisation of the collections with the drawing's scale list.
#include "NyDbAnnotationScale.h"

#include "NyAuditInfo.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbXrecord.h"
#include "NyError.h"
#include "NyResBuf.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

#include <cmath>
#include <cwchar>

NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScale, NyDbObjectContext)
NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScaleView, NyDbAnnotationScale)
NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScaleCollection, NyDbObjectContextCollection)
NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScaleCollectionIterator, NyDbObjectContextCollectionIterator)
NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScaleViewCollection, NyDbObjectContextCollection)
NY_CONS_DEFINE_MEMBERS(NyDbAnnotationScaleViewCollectionIterator,
                       NyDbObjectContextCollectionIterator)

namespace
{
constexpr double kZeroUnits = 1e-10;

NyDbScalePtr openScale(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  NyDbObjectPtr object = id.safeOpenObject(mode);
  NyDbScalePtr scale = NyDbScale::cast(object.get());
  if (scale.isNull()) throw NyError(eNotThatKindOfClass);
  return scale;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Contexts

NyDbAnnotationScalePtr NyDbAnnotationScale::create(const NyString& name, double paperUnits,
                                                   double drawingUnits)
{
  NyDbAnnotationScalePtr scale = NyRxObjectImpl<NyDbAnnotationScale>::createObject();
  scale->m_record.name = name;
  scale->m_record.paperUnits = paperUnits;
  scale->m_record.drawingUnits = drawingUnits;
  return scale;
}

NyString NyDbAnnotationScale::name() const
{
  if (!m_record.name.isEmpty() || m_record.scaleId.isNull()) return m_record.name;
  return openScale(m_record.scaleId, NyDb::kForRead)->scaleName();
}

NyResult NyDbAnnotationScale::setName(const NyString& name)
{
  m_record.name = name;
  if (!m_record.scaleId.isNull()) openScale(m_record.scaleId, NyDb::kForWrite)->setScaleName(name);
  return eOk;
}

std::intptr_t NyDbAnnotationScale::uniqueIdentifier() const
{
  return reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(m_record.scaleId));
}

NyString NyDbAnnotationScale::collectionName() const
{
  return NyString(NyDbNames::kAnnotationScales);
}

double NyDbAnnotationScale::getPaperUnits() const
{
  if (m_record.scaleId.isNull()) return m_record.paperUnits;
  return openScale(m_record.scaleId, NyDb::kForRead)->paperUnits();
}

NyResult NyDbAnnotationScale::setPaperUnits(double units)
{
  if (!(units > 0.0)) return eInvalidInput;
  m_record.paperUnits = units;
  if (!m_record.scaleId.isNull())
    openScale(m_record.scaleId, NyDb::kForWrite)->setPaperUnits(units);
  return eOk;
}

double NyDbAnnotationScale::getDrawingUnits() const
{
  if (m_record.scaleId.isNull()) return m_record.drawingUnits;
  return openScale(m_record.scaleId, NyDb::kForRead)->drawingUnits();
}

NyResult NyDbAnnotationScale::setDrawingUnits(double units)
{
  if (!(units > 0.0)) return eInvalidInput;
  m_record.drawingUnits = units;
  if (!m_record.scaleId.isNull())
    openScale(m_record.scaleId, NyDb::kForWrite)->setDrawingUnits(units);
  return eOk;
}

NyResult NyDbAnnotationScale::getScale(double& result) const
{
  if (!m_record.scaleId.isNull())
  {
    NyDbObjectPtr object = m_record.scaleId.openObject(NyDb::kForRead);
    if (const NyDbScale* scale = NyDbScale::cast(object.get()))
    {
      result = scale->scale();
      return eOk;
    }
  }
  if (std::fabs(m_record.drawingUnits) <= kZeroUnits) return eArithmeticOverflow;
  result = m_record.paperUnits / m_record.drawingUnits;
  return eOk;
}

bool NyDbAnnotationScale::getIsTemporaryScale() const
{
  return m_record.isTemporary;
}

bool NyDbAnnotationScale::matchScaleId(std::intptr_t id) const
{
  return id == uniqueIdentifier();
}

void NyDbAnnotationScale::copyFrom(const NyRxObject* source)
{
  if (const NyDbAnnotationScale* other = NyDbAnnotationScale::cast(source))
    m_record = other->m_record;
  else if (const NyDbScale* scale = NyDbScale::cast(source))
    m_record = scale->record();
}

NyString NyDbAnnotationScaleView::collectionName() const
{
  return NyString(NyDbNames::kAnnotationScaleViewCollection);
}

bool NyDbAnnotationScaleNameLess::operator()(const NyString& a, const NyString& b) const
{
  return std::wcscmp(a.c_str(), b.c_str()) < 0;
}

// ---------------------------------------------------------------------------------------------
// Iterators

void NyDbAnnotationScaleCollectionIterator::attach(NyDbObjectContextCollection* owner,
                                                   const NyDbAnnotationScaleMap* contexts)
{
  m_owner = owner;
  m_contexts = contexts;
  start();
}

NyResult NyDbAnnotationScaleCollectionIterator::start()
{
  if (m_contexts) m_position = m_contexts->begin();
  return eOk;
}

bool NyDbAnnotationScaleCollectionIterator::next()
{
  if (done()) return false;
  ++m_position;
  return true;
}

bool NyDbAnnotationScaleCollectionIterator::done() const
{
  return !m_contexts || m_position == m_contexts->end();
}

NyDbObjectContextPtr NyDbAnnotationScaleCollectionIterator::getContext() const
{
  return done() ? NyDbObjectContextPtr() : m_position->second;
}

// ---------------------------------------------------------------------------------------------
// Collections

NyString NyDbAnnotationScaleCollection::name() const
{
  return NyString(NyDbNames::kAnnotationScales);
}

NyDbObjectContextPtr NyDbAnnotationScaleCollection::currentContext(const NyDbObject*) const
{
  if (m_current.isNull())
  {
    if (!m_database) throw NyError(eNoDatabase);
    m_current = NyDbObjectContextPtr(m_database->getCANNOSCALE().get());
  }
  return m_current;
}

NyResult NyDbAnnotationScaleCollection::setCurrentContext(const NyDbObjectContext* context)
{
  if (!context) return eInvalidInput;
  const NyString name = context->name();
  if (name.isEmpty()) return eInvalidInput;
  auto found = m_contexts.find(name);
  if (found == m_contexts.end()) return eKeyNotFound;
  m_current = found->second;
  return eOk;
}

NyResult NyDbAnnotationScaleCollection::addContext(const NyDbObjectContext* context)
{
  return addContextAsUnitScale(context, false);
}

NyResult NyDbAnnotationScaleCollection::addContextAsUnitScale(const NyDbObjectContext* context,
                                                              bool unitScale)
{
  if (!context || !context->isKindOf(contextClass())) return eInvalidInput;
  const NyString name = context->name();
  if (name.isEmpty()) return eInvalidInput;
  if (m_contexts.count(name)) return eOk;
  NyDbAnnotationScale* scaleContext =
      static_cast<NyDbAnnotationScale*>(const_cast<NyDbObjectContext*>(context));
  if (!m_database) throw NyError(eNoDatabase);
  NyDbObjectPtr listObject =
      m_database->getScaleListDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* list = NyDbDictionary::cast(listObject.get());
  if (!list) throw NyError(eNotThatKindOfClass);
  NyDbScalePtr scale = nyDbCreateObject<NyDbScale>();
  NyDbAnnotationScaleImpl& record = scale->scaleImpl()->m_record;
  record.drawingUnits = scaleContext->getDrawingUnits();
  record.paperUnits = scaleContext->getPaperUnits();
  record.isTemporary = false;
  record.isUnitScale = unitScale;
  record.name = name;
  scaleContext->record().scaleId = list->setAt(NyString(L"*A"), scale.get());
  m_contexts[name] = NyDbObjectContextPtr(scaleContext);
  return eOk;
}

NyResult NyDbAnnotationScaleCollection::removeContext(const NyString& contextName)
{
  if (m_current && m_current->name() == contextName) m_current = nullptr;
  auto found = m_contexts.find(contextName);
  if (found == m_contexts.end()) return eKeyNotFound;
  const NyDbAnnotationScale* context = NyDbAnnotationScale::cast(found->second.get());
  const NyDbObjectId scaleId = context ? context->record().scaleId : NyDbObjectId();
  if (scaleId.isValid() && !scaleId.isErased())
  {
    NyDbObjectPtr scale = scaleId.safeOpenObject(NyDb::kForWrite);
    scale->erase(true);
    // The erase took the entries out of both collections; one not linked that way goes too.
    m_contexts.erase(contextName);
  }
  else
    m_contexts.erase(found);
  return eOk;
}

NyResult NyDbAnnotationScaleCollection::lockContext(const NyDbObjectContext*)
{
  return eNotImplementedYet;
}

NyResult NyDbAnnotationScaleCollection::unlockContext()
{
  return eNotImplementedYet;
}

bool NyDbAnnotationScaleCollection::locked() const
{
  return true;
}

NyDbObjectContextPtr NyDbAnnotationScaleCollection::getContext(const NyString& contextName) const
{
  auto found = m_contexts.find(contextName);
  return found == m_contexts.end() ? NyDbObjectContextPtr() : found->second;
}

bool NyDbAnnotationScaleCollection::hasContext(const NyString& contextName) const
{
  return m_contexts.count(contextName) != 0;
}

NyDbObjectContextCollectionIteratorPtr NyDbAnnotationScaleCollection::newIterator() const
{
  return makeIterator();
}

NyDbObjectContextCollectionIteratorPtr NyDbAnnotationScaleCollection::makeIterator() const
{
  auto iterator = NyRxObjectImpl<NyDbAnnotationScaleCollectionIterator>::createObject();
  iterator->attach(const_cast<NyDbAnnotationScaleCollection*>(this), &m_contexts);
  return NyDbObjectContextCollectionIteratorPtr(iterator.get());
}

NyRxClass* NyDbAnnotationScaleCollection::contextClass() const
{
  return NyDbAnnotationScale::desc();
}

NyDbAnnotationScalePtr NyDbAnnotationScaleCollection::newContext() const
{
  return NyRxObjectImpl<NyDbAnnotationScale>::createObject();
}

void NyDbAnnotationScaleCollection::addScaleContext(const NyDbScale* scale)
{
  const NyDbAnnotationScaleImpl record = scale->record();
  if (m_contexts.count(record.name)) return;
  NyDbAnnotationScalePtr context = newContext();
  context->record() = record;
  context->record().scaleId = scale->objectId();
  m_contexts[record.name] = NyDbObjectContextPtr(context.get());
}

NyString NyDbAnnotationScaleViewCollection::name() const
{
  return NyString(NyDbNames::kAnnotationScaleViewCollection);
}

NyDbObjectContextPtr NyDbAnnotationScaleViewCollection::currentContext(const NyDbObject*) const
{
  if (m_current.isNull())
  {
    if (!m_database) throw NyError(eNoDatabase);
    NyDbAnnotationScalePtr current = m_database->getCANNOSCALE();
    if (current.isNull()) return m_current;
    auto found = m_contexts.find(current->name());
    if (found != m_contexts.end()) m_current = found->second;
  }
  return m_current;
}

NyRxClass* NyDbAnnotationScaleViewCollection::contextClass() const
{
  return NyDbAnnotationScaleView::desc();
}

NyDbAnnotationScalePtr NyDbAnnotationScaleViewCollection::newContext() const
{
  return NyDbAnnotationScalePtr(NyRxObjectImpl<NyDbAnnotationScaleView>::createObject().get());
}

NyDbObjectContextCollectionIteratorPtr NyDbAnnotationScaleViewCollection::makeIterator() const
{
  auto iterator = NyRxObjectImpl<NyDbAnnotationScaleViewCollectionIterator>::createObject();
  iterator->attach(const_cast<NyDbAnnotationScaleViewCollection*>(this), &m_contexts);
  return NyDbObjectContextCollectionIteratorPtr(iterator.get());
}

// ---------------------------------------------------------------------------------------------
// Free operations

NyDbAnnotationScaleCollectionPtr createScaleCollection(NyDbDatabase* database)
{
  NyDbAnnotationScaleCollectionPtr collection =
      NyRxObjectImpl<NyDbAnnotationScaleCollection>::createObject();
  collection->setDatabase(database);
  return collection;
}

NyDbAnnotationScaleViewCollectionPtr createViewCollection(NyDbDatabase* database)
{
  NyDbAnnotationScaleViewCollectionPtr collection =
      NyRxObjectImpl<NyDbAnnotationScaleViewCollection>::createObject();
  collection->setDatabase(database);
  return collection;
}

NyDbAnnotationScaleCollection* nyDbAnnotationScales(const NyDbDatabase* database)
{
  NyDbObjectContextManager* manager = database ? database->objectContextManager() : nullptr;
  if (!manager) return nullptr;
  return NyDbAnnotationScaleCollection::cast(
      manager->contextCollection(NyString(NyDbNames::kAnnotationScales)));
}

NyDbAnnotationScaleViewCollection* nyDbAnnotationScaleViews(const NyDbDatabase* database)
{
  NyDbObjectContextManager* manager = database ? database->objectContextManager() : nullptr;
  if (!manager) return nullptr;
  return NyDbAnnotationScaleViewCollection::cast(
      manager->contextCollection(NyString(NyDbNames::kAnnotationScaleViewCollection)));
}

void synchronizeScaleCollections(const NyDbObjectId& scaleListId)
{
  if (!scaleListId.isValid()) return;
  NyDbDatabase* db = scaleListId.database();
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db);
  NyDbAnnotationScaleViewCollection* views = nyDbAnnotationScaleViews(db);
  if (!scales || !scales->contexts().empty()) return;
  NyDbObjectPtr listObject = scaleListId.safeOpenObject(NyDb::kForRead);
  NyDbDictionary* list = NyDbDictionary::cast(listObject.get());
  if (!list) return;
  for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    // Scale-list entries kept as proxies would be restored here; no proxy object class exists,
    // so only SCALE objects count and anything else is skipped.
    if (const NyDbScale* scale = NyDbScale::cast(object.get()))
    {
      scales->addScaleContext(scale);
      if (views) views->addScaleContext(scale);
    }
  }
  const bool empty = list->numEntries() == 0;
  listObject = nullptr;
  if (empty) createDefaultScaleList(db);
}

void addScaleToCollection(NyDbAnnotationScaleCollection* collection, const NyDbObjectId& scaleId)
{
  NyDbScalePtr scale = openScale(scaleId, NyDb::kForRead);
  if (collection) collection->addScaleContext(scale.get());
}

void addScaleToViewCollection(NyDbAnnotationScaleViewCollection* collection,
                              const NyDbObjectId& scaleId)
{
  addScaleToCollection(collection, scaleId);
}

NyResult renameScaleContext(NyDbAnnotationScaleCollection* collection, const NyString& oldName,
                            const NyString& newName)
{
  if (!collection || oldName.isEmpty() || newName.isEmpty()) return eInvalidInput;
  if (collection->hasContext(newName)) return eDuplicateKey;
  NyDbObjectContextPtr context = collection->getContext(oldName);
  if (context.isNull()) return eKeyNotFound;
  NyDbAnnotationScale* scaleContext = NyDbAnnotationScale::cast(context.get());
  const NyDbObjectId scaleId = scaleContext ? scaleContext->record().scaleId : NyDbObjectId();
  if (!scaleId.isValid() || scaleId.isErased()) return eNullObjectId;
  {
    NyDbScalePtr scale = openScale(scaleId, NyDb::kForWrite);
    scale->setScaleName(newName);
  }
  // The record alone: the SCALE object has its new name already.
  scaleContext->record().name = newName;
  NyDbAnnotationScaleMap& contexts = collection->contexts();
  contexts.erase(oldName);
  contexts[newName] = context;
  return eOk;
}

void setUnitScaleContext(NyDbAnnotationScaleCollection* collection, NyDbAnnotationScale* context)
{
  NyDbDatabase* db = collection ? collection->database() : nullptr;
  if (!db) return;
  NyDbObjectPtr listObject = db->getScaleListDictionaryId(true).safeOpenObject(NyDb::kForRead);
  NyDbDictionary* list = NyDbDictionary::cast(listObject.get());
  if (list)
  {
    for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
    {
      NyDbObjectPtr object = it->getObject(NyDb::kForWrite);
      NyDbScale* scale = NyDbScale::cast(object.get());
      if (!scale) throw NyError(eNotThatKindOfClass);
      scale->setIsUnitScale(false);
    }
  }
  listObject = nullptr;
  if (!context) return;
  context->record().isUnitScale = true;
  collection->addContextAsUnitScale(context, true);
}

NyDbObjectId nyDbScaleIdByName(NyDbDatabase* database, const NyString& name)
{
  if (!database) return NyDbObjectId();
  NyDbObjectPtr listObject = database->getScaleListDictionaryId(true).openObject(NyDb::kForRead);
  NyDbDictionary* list = NyDbDictionary::cast(listObject.get());
  if (!list) return NyDbObjectId();
  for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    const NyDbScale* scale = NyDbScale::cast(object.get());
    if (scale && scale->scaleName() == name) return it->objectId();
  }
  return NyDbObjectId();
}

NyDbAnnotationScalePtr nyDbAnnotationScaleOf(const NyDbObject* object, const wchar_t* xrecordKey)
{
  NyDbDatabase* db = object->database();
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db);
  if (!scales) return NyDbAnnotationScalePtr();
  NyString name;
  bool named = false;
  NyDbObjectPtr dictObject = object->extensionDictionary().openObject();
  if (const NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get()))
  {
    NyDbObjectPtr recordObject = dict->getAt(NyString(xrecordKey), NyDb::kForRead);
    if (const NyDbXrecord* record = NyDbXrecord::cast(recordObject.get()))
      for (NyResBufPtr item = record->rbChain(db); item; item = item->next())
      {
        if (item->restype() != 340) continue;
        NyDbObjectPtr scaleObject = item->getObjectId(db).openObject(NyDb::kForRead);
        if (const NyDbScale* scale = NyDbScale::cast(scaleObject.get()))
        {
          name = scale->scaleName();
          named = true;
        }
      }
  }
  if (named) return NyDbAnnotationScale::cast(scales->getContext(name).get());

  name = NyString(L"1:1");
  NyDbObjectPtr listObject = db->getScaleListDictionaryId(true).openObject(NyDb::kForRead);
  if (const NyDbDictionary* list = NyDbDictionary::cast(listObject.get()))
    for (NyDbDictionaryIteratorPtr it = list->newIterator(NyDbDictionary::kInsertionOrder);
         !it->done(); it->next())
    {
      NyDbObjectPtr entry = it->getObject();
      const NyDbScale* scale = NyDbScale::cast(entry.get());
      if (scale && scale->isUnitScale())
      {
        name = scale->scaleName();
        break;
      }
    }
  NyDbObjectContextPtr found = scales->getContext(name);
  if (found.isNull()) found = scales->currentContext(object);
  if (found.isNull() && !scales->contexts().empty()) found = scales->contexts().begin()->second;
  return NyDbAnnotationScale::cast(found.get());
}

NyDbAnnotationScaleReactorMgr* annotationScaleReactorRegistry()
{
  NyRxDictionaryPtr services = nyRxServiceDictionary();
  if (services.isNull()) return nullptr;
  NyRxObjectPtr entry = services->getAt(NyString(NyDbNames::kAnnotationScaleReactorManager));
  return dynamic_cast<NyDbAnnotationScaleReactorMgr*>(entry.get());
}

bool addAnnotationScaleReactor(NyDbAnnotationScaleReactor* reactor)
{
  NyDbAnnotationScaleReactorMgr* registry = annotationScaleReactorRegistry();
  return registry && registry->addReactor(reactor);
}

bool removeAnnotationScaleReactor(NyDbAnnotationScaleReactor* reactor)
{
  NyDbAnnotationScaleReactorMgr* registry = annotationScaleReactorRegistry();
  return registry && registry->removeReactor(reactor);
}

// NyDbHyperlink: hyperlink records, their collection and their "PE_URL" extended data.
#include "NyDbHyperlink.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbEntity.h"
#include "NyDbObject.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"
#include "NyResBuf.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbHyperlinkCollection, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbEntityHyperlinkPE, NyRxObject)

namespace
{
const wchar_t kUrlApp[] = L"PE_URL";

NyDbEntityHyperlinkPEImpl& drawingHyperlinks()
{
  static NyStaticRxObject<NyDbEntityHyperlinkPEImpl> pe;
  return pe;
}

const NyDbObject* objectOf(const NyRxObject* object)
{
  if (!object) throw NyError(eNotOpenForRead);
  const NyDbObject* dbObject = NyDbObject::cast(object);
  if (!dbObject) throw NyError(eNotThatKindOfClass);
  if (!dbObject->isReadEnabled()) throw NyError(eNotOpenForRead);
  return dbObject;
}

// Reads one record at the cursor; false when none could be read.
bool readRecord(NyResBufPtr& cursor, NyString& name, NyString& description, NyString& subLocation,
                NyInt32& flags)
{
  name = description = subLocation = NyString();
  flags = 0;
  auto advance = [&]()
  {
    if (cursor) cursor = cursor->next();
  };
  if (!cursor) return false;
  if (cursor->restype() != 1000)
  {
    cursor = nullptr;
    return false;
  }
  name = cursor->getString();
  advance();
  if (!cursor || cursor->restype() != 1002) return true;
  advance();
  if (!cursor) return false;
  if (cursor->restype() == 1000)
  {
    description = cursor->getString();
    advance();
    if (!cursor) return false;
    if (cursor->restype() == 1000)
    {
      subLocation = cursor->getString();
      advance();
      if (!cursor) return false;
    }
    if (cursor->restype() == 1002 && cursor->getString().compare(L"{") == 0)
    {
      advance();
      if (!cursor) return false;
      const int code = cursor->restype();
      if (code == 1071)
        flags = cursor->getInt32();
      else if (code == 1070)
        flags = cursor->getInt16();
      else
        throw NyError(eInvalidResBuf);
      advance();
      advance();
    }
  }
  advance();
  return true;
}

// The cursor on the first item after the application item, or null.
NyResBufPtr firstItem(const NyDbObject* object)
{
  NyResBufPtr chain = object->xData(NyString(kUrlApp));
  return chain ? chain->next() : NyResBufPtr();
}

void ensureRegApp(NyDbDatabase* db)
{
  if (!db || db->getRegAppTableId().isNull()) return;
  NyDbObjectPtr object = db->getRegAppTableId().safeOpenObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table || !table->getAt(NyString(kUrlApp)).isNull()) return;
  NyDbRegAppTableRecordPtr app = nyDbCreateObject<NyDbRegAppTableRecord>();
  app->setName(NyString(kUrlApp));
  table->upgradeOpen();
  table->add(app.get());
}
} // namespace

NyString NyDbHyperlinkImpl::displayString() const
{
  if (!m_description.isEmpty()) return m_description;
  if (m_subLocation.isEmpty()) return m_name;
  return m_name + NyString(L" - ") + m_subLocation;
}

// ----- the collection -----

NyDbHyperlinkCollectionPtr NyDbHyperlinkCollectionImpl::createObject()
{
  return NyDbHyperlinkCollectionPtr(
      NyRxObjectImpl<NyDbHyperlinkCollectionImpl, NyDbHyperlinkCollection>::createObject());
}

void NyDbHyperlinkCollectionImpl::addHead(const NyString& name, const NyString& description,
                                          const NyString& subLocation)
{
  addAt(0, name, description, subLocation);
}

void NyDbHyperlinkCollectionImpl::addTail(const NyString& name, const NyString& description,
                                          const NyString& subLocation)
{
  m_links.append(NyDbHyperlinkImpl(name, description, subLocation));
}

void NyDbHyperlinkCollectionImpl::addAt(int index, const NyString& name,
                                        const NyString& description, const NyString& subLocation)
{
  if (index < 0 || index > count()) return;
  m_links.insertAt(NyUInt32(index), NyDbHyperlinkImpl(name, description, subLocation));
}

void NyDbHyperlinkCollectionImpl::removeHead()
{
  if (!m_links.isEmpty()) m_links.removeAt(0);
}

void NyDbHyperlinkCollectionImpl::removeTail()
{
  if (!m_links.isEmpty()) m_links.removeLast();
}

void NyDbHyperlinkCollectionImpl::removeAt(unsigned int index)
{
  if (index >= m_links.length()) throw NyError(eInvalidIndex);
  m_links.removeAt(index);
}

NyDbHyperlink* NyDbHyperlinkCollectionImpl::item(unsigned int index) const
{
  if (index >= m_links.length()) throw NyError(eInvalidIndex);
  return &m_links[index];
}

// ----- the protocol extension -----

void NyDbEntityHyperlinkPEImpl::readHyperlinks(const NyRxObject* object,
                                               NyDbHyperlinkCollection* collection, bool oneOnly)
{
  const NyDbObject* dbObject = NyDbObject::cast(object);
  if (!dbObject) throw NyError(eNotThatKindOfClass);
  NyResBufPtr cursor = firstItem(dbObject);
  NyString name, description, subLocation;
  NyInt32 flags = 0;
  while (cursor)
  {
    if (readRecord(cursor, name, description, subLocation, flags))
    {
      collection->addTail(name, description, subLocation);
      collection->item(unsigned(collection->count() - 1))->setFlags(flags);
    }
    if (oneOnly) break;
  }
}

NyDbHyperlinkCollectionPtr
NyDbEntityHyperlinkPEImpl::getHyperlinkCollection(const NyRxObject* object, bool oneOnly, bool)
{
  objectOf(object);
  NyDbHyperlinkCollectionPtr collection = NyDbHyperlinkCollectionImpl::createObject();
  readHyperlinks(object, collection.get(), oneOnly);
  return collection;
}

NyDbHyperlinkCollectionPtr
NyDbEntityHyperlinkPEImpl::getHyperlinkCollection(const NyDbObjectIdArray& ids, bool oneOnly, bool)
{
  NyDbHyperlinkCollectionPtr collection = NyDbHyperlinkCollectionImpl::createObject();
  for (const NyDbObjectId& id : ids)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
    readHyperlinks(object.get(), collection.get(), oneOnly);
    if (oneOnly && collection->count() > 0) break;
  }
  return collection;
}

void NyDbEntityHyperlinkPEImpl::setHyperlinkCollection(NyRxObject* object,
                                                       const NyDbHyperlinkCollection* collection)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyDbObject* dbObject = NyDbObject::cast(object);
  if (!dbObject) throw NyError(eNotThatKindOfClass);
  dbObject->assertWriteEnabled();
  ensureRegApp(dbObject->database());
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyString(kUrlApp));
  NyResBuf* last = chain.get();
  auto add = [&](int code, const NyString& text)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    item->setString(text);
    last = last->setNext(item.get());
  };
  const int n = collection ? collection->count() : 0;
  for (int i = 0; i < n; ++i)
  {
    const NyDbHyperlink* link = collection->item(unsigned(i));
    add(1000, link->name());
    const NyString description = link->description();
    if (description.isEmpty()) continue;
    add(1002, NyString(L"{"));
    add(1000, description);
    const NyString place = link->subLocation();
    if (!place.isEmpty()) add(1000, place);
    add(1002, NyString(L"}"));
  }
  dbObject->setXData(chain.get());
}

NyUInt32 NyDbEntityHyperlinkPEImpl::getHyperlinkCount(const NyRxObject* object, bool)
{
  return NyUInt32(getHyperlinkCollection(object, false, true)->count());
}

NyUInt32 NyDbEntityHyperlinkPEImpl::getHyperlinkCount(const NyDbObjectIdArray& ids, bool)
{
  NyUInt32 sum = 0;
  for (const NyDbObjectId& id : ids)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
    sum += getHyperlinkCount(object.get(), true);
  }
  return sum;
}

bool NyDbEntityHyperlinkPEImpl::hasHyperlink(const NyRxObject* object, bool)
{
  NyResBufPtr cursor = firstItem(objectOf(object));
  if (!cursor) return false;
  NyString name, description, subLocation;
  NyInt32 flags = 0;
  return readRecord(cursor, name, description, subLocation, flags);
}

bool NyDbEntityHyperlinkPEImpl::hasHyperlink(const NyDbObjectIdArray& ids, bool)
{
  for (const NyDbObjectId& id : ids)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
    if (hasHyperlink(object.get(), true)) return true;
  }
  return false;
}

void nyDbInitHyperlinks()
{
  NyDbHyperlinkCollection::rxInit();
  NyDbEntityHyperlinkPE::rxInit();
  NyDbEntity::desc()->addX(NyDbEntityHyperlinkPE::desc(), &drawingHyperlinks());
  NyDbBlockTableRecord::desc()->addX(NyDbEntityHyperlinkPE::desc(), &drawingHyperlinks());
}

void nyDbUninitHyperlinks()
{
  if (NyRxClass* block = NyDbBlockTableRecord::desc()) block->delX(NyDbEntityHyperlinkPE::desc());
  if (NyRxClass* entity = NyDbEntity::desc()) entity->delX(NyDbEntityHyperlinkPE::desc());
  NyDbEntityHyperlinkPE::rxUninit();
  NyDbHyperlinkCollection::rxUninit();
}

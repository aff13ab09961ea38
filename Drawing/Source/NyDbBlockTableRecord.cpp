// NyDbBlockTableRecord: block names with anonymous numbering, the entity list with its
// markers, the block's extents, the list of references, the filing and the block table.
#include "NyDbBlockTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyAuditInfo.h"

#include "Ge/NyGeExtents3d.h"
#include "NyDbBlockBegin.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntity.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFilerController.h"
#include "NyDbIdMapping.h"
#include "NyDbStub.h"
#include "NyHandleTree.h"
#include "NyDbDictionary.h"
#include "NyDbLayout.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyDbVertex.h"
#include "NyDbXref.h"
#include "Gi/NyGiWorldDraw.h"

#include <algorithm>
#include <map>
#include <set>
#include <cwchar>
#include <cwctype>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockTableRecord, NyDbSymbolTableRecord, 49)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockTable, NyDbSymbolTable, 48)

// ----- entity list -----

NyDbObjectImpl* NyDbBlockEntityList::ownerImpl() const
{
  return m_pOwner;
}

bool NyDbBlockEntityList::acceptsClass(const NyRxClass* cls) const
{
  if (!cls || !cls->isDerivedFrom(NyDbEntity::desc())) return false;
  for (const NyRxClass* refused :
       {NyDbBlockBegin::desc(), NyDbBlockEnd::desc(), NyDbSequenceEnd::desc(), NyDbVertex::desc()})
    if (refused && cls->isDerivedFrom(refused)) return false;
  // Classes that join the kit later are refused by name.
  for (const NyRxClass* walk = cls; walk; walk = walk->myParent())
    if (walk->name() == L"AcDbAttribute" || walk->name() == L"AcDbFaceRecord") return false;
  return true;
}

NyDbEntityList& NyDbBlockEntityList::built()
{
  if (m_firstEntityId.isNull()) return *this;
  const NyDbObjectId last = m_lastEntityId;
  NyDbDatabase* db = m_pOwner->m_pDatabase;
  NyAuditInfo* audit = db ? db->dbImpl()->m_pLoadAuditInfo : nullptr;
  buildList(audit);
  if (isEmpty() || *(--end()) == last) return *this;
  // The chain is broken by an entity that did not load. The entities behind the break: walked
  // back from the last one, and those loaded under this block that neither walk reached, in
  // handle order between the two parts.
  std::set<NyDbStub*> listed;
  for (const NyDbObjectId& id : *this)
    listed.insert(id.stub());
  std::vector<NyDbObjectId> tail;
  for (NyDbObjectId current = last; !current.isNull() && !listed.count(current.stub());)
  {
    NyDbObjectPtr object;
    if (current.openObject(object, NyDb::kForRead, true) != eOk) break;
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    if (!entity || entity->ownerId() != m_pOwner->m_id) break;
    tail.push_back(current);
    listed.insert(current.stub());
    current = entity->previousEntityId();
  }
  std::map<NyUInt64, NyDbObjectId> strays;
  if (db && db->dbImpl()->m_pHandleTree)
    db->dbImpl()->m_pHandleTree->forEach(
        [&](NyDbStub* stub)
        {
          if (stub->flags(NyDbStub::kUnloaded) || listed.count(stub)) return;
          if (stub->ownerId() != m_pOwner->m_id) return;
          if (NyDbEntity::cast(NyDbObject::cast(stub->slot())))
            strays[stub->handle().value()] = NyDbObjectId(stub);
        });
  for (const auto& stray : strays)
    push_back(stray.second);
  for (auto it = tail.rbegin(); it != tail.rend(); ++it)
    push_back(*it);
  return *this;
}

void NyDbBlockEntityList::appendId(const NyDbObjectId& id)
{
  built();
  m_resident = true;
  push_back(id);
  resetListState();
}

NyString nyDbModelSpaceNameForVersion(int version)
{
  return version > NyDb::kDHL_1009 ? NyDbNames::kModelSpace : NyDbNames::kModelSpaceR12;
}

NyString nyDbPaperSpaceNameForVersion(int version)
{
  return version > NyDb::kDHL_1009 ? NyDbNames::kPaperSpace : NyDbNames::kPaperSpaceR12;
}

namespace
{
// True when `name` begins with `prefix`, letter case ignored.
bool startsWithNoCase(const NyString& name, const NyString& prefix)
{
  return name.getLength() >= prefix.getLength() &&
         nyDbCompareNames(name.left(prefix.getLength()), prefix) == 0;
}

bool isAnonymousName(const NyString& name)
{
  return !name.isEmpty() && name.c_str()[0] == L'*' &&
         nyDbCompareNames(name, NyDbNames::kModelSpace) != 0 &&
         nyDbCompareNames(name, NyDbNames::kPaperSpace) != 0;
}

bool isPlayingUndo(const NyDbObjectId& owner)
{
  NyDbDatabase* db = owner.isNull() ? nullptr : owner.database();
  return db && db->dbImpl()->isStateSet(NyDbDatabaseImpl::kStateUndoing);
}
} // namespace

bool nyDbIsAnonymousNameValid(NyString& name, NyString& numberedName, int version)
{
  numberedName = name;
  if (name.isEmpty() || name.c_str()[0] != L'*') return true;
  NyString paper = nyDbPaperSpaceNameForVersion(version);
  if (startsWithNoCase(name, paper))
  {
    name = name.left(paper.getLength());
    return true;
  }
  NyString model = nyDbModelSpaceNameForVersion(version);
  if (startsWithNoCase(name, model))
  {
    name = name.left(model.getLength());
    return true;
  }
  if (numberedName.getLength() == 1)
  {
    numberedName += L'U';
    name += L'U';
  }
  int digit = name.findOneOf(L"0123456789");
  if (digit == 2)
  {
    name = name.left(2);
    return true;
  }
  return version <= NyDb::kDHL_1009;
}

// ----- implementation record -----

void NyDbBlockTableRecordImpl::setNameRaw(const NyString& name)
{
  m_name = name;
  m_numberedName = name;
}

int NyDbBlockTableRecordImpl::verifyName(const NyString& name, bool) const
{
  return NyDbSymbolTableRecordImpl::verifyName(name, true);
}

void NyDbBlockTableRecordImpl::setNameFromFile(const NyString& name, int version)
{
  if (name.isEmpty()) throw NyError(eEmptyRecordName);
  NyString stored = name;
  NyString numbered;
  m_needsNumbering = !nyDbIsAnonymousNameValid(stored, numbered, version);
  m_name = stored;
  m_numberedName = name;
}

void NyDbBlockTableRecordImpl::settleName(NyDbSymbolTable* table, int index)
{
  if (!m_name.isEmpty() && m_name.c_str()[0] == L'*' && m_needsNumbering)
  {
    NyString numbered;
    int version = m_pDatabase ? m_pDatabase->dbImpl()->m_fileVersion : NyDb::kDHL_CURRENT;
    if (!nyDbIsAnonymousNameValid(m_name, numbered, version)) m_name = m_name.left(2);
  }
  m_numberedName = m_name;
  if (m_name.isEmpty() || m_name.c_str()[0] != L'*' || !table) return;
  if (NyDbBlockTable* blocks = NyDbBlockTable::cast(table))
    if (m_id == blocks->modelSpaceId() || m_id == blocks->paperSpaceId()) return;
  if (index < 0) index = table->tableImpl()->recordIndex(m_id);
  if (index >= 0)
  {
    wchar_t number[16];
    swprintf(number, 16, L"%d", index);
    m_numberedName = m_name + NyString(number);
  }
}

void NyDbBlockTableRecordImpl::setName(NyDbSymbolTableRecord* record, const NyString& name)
{
  if (name.compare(m_name) == 0) return;
  if (name.isEmpty()) throw NyError(eEmptyRecordName);
  NyDbObjectId owner = m_id.isNull() ? NyDbObjectId() : record->ownerId();
  bool anonymous = isAnonymousName(name);
  // An anonymous name is only its prefix: the number comes from the table.
  if (anonymous && name.getLength() > 2 && !isPlayingUndo(owner)) throw NyError(eInvalidBlockName);
  setFlag(kAnonymous, anonymous);
  if (m_id.isNull() || isPlayingUndo(owner))
  {
    setNameRaw(name);
    return;
  }
  NyDbObjectPtr ownerObject = owner.openObject(NyDb::kForWrite, true);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(ownerObject.get());
  NyDbBlockTable* blocks = NyDbBlockTable::cast(table);
  if (!table || (blocks && (m_id == blocks->modelSpaceId() || m_id == blocks->paperSpaceId())))
  {
    setNameRaw(name);
    return;
  }
  table->assertWriteEnabled();
  NyString oldNumbered = m_numberedName;
  NyString newNumbered = name;
  if (!name.isEmpty() && name.c_str()[0] == L'*' && table->has(m_id))
  {
    NyString stored = m_name;
    m_name = name;
    settleName(table, -1);
    newNumbered = m_numberedName;
    m_name = stored;
    m_numberedName = oldNumbered;
  }
  NyResult result = table->tableImpl()->renameRecord(oldNumbered, newNumbered, m_id);
  if (result == eKeyNotFound)
  {
    setNameRaw(name);
    return;
  }
  if (result == eDuplicateRecordName)
    throw NyError_DuplicateRecordName(table->getAt(newNumbered, false));
  if (result != eOk) throw NyError(result);
  m_name = name;
}

namespace
{
// Removes and erases the entry of a dictionary; true when there was one.
bool dropEntry(NyDbDictionary* dictionary, const NyString& key)
{
  NyDbObjectPtr entry = dictionary->getAt(key, NyDb::kForWrite);
  if (entry.isNull()) return false;
  entry->erase(true);
  dictionary->remove(key);
  return true;
}

// The units of the "DesignCenter Data" section of the "ACAD" extended data: the 1000 item, a
// 1002, a 1070 and the 1070 of the units. 0 when the section is missing or malformed.
NyInt16 designCenterUnits(NyDbObject* object)
{
  std::vector<NyResBufPtr> items = nyDbResBufItems(object->xData(NyDbNames::kAcad));
  for (size_t i = 0; i + 3 < items.size(); ++i)
    if (items[i]->restype() == 1000 && items[i]->getString() == NyDbNames::kDesignCenterData)
    {
      if (items[i + 1]->restype() == 1002 && items[i + 2]->restype() == 1070 &&
          items[i + 3]->restype() == 1070)
        return items[i + 3]->getInt16();
      return 0;
    }
  return 0;
}
} // namespace

void NyDbBlockTableRecordImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                              NyAuditInfo* auditInfo)
{
  NyDbBlockTableRecord* block = static_cast<NyDbBlockTableRecord*>(object);
  // The base settles the name as one: an anonymous prefix and its number stay apart.
  const NyString stored = m_name;
  const NyString numbered = m_numberedName;
  NyDbSymbolTableRecordImpl::composeForLoad(object, saveFormat, version, auditInfo);
  if (stored != numbered && m_name == m_numberedName)
  {
    m_numberedName = m_name;
    m_name = stored;
  }
  if (object->isErased()) return;

  NyDbObjectPtr extObject = object->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (ext && version <= NyDb::kDHL_1014)
  {
    dropEntry(ext, NyDbNames::kBlockRefsKey);
    if (flag(NyDbSymbolTableRecord::kXrefBlock) && dropEntry(ext, NyDbNames::kXrefUnloadKey))
      m_xrefStatusBits |= NyDbBlockTableRecord::kXrefUnloaded;
  }
  if (version <= NyDb::kDHL_1800)
  {
    if (ext)
    {
      NyDbObjectPtr dataObject = ext->getAt(NyDbNames::kBlockRecordDataKey, NyDb::kForWrite);
      if (NyDbDictionary* data = NyDbDictionary::cast(dataObject.get()))
      {
        NyDbObjectPtr editObject = data->getAt(NyDbNames::kBlockEditKey, NyDb::kForWrite);
        if (NyDbXrecord* edit = NyDbXrecord::cast(editObject.get()))
        {
          std::vector<NyResBufPtr> items = nyDbResBufItems(edit->rbChain());
          if (items.size() >= 3)
          {
            m_blockScaling = static_cast<NyUInt8>(items[1]->getInt16());
            m_explodable = items[2]->getInt16() != 0;
          }
          dropEntry(data, NyDbNames::kBlockEditKey);
        }
      }
    }
    m_insertUnits = designCenterUnits(block);
  }
  if (!m_layoutId.isNull())
  {
    NyDbObjectPtr layout;
    if (m_layoutId.openObject(layout) != eOk || !NyDbLayout::cast(layout.get()))
      m_layoutId = NyDbObjectId();
  }
}

// ----- record -----

NyDbBlockTableRecord::NyDbBlockTableRecord() : NyDbSymbolTableRecord(new NyDbBlockTableRecordImpl())
{
}

NyDbBlockTableRecordImpl* NyDbBlockTableRecord::blockImpl() const
{
  return static_cast<NyDbBlockTableRecordImpl*>(impl());
}

NyGePoint3d NyDbBlockTableRecord::origin() const
{
  assertReadEnabled();
  return blockImpl()->m_origin;
}

void NyDbBlockTableRecord::setOrigin(const NyGePoint3d& origin)
{
  assertWriteEnabled();
  blockImpl()->m_origin = origin;
}

NyString NyDbBlockTableRecord::comments() const
{
  assertReadEnabled();
  return blockImpl()->m_comments;
}

void NyDbBlockTableRecord::setComments(const NyString& comments)
{
  assertWriteEnabled();
  blockImpl()->m_comments = comments;
}

bool NyDbBlockTableRecord::isAnonymous() const
{
  assertReadEnabled();
  return blockImpl()->flag(NyDbBlockTableRecordImpl::kAnonymous);
}

bool NyDbBlockTableRecord::hasAttributeDefinitions() const
{
  assertReadEnabled();
  return blockImpl()->flag(NyDbBlockTableRecordImpl::kHasAttributeDefinitions);
}

bool NyDbBlockTableRecord::isFromExternalReference() const
{
  assertReadEnabled();
  return blockImpl()->flag(kXrefBlock);
}

bool NyDbBlockTableRecord::isLayout() const
{
  assertReadEnabled();
  return !blockImpl()->m_layoutId.isNull();
}

NyDbObjectId NyDbBlockTableRecord::getLayoutId() const
{
  assertReadEnabled();
  return blockImpl()->m_layoutId;
}

void NyDbBlockTableRecord::setLayoutId(const NyDbObjectId& layoutId)
{
  assertWriteEnabled();
  blockImpl()->m_layoutId = layoutId;
}

int NyDbBlockTableRecord::blockScaling() const
{
  assertReadEnabled();
  return blockImpl()->m_blockScaling;
}

void NyDbBlockTableRecord::setBlockScaling(int scaling)
{
  assertWriteEnabled();
  blockImpl()->m_blockScaling = static_cast<NyUInt8>(scaling != 0);
}

bool NyDbBlockTableRecord::explodable() const
{
  assertReadEnabled();
  return blockImpl()->m_explodable;
}

void NyDbBlockTableRecord::setExplodable(bool explodable)
{
  assertWriteEnabled();
  blockImpl()->m_explodable = explodable;
}

NyDbObjectId NyDbBlockTableRecord::appendNyDbEntity(NyDbEntity* entity)
{
  if (!entity) throw NyError(eNullObjectPointer);
  assertWriteEnabled();
  if (!isDBRO()) throw NyError(eNoDatabase);
  NyDbDatabase* db = database();
  NyDbObjectId id;
  if (entity->isDBRO())
  {
    if (entity->database() != db) throw NyError(eWrongDatabase);
    id = entity->objectId();
    entity->setOwnerId(objectId());
  }
  else
    id = db->addNyDbObject(entity, objectId());
  if (!entity->entityImpl()->m_pDatabase) entity->entityImpl()->m_pDatabase = db;
  blockImpl()->m_entities.appendId(id);
  return id;
}

NyDbObjectIteratorPtr NyDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  NyDbObjectIteratorPtr iterator =
      NyDbObjectIterator::newIterator(&blockImpl()->m_entities.built());
  iterator->start(atBeginning, skipErased);
  return iterator;
}

namespace
{
template <class Marker>
NyDbObjectPtr openMarker(NyDbBlockTableRecord* block, NyDbObjectId NyDbBlockTableRecordImpl::*field,
                         NyDb::OpenMode mode)
{
  NyDbBlockTableRecordImpl* impl = block->blockImpl();
  if ((impl->*field).isNull() && block->isDBRO())
  {
    if (!block->isWriteEnabled()) block->upgradeOpen();
    block->assertWriteEnabled();
    NySmartPtr<Marker> marker(new Marker(), kNyRxObjAttach);
    impl->*field = block->database()->addNyDbObject(marker.get(), block->objectId());
    marker->entityImpl()->m_pDatabase = block->database();
  }
  return (impl->*field).openObject(mode, true);
}
} // namespace

NyDbObjectPtr NyDbBlockTableRecord::openBlockBegin(NyDb::OpenMode mode)
{
  return openMarker<NyDbBlockBegin>(this, &NyDbBlockTableRecordImpl::m_blockBeginId, mode);
}

NyDbObjectPtr NyDbBlockTableRecord::openBlockEnd(NyDb::OpenMode mode)
{
  return openMarker<NyDbBlockEnd>(this, &NyDbBlockTableRecordImpl::m_blockEndId, mode);
}

NyResult NyDbBlockTableRecord::geomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGeExtents3d box;
  bool any = false;
  for (const NyDbObjectId& id : blockImpl()->m_entities.built())
  {
    if (id.isErased()) continue;
    NyDbObjectPtr object = id.openObject();
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    NyGeExtents3d part;
    if (!entity || entity->visibility() == NyDb::kInvisible) continue;
    if (entity->getGeomExtents(part) != eOk) continue;
    box.addExt(part);
    any = true;
  }
  if (!any) return eInvalidExtents;
  NyGeVector3d shift = NyGePoint3d::originPoint - blockImpl()->m_origin;
  extents = box.transformBy(NyGeMatrix3d::translation(shift));
  return eOk;
}

bool NyDbBlockTableRecord::addBlockReferenceId(const NyDbObjectId& referenceId)
{
  if (referenceId.isNull()) return false;
  assertWriteEnabled();
  std::vector<NyDbObjectId>& refs = blockImpl()->m_references;
  for (const NyDbObjectId& id : refs)
    if (id == referenceId) return true;
  refs.push_back(referenceId);
  return true;
}

bool NyDbBlockTableRecord::addBlockReferenceId(const NyDbObjectId& blockId,
                                               const NyDbObjectId& referenceId)
{
  if (blockId.isNull() || referenceId.isNull()) return false;
  NyDbObjectPtr object;
  if (blockId.isErased())
  {
    if (blockId.openObject(object, NyDb::kForWrite, true) == eOk)
      if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get()))
        block->removeBlockReferenceId(referenceId);
    return false;
  }
  if (blockId.openObject(object, NyDb::kForRead) != eOk) return false;
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return false;
  std::vector<NyDbObjectId>& refs = block->blockImpl()->m_references;
  if (std::find(refs.begin(), refs.end(), referenceId) == refs.end()) refs.push_back(referenceId);
  return true;
}

void NyDbBlockTableRecord::removeBlockReferenceId(const NyDbObjectId& referenceId)
{
  if (referenceId.isNull()) return;
  std::vector<NyDbObjectId>& refs = blockImpl()->m_references;
  for (size_t i = 0; i < refs.size(); ++i)
    if (refs[i] == referenceId)
    {
      assertWriteEnabled();
      refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

NyDbBlockTableRecordImpl::~NyDbBlockTableRecordImpl()
{
  holdXrefDatabase(nullptr);
}

void NyDbBlockTableRecordImpl::holdXrefDatabase(NyDbDatabase* database)
{
  if (database == m_pXrefDatabase) return;
  if (database) database->addRef();
  NyDbDatabase* old = m_pXrefDatabase;
  m_pXrefDatabase = database;
  if (old) old->release();
}

bool NyDbBlockTableRecord::isFromOverlayReference() const
{
  assertReadEnabled();
  return blockImpl()->flag(kXrefOverlay);
}

void NyDbBlockTableRecord::setIsFromExternalReference(bool xref)
{
  assertWriteEnabled();
  blockImpl()->setFlag(kXrefBlock, xref);
}

void NyDbBlockTableRecord::setIsFromOverlayReference(bool overlay)
{
  assertWriteEnabled();
  blockImpl()->setFlag(kXrefOverlay, overlay);
}

bool NyDbBlockTableRecord::isUnloaded() const
{
  assertReadEnabled();
  return (blockImpl()->m_xrefStatusBits & kXrefUnloaded) != 0;
}

void NyDbBlockTableRecord::setIsUnloaded(bool unloaded)
{
  setXrefStatusBits(unloaded ? kXrefUnloaded : 0, kXrefUnloaded);
}

NyUInt16 NyDbBlockTableRecord::xrefStatusBits() const
{
  assertReadEnabled();
  return blockImpl()->m_xrefStatusBits;
}

void NyDbBlockTableRecord::setXrefStatusBits(NyUInt16 bits, NyUInt16 mask)
{
  assertWriteEnabled();
  NyDbBlockTableRecordImpl* block = blockImpl();
  block->m_xrefStatusBits =
      static_cast<NyUInt16>((block->m_xrefStatusBits & ~mask) | (bits & mask));
}

NyDb::XrefStatus NyDbBlockTableRecord::xrefStatus() const
{
  assertReadEnabled();
  const NyDbBlockTableRecordImpl* block = blockImpl();
  if (!block->flag(kXrefBlock)) return NyDb::kXrfNotAnXref;
  if (block->m_xrefStatusBits & kXrefUnloaded) return NyDb::kXrfUnloaded;
  if (block->flag(kResolved)) return NyDb::kXrfResolved;
  if (block->m_xrefStatusBits & kXrefFileNotFound) return NyDb::kXrfFileNotFound;
  if (block->flag(kLegacyHeaderBit)) return NyDb::kXrfUnresolved;
  if (getBlockReferenceIds().isEmpty()) return NyDb::kXrfUnreferenced;
  return NyDb::kXrfUnresolved;
}

NyDbDatabase* NyDbBlockTableRecord::xrefDatabase() const
{
  assertReadEnabled();
  return blockImpl()->m_pXrefDatabase;
}

void NyDbBlockTableRecord::setXrefDatabase(NyDbDatabase* database)
{
  assertReadEnabled();
  NyDbBlockTableRecordImpl* block = blockImpl();
  block->holdXrefDatabase(database);
  if (database)
  {
    NyDbDatabase* host = block->m_pDatabase;
    if (host && host->multiThreadedMode() == 2) database->setMultiThreadedMode(2);
    block->m_origin = database->getINSBASE();
    block->m_insertUnits = static_cast<NyInt16>(database->getINSUNITS());
  }
  block->setFlag(kResolved, database != nullptr);
  block->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefLoadFailed);
}

NyString NyDbBlockTableRecord::pathName() const
{
  assertReadEnabled();
  return blockImpl()->m_pathName;
}

void NyDbBlockTableRecord::setPathName(const NyString& path)
{
  assertWriteEnabled();
  NyDbBlockTableRecordImpl* block = blockImpl();
  if (path != block->m_pathName)
  {
    block->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefFileNotFound);
    block->m_pathName = path;
  }
}

NyDbObjectIdArray NyDbBlockTableRecord::getXrefDependentIds() const
{
  assertReadEnabled();
  return blockImpl()->m_xrefDependentIds;
}

void NyDbBlockTableRecord::addXrefDependentId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  blockImpl()->m_xrefDependentIds.append(id);
}

void NyDbBlockTableRecord::removeXrefDependentId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  blockImpl()->m_xrefDependentIds.remove(id);
}

void NyDbBlockTableRecord::clearXrefDependentIds()
{
  assertWriteEnabled();
  blockImpl()->m_xrefDependentIds.clear();
}

NyInt32 NyDbBlockTableRecord::nestedRefCount() const
{
  assertReadEnabled();
  return blockImpl()->m_nestedRefCount;
}

void NyDbBlockTableRecord::setNestedRefCount(NyInt32 count)
{
  assertWriteEnabled();
  blockImpl()->m_nestedRefCount = count;
}

void NyDbBlockTableRecord::clearEntities()
{
  assertWriteEnabled();
  NyDbBlockTableRecordImpl* block = blockImpl();
  std::vector<NyDbObjectId> ids;
  for (const NyDbObjectId& id : block->m_entities.built())
    ids.push_back(id);
  block->m_entities.clear();
  for (const NyDbObjectId& id : ids)
  {
    NyDbObjectPtr entity = id.openObject(NyDb::kForWrite);
    if (!entity.isNull()) entity->erase(true);
  }
}

NyDbObjectIdArray NyDbBlockTableRecord::getBlockReferenceIds() const
{
  assertReadEnabled();
  NyDbObjectIdArray ids;
  for (const NyDbObjectId& id : blockImpl()->m_references)
    if (!id.isErased()) ids.append(id);
  return ids;
}

namespace
{
// Tags of the reference records of the DWG form: each one comes with one id.
enum : NyUInt8
{
  kEndOfReferences = 0,
  kReferenceTag = 1,
  kXrefDependentTag = 2
};

// A preview of `count` bytes, read in slices so that a damaged count ends with the filer's data
// and never drives one large allocation.
void readPreview(NyDbDwgFiler* filer, NyInt32 count, NyBinaryData& icon)
{
  if (count < 0) throw NyError(eDwgObjectImproperlyRead);
  icon.clear();
  NyUInt8 slice[4096];
  for (NyInt32 left = count; left > 0;)
  {
    const NyUInt32 take = static_cast<NyUInt32>(left < 4096 ? left : 4096);
    filer->rdBytes(slice, take);
    for (NyUInt32 i = 0; i < take; ++i)
      icon.append(slice[i]);
    left -= static_cast<NyInt32>(take);
  }
}

bool isSpaceName(const NyString& name)
{
  return nyDbCompareNames(name, NyDbNames::kModelSpace) == 0 ||
         nyDbCompareNames(name, NyDbNames::kPaperSpace) == 0;
}
} // namespace

NyResult NyDbBlockTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbBlockTableRecordImpl* block = blockImpl();
  const int kind = filer->filerType();
  const int version = filer->dwgVersion();
  const bool file = kind == NyDb::kFileFiler;
  switch (kind)
  {
  case NyDb::kFileFiler:
    block->m_numberedName = block->m_name;
    block->m_needsNumbering = false;
    block->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefLoadFailed);
    block->setFlag(kResolved, false);
    break;
  case NyDb::kFilerDeepClone:
  case NyDb::kFilerWblockClone:
    block->m_numberedName = block->m_name;
    break;
  case NyDb::kFilerIdTranslation:
    break;
  default:
    block->m_numberedName = filer->rdString();
    break;
  }
  block->setFlag(NyDbBlockTableRecordImpl::kAnonymous, filer->rdBool());
  block->setFlag(NyDbBlockTableRecordImpl::kHasAttributeDefinitions, filer->rdBool());
  block->setFlag(kXrefBlock, filer->rdBool());
  block->setFlag(kXrefOverlay, filer->rdBool());
  if (version > NyDb::kDHL_1014)
  {
    const bool unloaded = filer->rdBool();
    block->m_xrefStatusBits = static_cast<NyUInt16>((block->m_xrefStatusBits & ~kXrefUnloaded) |
                                                    (unloaded ? kXrefUnloaded : 0));
  }
  block->m_blockBeginId = filer->rdHardOwnershipId();
  if (!block->flag(kXrefBlock) && !block->flag(kXrefOverlay))
    block->m_entities.dwgInList(filer);
  else
  {
    // An xref lists the entities of its own drawing: only in-memory filers carry its state.
    if (kind == NyDb::kUndoFiler)
      block->setFlag(kResolved, block->flag(kResolved) && block->m_pXrefDatabase);
    else if (kind != NyDb::kCopyFiler)
    {
      block->setFlag(kResolved, false);
      block->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefLoadFailed);
    }
    switch (kind)
    {
    case NyDb::kFileFiler:
      block->setFlag(kLegacyHeaderBit, false);
      block->m_entities.clear();
      break;
    case NyDb::kUndoFiler:
    case NyDb::kFilerIdTranslation:
    case NyDb::kFilerDeepClone:
    case NyDb::kFilerWblockClone:
      block->m_entities.clear();
      break;
    case NyDb::kCopyFiler:
      if (block->flag(kResolved))
        block->holdXrefDatabase(static_cast<NyDbDatabase*>(filer->rdAddress()));
      block->m_xrefStatusBits = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case NyDb::kPageFiler:
      block->m_xrefStatusBits = static_cast<NyUInt16>(filer->rdInt16());
      break;
    default:
      break;
    }
  }
  block->m_blockEndId = filer->rdHardOwnershipId();
  block->m_origin = filer->rdPoint3d();
  const NyString path = filer->rdString();
  if (path != block->m_pathName)
  {
    block->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefFileNotFound);
    block->m_pathName = path;
  }
  if (version > NyDb::kDHL_1014)
  {
    block->m_references.clear();
    block->m_xrefDependentIds.clear();
    // A file's list is kept as it stands: the loader does not close the references it reads,
    // so they would not enter the list again by themselves.
    for (NyUInt8 tag = filer->rdUInt8(); tag != kEndOfReferences; tag = filer->rdUInt8())
    {
      const NyDbObjectId id = filer->rdSoftPointerId();
      if (tag == kXrefDependentTag)
        block->m_xrefDependentIds.append(id);
      else if (kind == NyDb::kUndoFiler || (!id.isNull() && !id.isErased()))
        block->m_references.push_back(id);
    }
    block->m_layoutId = filer->rdHardPointerId();
    block->m_comments = filer->rdString();
    readPreview(filer, filer->rdInt32(), block->m_previewIcon);
  }
  if (version > NyDb::kDHL_1800)
  {
    block->m_insertUnits = filer->rdInt16();
    block->m_explodable = filer->rdBool();
    block->m_blockScaling = filer->rdUInt8();
  }
  if (file)
  {
    const NyString& stored = block->m_name;
    const int length = stored.getLength();
    if (length > 2 && stored.c_str()[0] == L'*' && iswdigit(stored.c_str()[length - 1]))
      block->setNameFromFile(NyString(stored), version);
    else if (block->flag(NyDbBlockTableRecordImpl::kAnonymous) && isSpaceName(stored))
      block->setFlag(NyDbBlockTableRecordImpl::kAnonymous, false);
  }
  else
    readXrefState(filer);
  return eOk;
}

void NyDbBlockTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  NyDbBlockTableRecordImpl* block = blockImpl();
  const int kind = filer->filerType();
  const int version = filer->dwgVersion();
  if (kind != NyDb::kFileFiler && kind != NyDb::kFilerIdTranslation &&
      kind != NyDb::kFilerDeepClone && kind != NyDb::kFilerWblockClone)
    filer->wrString(block->m_numberedName);
  filer->wrBool(block->flag(NyDbBlockTableRecordImpl::kAnonymous));
  filer->wrBool(block->flag(NyDbBlockTableRecordImpl::kHasAttributeDefinitions));
  filer->wrBool(block->flag(kXrefBlock));
  filer->wrBool(block->flag(kXrefOverlay));
  if (version > NyDb::kDHL_1014) filer->wrBool((block->m_xrefStatusBits & kXrefUnloaded) != 0);
  filer->wrHardOwnershipId(block->m_blockBeginId);
  if (!block->flag(kXrefBlock) && !block->flag(kXrefOverlay))
    block->m_entities.dwgOutList(filer);
  else if (kind == NyDb::kCopyFiler)
  {
    if (block->flag(kResolved)) filer->wrAddress(block->m_pXrefDatabase);
    filer->wrInt16(static_cast<NyInt16>(block->m_xrefStatusBits));
  }
  else if (kind == NyDb::kPageFiler)
    filer->wrInt16(static_cast<NyInt16>(block->m_xrefStatusBits));
  filer->wrHardOwnershipId(block->m_blockEndId);
  filer->wrPoint3d(block->m_origin);
  filer->wrString(block->m_pathName);
  if (version > NyDb::kDHL_1014)
  {
    for (const NyDbObjectId& id : block->m_references)
      if (kind == NyDb::kUndoFiler || (!id.isNull() && !id.isErased()))
      {
        filer->wrUInt8(kReferenceTag);
        filer->wrSoftPointerId(id);
      }
    for (const NyDbObjectId& id : block->m_xrefDependentIds)
      if (!id.isNull() && !id.isErased())
      {
        filer->wrUInt8(kXrefDependentTag);
        filer->wrSoftPointerId(id);
      }
    filer->wrUInt8(kEndOfReferences);
    filer->wrHardPointerId(block->m_layoutId);
    filer->wrString(block->m_comments);
    filer->wrInt32(static_cast<NyInt32>(block->m_previewIcon.length()));
    if (!block->m_previewIcon.isEmpty())
      filer->wrBytes(block->m_previewIcon.data(), block->m_previewIcon.length());
  }
  if (version > NyDb::kDHL_1800)
  {
    filer->wrInt16(block->m_insertUnits);
    filer->wrBool(block->m_explodable);
    filer->wrUInt8(block->m_blockScaling);
  }
  if (kind != NyDb::kFileFiler) writeXrefState(filer);
}

NyInt16 NyDbBlockTableRecord::blockInsertUnits() const
{
  assertReadEnabled();
  return blockImpl()->m_insertUnits;
}

void NyDbBlockTableRecord::setBlockInsertUnits(NyInt16 units)
{
  assertWriteEnabled();
  blockImpl()->m_insertUnits = units;
}

bool NyDbBlockTableRecord::hasPreviewIcon() const
{
  assertReadEnabled();
  return !blockImpl()->m_previewIcon.isEmpty();
}

NyBinaryData NyDbBlockTableRecord::getPreviewIcon() const
{
  assertReadEnabled();
  return blockImpl()->m_previewIcon;
}

void NyDbBlockTableRecord::setPreviewIcon(const NyBinaryData& icon)
{
  assertWriteEnabled();
  blockImpl()->m_previewIcon = icon;
}

NyDbObjectPtr NyDbBlockTableRecord::subWblockClone(NyDbIdMapping& idMapping,
                                                   NyDbObject* ownerObject, bool isPrimary) const
{
  assertReadEnabled();
  NyDbIdPair own(objectId());
  if (idMapping.findPair(own) && (own.cloned || !own.value.isNull())) return NyDbObjectPtr();
  NyDbDatabase* destination = idMapping.destinationDatabase();
  const bool xref = isFromExternalReference() || isFromOverlayReference();
  if (!idMapping.associatedId().isNull() && isFromOverlayReference() && destination)
  {
    idMapping.setPair(
        NyDbIdPair(objectId(), destination->getAnonymousBlockId(), true, true, false));
    return NyDbObjectPtr();
  }
  NyDbIdPair table(ownerId());
  const bool tableCloned = idMapping.findPair(table) && table.cloned;
  if (xref && !tableCloned && destination)
  {
    const NyDbObjectId tableId =
        table.value.isNull() ? destination->getBlockTableId() : table.value;
    NyDbObjectPtr tableObject = tableId.safeOpenObject();
    const NyDbObjectId existing = NyDbSymbolTable::cast(tableObject.get())->getAt(getName());
    if (!existing.isNull())
    {
      idMapping.setPair(NyDbIdPair(objectId(), existing, false, true, false));
      return NyDbObjectPtr();
    }
  }
  NyDbObjectPtr clone = NyDbSymbolTableRecord::subWblockClone(idMapping, ownerObject, isPrimary);
  NyDbBlockTableRecord* block = clone.isNull() ? nullptr : NyDbBlockTableRecord::cast(clone.get());
  if (block && xref && !isUnloaded() && isResolved())
  {
    // The destination loads the xref itself.
    NyDbBlockTableRecordImpl* impl = block->blockImpl();
    impl->setFlag(kResolved, false);
    impl->m_xrefStatusBits &= static_cast<NyUInt16>(~kXrefLoadFailed);
    impl->holdXrefDatabase(nullptr);
  }
  if (block && tableCloned) block->blockImpl()->m_numberedName = getName();
  return clone;
}

void NyDbBlockTableRecord::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                                         NyDbIdMapping& idMapping)
{
  NyDbSymbolTableRecord::appendToOwner(idPair, ownerObject, idMapping);
  if (!(isFromExternalReference() || isFromOverlayReference()) || idPair.value.isNull()) return;
  NyDbObjectPtr xrefObject = idMapping.associatedId().openObject(NyDb::kForWrite);
  NyDbBlockTableRecord* xref =
      xrefObject.isNull() ? nullptr : NyDbBlockTableRecord::cast(xrefObject.get());
  if (xref && xref != this) xref->addXrefDependentId(idPair.value);
}

void NyDbBlockTableRecord::writeXrefState(NyDbDwgFiler* filer) const
{
  const NyDbBlockTableRecordImpl* block = blockImpl();
  filer->wrInt16(static_cast<NyInt16>(block->m_xrefStatusBits));
  filer->wrInt32(block->m_nestedRefCount);
}

void NyDbBlockTableRecord::readXrefState(NyDbDwgFiler* filer)
{
  NyDbBlockTableRecordImpl* block = blockImpl();
  block->m_xrefStatusBits = static_cast<NyUInt16>(filer->rdInt16());
  block->m_nestedRefCount = filer->rdInt32();
}

NyResult NyDbBlockTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbBlockTableRecord")) return eOk;
  NyDbBlockTableRecordImpl* block = blockImpl();
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      if (!name.isEmpty()) block->setNameFromFile(name, filer->dwgVersion());
      break;
    }
    case 340:
      block->m_layoutId = filer->rdObjectId();
      break;
    case 331:
    {
      NyDbObjectId id = filer->rdObjectId();
      if (!id.isNull()) block->m_references.push_back(id);
      break;
    }
    case 70:
      block->m_insertUnits = filer->rdInt16();
      break;
    case 280:
      block->m_explodable = filer->rdInt8() != 0;
      break;
    case 281:
      block->m_blockScaling = static_cast<NyUInt8>(filer->rdInt8() != 0);
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbBlockTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbBlockTableRecordImpl* block = blockImpl();
  int version = filer->dwgVersion();
  if (version <= NyDb::kDHL_1014) return;
  filer->wrObjectId(340, block->m_layoutId);
  if (!block->m_references.empty())
  {
    filer->wrString(102, L"{BLKREFS");
    for (const NyDbObjectId& id : block->m_references)
      filer->wrObjectId(331, id);
    filer->wrString(102, L"}");
  }
  if (version <= NyDb::kDHL_1800) return;
  filer->wrInt16(70, block->m_insertUnits);
  filer->wrInt8(280, block->m_explodable ? 1 : 0);
  filer->wrInt8(281, static_cast<NyInt8>(block->m_blockScaling));
}

// ----- table -----

NY_NO_CONS_DEFINE_MEMBERS(NyDbBlockTableIterator, NyDbSymbolTableIterator)

NyDbBlockTable::NyDbBlockTable() : NyDbSymbolTable(new NyDbBlockTableImpl()) {}

bool NyDbBlockTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbBlockTableRecord::desc());
}

namespace
{
NyString recordNameOf(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}

NyString numbered(const NyString& name, size_t index)
{
  wchar_t number[16];
  swprintf(number, 16, L"%d", static_cast<int>(index));
  return name + NyString(number);
}
} // namespace

NyDbObjectId NyDbBlockTable::getAt(const NyString& name, bool getErased) const
{
  const NyDbBlockTableImpl* table = blockTableImpl();
  for (const NyDbObjectId& special : {table->m_modelSpaceId, table->m_paperSpaceId})
    if (!special.isNull() && nyDbCompareNames(recordNameOf(special), name) == 0) return special;
  return NyDbSymbolTable::getAt(name, getErased);
}

NyDbSymbolTableRecordPtr NyDbBlockTable::getAt(const NyString& name, NyDb::OpenMode mode,
                                               bool openErased) const
{
  assertReadEnabled();
  const NyDbBlockTableImpl* table = blockTableImpl();
  NyDbObjectId id;
  if (nyDbCompareNames(name, NyDbNames::kModelSpace) == 0)
    id = table->m_modelSpaceId;
  else if (nyDbCompareNames(name, NyDbNames::kPaperSpace) == 0)
    id = table->m_paperSpaceId;
  else
    id = NyDbSymbolTable::getAt(name, openErased);
  NyDbObjectPtr object = id.openObject(mode, openErased);
  return NyDbSymbolTableRecordPtr(NyDbSymbolTableRecord::cast(object.get()));
}

bool NyDbBlockTable::has(const NyString& name) const
{
  assertReadEnabled();
  if (nyDbCompareNames(name, NyDbNames::kModelSpace) == 0 ||
      nyDbCompareNames(name, NyDbNames::kPaperSpace) == 0)
    return true;
  return NyDbSymbolTable::has(name);
}

bool NyDbBlockTable::has(const NyDbObjectId& id) const
{
  assertReadEnabled();
  if (id.isNull()) return false;
  if (id == blockTableImpl()->m_modelSpaceId || id == blockTableImpl()->m_paperSpaceId) return true;
  return NyDbSymbolTable::has(id);
}

NyDbObjectId NyDbBlockTable::add(NyDbSymbolTableRecord* record)
{
  assertWriteEnabled(false, false);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(record);
  if (!block) throw NyError(eInvalidInput);
  NyDbBlockTableImpl* table = blockTableImpl();
  NyDbBlockTableRecordImpl* impl = block->blockImpl();
  NyString name = impl->m_name;
  if (!name.isEmpty() && name.c_str()[0] == L'*')
  {
    if (block->isDBRO() && table->findById(block->objectId()) != static_cast<size_t>(-1))
      throw NyError_DuplicateRecordName(block->objectId());
    bool isModel = nyDbCompareNames(name, NyDbNames::kModelSpace) == 0;
    bool isPaper = nyDbCompareNames(name, NyDbNames::kPaperSpace) == 0;
    NyDbObjectId* special = isModel && table->m_modelSpaceId.isNull()   ? &table->m_modelSpaceId
                            : isPaper && table->m_paperSpaceId.isNull() ? &table->m_paperSpaceId
                                                                        : nullptr;
    if (special)
    {
      NyDbDatabase* db = isDBRO() ? database() : nullptr;
      if (!db) throw NyError(eNoDatabase);
      NyDbObjectId id;
      if (block->isDBRO())
      {
        id = block->objectId();
        block->setOwnerId(objectId());
      }
      else
        id = db->addNyDbObject(block, objectId());
      assertWriteEnabled(true, true);
      *special = id;
      if (isModel) db->dbImpl()->m_modelSpaceId = id;
      return id;
    }
    if (name.getLength() == 2 || (name.getLength() > 2 && name.c_str()[2] == L'|'))
      impl->setFlag(NyDbBlockTableRecordImpl::kAnonymous, true);
    // The number is the index the record is about to get in the list.
    impl->m_numberedName = numbered(name, table->m_items.size());
  }
  return NyDbSymbolTable::add(record);
}

NyDbSymbolTableIteratorPtr NyDbBlockTable::newIterator(bool atBeginning, bool skipDeleted) const
{
  assertReadEnabled();
  NyDbSymbolTableIteratorPtr iterator(new NyDbBlockTableIterator(blockTableImpl()), kNyRxObjAttach);
  iterator->m_pContainer = &tableImpl()->m_items;
  iterator->start(atBeginning, skipDeleted);
  return iterator;
}

void NyDbBlockTable::setPaperSpace(const NyDbObjectId& recordId)
{
  assertReadEnabled();
  NyDbBlockTableImpl* table = blockTableImpl();
  size_t entry = table->findById(recordId);
  if (entry == static_cast<size_t>(-1)) throw NyError(eInvalidDrawing);
  NyDbObjectPtr oldObject = table->m_paperSpaceId.safeOpenObject(NyDb::kForWrite, true);
  NyDbObjectPtr newObject = recordId.safeOpenObject(NyDb::kForWrite, true);
  NyUInt32 index = table->m_sortedIndex[entry];
  table->m_items[index] = table->m_paperSpaceId;
  table->m_paperSpaceId = recordId;
  table->markUnsorted();
  NyDbBlockTableRecordImpl* now = NyDbBlockTableRecord::cast(newObject.get())->blockImpl();
  now->m_numberedName = now->m_name;
  NyDbBlockTableRecordImpl* before = NyDbBlockTableRecord::cast(oldObject.get())->blockImpl();
  before->m_numberedName = numbered(before->m_name, index);
}

void NyDbBlockTable::auditSpecialRecords(NyAuditInfo* auditInfo)
{
  if (!auditInfo) throw NyError(eNullObjectPointer);
  NyDbBlockTableImpl* table = blockTableImpl();
  bool fix = auditInfo->fixErrors();
  int errors = 0;
  NyString tableName = nyDbObjectDescription(this);
  for (size_t i = 0; i < table->m_items.size(); ++i)
  {
    NyDbObjectId id = table->m_items[i];
    if (id.isErased()) continue;
    NyDbObjectPtr object = id.openObject();
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    bool special = block && (id == table->m_modelSpaceId || id == table->m_paperSpaceId);
    if (block && !special)
    {
      if (fix)
      {
        object->upgradeOpen();
        block->blockImpl()->settleName(this, static_cast<int>(i));
      }
      continue;
    }
    ++errors;
    auditInfo->printError(tableName, nyDbIdDescription(id), L"Invalid", L"Removed");
    if (fix)
    {
      object = nullptr;
      table->removeEntry(id);
    }
  }
  const struct
  {
    NyDbObjectId* field;
    const wchar_t* name;
  } specials[] = {{&table->m_modelSpaceId, NyDbNames::kModelSpace},
                  {&table->m_paperSpaceId, NyDbNames::kPaperSpace}};
  for (const auto& special : specials)
  {
    NyDbObjectPtr object = special.field->openObject();
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    if (block)
    {
      if (nyDbCompareNames(block->getName(), special.name) == 0) continue;
      ++errors;
      auditInfo->printError(tableName, block->getName(), L"Invalid", L"Repaired");
      if (fix)
      {
        object->upgradeOpen();
        block->assertWriteEnabled();
        block->blockImpl()->setNameRaw(special.name);
      }
      continue;
    }
    ++errors;
    auditInfo->printError(tableName, special.name, L"Invalid", L"Created");
    if (!fix || !isDBRO()) continue;
    // The new record belongs to this table like every other way of installing it.
    NyDbBlockTableRecordPtr created(new NyDbBlockTableRecord(), kNyRxObjAttach);
    created->blockImpl()->setNameRaw(special.name);
    *special.field = database()->addNyDbObject(created.get(), objectId());
    if (special.field == &table->m_modelSpaceId)
      database()->dbImpl()->m_modelSpaceId = *special.field;
  }
  if (errors > 0)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}

NyResult NyDbBlockTable::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTable::dwgInFields(filer);
  if (result != eOk) return result;
  blockTableImpl()->m_modelSpaceId = filer->rdHardOwnershipId();
  blockTableImpl()->m_paperSpaceId = filer->rdHardOwnershipId();
  return eOk;
}

void NyDbBlockTable::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTable::dwgOutFields(filer);
  filer->wrHardOwnershipId(blockTableImpl()->m_modelSpaceId);
  filer->wrHardOwnershipId(blockTableImpl()->m_paperSpaceId);
}

// ----- block table iterator -----

NyDbBlockTableIterator::NyDbBlockTableIterator(const NyDbBlockTableImpl* table) : m_pTable(table) {}

void NyDbBlockTableIterator::start(bool atBeginning, bool skipDeleted)
{
  m_position = atBeginning ? 0 : 2;
  NyDbSymbolTableIterator::start(atBeginning, skipDeleted);
}

bool NyDbBlockTableIterator::done() const
{
  return m_position == 3 || (m_position == 2 && NyDbSymbolTableIterator::done());
}

NyDbObjectId NyDbBlockTableIterator::getRecordId() const
{
  if (m_position == 0) return m_pTable->m_modelSpaceId;
  if (m_position == 1) return m_pTable->m_paperSpaceId;
  return NyDbSymbolTableIterator::getRecordId();
}

void NyDbBlockTableIterator::step(bool forward, bool skipDeleted)
{
  if (forward)
  {
    if (m_position == 0)
      m_position = 1;
    else if (m_position == 1)
    {
      m_position = 2;
      NyDbSymbolTableIterator::start(true, skipDeleted);
    }
    else if (m_position == 2)
      NyDbSymbolTableIterator::step(true, skipDeleted);
    return;
  }
  if (m_position == 2)
  {
    NyDbSymbolTableIterator::step(false, skipDeleted);
    if (NyDbSymbolTableIterator::done()) m_position = 1;
  }
  else if (m_position == 1)
    m_position = 0;
  else if (m_position == 0)
    m_position = 3;
}

bool NyDbBlockTableIterator::seek(const NyDbObjectId& id)
{
  if (id == m_pTable->m_modelSpaceId)
    m_position = 0;
  else if (id == m_pTable->m_paperSpaceId)
    m_position = 1;
  else
  {
    m_position = 2;
    return NyDbSymbolTableIterator::seek(id);
  }
  return true;
}

bool NyDbBlockTableRecord::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  NyGiWorldGeometry& geometry = worldDraw->geometry();
  for (NyDbObjectIteratorPtr it = newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr object = it->entity();
    if (NyDbEntity* entity = NyDbEntity::cast(object.get())) geometry.draw(entity);
  }
  return true;
}

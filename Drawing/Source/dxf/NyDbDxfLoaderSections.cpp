// NyDbDxfLoader: the readers of the CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS and
// THUMBNAILIMAGE sections, and the preview found from the end of a file.
#include "NyAuditInfo.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDxfLoader.h"
#include "NyDbEntity.h"
#include "NyDbHostAppServices.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyError.h"
#include "NyProxyClass.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyStreamBuf.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kMsgDatabase = 507;
constexpr unsigned kMsgUnknownTable = 703;
constexpr unsigned kMsgIgnored = 704;
constexpr unsigned kMsgInvalid = 554;
constexpr unsigned kMsgInvalidSubentity = 749;
constexpr unsigned kMsgRemoved = 573;
constexpr unsigned kMsgOwnerId = 595;
constexpr unsigned kMsgSetTo = 561;
constexpr unsigned kMsgInvalidOwner = 187;

NyString upperString(NyDbDxfFiler* filer)
{
  NyString text = filer->rdString();
  text.makeUpper();
  return text;
}

NyRxClass* registeredClass(const wchar_t* name)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return nullptr;
  NyRxObjectPtr entry = classes->getAt(NyString(name));
  return NyRxClass::cast(entry.get());
}

// The tables of a TABLES section: file name, the database's field and the class that makes one.
struct TableKind
{
  const wchar_t* name;
  NyDbObjectId NyDbDatabaseImpl::*field;
  const wchar_t* className;
};

const TableKind kTables[] = {
    {L"VPORT", &NyDbDatabaseImpl::m_viewportTableId, L"AcDbViewportTable"},
    {L"LTYPE", &NyDbDatabaseImpl::m_linetypeTableId, L"AcDbLinetypeTable"},
    {L"LAYER", &NyDbDatabaseImpl::m_layerTableId, L"AcDbLayerTable"},
    {L"STYLE", &NyDbDatabaseImpl::m_textStyleTableId, L"AcDbTextStyleTable"},
    {L"VIEW", &NyDbDatabaseImpl::m_viewTableId, L"AcDbViewTable"},
    {L"UCS", &NyDbDatabaseImpl::m_ucsTableId, L"AcDbUCSTable"},
    {L"APPID", &NyDbDatabaseImpl::m_regAppTableId, L"AcDbRegAppTable"},
    {L"DIMSTYLE", &NyDbDatabaseImpl::m_dimStyleTableId, L"AcDbDimStyleTable"},
    {L"BLOCK_RECORD", &NyDbDatabaseImpl::m_blockTableId, L"AcDbBlockTable"}};
} // namespace

// ---------------------------------------------------------------------------------------------
// CLASSES

void NyDbDxfLoader::loadClasses()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  for (;;)
  {
    if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDSEC")) return;
    if (keyword != NyString(L"CLASS")) throw NyError(eBadDxfSequence);
    if (!NyProxyClass::desc()) throw NyError(eNotInitializedYet);
    NyProxyClassPtr record(NyProxyClass::desc()->create().get());
    if (record.isNull()) throw NyError(eNotInitializedYet);
    NyString dxfName, className, appName;
    NyUInt32 flags = 0;
    bool wasProxy = false, entity = false;
    while (!filer->atEndOfObject())
    {
      switch (filer->nextItem())
      {
      case 1:
        dxfName = filer->rdString();
        break;
      case 2:
        className = filer->rdString();
        break;
      case 3:
        appName = filer->rdString();
        break;
      case 90:
        flags = filer->rdUInt32();
        break;
      case 280:
        wasProxy = filer->rdUInt8() != 0;
        break;
      case 281:
        entity = filer->rdUInt8() != 0;
        break;
      default:
        break;
      }
    }
    record->setClassName(className);
    record->setDxfName(dxfName);
    record->setAppName(appName);
    record->setProxyFlags(flags);
    record->setWasProxy(wasProxy);
    record->setIsEntity(entity);
    if (className.isEmpty() || dxfName.isEmpty()) continue;
    // The drawing's class list names the registered class when there is one.
    NyRxClass* registered = nullptr;
    if (NyRxDictionaryPtr classes = nyRxClassDictionary())
      registered = NyRxClass::cast(classes->getAt(className).get());
    NyRxObject* entry = registered ? static_cast<NyRxObject*>(registered) : record.get();
    if (impl->m_classDictionary.getAt(className).isNull())
      impl->m_classDictionary.putAt(className, entry);
    // Objects of this DXF name are made by the registered class; those of a class this program
    // does not know are made as proxies of the file's class.
    NyRxClass* listed = NyRxClass::cast(impl->m_classDictionary.getAt(className).get());
    setDxfClass(dxfName, registered ? registered : listed ? listed : record.get());
  }
}

// ---------------------------------------------------------------------------------------------
// TABLES

void NyDbDxfLoader::loadSymbolTable(NyDbObject* tableObject)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject);
  if (!table) throw NyError_NotThatKindOfClass(tableObject->isA(), NyDbSymbolTable::desc());
  {
    struct CurrentId
    {
      NyDbObjectId& slot;
      NyDbObjectId saved;
      ~CurrentId() { slot = saved; }
    } restore{m_currentId, m_currentId};
    m_currentId = table->objectId();
    const NyResult result = table->dxfIn(filer);
    if (result != eOk) skipToNextObject();
  }
  for (;;)
  {
    if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDTAB")) return;
    // A table without ENDTAB ends at the section's end.
    if (keyword == NyString(L"ENDSEC") || keyword == NyString(L"TABLE"))
    {
      filer->pushBackItem();
      return;
    }
    filer->pushBackItem();
    NyDbObjectPtr object = loadObject();
    if (object.isNull()) continue;
    skipToNextObject();
    NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
    if (!record || table->has(record->objectId())) continue;
    try
    {
      table->add(record);
    }
    catch (const NyError& error)
    {
      // A record the table refuses (a name given twice, a record of another table) is dropped.
      warn(nyDbHostMessage(m_pDatabase, kMsgInvalidSubentity,
                           nyDbObjectDescription(record).c_str()) +
           L": " + error.description());
      NyDbStub* stub = record->objectId().stub();
      object = nullptr;
      if (stub)
      {
        stub->releaseSlot();
        const NyUInt32 gone = NyDbStub::kErased | NyDbStub::kPermanentlyErased;
        stub->setFlags(gone, gone);
      }
    }
  }
}

void NyDbDxfLoader::loadTables()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  for (;;)
  {
    if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDSEC")) return;
    if (keyword != NyString(L"TABLE")) throw NyError(eBadDxfSequence);
    while (filer->nextItem() != 2)
    {
    }
    const NyString name = upperString(filer);
    const NyDbHandle handle = readHandle();

    const TableKind* kind = nullptr;
    for (const TableKind& candidate : kTables)
      if (name == NyString(candidate.name)) kind = &candidate;

    if (!kind)
    {
      NyDbObjectId id = db->getNyDbObjectId(handle, true);
      NyDbObjectPtr bound =
          id.stub() && id.stub()->object() ? id.openObject(NyDb::kForWrite, true) : NyDbObjectPtr();
      if (!bound.isNull())
      {
        loadSymbolTable(bound.get());
        continue;
      }
      if (NyAuditInfo* audit = auditInfo())
      {
        audit->errorsFound(1);
        audit->errorsFixed(1);
        audit->printError(nyDbHostMessage(db, kMsgDatabase),
                          nyDbHostMessage(db, kMsgUnknownTable, name.c_str()),
                          nyDbHostMessage(db, kMsgInvalid), nyDbHostMessage(db, kMsgIgnored));
      }
      for (;;)
      {
        if (filer->nextItem() != 0) continue;
        NyString text = filer->rdString();
        if (nyDbCompareNames(text, NyString(L"ENDTAB")) == 0) break;
      }
      continue;
    }

    NyDbObjectId& tableId = impl->*(kind->field);
    NyDbObjectPtr table;
    if (!tableId.isNull()) table = tableId.openObject(NyDb::kForWrite, true);
    if (table.isNull())
    {
      NyDbObjectId id = db->getNyDbObjectId(handle, true);
      NyRxClass* cls = registeredClass(kind->className);
      NyRxObjectPtr made;
      if (cls)
      {
        try
        {
          made = cls->create();
        }
        catch (const NyError&)
        {
        }
      }
      if (made.isNull())
      {
        // Without a class for the table its records cannot stand anywhere.
        skipToNextObject();
        continue;
      }
      if (!NyDbSymbolTable::cast(made.get()))
        throw NyError_NotThatKindOfClass(made->isA(), NyDbSymbolTable::desc());
      table = NyDbObjectPtr(NyDbObject::cast(made.get()));
      id.stub()->attachObject(table.get());
      id.stub()->setFlags(0, NyDbStub::kUnloaded);
      tableId = id;
      table->setOwnerId(db->objectId());
    }
    loadSymbolTable(table.get());
    if (kind->field == &NyDbDatabaseImpl::m_blockTableId)
    {
      NyDbBlockTable* blocks = NyDbBlockTable::cast(table.get());
      if (blocks)
      {
        impl->m_modelSpaceId = blocks->modelSpaceId();
        impl->m_paperSpaceId = blocks->paperSpaceId();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// BLOCKS

NyString NyDbDxfLoader::peekBlockName()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  const NyUInt64 position = filer->tell();
  const NyUInt64 line = filer->lineNumber();
  NyString name;
  while (!filer->atEndOfSubclass())
    if (filer->nextItem() == 2 && name.isEmpty()) name = filer->rdString();
  filer->seek(static_cast<NyInt64>(position), 0);
  filer->setLineNumber(line);
  return name;
}

void NyDbDxfLoader::loadBlocks()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  const int version = filer->dwgVersion();
  for (;;)
  {
    if (filer->nextItem() != 0) continue;
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDSEC")) return;
    if (keyword != NyString(L"BLOCK")) continue;

    // The block begin: its own reading finds (or makes) the block's record as its owner.
    NyDbHandle handle;
    NyDbObjectId knownRecord;
    if (version > NyDb::kDHL_1009)
      handle = readHandle();
    else
    {
      const NyString name = peekBlockName();
      NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForRead);
      if (NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get()))
        knownRecord = table->getAt(name);
      handle = db->handseed();
    }
    if (!NyDbBlockBegin::desc()) throw NyError(NyString(L"NyDbNyDbBlockBeginis not loaded"));
    NyDbObjectPtr begin(NyDbObject::cast(NyDbBlockBegin::desc()->create().get()));
    NyDbObjectId beginId = db->getNyDbObjectId(handle, true);
    if (beginId.stub()->object()) beginId = db->getNyDbObjectId(db->handseed(), true);
    beginId.stub()->attachObject(begin.get());
    beginId.stub()->setFlags(0, NyDbStub::kUnloaded);
    if (!knownRecord.isNull()) begin->setOwnerId(knownRecord);
    NyResult result = eOk;
    {
      struct CurrentId
      {
        NyDbObjectId& slot;
        NyDbObjectId saved;
        ~CurrentId() { slot = saved; }
      } restore{m_currentId, m_currentId};
      m_currentId = beginId;
      result = begin->dxfIn(filer);
    }
    NyDbObjectPtr recordObject = begin->ownerId().openObject(NyDb::kForWrite, true);
    NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(recordObject.get());
    if (!recordObject.isNull() && !record)
      throw NyError_NotThatKindOfClass(recordObject->isA(), NyDbBlockTableRecord::desc());
    if (!record || result != eOk)
    {
      // A duplicate block of a release 12 file erases its begin; its entities are dropped
      // with it. A block without a record that opens is a broken file.
      if (result == eOk) throw NyError(eBadDxfSequence);
      reportBadObject(NyString(L"BLOCK"), beginId, NyString());
      begin = nullptr;
      beginId.stub()->releaseSlot();
      const NyUInt32 gone = NyDbStub::kErased | NyDbStub::kPermanentlyErased;
      beginId.stub()->setFlags(gone, gone);
      continue;
    }
    record->blockImpl()->m_blockBeginId = beginId;
    begin = nullptr;

    // The block's entities up to ENDBLK.
    for (;;)
    {
      if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
      const NyString name = upperString(filer);
      if (name == NyString(L"ENDBLK"))
      {
        const NyDbHandle endHandle = readHandle();
        if (!NyDbBlockEnd::desc()) throw NyError(NyString(L"NyDbNyDbBlockEndis not loaded"));
        NyDbObjectPtr end(NyDbObject::cast(NyDbBlockEnd::desc()->create().get()));
        NyDbObjectId endId = db->getNyDbObjectId(endHandle, true);
        if (endId.stub()->object()) endId = db->getNyDbObjectId(db->handseed(), true);
        endId.stub()->attachObject(end.get());
        endId.stub()->setFlags(0, NyDbStub::kUnloaded);
        const NyResult endResult = end->dxfIn(filer);
        (void)endResult;
        end->setOwnerId(record->objectId());
        record->blockImpl()->m_blockEndId = endId;
        break;
      }
      if (name == NyString(L"BLOCK") || name == NyString(L"ENDSEC") || name == NyString(L"EOF"))
      {
        // A block without ENDBLK ends where the next one begins.
        filer->pushBackItem();
        break;
      }
      filer->pushBackItem();
      NyDbObjectPtr object = loadObject();
      NyDbEntity* entity = NyDbEntity::cast(object.get());
      if (!entity) continue;
      object->setOwnerId(NyDbObjectId());
      try
      {
        record->appendNyDbEntity(entity);
      }
      catch (const NyError& error)
      {
        if (error.code() != eIllegalEntityType) throw;
        const NyString message =
            nyDbHostMessage(db, kMsgInvalidSubentity, nyDbObjectDescription(entity).c_str());
        if (NyAuditInfo* audit = auditInfo())
        {
          audit->errorsFound(1);
          audit->errorsFixed(1);
          audit->printError(record, message, nyDbHostMessage(db, kMsgInvalid),
                            nyDbHostMessage(db, kMsgRemoved));
        }
        else
          warn(message);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// ENTITIES

namespace
{
// Groups a writer may leave between two entities.
bool isStrayEntityGroup(int code)
{
  static const int allowed[] = {5,   6,   8,   38,  39,  48,  60,  62, 67,
                                284, 347, 348, 370, 390, 410, 420, 430};
  for (int candidate : allowed)
    if (candidate == code) return true;
  return false;
}
} // namespace

void NyDbDxfLoader::ensureSpaces(NyDbObjectId& modelSpace, NyDbObjectId& paperSpace)
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  if (!impl->m_blockTableId.isNull())
  {
    modelSpace = db->getModelSpaceId();
    paperSpace = db->getPaperSpaceId();
  }
  if (modelSpace.isNull() || paperSpace.isNull())
  {
    NyDbObjectPtr tableObject;
    if (!impl->m_blockTableId.isNull())
      tableObject = impl->m_blockTableId.openObject(NyDb::kForWrite, true);
    if (tableObject.isNull())
    {
      if (!NyDbBlockTable::desc()) throw NyError(NyString(L"NyDbNyDbBlockTableis not loaded"));
      tableObject = NyDbObjectPtr(NyDbObject::cast(NyDbBlockTable::desc()->create().get()));
      impl->m_blockTableId = db->addNyDbObject(tableObject.get(), db->objectId());
    }
    NyDbBlockTable* table = NyDbBlockTable::cast(tableObject.get());
    if (!table) throw NyError_NotThatKindOfClass(tableObject->isA(), NyDbBlockTable::desc());
    const bool current = db->originalFileVersion() > NyDb::kDHL_1009;
    for (int i = 0; i < 2; ++i)
    {
      NyDbObjectId& space = i == 0 ? modelSpace : paperSpace;
      if (!space.isNull()) continue;
      NyDbBlockTableRecordPtr record = nyDbCreateObject<NyDbBlockTableRecord>();
      record->setName(NyString(i == 0 ? (current ? L"*Model_Space" : L"$MODEL_SPACE")
                                      : (current ? L"*Paper_Space" : L"$PAPER_SPACE")));
      space = table->add(record.get());
    }
    impl->m_modelSpaceId = modelSpace;
    impl->m_paperSpaceId = paperSpace;
  }
}

void NyDbDxfLoader::loadEntities()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  NyDbObjectId modelSpace, paperSpace;
  ensureSpaces(modelSpace, paperSpace);
  NyDbObjectPtr modelObject = modelSpace.openObject(NyDb::kForWrite, true);
  NyDbObjectPtr paperObject = paperSpace.openObject(NyDb::kForWrite, true);
  NyDbBlockTableRecord* model = NyDbBlockTableRecord::cast(modelObject.get());
  NyDbBlockTableRecord* paper = NyDbBlockTableRecord::cast(paperObject.get());
  if (!model || !paper) throw NyError(eBadDxfSequence);

  for (;;)
  {
    const int code = filer->nextItem();
    if (code != 0)
    {
      if (!isStrayEntityGroup(code)) throw NyError(eInvalidGroupCode);
      continue;
    }
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDSEC")) return;
    filer->pushBackItem();
    NyDbObjectPtr object = loadObject();
    skipToNextObject();
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    if (!entity) continue;
    const NyDbObjectId owner = entity->ownerId();
    // An entity without an owner group belongs to model space.
    if (owner.isNull())
    {
      model->appendNyDbEntity(entity);
      continue;
    }
    if (owner == paperSpace)
    {
      paper->appendNyDbEntity(entity);
      continue;
    }
    if (owner != modelSpace)
    {
      if (NyAuditInfo* audit = auditInfo())
      {
        audit->errorsFound(1);
        audit->errorsFixed(1);
        audit->printError(entity,
                          nyDbHostMessage(db, kMsgOwnerId, nyDbIdDescription(owner).c_str()),
                          nyDbHostMessage(db, kMsgInvalid),
                          nyDbHostMessage(db, kMsgSetTo, nyDbIdDescription(modelSpace).c_str()));
      }
      else
        warn(nyDbHostMessage(db, kMsgInvalidOwner) + L" (" +
             entity->objectId().getHandle().ascii() + L")");
    }
    model->appendNyDbEntity(entity);
  }
}

// ---------------------------------------------------------------------------------------------
// OBJECTS

void NyDbDxfLoader::loadObjects()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  for (;;)
  {
    if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"ENDSEC")) return;
    filer->pushBackItem();
    NyDbObjectPtr object = loadObject();
    skipToNextObject();
    if (object.isNull() || m_rootDictionarySet) continue;
    // The first object of the section is the named-objects dictionary.
    m_rootDictionarySet = true;
    impl->m_namedObjectsDictId = object->objectId();
    object->setOwnerId(NyDbObjectId());
  }
}

// ---------------------------------------------------------------------------------------------
// THUMBNAILIMAGE

void NyDbDxfLoader::loadThumbnailImage(NyDbDxfPreview& preview)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyBinaryData bytes;
  NyBinaryData chunk;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 90)
      filer->rdInt32();
    else if (code == 310)
    {
      filer->rdBinaryChunk(chunk);
      bytes.append(chunk);
    }
  }
  static const NyUInt8 kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.length() >= 8 && std::memcmp(bytes.asArrayPtr(), kPngSignature, 8) == 0)
    preview.png = bytes;
  else
    preview.bmp = bytes;
}

// ---------------------------------------------------------------------------------------------
// Xref-dependent records

void NyDbDxfLoader::linkXrefDependentRecords()
{
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  NyDbObjectPtr blockTableObject = impl->m_blockTableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* blocks = NyDbSymbolTable::cast(blockTableObject.get());
  if (!blocks) return;
  const NyDbObjectId tables[] = {impl->m_blockTableId,  impl->m_linetypeTableId,
                                 impl->m_layerTableId,  impl->m_textStyleTableId,
                                 impl->m_viewTableId,   impl->m_ucsTableId,
                                 impl->m_regAppTableId, impl->m_dimStyleTableId};
  for (const NyDbObjectId& tableId : tables)
  {
    NyDbObjectPtr tableObject = tableId.openObject(NyDb::kForRead);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    if (!table) continue;
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead);
      if (record.isNull() || !record->isDependent()) continue;
      const NyString name = record->getName();
      const int bar = name.find(L'|');
      if (bar <= 0) continue;
      const NyDbObjectId xref = blocks->getAt(name.left(bar));
      record->upgradeOpen();
      record->setXrefBlockId(xref);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Preview from the end of a file

void NyDbDxfLoader::readPreview(NyDbDxfPreview& preview)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyStreamBuf* in = stream();
  if (!filer || !in) return;
  const NyUInt64 length = in->length();
  constexpr NyUInt64 kWindow = 1024;
  if (length < kWindow) return;

  // Only files after AC1014 carry a preview section worth the search.
  for (;;)
  {
    if (filer->nextItem() != 0) continue;
    const NyString keyword = upperString(filer);
    if (keyword == NyString(L"EOF")) break;
    if (keyword != NyString(L"SECTION")) continue;
    if (filer->nextItem() != 2) throw NyError(eBadDxfSequence);
    if (upperString(filer) != NyString(L"HEADER")) return;
    bool newer = false;
    for (;;)
    {
      const int code = filer->nextItem();
      if (code == 0) return;
      if (code != 9 || filer->rdString() != NyString(L"$ACADVER")) continue;
      filer->nextItem();
      const NyString text = filer->rdString();
      const int version = dwgVersionFromHeaderName(static_cast<const char*>(text));
      newer = version > NyDb::kDHL_1014;
      break;
    }
    if (!newer) return;
    break;
  }

  // Windows of 1024 bytes from the end, each behind the next by 20 bytes of overlap, until one
  // holds "SECTION".
  std::vector<char> window(kWindow + 1, 0);
  for (NyUInt64 k = 1;; ++k)
  {
    const NyInt64 start =
        static_cast<NyInt64>(length) - static_cast<NyInt64>(kWindow * k) + (k == 1 ? 0 : 20);
    if (start < 0) return;
    NyInt64 base = start;
    filer->seek(base, 0);
    in->seek(base, 0);
    in->getBytes(window.data(), static_cast<NyUInt32>(kWindow));
    window[kWindow - 1] = 0;
    const char* found = std::strstr(window.data(), "SECTION");
    if (!found) continue;
    NyInt64 offset = found - window.data();
    if (offset < 10)
    {
      base -= 10;
      if (base < 0) return;
      in->seek(base, 0);
      in->getBytes(window.data(), static_cast<NyUInt32>(kWindow));
      window[kWindow - 1] = 0;
      offset += 10;
    }
    auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    if (!isLineEnd(window[static_cast<size_t>(offset - 1)])) return;
    NyInt64 last = offset - 1;
    last -= isLineEnd(window[static_cast<size_t>(last - 1)]) ? 2 : 1;
    NyInt64 lineStart = -1;
    if (isLineEnd(window[static_cast<size_t>(last)]))
      lineStart = last + 1;
    else
      for (NyInt64 back = 1; back <= 9 && last - back >= 0; ++back)
        if (isLineEnd(window[static_cast<size_t>(last - back)]))
        {
          lineStart = last - back + 1;
          break;
        }
    if (lineStart < 0) return;
    filer->seek(base + lineStart, 0);
    if (filer->nextItem() != 0 || filer->rdString() != NyString(L"SECTION")) continue;
    if (filer->nextItem() != 2) return;
    if (filer->rdString() == NyString(L"THUMBNAILIMAGE")) loadThumbnailImage(preview);
    return;
  }
}

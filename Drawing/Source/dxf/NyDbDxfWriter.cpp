// NyDbDxfWriter: the section layout of a DXF file and the order its objects are written in.
#include "NyDbDxfWriter.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntity.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectIterator.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyError.h"
#include "NyPolylineBaseImpl.h"
#include "NyProxyClass.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyStreamBuf.h"

NY_CONS_DEFINE_MEMBERS(NyDbDxfWriter, NyDbFilerController)

NyDbDxfWriter::~NyDbDxfWriter() = default;

int NyDbDxfWriter::dwgVersion(int* maintenanceVersion) const
{
  if (m_version < 0 && m_pDatabase)
    return m_pDatabase->originalFileVersion(
        reinterpret_cast<NyDb::MaintReleaseVer*>(maintenanceVersion));
  if (maintenanceVersion) *maintenanceVersion = m_maintenance;
  return m_version < 0 ? NyDb::kDHL_1032 : m_version;
}

void NyDbDxfWriter::setDwgVersion(int version, int maintenanceVersion)
{
  m_version = version;
  m_maintenance = maintenanceVersion;
}

NyStreamBuf* NyDbDxfWriter::stream() const
{
  return static_cast<NyStreamBuf*>(m_pStream.get());
}

void NyDbDxfWriter::setStream(NyStreamBuf* stream)
{
  m_pStream = NyRxObjectPtr(stream);
}

void NyDbDxfWriter::setFiler(NyDbDxfFiler* filer)
{
  if (!filer)
  {
    if (!m_pFiler.isNull()) m_pFiler->setController(nullptr);
    m_pFiler = nullptr;
    return;
  }
  NyDbCommonDxfFilerImpl* common = NyDbCommonDxfFilerImpl::cast(filer);
  if (!common) throw NyError_NotThatKindOfClass(filer->isA(), NyDbCommonDxfFilerImpl::desc());
  m_pFiler = NySmartPtr<NyDbCommonDxfFilerImpl>(common);
  common->setController(this);
}

// ---------------------------------------------------------------------------------------------
// Sections

void NyDbDxfWriter::beginSection(const wchar_t* name)
{
  m_pFiler->wrString(0, NyString(L"SECTION"));
  m_pFiler->wrName(2, NyString(name));
}

void NyDbDxfWriter::endSection()
{
  m_pFiler->wrString(0, NyString(L"ENDSEC"));
}

void NyDbDxfWriter::writeDatabase()
{
  if (!m_pDatabase || m_pFiler.isNull()) throw NyError(eNotInitializedYet);
  NyDbDatabase* db = m_pDatabase;
  if (m_version < 0)
  {
    NyDb::MaintReleaseVer maintenance = NyDb::kMReleaseCurrent;
    m_version = db->originalFileVersion(&maintenance);
    m_maintenance = maintenance;
  }
  startProgress(nyDbHostMessage(db, 872, stream() ? stream()->fileName().c_str() : L""));
  m_queue.push_back(db->getNamedObjectsDictionaryId());
  const int version = m_version;
  writeHeaderSection();
  if (version > NyDb::kDHL_1009) writeClassesSection();
  writeTablesSection();
  writeBlocksSection();
  writeEntitiesSection();
  if (version > NyDb::kDHL_1011) writeObjectsSection();
  if (version > NyDb::kDHL_1500) writeThumbnailImageSection();
  m_pFiler->wrString(0, NyString(L"EOF"));
  stopProgress();
}

void NyDbDxfWriter::writeClassesSection()
{
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  beginSection(L"CLASSES");
  const int version = m_version;
  NyRxDictionaryPtr registered = nyRxClassDictionary();
  // The records go in class-number order: proxies name their class by its place in the list.
  const NyUInt32 count = impl->numClasses();
  for (NyUInt32 index = 0; index < count; ++index)
  {
    NyRxClass* cls = impl->classAt(static_cast<int>(500 + index));
    if (!cls) continue;
    const NyString className = cls->name();
    m_pFiler->wrString(0, NyString(L"CLASS"));
    m_pFiler->wrString(1, cls->dxfName());
    m_pFiler->wrName(2, className);
    m_pFiler->wrString(3, cls->appName());
    NyUInt32 flags = static_cast<NyUInt32>(cls->proxyFlags());
    if (version > NyDb::kDHL_1012) flags &= ~0x8000u;
    m_pFiler->wrUInt32(90, flags);
    if (version > NyDb::kDHL_1015) m_pFiler->wrInt32(91, cls->numRefs());
    const bool known = !registered.isNull() && !registered->getAt(className).isNull();
    m_pFiler->wrUInt8(280, known ? 0 : 1);
    bool entity = false;
    if (NyProxyClass* proxy = NyProxyClass::cast(cls))
      entity = proxy->isEntity();
    else
      entity = cls->isDerivedFrom(NyDbEntity::desc());
    m_pFiler->wrUInt8(281, entity ? 1 : 0);
  }
  endSection();
}

void NyDbDxfWriter::writeTable(const NyDbObjectId& tableId)
{
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return;
  table->dxfOut(m_pFiler.get());
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead);
    if (record.isNull() || record->database() != m_pDatabase) continue;
    record->dxfOut(m_pFiler.get());
  }
  m_pFiler->wrString(0, NyString(L"ENDTAB"));
}

void NyDbDxfWriter::writeTablesSection()
{
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  const int version = m_version;
  beginSection(L"TABLES");
  if (version > NyDb::kDHL_1004) writeTable(impl->m_viewportTableId);
  writeTable(impl->m_linetypeTableId);
  writeTable(impl->m_layerTableId);
  writeTable(impl->m_textStyleTableId);
  writeTable(impl->m_viewTableId);
  if (version > NyDb::kDHL_1004) writeTable(impl->m_ucsTableId);
  if (version > 13) writeTable(impl->m_regAppTableId);
  if (version > 13) writeTable(impl->m_dimStyleTableId);
  if (version > NyDb::kDHL_1009) writeTable(impl->m_blockTableId);
  endSection();
}

namespace
{
// The entities that a polyline or a mesh owns follow its own record in a DXF file: its
// vertices in order, then the SEQEND that closes them.
NyEntitySeqEndContainer* ownedSequence(NyDbObject* entity)
{
  if (NyPolylineBaseImpl* polyline = dynamic_cast<NyPolylineBaseImpl*>(entity->impl()))
    return polyline->subentityContainer();
  return nullptr;
}

void writeEntity(NyDbObject* entity, NyDbDxfFiler* filer)
{
  entity->dxfOut(filer);
  NyEntitySeqEndContainer* sequence = ownedSequence(entity);
  if (!sequence) return;
  for (NyDbObjectIteratorPtr it = sequence->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr owned = it->objectId().openObject(NyDb::kForRead);
    if (!owned.isNull()) owned->dxfOut(filer);
  }
  if (sequence->sequenceEndId().isNull()) return;
  NyDbObjectPtr end = sequence->sequenceEndId().openObject(NyDb::kForRead);
  if (!end.isNull()) end->dxfOut(filer);
}

// The entities of a block in database order.
void writeEntities(NyDbBlockTableRecord* block, NyDbDxfFiler* filer)
{
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr entity = it->objectId().openObject(NyDb::kForRead);
    if (!entity.isNull()) writeEntity(entity.get(), filer);
  }
}
} // namespace

void NyDbDxfWriter::writeBlocksSection()
{
  NyDbDatabase* db = m_pDatabase;
  const int version = m_version;
  beginSection(L"BLOCKS");
  NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!tableObject.isNull() && !table)
    throw NyError_NotThatKindOfClass(tableObject->isA(), NyDbSymbolTable::desc());
  const NyDbObjectId modelSpace = db->getModelSpaceId();
  const NyDbObjectId paperSpace = db->getPaperSpaceId();
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    const NyDbObjectId id = it->getRecordId();
    const bool space = id == modelSpace || id == paperSpace;
    if (version <= 13 && space) continue;
    NyDbObjectPtr recordObject = id.openObject(NyDb::kForWrite);
    NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(recordObject.get());
    if (!record || record->database() != db) continue;
    NyDbObjectPtr begin = record->openBlockBegin(NyDb::kForRead);
    if (begin.isNull()) throw NyError(eNullObjectPointer);
    NyDbObjectPtr end = record->openBlockEnd(NyDb::kForRead);
    if (end.isNull()) throw NyError(eNullObjectPointer);
    record->downgradeOpen();
    begin->dxfOut(m_pFiler.get());
    if (!space && !record->isFromExternalReference() && !record->isFromOverlayReference())
      writeEntities(record, m_pFiler.get());
    end->dxfOut(m_pFiler.get());
  }
  endSection();
}

void NyDbDxfWriter::writeEntitiesSection()
{
  NyDbDatabase* db = m_pDatabase;
  beginSection(L"ENTITIES");
  NyDbObjectPtr model = db->getModelSpaceId().openObject(NyDb::kForRead);
  if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(model.get()))
    writeEntities(block, m_pFiler.get());
  if (m_version > 13)
  {
    NyDbObjectPtr paper = db->getPaperSpaceId().openObject(NyDb::kForRead);
    if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(paper.get()))
      writeEntities(block, m_pFiler.get());
  }
  endSection();
}

void NyDbDxfWriter::writeObject(const NyDbObjectId& id)
{
  // An object named by two owner groups is written once.
  if (!m_written.insert(id).second)
  {
    if (NyDbHostAppServices* services = nyDbAppServicesOf(m_pDatabase))
      services->warning(nyDbHostMessage(m_pDatabase, 888, id.getHandle().ascii().c_str()));
    return;
  }
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  if (!object.isNull()) object->dxfOut(m_pFiler.get());
}

void NyDbDxfWriter::writeObjectsSection()
{
  beginSection(L"OBJECTS");
  // Each object's output may queue the objects it owns: the length is read again every time.
  for (size_t i = 0; i < m_queue.size(); ++i)
  {
    const NyDbObjectId id = m_queue[i];
    if (!id.isNull()) writeObject(id);
  }
  endSection();
}

void NyDbDxfWriter::writeThumbnailImageSection()
{
  if (m_thumbnail.isEmpty()) return;
  beginSection(L"THUMBNAILIMAGE");
  const NyUInt32 count = static_cast<NyUInt32>(m_thumbnail.length());
  m_pFiler->wrInt32(90, static_cast<NyInt32>(count));
  m_pFiler->wrBinaryChunk(310, m_thumbnail.asArrayPtr(), count);
  endSection();
}

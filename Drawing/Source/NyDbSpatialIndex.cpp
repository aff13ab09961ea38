// NyDbSpatialIndex: the spatial index's registration, walk and DWG filing.
#include "NyDbSpatialIndex.h"

#include "NyDbBlockIterator.h"
#include "NyDbDwgFiler.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbSpatialIndex, NyDbIndex, L"AcDbSpatialIndex", NyDb::kDHL_1013, 0, 0,
                          L"SPATIAL_INDEX", L"AutoCAD 2000", 0)

NyDbSpatialIndex::NyDbSpatialIndex() : NyDbIndex(new NyDbSpatialIndexImpl()) {}

NyDbFilteredBlockIteratorPtr NyDbSpatialIndex::newIterator(const NyDbFilter*) const
{
  return NyDbFilteredBlockIteratorPtr();
}

NyDbObjectId NyDbSpatialIndex::blockId() const
{
  assertReadEnabled();
  return spatialImpl()->m_blockId;
}

void NyDbSpatialIndex::rebuildAll(NyDbIndexUpdateData* updateData)
{
  assertWriteEnabled();
  if (updateData) spatialImpl()->m_blockId = updateData->blockId();
}

void NyDbSpatialIndex::rebuildChanged(NyDbBlockChangeIterator*)
{
  // The change list of a block is not kept: nothing tells which block changed.
}

NyResult NyDbSpatialIndex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbIndex::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbSpatialIndexImpl* index = spatialImpl();
  for (double& parameter : index->m_parameters)
    parameter = filer->rdDouble();
  const NyInt32 bytes = filer->rdInt32();
  if (bytes < 0) throw NyError(eInvalidInput);
  index->m_data.resize(static_cast<size_t>(bytes));
  if (bytes > 0) filer->rdBytes(index->m_data.data(), static_cast<NyUInt32>(bytes));
  const NyInt32 ids = filer->rdInt32();
  if (ids < 0) throw NyError(eInvalidInput);
  index->m_entityIds.setLogicalLength(0);
  for (NyInt32 i = 0; i < ids; ++i)
    index->m_entityIds.append(filer->rdSoftPointerId());
  return eOk;
}

void NyDbSpatialIndex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbIndex::dwgOutFields(filer);
  const NyDbSpatialIndexImpl* index = spatialImpl();
  for (double parameter : index->m_parameters)
    filer->wrDouble(parameter);
  filer->wrInt32(static_cast<NyInt32>(index->m_data.size()));
  if (!index->m_data.empty())
    filer->wrBytes(index->m_data.data(), static_cast<NyUInt32>(index->m_data.size()));
  filer->wrInt32(static_cast<NyInt32>(index->m_entityIds.length()));
  for (const NyDbObjectId& id : index->m_entityIds)
    filer->wrSoftPointerId(id);
}

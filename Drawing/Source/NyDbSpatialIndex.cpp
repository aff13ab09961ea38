// NyDbSpatialIndex: the spatial index's registration, walk and DWG filing.
#include "NyDbSpatialIndex.h"

#include "NyDbBlockIterator.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFileNames.h"
#include "NyBinaryData.h"

#include <algorithm>

NY_DB_CONS_DEFINE_MEMBERS(NyDbSpatialIndex, NyDbIndex, NyDbNames::kSpatialIndexClass,
                          NyDb::kDHL_1013, 0, 0, NyDbNames::kSpatialIndexDxf, L"AutoCAD 2000", 0)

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
  const bool file = filer->filerType() == NyDb::kFileFiler;
  for (NyInt32 i = 0; i < ids; ++i)
  {
    const NyDbObjectId id = filer->rdSoftPointerId();
    if (!file || !id.isNull()) index->m_entityIds.append(id);
  }
  if (!file) return eOk;
  // Spatial indexes read from files are not kept.
  discard();
  return eWasErased;
}

void NyDbSpatialIndex::discard()
{
  NyDbObjectPtr owner = ownerId().openObject(NyDb::kForWrite);
  if (NyDbDictionary* dictionary = NyDbDictionary::cast(owner.get()))
    dictionary->remove(objectId());
  owner = nullptr;
  if (isDBRO()) erase(true);
}

NyResult NyDbSpatialIndex::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbIndex::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kSpatialIndexClass))) return eOk;
  NyDbSpatialIndexImpl* index = spatialImpl();
  index->m_data.clear();
  if (!filer->atEndOfSubclass())
  {
    for (double& parameter : index->m_parameters)
    {
      filer->nextItem();
      parameter = filer->rdDouble();
    }
    filer->nextItem();
    const NyInt32 ids = filer->rdInt32();
    index->m_entityIds.setLogicalLength(0);
    for (NyInt32 i = 0; i < ids && !filer->atEndOfSubclass(); ++i)
    {
      filer->nextItem();
      index->m_entityIds.append(filer->rdObjectId());
    }
    if (!filer->atEndOfSubclass())
    {
      filer->nextItem();
      index->m_data.reserve(static_cast<size_t>(std::max<NyInt32>(filer->rdInt32(), 0)));
      while (!filer->atEndOfSubclass())
      {
        const int code = filer->nextItem();
        if (code == 310)
        {
          NyBinaryData chunk;
          filer->rdBinaryChunk(chunk);
          index->m_data.insert(index->m_data.end(), chunk.begin(), chunk.end());
          continue;
        }
        NyString text;
        if (code == 1) filer->rdString(text);
        if (code == 1 && text == NyString(NyDbNames::kSpatialIndexEndOfData)) break;
        return eBadDxfSequence;
      }
    }
  }
  discard();
  return eOk;
}

void NyDbSpatialIndex::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbIndex::dxfOutFields(filer);
  const NyDbSpatialIndexImpl* index = spatialImpl();
  filer->wrSubclassMarker(NyString(NyDbNames::kSpatialIndexClass));
  for (double parameter : index->m_parameters)
    filer->wrDouble(40, parameter);
  filer->wrInt32(90, static_cast<NyInt32>(index->m_entityIds.length()));
  for (const NyDbObjectId& id : index->m_entityIds)
    filer->wrObjectId(330, id);
  filer->wrInt32(90, static_cast<NyInt32>(index->m_data.size()));
  // Binary groups hold at most 127 bytes each.
  for (size_t at = 0; at < index->m_data.size(); at += 127)
    filer->wrBinaryChunk(310, index->m_data.data() + at,
                         static_cast<NyUInt32>(std::min<size_t>(127, index->m_data.size() - at)));
  filer->wrString(1, NyString(NyDbNames::kSpatialIndexEndOfData));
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

// NyDbLayerIndex: the layer index, its entries and filing, and its filtered block iterator.
#include "NyDbLayerIndex.h"

#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

NY_DEFINE_RTTI_MEMBERS(NyDbLayerIndex, NyDbIndex)
// Layer indexes made by class hold their record in the same allocation.
NyRxObjectPtr NyDbLayerIndex::pseudoConstructor()
{
  return NyRxObjectPtr(
      static_cast<NyRxObject*>(new NyObjectWithImpl<NyDbLayerIndex, NyDbLayerIndexImpl>()),
      kNyRxObjAttach);
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbLayerIndex, NyDbIndex, L"AcDbLayerIndex",
                          &NyDbLayerIndex::pseudoConstructor, NyDb::kDHL_1013, 0, 0x8000,
                          L"LAYER_INDEX", L"VuduvuROZ Classes", 0x180)

NyDbLayerIndexEntry NyDbLayerIndexEntry::fromRebuildItem(const NyDbLayerIndexRebuildItem& item)
{
  return NyDbLayerIndexEntry(item.m_layerName, item.m_idBuffer->objectId(),
                             item.m_idBuffer->numIds());
}

NyDbLayerIndexImpl* NyDbLayerIndexImpl::getImpl(const NyDbLayerIndex* index)
{
  return static_cast<NyDbLayerIndexImpl*>(index->impl());
}

NyDbObjectId NyDbLayerIndexImpl::findIdBuffer(const NyString& layerName) const
{
  for (const NyDbLayerIndexEntry& entry : m_entries)
    if (entry.m_layerName.iCompare(layerName) == 0) return entry.m_idBufferId;
  return NyDbObjectId();
}

NyDbLayerIndex::NyDbLayerIndex() : NyDbIndex(new NyDbLayerIndexImpl()) {}

NyDbLayerIndex::NyDbLayerIndex(NyDbLayerIndexImpl* impl) : NyDbIndex(impl) {}

NyDbLayerIndexImpl* NyDbLayerIndex::layerIndexImpl() const
{
  return NyDbLayerIndexImpl::getImpl(this);
}

NyDbFilteredBlockIteratorPtr NyDbLayerIndex::newIterator(const NyDbFilter* filter) const
{
  if (!filter) return NyDbFilteredBlockIteratorPtr();
  const NyDbLayerFilter* layerFilter = NyDbLayerFilter::cast(filter);
  if (!layerFilter) throw NyError(eNotThatKindOfClass);
  if (!isUpToDate() || !layerFilter->allLayersExist(database())) return NyDbFilteredBlockIteratorPtr();
  return NyDbLayerIndexIterator::createObject(this, layerFilter);
}

void NyDbLayerIndex::rebuildAll(NyDbIndexUpdateData*) {}

void NyDbLayerIndex::rebuildChanged(NyDbBlockChangeIterator*) {}

NyResult NyDbLayerIndex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbIndex::dwgInFields(filer);
  if (result != eOk) return result;
  std::vector<NyDbLayerIndexEntry>& entries = layerIndexImpl()->m_entries;
  entries.clear();
  const NyDb::FilerType type = filer->filerType();
  if (type != NyDb::kFileFiler && type != NyDb::kIdFiler) return eOk;
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  // Entries arrive one by one; the count alone reserves nothing.
  for (NyInt32 i = 0; i < count; ++i)
  {
    NyDbLayerIndexEntry entry;
    entry.m_numIds = filer->rdInt32();
    entry.m_layerName = filer->rdString();
    entry.m_idBufferId = filer->rdHardOwnershipId();
    entries.push_back(entry);
  }
  return eOk;
}

void NyDbLayerIndex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbIndex::dwgOutFields(filer);
  const NyDb::FilerType type = filer->filerType();
  if (type != NyDb::kFileFiler && type != NyDb::kIdFiler) return;
  const std::vector<NyDbLayerIndexEntry>& entries = layerIndexImpl()->m_entries;
  filer->wrInt32(static_cast<NyInt32>(entries.size()));
  for (const NyDbLayerIndexEntry& entry : entries)
  {
    filer->wrInt32(entry.m_numIds);
    filer->wrString(entry.m_layerName);
    filer->wrHardOwnershipId(entry.m_idBufferId);
  }
}

NyResult NyDbLayerIndex::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbIndex::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbLayerIndex"))) return eOk;
  // Each 90 ends an entry; a name or buffer not given again carries over from the one before.
  NyDbLayerIndexEntry current;
  while (!filer->atEndOfObject())
  {
    switch (filer->nextItem())
    {
    case 8:
      filer->rdString(current.m_layerName);
      break;
    case 360:
      current.m_idBufferId = filer->rdObjectId();
      break;
    case 90:
      current.m_numIds = filer->rdInt32();
      layerIndexImpl()->m_entries.push_back(current);
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbLayerIndex::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbIndex::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbLayerIndex"));
  for (const NyDbLayerIndexEntry& entry : layerIndexImpl()->m_entries)
  {
    filer->wrString(8, entry.m_layerName);
    filer->wrObjectId(360, entry.m_idBufferId);
    filer->wrInt32(90, entry.m_numIds);
  }
}

// ---------------------------------------------------------------------------------------------
// Iterator

NyDbFilteredBlockIteratorPtr NyDbLayerIndexIterator::createObject(const NyDbLayerIndex* index,
                                                                  const NyDbLayerFilter* filter)
{
  // Owned by the pointer at once, so that a failure below releases what was built so far.
  NySmartPtr<NyDbLayerIndexIterator> iter(new NyRxObjectImpl<NyDbLayerIndexIterator>(),
                                          kNyRxObjAttach);
  iter->m_index = const_cast<NyDbLayerIndex*>(index);
  if (index->isUpToDate())
  {
    const int count = filter->numLayerNames();
    iter->m_bufferIters.resize(static_cast<size_t>(count));
    const NyDbLayerIndexImpl* record = NyDbLayerIndexImpl::getImpl(index);
    for (int i = 0; i < count; ++i)
    {
      const NyDbObjectId bufferId = record->findIdBuffer(filter->layerNameAt(i));
      NyDbObjectPtr object = bufferId.safeOpenObject(NyDb::kForRead);
      const NyDbIdBuffer* buffer = NyDbIdBuffer::cast(object.get());
      if (!buffer) throw NyError(eNotThatKindOfClass);
      iter->m_bufferIters[static_cast<size_t>(i)] = buffer->newIterator();
    }
  }
  iter->start();
  return NyDbFilteredBlockIteratorPtr(iter.get());
}

void NyDbLayerIndexIterator::start()
{
  for (m_current = 0; m_current < m_bufferIters.size(); ++m_current)
  {
    m_bufferIters[m_current]->start();
    if (!m_bufferIters[m_current]->done()) return;
  }
}

NyDbObjectId NyDbLayerIndexIterator::next()
{
  if (m_current >= m_bufferIters.size()) return NyDbObjectId();
  m_bufferIters[m_current]->next();
  if (!m_bufferIters[m_current]->done()) return m_bufferIters[m_current]->id();
  for (++m_current; m_current < m_bufferIters.size(); ++m_current)
  {
    m_bufferIters[m_current]->start();
    if (!m_bufferIters[m_current]->done()) return m_bufferIters[m_current]->id();
  }
  return NyDbObjectId();
}

NyDbObjectId NyDbLayerIndexIterator::id() const
{
  return m_current >= m_bufferIters.size() ? NyDbObjectId() : m_bufferIters[m_current]->id();
}

bool NyDbLayerIndexIterator::seek(const NyDbObjectId& id)
{
  for (m_current = 0; m_current < m_bufferIters.size(); ++m_current)
    // A buffer iterator answers whether it ran out, so false means found.
    if (!m_bufferIters[m_current]->seek(id)) return true;
  return false;
}

double NyDbLayerIndexIterator::estimatedHitFraction() const
{
  return 0.0;
}

bool NyDbLayerIndexIterator::accepts(const NyDbObjectId&) const
{
  return true;
}

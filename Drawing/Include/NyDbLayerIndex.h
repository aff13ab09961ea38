// NyDbLayerIndex: the index that groups a block's entities by layer (one id buffer per layer),
// its record and entries, and NyDbLayerIndexIterator, the filtered block iterator over the
// buffers of the layers a layer filter names.
#ifndef NY_DB_LAYER_INDEX_H
#define NY_DB_LAYER_INDEX_H

#include "NyDbBlockIterator.h"
#include "NyDbIdBuffer.h"
#include "NyDbIndex.h"

#include <vector>

class NyDbLayerFilter;
class NyDbLayerIndex;

// The per-layer record the rebuild steps work on: a layer and its id buffer, open for write.
struct NyDbLayerIndexRebuildItem
{
  NyString m_layerName;
  NyDbIdBufferPtr m_idBuffer;
};

class NyDbLayerIndexEntry
{
public:
  NyDbLayerIndexEntry() = default;
  NyDbLayerIndexEntry(const NyString& name, const NyDbObjectId& idBufferId, NyInt32 numIds)
      : m_layerName(name), m_numIds(numIds), m_idBufferId(idBufferId)
  {
  }
  // The item's name, its buffer's id count and the buffer's id.
  static NyDbLayerIndexEntry fromRebuildItem(const NyDbLayerIndexRebuildItem& item);

  NyString name() const { return m_layerName; }
  void setName(const NyString& name) { m_layerName = name; }
  NyInt32 count() const { return m_numIds; }
  void setCount(NyInt32 count) { m_numIds = count; }

  NyString m_layerName;
  // The count filed or made with the entry; nothing keeps it in step with the buffer.
  NyInt32 m_numIds = 0;
  NyDbObjectId m_idBufferId;
};

class NyDbLayerIndexImpl : public NyDbIndexImpl
{
public:
  static NyDbLayerIndexImpl* getImpl(const NyDbLayerIndex* index);
  // The buffer of the first entry whose name equals the layer name ignoring case; null when
  // none does.
  NyDbObjectId findIdBuffer(const NyString& layerName) const;

  std::vector<NyDbLayerIndexEntry> m_entries;
};

class NyDbLayerIndex : public NyDbIndex
{
public:
  NY_DECLARE_MEMBERS(NyDbLayerIndex);

  // An index with a record of its own (objects made by class embed theirs).
  NyDbLayerIndex();

  // Null for a null filter, NyError(eNotThatKindOfClass) for a filter that is no layer filter;
  // null too when the index is not up to date or a named layer is not in the database.
  NyDbFilteredBlockIteratorPtr newIterator(const NyDbFilter* filter) const override;
  // The layer index is never rebuilt here; it keeps the entries it was read with.
  void rebuildAll(NyDbIndexUpdateData* updateData) override;
  void rebuildChanged(NyDbBlockChangeIterator* changes) override;

  // DWG: the index base, then (file and id filers only) the entry count and per entry its count,
  // layer name and buffer (hard ownership); other filers read back no entries.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: subclass "AcDbLayerIndex", per entry 8 name, 360 buffer, 90 count (each 90 ends one).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbLayerIndexImpl* layerIndexImpl() const;

protected:
  explicit NyDbLayerIndex(NyDbLayerIndexImpl* impl);
};
typedef NySmartPtr<NyDbLayerIndex> NyDbLayerIndexPtr;

// Yields the ids of the filter's layers' buffers, layer by layer in the filter's order, each
// buffer in its own order; the null id ends the walk. It does not test ids against layers.
class NyDbLayerIndexIterator : public NyDbFilteredBlockIterator
{
public:
  // A started iterator; without buffer iterators when the index is not up to date. The
  // object-id error when a named layer has no buffer or its buffer does not open,
  // NyError(eNotThatKindOfClass) when it is no id buffer.
  static NyDbFilteredBlockIteratorPtr createObject(const NyDbLayerIndex* index,
                                                   const NyDbLayerFilter* filter);

  void start() override;
  NyDbObjectId next() override;
  NyDbObjectId id() const override;
  bool seek(const NyDbObjectId& id) override;
  // 0.0.
  double estimatedHitFraction() const override;
  // True for every id.
  bool accepts(const NyDbObjectId& id) const override;

  NyDbLayerIndexIterator() = default;

private:
  NyDbLayerIndexPtr m_index;
  std::vector<NyDbIdBufferIteratorPtr> m_bufferIters;
  size_t m_current = 0;
};

#endif

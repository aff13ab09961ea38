// NyDbSpatialIndex: the index class that spatial filters name. Drawings may carry one per block;
// it offers no filtered walk and only remembers the block it was last updated for, keeping its
// stored contents as read.
#ifndef NY_DB_SPATIAL_INDEX_H
#define NY_DB_SPATIAL_INDEX_H

#include "NyDbIndex.h"

#include <vector>

class NyDbSpatialIndexImpl : public NyDbIndexImpl
{
public:
  NyDbObjectId m_blockId;
  std::vector<NyUInt8> m_data;
  NyDbObjectIdArray m_entityIds;
  double m_parameters[6] = {0, 0, 0, 0, 0, 0};
};

class NyDbSpatialIndex : public NyDbIndex
{
public:
  NY_DECLARE_MEMBERS(NyDbSpatialIndex);

  NyDbSpatialIndex();

  // Always null: the index serves no filtered walk.
  NyDbFilteredBlockIteratorPtr newIterator(const NyDbFilter* filter) const override;
  NyDbObjectId blockId() const;
  // Both only remember the block of the update.
  void rebuildAll(NyDbIndexUpdateData* updateData) override;
  void rebuildChanged(NyDbBlockChangeIterator* changes) override;

  // DWG: the index base, the six parameters, the stored bytes and the entity ids. DXF: subclass
  // "AcDbSpatialIndex" with the parameters, the ids, the bytes in chunks and an end marker.
  // An index read from a file leaves its dictionary and is erased (eWasErased from DWG).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbSpatialIndexImpl* spatialImpl() const { return static_cast<NyDbSpatialIndexImpl*>(impl()); }

private:
  // Leaves the owning dictionary and erases the index.
  void discard();
};
typedef NySmartPtr<NyDbSpatialIndex> NyDbSpatialIndexPtr;

#endif

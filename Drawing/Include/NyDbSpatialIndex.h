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

  // DWG: the index base, the six parameters, the stored bytes and the entity ids.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbSpatialIndexImpl* spatialImpl() const { return static_cast<NyDbSpatialIndexImpl*>(impl()); }
};
typedef NySmartPtr<NyDbSpatialIndex> NyDbSpatialIndexPtr;

#endif

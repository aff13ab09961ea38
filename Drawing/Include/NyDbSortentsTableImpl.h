// NyDbSortentsTableImpl: the record of a sort-entities table: the two maps of recorded sort
// handles, the cached full order and the block id.
#ifndef NY_DB_SORTENTS_TABLE_IMPL_H
#define NY_DB_SORTENTS_TABLE_IMPL_H

#include "NyDbObjectImpl.h"
#include "NyDbSortentsTable.h"

#include <map>

class NyDbSortentsTableImpl : public NyDbObjectImpl
{
public:
  // Ids ordered by their own handles (unsigned).
  struct ByOwnHandle
  {
    bool operator()(const NyDbObjectId& a, const NyDbObjectId& b) const
    {
      return a.getHandle().value() < b.getHandle().value();
    }
  };

  // The stored block id, else the block found through the table's owner (stored then).
  NyDbObjectId blockId();
  void setBlockId(const NyDbObjectId& id) { m_blockId = id; }
  // Records one pair in both maps (an earlier handle of the entity is replaced).
  void setSortHandle(const NyDbHandle& sortHandle, const NyDbObjectId& entityId);
  // Makes the maps valid, from the cached order when they are not.
  void buildMaps();
  void clearMaps();
  // Makes sure the cached order holds the block's full order.
  void updateOrder();
  // The block's entity list changed: the maps take the recorded pairs and the order is rebuilt
  // at its next use.
  void invalidateOrder();
  // The index of the entity's first entry in the order, or its length.
  size_t findEntity(const NyDbObjectId& id) const;
  // The recorded sort handle, else the own handle (maps built first).
  NyDbHandle sortHandleOf(const NyDbObjectId& id);

  std::map<NyDbObjectId, NyDbHandle, ByOwnHandle> m_handleByEntity;
  std::map<NyUInt64, std::vector<NyDbObjectId>> m_entitiesByHandle;
  bool m_mapsValid = false;
  NySortPairArray m_order;
  NyDbObjectId m_blockId;

private:
  void dropFromHandleLists(const NyDbObjectId& id, NyUInt64 handle);
};

#endif

// NyDbSortentsTable: the draw order of one block's entities, its record, the sort key of its
// entries and the iterator that walks a block in that order.
//
// An entity is drawn at the place of its own handle unless the table records a sort handle for
// it. The record keeps the recorded pairs in two maps (entity to sort handle, sort handle to the
// entities that carry it, in recording order) and caches the block's full order (every entity,
// erased ones included, ascending by sort key). The maps and the cached order are brought into
// step lazily: after loading the maps are the authority, after an edit the order is. Edits
// permute entities over the slots of the cached order; each slot keeps its sort handle.
#ifndef NY_DB_SORTENTS_TABLE_H
#define NY_DB_SORTENTS_TABLE_H

#include "NyDbHandle.h"
#include "NyDbObject.h"

#include <vector>

class NyDbSortentsTableImpl;

// One entry of the draw order.
struct NySortPair
{
  NyDbHandle sortHandle;
  NyDbObjectId entityId;
};
typedef std::vector<NySortPair> NySortPairArray;

// The sort key: smaller sort handle first; at equal sort handles the entity that owns the
// handle comes before the entities that were given it (a null entity or own handle ties).
bool nySortPairLess(const NySortPair& a, const NySortPair& b);

// The entities of a block (erased ones included) in list order. Without an installed lister the
// block record's own iterator lists them.
typedef std::vector<NyDbObjectId> (*NyDbBlockEntityLister)(const NyDbObjectId& blockId);
void nyDbSetBlockEntityLister(NyDbBlockEntityLister lister);

class NyDbSortentsTable : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSortentsTable);

  NyDbSortentsTable();

  // The block whose order the table holds: the stored id, else the owner of the table's owner
  // (the block whose extension dictionary holds the table).
  NyDbObjectId blockId() const;
  // The recorded sort handle of the entity, else its own handle (no open-state check).
  NyDbHandle getSortHandle(const NyDbObjectId& entityId) const;
  bool firstEntityIsDrawnBeforeSecond(const NyDbObjectId& first, const NyDbObjectId& second) const;
  // The block's entities that are not erased, in draw order.
  void getFullDrawOrder(NyDbObjectIdArray& ids, bool honorSortentsMask = false) const;
  // Rearranges the ids into draw order.
  void getRelativeDrawOrder(NyDbObjectIdArray& ids, bool honorSortentsMask = false) const;
  // The full cached order.
  void getSortHandlePairs(NySortPairArray& pairs) const;

  // Draw-order edits. The list and reference must name entities of the order: an empty list or
  // an unknown reference is NyError(eInvalidInput).
  void moveBelow(const NyDbObjectIdArray& ids, const NyDbObjectId& reference);
  void moveAbove(const NyDbObjectIdArray& ids, const NyDbObjectId& reference);
  void moveToBottom(const NyDbObjectIdArray& ids);
  void moveToTop(const NyDbObjectIdArray& ids);
  // The two entities exchange places; NyError(eInvalidInput) when either is not in the order.
  void swapOrder(const NyDbObjectId& first, const NyDbObjectId& second);
  // The listed entities take the places they hold in list order; NyError(eKeyNotFound) for an
  // entity not in the order, NyError(eDuplicateKey) for one listed twice.
  void setRelativeDrawOrder(const NyDbObjectIdArray& ids);
  // Replaces the order by the pairs: NyError(eDuplicateKey) for an entity twice,
  // NyError(eInvalidInput) for an entity that is not a live entity of the block or two pairs
  // with one sort handle.
  void setSortHandlePairs(const NySortPairArray& pairs);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbSortentsTableImpl* tableImpl() const;

protected:
  explicit NyDbSortentsTable(NyDbSortentsTableImpl* impl);
};

typedef NySmartPtr<NyDbSortentsTable> NyDbSortentsTablePtr;

// Walks a block's entities in the draw order of its sort-entities table, forwards or
// backwards; entries without entity are always passed over, erased entities when asked.
class NyDbSortedEntitiesIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSortedEntitiesIterator);

  // A walk over the table's order for the block, positioned at its first (atBeginning) or last
  // entry. NyError(eInvalidIndex) for a backward walk over an empty order.
  static NySmartPtr<NyDbSortedEntitiesIterator> create(NyDbSortentsTable* table,
                                                       const NyDbObjectId& blockId,
                                                       bool atBeginning = true,
                                                       bool skipErased = true);

  virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
  virtual bool done() const = 0;
  // The current entity; the null id when the walk is done.
  virtual NyDbObjectId objectId() const = 0;
  // The current entity opened; null when it does not open or the walk is done.
  virtual NyDbObjectPtr entity(NyDb::OpenMode mode = NyDb::kForRead,
                               bool openErased = false) const = 0;
  virtual void step(bool forward = true, bool skipErased = true) = 0;
  // Positions at the entity's place (the first entry whose sort handle is not below the
  // entity's); a null id positions at the first entry.
  virtual bool seek(const NyDbObjectId& id) = 0;
  virtual void seek(const NyDbObjectId& id, bool forward, bool skipErased) = 0;

protected:
  NyDbSortedEntitiesIterator() = default;
};

typedef NySmartPtr<NyDbSortedEntitiesIterator> NyDbSortedEntitiesIteratorPtr;

#endif

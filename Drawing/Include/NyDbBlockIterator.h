// NyDbBlockIterator: a walk over the entities of one block table record by object id, and the
// interface of walks that only answer the entities a filter lets through.
//
// The plain walk (newBlockIterator) holds the block and reads its live entities in the block's
// order: after start, id gives the first entity and each next the following one, the null id at
// the end. next, id and seek need a preceding start. Filtered walks are made by the index
// classes that serve a filter.
#ifndef NY_DB_BLOCK_ITERATOR_H
#define NY_DB_BLOCK_ITERATOR_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"

class NyDbBlockTableRecord;
class NyDbBlockIterator;
typedef NySmartPtr<NyDbBlockIterator> NyDbBlockIteratorPtr;

class NyDbBlockIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockIterator);

  // Positions the walk on its first entity.
  virtual void start() = 0;
  // Advances and answers the new current entity (the null id at the end).
  virtual NyDbObjectId next() = 0;
  // The current entity (the null id at the end).
  virtual NyDbObjectId id() const = 0;
  // Positions the walk on the entity; false when the block does not hold it.
  virtual bool seek(const NyDbObjectId& id) = 0;

  // A plain walk over the live entities of the block (held, not copied).
  static NyDbBlockIteratorPtr newBlockIterator(const NyDbBlockTableRecord* block);
};

class NyDbFilteredBlockIterator : public NyDbBlockIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbFilteredBlockIterator);

  // The share of the block's entities the filter is expected to let through.
  virtual double estimatedHitFraction() const = 0;
  // Whether the filter lets the entity through.
  virtual bool accepts(const NyDbObjectId& id) const = 0;
  // Whether the walk wants the ids of other filters handed to it when filters are combined.
  virtual bool buffersForComposition() const { return false; }
  virtual void addToBuffer(const NyDbObjectId&) {}
};

#endif

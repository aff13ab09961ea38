// NyDbBlockIterator: the walk over the entities of one block by id, and the filtered form that
// answers only the entities a filter lets through, served by the block's index for the filter.
#ifndef NY_DB_BLOCK_ITERATOR_H
#define NY_DB_BLOCK_ITERATOR_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"

class NyDbBlockIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockIterator);

  // Positions on the first entity.
  virtual void start() = 0;
  // Advances; the new current id, null at the end.
  virtual NyDbObjectId next() = 0;
  // The current id, null at the end.
  virtual NyDbObjectId id() const = 0;
  // Positions on the id; false when it is not found.
  virtual bool seek(const NyDbObjectId& id) = 0;

protected:
  NyDbBlockIterator() = default;
};
typedef NySmartPtr<NyDbBlockIterator> NyDbBlockIteratorPtr;

class NyDbFilteredBlockIterator : public NyDbBlockIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbFilteredBlockIterator);

  // The share of the block's entities the filter is expected to let through.
  virtual double estimatedHitFraction() const = 0;
  // Whether the filter lets the entity through.
  virtual bool accepts(const NyDbObjectId& id) const = 0;
  // Whether the iterator wants ids handed to it when filters are combined; default false.
  virtual bool buffersForComposition() const;
  // Receives such an id; default nothing.
  virtual void addToBuffer(const NyDbObjectId& id);

protected:
  NyDbFilteredBlockIterator() = default;
};
typedef NySmartPtr<NyDbFilteredBlockIterator> NyDbFilteredBlockIteratorPtr;

#endif

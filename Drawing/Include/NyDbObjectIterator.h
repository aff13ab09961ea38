// NyDbObjectIterator: the iterator over the entities of a block and other entity lists, and the
// factories of its three implementations.
//
// An iterator walks forwards or backwards, optionally skipping erased entries, opens the entity
// at its position, and seeks an id. A new iterator is done until start. Iterators hold no
// reference on their list or on the entities: the owner keeps the list alive while it is walked,
// and changing the list meanwhile is not guarded.
#ifndef NY_DB_OBJECT_ITERATOR_H
#define NY_DB_OBJECT_ITERATOR_H

#include "NyDb.h"
#include "NyDbObjectId.h"
#include "NyLinkedArray.h"
#include "NyRxObject.h"

class NyDbEntity;
typedef NySmartPtr<NyDbEntity> NyDbEntityPtr;
class NyDbObjectIterator;
typedef NySmartPtr<NyDbObjectIterator> NyDbObjectIteratorPtr;

// The list an owner keeps its entities in: ids of resident entities, or (before the owner is
// resident) the entity objects themselves stored in the same 8-byte items.
typedef NyLinkedArray<NyDbObjectId, NyMemoryAllocator<NyDbObjectId>> NyDbEntityList;

class NyDbObjectIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectIterator);

  virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
  virtual bool done() const = 0;
  virtual NyDbObjectId objectId() const = 0;
  // The entity at the position opened in the mode; null when it cannot be opened.
  virtual NyDbEntityPtr entity(NyDb::OpenMode openMode = NyDb::kForRead,
                               bool openErased = false) = 0;
  virtual void step(bool forward = true, bool skipErased = true) = 0;
  // Moves to the entry of the id; false (and done) when it is not in the list.
  virtual bool seek(const NyDbObjectId& id) = 0;
  virtual bool seek(const NyDbEntity* entity) = 0;

  // An iterator over a list of resident entities (ids); NyError(eNullObjectPointer) for null.
  static NyDbObjectIteratorPtr newIterator(NyDbEntityList* list);
  // An iterator over a list of non-resident entity objects.
  static NyDbObjectIteratorPtr newNonResidentIterator(NyDbEntityList* list);
  // An iterator over a list given by its first and last entity, each entity naming its
  // neighbours.
  static NyDbObjectIteratorPtr newListIterator(const NyDbObjectId& first, const NyDbObjectId& last);

protected:
  NyDbObjectIterator() = default;
};

#endif

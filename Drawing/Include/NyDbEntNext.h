// NyDbEntNext: the first, next and last walk over a drawing's entities, and the object iterator
// that walks the entities of two blocks together in handle order.
//
// Model space and the paper space block are walked space by space for the entities older than
// the database's handle mark and in handle order across both spaces for newer ones; other
// blocks are walked in list order. Attributes of a block reference are visited right after it.
#ifndef NY_DB_ENT_NEXT_H
#define NY_DB_ENT_NEXT_H

#include "NyDbHandle.h"
#include "NyDbObjectIterator.h"

class NyDbDatabase;

namespace NyDbEntNextImpl
{
// Walks the entities of two blocks together in handle order from a start handle. Erased
// entities are visited unless the start or step asks to skip them. `entity` on a done iterator
// gives null.
class ObjectIterator : public NyDbObjectIterator
{
public:
  ObjectIterator(const NyDbObjectId& blockA, const NyDbObjectId& blockB, NyDbHandle startHandle);
  ~ObjectIterator() override;

  void start(bool atBeginning = true, bool skipErased = true) override;
  bool done() const override;
  NyDbObjectId objectId() const override;
  NyDbEntityPtr entity(NyDb::OpenMode openMode = NyDb::kForRead, bool openErased = false) override;
  void step(bool forward = true, bool skipErased = true) override;
  // Restarts both walks, keeps every entity from the id's handle on and answers whether the
  // iterator then stands on the id.
  bool seek(const NyDbObjectId& id) override;
  bool seek(const NyDbEntity* entity) override;

  static NyDbObjectIteratorPtr create(const NyDbObjectId& blockA, const NyDbObjectId& blockB,
                                      NyDbHandle startHandle);

private:
  // Moves `iter` past the entities whose handles are below `handle`.
  static void skipBelow(NyDbObjectIterator* iter, NyDbHandle handle, bool skipErased);
  void select();

  NyDbHandle m_startHandle;
  NyDbObjectIteratorPtr m_iterA;
  NyDbObjectIteratorPtr m_iterB;
  NyDbObjectId m_current;
};
} // namespace NyDbEntNextImpl

// The first entity of the drawing; NyError(eNoDatabase) for a null database.
NyDbObjectId nyDbEntFirst(NyDbDatabase* database);
// The entity after the id (stepping into the attributes of a block reference); for a null or
// invalid id the first entity. Null after the last one or when the id is no entity.
NyDbObjectId nyDbEntNext(const NyDbObjectId& id, NyDbDatabase* database);
// The last entity of the two spaces, remembered until it is erased or replaced;
// NyError(eNoDatabase) for a null database.
NyDbObjectId nyDbEntLast(NyDbDatabase* database);
// Remembers the id as the last entity of its database; eNoDatabase when it has none.
NyResult nyDbSetEntLast(const NyDbObjectId& id);

#endif

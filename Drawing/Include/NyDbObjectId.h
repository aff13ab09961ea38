// NyDbObjectId: the id of a drawing-database object, one pointer to the object's stub.
//
// Ids are plain values: copying an id counts nothing, and an id stays valid for the life of its
// database whatever happens to the object (erased, paged out, unloaded). The null pointer is
// the null id. An id may be redirected to an id of another database (external references
// bound into a host); then opening it, its database and its handle are those of the target.
// Objects are reached by opening the id for the duration of an operation (openObject,
// safeOpenObject); the returned pointer keeps the object open until it is released.
#ifndef NY_DB_OBJECT_ID_H
#define NY_DB_OBJECT_ID_H

#include "NyArray.h"
#include "NyDb.h"
#include "NyDbHandle.h"
#include "NyResult.h"
#include "NySmartPtr.h"

class NyDbStub;
class NyDbDatabase;
class NyDbObject;
class NyRxClass;
class NyRxObject;
typedef NySmartPtr<NyDbObject> NyDbObjectPtr;

class NyDbObjectId
{
public:
  constexpr NyDbObjectId() : m_pStub(nullptr) {}
  constexpr NyDbObjectId(NyDbStub* stub) : m_pStub(stub) {}

  // The process-wide null id, for functions that answer an id by reference.
  static const NyDbObjectId kNull;

  bool isNull() const { return m_pStub == nullptr; }
  void setNull() { m_pStub = nullptr; }
  operator NyDbStub*() const { return m_pStub; }
  NyDbStub* stub() const { return m_pStub; }

  // False for the null id; true while the stub holds something, or while its object is being
  // loaded by another thread.
  bool isValid() const;
  // True for the null id, for an id without object, and for an erased or permanently erased one.
  bool isErased() const;
  // True when the object or any owner above it is erased (an ownership loop ends the walk).
  bool isErasedAlongOwners() const;
  bool isUnloaded() const;

  // The database of the object (that of the target for a redirected id); null for the null id.
  NyDbDatabase* database() const;
  // The stub's own database, without redirection.
  NyDbDatabase* ownDatabase() const;
  // The handle (that of the target for a redirected id); the null handle for the null id.
  const NyDbHandle& getHandle() const;
  const NyDbHandle& ownHandle() const;
  // Replaces a redirected id by its target (one step).
  void convertToRedirectedId();
  // The run-time class of the object (a resolver in the stub is asked for the object first);
  // NyRxObject's class when there is none.
  NyRxClass* classOfObject() const;

  // Opens the object: eNullObjectId, eWasErased (unless openErased), ePermanentlyErased,
  // eWasNotifying, eWasOpenForUndo, eWrongObjectType (multithreaded loading of an object being
  // loaded; `object` is then left as it was) or the result of the object's open hook. `object`
  // is null on every other failure.
  NyResult openObject(NyDbObjectPtr& object, NyDb::OpenMode mode = NyDb::kForRead,
                      bool openErased = false) const;
  // The same; null on failure, never throws.
  NyDbObjectPtr openObject(NyDb::OpenMode mode = NyDb::kForRead, bool openErased = false) const;
  // The same; a failure throws NyError_WithId with the result and this id.
  NyDbObjectPtr safeOpenObject(NyDb::OpenMode mode = NyDb::kForRead, bool openErased = false) const;

  // Makes the object the one behind this id (see NyDbStub::attachObject).
  void attachObject(NyDbObject* object) const;

  // Compared as stub addresses; ids of two databases are compared after redirection.
  bool operator<(const NyDbObjectId& other) const;
  bool operator>(const NyDbObjectId& other) const;
  bool operator<=(const NyDbObjectId& other) const;
  bool operator>=(const NyDbObjectId& other) const;
  bool operator==(const NyDbObjectId& other) const;
  bool operator!=(const NyDbObjectId& other) const;
  bool operator==(const NyDbStub* other) const
  {
    return *this == NyDbObjectId(const_cast<NyDbStub*>(other));
  }
  bool operator!=(const NyDbStub* other) const { return !(*this == other); }

private:
  // Both ids in the form in which they compare.
  static void comparable(NyDbObjectId& a, NyDbObjectId& b);

  NyDbStub* m_pStub;
};

typedef NyArray<NyDbObjectId, NyMemoryAllocator<NyDbObjectId>> NyDbObjectIdArray;

#endif

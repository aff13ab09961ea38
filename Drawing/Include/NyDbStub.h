// NyDbStub: the record a database keeps for every handle it knows, and the stub factories.
//
// A stub holds its flag word, a short list of auxiliary values, the handle, one counted
// reference to the object (or to a resolver that produces it), the owner's id and the database.
// The stub outlives its object: erasing, discarding or paging changes the flags and the object
// slot, never the stub, so ids stay valid. The database owns its stubs through its handle map
// and frees them through the factory that made them. Stubs are changed by one thread at a time
// except in the database's multithreaded modes.
#ifndef NY_DB_STUB_H
#define NY_DB_STUB_H

#include "NyDbHandle.h"
#include "NyDbObjectId.h"
#include "NyTypes.h"

class NyRxObject;
class NyDbDatabase;
class NyDbDatabaseImpl;
class NyDbObject;
class NyDbObjectImpl;

class NyDbStub
{
public:
  // Bits of the flag word.
  enum Flags : NyUInt32
  {
    kReactorsNotified = 0x00000001,
    kErased = 0x00000002,
    kVisited = 0x00000004,
    kBeingLoaded = 0x00000008,
    kRecordMark = 0x00000010,
    kWrittenMark = 0x00000020,
    kReferencedMark = 0x00000040,
    kRedirected = 0x00000100,
    kNoObjectLock = 0x00000200,
    kPinnedForRead = 0x00000400,
    kUpgraded = 0x00000800,
    kPairFlag3 = 0x00001000,
    kAuxReserved = 0x00010000,
    kAuxRedirection = 0x00020000,
    kAuxPageEntry = 0x00040000,
    kDatabaseObject = 0x00080000,
    kEntityIndexMark = 0x00200000,
    kAuxReservedGate = 0x00400000,
    kSingleAux = 0x00800000,
    kIdMapKey = 0x01000000,
    kIdPairSet = 0x02000000,
    kPairFlag2 = 0x04000000,
    kPairFlag1 = 0x08000000,
    kPermanentlyErased = 0x10000000,
    kUnloaded = 0x20000000,
    kUnchangedSinceLoad = 0x40000000,
    kResolverInSlot = 0x80000000
  };
  // The five bits an id pair rewrites.
  static constexpr NyUInt32 kIdPairMask = 0x0F001000;

  NyUInt32 flags(NyUInt32 mask) const { return m_flags & mask; }
  void setFlags(NyUInt32 value, NyUInt32 mask) { m_flags = (m_flags & ~mask) | (value & mask); }
  // The whole word read with a full memory barrier (multithreaded loading).
  NyUInt32 flagsAcquire() const;

  // The value under an auxiliary key (0x10000, 0x20000 or 0x40000); 0 when absent. With
  // `remove` the value is taken out of the list.
  NyUInt64 getAuxData(NyUInt32 key, bool remove = false);
  void* getAuxPointer(NyUInt32 key, bool remove = false)
  {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(getAuxData(key, remove)));
  }
  NyDbObjectId getAuxId(NyUInt32 key, bool remove = false)
  {
    return NyDbObjectId(static_cast<NyDbStub*>(getAuxPointer(key, remove)));
  }
  NyInt32 getAuxInt32(NyUInt32 key, bool remove = false)
  {
    return static_cast<NyInt32>(getAuxData(key, remove));
  }
  // Stores a value under a key, keeping the list in key order.
  void setAuxData(NyUInt32 key, NyUInt64 value);
  void setAuxPointer(NyUInt32 key, void* value)
  {
    setAuxData(key, static_cast<NyUInt64>(reinterpret_cast<std::uintptr_t>(value)));
  }
  void setAuxId(NyUInt32 key, const NyDbObjectId& id) { setAuxPointer(key, id.stub()); }

  const NyDbHandle& handle() const { return m_handle; }
  NyDbDatabase* database() const { return m_pDatabase; }
  NyDbObjectId ownerId() const { return NyDbObjectId(m_pOwner); }
  void setOwnerId(const NyDbObjectId& owner) { m_pOwner = owner.stub(); }

  // What the object slot holds: the object, a resolver, or null.
  NyRxObject* slot() const { return m_pObject; }
  // The object in the slot when it is an object (no resolver), else null.
  NyDbObject* object() const;
  bool holdsResolver() const { return (m_flags & (kUnloaded | kResolverInSlot)) != 0; }
  // Puts something else into the slot (a resolver, or an object a resolver produced), keeping
  // one reference to it; the flags stay as they are.
  void setSlot(NyRxObject* object);

  // Stores a counted reference to the object, clears the erased marks and binds the object to
  // this stub and its database.
  void attachObject(NyDbObject* object);
  // When the slot holds an object that someone else holds too: unbinds the object (when bound
  // to this stub) and empties the slot. Otherwise nothing changes.
  void detachObject();
  // Marks the object gone for good and detaches it.
  void discardObject();
  // Drops whatever the slot holds, unbinding an object bound to this stub.
  void releaseSlot();
  // Empties the slot without releasing what it held (the database's own stub while the
  // database is being destroyed).
  void forgetSlot() { m_pObject = nullptr; }

  void pinForRead();
  void unpinRead();
  bool isPinnedForRead() const { return (m_flags & kPinnedForRead) != 0; }
  // True while the database loads objects with several threads and this object is being built
  // or already in place.
  bool isBeingLoaded() const;

  // The redirection target when kRedirected is set, else this stub's id.
  NyDbObjectId redirectedId();

private:
  friend class NyDbStubExtFactory;
  friend class NyDbStubFactory;
  NyDbStub(NyDbDatabase* database, const NyDbHandle& handle);
  ~NyDbStub() = default;
  NyDbStub(const NyDbStub&) = delete;
  NyDbStub& operator=(const NyDbStub&) = delete;

  struct AuxNode
  {
    NyUInt64 value;
    AuxNode* next;
  };
  AuxNode* findAux(NyUInt32 key, AuxNode** previous);
  void freeAuxNodes();

  NyUInt32 m_flags;
  NyUInt64 m_aux;
  NyDbHandle m_handle;
  NyRxObject* m_pObject;
  NyDbStub* m_pOwner;
  NyDbDatabase* m_pDatabase;
};

// Makes and frees the stubs of one database.
class NyDbStubFactory
{
public:
  virtual ~NyDbStubFactory();
  virtual NyDbStub* createStub(NyDbDatabase* database, const NyDbHandle& handle) = 0;
  virtual void freeStub(NyDbStub* stub) = 0;

protected:
  // The common layout: flags 0, no auxiliary value, no object, no owner. std::bad_alloc when
  // the memory cannot be had.
  static NyDbStub* newStub(NyDbDatabase* database, const NyDbHandle& handle);
  // Detaches the object, releases the slot, frees the auxiliary nodes and the stub.
  static void deleteStub(NyDbStub* stub);
};

// The drawing database's factory.
class NyDbStubExtFactory : public NyDbStubFactory
{
public:
  NyDbStub* createStub(NyDbDatabase* database, const NyDbHandle& handle) override;
  void freeStub(NyDbStub* stub) override;
};

// The process's one factory creator, called once by every new drawing database.
typedef NyDbStubFactory* (*NyDbStubFactoryCreator)(NyDbDatabase* database,
                                                   NyDbDatabaseImpl* databaseImpl,
                                                   NyDbObjectImpl* objectImpl);
// Replaces the creator; null restores the drawing database's own.
void nySetStubFactoryCreator(NyDbStubFactoryCreator creator);
NyDbStubFactoryCreator nyStubFactoryCreator();

#endif

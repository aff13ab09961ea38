// NyDbLongTransaction: the database object that carries an edit in place of a block's contents
// (origin and destination blocks, the work set of objects under edit with their flags, the id
// map of the check-out, and what to restore at the end), and its work-set iterator.
#ifndef NY_DB_LONG_TRANSACTION_H
#define NY_DB_LONG_TRANSACTION_H

#include "NyDbIdMapping.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

#include <map>
#include <set>

// Flags of a work-set entry; an entry without kWsMember is a secondary object.
enum NyDbWorkSetFlags : NyUInt8
{
  kWsMember = 0x01,
  kWsRemoved = 0x02,
  kWsInOrigin = 0x04,
  kWsAdded = 0x08,
  kWsReached = 0x10,
  kWsWasInvisible = 0x20,
  kWsNewObject = 0x40
};

struct NyDbObjectIdLess
{
  bool operator()(const NyDbObjectId& a, const NyDbObjectId& b) const
  {
    return static_cast<NyDbStub*>(a) < static_cast<NyDbStub*>(b);
  }
};
typedef std::map<NyDbObjectId, NyUInt8, NyDbObjectIdLess> NyDbWorkSet;

class NyDbLongTransaction;

class NyDbLongTransactionImpl : public NyDbObjectImpl
{
public:
  // How the origin database relates to the destination: the same (0), an external reference
  // whose block lies in the destination (1), any other (2).
  NyInt32 m_type = 0;
  NyDbObjectId m_originBlockId;
  NyDbObjectId m_destinationBlockId;
  // The entity picked for the edit (kept on a locked edit layer) and its layer before.
  NyDbObjectId m_refEditEntityId;
  NyDbObjectId m_savedEntityLayerId;
  NyDbWorkSet m_workSet;
  std::set<NyDbObjectId, NyDbObjectIdLess> m_extraEntities;
  NyDbIdMappingPtr m_idMap;
  NyDbObjectId m_savedCurrentLayerId;

  // The edit's restore steps (the object is open for write).
  void setRefEditEntity(NyDbLongTransaction* owner, const NyDbObjectId& entityId);
  void restoreRefEditEntity();
  void restoreOriginVisibility();
  void restoreCurrentLayer(NyDbDatabase* destination);
  // Erases the objects of the work set: an abort keeps objects that existed before they were
  // added; a check-in keeps the removed ones.
  void eraseWorkSetObjects(bool abortMode);
  // True unless an explicit member is neither removed nor erased.
  bool hasNoLiveMembers() const;

private:
  // Visits the source of every copy that is an explicit member without any of the flags.
  template <class F> void forEachMemberSource(NyUInt8 skipFlags, F visit);
};

class NyDbLongTransWorkSetIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLongTransWorkSetIterator);

  virtual void start(bool includeRemoved, bool includeSecondary) = 0;
  virtual bool done() const = 0;
  virtual void step() = 0;
  virtual NyDbObjectId objectId() const = 0;
  virtual bool isErased() const = 0;
  virtual bool isRemoved() const = 0;
  virtual bool isPrimary() const = 0;

protected:
  NyDbLongTransWorkSetIterator() = default;
};
typedef NySmartPtr<NyDbLongTransWorkSetIterator> NyDbLongTransWorkSetIteratorPtr;

class NyDbLongTransaction : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLongTransaction);

  NyDbLongTransaction();
  // A new long transaction made through its registered class; NyError with the text
  // "NyDbNyDbLongTransactionis not loaded" when the class is not registered.
  NY_DB_LOADED_CREATOR(NyDbLongTransaction)

  NyInt32 type() const;
  NyDbObjectId originBlockId() const;
  NyDbObjectId destinationBlockId() const;
  // The origin block's name; empty when it cannot be opened.
  NyString name() const;

  // Adds an entity of the origin or destination block after the check-out (with the objects
  // its hard references reach in the destination block), or brings back a removed one.
  NyResult addToWorkSet(const NyDbObjectId& id);
  // Marks the entry and the entries of the objects it owns removed; eKeyNotFound without entry.
  NyResult removeFromWorkSet(const NyDbObjectId& id);
  // Secondary entries stay active only while an active member holds a hard reference to them.
  NyResult syncWorkSet();
  NyDbLongTransWorkSetIteratorPtr newWorkSetIterator(bool includeRemoved = false,
                                                     bool includeSecondary = false) const;
  bool workSetHas(const NyDbObjectId& id, bool includeErased = false) const;
  // The source of a copy, by the check-out map; null when none.
  NyDbObjectId originObjectOf(const NyDbObjectId& id) const;
  NyDbIdMapping* activeIdMap() const;
  NyResult addExtraEntity(const NyDbObjectId& id);
  bool hasExtraEntity(const NyDbObjectId& id) const;

  // Erasing drops the id map.
  NyResult subErase(bool erasing) override;
  // The own fields travel only through undo filers; files carry the common data.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbLongTransactionImpl* ltImpl() const { return static_cast<NyDbLongTransactionImpl*>(impl()); }
};
typedef NySmartPtr<NyDbLongTransaction> NyDbLongTransactionPtr;

#endif

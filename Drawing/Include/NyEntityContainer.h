// NyEntityContainer: the ordered list of entities an object owns (a block's entities, a block
// reference's attributes, a polyline's vertices), kept inside the owner's implementation record,
// with its sequence-end variant NyEntitySeqEndContainer.
//
// The list is a chain of fixed-size pages of 8-byte items. While the owner is not in a database
// the items are counted references to the entities themselves (the pending state); once the owner
// is resident they are object ids. Erased entities keep their entries: readers skip them, and
// only removeId or an audit repair (which leaves a null id) takes one out. After an old file
// (AC1015 and before) was read the container knows only its first and last entity, each entity
// naming its neighbours; buildList turns that chain into the list at first use.
//
// The container has no lock: it is used by the thread that has its owner open.
#ifndef NY_ENTITY_CONTAINER_H
#define NY_ENTITY_CONTAINER_H

#include "NyDbObjectIterator.h"

class NyAuditInfo;
class NyCmColor;
class NyDbDatabase;
class NyDbDwgFiler;
class NyDbEntity;
class NyDbObjectImpl;
class NyRxClass;

class NyObjectContainer : public NyDbEntityList
{
public:
  // NyError(eInvalidInput) for a page size of 0.
  explicit NyObjectContainer(NyUInt32 pageSize);
  virtual ~NyObjectContainer();
  NyObjectContainer(const NyObjectContainer&) = delete;
  NyObjectContainer& operator=(const NyObjectContainer&) = delete;

  // The owner's implementation record.
  virtual NyDbObjectImpl* ownerImpl() const = 0;
  // Run once the owner is resident: pending entities join the owner's database under the owner
  // (ids replace the references). A resident list whose entities lie in another database than
  // the owner is NyError(eIllegalReplacement).
  virtual void makeDbResident();

  // Drops pending references; the list is then resident (and empty when it was pending).
  void releasePending();
  // Drops the cached iterator and the first and last entity of the linked-list form.
  void resetListState();
  bool ownerIsResident() const;
  bool isResident() const { return m_resident; }

protected:
  // A pending item holds the entity object in the id's place.
  static NyDbEntity* pendingEntity(const NyDbObjectId& item);
  static NyDbObjectId pendingItem(NyDbEntity* entity);

  NyDbObjectIteratorPtr m_cachedIterator;
  bool m_resident = false;
  NyDbObjectId m_firstEntityId;
  NyDbObjectId m_lastEntityId;
};

class NyEntityContainer : public NyObjectContainer
{
public:
  explicit NyEntityContainer(NyUInt32 pageSize) : NyObjectContainer(pageSize) {}

  // Whether entities of the class may be owned.
  virtual bool acceptsClass(const NyRxClass* cls) const = 0;

  // The entity setters handed down to every owned entity (erased ones too, each opened for
  // write, without their own sub-entities); entities that cannot be opened are skipped.
  virtual void setColorIndex(NyUInt16 index);
  virtual void setColor(const NyCmColor& color);
  virtual void setTransparency(NyUInt32 transparency);
  virtual void setDatabaseDefaults(NyDbDatabase* database);
  virtual void setLayer(const NyDbObjectId& layerId);
  virtual void setLinetype(const NyDbObjectId& linetypeId);
  virtual void setLinetypeScale(double scale);
  virtual void setVisibility(int visibility);
  virtual void setLineWeight(int weight);
  virtual void setPropertiesFrom(const NyDbEntity* source);

  // The first live entity after `id` (after none: the first); null at the end.
  virtual NyDbObjectId nextEntityId(const NyDbObjectId& id);
  // Checks an entity for entry and answers the item to store: NyError(eNullObjectPointer),
  // eIllegalEntityType for a class the owner refuses, eOwnerNotInDatabase for a resident entity
  // of a pending owner, eAlreadyInDb for one another owner holds (except while a file is read).
  virtual NyDbObjectId prepareForAppend(NyDbEntity* entity);
  // Called right after the linked-list form was read: builds the list at once.
  virtual void afterListRead(NyDbDwgFiler* filer);

  // An iterator over the list in whichever form it is.
  NyDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true);
  // The first live entity (the stored first entity in linked-list form); null for a pending owner.
  NyDbObjectId firstEntityId();
  // Entry of entities: at the end, after `after` (at the front without one). They answer the id
  // (of the last inserted) for a resident owner, else the null id. A resident list of a pending
  // owner is NyError(eNotInDatabase).
  NyDbObjectId appendEntity(NyDbEntity* entity);
  NyDbObjectId insertEntity(const NyDbEntity* after, NyDbEntity* entity);
  NyDbObjectId insertEntities(const NyDbEntity* after, const NyArray<NyDbEntityPtr>& entities);
  // Takes the first entry of the id out; an unlisted id changes nothing.
  void removeId(const NyDbObjectId& id);
  // The number of live entries before the id (-1 when unlisted), and the put-back at that place
  // (appended when the list has fewer live entries).
  int liveIndexOf(const NyDbObjectId& id) const;
  void restoreAt(int liveIndex, const NyDbObjectId& id);
  // Makes the list a copy of the live entities of the source (clones).
  void copyEntitiesFrom(const NyEntityContainer* source);

  // The linked-list form into the list; a broken chain is reported (with audit info: completed
  // from the back and counted fixed; without: a warning to the host services).
  void buildList(NyAuditInfo* auditInfo);

  // DWG filing of the list by filer kind and version: AC1015 and before keep the first and last
  // live entity and chain the live entities; later files and the other filers keep the ids.
  void dwgInList(NyDbDwgFiler* filer);
  void dwgOutList(NyDbDwgFiler* filer);
  // Every entry, erased ones too, for undo.
  void writeUndoList(NyDbDwgFiler* filer) const;
  void readUndoList(NyDbDwgFiler* filer);
  // A file filer gets each live entity's own record.
  void writeOwnedToFile(NyDbDwgFiler* filer);

  // Repeated entries and entities of refused classes: reported, and nulled when fixing.
  void auditEntities(NyAuditInfo* auditInfo);

protected:
  template <class Call> void forEachEntity(Call call);
  // The owner's id and database.
  NyDbObjectId ownerId() const;
  NyDbDatabase* ownerDatabase() const;
  // Builds the list without audit, then checks the state for an entry.
  void checkForEntry();
};

class NyEntitySeqEndContainer : public NyEntityContainer
{
public:
  explicit NyEntitySeqEndContainer(NyUInt32 pageSize) : NyEntityContainer(pageSize) {}

  // The base operations, then the same call on the sequence end.
  void setColorIndex(NyUInt16 index) override;
  void setColor(const NyCmColor& color) override;
  void setTransparency(NyUInt32 transparency) override;
  void setDatabaseDefaults(NyDbDatabase* database) override;
  void setLayer(const NyDbObjectId& layerId) override;
  void setLinetype(const NyDbObjectId& linetypeId) override;
  void setLinetypeScale(double scale) override;
  void setVisibility(int visibility) override;
  void setLineWeight(int weight) override;
  void setPropertiesFrom(const NyDbEntity* source) override;
  // The owned entities, then the sequence end, then the null id.
  NyDbObjectId nextEntityId(const NyDbObjectId& id) override;

  // Makes the sequence end when it is missing and the owner is live.
  virtual void ensureSequenceEnd();
  virtual bool needsSequenceEnd() const { return true; }
  // The list's audit, then a missing or foreign sequence end (made anew when fixing).
  virtual void audit(NyAuditInfo* auditInfo);

  void dwgInSeqEnd(NyDbDwgFiler* filer);
  void dwgOutSeqEnd(NyDbDwgFiler* filer);

  NyDbObjectId sequenceEndId() const { return m_sequenceEndId; }

protected:
  template <class Call> void onSequenceEnd(Call call);

  NyDbObjectId m_sequenceEndId;
};

#endif

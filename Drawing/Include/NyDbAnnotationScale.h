// NyDbAnnotationScale: the annotation-scale contexts (NyDbAnnotationScale and its view variant),
// the two collections every database keeps of them ("ACDB_ANNOTATIONSCALES" and
// "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"), their iterators, the synchronisation of the
// collections with the scale list, and the free operations over the collections.
#ifndef NY_DB_ANNOTATION_SCALE_H
#define NY_DB_ANNOTATION_SCALE_H

#include "NyDbObjectContext.h"
#include "NyDbScale.h"

#include <map>

class NyDbDatabase;
class NyDbAnnotationScaleReactor;

// A context standing for one annotation scale. A linked context (its record names a SCALE
// object) reads its units from that object and writes name and units through to it.
class NyDbAnnotationScale : public NyDbObjectContext
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScale);

  // A counted unlinked scale of the name and units.
  static NySmartPtr<NyDbAnnotationScale> create(const NyString& name, double paperUnits = 1.0,
                                                double drawingUnits = 1.0);

  // The record's name, else (linked) the SCALE object's name.
  NyString name() const override;
  // An empty name is accepted; a linked context renames its SCALE object too.
  NyResult setName(const NyString& name) override;
  // The linked SCALE object's id as a number; 0 when unlinked.
  std::intptr_t uniqueIdentifier() const override;
  NyString collectionName() const override;

  double getPaperUnits() const;
  // eInvalidInput for 0 or less.
  NyResult setPaperUnits(double units);
  double getDrawingUnits() const;
  NyResult setDrawingUnits(double units);
  // The linked object's scale; else paper over drawing units, eArithmeticOverflow when the
  // drawing units are within 1e-10 of zero (result unchanged).
  NyResult getScale(double& result) const;
  bool getIsTemporaryScale() const;
  bool matchScaleId(std::intptr_t id) const;
  // From another scale context: its whole record; from a SCALE object: its record (no id).
  void copyFrom(const NyRxObject* source) override;

  const NyDbAnnotationScaleImpl& record() const { return m_record; }
  NyDbAnnotationScaleImpl& record() { return m_record; }

protected:
  NyDbAnnotationScale() = default;

private:
  NyDbAnnotationScaleImpl m_record;
};
typedef NySmartPtr<NyDbAnnotationScale> NyDbAnnotationScalePtr;

class NyDbAnnotationScaleView : public NyDbAnnotationScale
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScaleView);

  NyString collectionName() const override;

protected:
  NyDbAnnotationScaleView() = default;
};
typedef NySmartPtr<NyDbAnnotationScaleView> NyDbAnnotationScaleViewPtr;

// Contexts by name, ordered by the codes of the names' characters.
struct NyDbAnnotationScaleNameLess
{
  bool operator()(const NyString& a, const NyString& b) const;
};
typedef std::map<NyString, NyDbObjectContextPtr, NyDbAnnotationScaleNameLess>
    NyDbAnnotationScaleMap;

class NyDbAnnotationScaleCollectionIterator : public NyDbObjectContextCollectionIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScaleCollectionIterator);

  // Walks the map of `owner` (which it keeps alive); started.
  void attach(NyDbObjectContextCollection* owner, const NyDbAnnotationScaleMap* contexts);
  NyResult start() override;
  bool next() override;
  bool done() const override;
  NyDbObjectContextPtr getContext() const override;

protected:
  NyDbAnnotationScaleCollectionIterator() = default;

private:
  NyDbObjectContextCollectionPtr m_owner;
  const NyDbAnnotationScaleMap* m_contexts = nullptr;
  NyDbAnnotationScaleMap::const_iterator m_position;
};

class NyDbAnnotationScaleViewCollectionIterator : public NyDbAnnotationScaleCollectionIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScaleViewCollectionIterator);

protected:
  NyDbAnnotationScaleViewCollectionIterator() = default;
};

class NyDbAnnotationScaleCollection : public NyDbObjectContextCollection
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScaleCollection);

  NyString name() const override;
  // The cached current context; found first from the database's current annotation scale.
  // NyError(eNoDatabase) without a database.
  NyDbObjectContextPtr currentContext(const NyDbObject* requestingObject) const override;
  // eInvalidInput for a null or unnamed context, eKeyNotFound for a name not held.
  NyResult setCurrentContext(const NyDbObjectContext* context) override;
  // Adds a new SCALE object for a new name and links the context to it; a name held already
  // is eOk without change. eInvalidInput for a null, unnamed or foreign-class context.
  NyResult addContext(const NyDbObjectContext* context) override;
  // Erases the linked SCALE object (which removes both collections' entries), or just the
  // entry. eKeyNotFound for a name not held (after clearing a current context of that name).
  NyResult removeContext(const NyString& contextName) override;
  NyResult lockContext(const NyDbObjectContext* context) override;
  NyResult unlockContext() override;
  bool locked() const override;
  NyDbObjectContextPtr getContext(const NyString& contextName) const override;
  bool hasContext(const NyString& contextName) const override;
  NyDbObjectContextCollectionIteratorPtr newIterator() const override;

  // The class of the contexts the collection takes.
  virtual NyRxClass* contextClass() const;

  NyDbDatabase* database() const { return m_database; }
  void setDatabase(NyDbDatabase* database) { m_database = database; }
  // The map itself: the SCALE objects keep it in step with the scale list.
  NyDbAnnotationScaleMap& contexts() { return m_contexts; }
  const NyDbAnnotationScaleMap& contexts() const { return m_contexts; }
  void setCurrent(const NyDbObjectContextPtr& context) { m_current = context; }
  const NyDbObjectContextPtr& current() const { return m_current; }
  // Adds a linked context for the SCALE object unless its name is held already.
  void addScaleContext(const NyDbScale* scale);
  // addContext with the unit-scale flag given to the new SCALE object.
  NyResult addContextAsUnitScale(const NyDbObjectContext* context, bool unitScale);

protected:
  NyDbAnnotationScaleCollection() = default;
  // A new context of the collection's class (unlinked, defaults).
  virtual NyDbAnnotationScalePtr newContext() const;
  virtual NyDbObjectContextCollectionIteratorPtr makeIterator() const;

  NyDbDatabase* m_database = nullptr;
  mutable NyDbObjectContextPtr m_current;
  NyDbAnnotationScaleMap m_contexts;
};
typedef NySmartPtr<NyDbAnnotationScaleCollection> NyDbAnnotationScaleCollectionPtr;

class NyDbAnnotationScaleViewCollection : public NyDbAnnotationScaleCollection
{
public:
  NY_DECLARE_MEMBERS(NyDbAnnotationScaleViewCollection);

  NyString name() const override;
  // The entry named as the database's current annotation scale; null when there is none.
  NyDbObjectContextPtr currentContext(const NyDbObject* requestingObject) const override;
  NyRxClass* contextClass() const override;

protected:
  NyDbAnnotationScaleViewCollection() = default;
  NyDbAnnotationScalePtr newContext() const override;
  NyDbObjectContextCollectionIteratorPtr makeIterator() const override;
};
typedef NySmartPtr<NyDbAnnotationScaleViewCollection> NyDbAnnotationScaleViewCollectionPtr;

// New empty collections of the database (made with the database).
NyDbAnnotationScaleCollectionPtr createScaleCollection(NyDbDatabase* database);
NyDbAnnotationScaleViewCollectionPtr createViewCollection(NyDbDatabase* database);
// The two collections of a database; null when it has none.
NyDbAnnotationScaleCollection* nyDbAnnotationScales(const NyDbDatabase* database);
NyDbAnnotationScaleViewCollection* nyDbAnnotationScaleViews(const NyDbDatabase* database);

// Fills the collections of the list's database from the scale list once (while the
// annotation-scale collection is empty); an empty list gets the default scales.
void synchronizeScaleCollections(const NyDbObjectId& scaleListId);
// Adds a linked context for the SCALE object: open errors pass, eNotThatKindOfClass for another
// object.
void addScaleToCollection(NyDbAnnotationScaleCollection* collection, const NyDbObjectId& scaleId);
void addScaleToViewCollection(NyDbAnnotationScaleViewCollection* collection,
                              const NyDbObjectId& scaleId);
// Renames a linked context and its SCALE object: eInvalidInput, eDuplicateKey, eKeyNotFound or
// eNullObjectId (unlinked), in that order.
NyResult renameScaleContext(NyDbAnnotationScaleCollection* collection, const NyString& oldName,
                            const NyString& newName);
// Makes the context the scale list's only unit scale (added as addContext does).
void setUnitScaleContext(NyDbAnnotationScaleCollection* collection, NyDbAnnotationScale* context);

// The annotation scale that an xrecord of an object names (the scale of its last 340 item that
// opens as a SCALE object), as the database's context of that name. An object without such an
// item gets the context of the list's first unit scale (insertion order) or of "1:1", else the
// collection's current context, else its first. Null without a database or collection.
NyDbAnnotationScalePtr nyDbAnnotationScaleOf(const NyDbObject* object, const wchar_t* xrecordKey);
// The SCALE object of the database's scale list named exactly `name`; null when none.
NyDbObjectId nyDbScaleIdByName(NyDbDatabase* database, const NyString& name);

// The reactor registry of the service dictionary; null when there is none.
class NyDbAnnotationScaleReactorMgr;
NyDbAnnotationScaleReactorMgr* annotationScaleReactorRegistry();
// Moves the reactor to the end of the list: true when it was registered already. False without
// a registry.
bool addAnnotationScaleReactor(NyDbAnnotationScaleReactor* reactor);
// True when the reactor was not registered (and without a registry: false).
bool removeAnnotationScaleReactor(NyDbAnnotationScaleReactor* reactor);

#endif

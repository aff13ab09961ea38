// NyDbIndex: the base of the persistent indexes a block keeps under "ACAD_INDEX" in its extension
// dictionary (layer index, spatial index), with the time stamp of its last update; and the
// filters (NyDbFilter, NyDbLayerFilter) that name the index serving them.
#ifndef NY_DB_INDEX_H
#define NY_DB_INDEX_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"
#include "NyTimeStamp.h"

#include <vector>

class NyDbFilter;
class NyDbFilteredBlockIterator;
class NyDbIndexUpdateData;
class NyDbBlockChangeIterator;
typedef NySmartPtr<NyDbFilteredBlockIterator> NyDbFilteredBlockIteratorPtr;

// What an index rebuild is told: the block it indexes and the entities changed since the last
// update.
class NyDbIndexUpdateData
{
public:
  NyDbObjectId blockId() const { return m_blockId; }
  void setBlockId(const NyDbObjectId& id) { m_blockId = id; }
  const NyDbObjectIdArray& changedIds() const { return m_changedIds; }
  NyDbObjectIdArray& changedIds() { return m_changedIds; }

private:
  NyDbObjectId m_blockId;
  NyDbObjectIdArray m_changedIds;
};

class NyDbIndexImpl : public NyDbObjectImpl
{
public:
  // Local time of the last update; day 0 until the index is first brought up to date.
  NyTimeStamp m_lastUpdated;
};

class NyDbIndex : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbIndex);

  NyDbIndex();

  // The stamp as held (local time) / stored unchanged.
  NyTimeStamp lastUpdated() const;
  void setLastUpdated(const NyTimeStamp& stamp);
  // The stamp in universal time / a universal stamp stored in local time (day 0 unconverted).
  NyTimeStamp lastUpdatedUniversal() const;
  void setLastUpdatedUniversal(const NyTimeStamp& stamp);
  // False outside a database; else whether the stamp is not earlier than the database's last
  // update (TDUUPDATE) in local time.
  bool isUpToDate() const;

  // An iterator over the entities the filter lets through; the base throws eNotApplicable.
  virtual NyDbFilteredBlockIteratorPtr newIterator(const NyDbFilter* filter) const;
  // Rebuilds from an update record naming the block, or from its change list; the base does
  // nothing.
  virtual void rebuildAll(NyDbIndexUpdateData* updateData);
  virtual void rebuildChanged(NyDbBlockChangeIterator* changes);

  // DWG: the common data, then the stamp's Julian day and milliseconds (32-bit each).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: the common groups, subclass "AcDbIndex" and group 40 (the stamp as a Julian date).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbIndexImpl* indexImpl() const { return static_cast<NyDbIndexImpl*>(impl()); }

protected:
  explicit NyDbIndex(NyDbIndexImpl* impl);
};
typedef NySmartPtr<NyDbIndex> NyDbIndexPtr;

class NyDbFilter : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbFilter);

  // The class of the index that serves the filter.
  virtual NyRxClass* requiredIndexClass() const = 0;

  // DXF: the common groups and subclass "AcDbFilter", which holds nothing (reading skips it).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

protected:
  NyDbFilter() = default;
  explicit NyDbFilter(NyDbObjectImpl* impl) : NyDbObject(impl) {}
};

// The list form of a layer filter: layer names in order, duplicates and any case kept.
class NyDbLayerFilter : public NyDbFilter
{
public:
  NY_DECLARE_MEMBERS(NyDbLayerFilter);

  NyDbLayerFilter();

  // The layer index's class.
  NyRxClass* requiredIndexClass() const override;
  NyRxClass* matchingIndexClass() const { return requiredIndexClass(); }
  // False without a database (null: the filter's own); else whether every name is a layer of
  // the database that is not erased (true for no names).
  virtual bool allLayersExist(NyDbDatabase* database = nullptr) const;
  void addLayerName(const NyString& layerName);
  // Removes the first entry of exactly that name.
  void removeLayerName(const NyString& layerName);
  // The name at the index; NyError(eInvalidIndex) outside the names.
  NyString layerNameAt(int index) const;
  int numLayerNames() const;

  // DWG: the count, then the names. DXF: subclass "AcDbLayerFilter" with one group 8 per name;
  // reading appends the names to the list.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

private:
  std::vector<NyString> m_layers;
};
typedef NySmartPtr<NyDbLayerFilter> NyDbLayerFilterPtr;

// The registry of indexes (in the "ACAD_INDEX" dictionary of a block's extension dictionary)
// and filters (in "ACAD_FILTER" of a block reference's extension dictionary). Adding creates the
// dictionaries; an index or a filter of a class other than the spatial filter gets an anonymous
// key, a spatial filter the key "SPATIAL".
void nyDbAddBlockIndex(NyDbObject* block, NyDbIndex* index);
// Erases the block's index of the class; the last one takes its dictionary with it, and an
// extension dictionary left empty goes too.
void nyDbRemoveBlockIndex(NyDbObject* block, const NyRxClass* indexClass);
// The first index of exactly the class (insertion order), opened in the mode; null when none.
// NyError(eNotThatKindOfClass) for an entry that is no index.
NyDbIndexPtr nyDbBlockIndex(const NyDbObject* block, const NyRxClass* indexClass,
                            NyDb::OpenMode mode);
NyDbIndexPtr nyDbBlockIndexAt(const NyDbObject* block, int position, NyDb::OpenMode mode);
int nyDbBlockIndexCount(const NyDbObject* block);
void nyDbAddReferenceFilter(NyDbObject* reference, NyDbFilter* filter);
void nyDbRemoveReferenceFilter(NyDbObject* reference, const NyRxClass* filterClass);
NySmartPtr<NyDbFilter> nyDbReferenceFilter(const NyDbObject* reference,
                                           const NyRxClass* filterClass, NyDb::OpenMode mode);
NySmartPtr<NyDbFilter> nyDbReferenceFilterAt(const NyDbObject* reference, int position,
                                             NyDb::OpenMode mode);
int nyDbReferenceFilterCount(const NyDbObject* reference);

// Brings the indexes of every block up to date: model space gets a layer index when bit 0 of
// INDEXCTL is set and loses it otherwise; each index of a block is rebuilt and stamped with the
// drawing's last update time.
void nyDbUpdateAllIndexes(NyDbDatabase* database);

#endif

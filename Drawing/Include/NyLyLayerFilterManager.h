// NyLyLayerFilterManager: the layer filter tree of one drawing database, loaded from and saved
// to the drawing.
//
// The tree is stored as xrecords in a dictionary "ACLYDICTIONARY" of the layer table's
// extension dictionary, one record per stored filter (items: 290 true for the current filter,
// 1 the filter's registered class name, then the filter's own items), nested filters below
// their parent's record in the same way. The generated filters are never stored. Filters of
// older drawings kept as flat records in the legacy dictionary are merged in on loading; saving
// removes that dictionary's entry.
#ifndef NY_LY_LAYER_FILTER_MANAGER_H
#define NY_LY_LAYER_FILTER_MANAGER_H

#include "NyLyLayerFilter.h"

class NyDbDictionary;
class NyDbObject;

class NyLyLayerFilterManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyLyLayerFilterManager);

  // The tree's root ("All") and the current filter. The tree is built once per manager: later
  // calls answer the same objects. Failures to open the layer table leave as NyError_WithId.
  virtual NyResult loadFilters(NyLyLayerFilterPtr& root, NyLyLayerFilterPtr& current) = 0;
  // Keeps both as the manager's tree and writes the tree into the drawing, replacing the stored
  // one.
  virtual void saveFilters(NyLyLayerFilter* root, NyLyLayerFilter* current) = 0;

protected:
  NyLyLayerFilterManager() = default;
};

typedef NySmartPtr<NyLyLayerFilterManager> NyLyLayerFilterManagerPtr;

class NyLyLayerFilterManagerImpl : public NyLyLayerFilterManager
{
public:
  NY_DECLARE_MEMBERS(NyLyLayerFilterManagerImpl);

  NyLyLayerFilterManagerImpl() : m_database(nullptr) {}

  NyResult loadFilters(NyLyLayerFilterPtr& root, NyLyLayerFilterPtr& current) override;
  void saveFilters(NyLyLayerFilter* root, NyLyLayerFilter* current) override;

  // The database whose tree this is (not counted).
  void setDatabase(NyDbDatabase* database) { m_database = database; }

private:
  NyLyLayerFilterPtr m_root;
  NyLyLayerFilterPtr m_current;
  NyDbDatabase* m_database;
};

// The database's manager, made and bound on first request; NyError(eNotInitializedYet) when
// the manager class is not registered.
NyLyLayerFilterManagerPtr nyLayerFilterManagerOf(NyDbDatabase* database);

// Appends to `target` one nested filter for every complete record of the legacy dictionary of
// the extension dictionary (the caller makes sure that the entry exists and is a dictionary).
// NyError_NotThatKindOfClass for an entry that is no xrecord.
void convertLegacyLayerFilters(const NyDbDictionary* extensionDictionary, NyLyLayerFilter* target);

#endif

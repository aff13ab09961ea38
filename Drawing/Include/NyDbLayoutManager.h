// NyDbLayoutManager: the host's service for the layouts of any drawing (finding, creating,
// renaming, deleting and counting them, making one current) with the reactors it tells of every
// change; adding layouts to a drawing, its default model and paper layouts, and the repair of
// its layout dictionary after a drawing was read.
#ifndef NY_DB_LAYOUT_MANAGER_H
#define NY_DB_LAYOUT_MANAGER_H

#include "NyDb.h"
#include "NyDbLayout.h"

class NyDbDatabase;

// Told of every layout change; each notification does nothing by default.
class NyDbLayoutManagerReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLayoutManagerReactor);

  virtual void layoutCreated(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void layoutToBeRemoved(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void layoutRemoved(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void abortLayoutRemoved(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void layoutToBeCopied(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void layoutCopied(const NyString& sourceName, const NyDbObjectId& sourceId,
                            const NyString& newName, const NyDbObjectId& newId)
  {
  }
  virtual void abortLayoutCopied(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void layoutToBeRenamed(const NyString& oldName, const NyString& newName,
                                 const NyDbObjectId& layoutId)
  {
  }
  virtual void layoutRenamed(const NyString& oldName, const NyString& newName,
                             const NyDbObjectId& layoutId)
  {
  }
  virtual void abortLayoutRename(const NyString& oldName, const NyString& newName,
                                 const NyDbObjectId& layoutId)
  {
  }
  virtual void layoutSwitched(const NyString& name, const NyDbObjectId& layoutId) {}
  virtual void reservedLayoutEvent() {}
  virtual void layoutToBeDeactivated(const NyString& name, const NyDbObjectId& layoutId) {}
};
typedef NySmartPtr<NyDbLayoutManagerReactor> NyDbLayoutManagerReactorPtr;

class NyDbLayoutManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLayoutManager);

  // Switches to the layout (nothing when it is current already): layoutToBeDeactivated for the
  // layout left, layoutSwitched for the new one.
  virtual void setCurrentLayout(NyDbDatabase* database, const NyDbObjectId& layoutId);
  // NyError(eSetFailed) when no layout has that name.
  virtual void setCurrentLayout(NyDbDatabase* database, const NyString& name);
  // The key of the current layout (of the current paper space unless allowModel); empty when no
  // layout is bound to that block.
  virtual NyString currentLayoutName(NyDbDatabase* database, bool allowModel);
  virtual NyDbObjectId currentLayoutBlockId(NyDbDatabase* database);
  // Any letter case; the null id when no layout has the name.
  virtual NyDbObjectId layoutIdByName(NyDbDatabase* database, const NyString& name);
  // NyError_InvalidKey for an unknown name, eDelIsModelSpace for the model layout and
  // eDelLastLayout for the only paper layout. Deleting the current paper layout makes the last
  // other paper layout (in dictionary order) current.
  virtual void deleteLayout(NyDbDatabase* database, const NyString& name);
  // A new paper-space block and its layout.
  virtual NyDbObjectId createLayout(NyDbDatabase* database, const NyString& name,
                                    NyDbObjectId* blockId = nullptr);
  // The layout's error passes after abortLayoutRename.
  virtual void renameLayout(NyDbDatabase* database, const NyString& oldName,
                            const NyString& newName);
  // Copying layouts is not offered here: the null id, after layoutToBeCopied and
  // abortLayoutCopied.
  virtual NyDbObjectId cloneLayout(NyDbDatabase* database, const NyDbObjectId& sourceId,
                                   const NyString& newName, int tabOrder = 0);
  // The viewport whose non-rectangular clip entity the entity is; null when none.
  virtual NyDbObjectId viewportOfClipEntity(const NyDbObjectId& entityId);
  // NyError(eNotImplementedYet).
  virtual void reservedOperation();
  virtual unsigned int countLayouts(NyDbDatabase* database);
  virtual void addReactor(NyDbLayoutManagerReactor* reactor);
  virtual void removeReactor(NyDbLayoutManagerReactor* reactor);

  // Calls the notification on every reactor of the list as it was when the round began, unless
  // it was removed meanwhile.
  template <class F> void notify(F call)
  {
    const NyArray<NyDbLayoutManagerReactorPtr> round = m_reactors;
    for (NyUInt32 i = 0; i < round.length(); ++i)
      if (m_reactors.contains(round[i])) call(round[i].get());
  }

private:
  NyArray<NyDbLayoutManagerReactorPtr> m_reactors;
};
typedef NySmartPtr<NyDbLayoutManager> NyDbLayoutManagerPtr;

// The layout manager of the database's host services; drawings without host services share one.
NyDbLayoutManager* nyDbLayoutManagerOf(const NyDbDatabase* database);

// A new layout of that name bound to the block, entered in the layout dictionary (a name already
// taken becomes "Layout" and a number). NyError(eRenameInvalidLayoutName) for a name with a
// character layouts may not hold.
NyDbLayoutPtr nyDbAddLayout(NyDbDatabase* database, const NyString& name,
                            const NyDbObjectId& blockId);
// "Model", tab order 0, bound to model space, with the model's limits and extents.
NyDbLayoutPtr createModelLayout(NyDbDatabase* database, const NyDbObjectId& modelSpaceId);
// "Layout<n>" with tab order n; the first takes the paper space's limits and extents.
NyDbLayoutPtr createDefaultPaperLayout(NyDbDatabase* database, const NyDbObjectId& paperSpaceId,
                                       int number);
// Drops dictionary entries that are no layouts and layouts whose block is gone, binds every
// block to its layout, adds the missing model and paper layouts and numbers the tab orders 0,
// 1, 2, ... A drawing read from DXF has its viewport lists rebuilt from the blocks.
void repairLayouts(NyDbDatabase* database, bool readFromDxf = false);
// "$PAPER_SPACE" up to AC1009, "*Paper_Space" after.
NyString paperSpaceBlockName(NyDb::DwgVersion version);

#endif

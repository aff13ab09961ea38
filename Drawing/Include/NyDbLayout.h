// NyDbLayout: the least of a layout that its viewports need: the block it describes, its name and
// the ordered list of the viewports of that block, the first being the overall viewport (the
// sheet itself).
//
// The list holds ids only; erased viewports stay in it until they are removed, so that undoing
// their erase puts them back at their place. Plot settings, the layout's own UCS and its DWG and
// DXF filing belong to the full layout object, which is not in the tree yet.
#ifndef NY_DB_LAYOUT_H
#define NY_DB_LAYOUT_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbLayoutImpl : public NyDbObjectImpl
{
public:
  NyString m_layoutName;
  NyDbObjectId m_blockTableRecordId;
  NyDbObjectIdArray m_viewports;
};

class NyDbLayout : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLayout);

  NyDbLayout();

  NyString getLayoutName() const;
  void setLayoutName(const NyString& name);
  NyDbObjectId getBlockTableRecordId() const;
  void setBlockTableRecordId(const NyDbObjectId& blockId);

  // The viewports of the layout's block in their order, erased ones included.
  NyDbObjectIdArray getViewportArray() const;
  // Enters a viewport at the end of the list; a listed one keeps its place. A viewport entered
  // behind one that follows the UCS gets UCS follow too (it must be open for write, or be
  // openable so).
  void registerViewport(const NyDbObjectId& viewportId);
  // Takes a viewport out of the list; an unlisted id changes nothing.
  void removeViewport(const NyDbObjectId& viewportId);
  // The first viewport of the list (null for an empty list).
  NyDbObjectId overallViewportId() const;

  NyDbLayoutImpl* layoutImpl() const { return static_cast<NyDbLayoutImpl*>(impl()); }
};
typedef NySmartPtr<NyDbLayout> NyDbLayoutPtr;

// The layout of a block table record: the open's error passes through, an object that is no
// block record is NyError(eNotThatKindOfClass).
NyDbObjectId getBlockLayoutId(const NyDbObjectId& blockId);

#endif

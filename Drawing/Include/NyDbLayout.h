// NyDbLayout: one sheet of a drawing: plot settings plus the sheet's name, tab, block, limits,
// extents, insertion base, saved UCS, viewport lists and preview; its paper geometry, default
// paper and activation; LayoutVpIter over its viewport lists; NyDbLayoutUpdater, which copies
// header changes back into the model and current paper layouts; NyDbLayoutPaperPE, a host's
// own drawing of the sheet.
//
// The viewport lists: m_viewports in viewport-number order (the first is the overall viewport,
// the sheet itself) and m_activeViewports, the same ids in activation order (the first is the
// last active one). Equal lengths mean "in step"; a reset layout holds no viewports and one null
// activation entry; lists of different lengths are re-derived from the block when next read.
// Erased viewports stay listed so that undoing their erase puts them back at their place.
#ifndef NY_DB_LAYOUT_H
#define NY_DB_LAYOUT_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyBinaryData.h"
#include "NyDbObjectIterator.h"
#include "NyDbDatabase.h"
#include "NyDbPlotSettings.h"

class NyGeExtents2d;
class NyGiWorldDraw;
class NyDbLayout;
class NyDbViewport;

// The coordinate system saved with a sheet.
struct NyUCSInfo
{
  NyGePoint3d m_origin;
  NyGeVector3d m_xAxis = NyGeVector3d(1, 0, 0);
  NyGeVector3d m_yAxis = NyGeVector3d(0, 1, 0);
  NyInt32 m_orthoViewType = 0;
  double m_elevation = 0.0;
  NyDbObjectId m_baseUcsId;
  NyDbObjectId m_namedUcsId;
};

class NyDbLayoutImpl : public NyDbPlotSettingsImpl, public NyUCSInfo
{
public:
  // Bits of m_layoutFlags and m_stateFlags.
  enum
  {
    kPsLtScale = 1,
    kLimCheck = 2,
    kTabSelected = 1,
    kTileModeChangePending = 4
  };

  // The model sheet: the block is the model space of its database; without a database or an
  // id, the model-type bit of the plot settings.
  bool isModelType() const override;

  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  NyGePoint2d m_limMin;
  NyGePoint2d m_limMax;
  NyGePoint3d m_insBase;
  NyGePoint3d m_extMin;
  NyGePoint3d m_extMax;
  NyInt16 m_layoutFlags = kPsLtScale;
  NyUInt16 m_stateFlags = 0;
  NyInt32 m_tabOrder = 0;
  NyString m_layoutName;
  NyDbObjectId m_blockTableRecordId;
  NyDbObjectIdArray m_viewports;
  NyDbObjectIdArray m_activeViewports;
  // The preview in four encodings; only stored and filed here (the second array in the
  // round-trip xrecord before AC1027).
  NyBinaryData m_thumbnail[4];

  bool hasThumbnail() const;
  void resetLists();
  // The first not-erased entry of m_activeViewports, or null.
  NyDbObjectId lastActiveViewport() const;
};

class NyDbLayout : public NyDbPlotSettings
{
public:
  NY_DECLARE_MEMBERS(NyDbLayout);

  NyDbLayout();

  // Name, tab and block.
  NyString getLayoutName() const;
  // NyError(eRenameIsModelSpace) for the model sheet; for a resident layout
  // NyError(eRenameInvalidLayoutName) for a name with one of < > / \ " : ; ? * | , = `, and
  // NyError(eRenameLayoutAlreadyExists) when the layout dictionary holds the name.
  virtual void setLayoutName(const NyString& name);
  NyInt32 getTabOrder() const;
  // Stores the value cut to 16 bits and sign-extended.
  virtual void setTabOrder(int order);
  bool getTabSelected() const;
  virtual void setTabSelected(bool selected);
  NyDbObjectId getBlockTableRecordId() const;
  // Binds the sheet to another block; the viewport lists are re-derived from it on next use.
  virtual void setBlockTableRecordId(const NyDbObjectId& blockId);
  // Adds the layout to the database's layout dictionary under a free name (a taken name becomes
  // the first free "Layout<n>" counting up from the dictionary's size), sets the tab order to
  // the last place and binds the block to it.
  virtual void addToLayoutDict(NyDbDatabase* database, const NyDbObjectId& blockTableRecordId);

  // Sheet values. The setters of the model sheet and of the current paper sheet set the
  // database's header variable instead (the updater brings the value back).
  NyGePoint2d getLimMin() const;
  void setLimMin(const NyGePoint2d& point);
  NyGePoint2d getLimMax() const;
  void setLimMax(const NyGePoint2d& point);
  NyGePoint3d getExtMin() const;
  void setExtMin(const NyGePoint3d& point);
  NyGePoint3d getExtMax() const;
  void setExtMax(const NyGePoint3d& point);
  NyGePoint3d getInsertionBase() const;
  void setInsertionBase(const NyGePoint3d& point);
  bool getLIMCHECK() const;
  void setLIMCHECK(bool on);
  bool getPSLTSCALE() const;
  // Ignored for the model sheet.
  void setPSLTSCALE(bool on);
  // The sheet's saved coordinate system.
  NyUCSInfo getUcsInfo() const;

  // Viewports.
  // The first entry of the viewport list (brought into step first), null for none.
  NyDbObjectId overallVportId() const;
  // The model sheet: the "*Active" viewport table record; a paper sheet: the last active
  // viewport that is not erased.
  NyDbObjectId activeViewportId() const;
  // The viewports that are not erased, in number order.
  void getViewportArray(NyDbObjectIdArray& viewports) const;
  // The whole viewport list (erased entries included), brought into step.
  NyDbObjectIdArray getViewportArray() const;
  NyDbObjectIteratorPtr newViewportIterator(bool skipErased = true) const;
  NyDbObjectIteratorPtr newActiveViewportIterator() const;
  void resetViewportLists();
  void syncViewportLists() const;
  // Both lists from the viewports of the block: numbers order the first list, stacking
  // statuses the second; a single remembered active viewport goes to the front.
  void rebuildViewportLists();
  // Both lists from the viewport-entity header table of an AC1015 or older drawing; a broken
  // chain leaves the lists reset.
  void rebuildViewportListsFromVX(NyDbDatabase* database);
  // Moves a listed viewport to the front of the activation list; NyError(eInvalidInput) for a
  // viewport not in the list.
  void makeViewportActive(const NyDbObjectId& viewportId);
  // Enters a viewport of the layout's block into the lists (a viewport entered behind one that
  // follows the UCS follows it too).
  void registerViewport(const NyDbObjectId& viewportId);
  // Takes a viewport out of both lists; an unlisted id changes nothing.
  void removeViewport(const NyDbObjectId& viewportId);

  // Preview.
  const void* getThumbnailBitmap(int& size) const;
  void setThumbnailBitmap(const void* data, int size);

  // Per-sheet annotation visibility, in "AcadAnnoAV" extended data (1070 value 1).
  bool annoAllVisible() const;
  void setAnnoAllVisible(bool on);

  // Paper geometry (millimetres or inches by the paper units, divided by the plot scale).
  void computePaperCorners(NyGePoint3d paper[4], NyGePoint3d margins[4]) const;
  void getPaperExtents(NyGeExtents2d& extents) const;
  double paperUnitsPerDrawingUnit() const;
  // A4 (metric) or Letter turned a quarter for a sheet without paper size; true when applied.
  bool applyDefaultPaper(NyDbDatabase* database);
  // Prepares the layout for being the current one (creates the overall viewport or the
  // "*Active" record when missing).
  void initialize();
  // Marks a TILEMODE change announced when the layout is next closed.
  void setTileModeChangePending(bool pending);

  // Drawing.
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override {}
  NyResult bounds(NyGeExtents3d& extents) const override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbLayoutImpl* layoutImpl() const { return static_cast<NyDbLayoutImpl*>(impl()); }

protected:
  void subClose() override;
  void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                     NyDbIdMapping& idMapping) override;
};
typedef NySmartPtr<NyDbLayout> NyDbLayoutPtr;

// The layout of a block table record: the open's error passes through, an object that is no
// block record is NyError(eNotThatKindOfClass).
NyDbObjectId getBlockLayoutId(const NyDbObjectId& blockId);

// True when the name may name a layout (length accepted by the symbol-name check, none of the
// 13 reserved characters). NyError(eInvalidInput) for 65535 characters or more.
bool nyDbIsValidLayoutName(const NyString& name);

// A walk over one of a layout's viewport lists; keeps the layout alive.
class LayoutVpIter : public NyDbObjectIterator
{
public:
  LayoutVpIter(const NyDbLayout* layout, bool activeList, bool skipErased);

  void start(bool atBeginning = true, bool skipErased = true) override;
  bool done() const override;
  NyDbObjectId objectId() const override;
  NyDbEntityPtr entity(NyDb::OpenMode openMode = NyDb::kForRead, bool openErased = false) override;
  void step(bool forward = true, bool skipErased = true) override;
  bool seek(const NyDbObjectId& id) override;
  bool seek(const NyDbEntity* entity) override;

private:
  const NyDbObjectIdArray& list() const;

  NySmartPtr<NyDbLayout> m_layout;
  bool m_active;
  NyUInt32 m_position;
};

// Copies header changes of the sheet variables into the model layout (INSBASE, EXTMIN, EXTMAX,
// LIMMIN, LIMMAX, LIMCHECK) and the current paper layout (the P... variables, PUCSNAME and
// PSLTSCALE). One process-wide instance.
class NyDbLayoutUpdater : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  static NyDbLayoutUpdater* instance();

  void changedINSBASE(const NyDbDatabase* database) override;
  void changedEXTMIN(const NyDbDatabase* database) override;
  void changedEXTMAX(const NyDbDatabase* database) override;
  void changedLIMMIN(const NyDbDatabase* database) override;
  void changedLIMMAX(const NyDbDatabase* database) override;
  void changedLIMCHECK(const NyDbDatabase* database) override;
  void changedPINSBASE(const NyDbDatabase* database) override;
  void changedPLIMCHECK(const NyDbDatabase* database) override;
  void changedPEXTMIN(const NyDbDatabase* database) override;
  void changedPEXTMAX(const NyDbDatabase* database) override;
  void changedPLIMMIN(const NyDbDatabase* database) override;
  void changedPLIMMAX(const NyDbDatabase* database) override;
  void changedPUCSNAME(const NyDbDatabase* database) override;
  void changedPSLTSCALE(const NyDbDatabase* database) override;
};

// A host's own drawing of the sheet: each answers false to ask for the default.
class NyDbLayoutPaperPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbLayoutPaperPE);

  virtual bool drawPaper(const NyDbLayout* layout, NyGiWorldDraw* wd,
                         const NyGePoint3d corners[4]) = 0;
  virtual bool drawBorder(const NyDbLayout* layout, NyGiWorldDraw* wd,
                          const NyGePoint3d corners[4]) = 0;
  virtual bool drawMargins(const NyDbLayout* layout, NyGiWorldDraw* wd,
                           const NyGePoint3d corners[4]) = 0;
};

// Makes the layout current as a layout switch (undo records 3, 2 and 4); nothing when it is
// current already.
void nyDbSetCurrentLayout(NyDbDatabase* database, const NyDbObjectId& layoutId);

// The "changed" half of a TILEMODE change: the by-name header notification, the database
// reactors' TILEMODE notification and the editor's system-variable notification.
void nyDbAnnounceTileModeChanged(NyDbDatabase* database);

// An object of a registered class, loading the module first when the class is not registered;
// NyError with "<class> class was not found" when it still is not.
NyRxObjectPtr nyDbCreateObjectByClassName(const NyString& className, const NyString& moduleName);

#endif

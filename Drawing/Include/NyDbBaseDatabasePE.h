// NyDbBaseDatabasePE: the database-neutral protocols that code working on any kind of database
// (exporters, layout devices, plot and view code) asks a database or one of its objects for:
// the database as a whole, layers, blocks, block references and draw-order tables.
//
// The extensions hold no state: every operation receives the database or object as an
// NyRxObject and answers from it. Object ids cross the interface as the stub pointer an id holds
// (null for the null id), since a DGN database has ids of its own kind. An argument of the
// wrong kind raises NyError_NotThatKindOfClass from the protocol conversion.
#ifndef NY_DB_BASE_DATABASE_PE_H
#define NY_DB_BASE_DATABASE_PE_H

#include "Gs/NyGsDevice.h"
#include "NyDbHandle.h"
#include "NyRxObject.h"
#include "NyString.h"
#include "NyTimeStamp.h"

class NyDbBaseHostAppServices;
class NyDbStub;
class NyGeExtents3d;
class NyGiLinetype;
class NyGsLayoutHelper;
class NyGePoint3d;
class NyGePoint2d;
class NyRxIterator;

class NyDbBaseDatabasePE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseDatabasePE);

  virtual NyDbBaseHostAppServices* getAppServices(NyRxObject* database) const = 0;
  virtual void startTransaction(NyRxObject* database) const = 0;
  virtual void abortTransaction(NyRxObject* database) const = 0;
  // Begins an undo record when no transaction is open; eOk.
  virtual NyResult startUndoRecord(NyRxObject* database) const = 0;
  // Undoes back to the last undo record when no transaction is open; eOk.
  virtual NyResult undo(NyRxObject* database) const = 0;
  // A new drawing context bound to the database, watching it.
  virtual NyRxObjectPtr createGiContext(NyRxObject* database) const = 0;
  // Zooms the layout device's active view to the extents (NyDbPlotFitting).
  virtual void zoomToExtents(const NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                             NyRxObject* database, NyGeExtents3d& extents, int flags) const = 0;
  // The visual style of that name; null when there is no such style or no style dictionary.
  virtual NyDbStub* getVisualStyleId(NyRxObject* database, const NyString& name) const = 0;
  // The layout of that name; null when absent.
  virtual NyDbStub* findLayoutNamed(NyRxObject* database, const NyString& name) const = 0;
  virtual NyDbStub* getModelLayoutId(NyRxObject* database) const = 0;
  // The drawing's creation and last update, in local time (universal time when the local time
  // cannot be represented).
  virtual NyTimeStamp getCreationTime(NyRxObject* database) const = 0;
  virtual NyTimeStamp getUpdateTime(NyRxObject* database) const = 0;
  virtual NyString getFingerprintGuid(NyRxObject* database) const = 0;
  virtual NyString getVersionGuid(NyRxObject* database) const = 0;
  virtual int getInsUnits(NyRxObject* database) const = 0;
  virtual int getMeasurement(NyRxObject* database) const = 0;
  // Fills the graphics record of a linetype with ByLayer or ByBlock marked; false (pattern
  // length 0, no dashes) when the linetype cannot be opened.
  virtual bool getLinetypeData(NyRxObject* database, NyDbStub* linetypeId,
                               NyGiLinetype& linetype) const = 0;
  // The id of a drawable that is a database object; null otherwise.
  virtual NyDbStub* getObjectIdOf(const NyRxObject* drawable) const = 0;
  // The id of a handle, without making one.
  virtual NyDbStub* getObjectIdByHandle(NyRxObject* database, const NyDbHandle& handle) const = 0;
  virtual int getCodePage(NyRxObject* database) const = 0;
  virtual NyDbStub* getModelSpaceId(NyRxObject* database) const = 0;
  virtual NyDbStub* getPaperSpaceId(NyRxObject* database) const = 0;
  // The layout of the current space block.
  virtual NyDbStub* getCurrentLayoutId(NyRxObject* database) const = 0;
  // Multithreaded loading on or off; nothing without a database.
  virtual void setMultiThreadedMode(NyRxObject* database, bool on) const = 0;
  // The object of an id open for read (erased objects are not opened); null on failure.
  virtual NyRxObjectPtr openDrawable(NyDbStub* id) const = 0;
  // Reopens a database object for write; false for other drawables.
  virtual bool upgradeOpen(NyRxObject* drawable) const = 0;
  virtual void downgradeOpen(NyRxObject* drawable) const = 0;
  // The current long transaction of the database; null without one.
  virtual NyDbStub* getCurrentLongTransaction(NyRxObject* database) const = 0;
  // OBSCUREDCOLOR into `color` and OBSCUREDLTYPE as the answer for a drawing database; 0 and
  // `color` untouched for anything else.
  virtual int getObscuredLineSettings(NyRxObject* object, NyUInt16& color) const = 0;
  // Fits the layout device and its view to the plot settings of the active layout.
  virtual void applyPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                                 NyRxObject* database, int flags, double resolution) const = 0;
  // Makes the named layout current; NyError(eSetFailed) when no layout has that name.
  virtual void setCurrentLayout(NyRxObject* database, const NyString& name) const = 0;
  // The database's layouts in tab order.
  virtual NySmartPtr<NyRxIterator> newLayoutIterator(NyRxObject* database) const = 0;
  // The layout of that name opened for read; null when absent.
  virtual NyRxObjectPtr openLayoutNamed(NyRxObject* database, const NyString& name) const = 0;
  // The layout a viewport entity or viewport table record belongs to; null when none.
  virtual NyDbStub* getLayoutOf(NyRxObject* database, NyDbStub* viewportId) const = 0;
};

// A layout's name, model test, paper, plot settings and extents for any kind of database.
class NyDbBaseLayoutPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseLayoutPE);

  virtual NyString getName(NyRxObject* layout) const = 0;
  virtual bool isModelLayout(NyRxObject* layout) const = 0;
  virtual bool printLineweights(NyRxObject* layout) const = 0;
  virtual bool showPlotStyles(NyRxObject* layout) const = 0;
  virtual NyString getCanonicalMediaName(NyRxObject* layout) const = 0;
  virtual void getPaperSize(NyRxObject* layout, double& width, double& height) const = 0;
  virtual int getPlotRotation(NyRxObject* layout) const = 0;
  virtual double getTopMargin(NyRxObject* layout) const = 0;
  virtual double getRightMargin(NyRxObject* layout) const = 0;
  virtual double getBottomMargin(NyRxObject* layout) const = 0;
  virtual double getLeftMargin(NyRxObject* layout) const = 0;
  // A null overall viewport counts as erased.
  virtual bool isOverallViewportErased(NyRxObject* layout) const = 0;
  virtual NyResult getBlockExtents(NyRxObject* layout, NyGeExtents3d& extents) const = 0;
  virtual bool useStandardScale(NyRxObject* layout) const = 0;
  virtual void getStdScale(NyRxObject* layout, double& scale) const = 0;
  virtual void getCustomPrintScale(NyRxObject* layout, double& numerator,
                                   double& denominator) const = 0;
  virtual int getPlotType(NyRxObject* layout) const = 0;
  // The plot type as a result: eOk, or the code of the error the query raised.
  virtual NyResult getPlotType(NyRxObject* layout, int& type) const;
  virtual NyString getPlotViewName(NyRxObject* layout) const = 0;
  virtual void getPlotWindowArea(NyRxObject* layout, double& xMin, double& yMin, double& xMax,
                                 double& yMax) const = 0;
  virtual void getPlotOrigin(NyRxObject* layout, double& x, double& y) const = 0;
  virtual void getPlotPaperSize(NyRxObject* layout, double& width, double& height) const = 0;
  virtual int getPlotPaperUnits(NyRxObject* layout) const = 0;
  // The paper units as a result, like the plot type.
  virtual NyResult getPlotPaperUnits(NyRxObject* layout, int& units) const;
  virtual NyDbStub* getBlockTableRecordId(NyRxObject* layout) const = 0;
  virtual bool scaleLinetypesInPaperSpace(NyRxObject* layout) const = 0;
  // The sheet's extents; false when they are no valid box.
  virtual bool getExtents(NyRxObject* layout, NyGePoint3d& minPoint,
                          NyGePoint3d& maxPoint) const = 0;
  virtual NyResult getStdScaleType(NyRxObject* layout, int& type) const = 0;
};

// The raw plot-settings setters of a layout for any kind of database.
class NyDbSetBasePlotSettingsPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSetBasePlotSettingsPE);

  virtual NyResult setPlotCfgName(NyRxObject* layout, const NyString& name) const = 0;
  virtual NyResult setPlotLayoutFlags(NyRxObject* layout, NyInt16 flags) const = 0;
  virtual NyResult setMargins(NyRxObject* layout, double left, double bottom, double right,
                              double top) const = 0;
  virtual NyResult setPaperSize(NyRxObject* layout, double width, double height) const = 0;
  virtual NyResult setCanonicalMediaName(NyRxObject* layout, const NyString& name) const = 0;
  virtual NyResult setPlotOrigin(NyRxObject* layout, const NyGePoint2d& origin) const = 0;
  virtual NyResult setPlotPaperUnits(NyRxObject* layout, NyInt16 units) const = 0;
  virtual NyResult setPlotRotation(NyRxObject* layout, NyInt16 rotation) const = 0;
  virtual NyResult setPlotType(NyRxObject* layout, NyInt16 type) const = 0;
  virtual NyResult setPlotWindowArea(NyRxObject* layout, double xMin, double yMin, double xMax,
                                     double yMax) const = 0;
  virtual NyResult setPlotViewId(NyRxObject* layout, NyDbStub* viewId) const = 0;
  virtual NyResult setCustomPrintScale(NyRxObject* layout, double numerator,
                                       double denominator) const = 0;
  virtual NyResult setCurrentStyleSheet(NyRxObject* layout, const NyString& name) const = 0;
  virtual NyResult setStdScaleType(NyRxObject* layout, NyInt16 type) const = 0;
  virtual NyResult setStdScale(NyRxObject* layout, double scale) const = 0;
};

class NyDbBaseLayerPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseLayerPE);

  // A null layer answers the empty name and false.
  virtual NyString getName(NyRxObject* layer) const = 0;
  virtual bool isOff(NyRxObject* layer) const = 0;
  virtual bool isFrozen(NyRxObject* layer) const = 0;
  // Set the flag whatever the layer's open state, which is restored afterwards.
  virtual void setIsOff(NyRxObject* layer, bool off) const = 0;
  virtual void setIsFrozen(NyRxObject* layer, bool frozen) const = 0;
  // The layer's linetype pattern unscaled, without touching the ByLayer and ByBlock marks;
  // false for a null layer (record untouched) or a linetype that cannot be opened.
  virtual bool getLinetypeData(NyRxObject* layer, NyGiLinetype& linetype) const = 0;
};

class NyDbBaseVisualStylePE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseVisualStylePE);

  // The style's name; empty for a null style.
  virtual NyString getName(NyRxObject* visualStyle) const = 0;
  // False for a null style.
  virtual bool isInternalUseOnly(NyRxObject* visualStyle) const = 0;
};

class NyDbBaseMaterialPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseMaterialPE);

  // The material's name; empty for a null material.
  virtual NyString getName(NyRxObject* material) const = 0;
  // Whether it is one of the built-in materials "ByBlock", "ByLayer" and "Global"; false for a
  // null material or one outside a database.
  virtual bool isDefaultMaterial(NyRxObject* material) const = 0;
};

class NyDbBaseBlockPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseBlockPE);

  // True once a reference has been listed with the block.
  virtual bool hasReferenceIds(NyRxObject* block) const = 0;
  virtual bool isFromExternalReference(NyRxObject* block) const = 0;
  // The layout of a layout block; null for ordinary blocks.
  virtual NyDbStub* getLayoutId(NyRxObject* block) const = 0;
  virtual bool isAnonymous(NyRxObject* block) const = 0;
  virtual NyString getName(NyRxObject* block) const = 0;
};

class NyDbBaseBlockRefPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseBlockRefPE);

  virtual NyDbStub* getBlockId(NyRxObject* reference) const = 0;
  // Attributes include classes derived from them; multiple inserts and block references count
  // only their exact class.
  virtual bool isAttribute(NyRxObject* object) const = 0;
  virtual bool isMInsert(NyRxObject* object) const = 0;
  virtual bool isBlockReference(NyRxObject* object) const = 0;
};

class NyDbBaseSortEntsPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbBaseSortEntsPE);

  // The block whose draw order the table holds.
  virtual NyDbStub* getBlockId(NyRxObject* sortents) const = 0;
};

#endif

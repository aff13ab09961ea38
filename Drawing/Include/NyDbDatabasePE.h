// NyDbDatabasePE: the drawing database's answers to the database-neutral protocols of
// NyDbBaseDatabasePE (the database, its layers, blocks, block references and draw-order
// tables), and their attachment to the drawing classes.
//
// One static instance of each extension lives for the whole process (counting does nothing);
// the core module attaches them at start-up and detaches them at shut-down. Attaching replaces
// nothing a class had before: the classes carry no other extension for these protocols.
#ifndef NY_DB_DATABASE_PE_H
#define NY_DB_DATABASE_PE_H

#include "NyDbBaseDatabasePE.h"

class NyDbDatabasePE : public NyDbBaseDatabasePE
{
public:
  NyDbBaseHostAppServices* getAppServices(NyRxObject* database) const override;
  void startTransaction(NyRxObject* database) const override;
  void abortTransaction(NyRxObject* database) const override;
  NyResult startUndoRecord(NyRxObject* database) const override;
  NyResult undo(NyRxObject* database) const override;
  // NyError(eNotInitializedYet) while the context class is not registered.
  NyRxObjectPtr createGiContext(NyRxObject* database) const override;
  void zoomToExtents(const NyGsDCRect& outputRect, NyGsLayoutHelper* device, NyRxObject* database,
                     NyGeExtents3d& extents, int flags) const override;
  NyDbStub* getVisualStyleId(NyRxObject* database, const NyString& name) const override;
  NyDbStub* findLayoutNamed(NyRxObject* database, const NyString& name) const override;
  NyDbStub* getModelLayoutId(NyRxObject* database) const override;
  NyTimeStamp getCreationTime(NyRxObject* database) const override;
  NyTimeStamp getUpdateTime(NyRxObject* database) const override;
  NyString getFingerprintGuid(NyRxObject* database) const override;
  NyString getVersionGuid(NyRxObject* database) const override;
  int getInsUnits(NyRxObject* database) const override;
  int getMeasurement(NyRxObject* database) const override;
  // With TILEMODE and MSLTSCALE on, the pattern of a linetype other than ByLayer and ByBlock is
  // divided by the factor of the drawing's current annotation scale (a zero factor counts as 1).
  bool getLinetypeData(NyRxObject* database, NyDbStub* linetypeId,
                       NyGiLinetype& linetype) const override;
  NyDbStub* getObjectIdOf(const NyRxObject* drawable) const override;
  NyDbStub* getObjectIdByHandle(NyRxObject* database, const NyDbHandle& handle) const override;
  int getCodePage(NyRxObject* database) const override;
  NyDbStub* getModelSpaceId(NyRxObject* database) const override;
  NyDbStub* getPaperSpaceId(NyRxObject* database) const override;
  NyDbStub* getCurrentLayoutId(NyRxObject* database) const override;
  void setMultiThreadedMode(NyRxObject* database, bool on) const override;
  NyRxObjectPtr openDrawable(NyDbStub* id) const override;
  bool upgradeOpen(NyRxObject* drawable) const override;
  void downgradeOpen(NyRxObject* drawable) const override;
  NyDbStub* getCurrentLongTransaction(NyRxObject* database) const override;
  int getObscuredLineSettings(NyRxObject* object, NyUInt16& color) const override;
  void applyPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device, NyRxObject* database,
                         int flags, double resolution) const override;
  void setCurrentLayout(NyRxObject* database, const NyString& name) const override;
  NySmartPtr<NyRxIterator> newLayoutIterator(NyRxObject* database) const override;
  NyRxObjectPtr openLayoutNamed(NyRxObject* database, const NyString& name) const override;
  NyDbStub* getLayoutOf(NyRxObject* database, NyDbStub* viewportId) const override;
};

class NyDbBaseLayerPEImpl : public NyDbBaseLayerPE
{
public:
  NyString getName(NyRxObject* layer) const override;
  bool isOff(NyRxObject* layer) const override;
  bool isFrozen(NyRxObject* layer) const override;
  void setIsOff(NyRxObject* layer, bool off) const override;
  void setIsFrozen(NyRxObject* layer, bool frozen) const override;
  bool getLinetypeData(NyRxObject* layer, NyGiLinetype& linetype) const override;
};

class NyDbBaseVisualStylePEImpl : public NyDbBaseVisualStylePE
{
public:
  NyString getName(NyRxObject* visualStyle) const override;
  bool isInternalUseOnly(NyRxObject* visualStyle) const override;
};

class NyDbBaseMaterialPEImpl : public NyDbBaseMaterialPE
{
public:
  NyString getName(NyRxObject* material) const override;
  bool isDefaultMaterial(NyRxObject* material) const override;
};

class NyDbBaseBlockPEImpl : public NyDbBaseBlockPE
{
public:
  bool hasReferenceIds(NyRxObject* block) const override;
  bool isFromExternalReference(NyRxObject* block) const override;
  NyDbStub* getLayoutId(NyRxObject* block) const override;
  bool isAnonymous(NyRxObject* block) const override;
  NyString getName(NyRxObject* block) const override;
};

class NyDbBaseBlockRefPEImpl : public NyDbBaseBlockRefPE
{
public:
  NyDbStub* getBlockId(NyRxObject* reference) const override;
  bool isAttribute(NyRxObject* object) const override;
  bool isMInsert(NyRxObject* object) const override;
  bool isBlockReference(NyRxObject* object) const override;
};

class NyDbBaseSortEntsPEImpl : public NyDbBaseSortEntsPE
{
public:
  NyDbStub* getBlockId(NyRxObject* sortents) const override;
};

class NyDbBaseLayoutPEImpl : public NyDbBaseLayoutPE
{
public:
  NyString getName(NyRxObject* layout) const override;
  bool isModelLayout(NyRxObject* layout) const override;
  bool printLineweights(NyRxObject* layout) const override;
  bool showPlotStyles(NyRxObject* layout) const override;
  NyString getCanonicalMediaName(NyRxObject* layout) const override;
  void getPaperSize(NyRxObject* layout, double& width, double& height) const override;
  int getPlotRotation(NyRxObject* layout) const override;
  double getTopMargin(NyRxObject* layout) const override;
  double getRightMargin(NyRxObject* layout) const override;
  double getBottomMargin(NyRxObject* layout) const override;
  double getLeftMargin(NyRxObject* layout) const override;
  bool isOverallViewportErased(NyRxObject* layout) const override;
  NyResult getBlockExtents(NyRxObject* layout, NyGeExtents3d& extents) const override;
  bool useStandardScale(NyRxObject* layout) const override;
  void getStdScale(NyRxObject* layout, double& scale) const override;
  void getCustomPrintScale(NyRxObject* layout, double& numerator,
                           double& denominator) const override;
  using NyDbBaseLayoutPE::getPlotType;
  int getPlotType(NyRxObject* layout) const override;
  NyString getPlotViewName(NyRxObject* layout) const override;
  void getPlotWindowArea(NyRxObject* layout, double& xMin, double& yMin, double& xMax,
                         double& yMax) const override;
  void getPlotOrigin(NyRxObject* layout, double& x, double& y) const override;
  void getPlotPaperSize(NyRxObject* layout, double& width, double& height) const override;
  using NyDbBaseLayoutPE::getPlotPaperUnits;
  int getPlotPaperUnits(NyRxObject* layout) const override;
  NyDbStub* getBlockTableRecordId(NyRxObject* layout) const override;
  bool scaleLinetypesInPaperSpace(NyRxObject* layout) const override;
  // The model sheet: EXTMIN and EXTMAX; a paper sheet: its own stored extents.
  bool getExtents(NyRxObject* layout, NyGePoint3d& minPoint, NyGePoint3d& maxPoint) const override;
  NyResult getStdScaleType(NyRxObject* layout, int& type) const override;
};

// Each setter reopens the plot settings for write (except the custom print scale) and stores
// through NyDbSetPlotSettingsPE.
class NyDbSetBasePlotSettingsPEImpl : public NyDbSetBasePlotSettingsPE
{
public:
  NyResult setPlotCfgName(NyRxObject* layout, const NyString& name) const override;
  NyResult setPlotLayoutFlags(NyRxObject* layout, NyInt16 flags) const override;
  NyResult setMargins(NyRxObject* layout, double left, double bottom, double right,
                      double top) const override;
  NyResult setPaperSize(NyRxObject* layout, double width, double height) const override;
  NyResult setCanonicalMediaName(NyRxObject* layout, const NyString& name) const override;
  NyResult setPlotOrigin(NyRxObject* layout, const NyGePoint2d& origin) const override;
  NyResult setPlotPaperUnits(NyRxObject* layout, NyInt16 units) const override;
  NyResult setPlotRotation(NyRxObject* layout, NyInt16 rotation) const override;
  NyResult setPlotType(NyRxObject* layout, NyInt16 type) const override;
  NyResult setPlotWindowArea(NyRxObject* layout, double xMin, double yMin, double xMax,
                             double yMax) const override;
  NyResult setPlotViewId(NyRxObject* layout, NyDbStub* viewId) const override;
  NyResult setCustomPrintScale(NyRxObject* layout, double numerator,
                               double denominator) const override;
  NyResult setCurrentStyleSheet(NyRxObject* layout, const NyString& name) const override;
  NyResult setStdScaleType(NyRxObject* layout, NyInt16 type) const override;
  NyResult setStdScale(NyRxObject* layout, double scale) const override;
};

// Attaches the static extensions to the drawing context (raster images) and to the database,
// layer, block, block reference and draw-order classes (core module start-up), and takes them
// off again (shut-down).
void nyDbAttachBaseProtocolExtensions();
void nyDbDetachBaseProtocolExtensions();

#endif

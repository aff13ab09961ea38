// NyDbDatabasePE: the drawing database's protocol extensions and their static instances.
#include "NyDbDatabasePE.h"

#include "NyApLongTransactionManager.h"
#include "NyDbAnnotationScale.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbPlotFitting.h"
#include "Ge/NyGeExtents3d.h"
#include "NyDbPlotSettingsPE.h"
#include "NyDbIteratorWrappers.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbViewport.h"
#include "NyDbLayout.h"
#include "NyDbSortentsTable.h"
#include "NyDbStub.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"
#include "NyGsLayoutHelper.h"
#include "NyDbMaterial.h"
#include "NyDbVisualStyle.h"
#include "NyRxClass.h"
#include "NyRxRegistry.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseDatabasePE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseLayerPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseBlockPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseBlockRefPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseSortEntsPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseVisualStylePE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseMaterialPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbBaseLayoutPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbSetBasePlotSettingsPE, NyRxObject)

namespace
{
// The extensions, one each for the whole process.
NyStaticRxObject<NyDbDatabasePE> g_databasePE;
NyStaticRxObject<NyDbBaseLayerPEImpl> g_layerPE;
NyStaticRxObject<NyDbBaseBlockPEImpl> g_blockPE;
NyStaticRxObject<NyDbBaseBlockRefPEImpl> g_blockRefPE;
NyStaticRxObject<NyDbBaseSortEntsPEImpl> g_sortEntsPE;
NyStaticRxObject<NyGiRasterImageLoaderForDbDatabase> g_rasterLoader;
NyStaticRxObject<NyDbBaseVisualStylePEImpl> g_visualStylePE;
NyStaticRxObject<NyDbBaseMaterialPEImpl> g_materialPE;
NyStaticRxObject<NyDbBaseLayoutPEImpl> g_layoutPE;
NyStaticRxObject<NyDbSetBasePlotSettingsPEImpl> g_setPlotSettingsPE;

// The protocol conversion of an argument: NyError_NotThatKindOfClass for another kind.
template <class T> NySmartPtr<T> as(NyRxObject* object)
{
  return NySmartPtr<T>(object);
}

NyDbStub* stubOf(const NyDbObjectId& id)
{
  return id.stub();
}

// The entry of a named-objects dictionary entry's dictionary, without creating anything.
NyDbObjectId lookUp(NyDbDatabase* db, const wchar_t* dictionaryKey, const NyString& name)
{
  NyDbDictionaryPtr named(db->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return NyDbObjectId();
  NyDbDictionaryPtr dictionary(named->getAt(NyString(dictionaryKey), NyDb::kForRead).get());
  if (dictionary.isNull()) return NyDbObjectId();
  return dictionary->getAt(name);
}

// Copies a linetype record's pattern into the graphics record; an empty pattern has length 0.
void copyPattern(const NyDbLinetypeTableRecord* record, NyGiLinetype& linetype, double scale = 1.0)
{
  std::vector<NyGiLinetypeElement> dashes =
      static_cast<NyDbLinetypeTableRecordImpl*>(record->impl())->m_elements;
  if (dashes.empty())
  {
    linetype.setPatternLength(0.0);
    linetype.setDashes(dashes);
    return;
  }
  for (NyGiLinetypeElement& dash : dashes)
  {
    dash.length /= scale;
    dash.shapeScale /= scale;
    dash.offset *= 1.0 / scale;
  }
  linetype.setPatternLength(record->patternLength() / scale);
  linetype.setDashes(dashes);
}

// Runs a change on an object that may be open for read only, restoring its open state.
template <class T, class F> void withWriteAccess(T* object, F change)
{
  const bool reopened = !object->isWriteEnabled();
  if (reopened) object->upgradeOpen();
  change(object);
  if (reopened) object->downgradeOpen();
}

// True when the object's class is the named class, or derives from it when `derived` is set.
bool isOfClass(const NyRxObject* object, const wchar_t* className, bool derived)
{
  if (!object) return false;
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return false;
  NyRxClass* cls = NyRxClass::cast(NyRxObjectPtr(classes->getAt(NyString(className))).get());
  if (!cls) return false;
  return derived ? object->isKindOf(cls) : object->isA() == cls;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Database

NyDbBaseHostAppServices* NyDbDatabasePE::getAppServices(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->appServices();
}

void NyDbDatabasePE::startTransaction(NyRxObject* database) const
{
  as<NyDbDatabase>(database)->startTransaction();
}

void NyDbDatabasePE::abortTransaction(NyRxObject* database) const
{
  as<NyDbDatabase>(database)->abortTransaction();
}

NyResult NyDbDatabasePE::startUndoRecord(NyRxObject* database) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  if (db->numActiveTransactions() == 0) db->startUndoRecord();
  return eOk;
}

NyResult NyDbDatabasePE::undo(NyRxObject* database) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  if (db->numActiveTransactions() == 0) db->undo();
  return eOk;
}

NyRxObjectPtr NyDbDatabasePE::createGiContext(NyRxObject* database) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  if (!NyGiContextForDbDatabase::desc()) throw NyError(eNotInitializedYet);
  NyRxObjectPtr created = NyGiContextForDbDatabase::desc()->create();
  NyGiContextForDbDatabase* context = NyGiContextForDbDatabase::cast(created.get());
  if (!context) throw NyError(eNotThatKindOfClass);
  context->setDatabase(db.get(), true);
  return created;
}

void NyDbDatabasePE::zoomToExtents(const NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                                   NyRxObject* database, NyGeExtents3d& extents, int flags) const
{
  NyDbDatabasePtr db = database ? as<NyDbDatabase>(database) : NyDbDatabasePtr();
  // A paper layout device shows the overall viewport of the current layout.
  NyDbObjectId overall;
  if (db && !db->getTILEMODE())
  {
    NyDbObjectPtr object;
    if (db->currentLayoutId().openObject(object, NyDb::kForRead) == eOk)
      if (NyDbLayout* layout = NyDbLayout::cast(object.get())) overall = layout->overallVportId();
  }
  nyDbZoomDeviceToExtents(outputRect, device, db.get(), overall, extents, flags);
}

void NyDbDatabasePE::applyPlotSettings(NyGsDCRect& outputRect, NyGsLayoutHelper* device,
                                       NyRxObject* database, int flags, double resolution) const
{
  NyDbDatabasePtr db = database ? as<NyDbDatabase>(database) : NyDbDatabasePtr();
  nyDbApplyPlotSettings(outputRect, device, db.get(), flags, resolution);
}

void NyDbDatabasePE::setCurrentLayout(NyRxObject* database, const NyString& name) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  NyDbStub* layout = findLayoutNamed(database, name);
  if (!layout) throw NyError(eSetFailed);
  nyDbSetCurrentLayout(db.get(), NyDbObjectId(layout));
}

NySmartPtr<NyRxIterator> NyDbDatabasePE::newLayoutIterator(NyRxObject* database) const
{
  return ::newLayoutIterator(as<NyDbDatabase>(database).get());
}

NyRxObjectPtr NyDbDatabasePE::openLayoutNamed(NyRxObject* database, const NyString& name) const
{
  return openDrawable(findLayoutNamed(database, name));
}

NyDbStub* NyDbDatabasePE::getLayoutOf(NyRxObject* database, NyDbStub* viewportId) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  NyDbObjectPtr object;
  if (NyDbObjectId(viewportId).openObject(object, NyDb::kForRead) != eOk) return nullptr;
  NyDbObjectId blockId;
  if (NyDbViewportTableRecord::cast(object.get()))
    blockId = db->getModelSpaceId();
  else if (NyDbViewport::cast(object.get()))
    blockId = object->ownerId();
  else
    return nullptr;
  NyDbObjectPtr blockObject;
  if (blockId.openObject(blockObject, NyDb::kForRead) != eOk) return nullptr;
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  if (!block) return nullptr;
  NyDbObjectPtr layout;
  if (block->getLayoutId().openObject(layout, NyDb::kForRead) != eOk) return nullptr;
  return stubOf(layout->objectId());
}

NyDbStub* NyDbDatabasePE::getVisualStyleId(NyRxObject* database, const NyString& name) const
{
  return stubOf(lookUp(as<NyDbDatabase>(database).get(), NyDbNames::kVisualStyleDict, name));
}

NyDbStub* NyDbDatabasePE::findLayoutNamed(NyRxObject* database, const NyString& name) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  NyDbDictionaryPtr layouts(db->getLayoutDictionaryId(true).openObject().get());
  return layouts.isNull() ? nullptr : stubOf(layouts->getAt(name));
}

NyDbStub* NyDbDatabasePE::getModelLayoutId(NyRxObject* database) const
{
  NyDbBlockTableRecordPtr model(as<NyDbDatabase>(database)->getModelSpaceId().openObject().get());
  return model.isNull() ? nullptr : stubOf(model->getLayoutId());
}

namespace
{
NyTimeStamp toLocal(NyTimeStamp stamp)
{
  try
  {
    stamp.universalToLocal();
  }
  catch (const NyError& error)
  {
    if (error.code() != eOutOfRange) throw;
  }
  return stamp;
}
} // namespace

NyTimeStamp NyDbDatabasePE::getCreationTime(NyRxObject* database) const
{
  return toLocal(as<NyDbDatabase>(database)->getTDUCREATE());
}

NyTimeStamp NyDbDatabasePE::getUpdateTime(NyRxObject* database) const
{
  return toLocal(as<NyDbDatabase>(database)->getTDUUPDATE());
}

NyString NyDbDatabasePE::getFingerprintGuid(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->getFINGERPRINTGUID();
}

NyString NyDbDatabasePE::getVersionGuid(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->getVERSIONGUID();
}

int NyDbDatabasePE::getInsUnits(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->getINSUNITS();
}

int NyDbDatabasePE::getMeasurement(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->getMEASUREMENT();
}

bool NyDbDatabasePE::getLinetypeData(NyRxObject* database, NyDbStub* linetypeId,
                                     NyGiLinetype& linetype) const
{
  NyDbObjectPtr opened = NyDbObjectId(linetypeId).openObject();
  const NyDbLinetypeTableRecord* record = NyDbLinetypeTableRecord::cast(opened.get());
  if (!record)
  {
    linetype.setPatternLength(0.0);
    linetype.setDashes(std::vector<NyGiLinetypeElement>());
    linetype.setByLayer(false);
    return false;
  }
  // The record's own database decides which linetypes are ByLayer and ByBlock.
  NyDbDatabase* db = record->database();
  const NyDbObjectId id(linetypeId);
  const bool byLayer = db && id == db->getLinetypeByLayerId();
  const bool byBlock = !byLayer && db && id == db->getLinetypeByBlockId();
  // Model space scales its linetypes by the current annotation scale when MSLTSCALE asks.
  double scale = 1.0;
  if (db && !byLayer && !byBlock && db->getTILEMODE() && db->getMSLTSCALE())
  {
    NyDbAnnotationScalePtr current = db->getCANNOSCALE();
    double factor = 1.0;
    if (current && current->getScale(factor) == eOk && std::fabs(factor) > 1e-10) scale = factor;
  }
  copyPattern(record, linetype, scale);
  linetype.setByLayer(byLayer);
  linetype.setByBlock(byBlock);
  return true;
}

NyDbStub* NyDbDatabasePE::getObjectIdOf(const NyRxObject* drawable) const
{
  const NyDbObject* object = NyDbObject::cast(drawable);
  return object ? stubOf(object->objectId()) : nullptr;
}

NyDbStub* NyDbDatabasePE::getObjectIdByHandle(NyRxObject* database, const NyDbHandle& handle) const
{
  return stubOf(as<NyDbDatabase>(database)->getNyDbObjectId(handle, false));
}

int NyDbDatabasePE::getCodePage(NyRxObject* database) const
{
  return as<NyDbDatabase>(database)->getDWGCODEPAGE();
}

NyDbStub* NyDbDatabasePE::getModelSpaceId(NyRxObject* database) const
{
  return stubOf(as<NyDbDatabase>(database)->getModelSpaceId());
}

NyDbStub* NyDbDatabasePE::getPaperSpaceId(NyRxObject* database) const
{
  return stubOf(as<NyDbDatabase>(database)->getPaperSpaceId());
}

NyDbStub* NyDbDatabasePE::getCurrentLayoutId(NyRxObject* database) const
{
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  const NyDbObjectId space = db->getTILEMODE() ? db->getModelSpaceId() : db->getPaperSpaceId();
  NyDbBlockTableRecordPtr block(space.openObject().get());
  return block.isNull() ? nullptr : stubOf(block->getLayoutId());
}

void NyDbDatabasePE::setMultiThreadedMode(NyRxObject* database, bool on) const
{
  if (database) as<NyDbDatabase>(database)->setMultiThreadedMode(on ? 2 : 0);
}

NyRxObjectPtr NyDbDatabasePE::openDrawable(NyDbStub* id) const
{
  return NyRxObjectPtr(NyDbObjectId(id).openObject().get());
}

bool NyDbDatabasePE::upgradeOpen(NyRxObject* drawable) const
{
  NyDbObject* object = NyDbObject::cast(drawable);
  if (!object) return false;
  object->upgradeOpen();
  return true;
}

void NyDbDatabasePE::downgradeOpen(NyRxObject* drawable) const
{
  if (NyDbObject* object = NyDbObject::cast(drawable)) object->downgradeOpen();
}

NyDbStub* NyDbDatabasePE::getCurrentLongTransaction(NyRxObject* database) const
{
  if (!database) return nullptr;
  NyDbDatabasePtr db = as<NyDbDatabase>(database);
  NyApLongTransactionManagerPtr manager = nyApLongTransactionManager();
  return manager.isNull() ? nullptr : stubOf(manager->currentLongTransactionFor(db.get()));
}

int NyDbDatabasePE::getObscuredLineSettings(NyRxObject* object, NyUInt16& color) const
{
  NyDbDatabase* db = NyDbDatabase::cast(object);
  if (!db) return 0;
  color = static_cast<NyUInt16>(db->getOBSCUREDCOLOR());
  return db->getOBSCUREDLTYPE();
}

// ---------------------------------------------------------------------------------------------
// Visual styles and materials

NyString NyDbBaseVisualStylePEImpl::getName(NyRxObject* visualStyle) const
{
  return visualStyle ? as<NyDbVisualStyle>(visualStyle)->name() : NyString();
}

bool NyDbBaseVisualStylePEImpl::isInternalUseOnly(NyRxObject* visualStyle) const
{
  return visualStyle && as<NyDbVisualStyle>(visualStyle)->isInternalUseOnly();
}

NyString NyDbBaseMaterialPEImpl::getName(NyRxObject* material) const
{
  return material ? as<NyDbMaterial>(material)->name() : NyString();
}

bool NyDbBaseMaterialPEImpl::isDefaultMaterial(NyRxObject* material) const
{
  if (!material) return false;
  NySmartPtr<NyDbMaterial> object = as<NyDbMaterial>(material);
  NyDbDatabase* db = object->isDBRO() ? object->database() : nullptr;
  if (!db) return false;
  const NyDbObjectId id = object->objectId();
  return id == db->getMaterialByBlockId() || id == db->getMaterialByLayerId() ||
         id == db->getMaterialGlobalId();
}

// ---------------------------------------------------------------------------------------------
// Layers

NyString NyDbBaseLayerPEImpl::getName(NyRxObject* layer) const
{
  return layer ? as<NyDbLayerTableRecord>(layer)->getName() : NyString();
}

bool NyDbBaseLayerPEImpl::isOff(NyRxObject* layer) const
{
  return layer && as<NyDbLayerTableRecord>(layer)->isOff();
}

bool NyDbBaseLayerPEImpl::isFrozen(NyRxObject* layer) const
{
  return layer && as<NyDbLayerTableRecord>(layer)->isFrozen();
}

void NyDbBaseLayerPEImpl::setIsOff(NyRxObject* layer, bool off) const
{
  if (!layer) return;
  withWriteAccess(as<NyDbLayerTableRecord>(layer).get(),
                  [off](NyDbLayerTableRecord* record) { record->setIsOff(off); });
}

void NyDbBaseLayerPEImpl::setIsFrozen(NyRxObject* layer, bool frozen) const
{
  if (!layer) return;
  withWriteAccess(as<NyDbLayerTableRecord>(layer).get(),
                  [frozen](NyDbLayerTableRecord* record) { record->setIsFrozen(frozen); });
}

bool NyDbBaseLayerPEImpl::getLinetypeData(NyRxObject* layer, NyGiLinetype& linetype) const
{
  if (!layer) return false;
  NyDbObjectPtr opened = as<NyDbLayerTableRecord>(layer)->linetypeObjectId().openObject();
  const NyDbLinetypeTableRecord* record = NyDbLinetypeTableRecord::cast(opened.get());
  if (!record)
  {
    linetype.setPatternLength(0.0);
    linetype.setDashes(std::vector<NyGiLinetypeElement>());
    return false;
  }
  copyPattern(record, linetype);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Blocks, block references, draw order

bool NyDbBaseBlockPEImpl::hasReferenceIds(NyRxObject* block) const
{
  return !as<NyDbBlockTableRecord>(block)->getBlockReferenceIds().isEmpty();
}

bool NyDbBaseBlockPEImpl::isFromExternalReference(NyRxObject* block) const
{
  return as<NyDbBlockTableRecord>(block)->isFromExternalReference();
}

NyDbStub* NyDbBaseBlockPEImpl::getLayoutId(NyRxObject* block) const
{
  return stubOf(as<NyDbBlockTableRecord>(block)->getLayoutId());
}

bool NyDbBaseBlockPEImpl::isAnonymous(NyRxObject* block) const
{
  return as<NyDbBlockTableRecord>(block)->isAnonymous();
}

NyString NyDbBaseBlockPEImpl::getName(NyRxObject* block) const
{
  return as<NyDbBlockTableRecord>(block)->getName();
}

NyDbStub* NyDbBaseBlockRefPEImpl::getBlockId(NyRxObject* reference) const
{
  return stubOf(as<NyDbBlockReference>(reference)->blockTableRecord());
}

bool NyDbBaseBlockRefPEImpl::isAttribute(NyRxObject* object) const
{
  return isOfClass(object, L"AcDbAttribute", true);
}

bool NyDbBaseBlockRefPEImpl::isMInsert(NyRxObject* object) const
{
  return isOfClass(object, L"AcDbMInsertBlock", false);
}

bool NyDbBaseBlockRefPEImpl::isBlockReference(NyRxObject* object) const
{
  return object && object->isA() == NyDbBlockReference::desc();
}

NyDbStub* NyDbBaseSortEntsPEImpl::getBlockId(NyRxObject* sortents) const
{
  return stubOf(as<NyDbSortentsTable>(sortents)->blockId());
}

// ---------------------------------------------------------------------------------------------
// Layouts

NyResult NyDbBaseLayoutPE::getPlotType(NyRxObject* layout, int& type) const
{
  try
  {
    type = getPlotType(layout);
    return eOk;
  }
  catch (const NyError& e)
  {
    return e.code();
  }
}

NyResult NyDbBaseLayoutPE::getPlotPaperUnits(NyRxObject* layout, int& units) const
{
  try
  {
    units = getPlotPaperUnits(layout);
    return eOk;
  }
  catch (const NyError& e)
  {
    return e.code();
  }
}

NyString NyDbBaseLayoutPEImpl::getName(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->getLayoutName();
}
bool NyDbBaseLayoutPEImpl::isModelLayout(NyRxObject* layout) const
{
  NyDbLayoutPtr sheet = as<NyDbLayout>(layout);
  NyDbDatabase* db = sheet->database();
  return db && sheet->getBlockTableRecordId() == db->getModelSpaceId();
}
bool NyDbBaseLayoutPEImpl::printLineweights(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->printLineweights();
}
bool NyDbBaseLayoutPEImpl::showPlotStyles(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->showPlotStyles();
}
NyString NyDbBaseLayoutPEImpl::getCanonicalMediaName(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->canonicalMediaName();
}
void NyDbBaseLayoutPEImpl::getPaperSize(NyRxObject* layout, double& width, double& height) const
{
  as<NyDbLayout>(layout)->getPlotPaperSize(width, height);
}
int NyDbBaseLayoutPEImpl::getPlotRotation(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->plotRotation();
}
double NyDbBaseLayoutPEImpl::getTopMargin(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->topMargin();
}
double NyDbBaseLayoutPEImpl::getRightMargin(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->rightMargin();
}
double NyDbBaseLayoutPEImpl::getBottomMargin(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->bottomMargin();
}
double NyDbBaseLayoutPEImpl::getLeftMargin(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->leftMargin();
}
bool NyDbBaseLayoutPEImpl::isOverallViewportErased(NyRxObject* layout) const
{
  const NyDbObjectId overall = as<NyDbLayout>(layout)->overallVportId();
  return overall.isNull() || overall.isErased();
}
NyResult NyDbBaseLayoutPEImpl::getBlockExtents(NyRxObject* layout, NyGeExtents3d& extents) const
{
  NyDbObjectPtr block =
      as<NyDbLayout>(layout)->getBlockTableRecordId().safeOpenObject(NyDb::kForRead);
  return block->bounds(extents);
}
bool NyDbBaseLayoutPEImpl::useStandardScale(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->useStandardScale();
}
void NyDbBaseLayoutPEImpl::getStdScale(NyRxObject* layout, double& scale) const
{
  as<NyDbLayout>(layout)->getStdScale(scale);
}
void NyDbBaseLayoutPEImpl::getCustomPrintScale(NyRxObject* layout, double& numerator,
                                               double& denominator) const
{
  as<NyDbLayout>(layout)->getCustomPrintScale(numerator, denominator);
}
int NyDbBaseLayoutPEImpl::getPlotType(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->plotType();
}
NyString NyDbBaseLayoutPEImpl::getPlotViewName(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->plotViewName();
}
void NyDbBaseLayoutPEImpl::getPlotWindowArea(NyRxObject* layout, double& xMin, double& yMin,
                                             double& xMax, double& yMax) const
{
  as<NyDbLayout>(layout)->getPlotWindowArea(xMin, yMin, xMax, yMax);
}
void NyDbBaseLayoutPEImpl::getPlotOrigin(NyRxObject* layout, double& x, double& y) const
{
  as<NyDbLayout>(layout)->getPlotOrigin(x, y);
}
void NyDbBaseLayoutPEImpl::getPlotPaperSize(NyRxObject* layout, double& width, double& height) const
{
  as<NyDbLayout>(layout)->getPlotPaperSize(width, height);
}
int NyDbBaseLayoutPEImpl::getPlotPaperUnits(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->plotPaperUnits();
}
NyDbStub* NyDbBaseLayoutPEImpl::getBlockTableRecordId(NyRxObject* layout) const
{
  return stubOf(as<NyDbLayout>(layout)->getBlockTableRecordId());
}
bool NyDbBaseLayoutPEImpl::scaleLinetypesInPaperSpace(NyRxObject* layout) const
{
  return as<NyDbLayout>(layout)->getPSLTSCALE();
}
bool NyDbBaseLayoutPEImpl::getExtents(NyRxObject* layout, NyGePoint3d& minPoint,
                                      NyGePoint3d& maxPoint) const
{
  NyDbLayoutPtr sheet = as<NyDbLayout>(layout);
  NyDbDatabase* db = sheet->database();
  if (db && sheet->getBlockTableRecordId() == db->getModelSpaceId())
  {
    minPoint = db->getEXTMIN();
    maxPoint = db->getEXTMAX();
  }
  else
  {
    minPoint = sheet->getExtMin();
    maxPoint = sheet->getExtMax();
  }
  return NyGeExtents3d(minPoint, maxPoint).isValidExtents();
}
NyResult NyDbBaseLayoutPEImpl::getStdScaleType(NyRxObject* layout, int& type) const
{
  type = as<NyDbLayout>(layout)->stdScaleType();
  return eOk;
}

namespace
{
// The plot settings of a layout open for write (reopened when needed; it stays so), handed to
// the raw setters.
template <class Set> NyResult setThrough(NyRxObject* object, bool reopen, Set set)
{
  if (!object) return set(nullptr);
  NyDbPlotSettingsPtr settings = as<NyDbPlotSettings>(object);
  if (reopen && !settings->isWriteEnabled()) settings->upgradeOpen();
  return set(settings.get());
}
} // namespace

#define NY_SET_BASE_PLOT(Operation, Params, Args, Reopen)                                          \
  NyResult NyDbSetBasePlotSettingsPEImpl::Operation Params const                                   \
  {                                                                                                \
    return setThrough(layout, Reopen,                                                              \
                      [&](NyDbPlotSettings* settings)                                              \
                      { return NyDbSetPlotSettingsPE::instance()->Operation Args; });              \
  }

NY_SET_BASE_PLOT(setPlotCfgName, (NyRxObject * layout, const NyString& name), (settings, name),
                 true)
NY_SET_BASE_PLOT(setPlotLayoutFlags, (NyRxObject * layout, NyInt16 flags), (settings, flags), true)
NY_SET_BASE_PLOT(setCanonicalMediaName, (NyRxObject * layout, const NyString& name),
                 (settings, name), true)
NY_SET_BASE_PLOT(setPlotOrigin, (NyRxObject * layout, const NyGePoint2d& origin),
                 (settings, origin), true)
NY_SET_BASE_PLOT(setPlotPaperUnits, (NyRxObject * layout, NyInt16 units), (settings, units), true)
NY_SET_BASE_PLOT(setPlotRotation, (NyRxObject * layout, NyInt16 rotation), (settings, rotation),
                 true)
NY_SET_BASE_PLOT(setPlotType, (NyRxObject * layout, NyInt16 type), (settings, type), true)
NY_SET_BASE_PLOT(setPlotWindowArea,
                 (NyRxObject * layout, double xMin, double yMin, double xMax, double yMax),
                 (settings, xMin, yMin, xMax, yMax), true)
NY_SET_BASE_PLOT(setCustomPrintScale, (NyRxObject * layout, double numerator, double denominator),
                 (settings, numerator, denominator), false)
NY_SET_BASE_PLOT(setCurrentStyleSheet, (NyRxObject * layout, const NyString& name),
                 (settings, name), true)
NY_SET_BASE_PLOT(setStdScaleType, (NyRxObject * layout, NyInt16 type), (settings, type), true)
NY_SET_BASE_PLOT(setStdScale, (NyRxObject * layout, double scale), (settings, scale), true)
#undef NY_SET_BASE_PLOT

NyResult NyDbSetBasePlotSettingsPEImpl::setMargins(NyRxObject* layout, double left, double bottom,
                                                   double right, double top) const
{
  return setThrough(layout, true,
                    [&](NyDbPlotSettings* settings)
                    {
                      return NyDbSetPlotSettingsPE::instance()->setPlotPaperMargins(
                          settings, left, bottom, right, top);
                    });
}

NyResult NyDbSetBasePlotSettingsPEImpl::setPaperSize(NyRxObject* layout, double width,
                                                     double height) const
{
  return setThrough(
      layout, true,
      [&](NyDbPlotSettings* settings)
      { return NyDbSetPlotSettingsPE::instance()->setPlotPaperSize(settings, width, height); });
}

NyResult NyDbSetBasePlotSettingsPEImpl::setPlotViewId(NyRxObject* layout, NyDbStub* viewId) const
{
  return setThrough(
      layout, true,
      [&](NyDbPlotSettings* settings)
      { return NyDbSetPlotSettingsPE::instance()->setPlotViewId(settings, NyDbObjectId(viewId)); });
}

// ---------------------------------------------------------------------------------------------
// Attachment

namespace
{
struct Attachment
{
  NyRxClass* (*cls)();
  NyRxClass* (*protocol)();
  NyRxObject* extension;
};
const Attachment kAttachments[] = {
    {&NyGiContextForDbDatabase::desc, &NyGiRasterImageLoaderPE::desc, &g_rasterLoader},
    {&NyDbDatabase::desc, &NyDbBaseDatabasePE::desc, &g_databasePE},
    {&NyDbLayerTableRecord::desc, &NyDbBaseLayerPE::desc, &g_layerPE},
    {&NyDbBlockTableRecord::desc, &NyDbBaseBlockPE::desc, &g_blockPE},
    {&NyDbBlockReference::desc, &NyDbBaseBlockRefPE::desc, &g_blockRefPE},
    {&NyDbSortentsTable::desc, &NyDbBaseSortEntsPE::desc, &g_sortEntsPE},
    {&NyDbVisualStyle::desc, &NyDbBaseVisualStylePE::desc, &g_visualStylePE},
    {&NyDbMaterial::desc, &NyDbBaseMaterialPE::desc, &g_materialPE},
    {&NyDbLayout::desc, &NyDbBaseLayoutPE::desc, &g_layoutPE},
    {&NyDbLayout::desc, &NyDbSetBasePlotSettingsPE::desc, &g_setPlotSettingsPE},
};
} // namespace

void nyDbAttachBaseProtocolExtensions()
{
  for (const Attachment& a : kAttachments)
    a.cls()->addProtocolExtension(a.protocol(), a.extension);
}

void nyDbDetachBaseProtocolExtensions()
{
  for (const Attachment& a : kAttachments)
    if (a.cls() && a.protocol()) a.cls()->removeProtocolExtension(a.protocol());
}

// NyDbCoreModule: registration and removal of the database core's classes in their fixed order.
#include "NyDbCoreModule.h"

#include "NyDbBlockBegin.h"
#include "NyDbBlockIterator.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseSummaryInfo.h"
#include "NyDbDeepCloneFiler.h"
#include "NyDbIdMapping.h"
#include "NyDbXlateFilerImpl.h"
#include "NyDwgProxyFiler.h"
#include "NyDwgStream.h"
#include "NyBagFiler.h"
#include "NyTraceStorage.h"
#include "NyDbDictionary.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbPlaceHolder.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbFilerController.h"
#include "NyDbGeoDataChunks.h"
#include "NyDbGraph.h"
#include "NyDbIdBuffer.h"
#include "NyDbIndex.h"
#include "NyDbLayerIndex.h"
#include "NyGsLayoutHelper.h"
#include "NyGsLayoutHelperImpl.h"
#include "NyDbLayoutManager.h"
#include "NyGsViewAbstractViewPE.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbPlotSettings.h"
#include "NyDbPlotSettingsPE.h"
#include "NyDbPlotSettingsValidator.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMlineStyle.h"
#include "NyDbObjectIterator.h"
#include "NyDbMatchProperties.h"
#include "NyDbPageController.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbHyperlink.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymUtil.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUCSTableRecord.h"
#include "NyDbViewport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbDictionaryVar.h"
#include "NyDbLongTransaction.h"
#include "NyDbSpatialFilter.h"
#include "NyDbSpatialIndex.h"
#include "NyDbObjectContextPE.h"
#include "NySysVarInfo.h"
#include "NyRxRegistry.h"
#include "NyRxDictionary.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbSortentsTable.h"
#include "NyGiVisualStyleImpl.h"
#include "NyDbMaterial.h"
#include "NyDbColor.h"
#include "NyDbVisualStyle.h"
#include "NyLyLayerFilter.h"
#include "NyLyLayerFilterManager.h"
#include "NyProxyClass.h"
#include "NyResBuf.h"
#include "NyRxDynamicLinker.h"
#include "NyDbAbstractPlotDataForDbViewport.h"
#include "NyDbAbstractViewportDataForDbViewport.h"
#include "NyDbEntityOverrules.h"
#include "NyDbImage.h"
#include "NyDbVXTableRecord.h"
#include "NyRxEventImpl.h"
#include "NyApLongTransactionManager.h"
#include "NyDbDatabasePE.h"
#include "NyGiContextForDbDatabase.h"
#include "NyDbRootModule.h"
#include "Gi/NyGiModule.h"
#include "NyXDataIterator.h"

namespace
{
NyDbCoreModule* g_pCoreModule = nullptr;

#define NY_CLASS NY_RX_CLASS_ENTRY

// The base classes of the database (start-up step 5; the plot settings, their validator, the
// abstract view table and the id buffer are not in the tree yet).
const NyRxClassEntry kBaseClasses[] = {NY_CLASS(NyDbObject),      NY_CLASS(NyDbEntity),
                                       NY_CLASS(NyDbImage),       NY_CLASS(NyDbSymbolTable),
                                       NY_CLASS(NyDbSymbolTableRecord),
                                       NY_CLASS(NyDbAbstractViewTableRecord),
                                       NY_CLASS(NyDbPlotSettings)};

// The built-in classes of the class map that exist in the tree (long transactions and xrecords
// are not yet).
const NyRxClassEntry kBuiltInClasses[] = {NY_CLASS(NyDbBlockBegin),
                                          NY_CLASS(NyDbBlockEnd),
                                          NY_CLASS(NyDbBlockReference),
                                          NY_CLASS(NyDbViewport),
                                          NY_CLASS(NyDbDictionary),
                                          NY_CLASS(NyDbBlockTable),
                                          NY_CLASS(NyDbBlockTableRecord),
                                          NY_CLASS(NyDbLayerTable),
                                          NY_CLASS(NyDbLayerTableRecord),
                                          NY_CLASS(NyDbTextStyleTable),
                                          NY_CLASS(NyDbTextStyleTableRecord),
                                          NY_CLASS(NyDbLinetypeTable),
                                          NY_CLASS(NyDbLinetypeTableRecord),
                                          NY_CLASS(NyDbViewTable),
                                          NY_CLASS(NyDbViewTableRecord),
                                          NY_CLASS(NyDbUCSTable),
                                          NY_CLASS(NyDbUCSTableRecord),
                                          NY_CLASS(NyDbViewportTable),
                                          NY_CLASS(NyDbViewportTableRecord),
                                          NY_CLASS(NyDbRegAppTable),
                                          NY_CLASS(NyDbRegAppTableRecord),
                                          NY_CLASS(NyDbPlaceHolder),
                                          NY_CLASS(NyDbLayout),
                                          NY_CLASS(NyDbVXTable),
                                          NY_CLASS(NyDbVXTableRecord),
                                          NY_CLASS(NyDbSequenceEnd)};

// The core's own classes (start-up step 7, those in the tree), then the object overrule (step 9).
const NyRxClassEntry kCoreClasses[] = {NY_CLASS(NyDbFiler),
                                       NY_CLASS(NyDbDwgFiler),
                                       NY_CLASS(NyDbDxfFiler),
                                       NY_CLASS(NyDbSymbolTableIterator),
                                       NY_CLASS(NyDbBlockTableIterator),
                                       NY_CLASS(NyDbDictionaryIterator),
                                       NY_CLASS(NyDbDictionaryWithDefault),
                                       NY_CLASS(NyDbObjectReactor),
                                       NY_CLASS(NyDbFilerController),
                                       NY_CLASS(NyDbDatabase),
                                       NY_CLASS(NyDbDatabaseReactor),
                                       NY_CLASS(NyDbGraphNode),
                                       NY_CLASS(NyDbObjectIdGraphNode),
                                       NY_CLASS(NyDbBlockIterator),
                                       NY_CLASS(NyDbFilteredBlockIterator),
                                       NY_CLASS(NyXDataIterator),
                                       NY_CLASS(NyDbGeoDataChunksPE),
                                       NY_CLASS(NyDbObjectIterator),
                                       NY_CLASS(NyDbTransactionReactor),
                                       NY_CLASS(NyGiContextForDbDatabase),
                                       NY_CLASS(NyGsLayoutHelper),
                                       NY_CLASS(NyGsPaperLayoutHelper),
                                       NY_CLASS(NyGsModelLayoutHelper),
                                       NY_CLASS(NyLyLayerFilterManager),
                                       NY_CLASS(NyLyLayerFilterManagerImpl),
                                       NY_CLASS(NyLyLayerFilter),
                                       NY_CLASS(NyLyRootFilter),
                                       NY_CLASS(NyLyLayerGroup),
                                       NY_CLASS(NyLyInUseFilter),
                                       NY_CLASS(NyProxyClass),
                                       NY_CLASS(NyDbDatabaseSummaryInfo),
                                       NY_CLASS(NyResBuf),
                                       NY_CLASS(NyGiFaceStyleImpl),
                                       NY_CLASS(NyGiEdgeStyleImpl),
                                       NY_CLASS(NyGiDisplayStyleImpl),
                                       NY_CLASS(NyGiVisualStyleImpl),
                                       NY_CLASS(NyDbSortentsTable),
                                       NY_CLASS(NyDbMatchProperties),
                                       NY_CLASS(NyDbObjectOverrule),
                                       NY_CLASS(NyDbTransformOverrule),
                                       NY_CLASS(NyDbVisibilityOverrule),
                                       NY_CLASS(NyDbGeometryOverrule),
                                       // Owned by the file modules, which are not in the tree yet.
                                       NY_CLASS(NyDbEntityWithGrDataPE),
                                       NY_CLASS(NyDbAbstractViewportDataForDbViewport),
                                       NY_CLASS(NyDbAbstractPlotData),
                                       NY_CLASS(NyDbAbstractPlotDataForDbViewport),
                                       NY_CLASS(NyDbPageController),
                                       NY_CLASS(NyDbDeepCloneFiler),
                                       NY_CLASS(NyDbWblockCloneFiler),
                                       NY_CLASS(NyDbXlateFilerImpl),
                                       NY_CLASS(NyDbIdMapping),
                                       NY_CLASS(NyDbIdMappingIter),
                                       NY_CLASS(NyDbIdMappingImpl),
                                       NY_CLASS(NyDbIdMappingIterImpl),
                                       NY_CLASS(NyTraceStorage),
                                       NY_CLASS(NyDwgStream),
                                       NY_CLASS(NyDwgR21Stream),
                                       NY_CLASS(NyBagFiler),
                                       NY_CLASS(NyDbSetPlotSettingsPE),
                                       NY_CLASS(NyDbAbstractPlotDataForDbPlotSettings),
                                       // Owned by the entities module, not in the tree yet.
                                       NY_CLASS(NyDbLayoutPaperPE),
                                       NY_CLASS(NyDbPlotSettingsValidator),
                                       NY_CLASS(NyDbPlotSettingsValidatorPE),
                                       NY_CLASS(NyDbMaterial),
                                       NY_CLASS(NyDbVisualStyle),
                                       NY_CLASS(NyDbColor),
                                       NY_CLASS(NyDwgProxyFiler)};

// Classes whose own modules (dimension styles, multiline styles) are not in the tree yet; the
// core registers them meanwhile so that new drawings get their standard styles.
const NyRxClassEntry kInterimClasses[] = {
    NY_CLASS(NyDbDimStyleTable), NY_CLASS(NyDbDimStyleTableRecord), NY_CLASS(NyDbMlineStyle)};

// The event objects (start-up step 3) and the long-transaction manager (step 13).
const NyRxClassEntry kEventClasses[] = {NY_CLASS(NyRxEventImpl), NY_CLASS(NyEditorImpl)};
const NyRxClassEntry kLongTransactionClasses[] = {NY_CLASS(NyApLongTransactionManager),
                                                  NY_CLASS(NyApLongTransactionManagerImpl)};
// Indexes and their filters (the layer index and the id buffers it owns).
const NyRxClassEntry kIndexClasses[] = {NY_CLASS(NyDbIdBuffer), NY_CLASS(NyDbIndex),
                                        NY_CLASS(NyDbLayerIndex), NY_CLASS(NyDbFilter),
                                        NY_CLASS(NyDbLayerFilter)};
// Annotation scales: the SCALE object, the contexts and their collections, and the dictionary
// variables that name the current scale.
const NyRxClassEntry kScaleClasses[] = {NY_CLASS(NyDbScale),
                                        NY_CLASS(NyDbAnnotationScale),
                                        NY_CLASS(NyDbAnnotationScaleView),
                                        NY_CLASS(NyDbAnnotationScaleCollection),
                                        NY_CLASS(NyDbAnnotationScaleCollectionIterator),
                                        NY_CLASS(NyDbAnnotationScaleViewCollection),
                                        NY_CLASS(NyDbAnnotationScaleViewCollectionIterator),
                                        NY_CLASS(NyDbDictionaryVar)};
// Spatial filters of block references and the index class they name.
const NyRxClassEntry kSpatialClasses[] = {NY_CLASS(NyDbSpatialFilter), NY_CLASS(NyDbSpatialIndex)};
// The long transaction object and its work-set iterator.
const NyRxClassEntry kLongTransactionObjectClasses[] = {NY_CLASS(NyDbLongTransaction),
                                                        NY_CLASS(NyDbLongTransWorkSetIterator)};
// The layout helpers and the reactors that link their views to viewport objects.
const NyRxClassEntry kLayoutHelperClasses[] = {
    NY_CLASS(NyGsModelLayoutHelperImpl), NY_CLASS(NyGsPaperLayoutHelperImpl),
    NY_CLASS(NyDbGsLinkReactorMS), NY_CLASS(NyDbGsLinkReactor),
    NY_CLASS(NyDbLayoutManagerReactor), NY_CLASS(NyDbLayoutManager)};
#undef NY_CLASS

} // namespace

void NyDbCoreModule::initApp()
{
  g_pCoreModule = this;
  nyAcquireDbRootModule();
  nyAcquireGiModule();
  NyRxDictionary* registry = nyRxSysRegistry();
  // One editor object answers both event keys.
  nyRxInitClasses(kEventClasses);
  NyRxObjectPtr editor = NyEditorImpl::desc()->create();
  if (registry)
  {
    registry->putAt(NyString(kNyEditorKey), editor.get());
    registry->putAt(NyString(kNyRxEventKey), editor.get());
  }
  nyRxInitClasses(kBaseClasses);
  nyRxInitClasses(kBuiltInClasses);
  nyRxInitClasses(kCoreClasses);
  nyRxInitClasses(kInterimClasses);
  nyRxInitClasses(kIndexClasses);
  nyRxInitClasses(kScaleClasses);
  nyRxInitClasses(kLongTransactionObjectClasses);
  nyRxInitClasses(kSpatialClasses);
  nyDbSysVarsInit();
  nyRxInitClasses(kLongTransactionClasses);
  if (registry)
  {
    NyRxObjectPtr manager = NyApLongTransactionManagerImpl::desc()->create();
    registry->putAt(NyString(kNyApLongTransactionManagerKey), manager.get());
  }
  nyDbAttachBaseProtocolExtensions();
  nyDbObjectContextPEInit();
  // Viewport entities answer the view and plot protocols like views and plot settings.
  NyDbViewport::desc()->addX(NyAbstractViewPE::desc(),
                             NyDbAbstractViewportDataForDbViewport::instance());
  NyDbViewport::desc()->addX(NyDbAbstractPlotData::desc(),
                             NyDbAbstractPlotDataForDbViewport::instance());
  NyDbPlotSettings::desc()->addX(NyDbSetPlotSettingsPE::desc(), NyDbSetPlotSettingsPE::instance());
  NyDbPlotSettings::desc()->addX(NyDbAbstractPlotData::desc(),
                                 NyDbAbstractPlotDataForDbPlotSettings::instance());
  if (NyRxDictionaryPtr services = nyRxServiceDictionary())
  {
    NyRxObjectPtr manager = NyRxObjectImpl<NyDbAnnotationScaleReactorMgr>::createObject();
    services->putAt(NyString(kAnnotationScaleReactorMgrKey), manager.get());
  }
  nyDbInitHyperlinks();
  nyRxInitClasses(kLayoutHelperClasses);
  nyGsViewProtocolsInit();
}

void NyDbCoreModule::uninitApp()
{
  nyGsViewProtocolsUninit();
  nyRxUninitClasses(kLayoutHelperClasses);
  nyDbUninitHyperlinks();
  if (NyRxDictionaryPtr services = nyRxServiceDictionary())
    services->remove(NyString(kAnnotationScaleReactorMgrKey));
  NyDbViewport::desc()->delX(NyDbAbstractPlotData::desc());
  NyDbPlotSettings::desc()->delX(NyDbAbstractPlotData::desc());
  NyDbPlotSettings::desc()->delX(NyDbSetPlotSettingsPE::desc());
  NyDbViewport::desc()->delX(NyAbstractViewPE::desc());
  nyDbObjectContextPEUninit();
  nyDbDetachBaseProtocolExtensions();
  NyRxDictionary* registry = nyRxSysRegistry();
  if (registry) registry->remove(NyString(kNyApLongTransactionManagerKey));
  nyRxUninitClasses(kLongTransactionClasses);
  nyDbSysVarsUninit();
  nyRxUninitClasses(kSpatialClasses);
  nyRxUninitClasses(kLongTransactionObjectClasses);
  nyRxUninitClasses(kScaleClasses);
  nyRxUninitClasses(kIndexClasses);
  nyRxUninitClasses(kInterimClasses);
  nyRxUninitClasses(kCoreClasses);
  nyRxUninitClasses(kBuiltInClasses);
  nyRxUninitClasses(kBaseClasses);
  if (registry)
  {
    registry->remove(NyString(kNyEditorKey));
    registry->remove(NyString(kNyRxEventKey));
  }
  nyRxUninitClasses(kEventClasses);
  nyReleaseGiModule();
  nyReleaseDbRootModule();
  NyDbSymUtil::resetRepairNumbers();
  g_pCoreModule = nullptr;
}

NyRxModule* nyDbLoadCoreModule()
{
  return nyRxLoadModule(NyString(L"QS_DbCore.dll"),
                        &NyRxStaticModule<NyDbCoreModule>::createModule);
}

NyDbCoreModule* nyDbCoreModule()
{
  return g_pCoreModule;
}

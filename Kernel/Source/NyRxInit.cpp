// NyRxInit: the runtime's start-up and shut-down sequences.
#include "NyRxInit.h"

#include "Gs/NyGsDevice.h"
#include "Gs/NyGsModel.h"
#include "Gs/NyGsModule.h"
#include "Gs/NyGsView.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiViewport.h"
#include "Gi/NyGiFill.h"
#include "Gi/NyGiMaterial.h"
#include "Gi/NyGiVisualStyle.h"
#include "Gi/NyGiVariant.h"
#include "NyAsyncIOService.h"
#include "NyCodePage.h"
#include "NyCryptoServices.h"
#include "NyDoubleConversion.h"
#include "NyEdLispEngine.h"
#include "NyError.h"
#include "NyErrorContext.h"
#include "NyFlatMemStream.h"
#include "NyFont.h"
#include "NyGiRasterImage.h"
#include "NyPointCloudDatabaseReceiver.h"
#include "NyPsPlotStyleServices.h"
#include "NyUnitsFormatter.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxOverrule.h"
#include "NyRxPdfToRasterServices.h"
#include "NyRxProtocolReactor.h"
#include "NyRasterProcessor.h"
#include "NyRxRasterServices.h"
#include "NyRxRegistry.h"
#include "NyRxSystemServices.h"
#include "NyRxThreadPoolService.h"
#include "NySelectionSet.h"
#include "NyStreamBuf.h"
#include "NyThreadsCounter.h"

namespace
{
// The message formatter and code-page answer that were installed before start-up.
NyMessageFormatterFuncPtr g_previousFormatter = nullptr;
NySystemCodePageFuncPtr g_previousCodePage = nullptr;

// While the runtime runs, message texts and the current code page come from the host.
NyString servicesFormatMessage(unsigned int code, va_list* args)
{
  NyRxSystemServices* services = nyrxSystemServices();
  return services ? services->formatMessage(code, args) : nyDefaultFormatMessage(code, args);
}

NyCodePageId servicesCodePage()
{
  NyRxSystemServices* services = nyrxSystemServices();
  return services ? services->systemCodePage() : CP_UTF_8;
}
} // namespace

void nyRxInitPropertySystem() {}

void nyRxUninitPropertySystem() {}

bool nyRxInitialize(NyRxSystemServices* services)
{
  if (NyRxDynamicLinker* linker = nyRxDynamicLinker())
  {
    linker->addRef();
    return false;
  }
  if (!services) throw NyError(eInvalidInput);
  nyInitCodePages();
  nyCheckNumberTables();
  nyRxSetCachedClassDictionary(nullptr);
  nyFontServicesKey = L"NyDbFontServices";

  // The runtime's own classes come before the class dictionary and never enter it.
  NyRxObject::rxInit();
  NyRxClass::rxInit();
  NyRxIterator::rxInit();
  NyRxDictionaryIterator::rxInit();
  NyRxDictionary::rxInit();
  NyRxModule::rxInit();
  NyRxDLinkerReactor::rxInit();
  NyRxDynamicLinker::rxInit();

  NyRxDynamicLinkerPtr linker = nyRxCreateDynamicLinker(services);
  nyRxSetDynamicLinker(linker.detach()); // its count of 1 is this first start-up
  g_previousFormatter = nySetMessageFormatter(servicesFormatMessage);
  g_previousCodePage = nySetSystemCodePageFunc(servicesCodePage);

  NyRxDictionary* registry = nyRxSysRegistry();
  NyRxDictionaryPtr classes = nyRxNewCaseInsensitiveDictionary();
  registry->putAt(NYRX_CLASS_DICTIONARY, classes.get());
  registry->putAt(NYRX_SERVICE_DICTIONARY, nyRxNewCaseInsensitiveDictionary().get());
  nyRxSetCachedClassDictionary(classes.get());

  NyRxDictionaryPtr serviceDictionary = nyRxServiceDictionary();
  NyCryptoServices::rxInit();
  NyCryptoServicesImpl::rxInit();
  serviceDictionary->putAt(L"NyCryptoServices", NyCryptoServicesImpl::desc());
  NyPointCloudDatabaseReceiver::rxInit();
  NyAsyncIOResponseReceiver::rxInit();
  NyAsyncIORequestHandler::rxInit();
  NyAsyncIOService::rxInit();
  NyAsyncIOServiceImpl::rxInit();
  // Not in the tree yet: the command and user-input classes (NyEdCommandContext to
  // NySSetTracker) and the command stack entry NYRX_REGISTERED_COMMANDS.

  // Graphics-interface and stream classes; not in the tree yet among them: NyGiContext,
  // NyGiMetafile, NyRasterConvertPE to NyGiViewport (but for the drawable), NyGiSelfGdiDrawable
  // and the texture and visual-style classes.
  NyGiRasterImage::rxInit();
  NyGiRasterImageParam::rxInit();
  NyRasterConvertPE::rxInit();
  NyRasterProcessingServices::rxInit();
  NyGiDrawable::rxInit();
  NyGiDrawableTraits::rxInit();
  NyGiSubEntityTraits::rxInit();
  NyGiViewport::rxInit();
  NyGsDevice::rxInit();
  NyGsView::rxInit();
  NyGsModel::rxInit();
  NyGsCache::rxInit();
  NyGsSimpleParam::rxInit();
  NyStreamBuf::rxInit();
  NyMemoryStream::rxInit();
  NyFlatMemStream::rxInit();
  NyFont::rxInit();
  NyGiVariant::rxInit();
  NyGsLight::rxInit();
  NyGsModule::rxInit();
  NyPsPlotStyleServices::rxInit();
  NyPsPlotStyleTable::rxInit();
  NyPsPlotStyle::rxInit();
  NyGiFill::rxInit();
  NyGiHatchPattern::rxInit();
  NyGiFillHatch::rxInit();
  NyGiMaterialTexture::rxInit();
  NyGiImageFileTexture::rxInit();
  NyGiSceneTexture::rxInit();
  NyGiProceduralTexture::rxInit();
  NyGiWoodTexture::rxInit();
  NyGiMarbleTexture::rxInit();
  NyGiGenericTexture::rxInit();
  NyGiMaterialTraits::rxInit();
  NyGiVisualStyleTraits::rxInit();
  NyGiFaceStyle::rxInit();
  NyGiEdgeStyle::rxInit();
  NyGiDisplayStyle::rxInit();
  NyGiVisualStyle::rxInit();
  NyEdLispEngineReactor::rxInit();
  NyEdLispEngine::rxInit();
  NyEdLispModule::rxInit();

  NyRxProtocolReactor::rxInit();
  NyRxProtocolReactorIterator::rxInit();
  NyRxProtocolReactorList::rxInit();
  NyRxProtocolReactorListIterator::rxInit();
  NyRxProtocolReactorManager::rxInit();
  NyRxProtocolReactorManagerFactory::rxInit();
  serviceDictionary->putAt(NYRX_PROTOCOL_REACTOR_MANAGER,
                           nyRxNewProtocolReactorManagerFactory().get());

  NyRxRasterServices::rxInit();
  NyRxPdfToRasterServices::rxInit();
  NyPdf2ImageConverter::rxInit();
  NyRxOverrule::rxInit();
  // Not in the tree yet: NyGiDrawableOverrule.
  NyRxThreadPoolService::rxInit();
  NySelectionSetIterator::rxInit();
  NySelectionSet::rxInit();
  NyFontServices::rxInit();
  NyUnitsFormatter::rxInit();
  // Not in the tree yet: NyGiLightTraitsVpDep, NyGiPointCloudReceiver.
  NyDbSelectionMethod::rxInit();
  NyDbVisualSelection::rxInit();

  nyRxInitPropertySystem();
  return true;
}

void nyRxUninitialize()
{
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  if (!linker) throw NyError(eNotInitializedYet);
  if (linker->numRefs() != 1)
  {
    linker->release(); // a nested start-up ends
    return;
  }

  NyRxOverrule::detachAllOverrules();
  if (!linker->unloadUnreferenced())
    throw NyError(NyString(L"Can't unload locked modules\n") + linker->lockedModulesText());
  nyRxUninitPropertySystem();

  NyDbVisualSelection::rxUninit();
  NyDbSelectionMethod::rxUninit();
  NyUnitsFormatter::rxUninit();
  NyFontServices::rxUninit();
  NySelectionSet::rxUninit();
  NySelectionSetIterator::rxUninit();
  // Not in the tree yet: NyGiDrawableOverrule.
  NyRxOverrule::rxUninit();
  NyRxThreadPoolService::rxUninit();
  NyRxRasterServices::rxUninit();
  NyPdf2ImageConverter::rxUninit();
  NyRxPdfToRasterServices::rxUninit();

  if (NyRxDictionaryPtr services = nyRxServiceDictionary())
    services->remove(NYRX_PROTOCOL_REACTOR_MANAGER);
  NyRxProtocolReactor::rxUninit();
  NyRxProtocolReactorIterator::rxUninit();
  NyRxProtocolReactorList::rxUninit();
  NyRxProtocolReactorListIterator::rxUninit();
  NyRxProtocolReactorManager::rxUninit();
  NyRxProtocolReactorManagerFactory::rxUninit();

  // Not in the tree yet: the command stack entry NYRX_REGISTERED_COMMANDS, the command and
  // user-input classes, NyGiContext and NyGiMetafile.
  NyRasterProcessingServices::rxUninit();
  NyRasterConvertPE::rxUninit();
  NyGiRasterImageParam::rxUninit();
  NyGiRasterImage::rxUninit();
  NyGiViewport::rxUninit();
  NyGiSubEntityTraits::rxUninit();
  NyGiDrawableTraits::rxUninit();
  NyGiDrawable::rxUninit();
  // Not in the tree yet: NyRasterConvertPE to NyGiViewport.
  NyGsDevice::rxUninit();
  NyGsView::rxUninit();
  NyGsSimpleParam::rxUninit();
  NyGsCache::rxUninit();
  NyGsModel::rxUninit();
  // Not in the tree yet: NyGiSelfGdiDrawable.
  NyStreamBuf::rxUninit();
  NyMemoryStream::rxUninit();
  NyFlatMemStream::rxUninit();
  // Not in the tree yet: NyFlatMemStream.
  NyFont::rxUninit();
  // Not in the tree yet: the texture and visual-style classes (NyGiVariant sits among them).
  NyGiVisualStyleTraits::rxUninit();
  NyGiMaterialTraits::rxUninit();
  NyGiGenericTexture::rxUninit();
  NyGiMarbleTexture::rxUninit();
  NyGiWoodTexture::rxUninit();
  NyGiProceduralTexture::rxUninit();
  NyGiSceneTexture::rxUninit();
  NyGiImageFileTexture::rxUninit();
  NyGiMaterialTexture::rxUninit();
  NyGiVariant::rxUninit();
  NyGiVisualStyle::rxUninit();
  NyGiDisplayStyle::rxUninit();
  NyGiEdgeStyle::rxUninit();
  NyGiFaceStyle::rxUninit();
  NyGiFillHatch::rxUninit();
  NyGiHatchPattern::rxUninit();
  NyGiFill::rxUninit();
  NyGsLight::rxUninit();
  NyGsModule::rxUninit();
  NyPsPlotStyleServices::rxUninit();
  NyPsPlotStyleTable::rxUninit();
  NyPsPlotStyle::rxUninit();
  NyEdLispEngineReactor::rxUninit();
  NyEdLispEngine::rxUninit();
  NyEdLispModule::rxUninit();
  NyAsyncIOServiceImpl::rxUninit();
  NyAsyncIOService::rxUninit();
  NyAsyncIORequestHandler::rxUninit();
  NyAsyncIOResponseReceiver::rxUninit();
  NyPointCloudDatabaseReceiver::rxUninit();
  if (NyRxDictionaryPtr services = nyRxServiceDictionary()) services->remove(L"NyCryptoServices");
  NyCryptoServicesImpl::rxUninit();
  NyCryptoServices::rxUninit();

  nyRxSetCachedClassDictionary(nullptr);
  NyRxDictionary* registry = nyRxSysRegistry();
  registry->remove(NYRX_SERVICE_DICTIONARY);
  registry->remove(NYRX_CLASS_DICTIONARY);

  nySetMessageFormatter(g_previousFormatter);
  nySetSystemCodePageFunc(g_previousCodePage);
  nyRxSetDynamicLinker(nullptr);
  linker->release(); // destroys the linker with the registry and its hold on the services

  NyRxModule::rxUninit();
  NyRxDLinkerReactor::rxUninit();
  NyRxDynamicLinker::rxUninit();
  NyRxDictionary::rxUninit();
  NyRxDictionaryIterator::rxUninit();
  NyRxIterator::rxUninit();
  NyRxClass::rxUninit();
  NyRxObject::rxUninit();

  nyFontServicesKey.empty();
  nyUninitCodePages();
  nyThreadsCounter().clearThreadAttributes();
}

// NyRxInit: the runtime's start-up and shut-down sequences.
#include "NyRxInit.h"

#include "Gs/NyGsDevice.h"
#include "Gs/NyGsModel.h"
#include "Gs/NyGsModule.h"
#include "Gs/NyGsView.h"
#include "NyCodePage.h"
#include "NyError.h"
#include "NyErrorContext.h"
#include "NyFont.h"
#include "NyPointCloudDatabaseReceiver.h"
#include "NyPsPlotStyleServices.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxOverrule.h"
#include "NyRxPdfToRasterServices.h"
#include "NyRxProtocolReactor.h"
#include "NyRxRegistry.h"
#include "NyRxSystemServices.h"
#include "NyRxThreadPoolService.h"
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
  // Not in the tree yet: building the code-page table (nyInitCodePages) and checking the
  // number-formatting tables (nyCheckNumberTables).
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

  // Not in the tree yet: NyCryptoServices and its implementation class, with the service entry
  // "NyCryptoServices".
  NyRxDictionaryPtr serviceDictionary = nyRxServiceDictionary();
  NyPointCloudDatabaseReceiver::rxInit();
  // Not in the tree yet: NyAsyncIOResponseReceiver, NyAsyncIORequestHandler, NyAsyncIOService
  // and the asynchronous I/O service implementation class.
  // Not in the tree yet: the command and user-input classes (NyEdCommandContext to
  // NySSetTracker) and the command stack entry NYRX_REGISTERED_COMMANDS.

  // Graphics-interface and stream classes; the graphics-interface, texture, visual-style,
  // fill and raster classes among them are not in the tree yet (NyGiContext to NyGiViewport,
  // NyGiSelfGdiDrawable, NyFlatMemStream, NyGiMaterialTexture to NyGiFillHatch).
  NyGsDevice::rxInit();
  NyGsView::rxInit();
  NyGsModel::rxInit();
  NyGsCache::rxInit();
  NyGsSimpleParam::rxInit();
  NyStreamBuf::rxInit();
  NyMemoryStream::rxInit();
  NyFont::rxInit();
  NyGsLight::rxInit();
  NyGsModule::rxInit();
  NyPsPlotStyleServices::rxInit();
  NyPsPlotStyleTable::rxInit();
  NyPsPlotStyle::rxInit();
  // Not in the tree yet: NyEdLispEngineReactor, NyEdLispEngine, NyEdLispModule.

  NyRxProtocolReactor::rxInit();
  NyRxProtocolReactorIterator::rxInit();
  NyRxProtocolReactorList::rxInit();
  NyRxProtocolReactorListIterator::rxInit();
  NyRxProtocolReactorManager::rxInit();
  NyRxProtocolReactorManagerFactory::rxInit();
  serviceDictionary->putAt(NYRX_PROTOCOL_REACTOR_MANAGER,
                           nyRxNewProtocolReactorManagerFactory().get());

  // Not in the tree yet: NyRxRasterServices.
  NyRxPdfToRasterServices::rxInit();
  NyPdf2ImageConverter::rxInit();
  NyRxOverrule::rxInit();
  // Not in the tree yet: NyGiDrawableOverrule.
  NyRxThreadPoolService::rxInit();
  // Not in the tree yet: NySelectionSetIterator, NySelectionSet.
  NyFontServices::rxInit();
  // Not in the tree yet: NyUnitsFormatter, NyGiLightTraitsVpDep, NyGiPointCloudReceiver,
  // NyDbSelectionMethod, NyDbVisualSelection.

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

  // Not in the tree yet: NyDbVisualSelection, NyDbSelectionMethod, NyUnitsFormatter.
  NyFontServices::rxUninit();
  // Not in the tree yet: NySelectionSet, NySelectionSetIterator, NyGiDrawableOverrule.
  NyRxOverrule::rxUninit();
  NyRxThreadPoolService::rxUninit();
  // Not in the tree yet: NyRxRasterServices.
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
  // user-input classes and the graphics-interface classes up to NyGiViewport.
  NyGsDevice::rxUninit();
  NyGsView::rxUninit();
  NyGsSimpleParam::rxUninit();
  NyGsCache::rxUninit();
  NyGsModel::rxUninit();
  // Not in the tree yet: NyGiSelfGdiDrawable.
  NyStreamBuf::rxUninit();
  NyMemoryStream::rxUninit();
  // Not in the tree yet: NyFlatMemStream.
  NyFont::rxUninit();
  // Not in the tree yet: the texture, visual-style, fill and hatch classes.
  NyGsLight::rxUninit();
  NyGsModule::rxUninit();
  NyPsPlotStyleServices::rxUninit();
  NyPsPlotStyleTable::rxUninit();
  NyPsPlotStyle::rxUninit();
  // Not in the tree yet: the lisp classes and the asynchronous I/O classes.
  NyPointCloudDatabaseReceiver::rxUninit();
  // Not in the tree yet: the crypto services entry and classes.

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
  // Not in the tree yet: clearing the code-page table (nyUninitCodePages).
  nyThreadsCounter().clearThreadAttributes();
}

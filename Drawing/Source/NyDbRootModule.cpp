// NyDbRootModule: registration of the database-neutral protocols and the module's references.
#include "NyDbRootModule.h"

#include "NyAbstractViewPE.h"
#include "Gs/NyGsView.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbFontServices.h"
#include "NyFontMapper.h"
#include "NyFontTable.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxRegistry.h"
#include "NyShxFont.h"
#include "NyTrueTypeFont.h"

namespace
{
const wchar_t kRootModuleName[] = L"QS_DbRoot.dll";
NyRxModule* g_pRootModule = nullptr;

const NyRxClassEntry kProtocolClasses[] = {
    NY_RX_CLASS_ENTRY(NyAbstractViewPE),      NY_RX_CLASS_ENTRY(NyDbBaseDatabasePE),
    NY_RX_CLASS_ENTRY(NyDbBaseLayerPE),       NY_RX_CLASS_ENTRY(NyDbBaseBlockPE),
    NY_RX_CLASS_ENTRY(NyDbBaseBlockRefPE),    NY_RX_CLASS_ENTRY(NyDbBaseSortEntsPE),
    NY_RX_CLASS_ENTRY(NyDbBaseVisualStylePE), NY_RX_CLASS_ENTRY(NyDbBaseMaterialPE),
    NY_RX_CLASS_ENTRY(NyDbBaseLayoutPE),      NY_RX_CLASS_ENTRY(NyDbSetBasePlotSettingsPE)};

const NyRxClassEntry kFontClasses[] = {
    NY_RX_CLASS_ENTRY(NyShxFont),          NY_RX_CLASS_ENTRY(NyShxBigFont),
    NY_RX_CLASS_ENTRY(NyTrueTypeFontBase), NY_RX_CLASS_ENTRY(NyTrueTypeFont),
    NY_RX_CLASS_ENTRY(NyTrueTypeEngine),   NY_RX_CLASS_ENTRY(NyTrueTypeEngineFT),
    NY_RX_CLASS_ENTRY(NyTrueTypeFontFT),   NY_RX_CLASS_ENTRY(NyDbFontServices)};
const wchar_t kTrueTypeEngineKey[] = L"TT_FONT_ENGINE";

NyTrueTypeEngineFT& trueTypeEngine()
{
  static NyStaticRxObject<NyTrueTypeEngineFT> engine;
  return engine;
}

// The font classes, the TrueType engine, the font table and the font services.
void initFonts()
{
  nyRxInitClasses(kFontClasses);
  NyRxDictionary* registry = nyRxSysRegistry();
  if (registry) registry->putAt(NyString(kTrueTypeEngineKey), &trueTypeEngine());
  nyCreateFontTable();
  NyRxObjectPtr services = NyDbFontServices::desc()->create();
  if (registry && !nyFontServicesKey.isEmpty()) registry->putAt(nyFontServicesKey, services.get());
}

void uninitFonts()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (registry && !nyFontServicesKey.isEmpty()) registry->remove(nyFontServicesKey);
  nyReleaseFontTable();
  if (registry) registry->remove(NyString(kTrueTypeEngineKey));
  nyRxUninitClasses(kFontClasses);
  nyReleaseFontMapper();
  nyResetFontSubstitutionReports();
}
} // namespace

void NyDbRootModule::initApp()
{
  nyRxInitClasses(kProtocolClasses);
  initFonts();
}

void NyDbRootModule::uninitApp()
{
  uninitFonts();
  nyRxUninitClasses(kProtocolClasses);
}

void nyAcquireDbRootModule()
{
  nyRxAcquireModule(g_pRootModule, NyString(kRootModuleName),
                    &NyRxStaticModule<NyDbRootModule>::createModule);
}

void nyReleaseDbRootModule()
{
  nyRxReleaseModule(g_pRootModule, NyString(kRootModuleName));
}

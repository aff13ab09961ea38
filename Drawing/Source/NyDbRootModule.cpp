// NyDbRootModule: registration of the database-neutral protocols and the module's references.
#include "NyDbRootModule.h"

#include "NyAbstractViewPE.h"
#include "NyDbBaseDatabasePE.h"
#include "NyRxDynamicLinker.h"

namespace
{
const wchar_t kRootModuleName[] = L"QS_DbRoot.dll";
NyRxModule* g_pRootModule = nullptr;

const NyRxClassEntry kProtocolClasses[] = {
    NY_RX_CLASS_ENTRY(NyAbstractViewPE),   NY_RX_CLASS_ENTRY(NyDbBaseDatabasePE),
    NY_RX_CLASS_ENTRY(NyDbBaseLayerPE),    NY_RX_CLASS_ENTRY(NyDbBaseBlockPE),
    NY_RX_CLASS_ENTRY(NyDbBaseBlockRefPE), NY_RX_CLASS_ENTRY(NyDbBaseSortEntsPE),
    NY_RX_CLASS_ENTRY(NyDbBaseVisualStylePE), NY_RX_CLASS_ENTRY(NyDbBaseMaterialPE),
    NY_RX_CLASS_ENTRY(NyDbBaseLayoutPE),   NY_RX_CLASS_ENTRY(NyDbSetBasePlotSettingsPE)};
} // namespace

void NyDbRootModule::initApp()
{
  nyRxInitClasses(kProtocolClasses);
}

void NyDbRootModule::uninitApp()
{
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

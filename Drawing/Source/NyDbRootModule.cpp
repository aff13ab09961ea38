// NyDbRootModule: registration of the database-neutral protocols and the module's references.
#include "NyDbRootModule.h"

#include "NyAbstractViewPE.h"
#include "NyDbBaseDatabasePE.h"
#include "NyError.h"
#include "NyRxDynamicLinker.h"

namespace
{
const wchar_t kRootModuleName[] = L"QS_DbRoot.dll";
NyRxModule* g_pRootModule = nullptr;

typedef void (*ClassStep)();
struct ClassEntry
{
  ClassStep init;
  ClassStep uninit;
};
#define NY_CLASS(ClassName)                                                                        \
  {                                                                                                \
    &ClassName::rxInit, &ClassName::rxUninit                                                       \
  }
const ClassEntry kProtocolClasses[] = {NY_CLASS(NyAbstractViewPE),   NY_CLASS(NyDbBaseDatabasePE),
                                       NY_CLASS(NyDbBaseLayerPE),    NY_CLASS(NyDbBaseBlockPE),
                                       NY_CLASS(NyDbBaseBlockRefPE), NY_CLASS(NyDbBaseSortEntsPE)};
#undef NY_CLASS
} // namespace

void NyDbRootModule::initApp()
{
  for (const ClassEntry& entry : kProtocolClasses)
    entry.init();
}

void NyDbRootModule::uninitApp()
{
  for (size_t i = sizeof(kProtocolClasses) / sizeof(kProtocolClasses[0]); i-- > 0;)
    kProtocolClasses[i].uninit();
}

void nyAcquireDbRootModule()
{
  NyRxModule* module =
      nyRxLoadModule(NyString(kRootModuleName), &NyRxStaticModule<NyDbRootModule>::createModule);
  if (!module) throw NyError(eLoadFailed);
  module->addRef();
  g_pRootModule = module;
}

void nyReleaseDbRootModule()
{
  if (!g_pRootModule) throw NyError(eNotInitializedYet);
  NyRxModule* module = g_pRootModule;
  module->release();
  if (module->numRefs() == 0)
  {
    g_pRootModule = nullptr;
    if (NyRxDynamicLinker* linker = nyRxDynamicLinker())
      linker->unloadModule(NyString(kRootModuleName));
  }
}

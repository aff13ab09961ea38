// NyDwgModule: the drawing module's fixed module list, and nyDbInitialize / nyDbUninitialize.
#include "NyDwgModule.h"

#include "NyDbCoreModule.h"
#include "NyDbEntitiesModule.h"
#include "NyError.h"
#include "NyRxDynamicLinker.h"
#include "NyRxInit.h"

#include <atomic>

namespace
{
NyDwgModule* g_pDrawingModule = nullptr;
std::atomic<int> g_initCount{0};

NyRxModule* loadCoreModule()
{
  return nyRxLoadModule(NyString(L"QS_DbCore.dll"),
                        &NyRxStaticModule<NyDbCoreModule>::createModule);
}
} // namespace

void NyDwgModule::initApp()
{
  loadCoreModule();
  // Slot 0 holds the entities module. The scene, camera, input-output, ISM, wipeout, remote
  // text, arc-aligned text and polygon modules of slots 1 to 8 are not part of this build.
  NyRxModule* entities = nyRxLoadModule(NyString(L"QS_DbEntities.qx"),
                                        &NyRxStaticModule<NyDbEntitiesModule>::createModule);
  if (m_held[0].get() != entities) m_held[0] = entities;
}

void NyDwgModule::uninitApp()
{
  for (NyRxModulePtr& held : m_held)
    held = nullptr;
}

void nyDbInitialize(NyRxSystemServices* services)
{
  if (!g_pDrawingModule)
  {
    nyRxInitialize(services);
    NyRxModule* core = loadCoreModule();
    if (!core) throw NyError(NyString(L"QS_DbCore.dll"), NyError(eLoadFailed));
    core->addRef();
    g_pDrawingModule = static_cast<NyDwgModule*>(
        nyRxLoadModule(NyString(L"QS_Db.dll"), &NyRxStaticModule<NyDwgModule>::createModule));
  }
  g_pDrawingModule->addRef();
  ++g_initCount;
}

void nyDbUninitialize()
{
  if (g_initCount.load() == 0) throw NyError(eNotInitializedYet);
  g_pDrawingModule->release();
  if (--g_initCount != 0) return;
  NyRxModule* core = loadCoreModule();
  if (!core || core->numRefs() < 1) throw NyError(eNotInitializedYet);
  core->release();
  nyRxUninitialize();
  g_pDrawingModule = nullptr;
}

NyDwgModule* nyDbDrawingModule()
{
  return g_pDrawingModule;
}

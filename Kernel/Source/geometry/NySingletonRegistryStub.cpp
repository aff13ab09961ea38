// NySingletonRegistryStub: singletons released together with their system-registry entries.
#include "NySingletonRegistryStub.h"

#include "NyMutex.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyString.h"

NY_NO_CONS_DEFINE_MEMBERS(NySingletonRegistryStub, NyRxObject)

namespace
{
// Serialises the lazy registration of the stub class.
NyMutex& registryMutex()
{
  static NyMutex mutex;
  return mutex;
}

NyString singletonKey(const char* name)
{
  return NyString("NySingleton_", CP_CURRENT) + NyString(name, CP_CURRENT);
}
} // namespace

NySingletonRegistryStub::~NySingletonRegistryStub()
{
  if (m_holder) NySingletonHolder::release(m_holder);
}

void NySingletonHolder::registerInstance(NySingletonHolder* holder, void** instance,
                                         void (*destroy)(void*), const char* name)
{
  if (!NySingletonRegistryStub::desc())
  {
    NyMutexAutoLock lock(registryMutex());
    if (!NySingletonRegistryStub::desc()) NySingletonRegistryStub::rxInit();
  }
  NyRxDictionary* registry = nyRxSysRegistry();
  if (registry)
  {
    NySmartPtr<NySingletonRegistryStub> stub =
        NyRxObjectImpl<NySingletonRegistryStub>::createObject();
    // The previous stub under the key (when there is one) goes with the returned pointer.
    registry->putAt(singletonKey(name), stub.get());
    stub->m_holder = holder;
  }
  // Without a running runtime nothing ties the singleton to a registry: it lives to the end.
  holder->name = name;
  holder->instance = instance;
  holder->destroy = destroy;
}

void NySingletonHolder::release(NySingletonHolder* holder)
{
  if (holder->instance)
  {
    if (holder->destroy) holder->destroy(*holder->instance);
    *holder->instance = nullptr;
  }
  if (NySingletonRegistryStub::desc()) NySingletonRegistryStub::rxUninit();
  holder->destroy = nullptr;
  holder->name = nullptr;
  holder->instance = nullptr;
}

void NySingletonHolder::removeFromRegistry(NySingletonHolder* holder)
{
  if (!holder->name) return;
  NyRxDictionary* registry = nyRxSysRegistry();
  if (registry) registry->remove(singletonKey(holder->name));
}

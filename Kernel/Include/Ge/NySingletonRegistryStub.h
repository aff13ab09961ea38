// NySingletonRegistryStub: ties a process-wide singleton of the geometry library to an entry of
// the runtime's system registry ("NySingleton_" and the singleton's name).
//
// Whenever the registry lets go of the stub (the key removed or replaced, or the registry
// releasing its entries), the stub destroys the singleton and clears the pointer it is reached
// through, so the next use makes a fresh one. Registering the first stub registers the stub
// class; destroying any stub unregisters it (the next registration registers it again).
#ifndef NY_SINGLETON_REGISTRY_STUB_H
#define NY_SINGLETON_REGISTRY_STUB_H

#include "NyRxObject.h"

// One static record per singleton; all fields null while nothing is registered.
struct NySingletonHolder
{
  const char* name;
  void** instance;
  void (*destroy)(void*);

  // Enters a stub for the singleton held at *instance under "NySingleton_<name>"; a stub that
  // was there before is released (destroying the singleton it stood for).
  static void registerInstance(NySingletonHolder* holder, void** instance, void (*destroy)(void*),
                               const char* name);
  // Destroys the singleton, clears its pointer, unregisters the stub class and empties the holder.
  static void release(NySingletonHolder* holder);
  // Exit handler: removes the holder's key from the registry when it is still there.
  static void removeFromRegistry(NySingletonHolder* holder);
};

class NySingletonRegistryStub : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NySingletonRegistryStub);
  NySingletonRegistryStub() : m_holder(nullptr) {}
  ~NySingletonRegistryStub() override;

  NySingletonHolder* m_holder;
};

#endif

// NyRxDynamicLinker: module loading and unloading, linker reactors, the static module table
// and the process-wide linker.
#include "NyRxDynamicLinker.h"

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyMutex.h"
#include "NyRxClass.h"
#include "NyRxSystemServices.h"

#include <map>

namespace
{
NyRxDynamicLinker* g_pLinker = nullptr;
NyRxModule* g_pCurrentModule = nullptr;
const NyRxStaticModuleEntry* g_pStaticModuleTable = nullptr;

typedef NySmartPtr<NyRxDLinkerReactor> NyRxDLinkerReactorPtr;
} // namespace

NY_NO_CONS_DEFINE_MEMBERS(NyRxDLinkerReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxDynamicLinker, NyRxObject)

void NyRxDLinkerReactor::willLoadModule(const NyString&) {}
void NyRxDLinkerReactor::moduleLoaded(NyRxModule*) {}
void NyRxDLinkerReactor::moduleLoadAborted(const NyString&) {}
void NyRxDLinkerReactor::willUnloadModule(NyRxModule*) {}
void NyRxDLinkerReactor::moduleUnloaded(const NyString&) {}
void NyRxDLinkerReactor::moduleUnloadAborted(NyRxModule*) {}

NyString nyRxModuleKey(const NyString& moduleName, NyString* folder)
{
  int slash = moduleName.reverseFind(L'/');
  int backslash = moduleName.reverseFind(L'\\');
  int cut = slash > backslash ? slash : backslash;
  NyString key = cut >= 0 ? moduleName.mid(cut + 1) : moduleName;
  if (folder) *folder = cut >= 0 ? moduleName.left(cut + 1) : NyString();
  if (key.find(L'.') < 0) key += L".qx";
  return key;
}

// The one implementation of the linker.
class NyRxDynamicLinkerImpl : public NyRxDynamicLinker
{
public:
  explicit NyRxDynamicLinkerImpl(NyRxSystemServices* services)
      : m_sysRegistry(nyRxNewCaseInsensitiveDictionary()), m_sysServices(services)
  {
  }
  ~NyRxDynamicLinkerImpl() override = default;

  void addReactor(NyRxDLinkerReactor* reactor) override
  {
    NyMutexAutoLock lock(m_mutex);
    if (!reactor || m_reactors.contains(NyRxDLinkerReactorPtr(reactor))) return;
    m_reactors.append(NyRxDLinkerReactorPtr(reactor));
  }

  void removeReactor(NyRxDLinkerReactor* reactor) override
  {
    NyMutexAutoLock lock(m_mutex);
    m_reactors.remove(NyRxDLinkerReactorPtr(reactor));
  }

  NyRxModulePtr loadModule(const NyString& moduleName, bool silent) override
  {
    if (moduleName.isEmpty())
    {
      if (silent) return NyRxModulePtr();
      throw NyError_FileNotFound(moduleName);
    }
    NyString folder;
    NyString key = nyRxModuleKey(moduleName, &folder);
    NyString filePath = folder + key;

    NyMutexAutoLock lock(m_mutex);
    ModuleMap::iterator found = m_modules.find(key);
    if (found != m_modules.end()) return NyRxModulePtr(found->second);

    NyRxModule* module = nullptr;
    if (!folder.isEmpty())
    {
      module = m_sysServices->loadModuleLibrary(moduleName, true);
      if (!module) module = m_sysServices->loadModuleLibrary(filePath, silent);
    }
    else
      module = m_sysServices->loadModuleLibrary(filePath, silent);
    if (!module)
    {
      if (!silent) throw NyError_FileNotFound(moduleName);
      // Remember the miss so that it is not retried.
      m_modules[key] = nullptr;
      return NyRxModulePtr();
    }

    NyRxModule* initialised = initModule(module, silent);
    // A failed silent load is remembered so that it is not retried.
    found = m_modules.find(key);
    if (found == m_modules.end() || !found->second) m_modules[key] = nullptr;
    return NyRxModulePtr(initialised);
  }

  NyRxModule* initModule(NyRxModule* module, bool silent) override
  {
    if (!module) return nullptr;
    NyString name = module->moduleName();
    NyString key = nyRxModuleKey(name);
    NyMutexAutoLock lock(m_mutex);
    // A key holding a module answers the object unchanged. A key remembered from a failed
    // silent load does not: the caller made a module object, and leaving it uninitialised
    // would hand out a module that registered nothing.
    ModuleMap::iterator present = m_modules.find(key);
    if (present != m_modules.end())
    {
      if (present->second) return module;
      m_modules.erase(present);
    }

    NyRxModule* saved = g_pCurrentModule;
    g_pCurrentModule = module;
    try
    {
      notify([&](NyRxDLinkerReactor* r) { r->willLoadModule(name); });
      module->initApp();
      m_modules[key] = module;
      notify([&](NyRxDLinkerReactor* r) { r->moduleLoaded(module); });
    }
    catch (const NyError& error)
    {
      // The module that was being initialised around this one goes on registering classes:
      // they must still record it.
      g_pCurrentModule = saved;
      // A module that made it into the map before a reactor failed leaves it again.
      ModuleMap::iterator entered = m_modules.find(key);
      if (entered != m_modules.end() && entered->second == module) m_modules.erase(entered);
      notify([&](NyRxDLinkerReactor* r) { r->moduleLoadAborted(name); });
      m_sysServices->unloadModuleLibrary(module);
      if (silent) return nullptr;
      throw NyError(error);
    }
    g_pCurrentModule = saved;
    return module;
  }

  bool unloadModule(const NyString& moduleName) override
  {
    NyString key = nyRxModuleKey(moduleName);
    NyMutexAutoLock lock(m_mutex);
    ModuleMap::iterator found = m_modules.find(key);
    if (found == m_modules.end()) return false;
    NyRxModule* module = found->second;
    if (!module)
    {
      m_modules.erase(found);
      return true;
    }
    if (module->numRefs() != 0) return false;

    m_modules.erase(found);
    notify([&](NyRxDLinkerReactor* r) { r->willUnloadModule(module); });
    NyString name = module->moduleName();
    bool unloaded = true;
    try
    {
      module->uninitApp();
    }
    catch (const NyError& error)
    {
      unloaded = false;
      notify([&](NyRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      NyString description = error.description();
      NyString text = m_sysServices->formatMessage(858, name.c_str(), description.c_str());
      m_sysServices->warning(text);
    }
    catch (...)
    {
      notify([&](NyRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      throw;
    }
    if (unloaded) notify([&](NyRxDLinkerReactor* r) { r->moduleUnloaded(name); });
    if (module->sysData())
      m_sysServices->unloadModuleLibrary(module);
    else
      module->deleteModule();
    return true;
  }

  bool unloadUnreferenced() override
  {
    NyMutexAutoLock lock(m_mutex);
    bool unloadedOne = true;
    while (unloadedOne)
    {
      unloadedOne = false;
      for (ModuleMap::iterator it = m_modules.begin(); it != m_modules.end(); ++it)
      {
        NyString key = it->first;
        if (unloadModule(key))
        {
          unloadedOne = true;
          break; // the map changed: walk again from the first key
        }
      }
    }
    return m_modules.empty();
  }

  NyRxModulePtr loadApp(const NyString& appName, bool silent) override
  {
    return loadModule(m_sysServices->getModuleFileName(appName), silent);
  }

  NyRxModulePtr loadApp(const NyString& appName, int variant, bool silent) override
  {
    return loadModule(m_sysServices->getModuleFileName(appName, variant), silent);
  }

  NyRxSystemServicesPtr sysServices() const override { return m_sysServices; }
  NyRxDictionaryPtr sysRegistry() const override { return m_sysRegistry; }

  NyUInt32 numModules() const override
  {
    NyMutexAutoLock lock(m_mutex);
    return static_cast<NyUInt32>(m_modules.size());
  }

  NyRxModulePtr moduleAt(NyUInt32 index, NyString& key) const override
  {
    NyMutexAutoLock lock(m_mutex);
    ModuleMap::const_iterator it = m_modules.begin();
    for (NyUInt32 i = 0; i < index && it != m_modules.end(); ++i)
      ++it;
    if (it == m_modules.end())
    {
      key.empty();
      return NyRxModulePtr();
    }
    key = it->first;
    return NyRxModulePtr(it->second);
  }

  NyRxModulePtr getModule(const NyString& moduleName) const override
  {
    NyString key = nyRxModuleKey(moduleName);
    NyMutexAutoLock lock(m_mutex);
    ModuleMap::const_iterator found = m_modules.find(key);
    return found == m_modules.end() ? NyRxModulePtr() : NyRxModulePtr(found->second);
  }

  NyArray<NyString> keys() const
  {
    NyMutexAutoLock lock(m_mutex);
    NyArray<NyString> names;
    for (const auto& entry : m_modules)
      names.append(entry.first);
    return names;
  }

  bool hasKey(const NyString& key) const
  {
    NyMutexAutoLock lock(m_mutex);
    return m_modules.find(key) != m_modules.end();
  }

  // Read without the lock: only shut-down asks, on the main thread.
  NyString lockedText() const
  {
    NyString text;
    for (const auto& entry : m_modules)
    {
      text += entry.first;
      if (entry.second)
      {
        NyString count;
        count.format(L":%d", static_cast<int>(entry.second->numRefs()));
        text += count;
      }
      text += L'\n';
    }
    if (!text.isEmpty()) text = NyString(L"Locked modules:\n") + text;
    return text;
  }

  void dropRegistry() { m_sysRegistry = nullptr; }
  NyRxSystemServices* rawServices() const { return m_sysServices.get(); }

private:
  typedef std::map<NyString, NyRxModule*, NyString::lessnocase> ModuleMap;

  // Calls every reactor of a snapshot of the list that is still listed when its turn comes.
  template <class Call> void notify(Call call)
  {
    const NyArray<NyRxDLinkerReactorPtr> snapshot = m_reactors;
    for (NyUInt32 i = 0; i < snapshot.length(); ++i)
    {
      NyRxDLinkerReactor* reactor = snapshot[i].get();
      if (m_reactors.contains(NyRxDLinkerReactorPtr(reactor))) call(reactor);
    }
  }

  NyArray<NyRxDLinkerReactorPtr> m_reactors;
  NyRxDictionaryPtr m_sysRegistry;
  NyRxSystemServicesPtr m_sysServices;
  ModuleMap m_modules;
  mutable NyMutex m_mutex;
};

namespace
{
NyRxDynamicLinkerImpl* impl(const NyRxDynamicLinker* linker)
{
  return static_cast<NyRxDynamicLinkerImpl*>(const_cast<NyRxDynamicLinker*>(linker));
}
} // namespace

NyArray<NyString> NyRxDynamicLinker::moduleNames() const
{
  return impl(this)->keys();
}

bool NyRxDynamicLinker::isModuleLoaded(const NyString& key) const
{
  return impl(this)->hasKey(key);
}

NyString NyRxDynamicLinker::lockedModulesText() const
{
  return impl(this)->lockedText();
}

void NyRxDynamicLinker::dropSysRegistry()
{
  impl(this)->dropRegistry();
}

NyRxDynamicLinker* nyRxDynamicLinker()
{
  return g_pLinker;
}

void nyRxSetDynamicLinker(NyRxDynamicLinker* linker)
{
  g_pLinker = linker;
}

NyRxModule* nyRxCurrentModule()
{
  return g_pCurrentModule;
}

void nyRxSetStaticModuleTable(const NyRxStaticModuleEntry* table)
{
  g_pStaticModuleTable = table;
}

const NyRxStaticModuleEntry* nyRxStaticModuleTable()
{
  return g_pStaticModuleTable;
}

NyRxDynamicLinkerPtr nyRxCreateDynamicLinker(NyRxSystemServices* services)
{
  return NyRxObjectImpl<NyRxDynamicLinkerImpl, NyRxDynamicLinker>::createObject(services);
}

NyRxModule* nyRxLoadModule(const NyString& moduleName, NyRxModuleEntryFuncPtr entry)
{
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  if (!linker) return nullptr;
  // The module stays loaded under the linker; the caller gets it without a lock.
  if (NyRxModulePtr module = linker->loadModule(moduleName, true)) return module.get();
  if (!entry) return nullptr;
  if (const NyRxStaticModuleEntry* table = nyRxStaticModuleTable())
    for (const NyRxStaticModuleEntry* item = table; item->name; ++item)
      if (item->entry == entry) return linker->loadModule(NyString(item->name), false).get();
  return linker->initModule(entry(moduleName), false);
}

void nyRxAcquireModule(NyRxModule*& module, const NyString& moduleName,
                       NyRxModuleEntryFuncPtr entry)
{
  NyRxModule* loaded = nyRxLoadModule(moduleName, entry);
  if (!loaded) throw NyError(eLoadFailed);
  loaded->addRef();
  module = loaded;
}

void nyRxReleaseModule(NyRxModule*& module, const NyString& moduleName)
{
  if (!module) throw NyError(eNotInitializedYet);
  NyRxModule* held = module;
  held->release();
  if (held->numRefs() != 0) return;
  module = nullptr;
  if (NyRxDynamicLinker* linker = nyRxDynamicLinker()) linker->unloadModule(moduleName);
}

NyRxSystemServices* nyrxSystemServices()
{
  return g_pLinker ? impl(g_pLinker)->rawServices() : nullptr;
}

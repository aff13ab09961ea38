// NyRxDynamicLinker: the process-wide keeper of modules, with its reactors and the static module
// table through which linked-in modules are "loaded".
//
// The host hands the runtime a table of module names with entry functions. Loading a module
// by name finds its entry (a name without a dot gets ".qx" appended; folders are dropped from
// the key), makes a fresh module object, runs its initApp and keeps it under its key; names
// compare without regard to letter case. Module pointers handed out carry a reference, which
// is the module's lock: a locked module is not unloaded. A failed silent load is remembered as
// an entry without a module until it is unloaded. The linker also holds the host's system
// services and the system registry.
//
// One recursive mutex guards the module map and the reactors; it stays held across initApp,
// uninitApp and every notification, so modules and reactors may call back into the linker on
// the same thread while other threads wait. A reactor added during a notification pass is not
// called in that pass; one removed before its turn is skipped.
#ifndef NY_RX_DYNAMIC_LINKER_H
#define NY_RX_DYNAMIC_LINKER_H

#include "NyArray.h"
#include "NyRxDictionary.h"
#include "NyRxModule.h"

class NyRxSystemServices;
typedef NySmartPtr<NyRxSystemServices> NyRxSystemServicesPtr;

// Told about every load and unload; every notification does nothing by default.
class NyRxDLinkerReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxDLinkerReactor);

  virtual void willLoadModule(const NyString& moduleName);
  virtual void moduleLoaded(NyRxModule* module);
  virtual void moduleLoadAborted(const NyString& moduleName);
  virtual void willUnloadModule(NyRxModule* module);
  virtual void moduleUnloaded(const NyString& moduleName);
  virtual void moduleUnloadAborted(NyRxModule* module);
};

class NyRxDynamicLinker : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxDynamicLinker);

  // Adds a reactor once (a reactor already listed is not added again); removing keeps the
  // order of the others.
  virtual void addReactor(NyRxDLinkerReactor* reactor) = 0;
  virtual void removeReactor(NyRxDLinkerReactor* reactor) = 0;
  // The module of that name, loaded and initialised when it is not yet. Not found (or an
  // empty name): null when silent, else NyError_FileNotFound. The pointer holds a lock.
  virtual NyRxModulePtr loadModule(const NyString& moduleName, bool silent) = 0;
  // False when the module is not loaded or is locked.
  virtual bool unloadModule(const NyString& moduleName) = 0;
  // Unloads every module that nothing locks, repeating while that frees others; true when no
  // module is left.
  virtual bool unloadUnreferenced() = 0;
  // loadModule of the file name that the system services give for the application name.
  virtual NyRxModulePtr loadApp(const NyString& appName, bool silent) = 0;
  virtual NyRxModulePtr loadApp(const NyString& appName, int variant, bool silent) = 0;
  virtual NyRxSystemServicesPtr sysServices() const = 0;
  virtual NyRxDictionaryPtr sysRegistry() const = 0;
  // Initialises a module object made by the caller and enters it under the key of its name;
  // a module whose key is already present is answered unchanged without initialising it. An
  // NyError from initApp destroys the module and gives null when silent, else is thrown again.
  virtual NyRxModule* initModule(NyRxModule* module, bool silent) = 0;
  virtual NyUInt32 numModules() const = 0;
  // The module at a position of the key order, with its key; past the end null and "".
  virtual NyRxModulePtr moduleAt(NyUInt32 index, NyString& key) const = 0;
  // The loaded module of that name, never loading it.
  virtual NyRxModulePtr getModule(const NyString& moduleName) const = 0;

  // The keys of the loaded modules, in key order.
  NyArray<NyString> moduleNames() const;
  // True when the exact key (without ".qx" added) is present, also for a failed silent load.
  bool isModuleLoaded(const NyString& key) const;
  // "Locked modules:\n" and one line "<key>:<lock count>" per module ("<key>" alone for a
  // failed silent load); empty when no module is loaded.
  NyString lockedModulesText() const;
  // Releases the system registry.
  void dropSysRegistry();
};

typedef NySmartPtr<NyRxDynamicLinker> NyRxDynamicLinkerPtr;

// One entry of the host's static module table: the module name and the function that makes a
// new module object for a requested name. The table ends with an entry whose name is null.
typedef NyRxModule* (*NyRxModuleEntryFuncPtr)(const NyString& requestedName);
struct NyRxStaticModuleEntry
{
  const wchar_t* name;
  NyRxModuleEntryFuncPtr entry;
};

// The process-wide linker, or null when the runtime is not started.
NyRxDynamicLinker* nyRxDynamicLinker();
// The module whose initApp is running, or null.
NyRxModule* nyRxCurrentModule();
// Stores the host's table (not copied: it must outlive the runtime); null removes it.
void nyRxSetStaticModuleTable(const NyRxStaticModuleEntry* table);
const NyRxStaticModuleEntry* nyRxStaticModuleTable();
// Loads a module by name; failing that, makes it through `entry` (through its table name when
// the table lists that function). Answers the module without a lock, or null.
NyRxModule* nyRxLoadModule(const NyString& moduleName, NyRxModuleEntryFuncPtr entry);
// A reference of one module on another: nyRxLoadModule and a lock (NyError(eLoadFailed) when
// the module cannot be had). Releasing gives the lock back and, when that was the last, unloads
// the module by name and empties `module`; NyError(eNotInitializedYet) for an empty `module`.
void nyRxAcquireModule(NyRxModule*& module, const NyString& moduleName,
                       NyRxModuleEntryFuncPtr entry);
void nyRxReleaseModule(NyRxModule*& module, const NyString& moduleName);
// A new linker around the host's services, with an empty system registry; count 1.
NyRxDynamicLinkerPtr nyRxCreateDynamicLinker(NyRxSystemServices* services);
// Makes a linker the process-wide one (null clears it); start-up and shut-down use it.
void nyRxSetDynamicLinker(NyRxDynamicLinker* linker);

// The key under which a module name is kept: the file name after the last slash or backslash,
// with ".qx" appended when it holds no dot. The dropped folder, separator included, goes to
// `folder` when it is not null.
NyString nyRxModuleKey(const NyString& moduleName, NyString* folder = nullptr);

#endif

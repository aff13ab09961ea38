// Tests of modules and the dynamic linker: loading through the static module table, keys,
// locks, reactors, failed initialisation and uninitialisation, and cross-module class locks.
#include "NyRxDynamicLinker.h"

#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxRegistry.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

std::vector<std::string> g_events;

// Module A registers class "ClassA"; module B registers "ClassB" derived from it.
NyRxClass* g_pClassA = nullptr;
NyRxClass* g_pClassB = nullptr;

class ModuleA : public NyRxModule
{
public:
  void initApp() override
  {
    g_events.push_back("initA");
    g_pClassA = nyNewRxClass(L"ClassA", NyRxObject::desc());
  }
  void uninitApp() override
  {
    g_events.push_back("uninitA");
    nyDeleteRxClass(g_pClassA);
    g_pClassA = nullptr;
  }
};

class ModuleB : public NyRxModule
{
public:
  void initApp() override
  {
    g_events.push_back("initB");
    g_pClassB = nyNewRxClass(L"ClassB", g_pClassA);
  }
  void uninitApp() override
  {
    g_events.push_back("uninitB");
    nyDeleteRxClass(g_pClassB);
    g_pClassB = nullptr;
  }
};

class FailingInit : public NyRxModule
{
public:
  ~FailingInit() override { g_events.push_back("deleted"); }
  void initApp() override { throw NyError(eInvalidInput); }
  void uninitApp() override {}
};

class FailingUninit : public NyRxModule
{
public:
  void initApp() override {}
  void uninitApp() override { throw NyError(eKeyNotFound); }
};

// A module that the table does not list.
class Unlisted : public NyRxModule
{
public:
  void initApp() override { g_events.push_back("initUnlisted"); }
  void uninitApp() override {}
};

const NyRxStaticModuleEntry kModules[] = {
    {L"ModuleA", &NyRxStaticModule<ModuleA>::createModule},
    {L"ModuleB", &NyRxStaticModule<ModuleB>::createModule},
    {L"FailingInit", &NyRxStaticModule<FailingInit>::createModule},
    {L"FailingUninit", &NyRxStaticModule<FailingUninit>::createModule},
    {L"Viewer.qxv", &NyRxStaticModule<ModuleA>::createModule},
    {nullptr, nullptr}};

// Records every notification as "<event>:<name>".
class RecordingReactor : public NyRxDLinkerReactor
{
public:
  void willLoadModule(const NyString& name) override { record("willLoad", name); }
  void moduleLoaded(NyRxModule* module) override { record("loaded", module->moduleName()); }
  void moduleLoadAborted(const NyString& name) override { record("loadAborted", name); }
  void willUnloadModule(NyRxModule* module) override { record("willUnload", module->moduleName()); }
  void moduleUnloaded(const NyString& name) override { record("unloaded", name); }
  void moduleUnloadAborted(NyRxModule* module) override
  {
    record("unloadAborted", module->moduleName());
  }
  std::string tag;

private:
  void record(const char* event, const NyString& name)
  {
    g_events.push_back(tag + event + ":" + narrow(name));
  }
};

class NyRxDynamicLinkerTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    g_events.clear();
    nyRxSetStaticModuleTable(kModules);
    NyRuntimeTest::SetUp();
    linker = nyRxDynamicLinker();
  }
  void TearDown() override
  {
    NyRuntimeTest::TearDown();
    nyRxSetStaticModuleTable(nullptr);
  }
  NyRxDynamicLinker* linker = nullptr;
};
} // namespace

TEST(NyRxModuleKeyTest, FoldersDropAndDotlessNamesGetTheExtension)
{
  struct Case
  {
    const wchar_t* name;
    const char* key;
    const char* folder;
  } cases[] = {{L"ModuleA", "ModuleA.qx", ""},
               {L"ModuleA.qx", "ModuleA.qx", ""},
               {L"WinBitmap.qxv", "WinBitmap.qxv", ""},
               {L"/opt/kit/ModuleA", "ModuleA.qx", "/opt/kit/"},
               {L"C:\\kit\\Mod.dll", "Mod.dll", "C:\\kit\\"},
               {L"a/b\\c", "c.qx", "a/b\\"}};
  for (const Case& c : cases)
  {
    NyString folder;
    EXPECT_EQ(c.key, narrow(nyRxModuleKey(c.name, &folder))) << narrow(c.name);
    EXPECT_EQ(c.folder, narrow(folder)) << narrow(c.name);
  }
}

TEST_F(NyRxDynamicLinkerTest, LoadingByNameFindsOneModuleUnderAnyCase)
{
  NyRxModulePtr first = linker->loadModule(L"ModuleA", false);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ("ModuleA.qx", narrow(first->moduleName()));
  EXPECT_EQ(1, first->numRefs());
  NyRxModulePtr second = linker->loadModule(L"moduleA.QX", false);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(2, first->numRefs());
  EXPECT_EQ((std::vector<std::string>{"initA"}), g_events) << "initialised once";

  EXPECT_TRUE(linker->isModuleLoaded(L"MODULEA.qx"));
  EXPECT_FALSE(linker->isModuleLoaded(L"ModuleA")) << "the exact key, not normalised";
  EXPECT_EQ(first.get(), linker->getModule(L"ModuleA").get());
  EXPECT_EQ(1u, linker->numModules());

  EXPECT_FALSE(linker->unloadModule(L"ModuleA"));
  second = nullptr;
  EXPECT_FALSE(linker->unloadModule(L"ModuleA"));
  first = nullptr;
  EXPECT_TRUE(linker->unloadModule(L"ModuleA"));
  EXPECT_EQ(0u, linker->numModules());
  EXPECT_FALSE(linker->unloadModule(L"ModuleA"));

  // A name with its own extension is looked up as it stands.
  EXPECT_FALSE(linker->loadModule(L"Viewer.qxv", false).isNull());
  EXPECT_TRUE(linker->isModuleLoaded(L"Viewer.qxv"));
}

TEST_F(NyRxDynamicLinkerTest, MissingModules)
{
  EXPECT_TRUE(linker->loadModule(L"", true).isNull());
  EXPECT_THROW(linker->loadModule(L"", false), NyError_FileNotFound);
  try
  {
    linker->loadModule(L"Nowhere", false);
    FAIL() << "a missing module loaded";
  }
  catch (const NyError_FileNotFound& e)
  {
    EXPECT_EQ("Nowhere.qx", narrow(e.getFileName())) << "the services name the file looked for";
  }
  EXPECT_FALSE(linker->isModuleLoaded(L"Nowhere.qx")) << "a failed loud load leaves no entry";

  // A silent miss is remembered: later loads answer null at once, even loud ones.
  EXPECT_TRUE(linker->loadModule(L"Nowhere", true).isNull());
  EXPECT_TRUE(linker->isModuleLoaded(L"Nowhere.qx"));
  EXPECT_TRUE(linker->loadModule(L"Nowhere", false).isNull());
  EXPECT_TRUE(linker->getModule(L"Nowhere").isNull());
  EXPECT_TRUE(linker->unloadModule(L"Nowhere"));
  EXPECT_FALSE(linker->isModuleLoaded(L"Nowhere.qx"));

  // A name with a folder never matches a table entry.
  EXPECT_TRUE(linker->loadModule(L"/opt/kit/ModuleA", true).isNull());
}

TEST_F(NyRxDynamicLinkerTest, ReactorsHearLoadsAndUnloadsInOrder)
{
  NyStaticRxObject<RecordingReactor> reactor;
  linker->addReactor(&reactor);
  linker->addReactor(&reactor); // listed once
  linker->loadModule(L"ModuleA", false);
  EXPECT_TRUE(linker->unloadModule(L"ModuleA"));
  linker->removeReactor(&reactor);
  linker->loadModule(L"ModuleA", false);
  EXPECT_EQ((std::vector<std::string>{"willLoad:ModuleA.qx", "initA", "loaded:ModuleA.qx",
                                      "willUnload:ModuleA.qx", "uninitA", "unloaded:ModuleA.qx",
                                      "initA"}),
            g_events);
}

namespace
{
// Removes itself when it hears a load; adds `other` when it hears one is coming.
class MeddlingReactor : public RecordingReactor
{
public:
  void willLoadModule(const NyString& name) override
  {
    RecordingReactor::willLoadModule(name);
    if (other) nyRxDynamicLinker()->addReactor(other);
  }
  void moduleLoaded(NyRxModule* module) override
  {
    RecordingReactor::moduleLoaded(module);
    nyRxDynamicLinker()->removeReactor(this);
  }
  RecordingReactor* other = nullptr;
};
} // namespace

TEST_F(NyRxDynamicLinkerTest, ReactorsChangedDuringANotificationPass)
{
  NyStaticRxObject<MeddlingReactor> meddler;
  NyStaticRxObject<RecordingReactor> late;
  meddler.tag = "m.";
  late.tag = "late.";
  meddler.other = &late;
  linker->addReactor(&meddler);
  linker->loadModule(L"ModuleA", false);
  // The reactor added during willLoadModule is not called in that pass, but in the next one;
  // the meddler is gone after moduleLoaded.
  EXPECT_EQ((std::vector<std::string>{"m.willLoad:ModuleA.qx", "initA", "m.loaded:ModuleA.qx",
                                      "late.loaded:ModuleA.qx"}),
            g_events);
  g_events.clear();
  linker->unloadModule(L"ModuleA");
  EXPECT_EQ((std::vector<std::string>{"late.willUnload:ModuleA.qx", "uninitA",
                                      "late.unloaded:ModuleA.qx"}),
            g_events);
  linker->removeReactor(&late);
}

TEST_F(NyRxDynamicLinkerTest, FailedInitialisationDestroysTheModule)
{
  NyStaticRxObject<RecordingReactor> reactor;
  linker->addReactor(&reactor);
  try
  {
    linker->loadModule(L"FailingInit", false);
    FAIL() << "a failing initApp loaded";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ((std::vector<std::string>{"willLoad:FailingInit.qx", "loadAborted:FailingInit.qx",
                                      "deleted"}),
            g_events);
  EXPECT_EQ(nullptr, nyRxCurrentModule());
  EXPECT_FALSE(linker->isModuleLoaded(L"FailingInit.qx"));

  // Silent: null, remembered as a failed load.
  EXPECT_TRUE(linker->loadModule(L"FailingInit", true).isNull());
  EXPECT_TRUE(linker->isModuleLoaded(L"FailingInit.qx"));
  linker->removeReactor(&reactor);
}

TEST_F(NyRxDynamicLinkerTest, FailedUninitialisationWarnsAndUnloadsAnyway)
{
  NyStaticRxObject<RecordingReactor> reactor;
  ASSERT_FALSE(linker->loadModule(L"FailingUninit", false).isNull());
  linker->addReactor(&reactor);
  EXPECT_TRUE(linker->unloadModule(L"FailingUninit"));
  EXPECT_EQ(
      (std::vector<std::string>{"willUnload:FailingUninit.qx", "unloadAborted:FailingUninit.qx"}),
      g_events);
  ASSERT_EQ(1u, m_services.warnings.size());
  EXPECT_EQ("Error unloading module \"FailingUninit.qx\"\nNyError: Key not found",
            m_services.warnings[0]);
  EXPECT_EQ(0u, linker->numModules());
  linker->removeReactor(&reactor);
}

TEST_F(NyRxDynamicLinkerTest, ClassesRecordTheirModuleAndLockTheirParentsModule)
{
  NyRxModulePtr a = linker->loadModule(L"ModuleA", false);
  NyRxModulePtr b = linker->loadModule(L"ModuleB", false);
  ASSERT_NE(nullptr, g_pClassB);
  EXPECT_EQ(a.get(), g_pClassA->module());
  EXPECT_EQ(b.get(), g_pClassB->module());
  EXPECT_EQ(nullptr, NyRxObject::desc()->module());
  EXPECT_EQ(2, a->numRefs()) << "our pointer and ClassB's lock";
  EXPECT_TRUE(nyRxClassDictionary()->has(L"classb"));

  NyString key;
  EXPECT_EQ(a.get(), linker->moduleAt(0, key).get());
  EXPECT_EQ("ModuleA.qx", narrow(key));
  EXPECT_EQ(b.get(), linker->moduleAt(1, key).get());
  EXPECT_TRUE(linker->moduleAt(2, key).isNull());
  EXPECT_TRUE(key.isEmpty());
  EXPECT_EQ("Locked modules:\nModuleA.qx:2\nModuleB.qx:1\n", narrow(linker->lockedModulesText()));

  a = nullptr;
  b = nullptr;
  g_events.clear();
  // A is still locked by ClassB until B is gone: B goes first, then A.
  EXPECT_TRUE(linker->unloadUnreferenced());
  EXPECT_EQ((std::vector<std::string>{"uninitB", "uninitA"}), g_events);
  EXPECT_FALSE(nyRxClassDictionary()->has(L"ClassA"));
  EXPECT_TRUE(linker->lockedModulesText().isEmpty());
}

TEST_F(NyRxDynamicLinkerTest, LoadAppAndLoadModuleEntry)
{
  EXPECT_FALSE(linker->loadApp(L"  ModuleA  ", false).isNull());
  EXPECT_TRUE(linker->isModuleLoaded(L"ModuleA.qx"));

  // Through the table when the entry function is listed there.
  NyRxModule* byEntry = nyRxLoadModule(L"Other", &NyRxStaticModule<ModuleB>::createModule);
  ASSERT_NE(nullptr, byEntry);
  EXPECT_EQ("ModuleB.qx", narrow(nyRxModuleKey(byEntry->moduleName())));
  EXPECT_EQ(0, byEntry->numRefs()) << "answered without a lock";

  // An entry the table does not list makes the module under the requested name.
  g_events.clear();
  NyRxModule* direct = nyRxLoadModule(L"Unlisted", &NyRxStaticModule<Unlisted>::createModule);
  ASSERT_NE(nullptr, direct);
  EXPECT_EQ((std::vector<std::string>{"initUnlisted"}), g_events);
  EXPECT_EQ(direct, linker->getModule(L"Unlisted").get());
}

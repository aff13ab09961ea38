// Tests of the default system services: module file names, module look-up in the static module
// table, identifiers, warnings, the temporary folder and the user name.
#include "NyRxSystemServices.h"

#include "NyError.h"
#include "NyGUID.h"
#include "NyRxDynamicLinker.h"
#include "NyStreamBuf.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <set>
#include <string>
#include <unistd.h>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

class Named : public NyRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};

const NyRxStaticModuleEntry kModules[] = {{L"Alpha", &NyRxStaticModule<Named>::createModule},
                                          {L"Beta.qxv", &NyRxStaticModule<Named>::createModule},
                                          {nullptr, nullptr}};

// Sets or clears TMPDIR for a scope and puts the old value back.
class TmpDirScope
{
public:
  explicit TmpDirScope(const char* value)
  {
    const char* old = getenv("TMPDIR");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    if (value)
      setenv("TMPDIR", value, 1);
    else
      unsetenv("TMPDIR");
  }
  ~TmpDirScope()
  {
    if (m_hadOld)
      setenv("TMPDIR", m_old.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

private:
  bool m_hadOld = false;
  std::string m_old;
};

// Overrides only the two-argument warning.
class PrefixOnly : public NyTestServices
{
public:
  using NyTestServices::warning;
  void warning(const wchar_t* prefix, const NyString& message) override
  {
    calls.push_back(std::string(prefix ? narrow(prefix) : "<null>") + "|" + narrow(message));
  }
  std::vector<std::string> calls;
};
} // namespace

TEST(NyRxSystemServicesTest, ModuleFileNames)
{
  NyStaticTestServices services;
  struct Case
  {
    const wchar_t* appName;
    const char* fileName;
  } cases[] = {
      {L"Alpha", "Alpha.qx"},       {L"  Alpha.QX  ", "Alpha.QX"},          {L".qx", ".qx.qx"},
      {L"Beta.qxv", "Beta.qxv.qx"}, {L"dir/Gamma.dll", "dir/Gamma.dll.qx"}, {L"x.qx", "x.qx"}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.fileName, narrow(services.getModuleFileName(c.appName))) << narrow(c.appName);
    EXPECT_EQ(c.fileName, narrow(services.getModuleFileName(c.appName, 7))) << narrow(c.appName);
  }
}

TEST(NyRxSystemServicesTest, ModuleLibrariesComeFromTheStaticTable)
{
  NyStaticTestServices services;
  nyRxSetStaticModuleTable(nullptr);
  EXPECT_EQ(nullptr, services.loadModuleLibrary(L"Alpha", true));
  EXPECT_THROW(services.loadModuleLibrary(L"Alpha", false), NyError_FileNotFound);

  nyRxSetStaticModuleTable(kModules);
  struct Case
  {
    const wchar_t* fileName;
    bool found;
  } cases[] = {{L"Alpha", true},         {L"Alpha.qx", true},    {L"alpha.qx", false},
               {L"Alpha.QX", false},     {L"Beta.qxv", true},    {L"Beta.qxv.qx", true},
               {L"dir/Alpha.qx", false}, {L"/abs/Alpha", false}, {L"Gamma", false}};
  for (const Case& c : cases)
  {
    NyRxModule* module = services.loadModuleLibrary(c.fileName, true);
    EXPECT_EQ(c.found, module != nullptr) << narrow(c.fileName);
    if (module)
    {
      EXPECT_EQ(narrow(c.fileName), narrow(module->moduleName()));
      EXPECT_EQ(0, module->numRefs());
      services.unloadModuleLibrary(module);
    }
  }
  try
  {
    services.loadModuleLibrary(L"Gamma.qx", false);
    FAIL() << "a missing module was found";
  }
  catch (const NyError_FileNotFound& e)
  {
    EXPECT_EQ("Gamma.qx", narrow(e.getFileName()));
  }
  nyRxSetStaticModuleTable(nullptr);
}

TEST(NyRxSystemServicesTest, NewIdentifiersAreRandomVersion4)
{
  NyStaticTestServices services;
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i)
  {
    NyGUID guid = services.createGuid();
    const unsigned char* bytes = guid.bytes();
    EXPECT_EQ(0x40, bytes[6] & 0xF0) << "version nibble of #" << i;
    EXPECT_EQ(0x80, bytes[8] & 0xC0) << "variant bits of #" << i;
    seen.insert(narrow(guid.toString(0)));
  }
  EXPECT_EQ(200u, seen.size()) << "identifiers repeat";

  std::string braced = narrow(services.createGuidString());
  ASSERT_EQ(38u, braced.size()) << braced;
  EXPECT_EQ('{', braced.front());
  EXPECT_EQ('}', braced.back());
  // Byte 6 is the low byte of data3, printed second: its version nibble is character 17.
  EXPECT_EQ('4', braced[17]) << braced;
  std::string dashed = narrow(services.createGuidText());
  ASSERT_EQ(36u, dashed.size()) << dashed;
  EXPECT_EQ('-', dashed[8]);
  EXPECT_EQ('4', dashed[16]) << dashed;
  EXPECT_NE(braced.substr(1, 36), dashed);
}

TEST(NyRxSystemServicesTest, OneArgumentWarningReachesTheTwoArgumentForm)
{
  NyStaticRxObject<PrefixOnly> services;
  NyRxSystemServices& base = services;
  base.warning(NyString(L"first"));
  base.warning(L"pre", NyString(L"second"));
  EXPECT_EQ((std::vector<std::string>{"<null>|first", "pre|second"}), services.calls);
}

TEST(NyRxSystemServicesTest, TemporaryFolder)
{
  NyStaticTestServices services;
  char folder[] = "/tmp/nytmpdirXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  std::string file = std::string(folder) + "/plain";
  FILE* f = fopen(file.c_str(), "w");
  ASSERT_NE(nullptr, f);
  fclose(f);
  {
    TmpDirScope scope(folder);
    EXPECT_EQ(std::string(folder) + "/", narrow(services.getTempPath()));
  }
  {
    TmpDirScope scope((std::string(folder) + "/").c_str());
    EXPECT_EQ(std::string(folder) + "/", narrow(services.getTempPath()));
  }
  {
    TmpDirScope scope(file.c_str());
    EXPECT_EQ("/tmp/", narrow(services.getTempPath())) << "a file is not a folder";
  }
  {
    TmpDirScope scope(nullptr);
    EXPECT_EQ("/tmp/", narrow(services.getTempPath()));
  }
  unlink(file.c_str());
  rmdir(folder);
}

TEST(NyRxSystemServicesTest, UserNamesOfTheEffectiveUser)
{
  NyStaticTestServices services;
  struct passwd* entry = getpwuid(geteuid());
  if (!entry) GTEST_SKIP() << "the effective user has no password entry";
  EXPECT_EQ(entry->pw_name, narrow(services.getUserName(NyRx::kLoginName)));
  EXPECT_EQ(entry->pw_gecos ? entry->pw_gecos : "",
            narrow(services.getUserName(NyRx::kFullUserName)));
}

TEST(NyRxSystemServicesTest, FileDefaults)
{
  NyStaticTestServices services;
  EXPECT_TRUE(services.createFile(L"/etc/hostname", NyRx::kFileRead, 0, 3).isNull());
  EXPECT_FALSE(services.accessFile(L"/etc/hostname", 0));
  EXPECT_EQ(nullptr, nyrxSystemServices()) << "no runtime, no services";
}

// Tests of the driver's host services: path joining, folder lists and the file lookup.
#include "MyServices.h"

#include "DriverLog.h"
#include "DriverTestSupport.h"

#include "NyAssert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace
{
std::wstring w(const NyString& s)
{
  return std::wstring(s.c_str());
}

std::vector<std::wstring> entries(const NyArray<NyString>& list)
{
  std::vector<std::wstring> out;
  for (unsigned int i = 0; i < list.length(); ++i)
    out.push_back(w(list[i]));
  return out;
}

void touch(const std::string& path)
{
  std::ofstream(path) << "x";
}

class MyServicesTest : public ::testing::Test
{
protected:
  void SetUp() override { ResetLogForTesting(); }
  void TearDown() override
  {
    MyServices::setRepoMode(false);
    ResetLogForTesting();
  }
  NyStaticRxObject<MyServices> services;
};
} // namespace

TEST(JoinPath, RelativeNamesAgainstAFolder)
{
  struct Case
  {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* joined;
  };
  const Case cases[] = {
      {L"/a/b/", L"../c.shx", L"/a/c.shx"},
      {L"/a/b", L"./c.shx", L"/a/b/c.shx"},
      {L"/a/b/", L"/c.shx", L"/a/b/c.shx"},
      {L"", L"c.shx", L"c.shx"},
      {L"/a/b", L"", L"/a/b"},
      {L"C:\\x\\", L"y.dwg", L"C:\\x\\y.dwg"},
  };
  for (const Case& c : cases)
  {
    NyString folder(c.folder);
    joinPath(folder, NyString(c.name));
    EXPECT_EQ(w(folder), c.joined) << static_cast<const char*>(NyString(c.folder)) << " + "
                                   << static_cast<const char*>(NyString(c.name));
  }
}

TEST_F(MyServicesTest, FolderListsHoldEachFolderOnceWithASeparator)
{
  services.setMyXrefPath(NyString(L"/x;/y;"));
  EXPECT_EQ(entries(services.xrefPaths()), (std::vector<std::wstring>{L"/x/", L"/y/"}));
  services.setMyXrefPath(NyString(L"/x;/x/;/X"));
  EXPECT_EQ(entries(services.xrefPaths()), (std::vector<std::wstring>{L"/x/", L"/X/"}));
  EXPECT_EQ(services.xrefCount(), 2);

  services.setFontPath(NyString(L"C:\\fonts\\;/f"));
  EXPECT_EQ(entries(services.fontPaths()), (std::vector<std::wstring>{L"C:\\fonts\\/", L"/f/"}));
  EXPECT_EQ(services.fontCount(), 2);
}

TEST_F(MyServicesTest, RunFoldersResolveARelativeFirstEntry)
{
  struct Case
  {
    const wchar_t* xpath;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {L"", {L"/data/in/", L"/home/u/", L"/opt/qv/"}},
      {L"refs",
       {L"refs/", L"/data/in/", L"/home/u/", L"/opt/qv/", L"/data/in/refs/", L"/home/u/work/refs/",
        L"/opt/qv/refs/"}},
      {L"../refs",
       {L"../refs/", L"/data/in/", L"/home/u/", L"/opt/qv/", L"/data/refs/", L"/home/refs/",
        L"/opt/refs/"}},
      {L"/abs/refs", {L"/abs/refs/", L"/data/in/", L"/home/u/", L"/opt/qv/"}},
  };
  for (const Case& c : cases)
  {
    services.setMyXrefPath(NyString(c.xpath));
    services.initXrefPath(NyString(L"/home/u/work"), NyString(L"/data/in/"), NyString(L"/opt/qv/"));
    EXPECT_EQ(entries(services.xrefPaths()), c.expected)
        << "XPATH " << static_cast<const char*>(NyString(c.xpath));
  }
}

TEST_F(MyServicesTest, EmptyRunFoldersLeaveTheListEmpty)
{
  services.setMyXrefPath(NyString());
  services.initXrefPath(NyString(), NyString(), NyString());
  EXPECT_EQ(services.xrefCount(), 0);
}

TEST_F(MyServicesTest, NamesThatAreNoFiles)
{
  CaptureStdout out;
  SetVerboseMode();
  EXPECT_TRUE(services.findFile(NyString()).isEmpty());
  EXPECT_TRUE(services.findFile(NyString(L".TTF")).isEmpty());
  EXPECT_TRUE(services.findFile(NyString(L".shx")).isEmpty());
  EXPECT_EQ(out.text(), "");
}

TEST_F(MyServicesTest, AFileFoundDirectlyIsAnsweredSilently)
{
  TempFolder folder;
  touch(folder.file("plan.dwg"));
  SetVerboseMode();
  CaptureStdout out;
  const NyString found = services.findFile(NyString(folder.file("plan.dwg").c_str(), CP_UTF_8));
  EXPECT_EQ(std::string(static_cast<const char*>(found)), folder.file("plan.dwg"));
  EXPECT_EQ(out.text(), "");
}

TEST_F(MyServicesTest, FontsAreSearchedInTheFontFoldersWithTheirExtensions)
{
  TempFolder folder;
  touch(folder.file("romans.shx"));
  touch(folder.file("abc.de.shx"));
  touch(folder.file("arial.ttf"));
  services.setFontPath(NyString(folder.path().c_str(), CP_UTF_8));
  struct Case
  {
    const wchar_t* name;
    NyDbBaseHostAppServices::FindFileHint hint;
    const char* file;
  };
  const Case cases[] = {
      {L"romans", NyDbBaseHostAppServices::kShxFontFile, "romans.shx"},
      {L"fonts\\romans.shx.shx", NyDbBaseHostAppServices::kDefault, "romans.shx"},
      {L"abc.de", NyDbBaseHostAppServices::kShxFontFile, "abc.de.shx"},
      {L"arial", NyDbBaseHostAppServices::kTrueTypeFontFile, "arial.ttf"},
      {L"arial", NyDbBaseHostAppServices::kFontFile, "arial.ttf"},
      {L"missing", NyDbBaseHostAppServices::kShxFontFile, ""},
  };
  for (const Case& c : cases)
  {
    const NyString found = services.findFile(NyString(c.name), nullptr, c.hint);
    const std::string expected = *c.file ? folder.file(c.file) : std::string();
    EXPECT_EQ(std::string(static_cast<const char*>(found)), expected)
        << static_cast<const char*>(NyString(c.name));
  }
}

TEST_F(MyServicesTest, ReferencesAreSearchedInTheReferenceFolders)
{
  TempFolder folder;
  touch(folder.file("plan.DWG"));
  touch(folder.file("site.dxf"));
  services.setMyXrefPath(NyString(folder.path().c_str(), CP_UTF_8));
  SetVerboseMode();
  CaptureStdout out;
  EXPECT_EQ(std::string(static_cast<const char*>(services.findFile(NyString(L"old/dir/plan.DWG")))),
            folder.file("plan.DWG"));
  // A name without extension is tried with the drawing extensions after the bare name.
  EXPECT_EQ(std::string(static_cast<const char*>(services.findFile(NyString(L"site")))),
            folder.file("site.dxf"));
  EXPECT_NE(out.text().find("*** No extension found"), std::string::npos) << out.text();
  EXPECT_NE(out.text().find("Found XRef"), std::string::npos);
}

TEST_F(MyServicesTest, RepositoryModeLooksUpTheBareName)
{
  TempFolder folder;
  touch(folder.file("plan.dwg"));
  services.setMyXrefPath(NyString(folder.path().c_str(), CP_UTF_8));
  // The folder part of the name points elsewhere; only the bare name counts in repository mode.
  const NyString name((folder.path() + "/../elsewhere/plan.dwg").c_str(), CP_UTF_8);
  MyServices::setRepoMode(true);
  EXPECT_TRUE(MyServices::isRepoMode());
  EXPECT_EQ(std::string(static_cast<const char*>(services.findFile(name))),
            folder.file("plan.dwg"));
}

TEST_F(MyServicesTest, TheStaticServicesSurviveCounting)
{
  MyServices& host = HostServices();
  for (int i = 0; i < 3; ++i)
  {
    HostServices().addRef();
    HostServices().release();
    HostServices().release();
  }
  EXPECT_EQ(&host, &HostServices());
  EXPECT_EQ(HostServices().numRefs(), 1);
}

namespace
{
int g_consoleLines = 0;
void countLine(const wchar_t*, ...)
{
  ++g_consoleLines;
}
} // namespace

TEST_F(MyServicesTest, OnlyTheStartOfTheDrawingMeterPrints)
{
  g_consoleLines = 0;
  nySetConsolePrintHook(countLine);
  services.disableOutput(false);
  services.setLimit(10);
  services.meterProgress();
  services.stop();
  EXPECT_EQ(g_consoleLines, 0);
  services.start(NyString(L"task"));
  EXPECT_EQ(g_consoleLines, 1);
  services.disableOutput(true);
  services.start(NyString(L"task"));
  EXPECT_EQ(g_consoleLines, 1);
  nySetConsolePrintHook(nullptr);
}

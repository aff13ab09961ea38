// Tests of the drawing I/O module: registration, the version names of drawing files and the
// choice of a loader by the head of a stream.
#include "../DrawingTestSupport.h"

#include "NyDbBaseHostAppServices.h"
#include "NyDbFilerController.h"
#include "NyDbIOModule.h"
#include "NyDwgFileLoader.h"
#include "NyFlatMemStream.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A stream over a copy of the bytes, kept alive by the test.
class HeadStream
{
public:
  explicit HeadStream(const std::string& bytes) : m_bytes(bytes.begin(), bytes.end())
  {
    m_bytes.resize(m_bytes.size() < 64 ? 64 : m_bytes.size(), 0);
    m_stream = NyFlatMemStream::createNew(m_bytes.data(), m_bytes.size());
  }
  NyStreamBuf* get() const { return m_stream.get(); }

private:
  std::vector<char> m_bytes;
  NySmartPtr<NyFlatMemStream> m_stream;
};

NyResult errorOf(NyDbIOModule* module, NyStreamBuf* stream, bool recover)
{
  try
  {
    module->createLoader(stream, recover);
  }
  catch (const NyError& error)
  {
    return error.code();
  }
  return eOk;
}

// A loader that claims a class registered by the test under a name of the later layouts.
NyRxClass* g_pStandInClass = nullptr;
class StandInLoader : public NyDwgFileLoader
{
public:
  NyRxClass* isA() const override { return g_pStandInClass; }
};
NyRxObjectPtr makeStandIn()
{
  return NyRxObjectPtr(NyRxObjectImpl<StandInLoader>::createObject());
}
NyRxObjectPtr makePlainLoader()
{
  return NyRxObjectPtr(NyRxObjectImpl<NyDwgFileLoader>::createObject());
}

class IOModuleTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    module = nyDbLoadIOModule();
    ASSERT_NE(nullptr, module);
  }
  void TearDown() override
  {
    if (g_pStandInClass) nyRxUninitClass(g_pStandInClass);
    DrawingTest::TearDown();
  }
  // Registers a stand-in class under the name, child of the R13-R15 loader.
  void registerStandIn(const wchar_t* name, NyPseudoConstructor make)
  {
    nyRxInitClass(g_pStandInClass, name, NyDwgFileLoader::desc(), make, 0, 0, 0, L"", L"", nullptr,
                  0);
  }

  NyDbIOModule* module = nullptr;
};
} // namespace

TEST(DwgVersionNames, EveryNameReadsAsItsVersionAndOthersAsUnknown)
{
  const struct
  {
    const char* name;
    int version;
  } cases[] = {{"AC1.2", 0},     {"AC1.50", 0},  {"AC2.10", 5},     {"AC2.22", 7},
               {"AC1001", 8},    {"AC1009", 16}, {"AC1010", 17},    {"AC1012", 19},
               {"AC1014", 21},   {"AC1500", 22}, {"AC1015", 23},    {"AC402b", 25},
               {"AC1018", 25},   {"AC701a", 26}, {"AC1021", 27},    {"AC1024", 29},
               {"AC1027", 31},   {"AC1032", 33}, {"AC1099", 32766}, {"ac1015", 32766},
               {"AC101", 32766}, {"", 32766}};
  for (const auto& c : cases)
    EXPECT_EQ(c.version, dwgVersionFromHeaderName(c.name)) << c.name;
  EXPECT_EQ(NyDb::kDHL_Unknown, dwgVersionFromHeaderName(nullptr));
  // The names the writers put at the head of a file read back as the same versions.
  for (int version : {16, 19, 20, 21, 22, 23, 25, 26, 27, 29, 31, 33})
    EXPECT_EQ(version, dwgVersionFromHeaderName(
                           dwgVersionHeaderName(static_cast<NyDb::DwgVersion>(version))));
}

TEST_F(IOModuleTest, LoadingRegistersTheLoaderAndTheLinkerKnowsTheModule)
{
  ASSERT_NE(nullptr, NyDwgFileLoader::desc());
  NyRxObjectPtr entry = nyRxClassDictionary()->getAt(NyString(L"NyDwgFileLoader"));
  EXPECT_EQ(NyDwgFileLoader::desc(), entry.get());
  EXPECT_TRUE(NyDwgFileLoader::desc()->isDerivedFrom(NyDwgInController::desc()));
  // A client asking for "QS_DbIO" gets the same module object.
  NyRxModulePtr byName = nyRxDynamicLinker()->loadModule(NyString(L"QS_DbIO"), false);
  EXPECT_EQ(static_cast<NyRxModule*>(module), byName.get());
}

TEST_F(IOModuleTest, AnR13ToR15HeadGivesTheFileLoaderWithItsVersionAndTheStream)
{
  for (const auto& c : {std::make_pair("AC1012", 19), std::make_pair("AC1014", 21),
                        std::make_pair("AC1500", 22), std::make_pair("AC1015", 23)})
  {
    HeadStream stream(c.first);
    stream.get()->seek(30, 0);
    NyDbFilerControllerPtr loader = module->createLoader(stream.get(), false);
    ASSERT_FALSE(loader.isNull());
    EXPECT_EQ(NyDwgFileLoader::desc(), loader->isA()) << c.first;
    EXPECT_EQ(c.second, loader->dwgVersion()) << c.first;
    EXPECT_EQ(stream.get(), loader->stream());
    EXPECT_EQ(0u, stream.get()->tell());
    EXPECT_TRUE(loader->isDwgLoader());
  }
}

TEST_F(IOModuleTest, HeadsWhoseLoaderIsNotRegisteredFailWithNotInitialized)
{
  // The recovering reader and the pre-R13 loader are not built yet: without them the choice
  // ends with eNotInitializedYet, never with another loader.
  const struct
  {
    const char* head;
    bool recover;
  } cases[] = {{"AC1015", true}, {"AC1009", false}, {"AC1.2\0", false}};
  for (const auto& c : cases)
  {
    HeadStream stream(c.head);
    EXPECT_EQ(eNotInitializedYet, errorOf(module, stream.get(), c.recover)) << c.head;
  }
}

TEST_F(IOModuleTest, AnUnknownDwgVersionIsNeverTakenForDxf)
{
  for (const char* head : {"AC1099", "AC", "AC1016"})
  {
    HeadStream stream(head);
    EXPECT_EQ(eInvalidFileVersion, errorOf(module, stream.get(), false)) << head;
  }
}

TEST_F(IOModuleTest, VersionBandsChooseTheLaterLoadersByThreshold)
{
  // The thresholds decide, whichever name the head carries; the recover flag changes nothing
  // from AC1018 on.
  const struct
  {
    const char* head;
    int version;
    const wchar_t* loader;
  } cases[] = {{"AC1018", 25, L"NyDwgR18FileLoader"}, {"AC402b", 25, L"NyDwgR18FileLoader"},
               {"AC701a", 26, L"NyDwgR21FileLoader"}, {"AC1021", 27, L"NyDwgR21FileLoader"},
               {"AC1024", 29, L"NyDwgR24FileLoader"}, {"AC1027", 31, L"NyDwgR24FileLoader"},
               {"AC1032", 33, L"NyDwgR24FileLoader"}};
  for (const auto& c : cases)
    for (bool recover : {false, true})
    {
      HeadStream stream(c.head);
      NyDbFilerControllerPtr loader;
      try
      {
        loader = module->createLoader(stream.get(), recover);
      }
      catch (const NyError& error)
      {
        ADD_FAILURE() << c.head << ": " << static_cast<const char*>(error.description());
        continue;
      }
      EXPECT_EQ(NyString(c.loader), loader->isA()->name()) << c.head;
      EXPECT_EQ(c.version, loader->dwgVersion()) << c.head;
      EXPECT_TRUE(loader->isKindOf(NyDwgFileLoader::desc())) << c.head;
    }
}

TEST_F(IOModuleTest, ThePreR13BandTakesItsLoaderByName)
{
  if (nyRxClassDictionary()->getAt(NyString(L"NyDwgR12Loader")))
    GTEST_SKIP() << "the pre-R13 loader is built: no stand-in needed";
  registerStandIn(L"NyDwgR12Loader", &makeStandIn);
  for (const auto& c : {std::make_pair("AC1009", 16), std::make_pair("AC1.2", 0),
                        std::make_pair("AC2.10", 5), std::make_pair("AC1001", 8)})
  {
    HeadStream stream(c.first);
    NyDbFilerControllerPtr loader = module->createLoader(stream.get(), false);
    EXPECT_EQ(g_pStandInClass, loader->isA()) << c.first;
    EXPECT_EQ(c.second, loader->dwgVersion()) << c.first;
  }
}

TEST_F(IOModuleTest, AClassThatMakesSomethingElseIsRefused)
{
  if (nyRxClassDictionary()->getAt(NyString(L"NyDwgR12Loader")))
    GTEST_SKIP() << "the pre-R13 loader is built: no stand-in needed";
  // Registered under the pre-R13 name, the pseudo-constructor makes an R13-R15 loader.
  registerStandIn(L"NyDwgR12Loader", &makePlainLoader);
  HeadStream stream("AC1009");
  EXPECT_EQ(eNotThatKindOfClass, errorOf(module, stream.get(), false));
}

TEST_F(IOModuleTest, UpdateTimeIsZeroForFilesWithoutSummaryInformation)
{
  HeadStream stream("AC1015");
  const NyTimeStamp stamp = module->readUpdateTime(stream.get());
  EXPECT_EQ(0u, stamp.julianDay());
  EXPECT_EQ(0u, stamp.msecsPastMidnight());
}

// Tests of the read sequence of a whole drawing: the module's read of real R13 to R15 drawings,
// the state it leaves, partial loads, failures and the host's read of a file.
#include "../DrawingTestSupport.h"

#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDwgFileLoader.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"
#include "NyRxEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

// Host services that keep the warnings they are given.
class WarningHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString& message) override { warnings.push_back(message); }
  std::vector<NyString> warnings;
};

// Notes the read events of the runtime's event object in order.
class ReadEvents : public NyRxEventReactor
{
public:
  void fileOpened(NyDbDatabase*, const NyString&) override { events.push_back("opened"); }
  void partialOpenStarting(NyDbDatabase*) override { events.push_back("partial"); }
  void openComplete(NyDbDatabase*) override { events.push_back("complete"); }
  std::vector<std::string> events;
};

std::string drawingPath(const char* name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

bool readFileBytes(const std::string& path, Bytes& bytes)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

class ReadDrawingTest : public DrawingTest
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
    database = nullptr;
    DrawingTest::TearDown();
  }
  // Reads the bytes into a new database served by the test's host; answers the error code.
  NyResult read(Bytes& bytes, bool partial = false)
  {
    database = NyDbDatabase::createObject(&host);
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
    try
    {
      module->readDrawing(database.get(), stream.get(), partial, nullptr, NyString(), false);
    }
    catch (const NyError& error)
    {
      return error.code();
    }
    return eOk;
  }

  NyDbIOModule* module = nullptr;
  WarningHost host;
  NyDbDatabasePtr database;
};
} // namespace

TEST_F(ReadDrawingTest, ARealDrawingLoadsAndLeavesAnOrdinaryDatabase)
{
  Bytes bytes;
  if (!readFileBytes(drawingPath("example_2000.dwg"), bytes))
    GTEST_SKIP() << "missing " << drawingPath("example_2000.dwg");
  ASSERT_EQ(eOk, read(bytes));
  NyDbDatabaseImpl* impl = database->dbImpl();
  EXPECT_EQ(NyDb::kDHL_1015, impl->m_fileVersion);
  EXPECT_FALSE(database->isAdjustmentDeferred());
  EXPECT_EQ(nullptr, database->loadAuditInfo());
  EXPECT_EQ(nullptr, database->fileLoader());
  EXPECT_EQ(NyDbHandle(1), database->getBlockTableId().getHandle());
  // Every listed object was read or tried: no id still holds a resolver that never ran.
  size_t waiting = 0;
  database->dbImpl()->m_pHandleTree->forEach(
      [&](NyDbStub* stub)
      {
        if (stub->flags(NyDbStub::kUnloaded) && stub->slot()) ++waiting;
      });
  EXPECT_EQ(0u, waiting);
  // Version defaults of files before AC1021 and AC1027.
  EXPECT_FALSE(database->getMSLTSCALE());
  EXPECT_EQ(1, database->getWIPEOUTFRAME());
  EXPECT_EQ(0, database->multiThreadedMode());
  // Objects that could not be read are reported once each, with their handle.
  for (const NyString& warning : host.warnings)
    EXPECT_NE(-1, warning.find(L"(")) << static_cast<const char*>(warning);
}

TEST_F(ReadDrawingTest, TheEventObjectHearsTheFileOpenedThenTheReadComplete)
{
  Bytes bytes;
  if (!readFileBytes(drawingPath("2000/Line.dwg"), bytes))
    GTEST_SKIP() << "missing " << drawingPath("2000/Line.dwg");
  NySmartPtr<ReadEvents> events = NyRxObjectImpl<ReadEvents>::createObject();
  NyRxEventPtr source = nyRxEvent();
  ASSERT_FALSE(source.isNull());
  source->addReactor(events.get());
  EXPECT_EQ(eOk, read(bytes));
  EXPECT_EQ((std::vector<std::string>{"opened", "complete"}), events->events);
  // A read that fails tells nothing more.
  events->events.clear();
  Bytes cut(bytes.begin(), bytes.begin() + 0x30);
  EXPECT_NE(eOk, read(cut));
  EXPECT_TRUE(events->events.empty());
  source->removeReactor(events.get());
}

TEST_F(ReadDrawingTest, FailedReadsLeaveTheLoadingStateAndPropagate)
{
  Bytes bytes;
  if (!readFileBytes(drawingPath("2000/Line.dwg"), bytes))
    GTEST_SKIP() << "missing " << drawingPath("2000/Line.dwg");
  // A cut inside the locators, and one that leaves the sections behind.
  for (size_t cut : {size_t(0x30), bytes.size() / 2})
  {
    Bytes part(bytes.begin(), bytes.begin() + cut);
    EXPECT_NE(eOk, read(part)) << "cut at " << cut;
    EXPECT_FALSE(database->isAdjustmentDeferred());
    EXPECT_EQ(nullptr, database->loadAuditInfo());
  }
  // Text that is not a drawing goes to the DXF reader, which refuses a section without name.
  Bytes text = {'0', '\n', 'S', 'E', 'C', 'T', 'I', 'O', 'N', '\n'};
  text.resize(64, ' ');
  EXPECT_NE(eOk, read(text));
  EXPECT_FALSE(database->isAdjustmentDeferred());
}

TEST_F(ReadDrawingTest, TheHostReadsADrawingFileThroughTheModule)
{
  Bytes bytes;
  if (!readFileBytes(drawingPath("2000/Arc.dwg"), bytes))
    GTEST_SKIP() << "missing " << drawingPath("2000/Arc.dwg");
  NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
  NyDbDatabasePtr read = host.readFile(stream.get());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(&host, read->appServices());
  EXPECT_EQ(NyDbHandle(2), read->getLayerTableId().getHandle());
  EXPECT_EQ(nullptr, read->fileLoader());
}

TEST_F(ReadDrawingTest, UpdateTimeComesFromTheSummaryOfAc1018FilesOnly)
{
  Bytes r18, r15;
  if (!readFileBytes(drawingPath("example_2004.dwg"), r18) ||
      !readFileBytes(drawingPath("example_2000.dwg"), r15))
    GTEST_SKIP() << "missing example drawings under " << drawingPath("");
  NyStreamBufPtr stream(NyFlatMemStream::createNew(r18.data(), r18.size()));
  const NyTimeStamp updated = module->readUpdateTime(stream.get());
  // A day of this century (Julian day 2451545 is 1 January 2000).
  EXPECT_GT(updated.julianDay(), 2451545u);
  EXPECT_LT(updated.msecsPastMidnight(), 86400000u);
  NyStreamBufPtr older(NyFlatMemStream::createNew(r15.data(), r15.size()));
  EXPECT_EQ(0u, module->readUpdateTime(older.get()).julianDay());
}

// Tests of the paged-file loader on real AC1018-family drawings: the container, the handles,
// classes and header variables sections, and the loader the I/O module picks.
#include "../DrawingTestSupport.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbIOModule.h"
#include "NyDwgR18FileLoader.h"
#include "NyFlatMemStream.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

std::vector<std::string> pagedDrawings()
{
  std::string root = std::string(QV_SHARED_DATA) + "/drawings/";
  std::vector<std::string> files = {"example_2004.dwg", "example_2010.dwg", "example_2013.dwg",
                                    "example_2018.dwg", "sample_2018.dwg"};
  for (const char* folder : {"2004", "2010"})
    if (DIR* dir = opendir((root + folder).c_str()))
    {
      while (dirent* e = readdir(dir))
      {
        std::string name = e->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dwg")
          files.push_back(std::string(folder) + "/" + name);
      }
      closedir(dir);
    }
  std::vector<std::string> result;
  for (const std::string& f : files)
    if (std::ifstream(root + f)) result.push_back(root + f);
  return result;
}

class R18LoaderTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadIOModule());
  }
};
} // namespace

TEST_F(R18LoaderTest, RealDrawingsLoadTheirStructure)
{
  std::vector<std::string> files = pagedDrawings();
  if (files.empty()) GTEST_SKIP() << "no AC1018-family drawings under " << QV_SHARED_DATA;
  int loaded = 0;
  for (const std::string& path : files)
  {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string head(bytes.begin(), bytes.begin() + 6);
    NyDb::DwgVersion version = dwgVersionFromHeaderName(head.c_str());
    // Later versions keep the texts of their header variables and classes apart (the AC1024
    // loader's object streams).
    if (version != NyDb::kDHL_1800) continue;
    SCOPED_TRACE(path + " " + head);
    NyDbDatabasePtr database = NyDbDatabase::createObject(nullptr);
    NySmartPtr<NyDwgR18FileLoader> loader =
        NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    loader->setStream(stream.get());
    loader->setDwgVersion(version);
    loader->setDatabase(database.get());
    try
    {
      loader->beginLoad(database.get(), nullptr);
    }
    catch (const NyError& e)
    {
      ADD_FAILURE() << static_cast<const char*>(e.description());
      continue;
    }
    EXPECT_EQ(loader->stream(), stream.get());
    EXPECT_FALSE(loader->m_objectsStream.isNull());
    EXPECT_EQ(NyDbHandle(1), database->getBlockTableId().getHandle());
    EXPECT_EQ(NyDbHandle(2), database->getLayerTableId().getHandle());
    EXPECT_EQ(NyDbHandle(0xC), database->getNamedObjectsDictionaryId().getHandle());
    EXPECT_GT(database->dbImpl()->numClasses(), 0u);
    ++loaded;
  }
  EXPECT_GT(loaded, 3);
}

TEST_F(R18LoaderTest, ModulePicksThePagedLoader)
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2004.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "no " << path;
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
  NyDbFilerControllerPtr loader = nyDbLoadIOModule()->createLoader(stream.get(), false);
  ASSERT_FALSE(loader.isNull());
  EXPECT_TRUE(loader->isKindOf(NyDwgR18FileLoader::desc()));
}

TEST_F(R18LoaderTest, QueriesOpenOnlyTheContainer)
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2004.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "no " << path;
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto fresh = [&]()
  {
    NySmartPtr<NyDwgR18FileLoader> loader =
        NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
    loader->setStream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    loader->setDwgVersion(NyDb::kDHL_1800);
    return loader;
  };

  // No signature: status 1, no service needed.
  NyUInt32 status = 0;
  NyString information;
  EXPECT_FALSE(fresh()->verifySignature(status, information));
  EXPECT_EQ(status, 1u);

  // The update time of the summary information is a date of this era (Julian days).
  NyTimeStamp updated = fresh()->readSummaryInfoTime();
  EXPECT_GT(updated.julianDay(), 2440588u); // after 1970
  EXPECT_LT(updated.julianDay(), 2488070u); // before 2100

  // Header variables only: the database knows its handle seed, and no object was read.
  NySmartPtr<NyDwgR18FileLoader> headerLoader = fresh();
  NyDbDatabasePtr database;
  try
  {
    database = headerLoader->loadHeaderOnly(nullptr);
  }
  catch (const NyError& e)
  {
    FAIL() << static_cast<const char*>(e.description());
  }
  ASSERT_FALSE(database.isNull());
  EXPECT_GT(database->handseed().value(), 0xCu);

  NyBinaryData vba;
  fresh()->loadVbaProject(0, vba); // nothing read, the section not looked for
  EXPECT_TRUE(vba.isEmpty());
}

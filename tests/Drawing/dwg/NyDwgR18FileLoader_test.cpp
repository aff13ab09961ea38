// Tests of the paged-file loader on real AC1018-family drawings: the container, the handles,
// classes and header variables sections, and the loader the I/O module picks.
#include "../DrawingTestSupport.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbIOModule.h"
#include "NyDwgR18FileLoader.h"
#include "NyDwgR18PagedStream.h"
#include "NyFlatMemStream.h"
#include "PagedFileTestSupport.h"
#include "NyStreamWithCrc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace PagedFileTestSupport;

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
    // AC1024 and later files keep the texts of their header variables and classes apart.
    NySmartPtr<NyDwgR18FileLoader> loader =
        version == NyDb::kDHL_1800
            ? NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject()
            : NySmartPtr<NyDwgR18FileLoader>(
                  NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject());
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    // Every other drawing with CRC checking, as beginLoad sets it up for a host that asks:
    // the sections are then read through CRC-16 streams and the header's CRC is checked.
    if (loaded % 2 == 0)
      loader->setStream(NyStreamWithCrc16::createNew(stream.get()).get());
    else
      loader->setStream(stream.get());
    loader->setDwgVersion(version);
    loader->setDatabase(database.get());
    loader->setMultithreadedLoad(loaded % 2 == 1, 2);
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
    // The database shares the container state with the loader.
    EXPECT_EQ(database->dbImpl()->m_dwgContainer.get(), loader->state().get());
    // A multithreaded load gives every page of the objects section a mutex of its own.
    NyDwgR18FileSection* objects = loader->section(NyString(L"AcDb:AcDbObjects"));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->m_pageMutexes.size(), loaded % 2 == 1 ? objects->m_pages.size() : 0u);
    if (loaded % 2 == 1)
      EXPECT_EQ(objects->m_pages.back().mutex, objects->m_pageMutexes.back().get());
    EXPECT_EQ(NyDbHandle(1), database->getBlockTableId().getHandle());
    EXPECT_EQ(NyDbHandle(2), database->getLayerTableId().getHandle());
    EXPECT_EQ(NyDbHandle(0xC), database->getNamedObjectsDictionaryId().getHandle());
    EXPECT_GT(database->dbImpl()->numClasses(), 0u);
    // The header variables were read: the handle seed lies above the root objects.
    EXPECT_GT(database->handseed().value(), 0xCu);
    // The fixed header's code page and versions reach the database.
    EXPECT_EQ(database->dbImpl()->m_DWGCODEPAGE, bytes[19] | bytes[20] << 8);
    EXPECT_EQ(database->dbImpl()->m_fileVersion, int(version));
    ++loaded;
  }
  EXPECT_GT(loaded, 10);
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
  EXPECT_EQ(loader->isA(), NyDwgR18FileLoader::desc());

  // Later versions get the AC1024 loader.
  std::memcpy(bytes.data(), "AC1032", 6);
  loader = nyDbLoadIOModule()->createLoader(stream.get(), false);
  ASSERT_FALSE(loader.isNull());
  EXPECT_EQ(loader->isA(), NyDwgR24FileLoader::desc());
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

TEST_F(R18LoaderTest, Ac1024ContainerTexts)
{
  struct Case
  {
    const char* name;
    bool wide32;
    Bytes bytes;
    std::wstring expected;
    NyUInt64 consumed;
  } cases[] = {
      {"16-bit count 0", false, {0, 0}, L"", 2},
      {"16-bit count 1: only the terminator", false, {1, 0, 0, 0}, L"", 4},
      {"16-bit count 3", false, {3, 0, 'a', 0, 0xE9, 0, 0, 0}, L"a\x00E9", 8},
      {"32-bit count 1 byte", true, {1, 0, 0, 0, 'x'}, L"", 4},
      {"32-bit count 5 bytes: two units, the fifth byte left",
       true,
       {5, 0, 0, 0, 'a', 0, 'b', 0, 'c'},
       L"ab",
       8},
  };
  for (const Case& c : cases)
  {
    NySmartPtr<NyDwgR24FileLoader> loader =
        NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject();
    Bytes bytes = c.bytes;
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    loader->setStream(stream.get());
    NyString text = c.wide32 ? loader->rdString32() : loader->rdString16();
    EXPECT_EQ(std::wstring(text.c_str()), c.expected) << c.name;
    EXPECT_EQ(stream->tell(), c.consumed) << c.name;
  }

  // A count beyond the stream fails before anything is allocated.
  Bytes hostile = {0xFF, 0xFF, 0xFF, 0x7F};
  NySmartPtr<NyDwgR24FileLoader> loader =
      NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject();
  loader->setStream(NyFlatMemStream::createNew(hostile.data(), hostile.size()).get());
  EXPECT_THROW(loader->rdString32(), NyError);
}

TEST_F(R18LoaderTest, DamagedDrawingsFailCleanly)
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2004.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "no " << path;
  const Bytes original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::mt19937 gen(18);
  for (int round = 0; round < 40; ++round)
  {
    Bytes bytes = original;
    if (round < 10)
      bytes.resize(size_t(gen() % original.size()));
    else
      for (int flips = 0; flips < 1 + round % 4; ++flips)
        bytes[gen() % bytes.size()] ^= NyUInt8(1 + gen() % 255);
    NyDbDatabasePtr database = NyDbDatabase::createObject(nullptr);
    NySmartPtr<NyDwgR18FileLoader> loader =
        NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
    loader->setStream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    loader->setDwgVersion(NyDb::kDHL_1800);
    loader->setDatabase(database.get());
    try
    {
      loader->beginLoad(database.get(), nullptr);
    }
    catch (const NyError&)
    {
      // Any kit error is a clean failure; a crash or another exception is not.
    }
  }
}

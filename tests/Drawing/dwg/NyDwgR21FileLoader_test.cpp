// Tests of the AC1021 loader: the real drawing's structure, missing required sections, and the
// 16-bit texts of the information sections.
#include "../DrawingTestSupport.h"
#include "DwgR21TestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbIOModule.h"
#include "NyDwgR21FileLoader.h"
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class R21Loader : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadIOModule());
    database = NyDbDatabase::createObject(nullptr);
  }
  void TearDown() override
  {
    loader = nullptr;
    if (!database.isNull()) database->setFileLoader(nullptr);
    database = nullptr;
    DrawingTest::TearDown();
  }
  // A loader over the bytes, bound to nothing yet.
  void open(std::vector<NyUInt8>& bytes, int version = NyDb::kDHL_1021)
  {
    stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    loader = NyRxObjectImpl<NyDwgR21FileLoader>::createObject();
    loader->setStream(stream.get());
    loader->setDwgVersion(version, 0);
  }
  NyResult load()
  {
    try
    {
      loader->beginLoad(database.get(), nullptr);
    }
    catch (const NyError& e)
    {
      return e.code();
    }
    return eOk;
  }

  NySmartPtr<NyDbDatabase> database;
  NyStreamBufPtr stream;
  NyDwgR21FileLoaderPtr loader;
};
} // namespace

TEST_F(R21Loader, RealDrawingOpensWithObjectMapClassesAndHeader)
{
  const std::string path = exampleDrawing2007();
  if (path.empty()) GTEST_SKIP() << "shared drawings folder absent: " << QV_SHARED_DATA;
  std::vector<NyUInt8> bytes = readWholeFile(path);
  open(bytes);
  loader->setMultithreadedLoad(true, 2);
  const NyResult loaded = load();
  ASSERT_EQ(eOk, loaded);
  // The root objects keep their usual handles, waiting for their records.
  EXPECT_EQ(NyDbHandle(1), database->getBlockTableId().getHandle());
  EXPECT_EQ(NyDbHandle(2), database->getLayerTableId().getHandle());
  EXPECT_EQ(NyDbHandle(0xC), database->getNamedObjectsDictionaryId().getHandle());
  EXPECT_GT(database->dbImpl()->numClasses(), 0u);
  for (NyUInt32 i = 0; i < database->dbImpl()->numClasses(); ++i)
    if (NyRxClass* cls = database->dbImpl()->classAt(static_cast<int>(500 + i)))
      EXPECT_FALSE(cls->name().isEmpty()) << "class " << 500 + i;
  // The object map lists the drawing's handles, all below the handle seed of the header.
  NyUInt64 mapped = 0, highest = 0;
  database->dbImpl()->m_pHandleTree->forEach(
      [&](NyDbStub* stub)
      {
        if (!stub->flags(NyDbStub::kUnloaded)) return;
        ++mapped;
        highest = std::max(highest, static_cast<NyUInt64>(stub->handle()));
      });
  EXPECT_GT(mapped, 100u);
  EXPECT_GT(static_cast<NyUInt64>(database->dbImpl()->m_handseed), highest);
  // A header value against the DXF of the same drawing, where the folder has it.
  std::ifstream dxf(path.substr(0, path.size() - 4) + ".dxf");
  std::string line, previous;
  while (std::getline(dxf, line))
  {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (previous == "$TEXTSIZE" && std::getline(dxf, line))
    {
      EXPECT_DOUBLE_EQ(std::stod(line), database->getTEXTSIZE());
      break;
    }
    previous = line;
  }
  EXPECT_FALSE(loader->objectsStream.isNull());
  // A multithreaded load gives every page of the objects section its own lock.
  NyRxObjectPtr objects = loader->sections()->getAt(NyString(NyDbNames::kDwgSectionObjects));
  NyDwgR21FileSection* section = static_cast<NyDwgR21FileSection*>(objects.get());
  ASSERT_GT(section->pageRecords().length(), 1u);
  for (NyUInt32 i = 0; i < section->pageRecords().length(); ++i)
    EXPECT_EQ(section->pageMutexes.at(i), section->pageRecords()[i].loadMutex) << "page " << i;
  EXPECT_EQ(loader->fileStream().get(), loader->stream()) << "the file is current again";
  EXPECT_EQ(0u, loader->securityFlags());
  // Object addresses are offsets into the objects section: one at or past its end is invalid.
  EXPECT_EQ(nullptr, loader->loadObject(int(loader->objectsStream->length())));
}

TEST_F(R21Loader, RequiredSectionsMissingNeedRecovery)
{
  // Hand-made files with some of the required sections; the first missing one ends the load.
  const std::vector<NyUInt8> emptyMap = {0x00, 0x02, 0x00, 0x00};
  struct Case
  {
    const char* what;
    std::vector<const wchar_t*> present;
  } cases[] = {
      {"no handles", {NyDbNames::kDwgSectionObjects, NyDbNames::kDwgSectionClasses}},
      {"no objects", {NyDbNames::kDwgSectionHandles, NyDbNames::kDwgSectionClasses}},
      {"no classes", {NyDbNames::kDwgSectionHandles, NyDbNames::kDwgSectionObjects}},
  };
  for (const Case& c : cases)
  {
    std::vector<SectionSpec> specs;
    for (const wchar_t* name : c.present)
      specs.push_back({name, emptyMap, 4, true, 0x100});
    // A listed section of length 0 counts as missing.
    specs.push_back({NyDbNames::kDwgSectionHeader, {}, 4, true, 0x100});
    NyStaticRxObject<GrowStream> file;
    writeFile(file, specs);
    open(file.bytes);
    EXPECT_EQ(eDwgNeedsRecovery, load()) << c.what;
    database = NyDbDatabase::createObject(nullptr);
  }
}

TEST_F(R21Loader, TextsOfTheInformationSections)
{
  struct Case
  {
    const char* what;
    bool wide;
    std::vector<NyUInt8> bytes;
    const wchar_t* text;
  } cases[] = {
      {"count 1: only the terminator", false, {1, 0, 0, 0}, L""},
      {"count 3", false, {3, 0, 'a', 0, 'b', 0, 0, 0}, L"ab"},
      {"count 0", false, {0, 0}, L""},
      {"byte count 7: three units", true, {7, 0, 0, 0, 'x', 0, 'y', 0, 'z', 0, 0}, L"xyz"},
      {"byte count 1", true, {1, 0, 0, 0, 0}, L""},
  };
  for (const Case& c : cases)
  {
    std::vector<NyUInt8> bytes = c.bytes;
    open(bytes);
    const NyString text = c.wide ? loader->rdString32() : loader->rdString16();
    EXPECT_EQ(NyString(c.text), text) << c.what;
  }
  // A count beyond the data is refused before anything is read.
  std::vector<NyUInt8> cut = {0xFF, 0x7F, 'a', 0};
  open(cut);
  EXPECT_THROW(loader->rdString16(), NyError);
}

TEST_F(R21Loader, TheModuleChoosesThisLoaderForAc1021Files)
{
  std::vector<NyUInt8> bytes(0x480, 0);
  for (const char* head : {"AC1021", "AC701a"})
  {
    std::memcpy(bytes.data(), head, 6);
    NyStreamBufPtr in = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    NyDbFilerControllerPtr controller = nyDbLoadIOModule()->createLoader(in.get(), false);
    ASSERT_FALSE(controller.isNull()) << head;
    EXPECT_NE(nullptr, NyDwgR21FileLoader::cast(controller.get())) << head;
    EXPECT_EQ(NyString(L"NyDwgR21FileLoader"), controller->isA()->name()) << head;
  }
}

TEST_F(R21Loader, HeaderOnlyAndVbaProject)
{
  const std::string path = exampleDrawing2007();
  if (path.empty()) GTEST_SKIP() << "shared drawings folder absent: " << QV_SHARED_DATA;
  std::vector<NyUInt8> bytes = readWholeFile(path);
  open(bytes);
  NySmartPtr<NyDbDatabase> header;
  ASSERT_EQ(eOk, errorOf([&] { header = loader->loadHeaderOnly(nullptr); }));
  ASSERT_FALSE(header.isNull());
  EXPECT_GT(static_cast<NyUInt64>(header->dbImpl()->m_handseed), 0xCu);
  // The drawing has no VBA project: nothing is asked of it for 0 bytes, more needs recovery.
  NyBinaryData vba;
  EXPECT_EQ(eOk, errorOf([&] { loader->loadVbaProject(0, vba); }));
  EXPECT_TRUE(vba.isEmpty());
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { loader->loadVbaProject(16, vba); }));
  header->setFileLoader(nullptr);
}

// Tests of the R13 to R15 loader's file structure: the file header with its locators and CRC,
// the object map, bounds of hostile input, and the real drawings of the shared data.
#include "../DrawingTestSupport.h"

#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabaseSummaryInfo.h"
#include "NyDbIOModule.h"
#include "NyDwgFileLoader.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"
#include "NyRxSystemServices.h"
#include "NyStreamWithCrc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

void put16(Bytes& out, NyUInt32 value)
{
  out.push_back(static_cast<NyUInt8>(value));
  out.push_back(static_cast<NyUInt8>(value >> 8));
}
void put32(Bytes& out, NyUInt32 value)
{
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

struct Locator
{
  NyUInt8 number;
  NyUInt32 address;
  NyUInt32 size;
};

// The file-header CRC mask the format applies for a record count.
NyUInt16 maskFor(size_t records)
{
  switch (records)
  {
  case 3:
    return 0xA598;
  case 4:
    return 0x8101;
  case 5:
    return 0x3CC4;
  case 6:
    return 0x8461;
  default:
    return 0;
  }
}

// An AC1015 file header with the locators; `applyMask` false stores the CRC without the
// format's mask (a header an old or broken writer made).
Bytes fileHeader(const std::vector<Locator>& locators, bool applyMask = true)
{
  Bytes out = {'A', 'C', '1', '0', '1', '5', 0, 0, 0, 0, 0};
  out.push_back(0x0F); // maintenance release
  out.push_back(0x01);
  put32(out, 0); // preview address
  out.push_back(0x1F);
  out.push_back(0x08);
  put16(out, 30); // code page
  put32(out, static_cast<NyUInt32>(locators.size()));
  for (const Locator& locator : locators)
  {
    out.push_back(locator.number);
    put32(out, locator.address);
    put32(out, locator.size);
  }
  NyUInt16 crc = nyDwgCrc16(0, out.data(), out.size());
  if (applyMask) crc ^= maskFor(locators.size());
  put16(out, crc);
  for (NyUInt8 b : {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5, 0x5E, 0x41, 0xE0, 0x5F, 0x9D,
                    0x3A, 0x4D, 0x00})
    out.push_back(b);
  return out;
}

// One object-map piece: size (big-endian, counting itself and the entries), the entries as
// (handle delta, address delta) modular characters, the CRC (big-endian, not checked).
void putPiece(Bytes& out, const std::vector<std::pair<NyUInt32, NyInt32>>& entries)
{
  Bytes body;
  for (const auto& entry : entries)
  {
    NyUInt32 handle = entry.first;
    do
    {
      NyUInt8 b = handle & 0x7F;
      handle >>= 7;
      if (handle) b |= 0x80;
      body.push_back(b);
    } while (handle);
    NyInt32 address = entry.second;
    const bool negative = address < 0;
    NyUInt32 magnitude = static_cast<NyUInt32>(negative ? -address : address);
    while (magnitude >= 0x40)
    {
      body.push_back(static_cast<NyUInt8>((magnitude & 0x7F) | 0x80));
      magnitude >>= 7;
    }
    body.push_back(static_cast<NyUInt8>(magnitude | (negative ? 0x40 : 0)));
  }
  const NyUInt32 size = static_cast<NyUInt32>(body.size() + 2);
  out.push_back(static_cast<NyUInt8>(size >> 8));
  out.push_back(static_cast<NyUInt8>(size));
  out.insert(out.end(), body.begin(), body.end());
  out.push_back(0);
  out.push_back(0);
}

class LoaderTest : public DrawingTest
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
    database = nullptr;
    DrawingTest::TearDown();
  }
  // A loader over the bytes, bound to the test's database; with `crc` the stream is wrapped as
  // beginLoad does when the host checks CRCs.
  void open(const Bytes& bytes, bool crc = true)
  {
    file = bytes;
    NyStreamBufPtr stream(NyFlatMemStream::createNew(file.data(), file.size()));
    if (crc) stream = NyStreamWithCrc16::createNew(stream.get());
    loader = NyRxObjectImpl<NyDwgFileLoader>::createObject();
    loader->setStream(stream.get());
    loader->setDwgVersion(NyDb::kDHL_1015);
    loader->setDatabase(database.get());
  }
  NyResult errorOf(void (NyDwgFileLoader::*step)())
  {
    try
    {
      (loader.get()->*step)();
    }
    catch (const NyError& error)
    {
      return error.code();
    }
    return eOk;
  }
  // The ids whose stubs wait for their objects.
  std::set<NyUInt64> unloadedHandles()
  {
    std::set<NyUInt64> handles;
    database->dbImpl()->m_pHandleTree->forEach(
        [&](NyDbStub* stub)
        {
          if (stub->flags(NyDbStub::kUnloaded))
            handles.insert(static_cast<NyUInt64>(stub->handle()));
        });
    return handles;
  }

  Bytes file;
  NyDbDatabasePtr database;
  NyDwgFileLoaderPtr loader;
};

const std::vector<Locator> kSixLocators = {{0, 0x100, 0x40}, {1, 0x200, 0x20}, {2, 0x300, 0x80},
                                           {3, 0x400, 0x35}, {4, 0x500, 4},    {5, 0x600, 0x10}};
} // namespace

TEST_F(LoaderTest, FileHeaderFillsTheLocatorsAndTheDatabaseVersion)
{
  open(fileHeader(kSixLocators));
  loader->readFileHeader();
  EXPECT_EQ(0x100u, loader->headerAddress);
  EXPECT_EQ(0x40u, loader->headerSize);
  EXPECT_EQ(0x200u, loader->classesAddress);
  EXPECT_EQ(0x300u, loader->objectMapAddress);
  EXPECT_EQ(0x80u, loader->objectMapSize);
  EXPECT_EQ(0x400u, loader->freeSpaceAddress);
  EXPECT_EQ(0x500u, loader->templateAddress);
  EXPECT_EQ(4u, loader->templateSize);
  EXPECT_EQ(0x600u, loader->auxHeaderAddress);
  int maintenance = 0;
  EXPECT_EQ(NyDb::kDHL_1015, loader->dwgVersion(&maintenance));
  EXPECT_EQ(15, maintenance);
  EXPECT_EQ(NyDb::kDHL_1015, database->dbImpl()->m_fileVersion);
  EXPECT_EQ(15, database->dbImpl()->m_fileMaintVersion);
  EXPECT_EQ(30, database->dbImpl()->m_DWGCODEPAGE);
}

TEST_F(LoaderTest, FileHeaderCrcWithoutTheMaskIsRejectedOnlyWhenChecked)
{
  open(fileHeader(kSixLocators, false), true);
  EXPECT_EQ(eDwgCRCError, errorOf(&NyDwgFileLoader::readFileHeader));
  open(fileHeader(kSixLocators, false), false);
  EXPECT_EQ(eOk, errorOf(&NyDwgFileLoader::readFileHeader));
  EXPECT_EQ(0x300u, loader->objectMapAddress);
  // Counts without a mask, and a changed byte.
  open(fileHeader({{2, 0x300, 0x80}, {0, 0x100, 0x40}}));
  EXPECT_EQ(eOk, errorOf(&NyDwgFileLoader::readFileHeader));
  Bytes damaged = fileHeader(kSixLocators);
  damaged[0x1A] ^= 0x01;
  open(damaged);
  EXPECT_EQ(eDwgCRCError, errorOf(&NyDwgFileLoader::readFileHeader));
}

TEST_F(LoaderTest, UnknownLocatorRecordsAreSkipped)
{
  open(fileHeader({{7, 0x999, 0x999}, {2, 0x300, 0x80}, {9, 1, 1}}));
  loader->readFileHeader();
  EXPECT_EQ(0x300u, loader->objectMapAddress);
  EXPECT_EQ(0u, loader->headerAddress);
}

TEST_F(LoaderTest, LocatorCountsAndTruncatedHeadersEndInErrorsNotCrashes)
{
  // A record count the file cannot hold.
  Bytes huge = fileHeader(kSixLocators);
  huge[0x15] = 0xFF;
  huge[0x16] = 0xFF;
  huge[0x17] = 0xFF;
  huge[0x18] = 0x7F;
  open(huge);
  EXPECT_EQ(eDwgNeedsRecovery, errorOf(&NyDwgFileLoader::readFileHeader));
  // Every cut of the header fails with an error.
  const Bytes whole = fileHeader(kSixLocators);
  for (size_t cut : {0u, 5u, 0x12u, 0x19u, 0x30u, 0x4Fu})
  {
    open(Bytes(whole.begin(), whole.begin() + cut));
    EXPECT_NE(eOk, errorOf(&NyDwgFileLoader::readFileHeader)) << "cut at " << cut;
  }
}

TEST_F(LoaderTest, ObjectMapPutsAResolverIntoEveryListedId)
{
  Bytes bytes = fileHeader({{2, 0x80, 0}});
  bytes.resize(0x80, 0);
  // Handles 1, 2, 5 at addresses 0x10, 0x30, 0x28; then a second piece restarting at 0, then
  // the closing piece of size 2.
  putPiece(bytes, {{1, 0x10}, {1, 0x20}, {3, -8}});
  putPiece(bytes, {{0x20, 0x40}});
  putPiece(bytes, {});
  open(bytes);
  loader->readFileHeader();
  loader->readObjectMap();
  EXPECT_EQ((std::set<NyUInt64>{1, 2, 5, 0x20}), unloadedHandles());
  NyDbObjectId id = database->getNyDbObjectId(NyDbHandle(5));
  ASSERT_FALSE(id.isNull());
  EXPECT_TRUE(id.stub()->holdsResolver());
  EXPECT_TRUE(id.isUnloaded());
}

TEST_F(LoaderTest, AnObjectMapOfOnlyTheClosingPieceListsNothing)
{
  Bytes bytes = fileHeader({{2, 0x80, 2}});
  bytes.resize(0x80, 0);
  putPiece(bytes, {});
  open(bytes);
  loader->readFileHeader();
  loader->readObjectMap();
  EXPECT_TRUE(unloadedHandles().empty());
}

TEST_F(LoaderTest, ObjectMapsOutsideOrCutShortFailCleanly)
{
  // The locator points past the end of the file.
  Bytes outside = fileHeader({{2, 0x10000, 2}});
  open(outside);
  loader->readFileHeader();
  EXPECT_EQ(eDwgNeedsRecovery, errorOf(&NyDwgFileLoader::readObjectMap));
  // A piece longer than the rest of the file.
  Bytes longPiece = fileHeader({{2, 0x80, 2}});
  longPiece.resize(0x80, 0);
  longPiece.push_back(0x7F);
  longPiece.push_back(0xF0);
  longPiece.push_back(0x01);
  open(longPiece);
  loader->readFileHeader();
  EXPECT_EQ(eDwgNeedsRecovery, errorOf(&NyDwgFileLoader::readObjectMap));
  // A modular character that never ends.
  Bytes endless = fileHeader({{2, 0x80, 2}});
  endless.resize(0x80, 0);
  endless.push_back(0);
  endless.push_back(20);
  for (int i = 0; i < 18; ++i)
    endless.push_back(0xFF);
  endless.resize(endless.size() + 4, 0);
  open(endless);
  loader->readFileHeader();
  EXPECT_EQ(eDwgNeedsRecovery, errorOf(&NyDwgFileLoader::readObjectMap));
}

// ---------------------------------------------------------------------------------------------
// Real drawings

namespace
{
std::string drawingsFolder()
{
  return std::string(QV_SHARED_DATA) + "/drawings/";
}

bool exists(const std::string& path)
{
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

Bytes readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The handles a drawing's listing names ("Handle (RO) = "1CA"").
std::set<NyUInt64> listedHandles(const std::string& path)
{
  std::set<NyUInt64> handles;
  std::ifstream in(path);
  std::string line;
  const std::regex pattern("Handle \\(RO\\) = \"([0-9A-Fa-f]+)\"");
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_search(line, match, pattern))
      handles.insert(std::stoull(match[1].str(), nullptr, 16));
  return handles;
}

// The value of a header variable of an ASCII DXF file (two lines below its name); empty when
// the file or the variable is missing.
std::string dxfHeaderValue(const std::string& path, const std::string& name)
{
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line))
  {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != name) continue;
    std::string code, value;
    std::getline(in, code);
    std::getline(in, value);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const size_t start = value.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : value.substr(start);
  }
  return std::string();
}

// The R13 to R15 drawings of the shared data with their listings (empty when none).
std::vector<std::pair<std::string, std::string>> r15Drawings()
{
  std::vector<std::pair<std::string, std::string>> found;
  const std::string folder = drawingsFolder();
  for (const char* name : {"example_r13.dwg", "example_r14.dwg", "example_2000.dwg",
                           "sample_2000.dwg", "r14/v.dwg", "r14/Leader.dwg"})
    if (exists(folder + name)) found.push_back({folder + name, ""});
  for (const char* name : {"Arc", "Line", "Circle", "Ellipse", "Point", "Polygon", "Donut",
                           "Multiline", "PolyLine3D", "ConstructionLine", "Helix"})
  {
    const std::string base = folder + "2000/" + name;
    if (exists(base + ".dwg")) found.push_back({base + ".dwg", base + ".txt"});
  }
  return found;
}
} // namespace

TEST_F(LoaderTest, RealDrawingsOpenWithTheirObjectMapsAndCrcs)
{
  const auto drawings = r15Drawings();
  if (drawings.empty()) GTEST_SKIP() << "no R13-R15 drawings under " << drawingsFolder();
  for (const auto& drawing : drawings)
  {
    SCOPED_TRACE(drawing.first);
    database = NyDbDatabase::createObject(nullptr);
    const Bytes bytes = readAll(drawing.first);
    ASSERT_GT(bytes.size(), 0x40u);
    const std::string head(bytes.begin(), bytes.begin() + 6);
    open(bytes);
    loader->setDwgVersion(dwgVersionFromHeaderName(head.c_str()));
    ASSERT_NO_THROW(loader->readFileHeader());
    ASSERT_NO_THROW(loader->readObjectMap());
    const std::set<NyUInt64> mapped = unloadedHandles();
    EXPECT_GT(mapped.size(), 10u);
    if (!drawing.second.empty())
      for (NyUInt64 handle : listedHandles(drawing.second))
        EXPECT_EQ(1u, mapped.count(handle)) << std::hex << "handle " << handle;
  }
}

TEST_F(LoaderTest, RealDrawingsReadTheirClassesAndHeaderVariables)
{
  const auto drawings = r15Drawings();
  if (drawings.empty()) GTEST_SKIP() << "no R13-R15 drawings under " << drawingsFolder();
  for (const auto& drawing : drawings)
  {
    SCOPED_TRACE(drawing.first);
    database = NyDbDatabase::createObject(nullptr);
    const Bytes bytes = readAll(drawing.first);
    const std::string head(bytes.begin(), bytes.begin() + 6);
    open(bytes, true);
    loader->setDwgVersion(dwgVersionFromHeaderName(head.c_str()));
    try
    {
      loader->beginLoad(database.get(), nullptr);
    }
    catch (const NyError& e)
    {
      ADD_FAILURE() << static_cast<const char*>(e.description());
      continue;
    }
    // The root objects every drawing of these versions keeps under the same handles, still
    // waiting for their records.
    EXPECT_EQ(NyDbHandle(1), database->getBlockTableId().getHandle());
    EXPECT_EQ(NyDbHandle(2), database->getLayerTableId().getHandle());
    EXPECT_EQ(NyDbHandle(0xC), database->getNamedObjectsDictionaryId().getHandle());
    EXPECT_TRUE(database->getBlockTableId().isUnloaded());
    EXPECT_GT(database->dbImpl()->numClasses(), 0u);
    for (NyUInt32 i = 0; i < database->dbImpl()->numClasses(); ++i)
      if (NyRxClass* cls = database->dbImpl()->classAt(static_cast<int>(500 + i)))
        EXPECT_FALSE(cls->name().isEmpty()) << "class " << 500 + i;
    // The DXF of the same drawing gives the header values to compare.
    const std::string dxf = drawing.first.substr(0, drawing.first.size() - 4) + ".dxf";
    // The handle seed lies above every handle of the object map.
    const std::set<NyUInt64> mapped = unloadedHandles();
    ASSERT_FALSE(mapped.empty());
    EXPECT_GT(static_cast<NyUInt64>(database->dbImpl()->m_handseed), *mapped.rbegin());
    const std::string ltscale = dxfHeaderValue(dxf, "$LTSCALE");
    if (!ltscale.empty()) EXPECT_DOUBLE_EQ(std::stod(ltscale), database->getLTSCALE());
    database->setFileLoader(nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Sections of the later layouts

namespace
{
void putText16(Bytes& out, const char* text)
{
  const size_t length = std::strlen(text);
  put16(out, static_cast<NyUInt32>(length + 1));
  out.insert(out.end(), text, text + length);
  out.push_back(0);
}

// A summary information section with the eight texts, and `count` custom properties of which
// `pairs` are present.
Bytes summaryInfo(NyInt16 count, int pairs)
{
  Bytes out;
  for (const char* text :
       {"Title", "Subject", "Author", "Keys", "Comments", "Saver", "Rev 3", "http://base/"})
    putText16(out, text);
  for (int i = 0; i < 6; ++i)
    put32(out, 0x1000 + i);
  put16(out, static_cast<NyUInt16>(count));
  for (int i = 0; i < pairs; ++i)
  {
    putText16(out, i == 0 ? "Client" : "Job");
    putText16(out, i == 0 ? "ACME" : "42");
  }
  return out;
}
} // namespace

TEST_F(LoaderTest, SummaryInformationFillsTheDatabasesProperties)
{
  open(summaryInfo(2, 2), false);
  loader->readSummaryInfo();
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(database.get());
  EXPECT_EQ(NyString(L"Title"), info->title());
  EXPECT_EQ(NyString(L"Author"), info->author());
  EXPECT_EQ(NyString(L"http://base/"), info->hyperlinkBase());
  ASSERT_EQ(2, info->customInfoCount());
  NyString key, value;
  info->getCustomInfo(1, key, value);
  EXPECT_EQ(NyString(L"Job"), key);
  EXPECT_EQ(NyString(L"42"), value);
  EXPECT_TRUE(loader->stream()->isEof());
}

TEST_F(LoaderTest, SummaryInformationCountsNeverReadPastTheSection)
{
  open(summaryInfo(0, 0), false);
  loader->readSummaryInfo();
  EXPECT_EQ(0, nyGetSummaryInfo(database.get())->customInfoCount());
  // A negative count reads pairs until the section ends, then fails; so does a count larger
  // than the pairs present.
  open(summaryInfo(-1, 1), false);
  EXPECT_NE(eOk, errorOf(&NyDwgFileLoader::readSummaryInfo));
  open(summaryInfo(5, 1), false);
  EXPECT_NE(eOk, errorOf(&NyDwgFileLoader::readSummaryInfo));
}

TEST_F(LoaderTest, AuxiliaryHeaderItemWidthsFollowTheVersion)
{
  // Items 3, 7 and 9 are 4 bytes wide from AC1032 on, 2 bytes before.
  for (int version : {NyDb::kDHL_1027, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    const NyUInt32 wide = version > NyDb::kDHL_1027 ? 4 : 2;
    Bytes bytes(3 + 2 + wide, 0xEE);
    put32(bytes, 77); // save count
    bytes.resize(bytes.size() + 12 + 2 + wide + 2 + wide + 12 + 20 + 8 + 8 + 4, 0xEE);
    put32(bytes, 0xABCD); // the value the writers emit again
    bytes.resize(bytes.size() + 4 + 32, 0xEE);
    bytes.resize(bytes.size() + 5, 0x11); // bytes after the last item
    open(bytes, false);
    loader->setDwgVersion(version);
    loader->readAuxHeader();
    EXPECT_EQ(77u, database->dbImpl()->m_saveCount);
    EXPECT_EQ(0xABCDu, database->dbImpl()->m_auxHeaderMark);
    EXPECT_TRUE(loader->stream()->isEof());
  }
}

TEST_F(LoaderTest, ObjFreeSpaceKeepsTheApproximateObjectCount)
{
  Bytes bytes;
  for (int i = 0; i < 4; ++i)
    put32(bytes, 9);
  put32(bytes, 1234);
  bytes.push_back(2);
  bytes.resize(bytes.size() + 16, 0);
  open(bytes, false);
  loader->readObjFreeSpace();
  EXPECT_EQ(1234u, loader->approxObjectCount());
  EXPECT_TRUE(loader->stream()->isEof());
  // Pairs announced but missing end in the stream's error.
  bytes.resize(bytes.size() - 8);
  open(bytes, false);
  EXPECT_NE(eOk, errorOf(&NyDwgFileLoader::readObjFreeSpace));
}

TEST_F(LoaderTest, DamagedOrCutRealDrawingsFailWithClearErrors)
{
  const std::string path = drawingsFolder() + "2000/Line.dwg";
  if (!exists(path)) GTEST_SKIP() << "missing " << path;
  const Bytes whole = readAll(path);
  const auto beginLoad = [&](const Bytes& bytes)
  {
    database = NyDbDatabase::createObject(nullptr);
    open(bytes, true);
    loader->setDwgVersion(NyDb::kDHL_1015);
    NyResult result = eOk;
    try
    {
      loader->beginLoad(database.get(), nullptr);
    }
    catch (const NyError& e)
    {
      result = e.code();
    }
    database->setFileLoader(nullptr);
    return result;
  };
  ASSERT_EQ(eOk, beginLoad(whole));
  const NyUInt32 header = loader->headerAddress;
  // A changed byte inside the header variables fails their CRC.
  Bytes damaged = whole;
  damaged[header + 16 + 4 + 10] ^= 0x20;
  EXPECT_EQ(eDwgCRCError, beginLoad(damaged));
  // A header section claiming more bytes than the file holds.
  Bytes oversized = whole;
  oversized[header + 16 + 3] = 0x7F;
  EXPECT_EQ(eInvalidInput, beginLoad(oversized));
  // Every cut of the file ends in an error, never a crash or a hang.
  for (size_t cut = 0; cut < whole.size(); cut += whole.size() / 23 + 1)
    EXPECT_NE(eOk, beginLoad(Bytes(whole.begin(), whole.begin() + cut))) << "cut at " << cut;
}

TEST_F(LoaderTest, TemplateSectionSetsMetricMeasurementOnly)
{
  for (NyUInt16 value : {0, 1, 7})
  {
    Bytes bytes = fileHeader({{4, 0x80, 6}});
    bytes.resize(0x80, 0);
    put32(bytes, 0xFFFFFFFF);
    put16(bytes, value);
    open(bytes);
    database->dbImpl()->m_MEASUREMENT = 0;
    loader->readFileHeader();
    loader->readTemplate();
    EXPECT_EQ(value == 1 ? 1 : 0, database->getMEASUREMENT()) << value;
  }
  // A template beyond the end of the file.
  open(fileHeader({{4, 0x8000, 6}}));
  loader->readFileHeader();
  EXPECT_EQ(eInvalidInput, errorOf(&NyDwgFileLoader::readTemplate));
}

// Tests of reading objects from the objects section of paged drawings (AC1018 to AC1032): the
// record of every handle of the object map, the AC1024 object stream, and whole reads.
#include "../DrawingTestSupport.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbEntitiesModule.h"
#include "NyDbHostAppServices.h"
#include "NyDbIOModule.h"
#include "NyDbStub.h"
#include "NyDwgR18FileLoader.h"
#include "NyDwgR21FileLoader.h"
#include "NyDwgR21FileSplitStream.h"
#include "NyDwgR18PagedStream.h"
#include "NyFlatMemStream.h"
#include "NyHandleTree.h"
#include "NyStreamWithCrc.h"
#include "PagedFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace PagedFileTestSupport;

class PagedObjectsTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    module = nyDbLoadIOModule();
    ASSERT_NE(nullptr, module);
    // The entity classes of the built-in class table, as the converter has them.
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
  }
  NyDbIOModule* module = nullptr;
};

// Every paged drawing of the shared folder, with the AC1021 example.
std::vector<std::string> drawings()
{
  std::vector<std::string> files = pagedDrawings();
  const std::string r21 = std::string(QV_SHARED_DATA) + "/drawings/example_2007.dwg";
  if (std::ifstream(r21)) files.insert(files.begin() + 1, r21);
  return files;
}

NyUInt32 byteAt(NyStreamBuf* s)
{
  return s->getByte();
}

// Object map of the handles section: (handle, record offset) pairs.
std::vector<std::pair<NyUInt64, NyInt64>> objectMap(NyStreamBuf* handles)
{
  std::vector<std::pair<NyUInt64, NyInt64>> map;
  handles->seek(0, 0);
  while (handles->tell() + 2 <= handles->length())
  {
    NyUInt32 size = byteAt(handles) << 8;
    size |= byteAt(handles);
    if (size <= 2) break;
    const NyUInt64 end = handles->tell() + size - 2;
    NyUInt64 handle = 0;
    NyInt64 address = 0;
    while (handles->tell() < end)
    {
      NyUInt64 delta = 0;
      NyUInt32 b = 0;
      for (int shift = 0;; shift += 7)
      {
        b = byteAt(handles);
        delta |= NyUInt64(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
      }
      handle += delta;
      NyInt64 offset = 0;
      int shift = 0;
      for (;; shift += 7)
      {
        b = byteAt(handles);
        if (!(b & 0x80)) break;
        offset |= NyInt64(b & 0x7F) << shift;
      }
      // The last byte carries the sign in bit 6.
      offset |= NyInt64(b & 0x3F) << shift;
      if (b & 0x40) offset = -offset;
      address += offset;
      map.emplace_back(handle, address);
    }
    handles->seek(2, 1); // piece CRC
  }
  return map;
}

// The paged loader of the version, its objects and handles section streams once beginLoad ran.
struct OpenedDrawing
{
  NyDbDatabasePtr database;
  NyStreamBufPtr file;
  NySmartPtr<NyDwgFileLoader> loader;
  NyStreamBufPtr objects;
  NyStreamBufPtr handles;
  int version = 0;
};

bool openDrawing(Bytes& bytes, OpenedDrawing& d)
{
  std::string head(bytes.begin(), bytes.begin() + 6);
  d.version = dwgVersionFromHeaderName(head.c_str());
  d.database = NyDbDatabase::createObject(nullptr);
  d.file = NyFlatMemStream::createNew(bytes.data(), bytes.size());
  NySmartPtr<NyDwgR18FileLoader> r18;
  NySmartPtr<NyDwgR21FileLoader> r21;
  if (d.version == NyDb::kDHL_1800)
    d.loader = r18 = NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
  else if (d.version <= NyDb::kDHL_1021)
    d.loader = r21 = NyRxObjectImpl<NyDwgR21FileLoader, NyDwgR21FileLoader>::createObject();
  else
    d.loader = r18 = NySmartPtr<NyDwgR18FileLoader>(
        NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject());
  d.loader->setStream(d.file.get());
  d.loader->setDwgVersion(d.version);
  d.loader->setDatabase(d.database.get());
  d.loader->beginLoad(d.database.get(), nullptr);
  if (r18)
  {
    d.objects = r18->m_objectsStream;
    d.handles = NyStreamBufPtr(r18->section(NyString(L"AcDb:Handles")));
  }
  else
  {
    d.objects = r21->objectsStream;
    d.handles = NyStreamBuf::cast(r21->sections()->getAt(NyString(L"AcDb:Handles")).get());
  }
  return !d.objects.isNull() && !d.handles.isNull();
}
} // namespace

// The 2-bit coded type of the AC1024 object stream: every band of type numbers reads back, and a
// code cut short by the end of the data is an improper read.
TEST_F(PagedObjectsTest, Ac1024TypeCodesRoundTrip)
{
  NyStaticRxObject<NyDbHostAppServices> host;
  NyDbDatabasePtr database = NyDbDatabase::createObject(&host);
  NySmartPtr<NyDwgR18FileLoader> loader(
      NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject());
  loader->setDwgVersion(NyDb::kDHL_1032);
  loader->setDatabase(database.get());
  const struct
  {
    NyUInt16 type;
    NyUInt64 bits;
  } cases[] = {{0, 10},     {1, 10},     {0xFF, 10},  {0x100, 18}, {0x1EF, 18},
               {0x1F0, 10}, {0x1F3, 10}, {0x2EF, 10}, {0x2F0, 18}, {0xFFFF, 18}};
  for (const auto& c : cases)
  {
    NyBinaryData data;
    NyStaticRxObject<NyDwgR24FileSplitStream> out;
    out.attachForWrite(&data, loader.get());
    out.writeType(c.type);
    EXPECT_EQ(c.bits, out.bitPosition()) << "type " << c.type;
    out.wrBool(true);
    out.close();
    NyStaticRxObject<NyDwgR24FileSplitStream> in;
    in.attachForRead(&data, loader.get());
    EXPECT_EQ(c.type, in.readType()) << "type " << c.type;
    EXPECT_TRUE(in.rdBool());
  }
  // Codes 11 read as 10; a type that the data cuts off raises.
  NyBinaryData raw;
  raw.resize(3);
  raw[0] = 0xCD; // code 11, then the six high bits of the low byte 0x34
  raw[1] = 0x00;
  raw[2] = 0x00;
  NyStaticRxObject<NyDwgR24FileSplitStream> in;
  in.attachForRead(&raw, loader.get());
  EXPECT_EQ(NyUInt16(0x0034), in.readType());
  NyBinaryData shortData;
  shortData.resize(1);
  shortData[0] = 0x80; // code 10 with 6 bits left
  in.attachForRead(&shortData, loader.get());
  EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { in.readType(); }));
}

// An object written through the AC1024 stream reads back from the record alone: the handle part
// starts where the writer says the data ends, and the texts come from the string part.
TEST_F(PagedObjectsTest, Ac1024RecordPartsReadBack)
{
  NyDbDatabasePtr database = NyDbDatabase::createObject(nullptr);
  NySmartPtr<NyDwgR18FileLoader> loader(
      NyRxObjectImpl<NyDwgR24FileLoader, NyDwgR24FileLoader>::createObject());
  loader->setDwgVersion(NyDb::kDHL_1027);
  loader->setDatabase(database.get());
  for (const NyString& text : {NyString(), NyString(L"abc"), NyString(L"a longer text")})
  {
    SCOPED_TRACE(static_cast<const char*>(text));
    NyBinaryData data, handles;
    NyStaticRxObject<NyDwgR24FileSplitStream> out;
    out.attachForWriteSplit(&data, &handles, loader.get());
    out.writeType(0x1F5);
    out.wrInt16(7);
    if (!text.isEmpty()) out.wrString(text);
    out.wrInt32(-3);
    out.handleStream()->wrHandleWithCode(5, 0x2A7);
    out.close();
    const NyUInt64 dataEnd = out.dataEnd();
    ASSERT_LE(dataEnd, NyUInt64(data.length()) * 8);
    // The writer appends the handle bytes (code, count and two value bytes) after the data bits.
    EXPECT_EQ((dataEnd + 7) / 8 + 3, NyUInt64(data.length()));

    NyStaticRxObject<NyDwgR24FileSplitStream> in;
    in.attachForRead(&data, loader.get());
    in.setHandleStart(dataEnd);
    in.splitHandles();
    EXPECT_EQ(0x1F5, in.readType());
    EXPECT_EQ(7, in.rdInt16());
    if (!text.isEmpty()) EXPECT_EQ(text, in.rdString());
    EXPECT_EQ(-3, in.rdInt32());
    // The data part ends before the string part: nothing is left to read.
    EXPECT_EQ(in.endBits(), in.tell());
    NyUInt64 handle = 0;
    EXPECT_EQ(0x50, in.handleStream()->rdHandleWithCode(handle) & 0xF0);
    EXPECT_EQ(0x2A7u, handle);
  }
}

// Every handle of the object map has its record in the objects section: the record's CRC checks,
// the record names the same handle, and its size fits the section.
TEST_F(PagedObjectsTest, EveryMappedHandleHasACheckedRecord)
{
  std::vector<std::string> files = drawings();
  if (files.empty()) GTEST_SKIP() << "no paged drawings under " << QV_SHARED_DATA;
  for (const std::string& path : files)
  {
    SCOPED_TRACE(path);
    Bytes bytes = readFile(path);
    OpenedDrawing d;
    ASSERT_EQ(eOk, errorOf([&] { ASSERT_TRUE(openDrawing(bytes, d)); }));
    const auto map = objectMap(d.handles.get());
    ASSERT_FALSE(map.empty());
    NySmartPtr<NyStreamWithCrc16> records = NyStreamWithCrc16::createNew(d.objects.get());
    const bool r24 = d.version >= NyDb::kDHL_2400a;
    int bad = 0;
    for (const auto& entry : map)
    {
      const NyInt64 address = entry.second;
      if (address < 0 || NyUInt64(address) >= records->length())
      {
        ADD_FAILURE() << "handle " << std::hex << entry.first << " at " << address;
        continue;
      }
      records->seek(address, 0);
      records->crc = 0xC0C1;
      NyUInt64 size = 0;
      for (int word = 0, shift = 0; word < (r24 ? 5 : 2); ++word, shift += 15)
      {
        NyUInt32 low = records->getByte();
        NyUInt32 value = low | NyUInt32(records->getByte()) << 8;
        size |= NyUInt64(value & 0x7FFF) << shift;
        if (!(value & 0x8000)) break;
      }
      NyUInt64 handleBits = 0;
      if (r24)
        for (int shift = 0;; shift += 7)
        {
          NyUInt32 b = records->getByte();
          handleBits |= NyUInt64(b & 0x7F) << shift;
          if (!(b & 0x80)) break;
        }
      if (size + 2 > records->length() - records->tell() || handleBits > size * 8)
      {
        ADD_FAILURE() << "handle " << std::hex << entry.first << " record size " << std::dec
                      << size;
        continue;
      }
      NyBinaryData record;
      record.resize(NyUInt32(size));
      records->getBytes(record.data(), NyUInt32(size));
      NyUInt8 crc[2];
      records->getBytes(crc, 2);
      if (records->crc != 0)
      {
        if (++bad < 5) ADD_FAILURE() << "CRC of handle " << std::hex << entry.first;
        continue;
      }
      // The record's own handle, through the object stream of the version.
      NyUInt64 own = 0;
      NyResult read = errorOf(
          [&]
          {
            if (d.version == NyDb::kDHL_1800)
            {
              NyStaticRxObject<NyDwgFileSplitStream> s;
              s.attachForRead(&record, d.loader.get());
              s.readType();
              s.splitHandles();
              own = s.rdDbHandle().value();
            }
            else if (!r24)
            {
              NyStaticRxObject<NyDwgR21FileSplitStream> s;
              s.attachForRead(&record, d.loader.get());
              s.readType();
              s.splitHandles();
              own = s.rdDbHandle().value();
            }
            else
            {
              NyStaticRxObject<NyDwgR24FileSplitStream> s;
              s.attachForRead(&record, d.loader.get());
              s.setHandleStart(size * 8 - handleBits);
              s.splitHandles();
              s.readType();
              own = s.rdDbHandle().value();
            }
          });
      EXPECT_EQ(eOk, read) << "handle " << std::hex << entry.first;
      EXPECT_EQ(entry.first, own) << "record at " << address;
    }
    EXPECT_EQ(0, bad);
    d.database->setFileLoader(nullptr);
  }
}

// An offset at or past the end of the objects section names no record: each paged loader answers
// no object and raises nothing; the first record of the map still loads after it.
TEST_F(PagedObjectsTest, OffsetsPastTheObjectsSectionGiveNoObject)
{
  std::vector<std::string> files = drawings();
  if (files.empty()) GTEST_SKIP() << "no paged drawings under " << QV_SHARED_DATA;
  std::vector<int> versionsSeen;
  for (const std::string& path : files)
  {
    Bytes bytes = readFile(path);
    OpenedDrawing d;
    ASSERT_EQ(eOk, errorOf([&] { ASSERT_TRUE(openDrawing(bytes, d)); }));
    // One drawing of each loader is enough.
    const int kind = d.version == NyDb::kDHL_1800 ? 0 : d.version <= NyDb::kDHL_1021 ? 1 : 2;
    if (std::find(versionsSeen.begin(), versionsSeen.end(), kind) != versionsSeen.end())
    {
      d.database->setFileLoader(nullptr);
      continue;
    }
    versionsSeen.push_back(kind);
    SCOPED_TRACE(path);
    const int end = int(d.objects->length());
    for (int offset : {end, end + 1})
    {
      NyDbObject* object = nullptr;
      EXPECT_EQ(eOk, errorOf([&] { object = d.loader->loadObject(offset); }));
      EXPECT_EQ(nullptr, object);
    }
    const auto map = objectMap(d.handles.get());
    ASSERT_FALSE(map.empty());
    NyDbObjectPtr first;
    first.attach(d.loader->loadObject(int(map.front().second)));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(map.front().first, NyUInt64(first->objectId().getHandle()));
    first = nullptr;
    d.database->setFileLoader(nullptr);
  }
  EXPECT_EQ(3u, versionsSeen.size());
}

namespace
{
// Host services that keep the warnings of the objects that did not load.
class CountingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString& message) override { warnings.push_back(message); }
  std::vector<NyString> warnings;
};
} // namespace

// Whole reads through the module: the objects whose class is registered load, at least as many
// per file as when these floors were taken; the failures are listed by class.
TEST_F(PagedObjectsTest, WholeDrawingsLoadTheirObjects)
{
  const std::map<std::string, int> floors = {
      // Objects of registered classes that loaded when these floors were taken.
      {"example_2004.dwg", 383},   {"example_2007.dwg", 378},    {"example_2010.dwg", 375},
      {"example_2013.dwg", 347},   {"example_2018.dwg", 348},    {"sample_2018.dwg", 117},
      {"2004/Polygon.dwg", 164},   {"2004/Helix.dwg", 163},      {"2004/Constraints.dwg", 169},
      {"2004/material.dwg", 183},  {"2004/Multiline.dwg", 163},  {"2004/Text.dwg", 164},
      {"2004/circle.dwg", 164},    {"2004/HatchG.dwg", 172},     {"2004/Arc.dwg", 164},
      {"2004/Donut.dwg", 164},     {"2004/Underlay.dwg", 157},   {"2004/Point.dwg", 165},
      {"2004/Line.dwg", 164},      {"2004/PolyLine3D.dwg", 170}, {"2004/Polyline.dwg", 164},
      {"2004/Surface.dwg", 177},   {"2004/Ellipse.dwg", 164},    {"2004/ConstructionLine.dwg", 165},
      {"2004/Spline.dwg", 163},    {"2004/Leader.dwg", 180},     {"2004/RAY.dwg", 164},
      {"2010/Polygon.dwg", 163},   {"2010/Helix.dwg", 162},      {"2010/Constraints.dwg", 165},
      {"2010/Multiline.dwg", 162}, {"2010/Text.dwg", 163},       {"2010/circle.dwg", 163},
      {"2010/Arc.dwg", 163},       {"2010/Donut.dwg", 163},      {"2010/Point.dwg", 164},
      {"2010/Line.dwg", 163},      {"2010/PolyLine3D.dwg", 169}, {"2010/Polyline.dwg", 163},
      {"2010/Ellipse.dwg", 163},   {"2010/gh209_1.dwg", 152},    {"2010/ConstructionLine.dwg", 164},
      {"2010/Spline.dwg", 162},    {"2010/Leader.dwg", 179},     {"2010/RAY.dwg", 163},
  };
  std::vector<std::string> files = drawings();
  const std::string sample = std::string(QV_SHARED_DATA) + "/drawings/";
  if (files.empty()) GTEST_SKIP() << "no paged drawings under " << QV_SHARED_DATA;
  std::map<std::string, int> failuresByClass;
  for (const std::string& path : files)
  {
    SCOPED_TRACE(path);
    Bytes bytes = readFile(path);
    CountingHost host;
    NyDbDatabasePtr database = NyDbDatabase::createObject(&host);
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
    NyResult result = errorOf(
        [&]
        { module->readDrawing(database.get(), stream.get(), false, nullptr, NyString(), false); });
    const std::string name = path.substr(sample.size());
    int loaded = 0, proxies = 0, waiting = 0;
    if (result == eOk)
      database->dbImpl()->m_pHandleTree->forEach(
          [&](NyDbStub* stub)
          {
            if (stub->flags(NyDbStub::kUnloaded))
            {
              if (stub->slot()) ++waiting;
              return;
            }
            NyDbObject* object = NyDbObject::cast(stub->slot());
            if (!object) return;
            const NyString cls = object->isA()->name();
            if (cls == L"AcDbProxyEntity" || cls == L"AcDbProxyObject")
              ++proxies;
            else
              ++loaded;
          });
    for (const NyString& warning : host.warnings)
    {
      std::string text = static_cast<const char*>(warning);
      // The class name stands in angle brackets; the cause and the handle vary.
      const size_t open = text.find('<'), close = text.find('>', open);
      failuresByClass[open == std::string::npos || close == std::string::npos
                          ? text.substr(0, text.rfind(" ("))
                          : text.substr(open + 1, close - open - 1)]++;
    }
    std::printf("[ objects  ] %-36s %s loaded %d, proxies %d, unread %d, warnings %d\n",
                name.c_str(), result == eOk ? "ok" : "FAILED", loaded, proxies, waiting,
                int(host.warnings.size()));
    // The paged streams deliver every record whole: no object fails on its record's CRC or size.
    for (const NyString& warning : host.warnings)
      EXPECT_EQ(-1, warning.find(L"CRC")) << static_cast<const char*>(warning);
    // Blocks, references, their markers, viewports and the view records read in every version.
    for (const NyString& warning : host.warnings)
      for (const wchar_t* cls :
           {L"<AcDbBlockTableRecord>", L"<AcDbBlockReference>", L"<AcDbBlockBegin>",
            L"<AcDbBlockEnd>", L"<AcDbSequenceEnd>", L"<AcDbViewport>",
            L"<AcDbViewportTableRecord>", L"<AcDbViewTableRecord>", L"<AcDbUCSTableRecord>",
            L"<AcDbRegAppTableRecord>", L"<AcDbDimStyleTableRecord>"})
        EXPECT_EQ(-1, warning.find(cls)) << static_cast<const char*>(warning);
    auto floor = floors.find(name);
    EXPECT_EQ(eOk, result);
    if (floor != floors.end())
      EXPECT_GE(loaded, floor->second) << name << " loads fewer objects than before";
    EXPECT_EQ(0, waiting);
  }
  for (const auto& failure : failuresByClass)
    std::printf("[ failures ] %4d x %s\n", failure.second, failure.first.c_str());
}

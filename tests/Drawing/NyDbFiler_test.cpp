// Tests of the filer bases: group-code kinds, the optional DXF writers, result-buffer items
// through a DXF filer, and the in-memory DWG copy filer.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbFilerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A DXF filer over a list of groups: writes append, reads take the next group.
class ListDxfFiler : public NyStaticRxObject<NyDbDxfFiler>
{
public:
  struct Group
  {
    int code;
    NyResBufPtr value;
  };
  std::vector<Group> groups;
  size_t next = 0;
  NyDbDatabase* db = nullptr;

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbDatabase* database() const override { return db; }
  int nextItem() override { return groups.at(next).code; }

  const NyResBuf& current() { return *groups.at(next++).value; }
  void rdString(NyString& value) override { value = current().getString(); }
  bool rdBool() override { return current().getBool(); }
  NyInt8 rdInt8() override { return current().getInt8(); }
  NyInt16 rdInt16() override { return current().getInt16(); }
  NyInt32 rdInt32() override { return current().getInt32(); }
  NyInt64 rdInt64() override { return current().getInt64(); }
  NyUInt8 rdUInt8() override { return static_cast<NyUInt8>(current().getInt8()); }
  NyUInt16 rdUInt16() override { return static_cast<NyUInt16>(current().getInt16()); }
  NyUInt32 rdUInt32() override { return static_cast<NyUInt32>(current().getInt32()); }
  NyUInt64 rdUInt64() override { return static_cast<NyUInt64>(current().getInt64()); }
  NyDbHandle rdHandle() override { return current().getHandle(); }
  NyDbObjectId rdObjectId() override { return current().getObjectId(db); }
  double rdAngle() override { return current().getDouble(); }
  double rdDouble() override { return current().getDouble(); }
  void rdPoint2d(NyGePoint2d& value) override { value = current().getPoint2d(); }
  void rdPoint3d(NyGePoint3d& value) override { value = current().getPoint3d(); }
  void rdVector2d(NyGeVector2d& value) override { value = current().getVector2d(); }
  void rdVector3d(NyGeVector3d& value) override { value = current().getVector3d(); }
  void rdScale3d(NyGeScale3d&) override {}
  void rdBinaryChunk(NyBinaryData& value) override { value = current().getBinaryChunk(); }

  NyResBufPtr add(int code)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    groups.push_back({code, item});
    return item;
  }
  void wrName(int code, const NyString& value) override { add(code)->setString(value); }
  void wrString(int code, const NyString& value) override { add(code)->setString(value); }
  void wrBool(int code, bool value) override { add(code)->setBool(value); }
  void wrInt8(int code, NyInt8 value) override { add(code)->setInt8(value); }
  void wrUInt8(int code, NyUInt8 value) override { add(code)->setInt8(static_cast<NyInt8>(value)); }
  void wrInt16(int code, NyInt16 value) override { add(code)->setInt16(value); }
  void wrUInt16(int code, NyUInt16 value) override
  {
    add(code)->setInt16(static_cast<NyInt16>(value));
  }
  void wrInt32(int code, NyInt32 value) override { add(code)->setInt32(value); }
  void wrUInt32(int code, NyUInt32 value) override
  {
    add(code)->setInt32(static_cast<NyInt32>(value));
  }
  void wrInt64(int code, NyInt64 value) override { add(code)->setInt64(value); }
  void wrUInt64(int code, NyUInt64 value) override
  {
    add(code)->setInt64(static_cast<NyInt64>(value));
  }
  void wrHandle(int code, const NyDbHandle& value) override { add(code)->setHandle(value); }
  void wrObjectId(int code, const NyDbObjectId& value) override { add(code)->setObjectId(value); }
  void wrAngle(int code, double value, int) override { add(code)->setDouble(value); }
  void wrDouble(int code, double value, int) override { add(code)->setDouble(value); }
  void wrPoint2d(int code, const NyGePoint2d& value, int) override { add(code)->setPoint2d(value); }
  void wrPoint3d(int code, const NyGePoint3d& value, int) override { add(code)->setPoint3d(value); }
  void wrVector2d(int code, const NyGeVector2d& value, int) override
  {
    add(code)->setVector2d(value);
  }
  void wrVector3d(int code, const NyGeVector3d& value, int) override
  {
    add(code)->setVector3d(value);
  }
  void wrScale3d(int code, const NyGeScale3d&, int) override { add(code); }
  void wrBinaryChunk(int code, const NyUInt8* bytes, NyUInt32 count) override
  {
    NyBinaryData data;
    data.resize(count);
    for (NyUInt32 i = 0; i < count; ++i)
      data[i] = bytes[i];
    add(code)->setBinaryChunk(data);
  }
};
} // namespace

class NyDbFilerTest : public DrawingTest
{
};

TEST(NyDxfCodeTypeTest, KindsOfGroupCodes)
{
  const struct
  {
    int code;
    int kind;
  } cases[] = {{-6, 0},   {-5, 0},   {-4, 2},    {-3, 0},    {-2, 15},   {-1, 14},  {0, 2},
               {5, 12},   {8, 1},    {9, 2},     {10, 9},    {40, 7},    {50, 8},   {62, 5},
               {80, 0},   {90, 6},   {100, 2},   {103, 0},   {105, 12},  {160, 18}, {170, 5},
               {210, 9},  {220, 7},  {222, 9},   {230, 7},   {270, 5},   {280, 4},  {290, 3},
               {310, 10}, {320, 13}, {330, 14},  {340, 15},  {350, 16},  {360, 17}, {370, 5},
               {390, 13}, {420, 6},  {440, 6},   {460, 7},   {470, 2},   {479, 2},  {480, 0},
               {999, 2},  {1000, 2}, {1003, 11}, {1004, 10}, {1005, 12}, {1006, 0}, {1010, 9},
               {1040, 7}, {1043, 0}, {1070, 5},  {1071, 6},  {5000, 0},  {5001, 7}, {5006, 15},
               {5007, 0}, {5010, 6}, {5011, 0},  {5020, 2},  {5021, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(c.kind, nyDxfCodeType(c.code)) << "group code " << c.code;
}

TEST_F(NyDbFilerTest, OptionalWritersSkipDefaults)
{
  ListDxfFiler filer;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  filer.wrDoubleOpt(40, 1.0, 1.0);
  filer.wrDoubleOpt(41, nan, nan);
  filer.wrDoubleOpt(42, 2.0, nan);
  filer.wrPoint3dOpt(10, NyGePoint3d(1e-11, 0, -1e-11), NyGePoint3d());
  filer.wrPoint3dOpt(11, NyGePoint3d(1e-9, 0, 0), NyGePoint3d());
  filer.wrStringOpt(1, NyString());
  filer.wrStringOpt(2, NyString(L"x"));
  filer.wrInt16Opt(70, 0, 0);
  filer.wrInt16Opt(71, 3, 0);
  filer.wrObjectIdOpt(330, NyDbObjectId());
  filer.wrSubclassMarker(NyString(L"AcDbEntity"));
  filer.wrEmbeddedObjectStart();
  std::vector<int> written;
  for (const auto& group : filer.groups)
    written.push_back(group.code);
  EXPECT_EQ((std::vector<int>{41, 42, 11, 2, 71, 100, 101}), written);
  EXPECT_EQ(NyString(L"AcDbEntity"), filer.groups[5].value->getString());
  EXPECT_EQ(NyString(L"Embedded Object"), filer.groups[6].value->getString());
}

TEST_F(NyDbFilerTest, FilerWithoutControllerAnswersTheCurrentVersion)
{
  ListDxfFiler filer;
  int maintenance = 0;
  EXPECT_EQ(33, filer.NyDbFiler::dwgVersion(&maintenance));
  EXPECT_EQ(55, maintenance);
  EXPECT_EQ(nullptr, filer.NyDbFiler::database());
  EXPECT_THROW(filer.filerStatus(), NyError);
  EXPECT_THROW(filer.atEndOfObject(), NyError);
  EXPECT_FALSE(filer.includesDefaultValues());
}

TEST_F(NyDbFilerTest, ResultBufferItemsMoveThroughDxfFilers)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  ListDxfFiler source;
  source.db = db.get();
  source.wrObjectId(330, id);
  source.wrDouble(40, 2.5, -1);
  source.wrString(1, NyString(L"text"));
  source.wrPoint3d(10, NyGePoint3d(1, 2, 3), -1);
  source.add(-3);

  // An id group arrives as the id's handle, and goes out again as the id of that handle.
  NyResBufPtr item = source.nextResBuf();
  EXPECT_EQ(330, item->restype());
  EXPECT_EQ(id.getHandle(), item->getHandle());
  ListDxfFiler target;
  target.db = db.get();
  target.writeResBuf(item.get());
  EXPECT_EQ(id, target.groups.at(0).value->getObjectId(db.get()));

  target.copyItem(&source);
  target.copyItem(&source);
  target.copyItem(&source);
  ASSERT_EQ(4u, target.groups.size());
  EXPECT_DOUBLE_EQ(2.5, target.groups[1].value->getDouble());
  EXPECT_EQ(NyString(L"text"), target.groups[2].value->getString());
  EXPECT_DOUBLE_EQ(3.0, target.groups[3].value->getPoint3d().z);
  // A code without a kind copies nothing.
  target.copyItem(&source);
  EXPECT_EQ(4u, target.groups.size());
}

TEST_F(NyDbFilerTest, CopyFilerRoundTripsEveryValueKind)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(db.get());
  EXPECT_EQ(NyDb::kCopyFiler, filer.filerType());
  filer.wrBool(true);
  filer.wrInt8(-5);
  filer.wrUInt8(250);
  filer.wrInt16(-30000);
  filer.wrInt32(-2000000000);
  filer.wrInt64(-9000000000LL);
  filer.wrDouble(3.25);
  filer.wrString(NyString(L"h\u00e9llo"));
  filer.wrDbHandle(NyDbHandle(0x1F));
  filer.wrHardOwnershipId(id);
  filer.wrSoftPointerId(NyDbObjectId());
  filer.wrPoint2d(NyGePoint2d(1, 2));
  filer.wrPoint3d(NyGePoint3d(1, 2, 3));
  filer.wrVector3d(NyGeVector3d(0, 0, 1));
  filer.wrScale3d(NyGeScale3d(2, 3, 4));
  const NyUInt64 written = filer.tell();
  EXPECT_EQ(1u + 1 + 1 + 2 + 4 + 8 + 8 + (2 + 5 * 4) + 8 + 8 + 8 + 16 + 24 + 24 + 24, written);

  filer.rewind();
  EXPECT_TRUE(filer.rdBool());
  EXPECT_EQ(-5, filer.rdInt8());
  EXPECT_EQ(250, filer.rdUInt8());
  EXPECT_EQ(-30000, filer.rdInt16());
  EXPECT_EQ(-2000000000, filer.rdInt32());
  EXPECT_EQ(-9000000000LL, filer.rdInt64());
  EXPECT_EQ(3.25, filer.rdDouble());
  EXPECT_EQ(NyString(L"h\u00e9llo"), filer.rdString());
  EXPECT_EQ(NyDbHandle(0x1F), filer.rdDbHandle());
  EXPECT_EQ(id, filer.rdHardOwnershipId());
  EXPECT_TRUE(filer.rdSoftPointerId().isNull());
  EXPECT_EQ(2.0, filer.rdPoint2d().y);
  EXPECT_EQ(3.0, filer.rdPoint3d().z);
  EXPECT_EQ(1.0, filer.rdVector3d().z);
  EXPECT_EQ(4.0, filer.rdScale3d().sz);
  try
  {
    filer.rdInt8();
    FAIL() << "read past the end";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eEndOfFile, e.code());
  }
}

TEST_F(NyDbFilerTest, CopyFilerStringsAreLimitedTo65535Characters)
{
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  const NyString longest(L'x', 65535);
  filer.wrString(longest);
  filer.rewind();
  EXPECT_EQ(65535, filer.rdString().getLength());
  // A longer string would come back cut: it is refused instead.
  try
  {
    filer.wrString(NyString(L'y', 65536));
    FAIL() << "a string of 65536 characters was written";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eStringTooLong, e.code());
  }
  // A string read back ends at its first zero character.
  NyStaticRxObject<NyDbDwgCopyFiler> other;
  const NyUInt16 count = 3;
  const NyUInt32 chars[3] = {L'a', 0, L'b'};
  other.wrBytes(&count, 2);
  other.wrBytes(chars, 12);
  other.rewind();
  EXPECT_EQ(NyString(L"a"), other.rdString());
}

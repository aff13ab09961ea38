// Tests of the file streams: handle references (absolute and relative), split records with their
// data size slot, reported references and saved positions.
#include "../DrawingTestSupport.h"
#include "DwgStreamTestSupport.h"
#include "NyDwgFileStream.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef std::vector<std::pair<NyDbObjectId, int>> References;

class NyDwgFileStreamTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    controller.setDatabase(db.get());
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  // The id of a handle, made when the database has none.
  NyDbObjectId idOf(NyUInt64 handle) { return db->getNyDbObjectId(NyDbHandle(handle), true); }

  NySmartPtr<NyDbDatabase> db;
  NyStaticRxObject<TestDwgController> controller;
};

struct RelativeCase
{
  NyUInt64 target;
  NyUInt64 base;
  const char* expected;
};

TEST_F(NyDwgFileStreamTest, RelativeReferencesWriteTheShortestForm)
{
  const RelativeCase cases[] = {
      {0x11, 0x10, "01100000"},                     // next handle: code 6, no bytes
      {0x0F, 0x10, "10000000"},                     // previous: code 8
      {0x1000, 0x10, "10100010 00001111 11110000"}, // code 10 with 0x0FF0
      {0x10, 0x1000, "01000001 00010000"},          // absolute: the difference is longer
      {0x10, 0x10, "11000000"},                     // equal: code 12 with nothing
      {0x20, 0x10, "10100001 00010000"},            // code 10 with 0x10
      {0x10, 0x30, "11000001 00100000"},            // code 12 with 0x20
      {0, 0x30, "01000000"},                        // null target: absolute 0
      {0x123456, 0x100, "10100011 00010010 00110011 01010110"}, // code 10, three bytes
  };
  for (const RelativeCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " base " << c.base);
    NyBinaryData buffer;
    NyStaticRxObject<NyDwgFileSplitStream> out;
    out.attachForWrite(&buffer, &controller);
    out.writeRelativeRef(c.target, c.base);
    NyUInt64 written = out.tell();
    out.close();
    EXPECT_EQ(bits(c.expected), bitString(buffer, written));

    // Read back inline against the base object: the target's id.
    NyStaticRxObject<NyDwgFileSplitStream> in;
    in.setHandleStreamSeparate(false);
    in.attachForRead(&buffer, &controller);
    in.setCurrentObject(idOf(c.base));
    NyDbObjectId target = c.target ? idOf(c.target) : NyDbObjectId();
    EXPECT_EQ(target, in.rdSoftPointerId());
  }
}

TEST_F(NyDwgFileStreamTest, HandleReferenceCodes)
{
  NyDbObjectId base = idOf(0x40);
  const struct
  {
    const char* bytes;
    NyResult error;
    NyUInt64 handle;
    int kind;
  } cases[] = {
      {"00100001 01000001", eOk, 0x41, NyDb::kSoftOwnership},
      {"00110001 01000010", eOk, 0x42, NyDb::kHardOwnership},
      {"01000001 01000011", eOk, 0x43, NyDb::kSoftPointer},
      {"01010001 01000100", eOk, 0x44, NyDb::kHardPointer},
      {"01100000", eOk, 0x41, NyDb::kSoftPointer},
      {"10000000", eOk, 0x3F, NyDb::kSoftPointer},
      {"10100001 00000011", eOk, 0x43, NyDb::kSoftPointer},
      {"11000001 00000011", eOk, 0x3D, NyDb::kSoftPointer},
      {"00000001 01000001", eDwgNeedsRecovery, 0, 0},
      {"00010001 01000001", eDwgNeedsRecovery, 0, 0},
      {"01110000", eDwgNeedsRecovery, 0, 0},
      {"10010000", eDwgNeedsRecovery, 0, 0},
      {"10110000", eDwgNeedsRecovery, 0, 0},
      {"11010000", eDwgNeedsRecovery, 0, 0},
      {"11110000", eDwgNeedsRecovery, 0, 0},
      {"01001001 00000000", eDwgObjectImproperlyRead, 0, 0}, // nine handle bytes
  };
  for (NyUInt64 handle = 0x3D; handle <= 0x44; ++handle)
    idOf(handle);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.bytes);
    NyBinaryData data = bytesOfBits(c.bytes);
    NyStaticRxObject<NyDwgFileSplitStream> in;
    in.setHandleStreamSeparate(false);
    in.attachForRead(&data, &controller);
    in.setCurrentObject(base);
    int kind = -1;
    NyDbObjectId id;
    EXPECT_EQ(c.error, errorOf([&] { id = in.readHandleRef(&kind); }));
    if (c.error != eOk) continue;
    EXPECT_EQ(idOf(c.handle), id);
    EXPECT_EQ(c.kind, kind);
  }
}

// A record written in two runs: type, reserved data size, own handle and data; the references
// go to the handle run, which close appends after the data bits and whose start it stores.
TEST_F(NyDwgFileStreamTest, SplitRecordRoundTrip)
{
  // Objects of the database (an owned id must not be erased to be written); the pointed-to id
  // has a long handle.
  NyDbObjectId self = addObject(db.get());
  NyDbObjectId owned = addObject(db.get());
  NyDbObjectId pointed = idOf(0x1234);
  ASSERT_EQ(self.getHandle().value() + 1, owned.getHandle().value());
  ASSERT_LT(owned.getHandle().value(), 0x100u);
  owned.stub()->setOwnerId(NyDbObjectId());
  NyBinaryData data, handles;
  NyStaticRxObject<NyDwgFileSplitStream> out;
  out.attachForWriteSplit(&data, &handles, &controller);
  out.writeType(0x1F4);
  out.beginSizedData();
  out.wrDbHandle(self.getHandle());
  out.wrInt32(7);
  out.wrHardOwnershipId(owned);
  out.wrSoftOwnershipId(NyDbObjectId());
  out.wrString(L"text");
  out.wrHardPointerId(pointed);
  out.wrSoftPointerId(pointed);
  out.close();
  // Data: BS 0x1F4 (18 bits), RL (32), H of one byte (16), BL 7 (10), TV "text" (2+8+32).
  EXPECT_EQ(118u, out.dataBits());
  EXPECT_EQ(118u, out.handleStart());
  // Handles after the data: 3.1.owned, 2.0, 5.2.1234, 4.2.1234 (72 bits, whole bytes).
  EXPECT_EQ((118u + 72 + 7) / 8, data.length());
  std::string ownedBits;
  for (int bit = 7; bit >= 0; --bit)
    ownedBits += ((owned.getHandle().value() >> bit) & 1) ? '1' : '0';
  EXPECT_EQ(bits("00110001" + ownedBits +
                 "00100000 01010010 00010010 00110100 01000010 00010010 00110100"),
            bitString(data, 118 + 72).substr(118));
  ASSERT_EQ(1u, controller.references().size());
  EXPECT_EQ(owned, controller.references()[0].first);
  EXPECT_EQ(NyDb::kHardOwnership, controller.references()[0].second);
  controller.clearReferences();

  NyStaticRxObject<NyDwgFileSplitStream> in;
  in.attachForRead(&data, &controller);
  EXPECT_EQ(0x1F4, in.readType());
  in.splitHandles();
  EXPECT_EQ(118u, in.handleStart());
  EXPECT_EQ(118u, in.endBits());
  in.setCurrentObject(in.idForHandle(in.rdDbHandle().value()));
  EXPECT_EQ(self, in.currentObject());
  NyDwgStreamPositions saved = in.savePositions();
  EXPECT_EQ(~NyUInt64(0), saved.text);
  EXPECT_EQ(7, in.rdInt32());
  EXPECT_EQ(owned, in.rdHardOwnershipId());
  EXPECT_TRUE(in.rdSoftOwnershipId().isNull());
  EXPECT_EQ(NyString(L"text"), in.rdString());
  EXPECT_EQ(pointed, in.rdHardPointerId());
  EXPECT_EQ(pointed, in.rdSoftPointerId());
  EXPECT_EQ(in.endBits(), in.tell());
  // The owned object learned its owner; the soft pointer was not reported.
  EXPECT_EQ(self, owned.stub()->ownerId());
  References expected = {{owned, NyDb::kHardOwnership},
                         {NyDbObjectId(), NyDb::kHardOwnership},
                         {pointed, NyDb::kHardPointer}};
  EXPECT_EQ(expected, controller.references());

  // Back to the saved positions: the same values again.
  in.restorePositions(saved);
  EXPECT_EQ(7, in.rdInt32());
  EXPECT_EQ(owned, in.rdHardOwnershipId());
}

TEST_F(NyDwgFileStreamTest, OneRunStreamKeepsReferencesInline)
{
  NyDbObjectId target = idOf(0x77);
  NyBinaryData data;
  NyStaticRxObject<NyDwgFileSplitStream> out;
  out.attachForWrite(&data, &controller);
  EXPECT_FALSE(out.isHandleStreamSeparate());
  out.wrInt16(3);
  out.wrHardPointerId(target);
  out.wrInt16(4);
  NyUInt64 written = out.tell();
  out.close();
  EXPECT_EQ(bits("01 00000011 01010001 01110111 01 00000100"), bitString(data, written));

  NyStaticRxObject<NyDwgFileSplitStream> in;
  in.setHandleStreamSeparate(false);
  in.attachForRead(&data, &controller);
  in.splitHandles(); // reads no size
  EXPECT_EQ(0u, in.tell());
  EXPECT_EQ(3, in.rdInt16());
  EXPECT_EQ(target, in.rdHardPointerId());
  EXPECT_EQ(4, in.rdInt16());
}

// The plain file stream reads absolute references inline and reports the kind of their code.
TEST_F(NyDwgFileStreamTest, PlainFileStreamReferences)
{
  NyDbObjectId a = idOf(0x21);
  NyBinaryData data = bytesOfBits("00110001 00100001 01010001 00100001 01000001 00100001 00000000");
  NyStaticRxObject<NyDwgFileStream> in;
  in.attachForRead(&data, &controller);
  EXPECT_EQ(NyDb::kFileFiler, in.filerType());
  EXPECT_TRUE(in.isPersistent());
  EXPECT_EQ(db.get(), in.database());
  EXPECT_EQ(a, in.rdSoftOwnershipId());
  EXPECT_EQ(a, in.rdHardPointerId());
  EXPECT_EQ(a, in.rdSoftPointerId());
  EXPECT_TRUE(in.rdHardOwnershipId().isNull());
  References expected = {
      {a, NyDb::kHardOwnership}, {a, NyDb::kHardPointer}, {NyDbObjectId(), NyDb::kSoftPointer}};
  EXPECT_EQ(expected, controller.references());
  // An unknown handle has no id; it is not created.
  NyStaticRxObject<NyDwgFileStream> other;
  other.attachForRead(&data, &controller);
  EXPECT_TRUE(other.idForHandle(0x999).isNull());
  EXPECT_TRUE(db->getNyDbObjectId(NyDbHandle(0x999)).isNull());
}

// A data size beyond the record is not taken as the end; the handle stream cannot move there.
TEST_F(NyDwgFileStreamTest, SplitWithBadDataSize)
{
  NyBinaryData data = bytesOfBits("11111111 11111111 00000000 00000000 10101010");
  NyStaticRxObject<NyDwgFileSplitStream> in;
  in.attachForRead(&data, &controller);
  EXPECT_EQ(eOutOfRange, errorOf([&] { in.splitHandles(); }));
  EXPECT_EQ(40u, in.endBits());
}

} // namespace

namespace
{
// A two-run record without a reserved size keeps its first bits; the handles still follow.
TEST_F(NyDwgFileStreamTest, SplitRecordWithoutSizeSlotKeepsItsData)
{
  NyBinaryData data, handles;
  NyStaticRxObject<NyDwgFileSplitStream> out;
  out.attachForWriteSplit(&data, &handles, &controller);
  out.wrRawLong(0xA5A5A5A5);
  out.wrHardPointerId(idOf(0x12));
  out.close();
  EXPECT_EQ(32u, out.handleStart());
  EXPECT_EQ(bits("10100101 10100101 10100101 10100101 01010001 00010010"), bitString(data, 48));
}
} // namespace

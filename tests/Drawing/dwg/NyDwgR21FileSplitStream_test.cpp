// Tests of the AC1021 object stream: the string part's size words, objects with and without
// texts written and taken apart again, and string parts appended to stored records.
#include "../DrawingTestSupport.h"
#include "DwgR21TestSupport.h"
#include "DwgStreamTestSupport.h"
#include "NyDwgR21FileSplitStream.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The raw 16-bit words of a stream's bits from a bit position, `count` of them.
std::vector<NyUInt16> wordsAt(NyBinaryData& bytes, NyUInt64 position, int count)
{
  NyStaticRxObject<NyDwgStream> in;
  in.openRead(&bytes);
  in.seek(NyInt64(position), 0);
  std::vector<NyUInt16> words;
  for (int i = 0; i < count; ++i)
    words.push_back(in.rdRawShort());
  return words;
}
// The streams need the runtime with the drawing classes.
class R21StringPart : public DrawingTest
{
};
} // namespace

TEST_F(R21StringPart, SizeWordsByVersion)
{
  struct Case
  {
    int version;
    NyUInt64 s;
    std::vector<NyUInt16> words;
  } cases[] = {
      {NyDb::kDHL_1021, 100, {0x0064}},
      {NyDb::kDHL_1021, 0x12345, {0x0002, 0xA345}},
      {NyDb::kDHL_1021, 0x7FFF, {0x7FFF}},
      {NyDb::kDHL_1021, 0x8000, {0x0001, 0x8000}},
      {NyDb::kDHL_1021, 13, {0x000D}},
      {NyDb::kDHL_1024, 0x12345, {0x0002, 0xA345}},
      {NyDb::kDHL_1024, 0x8000, {0x0001, 0x8000}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " size " << c.s);
    NyStaticRxObject<TestDwgController> controller(c.version);
    NyBinaryData out;
    NyStaticRxObject<NyDwgFileStream> stream;
    stream.setController(&controller);
    stream.openWrite(&out);
    // Three leading bits, so that nothing lies on a byte boundary.
    stream.wrBool(true);
    stream.wrBool(false);
    stream.wrBool(true);
    const std::vector<NyUInt8> bits((c.s + 7) / 8, 0xA5);
    writeStringPart(&stream, bits.data(), c.s);
    const NyUInt64 end = stream.bitPosition();
    // Exactly s bits, then the words, then the flag.
    ASSERT_EQ(3 + c.s + 16 * c.words.size() + 1, end);
    stream.close();
    EXPECT_EQ(c.words, wordsAt(out, 3 + c.s, int(c.words.size())));

    NyStaticRxObject<NyDwgFileStream> in;
    in.setController(&controller);
    in.openRead(&out);
    NyUInt64 at = end;
    NyUInt64 s = 0;
    readStringPartSize(&in, at, s);
    EXPECT_EQ(c.s, s);
    EXPECT_EQ(3 + c.s, at) << "the size words begin where the string part ends";
  }
  // No texts: the single flag bit 0.
  NyStaticRxObject<TestDwgController> controller(NyDb::kDHL_1021);
  NyBinaryData out;
  NyStaticRxObject<NyDwgFileStream> stream;
  stream.setController(&controller);
  stream.openWrite(&out);
  writeStringPart(&stream, nullptr, 0);
  EXPECT_EQ(1u, stream.bitPosition());
  stream.close();
  EXPECT_EQ(0, out[0] & 0x80);
}

TEST_F(R21StringPart, ObjectsRoundTrip)
{
  struct Case
  {
    const char* what;
    std::vector<const wchar_t*> texts;
  } cases[] = {
      {"no texts", {}},
      {"three texts", {L"abc", L"", L"z\u00e9\u4e2d"}},
      {"long text", {L"0123456789012345678901234567890123456789012345678901234567890123456789"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    NyStaticRxObject<TestDwgController> controller(NyDb::kDHL_1021);
    NyBinaryData data, handles;
    NyStaticRxObject<NyDwgR21FileSplitStream> out;
    out.attachForWriteSplit(&data, &handles, &controller);
    out.beginSizedData();
    out.wrInt16(7);
    for (const wchar_t* t : c.texts)
    {
      out.wrString(NyString(t));
      out.wrInt32(99);
    }
    out.handleStream()->wrRawChar(0x5C);
    out.close();

    NyStaticRxObject<NyDwgR21FileSplitStream> in;
    in.attachForRead(&data, &controller);
    in.locateParts();
    EXPECT_EQ(7, in.rdInt16());
    for (const wchar_t* t : c.texts)
    {
      EXPECT_EQ(NyString(t), in.rdString());
      EXPECT_EQ(99, in.rdInt32());
    }
    // The handle part starts at the data-size word's value, right after the flag bit.
    EXPECT_EQ(0x5C, in.handleStream()->rdRawChar());
    EXPECT_EQ(in.dataEnd(), in.handleStart());
    if (c.texts.empty())
    {
      // The data part ends with the flag bit 0 just before the handle part.
      EXPECT_EQ(in.dataEnd() - 1, in.stringStream()->endBits());
      EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { in.rdString(); }));
    }
    // Nothing of the data part is left: the next read runs into the string part's start.
    EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { in.rdInt32(); }));
  }
}

TEST_F(R21StringPart, SavedPositionsCoverTheStringPart)
{
  NyStaticRxObject<TestDwgController> controller(NyDb::kDHL_1021);
  NyBinaryData data, handles;
  NyStaticRxObject<NyDwgR21FileSplitStream> out;
  out.attachForWriteSplit(&data, &handles, &controller);
  out.beginSizedData();
  out.wrString(NyString(L"first"));
  out.wrString(NyString(L"second"));
  out.close();
  NyStaticRxObject<NyDwgR21FileSplitStream> in;
  in.attachForRead(&data, &controller);
  in.locateParts();
  const NyDwgStreamPositions saved = in.savePositions();
  EXPECT_EQ(NyString(L"first"), in.rdString());
  in.restorePositions(saved);
  EXPECT_EQ(NyString(L"first"), in.rdString());
  EXPECT_EQ(NyString(L"second"), in.rdString());
}

TEST_F(R21StringPart, AppendToStoredRecord)
{
  NyStaticRxObject<TestDwgController> controller(NyDb::kDHL_1021);
  NyBitData record, strings;
  record.setBitLength(10);
  record[0] = 0xFF;
  record[1] = 0xC0;
  strings.setBitLength(13);
  strings[0] = 0x12;
  strings[1] = 0x38;
  appendStringPart(record, strings);
  // 10 record bits, 13 string bits, one size word, the flag.
  ASSERT_EQ(10u + 13 + 16 + 1, record.bitLength());
  NyStaticRxObject<NyDwgFileStream> in;
  in.setController(&controller);
  in.openReadBits(&record);
  NyUInt64 end = record.bitLength();
  NyUInt64 s = 0;
  readStringPartSize(&in, end, s);
  EXPECT_EQ(13u, s);
  EXPECT_EQ(23u, end);
  in.seek(0, 0);
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(in.rdBool()) << "record bit " << i;
  // The string bits follow unchanged: 0001 0010 0011 1.
  const bool expected[13] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 1};
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(expected[i], in.rdBool()) << "string bit " << i;

  // Size words that run before the first bit are a read error, not a read outside the data.
  NyBitData broken;
  broken.setBitLength(9);
  broken[0] = 0xFF;
  broken[1] = 0x80;
  NyStaticRxObject<NyDwgFileStream> bad;
  bad.setController(&controller);
  bad.openReadBits(&broken);
  NyUInt64 at = 9;
  EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { readStringPartSize(&bad, at, s); }));
}

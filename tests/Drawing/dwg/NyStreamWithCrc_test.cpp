// Tests of the CRC wrapper streams and the measuring stream.
#include "NyDbDwgCopyFiler.h"
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyStreamWithCrc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const char kCheck[] = "123456789";

struct CrcCase
{
  const char* name;
  NyUInt16 seed;
  NyUInt16 expected;
};

TEST(NyDwgCrc, Crc16KnownValues)
{
  const CrcCase cases[] = {{"from 0", 0, 0xBB3D}, {"from C0C1", 0xC0C1, 0x7E6C}};
  for (const CrcCase& c : cases)
    EXPECT_EQ(c.expected, nyDwgCrc16(c.seed, kCheck, 9)) << c.name;
}

TEST(NyDwgCrc, Crc32KnownValueAndTableStart)
{
  EXPECT_EQ(0xCBF43926u, ~nyDwgCrc32(0xFFFFFFFFu, kCheck, 9));
  // One zero byte folded into 1 picks table entry 1 (CRC-16) and leaves it in the value.
  NyUInt8 zero = 0;
  EXPECT_EQ(0xC0C1, nyDwgCrc16(1, &zero, 1));
  EXPECT_EQ(0x77073096u, nyDwgCrc32(1, &zero, 1));
  EXPECT_EQ(0x990951BAu, nyDwgCrc32(3, &zero, 1));
}

// Bytes read one at a time and in bulk fold the same way, and a record followed by its stored
// CRC-16 leaves the wrapper at 0.
TEST(NyStreamWithCrc16, ReadingRecordAndItsCrcEndsAtZero)
{
  for (NyUInt16 seed : {NyUInt16(0), NyUInt16(0xC0C1)})
  {
    NyUInt16 stored = nyDwgCrc16(seed, kCheck, 9);
    NyUInt8 data[11];
    std::memcpy(data, kCheck, 9);
    data[9] = NyUInt8(stored);
    data[10] = NyUInt8(stored >> 8);
    NyStaticRxObject<NyFlatMemStream> flat(data, sizeof(data));
    NyStaticRxObject<NyStreamWithCrc16> crc(&flat, seed);
    NyUInt8 buffer[8];
    crc.getBytes(buffer, 4);
    for (int i = 4; i < 9; ++i)
      EXPECT_EQ(NyUInt8(kCheck[i]), crc.getByte());
    EXPECT_EQ(stored, crc.crc) << "seed " << seed;
    crc.getBytes(buffer, 2);
    EXPECT_EQ(0, crc.crc) << "seed " << seed;
    EXPECT_EQ(0, std::memcmp(buffer, data + 9, 2));
  }
}

// Writing folds before the bytes go out; writing the value as a little-endian word returns it to
// 0, and the wrapped stream receives exactly the bytes.
TEST(NyStreamWithCrc16, WritingRecordThenCrcEndsAtZero)
{
  NyStreamBufPtr memory = nyDbNewMemoryStream();
  NySmartPtr<NyStreamWithCrc16> crc = NyStreamWithCrc16::createNew(memory.get(), 0xC0C1);
  crc->putBytes(kCheck, 5);
  for (int i = 5; i < 9; ++i)
    crc->putByte(NyUInt8(kCheck[i]));
  NyUInt16 value = crc->crc;
  EXPECT_EQ(0x7E6C, value);
  crc->putByte(NyUInt8(value));
  crc->putByte(NyUInt8(value >> 8));
  EXPECT_EQ(0, crc->crc);
  EXPECT_EQ(11u, memory->length());
  EXPECT_EQ(11u, crc->tell());
  memory->rewind();
  NyUInt8 written[11];
  memory->getBytes(written, 11);
  EXPECT_EQ(0, std::memcmp(written, kCheck, 9));
  EXPECT_EQ(0x6C, written[9]);
  EXPECT_EQ(0x7E, written[10]);
}

TEST(NyStreamWithCrc32, HeaderBlockComplement)
{
  NyStreamBufPtr memory = nyDbNewMemoryStream();
  NyStaticRxObject<NyStreamWithCrc32> crc(memory.get(), 0xFFFFFFFFu);
  crc.putBytes(kCheck, 9);
  EXPECT_EQ(0xCBF43926u, ~crc.crc);
  crc.seek(0, 0);
  crc.crc = 0xFFFFFFFFu;
  NyUInt8 buffer[9];
  crc.getBytes(buffer, 3);
  for (int i = 3; i < 9; ++i)
    crc.getByte();
  EXPECT_EQ(0xCBF43926u, ~crc.crc);
}

// Positioning moves the wrapped stream but folds nothing; the skipped bytes are not counted.
TEST(NyStreamWithCrc16, SeekForwardsAndLeavesCrc)
{
  NyUInt8 data[9];
  std::memcpy(data, kCheck, 9);
  NyStaticRxObject<NyFlatMemStream> flat(data, sizeof(data));
  NyStaticRxObject<NyStreamWithCrc16> crc(&flat);
  crc.getByte();
  NyUInt16 afterOne = crc.crc;
  EXPECT_EQ(5u, crc.seek(4, 1));
  EXPECT_EQ(afterOne, crc.crc);
  EXPECT_EQ(5u, flat.tell());
  EXPECT_EQ(9u, crc.length());
  EXPECT_FALSE(crc.isEof());
  crc.getBytes(data, 4);
  EXPECT_TRUE(crc.isEof());
  EXPECT_EQ(nyDwgCrc16(afterOne, kCheck + 5, 4), crc.crc);
  crc.rewind();
  EXPECT_EQ(0u, flat.tell());
}

TEST(NyStreamWithCrc16, ReadPastEndPassesTheStreamError)
{
  NyUInt8 data[2] = {1, 2};
  NyStaticRxObject<NyFlatMemStream> flat(data, sizeof(data));
  NyStaticRxObject<NyStreamWithCrc16> crc(&flat);
  NyUInt8 buffer[3];
  try
  {
    crc.getBytes(buffer, 3);
    FAIL() << "read past the end did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eEndOfFile, e.code());
  }
  EXPECT_EQ(0, crc.crc);
}

TEST(NyMeasurementIo, CountsWritesOnly)
{
  NyMeasurementIo io;
  NyUInt8 ten[10] = {};
  io.putBytes(ten, 10);
  io.putByte(7);
  EXPECT_EQ(11u, io.tell());
  EXPECT_EQ(11u, io.length());
  EXPECT_TRUE(io.isEof());
  NyUInt8 buffer[2] = {5, 6};
  EXPECT_EQ(0, io.getByte());
  io.getBytes(buffer, 2);
  EXPECT_EQ(5, buffer[0]);
  EXPECT_EQ(11u, io.tell());
  for (auto seekCall :
       {+[](NyMeasurementIo& s) { s.seek(0, 0); }, +[](NyMeasurementIo& s) { s.rewind(); },
        +[](NyMeasurementIo& s) { s.truncate(); }})
  {
    try
    {
      seekCall(io);
      FAIL() << "positioning a measuring stream did not throw";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eNotApplicable, e.code());
    }
  }
}

} // namespace

// Tests of the flat memory stream: bounds of reads, writes and seeks over a caller's block.
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyRxRootScope.h"

#include <gtest/gtest.h>

namespace
{
NyResult failure(const std::function<void()>& action)
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}
} // namespace

TEST(NyFlatMemStreamTest, WritesFillTheBlockAndStopAtItsEnd)
{
  NyUInt8 block[10] = {};
  NyStaticRxObject<NyFlatMemStream> stream(block, 10, 0);
  const NyUInt8 bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  stream.putBytes(bytes, 10);
  EXPECT_TRUE(stream.isEof());
  EXPECT_EQ(10, block[9]);
  EXPECT_EQ(eEndOfFile, failure([&] { stream.putByte(11); }));
  EXPECT_EQ(eEndOfFile, failure([&] { stream.getByte(); }));
  NyUInt8 none = 0;
  stream.getBytes(&none, 0);
  EXPECT_EQ(10u, stream.tell());
}

TEST(NyFlatMemStreamTest, SeeksStayWithinTheLength)
{
  NyUInt8 block[8] = {};
  NyStaticRxObject<NyFlatMemStream> stream(block, 8, 4);
  EXPECT_EQ(12u, stream.length());
  EXPECT_EQ(4u, stream.tell());
  EXPECT_EQ(12u, stream.seek(0, 2));
  EXPECT_TRUE(stream.isEof());
  EXPECT_EQ(eEndOfFile, failure([&] { stream.seek(1, 2); }));
  EXPECT_EQ(eEndOfFile, failure([&] { stream.seek(-1, 0); }));
  EXPECT_EQ(12u, stream.tell());
  EXPECT_EQ(eInvalidInput, failure([&] { stream.seek(0, 3); }));
  EXPECT_EQ(eNotApplicable, failure([&] { stream.truncate(); }));
}

TEST(NyFlatMemStreamTest, ShortReadsCopyNothing)
{
  NyUInt8 block[4] = {1, 2, 3, 4};
  NyStaticRxObject<NyFlatMemStream> stream(block, 4, 0);
  stream.seek(2, 0);
  NyUInt8 out[4] = {9, 9, 9, 9};
  EXPECT_EQ(eEndOfFile, failure([&] { stream.getBytes(out, 3); }));
  EXPECT_EQ(9, out[0]);
  EXPECT_EQ(2u, stream.tell());
}

TEST(NyFlatMemStreamTest, CopiesRangesToAnotherStream)
{
  NyUInt8 source[6] = {1, 2, 3, 4, 5, 6};
  NyUInt8 target[6] = {};
  NyStaticRxObject<NyFlatMemStream> from(source, 6, 0);
  NyStaticRxObject<NyFlatMemStream> to(target, 6, 0);
  from.copyDataTo(&to, 1, 4);
  EXPECT_EQ(4u, from.tell());
  EXPECT_EQ(2, target[0]);
  EXPECT_EQ(4, target[2]);
  from.seek(4, 0);
  from.copyDataTo(&to);
  EXPECT_EQ(6, target[4]);
  EXPECT_EQ(eEndOfFile, failure([&] { from.copyDataTo(&to, 0, 7); }));
  EXPECT_EQ(eInvalidInput, failure([&] { from.copyDataTo(&to, 4, 2); }));
}

// Tests of the stream base: defaults built on the primitives, range copies in chunks, the
// base failures and the memory stream's names.
#include "NyStreamBuf.h"

#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyPathHelpers.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A stream over a byte vector that supplies only the primitives; it records read sizes.
class VectorStream : public NyStreamBuf
{
public:
  explicit VectorStream(size_t size = 0) : bytes(size)
  {
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<NyUInt8>(i * 7);
  }
  NyUInt64 length() override { return bytes.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyInt64 base = origin == 0 ? 0 : origin == 1 ? static_cast<NyInt64>(position) : bytes.size();
    position = static_cast<NyUInt64>(base + offset);
    return position;
  }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (position + count > bytes.size()) throw NyError(eEndOfFile);
    std::copy(bytes.begin() + position, bytes.begin() + position + count,
              static_cast<NyUInt8*>(buffer));
    position += count;
    reads.push_back(count);
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    const NyUInt8* p = static_cast<const NyUInt8*>(buffer);
    if (position + count > bytes.size()) bytes.resize(position + count);
    std::copy(p, p + count, bytes.begin() + position);
    position += count;
  }

  std::vector<NyUInt8> bytes;
  NyUInt64 position = 0;
  std::vector<NyUInt32> reads;
};

// Implements nothing.
class BareStream : public NyStreamBuf
{
};

NyResult codeOf(void (*call)(NyStreamBuf&), NyStreamBuf& stream)
{
  try
  {
    call(stream);
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}
} // namespace

TEST(NyStreamBufTest, DefaultsBuiltOnThePrimitives)
{
  NyStaticRxObject<VectorStream> stream(10);
  EXPECT_EQ(0u, stream.tell());
  EXPECT_FALSE(stream.isEof());
  stream.seek(3, 0);
  EXPECT_EQ(21, stream.getByte());
  EXPECT_EQ(4u, stream.tell());
  stream.seek(0, 2);
  EXPECT_TRUE(stream.isEof());
  stream.putByte(0xAB);
  EXPECT_EQ(11u, stream.length());
  stream.rewind();
  EXPECT_EQ(0u, stream.tell());
  EXPECT_TRUE(stream.fileName().isEmpty());
  EXPECT_EQ(0u, stream.getShareMode());
}

TEST(NyStreamBufTest, CopiesRangesInChunks)
{
  struct Case
  {
    const char* name;
    NyUInt64 position, start, end;
    std::vector<NyUInt32> reads;
    NyUInt64 from, to;
  } cases[] = {
      {"from the position", 1000, 0, 0, {4096, 4096, 808}, 1000, 10000},
      {"at the end", 10000, 0, 0, {}, 0, 0},
      {"from 100 to the end", 5000, 100, 0, {4096, 4096, 1708}, 100, 10000},
      {"a closed range", 0, 10, 20, {10}, 10, 20},
      {"an empty range", 0, 30, 30, {}, 0, 0},
  };
  for (const Case& c : cases)
  {
    NyStaticRxObject<VectorStream> source(10000);
    NyStaticRxObject<VectorStream> destination;
    source.position = c.position;
    source.copyDataTo(&destination, c.start, c.end);
    EXPECT_EQ(c.reads, source.reads) << c.name;
    std::vector<NyUInt8> expected(source.bytes.begin() + c.from, source.bytes.begin() + c.to);
    EXPECT_EQ(expected, destination.bytes) << c.name;
    if (!c.reads.empty()) EXPECT_EQ(c.to, source.position) << c.name << ": left at the end";
  }
}

TEST(NyStreamBufTest, ACopyThatFailsKeepsWhatWasCopied)
{
  NyStaticRxObject<VectorStream> source(5000);
  NyStaticRxObject<VectorStream> destination;
  EXPECT_THROW(source.copyDataTo(&destination, 0, 9000), NyError);
  EXPECT_EQ(4096u, destination.bytes.size());
}

TEST(NyStreamBufTest, TheBaseRefusesWhatItCannotDo)
{
  NyStaticRxObject<BareStream> bare;
  typedef void (*Call)(NyStreamBuf&);
  Call calls[] = {[](NyStreamBuf& s) { s.length(); },      [](NyStreamBuf& s) { s.truncate(); },
                  [](NyStreamBuf& s) { s.seek(0, 0); },    [](NyStreamBuf& s) { s.tell(); },
                  [](NyStreamBuf& s) { s.isEof(); },       [](NyStreamBuf& s) { s.rewind(); },
                  [](NyStreamBuf& s) { s.getByte(); },     [](NyStreamBuf& s) { s.putByte(1); },
                  [](NyStreamBuf& s) { s.copyDataTo(&s); }};
  int i = 0;
  for (Call call : calls)
    EXPECT_EQ(eNotApplicable, codeOf(call, bare)) << "call #" << i++;
}

TEST_F(NyRuntimeTest, MemoryStreamNamesAreFresh)
{
  NyMemoryStreamPtr stream = NyMemoryStream::createNew();
  NyMemoryStream& memory = *stream;
  std::string a = static_cast<const char*>(memory.fileName());
  std::string b = static_cast<const char*>(memory.fileName());
  EXPECT_NE(a, b);
  ASSERT_EQ(13u + 36u + 4u, a.size()) << a;
  EXPECT_EQ("MemoryStream_", a.substr(0, 13));
  EXPECT_EQ(".TMP", a.substr(49));
  EXPECT_EQ(NyMemoryStream::desc(), memory.isA());
}

TEST_F(NyRuntimeTest, MemoryStreamGrowsAcrossPages)
{
  // Pages of 7 bytes, then of 5: writes, reads and seeks cross every boundary.
  NyMemoryStreamPtr stream = NyMemoryStream::createNew(7);
  EXPECT_EQ(7u, stream->pageDataSize());
  std::string text = "the quick brown fox";
  stream->putBytes(text.data(), 10);
  stream->setPageDataSize(5);
  stream->putBytes(text.data() + 10, static_cast<NyUInt32>(text.size() - 10));
  EXPECT_EQ(text.size(), stream->length());
  EXPECT_TRUE(stream->isEof());

  stream->seek(2, 0);
  std::string back(text.size() - 2, '\0');
  stream->getBytes(&back[0], static_cast<NyUInt32>(back.size()));
  EXPECT_EQ(text.substr(2), back);
  EXPECT_THROW(stream->getByte(), NyError);
  EXPECT_THROW(stream->seek(1, 2), NyError);

  // Overwriting inside keeps the length; truncating cuts at the position.
  stream->seek(4, 0);
  stream->putBytes("QUICK", 5);
  EXPECT_EQ(text.size(), stream->length());
  stream->seek(9, 0);
  stream->truncate();
  EXPECT_EQ(9u, stream->length());
  stream->rewind();
  std::string head(9, '\0');
  stream->getBytes(&head[0], 9);
  EXPECT_EQ("the QUICK", head);
  EXPECT_THROW(stream->setPageDataSize(0), NyError);
}

TEST_F(NyRuntimeTest, ManagedFlatStreamsOwnTheirBlock)
{
  NySmartPtr<NyFlatMemStreamManaged> stream = NyFlatMemStreamManaged::createNew(10);
  EXPECT_EQ(10u, stream->length());
  EXPECT_EQ(0u, stream->tell());
  stream->putBytes("0123456789", 10);
  stream->seek(3, 0);
  EXPECT_EQ('3', stream->getByte());
  EXPECT_THROW(stream->seek(11, 0), NyError);
  EXPECT_EQ(0u, NyFlatMemStreamManaged::createNew(0)->length());
}

TEST(NyPathHelpersTest, NormalizeAndRelativePaths)
{
  NyString path(L"/a/./b/../c");
  EXPECT_TRUE(nyNormalizePath(path, false));
  EXPECT_EQ(NyString(L"/a/c"), path);
  path = L"a/../c";
  EXPECT_FALSE(nyNormalizePath(path, false));
  path = L"C:\\x\\y\\..\\z";
  EXPECT_TRUE(nyNormalizePath(path, true));
  EXPECT_EQ(NyString(L"C:\\x\\z"), path);

  struct Case
  {
    const wchar_t* base;
    const wchar_t* target;
    const wchar_t* relative; // null: no relative path
  } cases[] = {
      {L"/a/b/c/", L"/a/x/", L"../../x/"},
      {L"/a/b/", L"/a/b/", L"./"},
      {L"/a/b", L"/a/b/c", L"./c/"},
      {L"/a/b/", L"/a/b/c/d/", L"./c/d/"},
      {L"C:/a/", L"D:/a/", nullptr},
      {L"", L"/a/", nullptr},
  };
  for (const Case& c : cases)
  {
    NyString result;
    const bool made = nyMakeRelativePath(NyString(c.base), NyString(c.target), result, false);
    EXPECT_EQ(c.relative != nullptr, made) << static_cast<const char*>(NyString(c.base));
    if (c.relative) EXPECT_EQ(NyString(c.relative), result) << static_cast<const char*>(result);
  }
}

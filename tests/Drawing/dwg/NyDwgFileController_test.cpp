// Tests of the file controller: information-section texts, modular integers, bounded buffer
// reads, the preview block and arrowhead names of old headers.
#include "../TablesTestSupport.h"
#include "NyDbBlockTableRecord.h"
#include "DwgStreamTestSupport.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDwgFileController.h"
#include "NyError.h"
#include "NyDwgFileStream.h"
#include "NyFlatMemStream.h"
#include "NyStreamWithCrc.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

class TestInController : public NyDwgInController
{
};

class NyDwgFileControllerTest : public NyRuntimeTest
{
protected:
  // A reader over a copy of the bytes.
  void attach(const Bytes& bytes)
  {
    data = bytes;
    stream = NyFlatMemStream::createNew(data.data(), data.size());
    controller.setStream(stream.get());
  }

  Bytes data;
  NyStreamBufPtr stream;
  NyStaticRxObject<TestInController> controller;
};

TEST_F(NyDwgFileControllerTest, NewControllerHasEmptyDirectoryAndKeepsItsStream)
{
  const NyDwgFileSectionsInfo& info = controller;
  const NyUInt32* words = &info.headerAddress;
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(0u, words[i]) << "word " << i;
  EXPECT_EQ(19 * sizeof(NyUInt32), sizeof(NyDwgFileSectionsInfo));
  attach({1, 2});
  NyStreamBuf* first = stream.get();
  EXPECT_EQ(2, first->numRefs());
  controller.setStream(first);
  EXPECT_EQ(2, first->numRefs());
  controller.setStream(nullptr);
  EXPECT_EQ(1, first->numRefs());
}

struct ModularCase
{
  Bytes bytes;
  NyUInt64 value;
  int count;
};

TEST_F(NyDwgFileControllerTest, UnsignedModularChars)
{
  const ModularCase cases[] = {
      {{0x7F}, 127, 1},
      {{0x80, 0x01}, 128, 2},
      {{0x00}, 0, 1},
      {{0xAC, 0x02, 0x55}, 300, 2}, // the byte after the number is not taken
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, ~NyUInt64(0), 10},
  };
  for (const ModularCase& c : cases)
  {
    attach(c.bytes);
    NyUInt64 value = 1;
    EXPECT_EQ(c.count, controller.rdModularUInt64(value)) << "first byte " << int(c.bytes[0]);
    EXPECT_EQ(c.value, value) << "first byte " << int(c.bytes[0]);
    EXPECT_EQ(NyUInt64(c.count), stream->tell());
  }
  attach(Bytes(11, 0x80));
  NyUInt64 value;
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { controller.rdModularUInt64(value); }));
  attach({0x80});
  EXPECT_EQ(eEndOfFile, errorOf([&] { controller.rdModularUInt64(value); }));
}

TEST_F(NyDwgFileControllerTest, SignedModularChars)
{
  const struct
  {
    Bytes bytes;
    NyInt32 value;
    int count;
  } cases[] = {
      {{0x41}, -1, 1},
      {{0x81, 0x40}, -1, 2}, // the last byte adds only the sign
      {{0x05}, 5, 1},
      {{0xAC, 0x02}, 300, 2},
      {{0xAC, 0x42}, -300, 2},
      {{0xC1, 0x00}, 0x41, 2}, // bit 6 of a byte that continues is a value bit
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, 0x7FFFFFFF, 5},
  };
  for (const auto& c : cases)
  {
    attach(c.bytes);
    NyInt32 value = 99;
    EXPECT_EQ(c.count, controller.rdModularInt32(value)) << "expected " << c.value;
    EXPECT_EQ(c.value, value);
  }
  attach(Bytes(7, 0x80));
  NyInt32 value;
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { controller.rdModularInt32(value); }));
  EXPECT_EQ(6u, stream->tell());
}

TEST_F(NyDwgFileControllerTest, ReadToBufferIsBoundedByTheStream)
{
  attach({1, 2, 3, 4, 5});
  controller.readToBuffer(2);
  ASSERT_EQ(2u, controller.buffer().length());
  EXPECT_EQ(2, controller.buffer()[1]);
  EXPECT_EQ(eInvalidInput, errorOf([&] { controller.readToBuffer(4); }));
  EXPECT_EQ(2u, stream->tell());
  ASSERT_EQ(2u, controller.buffer().length());
  EXPECT_EQ(1, controller.buffer()[0]);
  controller.readToBuffer(3);
  EXPECT_EQ(5, controller.buffer()[2]);
  controller.readToBuffer(0);
  EXPECT_TRUE(controller.buffer().isEmpty());
}

TEST_F(NyDwgFileControllerTest, SectionTexts)
{
  // Count 1 is an empty text that still takes its zero byte.
  attach({0x01, 0x00, 0x00, 0x03, 0x00, 'A', 'B', 0x00, 0x02, 0x00, 0x00, 0x00, 'x', 'y'});
  EXPECT_EQ(NyString(L""), controller.rdString16());
  EXPECT_EQ(3u, stream->tell());
  EXPECT_EQ(NyString(L"AB"), controller.rdString16());
  EXPECT_EQ(NyString(L"xy"), controller.rdString32());
  EXPECT_TRUE(stream->isEof());

  attach({0xFF, 0xFF});
  EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { controller.rdString16(); }));
  attach({0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(eDwgObjectImproperlyRead, errorOf([&] { controller.rdString32(); }));
  // A count far beyond the stream is refused before anything is allocated.
  attach({0x00, 0x00, 0x00, 0x70, 'a'});
  EXPECT_EQ(eEndOfFile, errorOf([&] { controller.rdString32(); }));

  NyStreamBufPtr memory = nyDbNewMemoryStream();
  controller.setStream(memory.get());
  controller.wrString16(L"Title");
  controller.wrString16(L"");
  controller.wrString32(L"abc");
  EXPECT_EQ(2u + 6 + 2 + 1 + 4 + 3, memory->length());
  memory->rewind();
  NyUInt8 head[3];
  memory->getBytes(head, 3);
  EXPECT_EQ(6, head[0]);
  EXPECT_EQ(0, head[1]);
  memory->rewind();
  EXPECT_EQ(NyString(L"Title"), controller.rdString16());
  EXPECT_EQ(NyString(L""), controller.rdString16());
  EXPECT_EQ(NyString(L"abc"), controller.rdString32());
}

// A file with the preview address at offset 13 and a preview block at 0x20: sentinel, size,
// entry count, entries of code, start and size.
struct PreviewEntry
{
  NyUInt8 code;
  NyUInt32 start;
  NyUInt32 size;
};

Bytes previewFile(NyUInt8 count, const std::vector<PreviewEntry>& entries)
{
  Bytes file(0x20, 0);
  file[13] = 0x20;
  file.insert(file.end(), 16, 0xAA); // sentinel (not checked)
  file.insert(file.end(), {0, 0, 0, 0, count});
  auto put32 = [&](NyUInt32 v)
  {
    for (int i = 0; i < 4; ++i)
      file.push_back(NyUInt8(v >> (8 * i)));
  };
  for (const PreviewEntry& e : entries)
  {
    file.push_back(e.code);
    put32(e.start);
    put32(e.size);
  }
  // Picture bytes at 0x80: their value is their offset's low byte.
  while (file.size() < 0xA0)
    file.push_back(NyUInt8(file.size()));
  return file;
}

TEST_F(NyDwgFileControllerTest, PreviewBlock)
{
  attach(previewFile(3, {{1, 0x80, 2}, {2, 0x84, 3}, {6, 0x90, 1}}));
  NyDwgPreviewRecord record;
  record.wmf.append(9); // emptied by the read
  controller.loadPreview(record);
  EXPECT_EQ(0x20u, controller.previewAddress);
  ASSERT_EQ(2u, record.header.length());
  EXPECT_EQ(0x80, record.header[0]);
  EXPECT_EQ(0x81, record.header[1]);
  ASSERT_EQ(3u, record.bmp.length());
  EXPECT_EQ(0x84, record.bmp[0]);
  EXPECT_EQ(0x86, record.bmp[2]);
  EXPECT_TRUE(record.wmf.isEmpty());
  ASSERT_EQ(1u, record.png.length());
  EXPECT_EQ(0x90, record.png[0]);
}

TEST_F(NyDwgFileControllerTest, PreviewBlockOddCases)
{
  NyDwgPreviewRecord record;
  for (NyUInt8 count : {NyUInt8(0), NyUInt8(4)})
  {
    attach(previewFile(count, {{1, 0x80, 2}, {2, 0x84, 3}, {3, 0x88, 1}, {6, 0x90, 1}}));
    record.bmp.append(1);
    controller.loadPreview(record);
    EXPECT_TRUE(record.header.isEmpty() && record.bmp.isEmpty() && record.wmf.isEmpty() &&
                record.png.isEmpty())
        << "entry count " << int(count);
  }

  // A code named twice keeps its first entry.
  attach(previewFile(2, {{2, 0x84, 2}, {2, 0x90, 5}}));
  controller.loadPreview(record);
  ASSERT_EQ(2u, record.bmp.length());
  EXPECT_EQ(0x85, record.bmp[1]);

  // An unknown code ends the block: earlier arrays are sized but receive no bytes.
  attach(previewFile(2, {{3, 0x84, 2}, {4, 0x90, 5}}));
  controller.loadPreview(record);
  ASSERT_EQ(2u, record.wmf.length());
  EXPECT_NE(0x84, record.wmf[0]);

  // A picture larger than the whole file is refused before it is allocated.
  attach(previewFile(1, {{2, 0x84, 0x7FFFFFF0}}));
  EXPECT_EQ(eEndOfFile, errorOf([&] { controller.loadPreview(record); }));
}

TEST_F(NyDwgFileControllerTest, HandleBytesAreBigEndian)
{
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  for (NyUInt8 b : {NyUInt8(2), NyUInt8(5), NyUInt8(0x12), NyUInt8(0x34), NyUInt8(0), NyUInt8(3)})
    filer.wrUInt8(b);
  filer.rewind();
  NyUInt8 code = 0;
  NyUInt64 value = 1;
  rdHandleBytes(&filer, code, value);
  EXPECT_EQ(5, code);
  EXPECT_EQ(0x1234u, value);
  rdHandleBytes(&filer, code, value);
  EXPECT_EQ(3, code);
  EXPECT_EQ(0u, value);
}

class NyDwgArrowheadNamesTest : public TablesTest
{
};

TEST_F(NyDwgArrowheadNamesTest, NamesOfOldHeadersBecomeBlocks)
{
  NyDbObjectId closed = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"_ClosedBlank");
  NyDbObjectId open = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"_Open");
  NyStaticRxObject<TestInController> controller;
  controller.arrowheadNames()[0] = L".";
  controller.arrowheadNames()[1] = L"ClosedBlank";
  controller.arrowheadNames()[2] = L"_Open";
  controller.applyArrowheadNames(db.get());
  EXPECT_TRUE(db->getDIMBLK().isNull());
  EXPECT_EQ(closed, db->getDIMBLK1());
  EXPECT_EQ(open, db->getDIMBLK2());
}

} // namespace

namespace
{
class NyDwgClassRegistrationTest : public DrawingTest
{
};

// The controller and stream classes register under their names with their parents, create
// nothing by name, refuse a second registration and a removal of what is not registered.
TEST_F(NyDwgClassRegistrationTest, ClassesRegisterUnderTheirParents)
{
  NyDwgFileController::rxInit();
  NyDwgInController::rxInit();
  NyStreamWithCrc::rxInit();
  NyStreamWithCrc16::rxInit();
  NyStreamWithCrc32::rxInit();
  NyDwgFileStream::rxInit();
  NyDwgFileSplitStream::rxInit();
  const struct
  {
    NyRxClass* desc;
    const wchar_t* name;
    NyRxClass* parent;
    bool createsNull; // else it has no pseudo-constructor at all
  } cases[] = {
      {NyDwgFileController::desc(), L"NyDwgFileController", NyDbFilerController::desc(), true},
      {NyDwgInController::desc(), L"NyDwgInController", NyDwgFileController::desc(), true},
      {NyStreamWithCrc::desc(), L"NyStreamWithCrc", NyStreamBuf::desc(), true},
      {NyStreamWithCrc16::desc(), L"NyStreamWithCrc16", NyStreamWithCrc::desc(), true},
      {NyStreamWithCrc32::desc(), L"NyStreamWithCrc32", NyStreamWithCrc::desc(), true},
      {NyDwgStream::desc(), L"NyDwgStream", NyDbDwgFiler::desc(), false},
      {NyDwgR21Stream::desc(), L"NyDwgR21Stream", NyDwgStream::desc(), false},
      {NyDwgFileStream::desc(), L"NyDwgFileStream", NyDwgStream::desc(), false},
      {NyDwgFileSplitStream::desc(), L"NyDwgFileSplitStream", NyDwgFileStream::desc(), false},
  };
  for (const auto& c : cases)
  {
    ASSERT_NE(nullptr, c.desc) << static_cast<const char*>(NyString(c.name));
    EXPECT_EQ(NyString(c.name), c.desc->name());
    EXPECT_EQ(c.parent, c.desc->parent()) << static_cast<const char*>(NyString(c.name));
    if (c.createsNull)
      EXPECT_TRUE(c.desc->create().isNull()) << static_cast<const char*>(NyString(c.name));
    else
      EXPECT_EQ(eNotApplicable, errorOf([&] { c.desc->create(); }));
  }
  // The CRC wrappers answer for their class and their base.
  NyStaticRxObject<NyStreamWithCrc16> wrapper(nullptr);
  EXPECT_TRUE(wrapper.isKindOf(NyStreamWithCrc::desc()));
  EXPECT_EQ(eExtendedError, errorOf([] { NyStreamWithCrc16::rxInit(); }));

  NyDwgFileSplitStream::rxUninit();
  NyDwgFileStream::rxUninit();
  NyStreamWithCrc32::rxUninit();
  NyStreamWithCrc16::rxUninit();
  NyStreamWithCrc::rxUninit();
  NyDwgInController::rxUninit();
  NyDwgFileController::rxUninit();
  EXPECT_EQ(eNotInitializedYet, errorOf([] { NyDwgInController::rxUninit(); }));
}
} // namespace

namespace
{
TEST_F(NyDwgFileControllerTest, ModularShortRecordSizes)
{
  const struct
  {
    Bytes bytes;
    int maxWords;
    NyUInt64 value;
    int words;
  } cases[] = {
      {{0x34, 0x12}, 2, 0x1234, 1},
      {{0xFF, 0x7F}, 2, 0x7FFF, 1},
      {{0x00, 0x80, 0x01, 0x00}, 2, 0x8000, 2},
      {{0x01, 0x80, 0x02, 0x00}, 2, 0x10001, 2},
      // The last allowed word's continuation bit is ignored.
      {{0x00, 0x80, 0x01, 0x80, 0x99, 0x99}, 2, 0x8000, 2},
      {{0x00, 0x80, 0x01, 0x80, 0x01, 0x00}, 5, 0x40008000, 3},
  };
  for (const auto& c : cases)
  {
    attach(c.bytes);
    NyUInt64 value = 0;
    EXPECT_EQ(c.words, rdModularShort(stream.get(), value, c.maxWords)) << "value " << c.value;
    EXPECT_EQ(c.value, value);
    EXPECT_EQ(NyUInt64(2 * c.words), stream->tell());
  }
}

class NyDwgClassForTypeTest : public DrawingTest
{
};

TEST_F(NyDwgClassForTypeTest, TypeCodesToClasses)
{
  NySmartPtr<NyDbDatabase> db = NyDbDatabase::createObject();
  NyStaticRxObject<TestInController> controller;
  controller.setDatabase(db.get());
  controller.setDwgVersion(NyDb::kDHL_1015, 0);
  // Fixed types come from the built-in table; the core registers the dictionary (type 42).
  EXPECT_EQ(nyDbBuiltInClassTable()->registeredSlot(42), controller.classForType(42));
  EXPECT_NE(nullptr, controller.classForType(42));
  // Type 83 is built in only for AC1018 files of maintenance release 0.
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { controller.classForType(83); }));
  controller.setDwgVersion(NyDb::kDHL_1800, 0);
  EXPECT_EQ(nyDbBuiltInClassTable()->registeredSlot(83), controller.classForType(83));
  controller.setDwgVersion(NyDb::kDHL_1800, 1);
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { controller.classForType(83); }));
  for (int type : {84, 300, 497})
    EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { controller.classForType(type); })) << type;
  EXPECT_EQ(eInvalidInput, errorOf([&] { controller.classForType(0); }));
  // Proxies by their class names (none registered here); a class number the list lacks.
  EXPECT_EQ(nullptr, controller.classForType(498));
  EXPECT_EQ(nullptr, controller.classForType(499));
  EXPECT_EQ(nullptr, controller.classForType(500));
}
} // namespace

// Tests of writing a drawing as a DWG file of the R13 to R15 layout: the encodings of the object
// map and record sizes, the file's frame, and drawings that read back with what they held.
#include "SaveTestSupport.h"

#include "NyDwgFileWriter.h"
#include "NyStreamWithCrc.h"

namespace
{
std::string hex(const NyUInt8* bytes, int count)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < count; ++i)
  {
    if (i) text += ' ';
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0xF];
  }
  return text;
}

NyUInt32 uint32At(const std::string& bytes, size_t at)
{
  NyUInt32 value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<NyUInt8>(bytes[at + i]);
  return value;
}

class DwgWriterTest : public SaveTest
{
};
} // namespace

TEST(DwgWriterEncoding, ObjectMapEntriesAndRecordSizes)
{
  struct Case
  {
    NyUInt64 handleStep;
    NyInt64 offsetStep;
    const char* bytes;
  };
  const Case entries[] = {
      {1, 100, "01 E4 00"}, {1, -5, "01 45"},           {1, 63, "01 3F"},
      {1, 64, "01 C0 00"},  {300, 8191, "AC 02 FF 3F"}, {1, -8192, "01 80 C0 40"},
  };
  for (const Case& c : entries)
  {
    NyUInt8 out[32];
    const int count = NyDwgFileWriter::encodeObjectMapEntry(10, 1000, 10 + c.handleStep,
                                                            1000 + c.offsetStep, out);
    EXPECT_EQ(c.bytes, hex(out, count)) << c.handleStep << " " << c.offsetStep;
  }
  struct Size
  {
    NyUInt64 value;
    const char* bytes;
  };
  for (const Size& s : {Size{0, "00 00"}, Size{0x7FFF, "FF 7F"}, Size{0x8000, "00 80 01 00"}})
  {
    NyUInt8 out[16];
    EXPECT_EQ(s.bytes, hex(out, NyDwgFileWriter::encodeModularShort(s.value, out))) << s.value;
  }
}

TEST_F(DwgWriterTest, TheFileFrameFollowsTheVersion)
{
  NyDbDatabasePtr db = newDrawing();
  struct Case
  {
    int version;
    const char* name;
    NyUInt32 records;
    size_t headerArea;
  };
  for (const Case& c :
       {Case{NyDb::kDHL_1015, "AC1015", 6, 0x61}, Case{NyDb::kDHL_1014, "AC1014", 6, 0x61},
        Case{NyDb::kDHL_1012, "AC1012", 5, 0x58}})
  {
    const std::string bytes = save(db.get(), 0, c.version);
    ASSERT_GT(bytes.size(), 0x100u) << c.name << ": " << narrow(lastError);
    EXPECT_EQ(c.name, bytes.substr(0, 6));
    EXPECT_EQ(c.records, uint32At(bytes, 0x15)) << c.name;
    // The file header ends with its sentinel; its CRC (masked by the record count) is right.
    EXPECT_EQ('\x95', bytes[c.headerArea - 16]) << c.name;
    EXPECT_EQ('\x00', bytes[c.headerArea - 1]) << c.name;
    NyUInt16 crc = nyDwgCrc16(0, bytes.data(), c.headerArea - 18);
    crc ^= c.records == 6 ? 0x8461 : 0x3CC4;
    EXPECT_EQ(crc, static_cast<NyUInt8>(bytes[c.headerArea - 18]) |
                       (static_cast<NyUInt8>(bytes[c.headerArea - 17]) << 8))
        << c.name;
    // Every locator record points inside the file.
    for (NyUInt32 i = 0; i < c.records; ++i)
    {
      const size_t at = 0x19 + 9 * i;
      EXPECT_LE(uint64_t(uint32At(bytes, at + 1)) + uint32At(bytes, at + 5), bytes.size())
          << c.name << " record " << int(bytes[at]);
    }
    // The preview address points at the preview's start sentinel.
    EXPECT_EQ('\x1F', bytes[uint32At(bytes, 0x0D)]) << c.name;
  }
}

TEST_F(DwgWriterTest, ANewDrawingReadsBackWithItsEntitiesLayersAndBlocks)
{
  NyDbDatabasePtr db = newDrawing();
  const DrawingDigest before = digestOf(db.get());
  ASSERT_EQ(3, before.entities.at("model AcDbLine") + before.entities.at("model AcDbCircle") +
                   before.entities.at("model AcDbArc"));
  for (int version :
       {int(NyDb::kDHL_1015), int(NyDb::kDHL_1014), int(NyDb::kDHL_1012), int(NyDb::kDHL_1800),
        int(NyDb::kDHL_1021), int(NyDb::kDHL_1024), int(NyDb::kDHL_1027), int(NyDb::kDHL_1032)})
  {
    const std::string bytes = save(db.get(), 0, version);
    ASSERT_FALSE(bytes.empty()) << version << ": " << narrow(lastError);
    ASSERT_EQ(eOk, read(bytes)) << version << ": " << narrow(lastError);
    EXPECT_EQ(version, database->originalFileVersion());
    const DrawingDigest after = digestOf(database.get());
    EXPECT_EQ("", firstDifference(before.entities, after.entities)) << version;
    EXPECT_EQ("", firstDifference(before.shapes, after.shapes)) << version;
    EXPECT_EQ(before.layers, after.layers) << version;
    EXPECT_EQ("", firstDifference(before.blocks, after.blocks)) << version;
    EXPECT_EQ(2.5, database->getLTSCALE()) << version;
    EXPECT_EQ(db->getNamedObjectsDictionaryId().getHandle(),
              database->getNamedObjectsDictionaryId().getHandle());
  }
}

TEST_F(DwgWriterTest, TheDatabaseKeepsItsVersionAndNoObjectStaysOpen)
{
  NyDbDatabasePtr db = newDrawing();
  const int own = db->originalFileVersion();
  save(db.get(), 0, NyDb::kDHL_1012);
  EXPECT_EQ(own, db->originalFileVersion());
  // A second save of the same drawing gives a file that reads the same.
  const std::string first = save(db.get(), 0, NyDb::kDHL_1015);
  const std::string second = save(db.get(), 0, NyDb::kDHL_1015);
  ASSERT_EQ(eOk, read(second)) << narrow(lastError);
  EXPECT_EQ(first.size(), second.size());
}

TEST_F(DwgWriterTest, TheOriginMarkerFollowsTheHeaderVariablesAndReadsBack)
{
  // In memory: the origin text runs to the end of the stream; another seed or another program's
  // bytes give the empty result.
  ByteStreamPtr out = newByteStream();
  nyDwgWriteOriginMarker(out.get(), 0x5A, NyAnsiString("plotter room"));
  struct Case
  {
    NyUInt8 seed;
    std::string bytes;
    bool found;
    const char* origin;
  };
  const Case cases[] = {{0x5A, out->text(), true, "plotter room"},
                        {0x5B, out->text(), false, ""},
                        {0x5A, std::string(40, 'x'), false, ""},
                        {0x5A, out->text().substr(0, 12), false, ""}};
  for (const Case& c : cases)
  {
    ByteStreamPtr in = newByteStream(c.bytes);
    const NyDwgOriginMarker marker = nyDwgReadOriginMarker(in.get(), c.seed);
    EXPECT_EQ(c.found ? 23 : 0, marker.version[0]) << int(c.seed) << " " << c.bytes.size();
    EXPECT_STREQ(c.origin, marker.origin.c_str()) << int(c.seed) << " " << c.bytes.size();
  }

  // In a saved file the marker lies behind the header variables' closing sentinel, chained from
  // the low byte of their CRC.
  NyDbDatabasePtr db = newDrawing();
  const std::string bytes = save(db.get(), 0, NyDb::kDHL_1015);
  ASSERT_FALSE(bytes.empty()) << narrow(lastError);
  const NyUInt32 headerEnd = uint32At(bytes, 0x19 + 1) + uint32At(bytes, 0x19 + 5);
  ByteStreamPtr file = newByteStream(bytes.substr(0, headerEnd + 16));
  file->seek(headerEnd, 0);
  const NyDwgOriginMarker marker =
      nyDwgReadOriginMarker(file.get(), static_cast<NyUInt8>(bytes[headerEnd - 18]));
  EXPECT_EQ(23, marker.version[0]);
  EXPECT_EQ(1, marker.version[1]);
}

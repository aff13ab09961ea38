// Tests of the binary form of DXF groups: code widths, value bytes by kind and the readers'
// kind checks.
#include "DxfTestSupport.h"

#include "Ge/NyGePoint3d.h"

#include <cmath>
#include <limits>

namespace
{
typedef FilerOn<NyDbBinaryDxfFilerImpl> Binary;
typedef std::vector<NyUInt8> Bytes;

Bytes bytesOf(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

std::string doubleBytes(double value)
{
  std::string bytes(8, '\0');
  std::memcpy(&bytes[0], &value, 8);
  return bytes;
}

class BinaryFilerTest : public DxfTest
{
};
} // namespace

TEST_F(BinaryFilerTest, WritesCodesAndValuesInTheirWidths)
{
  struct Case
  {
    const char* name;
    int version;
    void (*write)(NyDbBinaryDxfFilerImpl*);
    Bytes expected;
  } cases[] = {
      {"int16 in AC1021",
       NyDb::kDHL_1021,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrInt16(70, 1); },
       {0x46, 0x00, 0x01, 0x00}},
      {"int8 takes two bytes",
       NyDb::kDHL_1021,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrInt8(280, -1); },
       {0x18, 0x01, 0xFF, 0xFF}},
      {"bool takes one",
       NyDb::kDHL_1021,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrBool(290, true); },
       {0x22, 0x01, 0x01}},
      {"one-byte code escape",
       NyDb::kDHL_1009,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrString(1001, NyString(L"X")); },
       {0xFF, 0xE9, 0x03, 'X', 0x00}},
      {"one-byte code",
       NyDb::kDHL_1009,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrInt16(254, 2); },
       {0xFE, 0x02, 0x00}},
      {"null id",
       NyDb::kDHL_1021,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrObjectId(330, NyDbObjectId()); },
       {0x4A, 0x01, '0', 0x00}},
      {"empty chunk",
       NyDb::kDHL_1021,
       [](NyDbBinaryDxfFilerImpl* f) { f->wrBinaryChunk(310, nullptr, 0); },
       {}},
  };
  for (const Case& c : cases)
  {
    Binary on("", c.version);
    c.write(on.filer.get());
    EXPECT_EQ(c.expected, bytesOf(on.written())) << c.name;
  }
}

TEST_F(BinaryFilerTest, AnglesAreDegreesInTheFile)
{
  Binary on("", NyDb::kDHL_1021);
  on.filer->wrAngle(50, M_PI / 2);
  on.filer->wrDouble(50, M_PI / 2);
  const std::string ninety = std::string("\x32\x00", 2) + doubleBytes(90.0);
  EXPECT_EQ(ninety + ninety, on.written());
  Binary in(ninety, NyDb::kDHL_1021);
  in.filer->nextItem();
  EXPECT_DOUBLE_EQ(M_PI / 2, in.filer->rdAngle());
}

TEST_F(BinaryFilerTest, ChunksAreCutInto127Bytes)
{
  Binary on("", NyDb::kDHL_1021);
  std::vector<NyUInt8> data(300, 0x5A);
  on.filer->wrBinaryChunk(310, data.data(), 300);
  const std::string out = on.written();
  ASSERT_EQ(3u * 3 + 300, out.size());
  EXPECT_EQ(127, static_cast<NyUInt8>(out[2]));
  EXPECT_EQ(127, static_cast<NyUInt8>(out[2 + 1 + 127 + 2]));
  EXPECT_EQ(46, static_cast<NyUInt8>(out[2 * (3 + 127) + 2]));
  Binary in(out, NyDb::kDHL_1021);
  NyBinaryData chunk;
  in.filer->nextItem();
  in.filer->rdBinaryChunk(chunk);
  EXPECT_EQ(127, chunk.length());
}

TEST_F(BinaryFilerTest, DoublesOutsideTheNormalRangeReadAsZero)
{
  const double values[] = {std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::denorm_min(), 2.5};
  const double expected[] = {0.0, 0.0, 0.0, 2.5};
  for (int i = 0; i < 4; ++i)
  {
    Binary in(std::string("\x28\x00", 2) + doubleBytes(values[i]), NyDb::kDHL_1021);
    in.filer->nextItem();
    EXPECT_EQ(expected[i], in.filer->rdDouble()) << i;
  }
}

TEST_F(BinaryFilerTest, APointWithoutItsZGroupLeavesThatGroupNext)
{
  const std::string bytes = std::string("\x0A\x00", 2) + doubleBytes(1.0) +
                            std::string("\x14\x00", 2) + doubleBytes(2.0) +
                            std::string("\x28\x00", 2) + doubleBytes(7.0);
  Binary in(bytes, NyDb::kDHL_1021);
  NyGePoint3d p;
  EXPECT_EQ(10, in.filer->nextItem());
  in.filer->rdPoint3d(p);
  EXPECT_EQ(NyGePoint3d(1, 2, 0), p);
  EXPECT_EQ(40, in.filer->nextItem());
  EXPECT_DOUBLE_EQ(7.0, in.filer->rdDouble());
}

TEST_F(BinaryFilerTest, AReaderOfTheWrongKindIsRefused)
{
  Binary in(std::string("\x01\x00text\x00\x05\x00\x31\x41\x00", 12), NyDb::kDHL_1021);
  in.filer->nextItem();
  try
  {
    in.filer->rdInt16();
    ADD_FAILURE() << "a string read as an integer";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eInvalidResBuf, error.code());
  }
  EXPECT_EQ(NyString(L"text"), in.filer->rdString());
  EXPECT_EQ(5, in.filer->nextItem());
  EXPECT_EQ(NyDbHandle(0x1A), in.filer->rdHandle());
}

TEST_F(BinaryFilerTest, OneByteCodesAreReadWithTheirEscape)
{
  Binary in(std::string("\xFF\xE9\x03"
                        "APP\x00\x46\x05\x00",
                        10),
            NyDb::kDHL_1009);
  in.filer->setCodeWidth(1);
  EXPECT_EQ(1001, in.filer->nextItem());
  EXPECT_EQ(NyString(L"APP"), in.filer->rdString());
  EXPECT_EQ(70, in.filer->nextItem());
  EXPECT_EQ(5, in.filer->rdInt16());
}

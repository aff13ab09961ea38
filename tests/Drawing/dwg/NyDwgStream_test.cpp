// Tests of the DWG bit stream: every value code written to hand-checked bits and read back, by
// version; bounds, seeking, closing, bit runs, texts and the R21 text run.
#include "../../Kernel/NyTestServices.h"
#include "DwgStreamTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDwgFileStream.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
typedef std::function<void(NyDwgStream&)> StreamStep;

struct CodeCase
{
  const char* name;
  int version;
  StreamStep write;
  const char* expected; // bits, blanks ignored
  StreamStep readBack;  // reads and checks the value
};

// Raw doubles as bits: the 8 bytes of the value, lowest first.
std::string rd(double value)
{
  NyUInt64 raw;
  std::memcpy(&raw, &value, 8);
  std::string text;
  for (int byte = 0; byte < 8; ++byte)
    for (int bit = 7; bit >= 0; --bit)
      text += ((raw >> (8 * byte + bit)) & 1) ? '1' : '0';
  return text;
}

class NyDwgStreamTest : public NyRuntimeTest
{
protected:
  // Writes through a file stream of the version, compares the bits, reads them back and checks
  // that the read consumed exactly the bits written.
  void runCase(const CodeCase& c, const std::string& expected)
  {
    SCOPED_TRACE(c.name);
    NyStaticRxObject<TestDwgController> controller(c.version);
    NyBinaryData buffer;
    NyStaticRxObject<NyDwgFileStream> out;
    out.attachForWrite(&buffer, &controller);
    c.write(out);
    NyUInt64 written = out.tell();
    out.close();
    EXPECT_EQ(bits(expected), bitString(buffer, written));
    EXPECT_EQ((written + 7) / 8, buffer.length());

    NyStaticRxObject<NyDwgFileStream> in;
    in.attachForRead(&buffer, &controller);
    c.readBack(in);
    EXPECT_EQ(written, in.tell());
  }
};

TEST_F(NyDwgStreamTest, BitCodesByVersion)
{
  const double kTwo = 2.0;
  const CodeCase cases[] = {
      // BS
      {"BS 0", 23, [](NyDwgStream& s) { s.wrInt16(0); }, "10",
       [](NyDwgStream& s) { EXPECT_EQ(0, s.rdInt16()); }},
      {"BS 1", 23, [](NyDwgStream& s) { s.wrInt16(1); }, "01 00000001",
       [](NyDwgStream& s) { EXPECT_EQ(1, s.rdInt16()); }},
      {"BS 255", 23, [](NyDwgStream& s) { s.wrInt16(255); }, "01 11111111",
       [](NyDwgStream& s) { EXPECT_EQ(255, s.rdInt16()); }},
      {"BS 256", 23, [](NyDwgStream& s) { s.wrInt16(256); }, "11",
       [](NyDwgStream& s) { EXPECT_EQ(256, s.rdInt16()); }},
      {"BS 257", 23, [](NyDwgStream& s) { s.wrInt16(257); }, "00 00000001 00000001",
       [](NyDwgStream& s) { EXPECT_EQ(257, s.rdInt16()); }},
      {"BS 0x1234", 23, [](NyDwgStream& s) { s.wrInt16(0x1234); }, "00 00110100 00010010",
       [](NyDwgStream& s) { EXPECT_EQ(0x1234, s.rdInt16()); }},
      {"BS -1", 23, [](NyDwgStream& s) { s.wrInt16(-1); }, "00 11111111 11111111",
       [](NyDwgStream& s) { EXPECT_EQ(-1, s.rdInt16()); }},
      // BL
      {"BL 0", 23, [](NyDwgStream& s) { s.wrInt32(0); }, "10",
       [](NyDwgStream& s) { EXPECT_EQ(0, s.rdInt32()); }},
      {"BL 200", 23, [](NyDwgStream& s) { s.wrInt32(200); }, "01 11001000",
       [](NyDwgStream& s) { EXPECT_EQ(200, s.rdInt32()); }},
      {"BL 256", 23, [](NyDwgStream& s) { s.wrInt32(256); },
       "00 00000000 00000001 00000000 00000000",
       [](NyDwgStream& s) { EXPECT_EQ(256, s.rdInt32()); }},
      {"BL -1", 23, [](NyDwgStream& s) { s.wrInt32(-1); }, "00 11111111 11111111 11111111 11111111",
       [](NyDwgStream& s) { EXPECT_EQ(-1, s.rdInt32()); }},
      // BLL
      {"BLL 0", 23, [](NyDwgStream& s) { s.wrInt64(0); }, "000",
       [](NyDwgStream& s) { EXPECT_EQ(0, s.rdInt64()); }},
      {"BLL 0x1234", 23, [](NyDwgStream& s) { s.wrInt64(0x1234); }, "010 00110100 00010010",
       [](NyDwgStream& s) { EXPECT_EQ(0x1234, s.rdInt64()); }},
      {"BLL 2^56", 23, [](NyDwgStream& s) { s.wrInt64(NyInt64(1) << 56); },
       "111 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000001",
       [](NyDwgStream& s) { EXPECT_EQ(NyInt64(1) << 56, s.rdInt64()); }},
      // Seven significant bytes take eight, since the count 7 reads eight.
      {"BLL 2^48", 23, [](NyDwgStream& s) { s.wrInt64(NyInt64(1) << 48); },
       "111 00000000 00000000 00000000 00000000 00000000 00000000 00000001 00000000",
       [](NyDwgStream& s) { EXPECT_EQ(NyInt64(1) << 48, s.rdInt64()); }},
      // BD
      {"BD 0", 23, [](NyDwgStream& s) { s.wrDouble(0.0); }, "10",
       [](NyDwgStream& s) { EXPECT_EQ(0.0, s.rdDouble()); }},
      {"BD -0", 23, [](NyDwgStream& s) { s.wrDouble(-0.0); }, "10",
       [](NyDwgStream& s) { EXPECT_FALSE(std::signbit(s.rdDouble())); }},
      {"BD 1", 23, [](NyDwgStream& s) { s.wrDouble(1.0); }, "01",
       [](NyDwgStream& s) { EXPECT_EQ(1.0, s.rdDouble()); }},
      {"BD 2", 23, [&](NyDwgStream& s) { s.wrDouble(kTwo); }, "00 <rd2>",
       [](NyDwgStream& s) { EXPECT_EQ(2.0, s.rdDouble()); }},
      {"BD NaN reads 0", 23,
       [](NyDwgStream& s) { s.wrDouble(std::numeric_limits<double>::quiet_NaN()); }, "00 <rdnan>",
       [](NyDwgStream& s) { EXPECT_EQ(0.0, s.rdDouble()); }},
      // BT and BE: one bit for the usual value from AC1015 (23) on.
      {"BT 0 R2000", 23, [](NyDwgStream& s) { s.wrThickness(0.0); }, "1",
       [](NyDwgStream& s) { EXPECT_EQ(0.0, s.rdThickness()); }},
      {"BT 2 R2000", 23, [](NyDwgStream& s) { s.wrThickness(2.0); }, "0 00 <rd2>",
       [](NyDwgStream& s) { EXPECT_EQ(2.0, s.rdThickness()); }},
      {"BT 0 R14", 21, [](NyDwgStream& s) { s.wrThickness(0.0); }, "10",
       [](NyDwgStream& s) { EXPECT_EQ(0.0, s.rdThickness()); }},
      {"BT 1 R14", 21, [](NyDwgStream& s) { s.wrThickness(1.0); }, "01",
       [](NyDwgStream& s) { EXPECT_EQ(1.0, s.rdThickness()); }},
      {"BE up AC1032", 33, [](NyDwgStream& s) { s.wrExtrusion(NyGeVector3d(0, 0, 1)); }, "1",
       [](NyDwgStream& s) { EXPECT_EQ(NyGeVector3d(0, 0, 1), s.rdExtrusion()); }},
      {"BE down R2000", 23, [](NyDwgStream& s) { s.wrExtrusion(NyGeVector3d(0, 0, -3)); },
       "0 10 10 00 <rd-1>",
       [](NyDwgStream& s) { EXPECT_EQ(NyGeVector3d(0, 0, -1), s.rdExtrusion()); }},
      {"BE up R14", 21, [](NyDwgStream& s) { s.wrExtrusion(NyGeVector3d(0, 0, 1)); }, "10 10 01",
       [](NyDwgStream& s) { EXPECT_EQ(NyGeVector3d(0, 0, 1), s.rdExtrusion()); }},
      {"BE tilted R2000", 23, [](NyDwgStream& s) { s.wrExtrusion(NyGeVector3d(1, 0, 0)); },
       "0 01 10 10", [](NyDwgStream& s) { EXPECT_EQ(NyGeVector3d(1, 0, 0), s.rdExtrusion()); }},
      // DD against a default
      {"DD equal", 23, [](NyDwgStream& s) { s.wrDefaultDouble(2.0, 2.0); }, "00",
       [](NyDwgStream& s) { EXPECT_EQ(2.0, s.rdDefaultDouble(2.0)); }},
      {"DD low 32 bits", 23, [](NyDwgStream& s) { s.wrDefaultDouble(2.0000000000000004, 2.0); },
       "01 00000001 00000000 00000000 00000000",
       [](NyDwgStream& s) { EXPECT_EQ(2.0000000000000004, s.rdDefaultDouble(2.0)); }},
      {"DD bits 32 to 47", 23,
       [](NyDwgStream& s) { s.wrDefaultDouble(2.0 + std::ldexp(1.0, -19), 2.0); },
       "10 00000001 00000000 00000000 00000000 00000000 00000000",
       [](NyDwgStream& s) { EXPECT_EQ(2.0 + std::ldexp(1.0, -19), s.rdDefaultDouble(2.0)); }},
      {"DD high bits differ", 23, [](NyDwgStream& s) { s.wrDefaultDouble(2.5, 2.0); }, "11 <rd2.5>",
       [](NyDwgStream& s) { EXPECT_EQ(2.5, s.rdDefaultDouble(2.0)); }},
      {"DD other", 23, [](NyDwgStream& s) { s.wrDefaultDouble(-1.0, 2.0); }, "11 <rd-1>",
       [](NyDwgStream& s) { EXPECT_EQ(-1.0, s.rdDefaultDouble(2.0)); }},
      // H, RC, RS, RL at an odd bit offset
      {"H 0", 23, [](NyDwgStream& s) { s.wrDbHandle(NyDbHandle(NyUInt64(0))); }, "00000000",
       [](NyDwgStream& s) { EXPECT_EQ(0u, s.rdDbHandle().value()); }},
      {"H 0x1234", 23, [](NyDwgStream& s) { s.wrDbHandle(NyDbHandle(0x1234)); },
       "00000010 00010010 00110100",
       [](NyDwgStream& s) { EXPECT_EQ(0x1234u, s.rdDbHandle().value()); }},
      {"raw after one bit", 23,
       [](NyDwgStream& s)
       {
         s.wrBool(true);
         s.wrUInt8(0xA5);
         s.wrRawShort(0x0102);
         s.wrRawLong(0x03040506);
       },
       "1 10100101 00000010 00000001 00000110 00000101 00000100 00000011",
       [](NyDwgStream& s)
       {
         EXPECT_TRUE(s.rdBool());
         EXPECT_EQ(0xA5, s.rdUInt8());
         EXPECT_EQ(0x0102, s.rdRawShort());
         EXPECT_EQ(0x03040506u, s.rdRawLong());
       }},
      {"bytes after three bits", 23,
       [](NyDwgStream& s)
       {
         s.wr3Bits(5);
         s.wrBytes("\xF0\x0F", 2);
       },
       "101 11110000 00001111",
       [](NyDwgStream& s)
       {
         EXPECT_EQ(5, s.rd3Bits());
         char two[2];
         s.rdBytes(two, 2);
         EXPECT_EQ('\xF0', two[0]);
         EXPECT_EQ('\x0F', two[1]);
       }},
      // TV and TU
      {"TV empty", 23, [](NyDwgStream& s) { s.wrString(L""); }, "10",
       [](NyDwgStream& s) { EXPECT_TRUE(s.rdString().isEmpty()); }},
      {"TV AB", 23, [](NyDwgStream& s) { s.wrString(L"AB"); }, "01 00000010 01000001 01000010",
       [](NyDwgStream& s) { EXPECT_EQ(NyString(L"AB"), s.rdString()); }},
  };
  for (const CodeCase& c : cases)
  {
    std::string expected = c.expected;
    auto substitute = [&](const std::string& key, double value)
    {
      for (size_t at; (at = expected.find(key)) != std::string::npos;)
        expected.replace(at, key.size(), rd(value));
    };
    substitute("<rd2>", 2.0);
    substitute("<rd2.5>", 2.5);
    substitute("<rd-1>", -1.0);
    substitute("<rdnan>", std::numeric_limits<double>::quiet_NaN());
    runCase(c, expected);
  }
}

// Text by version: the narrow TV of the base stream and the 16-bit TU of the R21 stream.
TEST_F(NyDwgStreamTest, TextForms)
{
  NyBinaryData buffer;
  NyStaticRxObject<NyDwgR21Stream> out;
  out.openWrite(&buffer);
  EXPECT_EQ(-5, buffer.growLength());
  out.wrString(L"A\x263A");
  out.wrString(L"");
  NyUInt64 written = out.tell();
  out.close();
  EXPECT_EQ(bits("01 00000010 01000001 00000000 00111010 00100110 10"), bitString(buffer, written));
  NyStaticRxObject<NyDwgR21Stream> in;
  in.openRead(&buffer);
  EXPECT_EQ(NyString(L"A\x263A"), in.rdString());
  EXPECT_TRUE(in.rdString().isEmpty());

  // A counted zero ends the text; the characters after it are still consumed.
  NyBinaryData tu = bytesOfBits("01 00000011 01000010 00000000 00000000 00000000 01000011 00000000"
                                " 01 00000111");
  in.openRead(&tu);
  EXPECT_EQ(NyString(L"B"), in.rdString());
  EXPECT_EQ(7, in.rdInt16());

  // TV whose bytes end with a zero gives one character less.
  NyBinaryData tv = bytesOfBits("01 00000011 01011000 01011001 00000000");
  NyStaticRxObject<NyDwgStream> narrow;
  narrow.openRead(&tv);
  EXPECT_EQ(NyString(L"XY"), narrow.rdString());
}

TEST_F(NyDwgStreamTest, ReadsNeverPassTheEnd)
{
  const struct
  {
    const char* name;
    const char* data;
    StreamStep read;
  } cases[] = {
      {"bit of nothing", "", [](NyDwgStream& s) { s.rdBool(); }},
      {"BS missing byte", "01 0000", [](NyDwgStream& s) { s.rdInt16(); }},
      {"BL code 3", "11 00000000", [](NyDwgStream& s) { s.rdInt32(); }},
      {"BD code 3", "11 00000000", [](NyDwgStream& s) { s.rdDouble(); }},
      {"handle count 9", "00001001 00000000", [](NyDwgStream& s) { s.rdDbHandle(); }},
      {"handle bytes missing", "00000011 00000001", [](NyDwgStream& s) { s.rdDbHandle(); }},
      {"TV longer than the data", "00 11111111 11111111 01000001",
       [](NyDwgStream& s) { s.rdString(); }},
      {"chunk longer than the data", "01 00010000 01000001",
       [](NyDwgStream& s)
       {
         NyBinaryData chunk;
         s.rdBinaryChunk(chunk);
       }},
      {"BLL count 7 with seven bytes", "111 00000000 00000000 00000000 00000000 00000000 00000000",
       [](NyDwgStream& s) { s.rdInt64(); }},
  };
  for (const auto& c : cases)
  {
    NyBinaryData data = bytesOfBits(c.data);
    NyStaticRxObject<NyDwgStream> s;
    s.openRead(&data);
    try
    {
      c.read(s);
      ADD_FAILURE() << c.name << ": no error";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eDwgObjectImproperlyRead, e.code()) << c.name;
    }
  }

  // A failing read leaves the position where it was.
  NyBinaryData three = bytesOfBits("101");
  NyStaticRxObject<NyDwgStream> s;
  s.openRead(&three);
  s.rdBool();
  EXPECT_THROW(s.rdUInt8(), NyError);
  EXPECT_EQ(1u, s.tell());
}

TEST_F(NyDwgStreamTest, SeekBoundsAndClose)
{
  NyBinaryData empty;
  NyStaticRxObject<NyDwgStream> s;
  s.openRead(&empty);
  s.seek(0, 2);
  EXPECT_EQ(0u, s.tell());
  NyBinaryData two = bytesOfBits("10101010 01010101");
  s.openRead(&two);
  s.seek(3, 0);
  s.seek(2, 1);
  EXPECT_EQ(5u, s.tell());
  s.seek(-1, 2);
  EXPECT_EQ(15u, s.tell());
  for (auto bad : {std::make_pair(NyInt64(17), 0), std::make_pair(NyInt64(-1), 0),
                   std::make_pair(NyInt64(1), 2), std::make_pair(NyInt64(-16), 1)})
  {
    try
    {
      s.seek(bad.first, bad.second);
      ADD_FAILURE() << "seek " << bad.first << " from " << bad.second;
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eOutOfRange, e.code());
    }
  }

  // Three bits close to one byte with them on top and zeros below, even over old bytes.
  NyBinaryData out = bytesOfBits("11111111 11111111");
  s.openWrite(&out);
  s.wrBool(false);
  s.wrBool(true);
  s.wrBool(false);
  s.close();
  ASSERT_EQ(1u, out.length());
  EXPECT_EQ(0x40, out[0]);
  EXPECT_EQ(nullptr, s.buffer());

  NyBinaryData fresh;
  s.openWrite(&fresh);
  EXPECT_EQ(4096u, fresh.length());
  EXPECT_EQ(-100, fresh.growLength());
  s.close();
  EXPECT_TRUE(fresh.isEmpty());
}

// Writing past the room of the array grows it; a long run written at an odd offset reads back.
TEST_F(NyDwgStreamTest, WritingGrowsTheArray)
{
  NyBinaryData out;
  NyStaticRxObject<NyDwgStream> s;
  s.openWrite(&out);
  s.wrBool(true);
  std::vector<NyUInt8> big(5000);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<NyUInt8>(i * 7);
  s.wrBytes(big.data(), static_cast<NyUInt32>(big.size()));
  for (int i = 0; i < 300; ++i)
    s.wrInt32(i * 1000);
  s.close();
  NyStaticRxObject<NyDwgStream> in;
  in.openRead(&out);
  EXPECT_TRUE(in.rdBool());
  std::vector<NyUInt8> back(big.size());
  in.rdBytes(back.data(), static_cast<NyUInt32>(back.size()));
  EXPECT_EQ(big, back);
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(i * 1000, in.rdInt32()) << "value " << i;
}

TEST_F(NyDwgStreamTest, PointsVectorsAndPairs)
{
  NyBinaryData out;
  NyStaticRxObject<NyDwgStream> s;
  s.openWrite(&out);
  s.wrPoint3d(NyGePoint3d(1, 0, 1e200));
  s.wrPoint2d(NyGePoint2d(-1e300, 2.5));
  s.wrScale3d(NyGeScale3d(1e200, 2, 3));
  s.wrPointPair(NyGePoint3d(1, 2, 0), NyGePoint3d(1, 5, 0));
  s.wrPointPair(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 2, 3));
  s.wrDefaultPoint3d(NyGePoint3d(1, 2, 3), NyGePoint3d(1, 2, 4));
  s.close();

  NyStaticRxObject<NyDwgStream> in;
  in.openRead(&out);
  EXPECT_EQ(NyGePoint3d(1, 0, 1e100), in.rdPoint3d());
  NyGePoint2d flat = in.rdPoint2d();
  EXPECT_EQ(-1e100, flat.x);
  EXPECT_EQ(2.5, flat.y);
  EXPECT_EQ(1e200, in.rdScale3d().sx);
  NyGePoint3d start, end;
  in.rdPointPair(start, end);
  EXPECT_EQ(NyGePoint3d(1, 2, 0), start);
  EXPECT_EQ(NyGePoint3d(1, 5, 0), end);
  in.rdPointPair(start, end);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), start);
  EXPECT_EQ(NyGePoint3d(4, 2, 3), end);
  NyGePoint3d point;
  in.rdDefaultPoint3d(point, NyGePoint3d(1, 2, 4));
  EXPECT_EQ(NyGePoint3d(1, 2, 3), point);
  EXPECT_TRUE(in.isEof() || in.endBits() - in.tell() < 8);
}

TEST_F(NyDwgStreamTest, BitRunsAndMemoryIds)
{
  NyBinaryData data = bytesOfBits("10110011");
  NyStaticRxObject<NyDwgStream> in;
  in.openRead(&data);
  in.seek(2, 0);
  NyBitData tail;
  EXPECT_EQ(6u, in.rdBits(tail));
  ASSERT_EQ(1u, tail.length());
  EXPECT_EQ(0xCC, tail[0]); // 110011 on top, zeros below

  NyBinaryData out;
  NyStaticRxObject<NyDwgStream> s;
  s.openWrite(&out);
  s.wrBool(true);
  EXPECT_EQ(6u, nyDwgWriteBits(&s, tail));
  // The stub pointer is only carried, never followed.
  NyDbObjectId id(reinterpret_cast<NyDbStub*>(0x1234));
  s.wrSoftPointerId(id);
  s.wrHardOwnershipId(id);
  s.close();
  EXPECT_EQ(bits("1 110011 00"), bitString(out, 9));
  in.openRead(&out);
  in.seek(7, 0);
  int kind = -1;
  EXPECT_EQ(id.stub(), in.rdObjectId(&kind).stub());
  EXPECT_EQ(NyDb::kSoftPointer, kind);
  EXPECT_EQ(id.stub(), in.rdObjectId(&kind).stub());
  EXPECT_EQ(NyDb::kHardOwnership, kind);

  // The whole-run helpers refuse a filer that is no bit stream.
  NyStaticRxObject<NyDbDwgCopyFiler> copy;
  EXPECT_THROW(nyDwgReadBits(&copy, tail), NyError);
}

// The 16 bits of a word as a raw short: low byte first.
std::string wordBits(NyUInt16 word)
{
  std::string text;
  for (int byte = 0; byte < 2; ++byte)
    for (int bit = 7; bit >= 0; --bit)
      text += ((word >> (8 * byte + bit)) & 1) ? '1' : '0';
  return text;
}

// The text run of R21-layout data: a flag bit before the data end, size words walking back from
// it (one before version 28, up to four from 28, then one of 16 whole bits), and the text bits
// before the last word read.
TEST_F(NyDwgStreamTest, TextRunOfR21Data)
{
  const struct
  {
    const char* name;
    int version;
    const char* prefix;
    const char* text;
    std::vector<NyUInt16> words; // in walking order, the first next to the flag
    bool flag;
    NyUInt64 textBits; // ~0: refused
  } cases[] = {
      {"no text", 27, "1010", "", {}, false, 0},
      {"one word", 27, "11", "10100101", {0x0008}, true, 8},
      {"second word of 16 bits", 27, "", "10110", {0x8005, 0x0000}, true, 5},
      {"three words from 28", 29, "1", "10110", {0x8005, 0x8000, 0x0000}, true, 5},
      // The same bits before 28 take the second word whole: a size beyond the data.
      {"three words before 28", 27, "1", "10110", {0x8005, 0x8000, 0x0000}, true, ~NyUInt64(0)},
      {"words before the data start", 29, "", "", {0x8005}, true, ~NyUInt64(0)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string pattern = std::string(c.prefix) + c.text;
    for (size_t i = c.words.size(); i-- > 0;)
      pattern += wordBits(c.words[i]);
    pattern += c.flag ? "1" : "0";
    NyStaticRxObject<TestDwgController> controller(c.version);
    NyBinaryData data = bytesOfBits(pattern);
    NyStaticRxObject<NyDwgFileStream> s;
    s.attachForRead(&data, &controller);
    NyUInt64 end = 0, size = 0;
    if (c.textBits == ~NyUInt64(0))
    {
      EXPECT_THROW(s.findStringRun(pattern.size(), end, size), NyError);
      continue;
    }
    s.findStringRun(pattern.size(), end, size);
    EXPECT_EQ(c.textBits, size);
    NyUInt64 prefixEnd = std::string(c.prefix).size();
    EXPECT_EQ(c.flag ? prefixEnd + size : pattern.size() - 1, end);
  }
}

TEST_F(NyDwgStreamTest, DetachStringData)
{
  // Data "1100000", text "10100101", size word 8, flag 1: whole bytes, the flag last.
  NyBinaryData data = bytesOfBits("1100000 10100101" + wordBits(8) + "1");
  NyStaticRxObject<NyDwgStream> s;
  s.openRead(&data);
  NyBitData text;
  s.detachStringData(text);
  EXPECT_EQ(8u, text.bitLength());
  ASSERT_EQ(1u, text.length());
  EXPECT_EQ(0xA5, text[0]);
  EXPECT_EQ(7u, s.endBits());
  ASSERT_EQ(1u, data.length());
  EXPECT_EQ(0xC0, data[0] & 0xFE);
}

} // namespace

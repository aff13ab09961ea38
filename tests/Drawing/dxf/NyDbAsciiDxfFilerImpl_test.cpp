// Tests of the text form of DXF groups: written lines, number forms, caret encoding and the
// lenient readers.
#include "DxfTestSupport.h"

#include "Ge/NyGePoint3d.h"

#include <cmath>

namespace
{
typedef FilerOn<NyDbAsciiDxfFilerImpl> Ascii;

class AsciiFilerTest : public DxfTest
{
};
} // namespace

TEST_F(AsciiFilerTest, WritesCodeAndValueLinesInTheirColumns)
{
  struct Case
  {
    const char* name;
    void (*write)(NyDbAsciiDxfFilerImpl*);
    const char* expected;
  } cases[] = {
      {"int16", [](NyDbAsciiDxfFilerImpl* f) { f->wrInt16(70, 1); }, " 70\r\n     1\r\n"},
      {"section", [](NyDbAsciiDxfFilerImpl* f) { f->wrString(0, NyString(L"SECTION")); },
       "  0\r\nSECTION\r\n"},
      {"uint32 as signed", [](NyDbAsciiDxfFilerImpl* f) { f->wrUInt32(90, 4294967295u); },
       " 90\r\n       -1\r\n"},
      {"handle", [](NyDbAsciiDxfFilerImpl* f) { f->wrHandle(5, NyDbHandle(0x1A)); },
       "  5\r\n1A\r\n"},
      {"angle in degrees", [](NyDbAsciiDxfFilerImpl* f) { f->wrDouble(50, M_PI / 2); },
       " 50\r\n90.0\r\n"},
      {"line feed", [](NyDbAsciiDxfFilerImpl* f) { f->wrString(1, NyString(L"a\nb")); },
       "  1\r\na^Jb\r\n"},
      {"caret", [](NyDbAsciiDxfFilerImpl* f) { f->wrString(1, NyString(L"a^b")); },
       "  1\r\na^ b\r\n"},
      {"chunk",
       [](NyDbAsciiDxfFilerImpl* f)
       {
         const NyUInt8 bytes[] = {0x0A, 0xBC};
         f->wrBinaryChunk(310, bytes, 2);
       },
       "310\r\n0ABC\r\n"},
  };
  for (const Case& c : cases)
  {
    Ascii on("");
    c.write(on.filer.get());
    EXPECT_EQ(c.expected, on.written()) << c.name;
  }
}

TEST_F(AsciiFilerTest, DoublesTakeTheShortestFormOfTheirPrecision)
{
  struct Case
  {
    double value;
    int precision;
    const char* expected;
  } cases[] = {
      {1.5, 16, "1.5"},
      {2.0, 16, "2.0"},
      {0.0, 16, "0.0"},
      {-0.0, 16, "0.0"},
      {3e-17, 16, "0.0"},
      {1e-10, 16, "0.0000000001"},
      {1.23456789, 6, "1.234568"},
      {2.5, 0, "3"},
      {-2.5, 0, "-2"},
      {123456789.123456789, 16, "123456789.1234568"},
      {1e16, 16, "1.000000000000000E+16"},
      {1e100, 16, "1.000000000000000E+99"},
      {INFINITY, 16, "1.797693134862316E+99"},
      {-INFINITY, 16, "-1.797693134862316E+99"},
  };
  Ascii on("");
  for (const Case& c : cases)
  {
    on.filer->setPrecision(c.precision);
    EXPECT_EQ(c.expected, on.filer->doubleText(c.value, -1)) << c.value << " at " << c.precision;
  }
  EXPECT_EQ("1.0", NyDbAsciiDxfFilerImpl::fullDoubleText(1.0));
  EXPECT_EQ("0.1", NyDbAsciiDxfFilerImpl::fullDoubleText(0.1));
  EXPECT_EQ("123.456", NyDbAsciiDxfFilerImpl::fullDoubleText(123.456));
  EXPECT_EQ("1.000000000000000E-5", NyDbAsciiDxfFilerImpl::fullDoubleText(1e-5));
}

TEST_F(AsciiFilerTest, GroupCodeLinesAreDigitsAfterWhiteSpace)
{
  struct Case
  {
    const char* line;
    int code; // -1: not a group code
  } cases[] = {{"  10  ", 10},  {"10abc", 10}, {"\t999999", -1}, {"40000", 0},
               {"99999", 9999}, {"-1", -1},    {"", -1},         {"+5", -1}};
  for (const Case& c : cases)
  {
    Ascii on(std::string(c.line) + "\nvalue\n");
    if (c.code < 0)
    {
      try
      {
        on.filer->nextItem();
        ADD_FAILURE() << "no error for " << c.line;
      }
      catch (const NyError& error)
      {
        EXPECT_EQ(eInvalidGroupCode, error.code()) << c.line;
      }
    }
    else
      EXPECT_EQ(c.code, on.filer->nextItem()) << c.line;
  }
}

TEST_F(AsciiFilerTest, ReadsValuesLeniently)
{
  Ascii on(groups({{5, "1A"},
                   {5, "1a"},
                   {5, "1A "},
                   {70, "  -12xyz"},
                   {310, "ABC"},
                   {1, "a^Jb^ c^"},
                   {40, " 2.5e1"},
                   {40, "abc"}}));
  NyDbAsciiDxfFilerImpl* f = on.filer.get();
  f->nextItem();
  EXPECT_EQ(NyDbHandle(0x1A), f->rdHandle());
  f->nextItem();
  EXPECT_EQ(NyDbHandle(0x1A), f->rdHandle());
  f->nextItem();
  EXPECT_EQ(NyDbHandle(), f->rdHandle());
  f->nextItem();
  EXPECT_EQ(-12, f->rdInt16());
  f->nextItem();
  NyBinaryData chunk;
  f->rdBinaryChunk(chunk);
  ASSERT_EQ(2, chunk.length());
  EXPECT_EQ(0x0A, chunk[0]);
  EXPECT_EQ(0xBC, chunk[1]);
  f->nextItem();
  EXPECT_EQ(NyString(L"a\nb^c^"), f->rdString());
  f->nextItem();
  EXPECT_DOUBLE_EQ(25.0, f->rdDouble());
  f->nextItem();
  EXPECT_DOUBLE_EQ(0.0, f->rdDouble());
}

TEST_F(AsciiFilerTest, CommentsAreSkippedAndCountedAndTheEndIsReported)
{
  // The last value has no line break.
  Ascii on("999\nnote\n 1\nfirst\r\n 2\nlast");
  EXPECT_EQ(1, on.filer->nextItem());
  EXPECT_EQ(4u, on.filer->lineNumber());
  EXPECT_EQ(2, on.filer->nextItem());
  EXPECT_EQ(NyString(L"last"), on.filer->rdString());
  try
  {
    on.filer->nextItem();
    ADD_FAILURE() << "read past the end";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eEndOfFile, error.code());
  }
}

TEST_F(AsciiFilerTest, PointsTakeTheirCoordinateGroupsAndLeaveTheNextGroup)
{
  Ascii on(groups({{10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {40, "9"}}));
  NyDbAsciiDxfFilerImpl* f = on.filer.get();
  NyGePoint3d p;
  f->nextItem();
  f->rdPoint3d(p);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), p);
  f->nextItem();
  f->rdPoint3d(p);
  EXPECT_EQ(NyGePoint3d(4, 5, 0), p);
  EXPECT_EQ(40, f->nextItem());
}

TEST_F(AsciiFilerTest, BoundaryTestsLookAheadWithoutLosingTheGroup)
{
  Ascii on(groups({{100, "AcDbLine"}, {101, "Embedded Object"}, {1001, "APP"}, {0, "LINE"}}));
  NyDbAsciiDxfFilerImpl* f = on.filer.get();
  EXPECT_TRUE(f->atEndOfSubclass());
  EXPECT_FALSE(f->atSubclassData(NyString(L"AcDbEntity")));
  EXPECT_TRUE(f->atSubclassData(NyString(L"AcDbLine")));
  EXPECT_TRUE(f->atEndOfSubclass());
  EXPECT_TRUE(f->atEmbeddedObjectStart());
  EXPECT_TRUE(f->atExtendedData());
  EXPECT_EQ(1001, f->nextItem());
  EXPECT_TRUE(f->atEndOfObject());
  EXPECT_EQ(0, f->nextItem());
  f->pushBackItem();
  f->pushBackItem();
  EXPECT_EQ(0, f->nextItem());
}

TEST_F(AsciiFilerTest, Release12FilesRepeatExtendedDataPointsAndReduceAngles)
{
  Ascii out("", NyDb::kDHL_1009);
  out.filer->wrPoint3d(1011, NyGePoint3d(1, 2, 3));
  EXPECT_EQ("1011\r\n1.0\r\n1021\r\n2.0\r\n1031\r\n3.0\r\n1021\r\n2.0\r\n1031\r\n3.0\r\n",
            out.written());
  Ascii in(out.written() + "  0\r\nEOF\r\n", NyDb::kDHL_1009);
  NyGePoint3d p;
  in.filer->nextItem();
  in.filer->rdPoint3d(p);
  EXPECT_EQ(NyGePoint3d(1, 2, 3), p);
  EXPECT_EQ(0, in.filer->nextItem());

  Ascii angle(groups({{50, "-90"}}), NyDb::kDHL_1009);
  angle.filer->nextItem();
  EXPECT_NEAR(1.5 * M_PI, angle.filer->rdAngle(), 1e-12);
}

TEST_F(AsciiFilerTest, MalformedUtf8InANewerFileIsABadFile)
{
  Ascii on(std::string("1\nab\xC3(\n"), NyDb::kDHL_1021);
  on.filer->nextItem();
  try
  {
    on.filer->rdString();
    ADD_FAILURE() << "malformed text read";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eBadDxfFile, error.code());
  }
}

// Tests of colour filing: DWG and DXF encodings by version, names, and the repair of bad colour
// indexes read from files (reported as a warning, or to the audit of a recovering load).
#include "DrawingTestSupport.h"
#include "NyAuditInfo.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "TestFilers.h"
#include "NyDbHostAppServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}

// Host services that keep the warnings they are given.
class RecordingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  void warning(const NyString& message) override { warnings.push_back(text(message)); }
  std::vector<std::wstring> warnings;
};

// An audit context that keeps the four texts of every error.
class RecordingAudit : public NyAuditInfo
{
public:
  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override
  {
    errors.push_back({text(name), text(value), text(validation), text(defaultValue)});
  }
  std::vector<std::vector<std::wstring>> errors;
};

NyCmColor named(NyUInt8 r, NyUInt8 g, NyUInt8 b, const wchar_t* name, const wchar_t* book)
{
  NyCmColor color;
  color.setRGB(r, g, b);
  color.setNames(name, book);
  return color;
}

class NyCmColorFilingTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    dwg.control.db = db.get();
    dxf.control.db = db.get();
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  // Writes the colour, then reads it back into `back`.
  void roundTrip(const NyCmColor& color, NyCmColor& back)
  {
    dwg.rewind();
    color.dwgOut(&dwg);
    dwg.rewind();
    back.dwgIn(&dwg);
  }

  // An old-format file holding the index, read into `color`.
  void readOldIndex(NyInt16 index, NyCmColor& color)
  {
    dwg.control.version = NyDb::kDHL_1015;
    dwg.rewind();
    dwg.wrInt16(index);
    dwg.rewind();
    color.dwgIn(&dwg);
  }

  RecordingHost host;
  NyDbDatabasePtr db;
  TestDwgFiler dwg;
  TestDxfFiler dxf;
};
} // namespace

TEST_F(NyCmColorFilingTest, DwgRoundTripsByVersion)
{
  NyCmColor aci;
  aci.setColorIndex(33);
  NyCmColor layer;
  NyCmColor foreground(NyCmEntityColor::kForeground);
  struct Case
  {
    const char* what;
    NyCmColor color;
    int version;
    NyUInt32 word; // read back
    const wchar_t* name;
    const wchar_t* book;
  } cases[] = {
      {"ACI", aci, NyDb::kDHL_CURRENT, 0xC3000021u, L"", L""},
      {"ACI, old file", aci, NyDb::kDHL_1015, 0xC3000021u, L"", L""},
      {"by layer", layer, NyDb::kDHL_1800a, 0xC0000000u, L"", L""},
      {"foreground", foreground, NyDb::kDHL_CURRENT, 0xC3000007u, L"", L""},
      {"true colour", named(10, 20, 30, L"", L""), NyDb::kDHL_CURRENT, 0xC20A141Eu, L"", L""},
      {"named", named(10, 20, 30, L"Pine", L""), NyDb::kDHL_CURRENT, 0xC20A141Eu, L"Pine", L""},
      {"book colour", named(10, 20, 30, L"Pine", L"Woods"), NyDb::kDHL_CURRENT, 0xC20A141Eu,
       L"Pine", L"Woods"},
      // Older files keep only the nearest index: 255, 0, 0 is ACI 1.
      {"true colour, old file", named(255, 0, 0, L"Pine", L"Woods"), NyDb::kDHL_1015, 0xC3000001u,
       L"", L""},
  };
  for (const Case& c : cases)
  {
    dwg.control.version = c.version;
    NyCmColor back;
    roundTrip(c.color, back);
    EXPECT_EQ(c.word, back.color()) << c.what;
    EXPECT_EQ(c.name, text(back.colorName())) << c.what;
    EXPECT_EQ(c.book, text(back.bookName())) << c.what;
  }
  EXPECT_TRUE(host.warnings.empty());
}

TEST_F(NyCmColorFilingTest, DwgLayoutOfNewerFiles)
{
  dwg.control.version = NyDb::kDHL_1800a;
  NyCmColor().dwgOut(&dwg);
  named(1, 2, 3, L"Pine", L"Woods").dwgOut(&dwg);
  named(1, 2, 3, L"", L"").dwgOut(&dwg);
  dwg.rewind();
  // By layer: index 0, the whole word, no flags.
  EXPECT_EQ(0, dwg.rdInt16());
  EXPECT_EQ(0xC0000000u, static_cast<NyUInt32>(dwg.rdInt32()));
  EXPECT_EQ(0, dwg.rdUInt8());
  // A book colour: flags 1 and 2, then the colour name and the book name.
  EXPECT_EQ(0, dwg.rdInt16());
  EXPECT_EQ(0xC2010203u, static_cast<NyUInt32>(dwg.rdInt32()));
  EXPECT_EQ(3, dwg.rdUInt8());
  EXPECT_EQ(L"Pine", text(dwg.rdString()));
  EXPECT_EQ(L"Woods", text(dwg.rdString()));
  EXPECT_EQ(0, dwg.rdInt16());
  EXPECT_EQ(0xC2010203u, static_cast<NyUInt32>(dwg.rdInt32()));
  EXPECT_EQ(0, dwg.rdUInt8());
}

TEST_F(NyCmColorFilingTest, DwgInTakesTheWordAsStored)
{
  struct Case
  {
    const char* what;
    NyUInt32 word;
    NyDb::FilerType type;
    bool audited;
    NyUInt32 result;
  } cases[] = {
      // A plain file load passes an ACI word through the index rules.
      {"ACI 0, file", 0xC3000000u, NyDb::kFileFiler, false, 0xC1000000u},
      {"ACI 256, file", 0xC3000100u, NyDb::kFileFiler, false, 0xC0000000u},
      {"ACI 257, file", 0xC3000101u, NyDb::kFileFiler, false, 0xC8000000u},
      // A recovering load and a copy keep it.
      {"ACI 0, audited", 0xC3000000u, NyDb::kFileFiler, true, 0xC3000000u},
      {"ACI 0, copy", 0xC3000000u, NyDb::kCopyFiler, false, 0xC3000000u},
      // Other words are never checked.
      {"pen", 0xC4AB0003u, NyDb::kFileFiler, false, 0xC4AB0003u},
  };
  RecordingAudit audit;
  for (const Case& c : cases)
  {
    dwg.type = c.type;
    dwg.control.audit = c.audited ? &audit : nullptr;
    dwg.control.version = NyDb::kDHL_CURRENT;
    dwg.rewind();
    dwg.wrInt16(0);
    dwg.wrInt32(static_cast<NyInt32>(c.word));
    dwg.wrUInt8(0);
    dwg.rewind();
    NyCmColor color;
    color.dwgIn(&dwg);
    EXPECT_EQ(c.result, color.color()) << c.what;
  }

  // Names whose flag is absent keep their values.
  dwg.control.audit = nullptr;
  dwg.rewind();
  dwg.wrInt16(0);
  dwg.wrInt32(static_cast<NyInt32>(0xC2010203u));
  dwg.wrUInt8(2);
  dwg.wrString(L"New book");
  dwg.rewind();
  NyCmColor color = named(0, 0, 0, L"Kept", L"Old book");
  color.dwgIn(&dwg);
  EXPECT_EQ(L"Kept", text(color.colorName()));
  EXPECT_EQ(L"New book", text(color.bookName()));
}

TEST_F(NyCmColorFilingTest, BadIndexOfAPlainLoadIsAWarning)
{
  NyCmColor color;
  color.setColorIndex(5);
  readOldIndex(300, color);
  EXPECT_TRUE(color.isByLayer());
  ASSERT_EQ(1u, host.warnings.size());
  EXPECT_EQ(L"Color index 300", host.warnings[0]);

  // A negative index prints as an unsigned 16-bit number, with the object being loaded.
  dwg.control.loading = addObject(db.get());
  readOldIndex(-1, color);
  ASSERT_EQ(2u, host.warnings.size());
  const std::wstring prefix =
      text(nyDbObjectDescription(dwg.control.loading.openObject(NyDb::kForRead).get())) + L": ";
  EXPECT_EQ(prefix + L"Color index 65535", host.warnings[1]);

  // Valid indexes pass untouched; an index of a copy filer is kept.
  readOldIndex(257, color);
  EXPECT_TRUE(color.isNone());
  dwg.type = NyDb::kCopyFiler;
  readOldIndex(9, color);
  EXPECT_EQ(9, color.colorIndex());
  EXPECT_EQ(2u, host.warnings.size());
}

TEST_F(NyCmColorFilingTest, BadIndexOfAnAuditedLoadIsOneFixedError)
{
  RecordingAudit audit;
  dwg.control.audit = &audit;
  NyCmColor color;
  readOldIndex(300, color);
  EXPECT_TRUE(color.isByLayer());
  EXPECT_TRUE(host.warnings.empty());
  ASSERT_EQ(1u, audit.errors.size());
  const std::vector<std::wstring> expected = {
      L"", L"Color index 300", L"Not 1..255, ByBlock, or ByLayer", L"Set to ByLayer"};
  EXPECT_EQ(expected, audit.errors[0]);
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
}

TEST_F(NyCmColorFilingTest, DxfOutByVersion)
{
  struct Case
  {
    const char* what;
    NyCmColor color;
    int version;
    int offset;
    std::vector<int> codes;
    NyInt32 index, rgb;
    const wchar_t* key;
  } cases[] = {
      {"old file", named(255, 0, 0, L"Pine", L""), NyDb::kDHL_1015, 0, {62}, 1, 0, L""},
      {"true colour", named(1, 2, 3, L"", L""), NyDb::kDHL_1800a, 0, {62, 420}, 178, 0x010203, L""},
      {"named",
       named(255, 0, 0, L"Pine", L""),
       NyDb::kDHL_CURRENT,
       2,
       {64, 422, 432},
       1,
       0xFF0000,
       L"UNNAMED$Pine"},
  };
  for (const Case& c : cases)
  {
    dxf.groups.clear();
    dxf.control.version = c.version;
    c.color.dxfOut(&dxf, c.offset);
    ASSERT_EQ(c.codes.size(), dxf.groups.size()) << c.what;
    for (size_t i = 0; i < c.codes.size(); ++i)
      EXPECT_EQ(c.codes[i], dxf.groups[i].code) << c.what;
    EXPECT_EQ(c.index, dxf.groups[0].number) << c.what;
    if (c.codes.size() > 1) EXPECT_EQ(c.rgb, dxf.groups[1].number) << c.what;
    if (c.codes.size() > 2) EXPECT_EQ(c.key, text(dxf.groups[2].string)) << c.what;
  }
}

TEST_F(NyCmColorFilingTest, DxfInReadsTheColourGroups)
{
  // A full set: index, true colour (its method byte ignored) and a book key.
  dxf.groups = {{62, 5, {}}, {420, 0x7F102030, {}}, {430, 0, L"Woods$Pine"}, {0, 0, L"LINE"}};
  dxf.restart();
  NyCmColor color;
  color.dxfIn(&dxf);
  EXPECT_EQ(0xC2102030u, color.color());
  EXPECT_EQ(L"Pine", text(color.colorName()));
  EXPECT_EQ(L"Woods", text(color.bookName()));
  EXPECT_EQ(0, dxf.nextItem()) << "the next group stays for the caller";

  // Without 430 before another group of the object the names are cleared.
  dxf.groups = {{62, 3, {}}, {8, 0, L"Layer"}};
  dxf.restart();
  color.dxfIn(&dxf);
  EXPECT_EQ(3, color.colorIndex());
  EXPECT_TRUE(color.colorName().isEmpty());
  EXPECT_TRUE(color.bookName().isEmpty());
  EXPECT_EQ(8, dxf.nextItem());

  // At the end of the subclass the names stay; a key without "$" leaves them too.
  color.setNames(L"Kept", L"Book");
  dxf.groups = {{62, 4, {}}, {100, 0, L"AcDbLine"}};
  dxf.restart();
  color.dxfIn(&dxf);
  EXPECT_EQ(L"Kept", text(color.colorName()));
  dxf.groups = {{62, 4, {}}, {420, 0x000102, {}}, {430, 0, L"NoDollar"}};
  dxf.restart();
  color.dxfIn(&dxf);
  EXPECT_EQ(L"Kept", text(color.colorName()));
  EXPECT_EQ(0xC2000102u, color.color());

  // Offset groups, and the reader that keeps a true-colour word as it was stored.
  dxf.groups = {{428, 0x00405060, {}}};
  dxf.restart();
  color.dxfIn(&dxf, 8, false);
  EXPECT_EQ(0x00405060u, color.color());

  // A bad index is reported and becomes BYLAYER.
  dxf.groups = {{62, 300, {}}};
  dxf.restart();
  color.dxfIn(&dxf);
  EXPECT_TRUE(color.isByLayer());
  ASSERT_EQ(1u, host.warnings.size());
  EXPECT_EQ(L"Color index 300", host.warnings[0]);
}

TEST_F(NyCmColorFilingTest, DxfRoundTripOfABookColour)
{
  const NyCmColor color = named(12, 34, 56, L"Pine$Dark", L"Woods");
  color.dxfOut(&dxf, 0);
  dxf.restart();
  NyCmColor back;
  back.dxfIn(&dxf);
  EXPECT_TRUE(back == color);
}

TEST_F(NyCmColorFilingTest, TransparencyIsOneWord)
{
  NyCmTransparency alpha(NyUInt8(77));
  alpha.dwgOut(&dwg);
  dwg.rewind();
  EXPECT_EQ(static_cast<NyInt32>(alpha.serializeOut()), dwg.rdInt32());
  dwg.rewind();
  NyCmTransparency back;
  back.dwgIn(&dwg);
  EXPECT_TRUE(back == alpha);
}

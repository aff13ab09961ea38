// Tests of the value-to-text helpers of the diagnostic dumps.
#include "ValueToText.h"

#include "CommonDrawingSupport.h"
#include "CommonRoutines.h"
#include "NyCmColor.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"
#include "NyDbHandle.h"
#include "NyDbMaterial.h"
#include "NyDbObjectId.h"
#include "NyTimeStamp.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeScale3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace
{
std::string text(const NyString& s)
{
  return ToUtf8String(s);
}
} // namespace

TEST(ValueToText, NumberTexts)
{
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.0"},
      {-0.0, "0.0"},
      {5e-5, "0.0"},
      {-5.1e-5, "0.0"},
      {2.5, "2.5"},
      {3, "3.0"},
      {-0.00004, "0.0"},
      {0.00006, "0.0001"},
      {1.23456789, "1.2346"},
      {999999.99999, "1000000.0"},
      {1e6, "1.0000E+06"},
      {1e300, "1.0000E+300"},
      {-2.5e7, "-2.5000E+07"},
      {-12.5, "-12.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text(valueToText(c.value))) << c.value;
  char nan[32];
  std::snprintf(nan, sizeof nan, "%.4E", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan, text(valueToText(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ValueToText, AnglesIntegersAndFlags)
{
  EXPECT_EQ("90.0d", text(angleToText(M_PI / 2)));
  EXPECT_EQ("-180.0d", text(angleToText(-M_PI)));
  EXPECT_EQ("-7", text(valueToText(-7)));
  EXPECT_EQ("0", text(hexToText(0)));
  EXPECT_EQ("0xff", text(hexToText(255)));
  EXPECT_EQ("true", text(valueToText(true)));
  EXPECT_EQ("false", text(valueToText(false)));
  EXPECT_EQ("[3]", text(formatToText(NyString(L"[%d]"), 3)));
  EXPECT_EQ("1.50", text(formatToText(NyString(L"%.2f"), 1.5)));
}

TEST(ValueToText, StringsShowEmptinessAsQuotes)
{
  EXPECT_EQ("\"\"", text(valueToText(static_cast<const wchar_t*>(nullptr))));
  EXPECT_EQ("", text(valueToText(L"")));
  EXPECT_EQ("abc", text(valueToText(L"abc")));
  EXPECT_EQ("\"\"", text(valueToText(NyString())));
  EXPECT_EQ("x", text(valueToText(NyString(L"x"))));
}

TEST(ValueToText, ShortenPath)
{
  struct Case
  {
    const wchar_t* path;
    int max;
    const char* text;
  } cases[] = {
      {L"C:\\aaaaaaaaaa\\bbbbbbbbbb\\file.shx", 20, "C:\\aaaaa...\\file.shx"},
      {L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20, "/usr/share/fonts/..."},
      {L"C:\\x\\averyveryverylongfontfilename.shx", 20, "...\\averyveryvery..."},
      {L"exactly20characters!", 20, "exactly20characters!"},
      {L"ab\\cdefghijklmnopqrstuvwxyz0123", 20, "...\\cdefghijklmno..."},
      {L"abcdef", 2, "..."},
      {L"a\\bcdef", 2, "..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text(shortenPath(NyString(c.path), c.max))) << text(NyString(c.path));
}

TEST(ValueToText, PairsRowsAndColourReferences)
{
  EXPECT_EQ("{1.5 0.0}", text(valueToText(std::make_pair(1.5, -0.00001))));
  const double row[4] = {0.051, -0.03, 1.26, -2.0};
  EXPECT_EQ("[0.0 0.0 1.3 -2.0]", text(valueToText(row)));
  const double other[4] = {0.052, 0, 0, 0};
  EXPECT_EQ("[0.1 0.0 0.0 0.0]", text(valueToText(other)));
  EXPECT_EQ("r255:g128:b0", text(valueToText(static_cast<NyUInt32>(0x0080FF))));
}

TEST(ValueToText, GeometryValues)
{
  EXPECT_EQ("[0.0 0.0 1.3]", text(valueToText(NyGePoint3d(0.051, -0.03, 1.26))));
  EXPECT_EQ("[0.1 0.0 0.0]", text(valueToText(NyGePoint3d(0.052, 0, 0))));
  EXPECT_EQ("[-1.0 2.0 0.0]", text(valueToText(NyGeVector3d(-1, 2, -0.0))));
  EXPECT_EQ("[2.0 1.0 1.0]", text(valueToText(NyGeScale3d(2, 1, 1))));
  EXPECT_EQ("[0.5 -0.1]", text(valueToText(NyGePoint2d(0.5, -0.06))));
  EXPECT_EQ("[0.0 3.0]", text(valueToText(NyGeVector2d(0.01, 3))));
  const NyGeVector3d zero(0, 0, 1e-12), unit(0, 0, 1);
  EXPECT_EQ("Null", text(valueToText(static_cast<const NyGeVector3d*>(nullptr))));
  EXPECT_EQ("Null", text(valueToText(&zero)));
  EXPECT_EQ("[0.0 0.0 1.0]", text(valueToText(&unit)));
  EXPECT_EQ("kEntity2d", text(valueToText(NyGe::kEntity2d)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGe::EntityKind>(100000))));
}

TEST(ValueToText, EntityColours)
{
  struct Case
  {
    NyUInt32 word;
    const char* text;
  } cases[] = {
      {0xC0000000u, "ByLayer"},
      {0xC1000000u, "ByBlock"},
      {0xC5000000u, "Foreground"},
      {0xC8000000u, "None"},
      {0xC3000100u, "ByLayer"},
      {0xC3000000u, "ByBlock"},
      {0xC3000007u, "Foreground"},
      {0xC3000101u, "None"},
      {0xC3000001u, "ACI 1"},
      {0xC30000FFu, "ACI 255"},
      {0xC2FF8000u, "ByColor r255:g128:b0"},
      {0xC4000003u, "???"},
      {0xC7000003u, "???"},
      {0x12345678u, "???"},
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor entityColor = NyCmEntityColor::fromWord(c.word);
    EXPECT_EQ(c.text, text(valueToText(entityColor))) << std::hex << "word 0x" << c.word;
  }
}

TEST(ValueToText, FullColoursReadAsTheirWord)
{
  NyCmColor color; // by layer
  EXPECT_EQ("ByLayer", text(valueToText(color)));
  color.setColorIndex(0);
  EXPECT_EQ("ByBlock", text(valueToText(color)));
  color.setColorIndex(7);
  EXPECT_EQ("Foreground", text(valueToText(color)));
  color.setColorIndex(257);
  EXPECT_EQ("None", text(valueToText(color)));
  color.setColorIndex(1);
  EXPECT_EQ("ACI 1", text(valueToText(color)));
  color.setRGB(255, 128, 0);
  EXPECT_EQ("ByColor r255:g128:b0", text(valueToText(color)));
  // The colour names take no part in the text.
  color.setNames(L"Orange", L"Book");
  EXPECT_EQ("ByColor r255:g128:b0", text(valueToText(color)));
}

TEST(ValueToText, Transparencies)
{
  struct Case
  {
    NyUInt32 word;
    const char* text;
  } cases[] = {
      {0x00000000u, "ByLayer"}, {0x01000000u, "ByBlock"},     {0x02000000u, "Clear"},
      {0x020000FFu, "Solid"},   {0x02000080u, "ByAlpha 128"}, {0x03000080u, "???"},
      {0x7F000000u, "???"},
  };
  for (const Case& c : cases)
  {
    NyCmTransparency transparency;
    transparency.serializeIn(c.word);
    EXPECT_EQ(c.text, text(valueToText(transparency))) << std::hex << "word 0x" << c.word;
  }
}

TEST(ValueToText, HandlesVersionsAndTimes)
{
  EXPECT_EQ("[1F]", text(valueToText(NyDbHandle(0x1F))));
  EXPECT_EQ("[0]", text(valueToText(NyDbHandle())));

  EXPECT_EQ("AC1015", text(valueToText(NyDb::kDHL_1015)));
  EXPECT_EQ("AC1032", text(valueToText(NyDb::kDHL_CURRENT)));
  EXPECT_EQ("AC1018", text(valueToText(NyDb::kDHL_1800a)));
  EXPECT_EQ("AC701a", text(valueToText(NyDb::kDHL_2100a)));
  EXPECT_EQ("", text(valueToText(static_cast<NyDb::DwgVersion>(30))));
  EXPECT_EQ("", text(valueToText(static_cast<NyDb::DwgVersion>(99))));

  struct UnitsCase
  {
    int value;
    const char* text;
  } units[] = {{0, "kNone"},    {1, "Inches"},          {6, "Meters"}, {8, "Mictoinches"},
               {20, "Parsecs"}, {24, "US Survey Mile"}, {25, "kNone"}, {-1, "kNone"}};
  for (const UnitsCase& c : units)
    EXPECT_EQ(c.text, text(valueToText(static_cast<NyDb::UnitsValue>(c.value))))
        << "units " << c.value;

  NyTimeStamp stamp;
  stamp.setSecondsSince1970(86400 * 365);
  std::time_t seconds = 86400 * 365;
  std::string expected = std::ctime(&seconds);
  expected.erase(expected.find('\n'));
  EXPECT_EQ(expected, text(valueToText(stamp)));
}

TEST(ValueToText, EnumerationNames)
{
  EXPECT_EQ("kLnWtByLwDefault", text(valueToText(NyDb::kLnWtByLwDefault)));
  EXPECT_EQ("kLnWtByLayer", text(valueToText(NyDb::kLnWtByLayer)));
  EXPECT_EQ("kLnWt000", text(valueToText(NyDb::kLnWt000)));
  EXPECT_EQ("kLnWt211", text(valueToText(NyDb::kLnWt211)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::LineWeight>(1))));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::LineWeight>(212))));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::LineWeight>(-4))));

  EXPECT_EQ("kVisible", text(valueToText(NyDb::kVisible)));
  EXPECT_EQ("kInvisible", text(valueToText(NyDb::kInvisible)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::Visibility>(2))));

  EXPECT_EQ("kPlotStyleNameByLayer", text(valueToText(NyDb::kPlotStyleNameByLayer)));
  EXPECT_EQ("kPlotStyleNameById", text(valueToText(NyDb::kPlotStyleNameById)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::PlotStyleNameType>(-1))));

  EXPECT_EQ("kNyGiInvisible", text(valueToText(kNyGiInvisible)));
  EXPECT_EQ("kNyGiVisible", text(valueToText(kNyGiVisible)));
  EXPECT_EQ("???", text(valueToText(kNyGiSilhouette)));
  EXPECT_EQ("kNyGiFillAlways", text(valueToText(kNyGiFillAlways)));
  EXPECT_EQ("kNyGiFillNever", text(valueToText(kNyGiFillNever)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiFillType>(0))));
  EXPECT_EQ("kNyGiArcChord", text(valueToText(kNyGiArcChord)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiArcType>(3))));
  EXPECT_EQ("kNyGiCounterClockwise", text(valueToText(kNyGiCounterClockwise)));
  EXPECT_EQ("kNyGiClockwise", text(valueToText(kNyGiClockwise)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiOrientationType>(-2))));

  EXPECT_EQ("kXrfNotAnXref", text(valueToText(NyDb::kXrfNotAnXref)));
  EXPECT_EQ("kXrfUnresolved", text(valueToText(NyDb::kXrfUnresolved)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::XrefStatus>(6))));
  EXPECT_EQ("kRenderPreset", text(valueToText(NyDbViewport::kRenderPreset)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDbViewport::ShadePlotType>(6))));
  EXPECT_EQ("kAsDisplayed", text(valueToText(NyDbPlotSettings::kAsDisplayed)));
  EXPECT_EQ("kRenderPreset", text(valueToText(NyDbPlotSettings::kRenderPreset)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDbPlotSettings::ShadePlotType>(-1))));
  EXPECT_EQ("k2dVertex", text(valueToText(NyDb::k2dVertex)));
  EXPECT_EQ("k2dCurveFitVertex", text(valueToText(NyDb::k2dCurveFitVertex)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::Vertex2dType>(4))));
  EXPECT_EQ("k3dControlVertex", text(valueToText(NyDb::k3dControlVertex)));
  EXPECT_EQ("k3dFitVertex", text(valueToText(NyDb::k3dFitVertex)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::Vertex3dType>(3))));

  EXPECT_EQ("kLinear", text(valueToText(NyDb::kLinear)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyDb::Planarity>(3))));
  EXPECT_EQ("kCoincident", text(valueToText(NyDbPolyline::kCoincident)));
  EXPECT_EQ("kEmpty", text(valueToText(NyGiPolyline::kEmpty)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiPolyline::SegType>(5))));

  // The mapper settings: gaps in the listed values are unnamed.
  EXPECT_EQ("kDgnParametric", text(valueToText(NyGiMapper::kDgnParametric)));
  for (int gap : {5, 49, 55})
    EXPECT_EQ("???", text(valueToText(static_cast<NyGiMapper::Projection>(gap)))) << gap;
  EXPECT_EQ("kMirror", text(valueToText(NyGiMapper::kMirror)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiMapper::Tiling>(5))));
  EXPECT_EQ("kModel", text(valueToText(NyGiMapper::kModel)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiMapper::AutoTransform>(3))));
  EXPECT_EQ("kShadowsIgnore", text(valueToText(static_cast<NyGiSubEntityTraits::ShadowFlags>(3))));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGiSubEntityTraits::ShadowFlags>(4))));
}

class ValueToTextObjects : public CommonDrawingTest
{
};

TEST_F(ValueToTextObjects, ObjectTexts)
{
  EXPECT_EQ("Null", text(valueToText(NyDbObjectId())));

  NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
  layer->setName(L"Walls");
  NyDbObjectId layerId = db->addNyDbObject(layer.get());
  layer = nullptr;
  EXPECT_EQ("Walls", text(valueToText(layerId)));

  // Any other object reads as its class name.
  NySmartPtr<NyDbLayerTable> table(new NyDbLayerTable(), kNyRxObjAttach);
  NyDbObjectId tableId = db->addNyDbObject(table.get());
  table = nullptr;
  EXPECT_EQ("<" + text(NyDbLayerTable::desc()->name()) + ">", text(valueToText(tableId)));
  EXPECT_NE("<>", text(valueToText(tableId)));

  {
    NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  EXPECT_EQ("Erased", text(valueToText(tableId)));

  NySmartPtr<NyDbMlineStyle> style(new NyDbMlineStyle(), kNyRxObjAttach);
  style->setName(L"Double");
  NyDbObjectId styleId = db->addNyDbObject(style.get());
  style = nullptr;
  EXPECT_EQ("Double", text(valueToText(styleId)));

  NySmartPtr<NyDbMaterial> material(new NyDbMaterial(), kNyRxObjAttach);
  ASSERT_EQ(eOk, material->setName(L"Brick"));
  NyDbObjectId materialId = db->addNyDbObject(material.get());
  material = nullptr;
  EXPECT_EQ("Brick", text(valueToText(materialId)));
}

TEST_F(ValueToTextObjects, PlaceholdersReadAsTheirPlotStyleName)
{
  NySmartPtr<NyDbDictionary> names(new NyDbDictionary(), kNyRxObjAttach);
  NyDbObjectId dictionaryId = db->addNyDbObject(names.get());
  names = nullptr;
  db->dbImpl()->m_plotStyleNameDictId = dictionaryId;
  NySmartPtr<NyDbPlaceHolder> holder(new NyDbPlaceHolder(), kNyRxObjAttach);
  NyDbObjectId holderId;
  {
    NyDbObjectPtr dictionary = dictionaryId.safeOpenObject(NyDb::kForWrite);
    holderId = NyDbDictionary::cast(dictionary.get())->setAt(L"Thin Pen", holder.get());
  }
  holder = nullptr;
  EXPECT_EQ("Thin Pen", text(valueToText(holderId)));

  // A placeholder outside that dictionary has no name there.
  NySmartPtr<NyDbPlaceHolder> loose(new NyDbPlaceHolder(), kNyRxObjAttach);
  NyDbObjectId looseId = db->addNyDbObject(loose.get());
  loose = nullptr;
  EXPECT_EQ("", text(valueToText(looseId)));
}

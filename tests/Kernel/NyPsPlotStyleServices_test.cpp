// Tests of plot-style tables in memory and of their CTB and STB files.
#include "NyPsPlotStyleServices.h"

#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class PlotStyleTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    services.initApp();
  }
  void TearDown() override
  {
    services.uninitApp();
    NyRuntimeTest::TearDown();
  }

  // Writes `table` into a fresh buffer; answers the bytes written.
  std::vector<NyUInt8> save(NyPsPlotStyleTable* table)
  {
    std::vector<NyUInt8> buffer(1 << 20);
    NyStaticRxObject<NyFlatMemStream> stream(buffer.data(), buffer.size());
    services.savePlotStyleTable(&stream, table);
    NyUInt32 compressed = 0;
    std::memcpy(&compressed, buffer.data() + 56, 4);
    buffer.resize(60 + compressed);
    return buffer;
  }

  NyPsPlotStyleTablePtr load(std::vector<NyUInt8> bytes)
  {
    NyStaticRxObject<NyFlatMemStream> stream(bytes.data(), bytes.size());
    return services.loadPlotStyleTable(&stream);
  }

  // The uncompressed body of a saved file.
  static std::string body(const std::vector<NyUInt8>& file)
  {
    NyUInt32 length = 0;
    std::memcpy(&length, file.data() + 52, 4);
    std::string text(length, '\0');
    uLongf size = length;
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&text[0]), &size, file.data() + 60,
                               file.size() - 60));
    return text;
  }

  // A file around a hand-written body.
  static std::vector<NyUInt8> fileOf(const std::string& text, bool ctb = true)
  {
    std::vector<NyUInt8> packed(compressBound(text.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    std::string head = ctb ? "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec"
                           : "PIAFILEVERSION_2.0,STBVER1,compress\r\npmzlibcodec";
    std::vector<NyUInt8> file(head.begin(), head.end());
    const NyUInt32 words[3] = {0, static_cast<NyUInt32>(text.size()), static_cast<NyUInt32>(size)};
    const NyUInt8* raw = reinterpret_cast<const NyUInt8*>(words);
    file.insert(file.end(), raw, raw + 12);
    file.insert(file.end(), packed.begin(), packed.begin() + size);
    return file;
  }

  static NyPsPlotStyleData dataOf(const NyPsPlotStylePtr& style)
  {
    NyPsPlotStyleData data;
    style->getData(data);
    return data;
  }

  NyRxStaticModule<NyPsPlotStyleServicesImpl> services{NyString(kNyPsPlotStyleServicesName)};
};

TEST_F(PlotStyleTest, NewTableAndStyleDefaults)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  EXPECT_EQ(27u, table->lineweightSize());
  EXPECT_EQ(2.11, table->lineweightAt(26));
  EXPECT_EQ(0.0, table->scaleFactor());
  EXPECT_FALSE(table->isApplyScaleFactor());
  EXPECT_FALSE(table->isDisplayCustomLineweightUnits());
  EXPECT_FALSE(table->isAciTableAvailable());
  EXPECT_THROW(table->lineweightAt(27), NyError);
  EXPECT_THROW(table->plotStyleAt(0), NyError);
  // Tables lock the module while they live.
  EXPECT_EQ(1, services.numRefs());
  table = nullptr;
  EXPECT_EQ(0, services.numRefs());
}

TEST_F(PlotStyleTest, StylesByNameAndPosition)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  for (const wchar_t* name : {L"A", L"B", L"C"})
    table->addNewPlotStyle(NyString(name));
  EXPECT_EQ(NyString(L"Style 3"), table->addNewPlotStyle(NyString())->name());

  // A second style whose name differs only in case stands in the lists, not in the map.
  NyPsPlotStylePtr twin = table->addNewPlotStyle(NyString(L"a"));
  EXPECT_EQ(5u, table->plotStyleSize());
  EXPECT_EQ(NyString(L"A"), table->findPlotStyle(NyString(L"a"))->name());
  EXPECT_EQ(4u, table->plotStyleMap().size());

  // Deleting the first style answers the new first; the style must be known to the map.
  NyPsPlotStylePtr first = table->plotStyleAt(0);
  EXPECT_EQ(NyString(L"B"), table->delPlotStyle(first)->name());
  NyPsPlotStylePtr gone = first;
  EXPECT_THROW(table->delPlotStyle(gone), NyError);

  NyPsPlotStyleTablePtr single = services.createPlotStyleTable();
  NyPsPlotStylePtr only = single->addNewPlotStyle(NyString(L"Only"));
  EXPECT_TRUE(single->delPlotStyle(only).isNull());
  EXPECT_EQ(0u, single->plotStyleSize());
}

TEST_F(PlotStyleTest, ColourIndexOrderFallsBackWhenANameIsMissing)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  for (const wchar_t* name : {L"Two", L"One"})
    table->addNewPlotStyle(NyString(name));
  NyArray<NyString> names;
  names.append(NyString(L"one"));
  names.append(NyString(L"TWO"));
  table->setAciTable(names);
  EXPECT_EQ(NyString(L"One"), table->plotStyleAt(0)->name());

  names.append(NyString(L"Three"));
  table->setAciTable(names);
  EXPECT_EQ(NyString(L"Two"), table->plotStyleAt(0)->name());
  EXPECT_EQ(2u, table->plotStyleSize());
}

TEST_F(PlotStyleTest, CloneSharesItsStyles)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  table->setDescription(NyString(L"pens"));
  table->setAciTableAvailable(true);
  table->addNewPlotStyle(NyString(L"Red"));
  NyPsPlotStyleTablePtr copy = NyPsPlotStyleTable::cast(table->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(NyString(L"pens"), copy->description());
  EXPECT_TRUE(copy->isAciTableAvailable());
  NyPsPlotStyleData data = dataOf(copy->plotStyleAt(0));
  data.screen = 40;
  copy->plotStyleAt(0)->setData(data);
  EXPECT_EQ(40, dataOf(table->plotStyleAt(0)).screen);
}

TEST_F(PlotStyleTest, ColourDependentTableRoundTrip)
{
  NyPsPlotStyleTablePtr table = services.createPlotStyleTable();
  table->setAciTableAvailable(true);
  table->setDescription(NyString(L"Monochrome"));
  table->setScaleFactor(0.37);
  table->setApplyScaleFactor(true);
  for (int i = 1; i <= 255; ++i)
  {
    NyPsPlotStylePtr style = table->addNewPlotStyle(NyString());
    style->setName(NyString(L"Color_") + NyString(std::to_wstring(i).c_str()));
    style->setLocalizedName(style->name());
  }
  NyPsPlotStyleData red = dataOf(table->plotStyleAt(0));
  red.color.setRGB(255, 0, 0);
  red.color_policy = 5;
  red.lineweight = 3;
  red.screen = 50;
  table->plotStyleAt(0)->setData(red);
  NyPsPlotStyleData nearRed = dataOf(table->plotStyleAt(1));
  nearRed.color.setRGB(254, 0, 0);
  nearRed.color_policy = 4;
  table->plotStyleAt(1)->setData(nearRed);
  table->setLineweightAt(26, 2.5);

  const std::vector<NyUInt8> file = save(table.get());
  EXPECT_EQ(0, std::memcmp(file.data(), "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec", 48));
  NyUInt32 checksum = 0;
  std::memcpy(&checksum, file.data() + 48, 4);
  EXPECT_EQ(adler32(adler32(0L, Z_NULL, 0), file.data() + 60, file.size() - 60), checksum);

  const std::string text = body(file);
  EXPECT_NE(std::string::npos, text.find("description=\"Monochrome\n"));
  EXPECT_NE(std::string::npos, text.find("scale_factor=0.4\n"));
  EXPECT_NE(std::string::npos, text.find(" 254=\"Color_255\n"));
  EXPECT_NE(std::string::npos, text.find("  color=-1006698496\n"));
  EXPECT_NE(std::string::npos, text.find("  color=-1006632961\n"));     // white
  EXPECT_NE(std::string::npos, text.find("  mode_color=3288334335\n")); // white unsigned
  EXPECT_NE(std::string::npos, text.find("  lineweight=3\n"));
  EXPECT_NE(std::string::npos, text.find("  0=0.0\n  1=0.05\n"));
  EXPECT_NE(std::string::npos, text.find("  20=1.0\n"));
  EXPECT_NE(std::string::npos, text.find("  26=2.5\n}\n"));

  NyPsPlotStyleTablePtr back = load(file);
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(back->isAciTableAvailable());
  EXPECT_TRUE(back->isApplyScaleFactor());
  EXPECT_EQ(0.4, back->scaleFactor());
  EXPECT_EQ(NyString(L"Monochrome"), back->description());
  ASSERT_EQ(255u, back->plotStyleSize());
  EXPECT_EQ(NyString(L"Color_200"), back->plotStyleAt(199)->name());
  const NyPsPlotStyleData redBack = dataOf(back->plotStyleAt(0));
  EXPECT_TRUE(redBack.color.isByACI()) << std::hex << redBack.color.color();
  EXPECT_EQ(1, redBack.color.colorIndex());
  EXPECT_EQ(5, redBack.color_policy);
  EXPECT_EQ(3.0, redBack.lineweight);
  EXPECT_EQ(50, redBack.screen);
  const NyPsPlotStyleData nearBack = dataOf(back->plotStyleAt(1));
  EXPECT_TRUE(nearBack.color.isByColor());
  EXPECT_EQ(254, nearBack.color.red());
  // A style without a colour of its own reads white.
  const NyPsPlotStyleData plain = dataOf(back->plotStyleAt(2));
  EXPECT_EQ(255, plain.color.red());
  EXPECT_EQ(0, plain.color_policy);
  EXPECT_EQ(2.5, back->lineweightAt(26));
}

TEST_F(PlotStyleTest, ReadingHandWrittenBodies)
{
  const std::string text = "description=\"d\n"
                           "aci_table_available=TRUE\n"
                           "scale_factor=1.0\n"
                           "apply_factor=FALSE\n"
                           "custom_lineweight_display_units=1\n"
                           "aci_table{\n"
                           " 0=\"First\n"
                           " 255=\"Ignored\n"
                           " -1=\"Ignored\n"
                           " x=\"Ignored\n"
                           "}\n"
                           "plot_style{\n"
                           " 0{\n"
                           "  name=\"First\n"
                           "  localized_name=\"First\n"
                           "  color=-1006698496\n"
                           "  mode_color=-1\n"
                           "  color_policy=6\n"
                           "  lineweight=7\n"
                           " }\n"
                           "}\n"
                           "custom_lineweight_table{\n"
                           "  26=3.5\n"
                           "  27=9.0\n"
                           "}\n";
  NyPsPlotStyleTablePtr table = load(fileOf(text));
  ASSERT_FALSE(table.isNull());
  EXPECT_TRUE(table->isDisplayCustomLineweightUnits());
  EXPECT_EQ(1.0, table->scaleFactor());
  ASSERT_EQ(1u, table->plotStyleSize());
  // Grey with a colour of its own: the colour goes and the policy becomes 1.
  const NyPsPlotStyleData data = dataOf(table->plotStyleAt(0));
  EXPECT_EQ(1, data.color_policy);
  EXPECT_EQ(255, data.color.red());
  EXPECT_EQ(255, data.color.blue());
  EXPECT_EQ(7.0, data.lineweight);
  EXPECT_EQ(3.5, table->lineweightAt(26));
  EXPECT_EQ(27u, table->lineweightSize());
}

TEST_F(PlotStyleTest, NormalStyleMakesANamedTable)
{
  const std::string text = "description=\"\n"
                           "aci_table_available=TRUE\n"
                           "aci_table{\n"
                           " 0=\"Normal\n"
                           "}\n"
                           "plot_style{\n"
                           " 0{\n"
                           "  name=\"Normal\n"
                           "  localized_name=\"NORMAL\n"
                           " }\n"
                           "}\n";
  NyPsPlotStyleTablePtr table = load(fileOf(text));
  ASSERT_FALSE(table.isNull());
  EXPECT_FALSE(table->isAciTableAvailable());
  EXPECT_EQ(1u, table->plotStyleSize());
}

TEST_F(PlotStyleTest, UnreadableFilesGiveNoTable)
{
  EXPECT_TRUE(services.loadPlotStyleTable(nullptr).isNull());
  // Zero lengths, a body longer than the stream, and a body that is no zlib stream.
  std::vector<NyUInt8> empty = fileOf("");
  EXPECT_TRUE(load(empty).isNull());
  std::vector<NyUInt8> file = fileOf("description=\"x\n");
  const NyUInt32 huge = 0x7FFFFFFF;
  std::vector<NyUInt8> overlong = file;
  std::memcpy(overlong.data() + 56, &huge, 4);
  EXPECT_TRUE(load(overlong).isNull());
  std::vector<NyUInt8> garbage = file;
  for (size_t i = 60; i < garbage.size(); ++i)
    garbage[i] = 0xFF;
  EXPECT_TRUE(load(garbage).isNull());
  // A damaged header with a sound body still reads.
  std::vector<NyUInt8> damaged = file;
  damaged[3] = 'X';
  NyPsPlotStyleTablePtr table = load(damaged);
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(NyString(L"x"), table->description());
}
} // namespace

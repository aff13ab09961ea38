// Tests of the colour word: its method rules, ACI indexes, RGB bytes and the ACI palette.
#include "NyCmEntityColor.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Runs `action`, which must throw NyError with `code` and leave `color` as it was.
void expectRefused(NyCmEntityColor& color, NyResult code,
                   const std::function<void(NyCmEntityColor&)>& action, const char* what)
{
  const NyUInt32 before = color.color();
  try
  {
    action(color);
    ADD_FAILURE() << what << " was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(code, e.code()) << what;
  }
  EXPECT_EQ(before, color.color()) << what << " changed the colour";
}
} // namespace

TEST(NyCmEntityColor, SetColorMethodRewritesTheWordByMethod)
{
  // Starting from ACI 5 (0xC3000005): the word each method gives.
  struct Case
  {
    NyCmEntityColor::ColorMethod method;
    NyUInt32 word;
  } cases[] = {
      {NyCmEntityColor::kByLayer, 0xC0000000u},    {NyCmEntityColor::kByBlock, 0xC1000000u},
      {NyCmEntityColor::kByColor, 0xC2000000u},    {NyCmEntityColor::kNone, 0xC8000000u},
      {NyCmEntityColor::kByACI, 0xC3000005u},      {NyCmEntityColor::kByPen, 0xC4000005u},
      {NyCmEntityColor::kByDgnIndex, 0xC7000005u}, {NyCmEntityColor::kForeground, 0xC3000007u},
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColor(0xC3000005u);
    color.setColorMethod(c.method);
    EXPECT_EQ(c.word, color.color()) << std::hex << c.method;
  }
  NyCmEntityColor color;
  color.setColor(0xC3000005u);
  for (int bad : {0, 0xC6, 0xC9, 0xFF})
    expectRefused(
        color, eInvalidInput,
        [bad](NyCmEntityColor& c)
        { c.setColorMethod(static_cast<NyCmEntityColor::ColorMethod>(bad)); },
        "method");
}

TEST(NyCmEntityColor, SetColorKeepsWhatTheMethodCarries)
{
  struct Case
  {
    NyUInt32 in;
    NyUInt32 out;
  } cases[] = {
      {0xC2102030u, 0xC2102030u}, // red, green, blue
      {0xC3AB0005u, 0xC3000005u}, // ACI index in the low 16 bits
      {0xC3000000u, 0xC1000000u}, // ACI 0 is by block
      {0xC3000100u, 0xC0000000u}, // ACI 256 is by layer
      {0xC3AB0101u, 0xC8000000u}, // ACI 257 is none
      {0xC40A0003u, 0xC4000003u}, // pen index
      {0xC7FF0010u, 0xC7000010u}, // DGN index
      {0xC700FFFEu, 0xC1000000u}, // DGN -2 is by block
      {0xC700FFFFu, 0xC0000000u}, // DGN -1 is by layer
      {0xC0123456u, 0xC0000000u}, // by layer carries nothing
      {0xC8000001u, 0xC8000000u}, // nor does none
      {0xC5000000u, 0xC3000007u}, // foreground is ACI 7
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColor(c.in);
    EXPECT_EQ(c.out, color.color()) << std::hex << c.in;
  }
  NyCmEntityColor color;
  color.setRGB(1, 2, 3);
  for (NyUInt32 bad : {0xC3000102u, 0xC300FFFFu, 0xC6000000u, 0x00000001u})
    expectRefused(
        color, eInvalidInput, [bad](NyCmEntityColor& c) { c.setColor(bad); }, "word");
}

TEST(NyCmEntityColor, ColorIndexMapsSpecialIndexesToMethods)
{
  struct Case
  {
    NyInt16 index;
    NyUInt32 word;
  } cases[] = {{0, 0xC1000000u},   {1, 0xC3000001u},   {7, 0xC3000007u},
               {255, 0xC30000FFu}, {256, 0xC0000000u}, {257, 0xC8000000u}};
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColorIndex(c.index);
    EXPECT_EQ(c.word, color.color()) << c.index;
    EXPECT_EQ(c.index, color.colorIndex()) << c.index;
  }
  NyCmEntityColor color(NyCmEntityColor::kByPen);
  for (NyInt16 bad : {NyInt16(258), NyInt16(-1), NyInt16(-32768)})
    expectRefused(
        color, eInvalidInput, [bad](NyCmEntityColor& c) { c.setColorIndex(bad); }, "index");
}

TEST(NyCmEntityColor, ColorIndexByMethod)
{
  struct Case
  {
    NyUInt32 word;
    NyInt16 index;
  } cases[] = {
      {0xC0000000u, 256}, {0xC1000000u, 0}, {0xC8000000u, 257}, {0xC2FF0000u, 1},
      {0xC3000021u, 33},  {0xC4000021u, 7}, {0xC7000321u, 801}, {0xC2808080u, 8},
  };
  for (const Case& c : cases)
  {
    NyCmEntityColor color;
    color.setColor(c.word);
    EXPECT_EQ(c.index, color.colorIndex()) << std::hex << c.word;
  }
}

TEST(NyCmEntityColor, PaletteFollowsTheHueValueSaturationRule)
{
  struct Case
  {
    NyUInt8 index;
    NyUInt8 red, green, blue;
  } cases[] = {
      {0, 0, 0, 0},         {1, 255, 0, 0},      {7, 255, 255, 255},  {8, 128, 128, 128},
      {9, 192, 192, 192},   {10, 255, 0, 0},     {11, 255, 127, 127}, {18, 76, 0, 0},
      {20, 255, 63, 0},     {21, 255, 159, 127}, {98, 0, 76, 0},      {178, 0, 0, 76},
      {241, 255, 127, 159}, {249, 76, 38, 47},   {250, 51, 51, 51},   {255, 255, 255, 255},
  };
  for (const Case& c : cases)
  {
    const NyUInt32 rgb = NyCmEntityColor::lookUpRGB(c.index);
    EXPECT_EQ(c.red, rgb & 0xFF) << int(c.index);
    EXPECT_EQ(c.green, (rgb >> 8) & 0xFF) << int(c.index);
    EXPECT_EQ(c.blue, (rgb >> 16) & 0xFF) << int(c.index);
    NyCmEntityColor color;
    color.setColorIndex(c.index == 0 ? 1 : c.index);
    if (c.index != 0) EXPECT_EQ(c.red, color.red()) << int(c.index);
  }
}

TEST(NyCmEntityColor, NearestIndexTakesTheFirstOfEquallyNearEntries)
{
  struct Case
  {
    NyUInt8 red, green, blue;
    NyUInt8 index;
  } cases[] = {
      {255, 0, 0, 1}, // exact at entry 1 before entry 10
      {0, 0, 0, 18},  // 18, 98 and 178 are equally near
      {128, 128, 128, 8}, {255, 255, 255, 7}, {76, 38, 47, 249}, {250, 2, 3, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.index, NyCmEntityColor::lookUpACI(c.red, c.green, c.blue))
        << int(c.red) << "," << int(c.green) << "," << int(c.blue);
}

TEST(NyCmEntityColor, BytesAndMethodTests)
{
  NyCmEntityColor rgb(200, 100, 50);
  EXPECT_EQ(0xC2C86432u, rgb.color());
  rgb.setGreen(1);
  rgb.setBlue(2);
  rgb.setRed(3);
  EXPECT_EQ(0xC2030102u, rgb.color());
  EXPECT_TRUE(rgb.isByColor());

  NyCmEntityColor aci;
  aci.setColorIndex(5);
  EXPECT_EQ(0, aci.red());
  EXPECT_EQ(0, aci.green());
  EXPECT_EQ(255, aci.blue());
  expectRefused(
      aci, eNotApplicable, [](NyCmEntityColor& c) { c.setRed(1); }, "setRed");
  expectRefused(
      aci, eNotApplicable, [](NyCmEntityColor& c) { c.setGreen(1); }, "setGreen");
  expectRefused(
      aci, eNotApplicable, [](NyCmEntityColor& c) { c.setBlue(1); }, "setBlue");

  NyCmEntityColor layer(NyCmEntityColor::kByLayer);
  EXPECT_EQ(0, layer.red() + layer.green() + layer.blue());

  // Words with the index methods' special values, as a file may hold them raw: an ACI word
  // can be built only through setColorMethod over a kept index.
  NyCmEntityColor raw;
  raw.setDgnIndex(256);
  raw.setColorMethod(NyCmEntityColor::kByACI);
  EXPECT_TRUE(raw.isByLayer());
  EXPECT_FALSE(raw.isByBlock());
  raw.setDgnIndex(300);
  raw.setColorMethod(NyCmEntityColor::kByACI);
  EXPECT_EQ(0, raw.red()) << "an index past the palette has no colour";
  EXPECT_EQ(300, raw.colorIndex());
  raw.setColorIndex(7);
  EXPECT_TRUE(raw.isForeground());
  EXPECT_TRUE(NyCmEntityColor(NyCmEntityColor::kNone).isNone());
  EXPECT_TRUE(NyCmEntityColor(NyCmEntityColor::kByDgnIndex).isByDgnIndex());
  EXPECT_TRUE(NyCmEntityColor(NyCmEntityColor::kByBlock).isByBlock());
}

// Tests of the colour-index palettes: their rule, stored exceptions and background choices.
#include "NyAciPalette.h"

#include "NyError.h"

#include <gtest/gtest.h>

TEST(NyAciPaletteTest, EntriesFollowTheHueAndShadeRule)
{
  const NyUInt32* dark = nyAciPaletteDark();
  struct Row
  {
    int index;
    NyUInt32 word;
  } rows[] = {{10, 0x0000FF}, {11, 0x7F7FFF}, {20, 0x003FFF}, {21, 0x7F9FFF}, {240, 0x3F00FF},
              {7, 0xFFFFFF},  {250, 0x333333}, {255, 0xFFFFFF}};
  for (const Row& row : rows)
    EXPECT_EQ(row.word, dark[row.index]) << "entry " << row.index;
  EXPECT_EQ(0x000000u, nyAciPaletteLight()[7]);
  EXPECT_EQ(0x527CA5u, nyAciPaletteLight()[33]);
  EXPECT_EQ(0x563972u, nyAciPaletteLightBright()[239]);
  EXPECT_EQ(0xDCDCDCu, nyAciPaletteLightBright()[9]);
  EXPECT_EQ(0xB3B3B3u, nyAciPaletteLight()[255]);
}

TEST(NyAciPaletteTest, ChoiceLookupAndNearest)
{
  EXPECT_EQ(nyAciPaletteDark(), nyAciPaletteFor(0x000000));
  EXPECT_EQ(nyAciPaletteDark(), nyAciPaletteFor(0x7F7F7F));
  EXPECT_EQ(nyAciPaletteLight(), nyAciPaletteFor(0x800000));
  EXPECT_EQ(nyAciPaletteLight(), nyAciPaletteFor(0xFFFFFF));
  EXPECT_EQ(1, nyAciNearestIndex(0x0000FF, nyAciPaletteDark()));
  EXPECT_EQ(7, nyAciNearestIndex(0xFEFEFE, nyAciPaletteDark()));
  EXPECT_EQ(0x00FF00u, nyAciColor(3, nyAciPaletteDark()));
  EXPECT_THROW(nyAciColor(0, nyAciPaletteDark()), NyError);
  EXPECT_THROW(nyAciColor(256, nyAciPaletteDark()), NyError);
}

TEST(NyAciPaletteTest, PaletteForAWhiteBackground)
{
  const NyUInt32* palette = nyAciPaletteForBackground(0xFFFFFF);
  const NyUInt32 greys[] = {0x000000, 0x2D2D2D, 0x5B5B5B, 0x898989, 0xB7B7B7, 0xFFFFFF};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(greys[i], palette[250 + i]) << "entry " << 250 + i;
  EXPECT_EQ(0xFFFFFFu, palette[0]);
  EXPECT_EQ(0u, palette[7]);
  EXPECT_EQ(nyAciPaletteLight()[12], palette[12]);
  EXPECT_EQ(nyAciPaletteDark()[11], palette[11]);

  // A black background keeps the dark palette.
  palette = nyAciPaletteForBackground(0x000000);
  for (int i = 1; i < 256; ++i)
    ASSERT_EQ(nyAciPaletteDark()[i], palette[i]) << "entry " << i;
}

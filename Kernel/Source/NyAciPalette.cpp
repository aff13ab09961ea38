// NyAciPalette: the dark, light and light-bright colour-index palettes, built from their hue and
// shade rule with the stored exceptions of the light ones.
#include "NyAciPalette.h"

#include "NyError.h"

#include <cmath>
#include <utility>

namespace
{
NyUInt32 word(NyUInt32 red, NyUInt32 green, NyUInt32 blue)
{
  return red | green << 8 | blue << 16;
}

// 0x00BBGGRR written as the table's RRGGBB-looking hex is really BBGGRR: the stored words.
struct Palette
{
  NyUInt32 entries[256];

  Palette(const NyUInt32 (&low)[10], const NyUInt32 (&greys)[6], const double (&levels)[5],
          std::initializer_list<std::pair<int, NyUInt32>> exceptions)
  {
    for (int i = 0; i < 10; ++i)
      entries[i] = low[i];
    for (int i = 10; i < 250; ++i)
    {
      const int hue = (i - 10) / 10;
      const int shade = (i - 10) % 10;
      const double value = levels[shade / 2];
      const double f = (hue % 4) / 4.0;
      double r, g, b;
      switch (hue / 4)
      {
      case 0:
        r = 1, g = f, b = 0;
        break;
      case 1:
        r = 1 - f, g = 1, b = 0;
        break;
      case 2:
        r = 0, g = 1, b = f;
        break;
      case 3:
        r = 0, g = 1 - f, b = 1;
        break;
      case 4:
        r = f, g = 0, b = 1;
        break;
      default:
        r = 1, g = 0, b = 1 - f;
        break;
      }
      auto channel = [&](double fraction) {
        return static_cast<NyUInt32>(shade % 2 == 0 ? std::floor(value * fraction)
                                                    : std::floor(value / 2 + value / 2 * fraction));
      };
      entries[i] = word(channel(r), channel(g), channel(b));
    }
    for (int i = 0; i < 6; ++i)
      entries[250 + i] = greys[i];
    for (const std::pair<int, NyUInt32>& exception : exceptions)
      entries[exception.first] = exception.second;
  }
};

const NyUInt32 kDarkLow[10] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                               0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
const NyUInt32 kLightLow[10] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
const NyUInt32 kLightBrightLow[10] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                      0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xDCDCDC};
const NyUInt32 kDarkGreys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
const NyUInt32 kLightGreys[6] = {0x000000, 0x2D2D2D, 0x5B5B5B, 0x898989, 0xB7B7B7, 0xB3B3B3};
const NyUInt32 kLightBrightGreys[6] = {0x545454, 0x767676, 0x989898,
                                       0xBABABA, 0xDBDBDB, 0xFAFAFA};
const double kDarkLevels[5] = {255, 204, 153, 127, 76};
const double kLightLevels[5] = {255, 165, 127, 76, 38};
const double kLightBrightLevels[5] = {255, 221, 184, 149, 114};

// Entries where one channel of the light palettes is one above the rule.
const Palette& dark()
{
  static const Palette palette(kDarkLow, kDarkGreys, kDarkLevels, {});
  return palette;
}

const Palette& light()
{
  static const Palette palette(
      kLightLow, kLightGreys, kLightLevels,
      {{33, 0x527CA5},  {42, 0x007CA5},  {43, 0x5291A5},  {62, 0x00A57C},  {63, 0x52A591},
       {73, 0x52A57C},  {113, 0x7CA552}, {122, 0x7CA500}, {123, 0x91A552}, {142, 0xA57C00},
       {143, 0xA59152}, {153, 0xA57C52}, {193, 0xA5527C}, {202, 0xA5007C}, {203, 0xA55291},
       {222, 0x7C00A5}, {223, 0x9152A5}, {233, 0x7C52A5}});
  return palette;
}

const Palette& lightBright()
{
  static const Palette palette(
      kLightBrightLow, kLightBrightGreys, kLightBrightLevels,
      {{37, 0x4A7095},  {39, 0x395672},  {46, 0x007095},  {47, 0x4A8395},  {48, 0x005672},
       {49, 0x396472},  {66, 0x009570},  {67, 0x4A9583},  {68, 0x007256},  {69, 0x397264},
       {77, 0x4A9570},  {79, 0x397256},  {117, 0x70954A}, {119, 0x567239}, {126, 0x709500},
       {127, 0x83954A}, {128, 0x567200}, {129, 0x647239}, {146, 0x957000}, {147, 0x95834A},
       {148, 0x725600}, {149, 0x726439}, {157, 0x95704A}, {159, 0x725639}, {197, 0x954A70},
       {199, 0x723956}, {206, 0x950070}, {207, 0x954A83}, {208, 0x720056}, {209, 0x723964},
       {226, 0x700095}, {227, 0x834A95}, {228, 0x560072}, {229, 0x643972}, {237, 0x704A95},
       {239, 0x563972}});
  return palette;
}

NyUInt32 channel(NyUInt32 color, int shift)
{
  return (color >> shift) & 0xFF;
}

bool anyChannel(NyUInt32 color, bool (*test)(NyUInt32))
{
  return test(channel(color, 0)) || test(channel(color, 8)) || test(channel(color, 16));
}

NyUInt32 g_backgroundPalette[256];
} // namespace

const NyUInt32* nyAciPaletteDark()
{
  return dark().entries;
}

const NyUInt32* nyAciPaletteLight()
{
  return light().entries;
}

const NyUInt32* nyAciPaletteLightBright()
{
  return lightBright().entries;
}

const NyUInt32* nyAciPaletteFor(NyUInt32 background)
{
  return anyChannel(background, [](NyUInt32 c) { return c >= 128; }) ? nyAciPaletteLight()
                                                                      : nyAciPaletteDark();
}

NyUInt32 nyAciColor(int index, const NyUInt32* palette)
{
  if (index < 1 || index > 255) throw NyError_InvalidIndex();
  return palette[index];
}

int nyAciNearestIndex(NyUInt32 color, const NyUInt32* palette)
{
  int best = 1;
  long long bestDistance = -1;
  for (int i = 1; i < 256; ++i)
  {
    const long long dr = static_cast<long long>(channel(palette[i], 0)) - channel(color, 0);
    const long long dg = static_cast<long long>(channel(palette[i], 8)) - channel(color, 8);
    const long long db = static_cast<long long>(channel(palette[i], 16)) - channel(color, 16);
    const long long distance = 30 * dr * dr + 59 * dg * dg + 11 * db * db;
    if (bestDistance < 0 || distance < bestDistance)
    {
      best = i;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

const NyUInt32* nyAciPaletteForBackground(NyUInt32 background)
{
  const NyUInt32* darkEntries = nyAciPaletteDark();
  for (int i = 0; i < 256; ++i)
    g_backgroundPalette[i] = darkEntries[i];
  g_backgroundPalette[0] = background & 0xFFFFFF;
  if (anyChannel(background, [](NyUInt32 c) { return c >= 30; }))
  {
    const NyUInt32 greys[5] = {0x000000, 0x333333, 0x666666, 0x999999, 0xCCCCCC};
    for (int i = 0; i < 5; ++i)
      g_backgroundPalette[250 + i] = greys[i];
  }
  if (anyChannel(background, [](NyUInt32 c) { return c >= 32; }))
  {
    const NyUInt32* lightEntries = nyAciPaletteLight();
    for (int hue = 0; hue < 24; ++hue)
      for (int i = 10 * hue + 12; i <= 10 * hue + 19; ++i)
        g_backgroundPalette[i] = lightEntries[i];
  }
  if (anyChannel(background, [](NyUInt32 c) { return c > 128; })) g_backgroundPalette[7] = 0;
  if (channel(background, 0) > 250 && channel(background, 8) > 250 && channel(background, 16) > 250)
  {
    const NyUInt32 darken[4] = {6, 11, 16, 21};
    for (int i = 0; i < 4; ++i)
    {
      NyUInt32& entry = g_backgroundPalette[251 + i];
      NyUInt32 result = 0;
      for (int shift = 0; shift < 24; shift += 8)
        result |= ((channel(entry, shift) - darken[i]) & 0xFF) << shift;
      entry = result;
    }
  }
  return g_backgroundPalette;
}

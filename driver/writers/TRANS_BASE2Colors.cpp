// TRANS_BASE2: the colour table, colour choice and names, and the layer and colour holder choice.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DriverLog.h"

#include "NyDbHandle.h"

#include <cmath>
#include <cstdio>

namespace
{
// Cleared by the first SetKeepColors(false) of the run: entries 0 and 7 are swapped only once.
bool g_swapColoursOnce = true;

bool isColour(const COLOR_ENTRY& c, int r, int g, int b)
{
  return c.red == r && c.green == g && c.blue == b;
}

// Grey levels of the indices 250 to 255, with and without keepColors.
const int kGreyKeep[6] = {51, 91, 132, 173, 214, 255};
const int kGreyPlain[6] = {0, 45, 91, 137, 183, 179};
} // namespace

int TRANS_BASE2::SetColor(int index)
{
  try
  {
    int c = index;
    colorSwapped = false;
    bool contrast = Shared().contrastRequest;
    auto contrastColour = [&](int fallback)
    {
      if (colorTable.size() > 7 && isColour(colorTable[7], 0, 0, 0))
        return SetColorRGB(255, 255, 255);
      if (colorTable.size() > 7 && isColour(colorTable[7], 255, 255, 255))
        return SetColorRGB(0, 0, 0);
      return fallback;
    };
    if (contrast)
    {
      // Clear the request while the RGB form looks the colour up, so that a writer that cannot
      // add colours does not ask for the contrast colour again.
      Shared().contrastRequest = false;
      c = contrastColour(c);
      Shared().contrastRequest = (index != 7);
    }
    else if (colorTableLoaded)
    {
      if (c == backgroundColorIndex)
        c = foregroundColorIndex;
      else if (c == 255)
      {
        c = backgroundColorIndex;
        colorSwapped = true;
      }
      currentColor = requestedColor = c;
      return 0;
    }
    if (index == 7 && contrast)
    {
      Shared().contrastRequest = false;
      currentColor = requestedColor = c;
      return 0;
    }
    if (c >= 250 && c <= 255 && !Shared().contrastRequest)
    {
      const int g = keepColors ? kGreyKeep[c - 250] : kGreyPlain[c - 250];
      return SetColorRGB(static_cast<int16_t>(g), static_cast<int16_t>(g), static_cast<int16_t>(g));
    }
    currentColor = requestedColor = c;
  }
  catch (...)
  {
    LogPrint("Error in SetColor");
  }
  return 0;
}

int TRANS_BASE2::SetColorRGB(int16_t red, int16_t green, int16_t blue)
{
  for (size_t i = 0; i < colorTable.size(); ++i)
  {
    if (isColour(colorTable[i], red, green, blue))
    {
      currentColor = requestedColor = static_cast<int>(i);
      return static_cast<int>(i);
    }
  }
  if (CanAddColors())
  {
    colorTable.push_back({red, green, blue});
    colorCount = static_cast<int32_t>(colorTable.size());
    SetColor(colorCount - 1);
    return colorCount - 1;
  }
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < colorCount && i < static_cast<int>(colorTable.size()); ++i)
  {
    const long dr = colorTable[static_cast<size_t>(i)].red - red;
    const long dg = colorTable[static_cast<size_t>(i)].green - green;
    const long db = colorTable[static_cast<size_t>(i)].blue - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance)
    {
      best = i;
      bestDistance = distance;
    }
  }
  // While a contrast request is pending the nearest entry is made current directly; SetColor
  // would ask for the contrast colour once more.
  if (Shared().contrastRequest)
    currentColor = requestedColor = best;
  else
    SetColor(best);
  return best;
}

int TRANS_BASE2::SetColorTableEntry(int index, int16_t red, int16_t green, int16_t blue)
{
  if (index < 0) return 1;
  if (index < static_cast<int>(colorTable.size()))
  {
    colorTable[static_cast<size_t>(index)] = {red, green, blue};
    if (colorCount <= index) colorCount = index + 1;
    return 0;
  }
  colorTable.push_back({red, green, blue});
  colorCount = static_cast<int32_t>(colorTable.size());
  return 1;
}

int TRANS_BASE2::GetCurrentColor()
{
  currentColor = requestedColor;
  return currentColor;
}

std::string TRANS_BASE2::GetColorName(int index, bool plain) const
{
  if (plain)
  {
    if (index == 255) return "white";
    if (index == 254) return "grey";
    if (index == 0) return "black";
  }
  const int size = static_cast<int>(colorTable.size());
  if (index >= size && index == 255) return "white";
  if (monochrome || index < 0 || index >= size) return "black";
  const COLOR_ENTRY& c = colorTable[static_cast<size_t>(index)];
  static const struct
  {
    int r, g, b;
    const char* name;
  } names[] = {{0, 0, 0, "black"},      {255, 255, 255, "white"}, {255, 0, 0, "red"},
               {255, 255, 0, "yellow"}, {0, 255, 0, "green"},     {0, 255, 255, "cyan"},
               {0, 0, 255, "blue"},     {255, 0, 255, "magenta"}};
  for (const auto& n : names)
    if (isColour(c, n.r, n.g, n.b)) return n.name;
  char text[40];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", c.red, c.green, c.blue);
  return text;
}

std::string TRANS_BASE2::GetColorHex(int index) const
{
  const bool bg = backgroundLevel != 0;
  const char* background = bg ? "#FFF" : "#000";
  const char* contrast = bg ? "#000" : "#FFF";
  if (monochrome) return index == 0 ? background : contrast;
  const int size = static_cast<int>(colorTable.size());
  if (index >= size && index == 255) return contrast;
  if (index < 0 || index >= size) return background;
  const COLOR_ENTRY& c = colorTable[static_cast<size_t>(index)];
  static const struct
  {
    int r, g, b;
    const char* hex;
  } names[] = {{0, 0, 0, "#000"},     {255, 255, 255, "#FFF"}, {255, 0, 0, "#F00"},
               {255, 255, 0, "#FF0"}, {0, 255, 0, "#0F0"},     {0, 255, 255, "#0FF"},
               {0, 0, 255, "#00F"},   {255, 0, 255, "#F0F"}};
  for (const auto& n : names)
    if (isColour(c, n.r, n.g, n.b)) return n.hex;
  char text[16];
  std::snprintf(text, sizeof text, "#%06X",
                static_cast<unsigned>(c.red * 65536 + c.green * 256 + c.blue));
  return text;
}

void TRANS_BASE2::LoadColorTable(const std::vector<COLOR_ENTRY>& colours)
{
  colorTableLoaded = true;
  colorTable.clear();
  backgroundColorIndex = foregroundColorIndex = -1;
  for (const COLOR_ENTRY& c : colours)
  {
    const int position = static_cast<int>(colorTable.size());
    colorTable.push_back(c);
    // This form looks only for white as the background and black as the foreground.
    if (backgroundColorIndex < 0 && isColour(c, 255, 255, 255)) backgroundColorIndex = position;
    if (foregroundColorIndex < 0 && isColour(c, 0, 0, 0)) foregroundColorIndex = position;
  }
  colorCount = static_cast<int32_t>(colorTable.size());
  currentColor = requestedColor = foregroundColorIndex;
  SetColor(foregroundColorIndex);
}

void TRANS_BASE2::LoadPackedColorTable(const NyArray<uint32_t>& colours)
{
  colorTableLoaded = true;
  colorTable.clear();
  backgroundColorIndex = foregroundColorIndex = -1;
  for (int i = 0; i < static_cast<int>(colours.length()); ++i)
  {
    const uint32_t packed = colours[i];
    COLOR_ENTRY c{static_cast<int16_t>(packed & 0xFF), static_cast<int16_t>((packed >> 8) & 0xFF),
                  static_cast<int16_t>((packed >> 16) & 0xFF)};
    if ((colorScheme == 3 || colorScheme == 4) && i == 9) c = {0, 0, 0};
    colorTable.push_back(c);
    const bool black = isColour(c, 0, 0, 0);
    const bool white = isColour(c, 255, 255, 255);
    if (backgroundLevel == 0)
    {
      if (backgroundColorIndex < 0 && black) backgroundColorIndex = i;
      if (foregroundColorIndex < 0 && white) foregroundColorIndex = i;
    }
    else if (backgroundLevel == 255)
    {
      if (backgroundColorIndex < 0 && white) backgroundColorIndex = i;
      if (foregroundColorIndex < 0 && black) foregroundColorIndex = i;
    }
  }
  colorCount = static_cast<int32_t>(colorTable.size());
  currentColor = requestedColor = foregroundColorIndex;
  SetColor(foregroundColorIndex);
}

void TRANS_BASE2::SetColorMode(int mode)
{
  colorMode = mode;
  if (mode != 1000) return;
  // The fixed palette of DWF input.
  std::vector<COLOR_ENTRY> palette = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  static const int16_t levels[6] = {0, 51, 102, 153, 204, 255};
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.push_back({levels[r], levels[g], levels[b]});
  for (int i = 0; i < 20; ++i)
  {
    const int16_t grey = static_cast<int16_t>(i * 255 / 19);
    palette.push_back({grey, grey, grey});
  }
  const std::vector<COLOR_ENTRY> tail = {
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
  palette.insert(palette.end(), tail.begin(), tail.end());
  LoadColorTable(palette);
}

void TRANS_BASE2::SetKeepColors(bool flag)
{
  keepColors = flag;
  if (!flag && colorTable.size() >= 9 && g_swapColoursOnce)
  {
    std::swap(colorTable[0], colorTable[7]);
    g_swapColoursOnce = false;
  }
}

int TRANS_BASE2::SetAttributes()
{
  try
  {
    if (currentLayerName.isEmpty()) currentLayerName = L"0";
    const NyString name = currentLayerName;
    const std::string narrow = toEscapedText(name);
    if (narrow == lastLayerName && currentColor == lastColor && currentLists) return 0;
    FlushPath(NyString(), true, false, 1.0, 0.0);
    if (currentColor == -1) currentColor = 7;
    if (name.find(L"NODE_") == 0)
    {
      lastLayerName = narrow;
      suppressText = true;
      return 0;
    }
    suppressText = false;
    std::list<LAYER_ENTRY>* layers = nullptr;
    if (inGroup && currentGroup)
      layers = &currentGroup->layers;
    else if (currentView)
      layers = &currentView->layers;
    if (!layers) return 0;
    LAYER_ENTRY* layer = nullptr;
    for (LAYER_ENTRY& entry : *layers)
    {
      if (entry.layerName == name)
      {
        layer = &entry;
        break;
      }
    }
    ELEMENT_LISTS* lists = nullptr;
    if (layer)
    {
      for (ELEMENT_LISTS& holder : layer->colours)
      {
        if (holder.colorIndex == currentColor)
        {
          lists = &holder;
          break;
        }
      }
    }
    else
    {
      layers->emplace_back();
      layer = &layers->back();
      layer->layerName = name;
      char text[32];
      std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(currentLayerHandle));
      layer->handleText = text;
    }
    if (!lists)
    {
      layer->colours.emplace_back();
      lists = &layer->colours.back();
      lists->layerName = name;
      lists->colorIndex = currentColor;
    }
    currentLayer = layer;
    currentLists = lists;
    currentPathLists = lists;
    lastColor = currentColor;
    currentFont = nullptr;
    lastLayerName = narrow;
  }
  catch (...)
  {
    LogPrint("Error in SetAttributes");
  }
  return 0;
}

int TRANS_BASE2::GetLineWidthIndex(double width) const
{
  for (size_t i = 0; i < lineWidthList.size(); ++i)
    if (std::fabs(lineWidthList[i] - width) < 0.01) return static_cast<int>(i);
  return 0;
}

int TRANS_BASE2::IsStrokeFont(const NyString& fontFile) const
{
  NyString name(fontFile);
  trimNyString(name);
  const int separator = LastSeparatorIndex(name);
  if (separator >= 0) name = name.mid(separator + 1);
  if (name.isEmpty()) return 0;
  for (const NyString& entry : strokeFonts)
    if (entry.iCompare(name) == 0) return 1;
  return 0;
}

void TRANS_BASE2::SetBlankedText(const NyString& text)
{
  blankedText = toEscapedText(text);
}

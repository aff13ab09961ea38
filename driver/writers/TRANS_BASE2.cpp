// TRANS_BASE2: construction, reset, units, layer names, entity identity, viewports and extents.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include "NyDbDatabase.h"
#include "NyDbHandle.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace
{
// Inches per unit for INSUNITS 0 to 10; 11 and up keep the factor last computed.
const double kInchesPerUnit[] = {1.0,     1.0,     12.0,     63360.0, 0.0393701, 0.393701,
                                 39.3701, 39370.1, 0.000001, 0.001,   36.0};
const char* const kInsertionUnitsNames[] = {
    "Undefined",   "Inches",         "Feet",           "Miles",          "Millimeters",
    "Centimeters", "Meters",         "Kilometers",     "Microinches",    "Mils",
    "Yards",       "Angstroms",      "Nanometers",     "Microns",        "Decimeters",
    "Dekameters",  "Hectometers",    "Gigameters",     "Astronomical",   "LightYears",
    "Parsecs",     "US Survey Feet", "US Survey Inch", "US Survey Yard", "US Survey Mile"};

// Process-wide: the unit factor last computed and the names last given.
double g_lastUnitsToInches = 1.0;
std::string g_lastUnitsFormatName;
std::string g_lastInsertionUnitsName;
} // namespace

TRANS_BASE2::TRANS_BASE2()
{
  LogVerbose("Define Generic Defaults");
  LogVerbose("Define Color Table");
  static const int16_t defaults[16][3] = {
      {0, 0, 0},       {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
      {192, 192, 192}, {128, 128, 128}, {128, 0, 128}, {0, 128, 0},
      {128, 0, 0},     {128, 128, 0},   {0, 0, 128},   {0, 128, 128}};
  for (const auto& c : defaults)
    colorTable.push_back({c[0], c[1], c[2]});
  colorCount = 16;
  SetColor(7);
  currentLayerName = NyString();
  colorMode = 0;
  backgroundLevel = 255;
  UsedLineWeights().clear();
  LoadFontMap();
  if (IsVerboseMode())
  {
    std::cout << "FontMap contains:\n";
    for (const auto& entry : fontMap)
      std::cout << toEscapedText(entry.first) << " => " << toEscapedText(entry.second.mappedName)
                << " @ " << entry.second.factor1 << "," << entry.second.factor2 << "\n";
    std::cout << "\nStrokeFonts contains:\n";
    for (const NyString& name : strokeFonts)
      std::cout << toEscapedText(name) << "\n";
    std::cout.flush();
  }
  if (!g_CleanUnmappedFonts) LoadUnmappedFonts();
}

TRANS_BASE2::~TRANS_BASE2()
{
  // The geometry dumper must never reach a writer that is gone.
  if (Shared().currentWriter == this) Shared().currentWriter = nullptr;
  try
  {
    WriteUnmappedFonts();
    CloseCsv();
    for (const std::string& file : temporaryFiles)
      std::remove(file.c_str());
  }
  catch (...)
  {
  }
}

bool IsAllowedLink(const std::string& url)
{
  // Browsers ignore blanks and control characters inside a scheme ("java\tscript:"), so the
  // scheme is judged without them.
  std::string compact;
  for (unsigned char c : url)
    if (c > 0x20) compact += static_cast<char>(c);
  const size_t colon = compact.find(':');
  const size_t end = compact.find_first_of("/?#");
  if (colon == std::string::npos || (end != std::string::npos && end < colon)) return true;
  const std::string scheme = lowerCaseCopy(compact.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

int TRANS_BASE2::SetHyperlink(const NyString& url, const NyString& description)
{
  // Links with other schemes (javascript:, data:, file: ...) are dropped here, so that no
  // writer can put them into its output.
  hyperlinkUrl = IsAllowedLink(toEscapedText(url)) ? url : NyString();
  hyperlinkDescription = description;
  return 0;
}

int TRANS_BASE2::ClearHyperlink()
{
  hyperlinkUrl.empty();
  hyperlinkDescription.empty();
  return 0;
}

int TRANS_BASE2::ResetForDrawing()
{
  currentViewport = 0;
  viewports.clear();
  viewportFrames.clear();
  lineWeightClasses.clear();
  UsedLineWeights().clear();
  drawingExtentsEmpty = true;
  frameExtentsEmpty = true;
  currentLayerName.empty();
  recentLineCount = 0;
  nestingDepth = 0;
  currentLinetype = L"CONTINUOUS";
  lastLayerName.clear();
  lastColor = -1;
  svgLayerIds.clear();
  currentView = nullptr;
  currentLayer = nullptr;
  savedLayer = nullptr;
  currentLists = nullptr;
  savedLists = nullptr;
  entityHandle.clear();
  blockHandle.clear();
  hasGeolocation = false;
  unitsToInches = 1.0;
  coordinateScale = 1.0;
  return 1;
}

double TRANS_BASE2::SetInsertionUnits(int value)
{
  insertionUnits = value;
  if (value >= 0 && value <= 10) g_lastUnitsToInches = kInchesPerUnit[value];
  if (value >= 0 && value <= 24) g_lastInsertionUnitsName = kInsertionUnitsNames[value];
  unitsToInches = g_lastUnitsToInches;
  return unitsToInches;
}

std::string TRANS_BASE2::GetMeasurementName() const
{
  return measurement == 0 ? "English" : "Metric";
}

std::string TRANS_BASE2::GetLinearUnitsFormatName() const
{
  static const char* const names[] = {"Scientific", "Decimal", "Engineering", "Architectural",
                                      "Fractional"};
  if (linearUnitsFormat >= 1 && linearUnitsFormat <= 5)
    g_lastUnitsFormatName = names[linearUnitsFormat - 1];
  return g_lastUnitsFormatName;
}

std::string TRANS_BASE2::GetInsertionUnitsName() const
{
  if (insertionUnits >= 0 && insertionUnits <= 24) return kInsertionUnitsNames[insertionUnits];
  return g_lastInsertionUnitsName;
}

std::string TRANS_BASE2::UnitsAbbreviationFor(int insunits, int measurementValue)
{
  switch (insunits)
  {
  case 1:
    return "in";
  case 2:
    return "ft";
  case 3:
    return "mi";
  case 4:
    return "mm";
  case 5:
    return "cm";
  case 6:
    return "m";
  case 10:
    return "yd";
  default:
    return measurementValue == 1 ? "mm" : "in";
  }
}

void TRANS_BASE2::LoadLineweightTable(const double values[16])
{
  static const int32_t weights[12] = {0, 13, 30, 40, 53, 70, 80, 100, 106, 120, 140, 158};
  for (int i = 0; i < 12; ++i)
    lineweightTable[weights[i]] = values[i];
  lineweightTable[200] = values[14];
  lineweightTable[211] = values[15];
}

void TRANS_BASE2::LoadTextStyleFonts(NyDbDatabase* database)
{
  textStyleFonts.clear();
  if (!database) return;
  try
  {
    NyDbSymbolTablePtr table = database->getTextStyleTableId().safeOpenObject();
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyDbTextStyleTableRecordPtr style = it->getRecordId().safeOpenObject();
      NyString name = style->getName();
      name.makeLower();
      textStyleFonts[name] = style->fileName();
    }
  }
  catch (...)
  {
  }
}

bool TRANS_BASE2::FindTextStyleFont(const NyString& style, NyString& font) const
{
  NyString key(style);
  key.makeLower();
  auto it = textStyleFonts.find(key);
  if (it == textStyleFonts.end()) return false;
  font = it->second;
  return true;
}

bool TRANS_BASE2::FindMappedFont(const NyString& name, NyString& alternate, double& factor1,
                                 double& factor2) const
{
  auto walk = [&](const NyString& wanted)
  {
    for (const auto& entry : fontMap)
    {
      if (IsVerboseMode())
        std::cout << "Checking " << toEscapedText(wanted) << " against "
                  << toEscapedText(entry.first) << std::endl;
      if (wanted.iCompare(entry.first) == 0)
      {
        alternate = entry.second.mappedName;
        factor1 = entry.second.factor1;
        factor2 = entry.second.factor2;
        return true;
      }
    }
    return false;
  };
  if (walk(name)) return true;
  if (alternate.isEmpty()) return false;
  const NyString second(alternate);
  return walk(second);
}

void TRANS_BASE2::AddHiddenLayerNames(const NyArray<NyString>& names)
{
  for (int i = 0; i < static_cast<int>(names.length()); ++i)
  {
    NyString name(names[i]);
    name.replace(L'|', L'_');
    bool present = false;
    for (int j = 0; j < static_cast<int>(hiddenLayerNames.length()) && !present; ++j)
      present = hiddenLayerNames[j] == name;
    if (!present) hiddenLayerNames.append(name);
  }
}

bool TRANS_BASE2::IsHiddenLayerName(const NyString& name) const
{
  NyString wanted(name);
  wanted.replace(L'|', L'_');
  for (int j = 0; j < static_cast<int>(hiddenLayerNames.length()); ++j)
    if (hiddenLayerNames[j] == wanted) return true;
  return false;
}

void TRANS_BASE2::AddOffLayerName(const NyString& name)
{
  const std::string text = toEscapedText(name);
  if (!containsString(offLayerNames, text)) offLayerNames.push_back(text);
}

void TRANS_BASE2::AddFrozenLayerName(const NyString& name)
{
  const std::string text = toEscapedText(name);
  if (!containsString(frozenLayerNames, text)) frozenLayerNames.push_back(text);
}

void TRANS_BASE2::SetHandledLayers(const NyString& text)
{
  LogPrint("Handle Layers", text);
  NyString upper(text);
  upper.makeUpper();
  splitNyString(handledLayers, upper, L";");
}

bool TRANS_BASE2::IsHandledLayer(const NyString& name) const
{
  if (handleAllLayers) return true;
  if (handledLayers.isEmpty()) return false;
  NyString upper(name);
  upper.makeUpper();
  for (int i = 0; i < static_cast<int>(handledLayers.length()); ++i)
    if (handledLayers[i] == upper) return true;
  return false;
}

bool TRANS_BASE2::IsTextLayerName(const NyString& name) const
{
  return containsIgnoreCase(textLayers, toEscapedText(name));
}

bool TRANS_BASE2::LookupLayer(const NyString& name, LAYER_STATE& state) const
{
  if (layerLookup) return layerLookup(name, state);
  NyDbDatabase* database = Shared().database;
  if (!database) return false;
  try
  {
    NyDbSymbolTablePtr table = database->getLayerTableId().safeOpenObject();
    NyDbObjectId id = table->getAt(name);
    if (id.isNull()) return false;
    NyDbLayerTableRecordPtr layer = id.safeOpenObject();
    state.on = !layer->isOff();
    state.frozen = layer->isFrozen();
    state.plottable = layer->isPlottable();
    return true;
  }
  catch (...)
  {
    return false;
  }
}

bool TRANS_BASE2::IsLayerVisibleAndPlotted(const NyString& name)
{
  LAYER_STATE state;
  if (!LookupLayer(name, state)) return false;
  layerPlotFlag = state.plottable;
  return state.on && !state.frozen && state.plottable;
}

void TRANS_BASE2::SetEntityHandleFromHandle(uint64_t handle)
{
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  entityHandle = text;
}

void TRANS_BASE2::SetAttributeTag(const NyString& tag, bool flag)
{
  attributeTag = tag;
  attributeFlag = flag;
}

void TRANS_BASE2::ClearAttributeTag()
{
  attributeTag.empty();
  attributeFlag = false;
}

void TRANS_BASE2::LeaveNested()
{
  if (--nestingDepth < 0) nestingDepth = 0;
}

void TRANS_BASE2::MarkHandle(uint64_t handle, double value)
{
  if (!markHandleValues) return;
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
  markedHandle = text;
  markedValue = value;
}

bool TRANS_BASE2::GetMarkedValue(const std::string& handle, double& value) const
{
  if (!equalsIgnoreCase(handle, markedHandle) || !(markedValue > 0.0)) return false;
  value = markedValue;
  return true;
}

int TRANS_BASE2::AddViewport(int number, double scale, double x0, double y0, double x1, double y1)
{
  if (number != static_cast<int>(viewports.size()) + 1) return 1;
  viewports.emplace_back(x0, y0, x1, y1, number, scale);
  return 0;
}

int TRANS_BASE2::GetViewport(int number, double& scale, NyGePoint2d& minimum,
                             NyGePoint2d& maximum) const
{
  if (number < 1 || number > static_cast<int>(viewports.size())) return 1;
  const VIEWPORT_FRAME& frame = viewports[static_cast<size_t>(number - 1)];
  scale = frame.scale;
  minimum.set(frame.minX, frame.minY);
  maximum.set(frame.maxX, frame.maxY);
  return 0;
}

bool TRANS_BASE2::SetCurrentViewport(int number)
{
  if (number < 0 || number > static_cast<int>(viewports.size())) return false;
  currentViewport = number;
  return true;
}

void TRANS_BASE2::UpdateExtents(bool frame, double x, double y)
{
  if (frame)
  {
    if (frameExtentsEmpty)
      frameExtents.Set(x, y, x, y);
    else
      frameExtents.AddPoint(x, y);
  }
  // The first call of all ends the empty state of the frame box, framed or not.
  frameExtentsEmpty = false;
  if (drawingExtentsEmpty)
  {
    drawingExtents.Set(x, y, x, y);
    drawingExtentsEmpty = false;
  }
  else
    drawingExtents.AddPoint(x, y);
}

void TRANS_BASE2::SetExtentsFromView(const VIEW_ENTRY& view)
{
  drawingExtents = view.extents;
  frameExtents = view.viewBox;
  drawingExtentsEmpty = false;
}

double TRANS_BASE2::GetFrameWidth() const
{
  return frameExtents.Width();
}

double TRANS_BASE2::GetFrameHeight() const
{
  return frameExtents.Height();
}

void TRANS_BASE2::GetFrameExtents(double& minX, double& minY, double& maxX, double& maxY) const
{
  minX = frameExtents.minX;
  minY = frameExtents.minY;
  maxX = frameExtents.maxX;
  maxY = frameExtents.maxY;
}

void TRANS_BASE2::SetGeolocation(double north, double east, double south, double west,
                                 double scaleX, double scaleY, const BOX2D& markerBox)
{
  geoNorth = north;
  geoEast = east;
  geoSouth = south;
  geoWest = west;
  geoScaleX = scaleX;
  geoScaleY = scaleY;
  geoMarkerBox = markerBox;
  hasGeolocation = true;
}

NyString TRANS_BASE2::GetCurrentLayerName()
{
  if (currentLayerName.isEmpty()) currentLayerName = L"0";
  return currentLayerName;
}

int TRANS_BASE2::StripOutputExtension(NyString& name)
{
  const int dot = name.reverseFind(L'.');
  if (dot >= 0) name = name.left(dot);
  baseFileName = name;
  return 0;
}

void TRANS_BASE2::SetPageSize(double width, double height)
{
  pageWidth = static_cast<int64_t>(width + 0.99);
  pageHeight = static_cast<int64_t>(height + 0.99);
  pageSizeSet = true;
}

bool TRANS_BASE2::GetPageSize(double& width, double& height) const
{
  width = static_cast<double>(pageWidth);
  height = static_cast<double>(pageHeight);
  return pageSizeSet;
}

bool TRANS_BASE2::IsViewEmpty(const VIEW_ENTRY& view)
{
  return !(view.extents.Width() > 0.0) || !(view.extents.Height() > 0.0);
}

bool TRANS_BASE2::IsDashlessLineType(const NyString& name) const
{
  for (const NyString& entry : Shared().dashlessLineTypes)
    if (entry.iCompare(name) == 0) return true;
  return false;
}

void TRANS_BASE2::SetDoTooltips(bool flag)
{
  LogPrint("TRANS_BASE2::SetDoTooltips");
  doTooltips = flag;
}

void TRANS_BASE2::SetDefaultFontName(const NyAnsiString& name)
{
  defaultFontName = name.c_str();
}

void TRANS_BASE2::SetSecondFontName(const NyAnsiString& name)
{
  secondFontName = name.c_str();
}

int TRANS_BASE2::AddRoomLabel(const ROOM_LABEL& label)
{
  ROOM_LABEL scaled(label);
  scaled.x *= coordinateScale;
  scaled.y *= coordinateScale;
  scaled.x2 *= coordinateScale;
  scaled.y2 *= coordinateScale;
  Shared().roomLabels.push_back(scaled);
  return 0;
}

std::string TRANS_BASE2::HyperlinkString() const
{
  if (hyperlinkUrl.isEmpty()) return std::string();
  return toEscapedText(hyperlinkUrl);
}

void TRANS_BASE2::WriteImageClipPath(std::ostream& o, const IMAGE_ELEMENT& image, int32_t id)
{
  const int n = image.PointCount();
  o << "<clipPath id=\"Clip_" << id << "\">" << std::endl;
  NyGePoint2d first;
  image.GetPoint(1, first);
  const std::string fx = AbsX(first.x);
  o << "   <path d=\"M" << fx << "," << AbsY(first.y);
  if (n == 2)
  {
    NyGePoint2d second;
    image.GetPoint(2, second);
    // The rectangle spanned by the two corners; the page's y axis points down.
    const double dx = second.x - first.x, dy = second.y - first.y;
    o << "h" << dx << "v" << -dy << "h" << -dx << "v" << dy;
  }
  else
  {
    for (int m = 2; m <= n + 1; ++m)
    {
      NyGePoint2d c;
      image.GetPoint(m <= n ? m : 1, c);
      const std::string cx = AbsX(c.x);
      o << "L" << cx << "," << AbsY(c.y);
    }
  }
  o << "\" />" << std::endl << "</clipPath>" << std::endl;
}

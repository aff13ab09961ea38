// DRAWSIMPLESVG: the simplified SVG writer: page files, header and style block, colour groups,
// and the compact element writers.
#include "DRAWSIMPLESVG.h"

#include "CommonRoutines.h"
#include "DRAWSVG.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace
{
const char* const kAlphabet36 = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string longText(long double value)
{
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%Lf", value);
  return buffer;
}
} // namespace

DRAWSIMPLESVG::DRAWSIMPLESVG()
{
  baseFileName.empty();
  SetPageWidth(2500);
  SetPageHeight(2500);
  coordinateScale = 1.0;
  minLineWidth = 0.3;
  ResetFile();
  buildingName.clear();
  floorName.clear();
  pageCounter = layoutCounter = viewCounter = 0;
  elementCounter = 0;
  globalOriginSet = false;
  originalBasePath.empty();
}

int DRAWSIMPLESVG::ResetFile()
{
  try
  {
    LogVerbose("In ResetFile Simple SVG");
    minimumSize = 0.001;
    SetColor(7);
    SetBackgroundLevel(255);
    currentColor = requestedColor = -1;
    currentFont = nullptr;
    currentPathLists = nullptr;
    drawingExtentsEmpty = frameExtentsEmpty = true;
  }
  catch (...)
  {
    LogPrint("Error in SVG ResetFile");
  }
  return 0;
}

int DRAWSIMPLESVG::FixOutputName(NyString& name)
{
  const int dot = name.reverseFind(L'.');
  if (dot >= 0) name = name.left(dot);
  baseFileName = name;
  name += L".svg";
  return 0;
}

namespace
{
NyString stemOf(const NyString& name)
{
  const int dot = name.reverseFind(L'.');
  return dot >= 1 ? name.left(dot) : name;
}

NyString numbered(const wchar_t* word, int number)
{
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return NyString(word) + NyString(text, CP_CURRENT);
}
} // namespace

int DRAWSIMPLESVG::OpenPageFile()
{
  if (originalBasePath.isEmpty()) originalBasePath = stemOf(outputFileName);
  basePath = originalBasePath + L"__";
  LogVerbose("OriginalBasePath", originalBasePath);
  ++pageCounter;
  if (currentViewName.find(L"Layout__") == 0)
    basePath += numbered(L"Layout", ++layoutCounter);
  else if (currentViewName.find(L"View__") == 0)
    basePath += numbered(L"View", ++viewCounter);
  else
    basePath += currentViewName;
  LogVerbose("BasePath", basePath);
  outputFileName = basePath + L".svg";
  const int separator = std::max(basePath.reverseFind(L'/'), basePath.reverseFind(L'\\'));
  baseFileName = (separator >= 1 && separator < basePath.getLength() - 1)
                     ? basePath.mid(separator + 1)
                     : basePath;
  LogVerbose("OutputFile", outputFileName);
  LogVerbose("BaseFileName", baseFileName);
  if (OpenOutput(toEscapedText(outputFileName)) != 0)
  {
    std::cout << "Output File Open Error" << std::endl;
    std::cout << "File May Be In Use By Another Program" << std::endl;
    return 1;
  }
  std::cout << "Page #" << pageCounter << "  File: " << toEscapedText(outputFileName) << std::endl;
  ResetFile();
  return 0;
}

int DRAWSIMPLESVG::OpenOutput(const std::string& path)
{
  // Written under a temporary name in the same folder and renamed into place when complete.
  finalPath = path;
  temporaryPath = path + ".part" + std::to_string(getpid());
  return Open(temporaryPath.c_str(), 0, 1);
}

int DRAWSIMPLESVG::CloseOutput()
{
  const bool good = IsOpen() && Stream().flush().good();
  Close();
  if (temporaryPath.empty()) return 0;
  int result = 0;
  if (!good || std::rename(temporaryPath.c_str(), finalPath.c_str()) != 0)
  {
    std::remove(temporaryPath.c_str());
    result = 1;
  }
  temporaryPath.clear();
  return result;
}

int DRAWSIMPLESVG::OutputDrawing(bool keepPlainName)
{
  LogVerbose("OutputDrawing");
  LogVerbose("Standardize Layer Names");
  auto trim = [](std::list<LAYER_ENTRY>& layers)
  {
    for (LAYER_ENTRY& layer : layers)
    {
      trimNyString(layer.layerName);
      layer.narrowName = toEscapedText(layer.layerName);
    }
  };
  for (VIEW_ENTRY& view : views)
  {
    trim(view.layers);
    for (GROUP_ENTRY& group : view.groups)
      trim(group.layers);
  }
  LogVerbose("Set Base Drawing Name");
  if (originalBasePath.isEmpty()) originalBasePath = stemOf(outputFileName);
  bool first = true;
  int result = 0;
  for (VIEW_ENTRY& view : views)
  {
    SetExtentsFromView(view);
    currentView = &view;
    if (IsViewEmpty(view))
    {
      LogPrint("Empty View", view.kind == 0   ? NyString(L"LastSavedView.")
                             : view.kind == 1 ? NyString(L"ModelSpace")
                             : view.kind == 2 ? NyString(L"PaperSpace")
                                              : view.name);
      continue;
    }
    NyString name = originalBasePath;
    if (!keepPlainName && (!first || view.kind == 3 || view.kind == 4))
    {
      switch (view.kind)
      {
      case 0:
        name += L"__LastSavedView";
        break;
      case 1:
        name += L"__ModelSpace";
        break;
      case 2:
        name += L"__PaperSpace";
        break;
      case 3:
        name += numbered(L"__Layout", ++layoutCounter);
        break;
      case 4:
        name += numbered(L"__View", ++viewCounter);
        break;
      default:
        break;
      }
    }
    keepPlainName = false;
    if (!breakByLayer)
    {
      LogVerbose("Open Output File", name);
      outputFileName = name;
      if (OpenOutput(toEscapedText(name) + ".svg") != 0)
      {
        std::cout << "Output File Open Error" << std::endl;
        std::cout << "File May Be In Use By Another Program" << std::endl;
        return 1;
      }
      BeginPage();
      OutputHeader(view);
    }
    first = false;
    LogPrint("Drawing Name", name);
    OutputLayers(view);
    if (!breakByLayer)
    {
      OutputTrailer();
      if (CloseOutput() != 0)
      {
        LogPrint("Error writing output file", toEscapedText(name));
        result = 1;
      }
    }
    ResetFile();
  }
  ClearDrawingData();
  return result;
}

int DRAWSIMPLESVG::BeginPage()
{
  pageStream = &Stream();
  lineWidthList = {minLineWidth, minLineWidth / 10.0};
  currentColor = requestedColor = colorTableLoaded ? foregroundColorIndex : 7;
  return 0;
}

void DRAWSIMPLESVG::OutputHeader(VIEW_ENTRY& view)
{
  std::ostream& o = *pageStream;
  LogVerbose("Line Width Scale", lineWidthScale);
  idPostfix.clear();
  if (uniqueIdPrefix)
    for (int i = 0; i < 3; ++i)
      idPostfix += kAlphabet36[std::rand() % 36];
  const double W = std::fabs(drawingExtents.maxX - drawingExtents.minX);
  const double H = std::fabs(drawingExtents.maxY - drawingExtents.minY);
  const double VW = std::fabs(frameExtents.maxX - frameExtents.minX);
  const double VH = std::fabs(frameExtents.maxY - frameExtents.minY);
  double svgToWorld = 1.0;
  bool worldKnown = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (GetCurrentViewWindow(x0, y0, x1, y1))
  {
    const double ww = std::fabs(x1 - x0), wh = std::fabs(y1 - y0);
    if (ww > 0.0 && wh > 0.0) svgToWorld = std::max(VW / ww, VH / wh);
    worldKnown = true;
  }
  const double larger = std::max(W, H);
  if (larger < 2500.0) dashScale *= larger / 2500.0;

  o << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>" << std::endl;
  o << "<!-- Generated by Quorvex V2023 from Velmora -->" << std::endl;
  o << "<!-- http://www.vistrel.com/ -->" << std::endl;
  o << "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' " << std::endl;
  o << "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>" << std::endl;
  o << "<svg contentScriptType=\"text/ecmascript\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
       "zoomAndPan=\"magnify\" "
    << std::endl;
  o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" " << std::endl;
  o << "width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << VW << " " << VH << "\" "
    << std::endl;
  o << "version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
       "xmlns:vtjs=\"http://www.vistrel.com/\" stroke-linecap=\"butt\" "
       "stroke-linejoin=\"round\" fill-rule=\"evenodd\" >"
    << std::endl;
  o << "<defs>" << std::endl;
  o << "\t<style id=\"vt_styles\" type = \"text/css\">" << std::endl;
  o << "\t    <![CDATA[" << std::endl;
  o << "\t    svg{ background-color: " << GetColorName(backgroundLevel, true) << "; opacity: 1.}"
    << std::endl;
  o << "\t\t:root {" << std::endl;
  o << "\t\t    --vlmMinLineWidth: " << minLineWidth << ";" << std::endl;
  dashScaleFactor = std::max(1.0 / svgToWorld, 4.5);
  BuildLineWidthClasses();
  const double fmin = lineWeightClasses.begin()->first;
  o << "         --vlmMinFixedLineWidth: " << fmin << ";" << std::endl;
  if (uniqueIdPrefix)
  {
    o << "\t\t    --vlmbPostFix: 1;" << std::endl;
    o << "\t\t    --vlmPostFix: \"" << idPostfix << "\";" << std::endl;
    idPostfix += "_";
  }
  else
    o << "\t\t    --vlmbPostFix: 0;" << std::endl;
  o << "\t\t}" << std::endl;
  o << "\t\t.vlmPoints {" << std::endl
    << "\t\t    fill: none;" << std::endl
    << "\t\t    stroke-width: var(--vlmMinLineWidth);" << std::endl
    << "\t\t    r: calc(var(--vlmMinLineWidth)/2.0);" << std::endl
    << "\t\t}" << std::endl;
  o << "\t\t.ZW {" << std::endl
    << "\t\t    stroke-width: var(--vlmMinLineWidth);" << std::endl
    << "\t\t}" << std::endl;
  o << "\t\t.ZW6 {" << std::endl
    << "\t\t    stroke-width: calc(var(--vlmMinLineWidth)*6);" << std::endl
    << "\t\t}" << std::endl;
  o << "\t\t.ZW10 {" << std::endl
    << "\t\t    stroke-width: calc(var(--vlmMinLineWidth)*10);" << std::endl
    << "\t\t}" << std::endl;
  o << "\t\t.nZW {" << std::endl << "\t\t}" << std::endl;
  for (const auto& entry : lineWeightClasses)
  {
    o << "\t\t." << entry.second << "{" << std::endl;
    if (entry.first == fmin)
      o << "\t\t    stroke-width: var(--vlmMinFixedLineWidth);" << std::endl;
    else
      o << "\t\t    stroke-width: calc(var(--vlmMinFixedLineWidth)*" << entry.first / fmin << ");"
        << std::endl;
    o << "\t\t}" << std::endl;
  }
  for (const LINE_TYPE_ENTRY& lineType : Shared().lineTypeList)
  {
    if (lineType.dashes.empty()) continue;
    std::string values;
    for (double d : lineType.dashes)
    {
      const long double value = d != 0.0 ? std::fabs(dashScaleFactor * (d * dashScale)) / 0.625
                                         : std::max(minLineWidth, 0.4);
      values += (values.empty() ? "" : " ") + longText(value);
    }
    o << "\t\t.sLt_" << SanitizeLineTypeName(lineType.name) << " {" << std::endl;
    o << "\t\t    stroke-dasharray: " << values << ";" << std::endl;
    o << "\t\t}" << std::endl;
  }
  o << "\t]]></style>" << std::endl << "\t</defs>" << std::endl << "<metadata>" << std::endl;
  const std::string sfx = uniqueIdPrefix ? "_" + idPostfix.substr(0, 3) : std::string();
  if (worldKnown)
  {
    o << "<text id=\"vistrel_worldUnits" << sfx << "\">" << std::endl;
    const double gx = globalOriginSet ? globalOrigin[0] : std::min(x0, x1);
    const double gy = globalOriginSet ? globalOrigin[1] : std::min(y0, y1);
    o << "{ \"globalOrigin\": { \"x\": " << gx << ", \"y\" : " << gy << "}, " << std::endl;
    o << "\t\t\t\t\t\t\"units\": \"" << XmlEscape(unitsAbbreviation) << "\"," << std::endl;
    o << "\t\t\t\t\t\t\"svgToWorldUnits\": " << svgToWorld << std::endl;
    o << "}" << std::endl << "</text>" << std::endl;
    o << "<text id=\"vistrel_drawingCoordinates" << sfx << "\">" << std::endl
      << "{ \"DWG\": " << std::endl;
    o << "    { \"lowerLeft\": { \"x\": " << x0 << ", \"y\" : " << y0 << "}, " << std::endl;
    o << "      \"upperRight\": { \"x\": " << x1 << ", \"y\" : " << y1 << "} " << std::endl;
    o << "    }," << std::endl << " \"SVG\": " << std::endl;
    o << "    { \"lowerLeft\": { \"x\": " << frameExtents.minX << ", \"y\" : " << frameExtents.maxY
      << "}, " << std::endl;
    o << "      \"upperRight\": { \"x\": " << frameExtents.maxX << ", \"y\" : " << frameExtents.minY
      << "} " << std::endl;
    o << "    }," << std::endl << " \"Drawing Height\": " << pageHeight << std::endl;
    o << "}" << std::endl << "</text>" << std::endl;
  }
  o << "<text id=\"vistrel_ktBuilding" << sfx << "\">" << XmlEscape(buildingName) << "</text>"
    << std::endl;
  o << "<text id=\"vistrel_ktFloor" << sfx << "\">" << XmlEscape(floorName) << "</text>"
    << std::endl;
  const int n = GetPageCount();
  o << "<text id=\"vistrel_multiPages" << sfx << "\">" << std::endl;
  o << "{ \"multiPages\": " << n << ", " << std::endl;
  int current = 1;
  if (colorMode == 1007)
    current = inputPageNumber;
  else
  {
    current = 1 + FindPageIndex(view.name);
    NyString stem = stemOf(outputFileName);
    if (current == 0) current = 1 + FindPageByFile(stem);
    if (current == 0) current = 1;
  }
  o << "                   \"currentPage\":" << current << "," << std::endl;
  o << "                   \"pages\" : [" << std::endl;
  auto pageText = [](const NyString& value)
  {
    std::string text = toEscapedText(value);
    replaceAll(text, "&", "&amp;");
    replaceAll(text, "&amp;amp;", "&amp;");
    replaceAll(text, "\"", "&quot;");
    replaceAll(text, "<", "&lt;");
    replaceAll(text, ">", "&gt;");
    return text;
  };
  for (int k = 0; k < n; ++k)
    o << "                        { \"fileName\":\"" << pageText(GetPageFile(k))
      << "\", \"pageName\":\"" << pageText(GetPageName(k)) << "\"}" << (k < n - 1 ? "," : "")
      << std::endl;
  o << "                   ]" << std::endl << "}" << std::endl << "</text>" << std::endl;
  o << "</metadata>" << std::endl << "<g id=\"vt_main_drawing\">" << std::endl;
}

int DRAWSIMPLESVG::OutputTrailer()
{
  *pageStream << "</g></svg>";
  pageStream->flush();
  LogVerbose("  Close File");
  LogVerbose("Done With SVG Trailer");
  return 0;
}

double DRAWSIMPLESVG::ConvertLineWidth(double width, int32_t viewport, bool absolute)
{
  const double m = minLineWidth, s = lineWidthScale;
  if (absolute && dashScaleFactor > 1.0)
  {
    const double t = s * width / (4.0 * dashScaleFactor);
    return m > t ? m : t;
  }
  const std::vector<LAYOUT_ENTRY>& scales = Shared().layoutList;
  const size_t v = (viewport >= 0 && static_cast<size_t>(viewport) < scales.size())
                       ? static_cast<size_t>(viewport)
                       : 0;
  // Without viewport scales the factor is the largest one allowed.
  const double f = scales.empty() ? 0.1 : std::min(scales[v].scale, 0.1);
  auto pen = lineweightTable.find(static_cast<int32_t>(width));
  if (!lineweightTable.empty() && pen != lineweightTable.end())
    return std::max(m, f * pen->second) * s;
  return std::max(m, f * width) * s;
}

void DRAWSIMPLESVG::BuildLineWidthClasses()
{
  std::vector<double> widths = {0.2};
  const std::vector<LINE_WEIGHT_ENTRY>& used = UsedLineWeights();
  for (size_t i = 0; i < used.size(); ++i)
  {
    std::cout << "Width #" << i + 1 << ": " << used[i].width << std::endl;
    const double c = ConvertLineWidth(used[i].width, used[i].viewport, used[i].absolute != 0);
    if (std::find(widths.begin(), widths.end(), c) == widths.end())
    {
      std::cout << "Width: " << used[i].width << "-->" << c << std::endl;
      widths.push_back(c);
    }
  }
  std::sort(widths.begin(), widths.end());
  for (double w : widths)
  {
    const std::string name = WidthClassName(w);
    std::cout << "LineType: " << w << " === " << name << std::endl;
    lineWeightClasses.emplace(w, name);
  }
}

std::string DRAWSIMPLESVG::LineWidthClassName(double width)
{
  auto it = lineWeightClasses.find(width);
  if (it != lineWeightClasses.end()) return it->second;
  const std::string name = WidthClassName(width);
  std::cout << "**LineType: " << width << " === " << name << std::endl;
  lineWeightClasses.emplace(width, name);
  return name;
}

bool DRAWSIMPLESVG::LineTypeDashArray(const NyString& name, std::string& text, double scale)
{
  text.clear();
  if (!Shared().database && Shared().lineTypeList.empty()) return false;
  for (const LINE_TYPE_ENTRY& entry : Shared().lineTypeList)
  {
    if (entry.name.iCompare(name) != 0) continue;
    for (double d : entry.dashes)
    {
      const long double value =
          d != 0.0 ? std::fabs(d * scale) / 0.625 : std::max(minLineWidth, 0.4);
      text += (text.empty() ? "" : " ") + longText(value);
    }
    return true;
  }
  return false;
}

void DRAWSIMPLESVG::OutputLayers(VIEW_ENTRY& view)
{
  OutputColorGroups(view.layers);
}

void DRAWSIMPLESVG::OutputColorGroups(std::list<LAYER_ENTRY>& layers)
{
  std::ostream& o = *pageStream;
  auto visible = [&](const LAYER_ENTRY& layer)
  {
    const std::string& n = layer.narrowName;
    if (!layersOnList.empty()) return containsIgnoreCase(layersOnList, n);
    if (!layersOffList.empty()) return !containsIgnoreCase(layersOffList, n);
    bool result = IsLayerVisibleAndPlotted(layer.layerName);
    if (containsIgnoreCase(partOnList, n)) result = true;
    if (containsIgnoreCase(partOffList, n)) result = false;
    return result;
  };
  const std::string pf = uniqueIdPrefix ? idPostfix : std::string();
  for (LAYER_ENTRY& layer : layers)
  {
    if (!visible(layer)) continue;
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.images.empty()) continue;
      groupColor = GetColorHex(c.colorIndex);
      OutputEmbeddedImages(c.images);
    }
  }
  for (LAYER_ENTRY& layer : layers)
  {
    if (!visible(layer) || layer.colours.empty()) continue;
    std::cout << layer.narrowName << std::endl;
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.fills.empty()) continue;
      groupColor = GetColorHex(c.colorIndex);
      o << "<g id=\"vtclr_" << pf << ++elementCounter << "\" stroke=\"none\" fill=\"" << groupColor
        << "\" opacity=\"1.\">" << std::endl;
      OutputFill(c.fills);
      o << "</g>" << std::endl;
    }
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.polylines.empty() && c.lines.empty() && c.points.empty() && c.arcs.empty() &&
          c.circles.empty())
        continue;
      groupColor = GetColorHex(c.colorIndex);
      o << "<g id=\"vtclr_" << pf << ++elementCounter << "\" stroke=\"" << groupColor
        << "\" fill=\"none\">" << std::endl;
      if (!c.polylines.empty()) OutputPath(c.polylines);
      if (!c.lines.empty()) OutputLines(c.lines);
      if (!c.points.empty()) OutputPoints(c.points);
      if (!c.arcs.empty()) OutputArcs(c.arcs);
      if (!c.circles.empty()) OutputCircles(c.circles);
      o << "</g>" << std::endl;
    }
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.fonts.empty()) continue;
      groupColor = GetColorHex(c.colorIndex);
      OutputText(c.fonts);
    }
  }
}

std::string DRAWSIMPLESVG::NextId()
{
  return "vt_" + (uniqueIdPrefix ? idPostfix : std::string()) + std::to_string(++elementCounter);
}

std::string DRAWSIMPLESVG::StrokeWidthClass(const ELEMENT& r)
{
  const double w = (!r.continuous && IsDashlessLineType(r.linetype))
                       ? 0.2
                       : ConvertLineWidth(r.width, r.viewportNumber, r.absoluteWidth != 0);
  return LineWidthClassName(w);
}

std::string DRAWSIMPLESVG::DashArrayAttribute(const ELEMENT& r)
{
  if (r.continuous || r.linetypeScale == 1.0) return std::string();
  std::string text;
  if (!LineTypeDashArray(r.linetype, text, r.linetypeScale * dashScale * dashScaleFactor) ||
      text.empty())
    return std::string();
  return "stroke-dasharray=\"" + text + "\" ";
}

std::string DRAWSIMPLESVG::LineTypeClassOf(const ELEMENT& r) const
{
  if (r.continuous || r.linetypeScale != 1.0) return std::string();
  return LineTypeClassName(r.linetype);
}

void DRAWSIMPLESVG::OutputFill(const std::vector<POLYLINE_ELEMENT>& fills)
{
  std::ostream& o = *pageStream;
  minimumSize = 0.0;
  try
  {
    for (const POLYLINE_ELEMENT& r : fills)
    {
      const std::vector<NyGePoint2d>& p = r.points;
      if (p.size() < 2) continue;
      if (p.size() == 3 &&
          DRAWSVG::TriangleArea(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y) < 0.01)
        continue;
      if (p.size() == 4 &&
          DRAWSVG::TriangleArea(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y) < 0.01 &&
          DRAWSVG::TriangleArea(p[0].x, p[0].y, p[2].x, p[2].y, p[3].x, p[3].y) < 0.01)
        continue;
      std::string d = "M" + AbsX(p[0].x) + ",";
      d += AbsY(p[0].y);
      for (size_t k = 1; k < p.size(); ++k)
      {
        const double dx = p[k].x - p[k - 1].x, dy = p[k].y - p[k - 1].y;
        if (!(std::fabs(dx) > 0.0) && !(std::fabs(dy) > 0.0)) continue;
        CompactCommand(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, 0.0, false, d);
      }
      o << "<path id=\"" << NextId() << "\" d=\"" << d << " Z \"/>" << std::endl;
    }
  }
  catch (...)
  {
    LogPrint("Error in OutputFill");
  }
  minimumSize = 0.001;
}

void DRAWSIMPLESVG::OutputPath(const std::vector<POLYLINE_ELEMENT>& polylines)
{
  std::ostream& o = *pageStream;
  bool open = false;
  double previousWidth = -1.0;
  int previousViewport = -1;
  NyString previousLinetype;
  int previousLoop = 0;
  try
  {
    for (const POLYLINE_ELEMENT& r : polylines)
    {
      if (r.points.size() < 2 || r.width < 0.0)
      {
        previousWidth = r.width;
        continue;
      }
      const bool start = !open || r.width != previousWidth ||
                         r.viewportNumber != previousViewport || r.linetype != previousLinetype ||
                         !r.roomName.empty() || r.markedValue > 0.0 || r.polylineCode == 1 ||
                         (r.polylineCode == 0 && previousLoop != 0) || r.points.size() > 999;
      if (start)
      {
        if (open) o << "\" />" << std::endl;
        o << "<path id=\"" << NextId() << "\" class=\"";
        if (r.width == 0.0)
          o << "ZW";
        else
          o << "nZW " << StrokeWidthClass(r);
        const std::string lineType = LineTypeClassOf(r);
        if (!r.continuous && r.linetypeScale == 1.0) o << " " << lineType;
        o << "\" " << DashArrayAttribute(r) << "d=\"";
        previousViewport = r.viewportNumber;
        previousLinetype = r.linetype;
        open = true;
      }
      previousLoop = r.polylineCode;
      const double t = minimumSize;
      std::string d = "M" + AbsX(r.points[0].x) + ",";
      d += AbsY(r.points[0].y);
      NyGePoint2d a = r.points[0];
      for (size_t k = 1; k < r.points.size(); ++k)
      {
        const NyGePoint2d& b = r.points[k];
        if (!(std::fabs(b.x - a.x) > t) && !(std::fabs(b.y - a.y) > t)) continue;
        CompactCommand(a.x, a.y, b.x, b.y, t, true, d);
        a = b;
      }
      o << d;
      previousWidth = r.width;
    }
    if (open) o << "\" />" << std::endl;
  }
  catch (...)
  {
    LogPrint("Error in OutputPath");
  }
}

void DRAWSIMPLESVG::OutputLines(const std::vector<LINE_ELEMENT>& lines)
{
  if (lines.empty()) return;
  std::ostream& o = *pageStream;
  bool open = false, first = true;
  double previousWidth = -1.0;
  int previousViewport = -1;
  NyString previousLinetype;
  double penX = 0.0, penY = 0.0;
  const double s = coordinateScale, t = minimumSize;
  for (const LINE_ELEMENT& r : lines)
  {
    const double ax = r.x0 * s, ay = r.y0 * s, bx = r.x1 * s, by = r.y1 * s;
    if (!(std::fabs(bx - ax) > t) && !(std::fabs(by - ay) > t))
    {
      previousWidth = r.width;
      first = false;
      continue;
    }
    bool fresh = false;
    if (first || !open || r.width != previousWidth || r.linetype != previousLinetype ||
        r.viewportNumber != previousViewport)
    {
      if (open) o << "\" />" << std::endl;
      o << "<path id=\"" << NextId() << "\" class=\"";
      const std::string lineType = LineTypeClassOf(r);
      if (!r.continuous && r.linetypeScale == 1.0) o << lineType << " ";
      if (r.entityClassFlag) o << " STxt ";
      if (r.width == 0.0)
        o << "ZW\" ";
      else
        o << "nZW " << StrokeWidthClass(r) << "\" ";
      o << DashArrayAttribute(r) << "d=\"";
      previousViewport = r.viewportNumber;
      previousLinetype = r.linetype;
      open = fresh = true;
    }
    first = false;
    std::string d;
    if (fresh || std::fabs(ax - penX) > t || std::fabs(ay - penY) > t)
    {
      d = "M" + AbsX(ax) + ",";
      d += AbsY(ay);
    }
    penX = bx;
    penY = by;
    CompactCommand(ax, ay, bx, by, t, false, d);
    o << d;
    previousWidth = r.width;
  }
  if (open) o << "\" />" << std::endl;
}

void DRAWSIMPLESVG::OutputPoints(const std::vector<NyGePoint2d>& points)
{
  std::ostream& o = *pageStream;
  if (pointsAsCircles)
  {
    for (const NyGePoint2d& p : points)
    {
      const std::string x = AbsX(p.x);
      o << "<circle id=\"" << NextId() << "\" cx=\"" << x << "\" cy=\"" << AbsY(p.y) << "\" />"
        << std::endl;
    }
    return;
  }
  const double w = minLineWidth;
  o << "<path id=\"" << NextId() << "\" d=\"";
  for (const NyGePoint2d& p : points)
  {
    const std::string x = AbsX(p.x - w / 2);
    o << "M" << x << "," << AbsY(p.y) << "h" << w;
  }
  o << "\" />" << std::endl;
}

void DRAWSIMPLESVG::OutputArcs(const std::vector<ARC_ELEMENT>& arcs)
{
  std::ostream& o = *pageStream;
  double previousWidth = -1.0;
  int previousViewport = -1;
  bool first = true;
  for (const ARC_ELEMENT& r : arcs)
  {
    if (first || r.width != previousWidth || r.viewportNumber != previousViewport)
    {
      if (!first) o << "\" />";
      o << "<path id=\"" << NextId() << "\" ";
      const bool lineTypeApplies = !r.continuous && r.linetypeScale == 1.0;
      if (lineTypeApplies || r.width == 0.0)
      {
        o << "class=\"";
        if (lineTypeApplies) o << " " << LineTypeClassName(r.linetype);
        if (r.width == 0.0)
          o << " ZW\" ";
        else
          o << " nZW " << StrokeWidthClass(r) << "\" ";
      }
      o << DashArrayAttribute(r) << "d=\"";
      previousViewport = r.viewportNumber;
      first = false;
    }
    double sx, sy, ex, ey;
    polarPoint(r.cx, r.cy, r.radius, r.startAngle, sx, sy);
    polarPoint(r.cx, r.cy, r.radius, r.endAngle, ex, ey);
    const std::string startX = AbsX(sx);
    o << "M" << startX << "," << AbsY(sy) << "A " << r.radius << " " << r.radius << " 0 "
      << (r.endAngle - r.startAngle > 180.0 ? "1" : "0") << " 0 ";
    const std::string endX = AbsX(ex);
    o << endX << " " << AbsY(ey);
    previousWidth = r.width;
  }
  o << "\" />" << std::endl;
}

bool DRAWSIMPLESVG::OutputCircles(std::vector<CIRCLE_ELEMENT>& circles)
{
  bool any = false;
  for (size_t i = 0; i < circles.size(); ++i)
    if (!circles[i].written) any = OutputCirclesOfWidth(circles, circles[i].width) || any;
  return any;
}

bool DRAWSIMPLESVG::OutputCirclesOfWidth(std::vector<CIRCLE_ELEMENT>& circles, double width)
{
  std::ostream& o = *pageStream;
  bool written = false;
  for (CIRCLE_ELEMENT& r : circles)
  {
    if (r.written || r.width != width) continue;
    r.written = 1;
    if (r.kind == kEllipseElement && r.radius == r.radius2)
    {
      r.kind = kCircleElement;
      r.radius2 = 0.0;
    }
    if (!(r.radius > 0.25)) continue;
    const std::string fill = r.filled ? "fill=\"" + groupColor + "\" " : std::string();
    if (r.kind == kCircleElement)
    {
      o << "<circle id=\"" << NextId() << "\" ";
      const std::string lineType = LineTypeClassOf(r);
      if (!lineType.empty())
      {
        o << "class=\"" << lineType << " ";
        if (r.entityClassFlag) o << " STxt";
        o << (r.width == 0.0 ? (r.entityClassFlag ? " ZW" : "ZW") : " nZW");
      }
      else
        o << (r.width == 0.0 ? "class=\"ZW" : "class=\"nZW");
      if (r.width != 0.0) o << " " << StrokeWidthClass(r);
      o << "\" " << DashArrayAttribute(r) << fill;
      const std::string cx = AbsX(r.cx);
      o << "cx=\"" << cx << "\" cy=\"" << AbsY(r.cy) << "\" r=\"" << r.radius << "\" />"
        << std::endl;
      written = true;
    }
    else if (r.kind == kEllipseElement)
    {
      o << "<ellipse id=\"" << NextId() << "\" class=\"";
      if (!r.continuous) o << LineTypeClassName(r.linetype) << " ";
      if (r.width == 0.0)
        o << "ZW";
      else
        o << "nZW " << StrokeWidthClass(r);
      if (r.entityClassFlag) o << " STxt";
      o << "\" " << DashArrayAttribute(r) << fill;
      const std::string cx = AbsX(r.cx);
      const std::string cy = AbsY(r.cy);
      o << "cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << r.radius << "\" ry=\"" << r.radius2
        << "\" ";
      // The ellipse turns about its own centre.
      if (r.rotation != 0.0)
        o << "transform=\"rotate(" << static_cast<int>(360 - r.rotation) << " " << cx << " " << cy
          << ")\"";
      o << " />" << std::endl;
      written = true;
    }
  }
  return written;
}

std::string DRAWSIMPLESVG::FamilyText(const FONT_ENTRY& font) const
{
  if (IsDebug()) LogPrint("Text Font", font.fontName);
  std::string f = lowerCaseCopy(font.fontName.empty() ? defaultFontName : font.fontName);
  const std::string o = lowerCaseCopy(font.drawingFontName);
  const std::string d = lowerCaseCopy(defaultFontName);
  const size_t ttf = f.find(".ttf");
  if (ttf != std::string::npos) f.erase(ttf);
  const size_t k = f.find_last_of("/\\");
  if (k != std::string::npos && k > 0) f.erase(0, k + 1);
  if (equalsIgnoreCase(f, o))
    f = " helvetica, sans-serif";
  else if (f.find("roman") != std::string::npos)
    f += ", times, serif";
  else if (f.find("simplex") != std::string::npos)
    f = " arial, helvetica, sans-serif";
  else
    f += ", helvetica, sans-serif";
  if (IsDebug())
  {
    std::cout << "-------------------------------" << std::endl;
    std::cout << "Font:          " << f << std::endl;
    std::cout << "Original Font: " << o << std::endl;
    std::cout << "Default Font:  " << d << std::endl;
  }
  const std::string prefix =
      (f.compare(0, o.size(), o) != 0 && !equalsIgnoreCase(o, d)) ? o + ", " : std::string();
  if (f.compare(0, d.size(), d) != 0) f = d + "," + f;
  return prefix + f;
}

void DRAWSIMPLESVG::OutputText(std::list<FONT_ENTRY> fonts)
{
  std::ostream& o = *pageStream;
  std::string currentFontName;
  bool familyOpen = false;
  for (FONT_ENTRY& font : fonts)
    font.written = 0;
  for (FONT_ENTRY& font : fonts)
  {
    if (font.written) continue;
    if (!font.texts.empty())
    {
      const bool changed = font.fontName != currentFontName;
      if (changed) currentFontName = font.fontName;
      if (!familyOpen || changed)
      {
        if (familyOpen) o << "</g>" << std::endl;
        o << "<g style=\"font-family: " << XmlEscape(FamilyText(font))
          << "\" stroke=\"none\" fill=\"" << groupColor << "\">" << std::endl;
        familyOpen = true;
      }
      o << "<g font-size=\"" << 0.9 * font.height << "\" stroke=\"none\" fill=\"" << groupColor
        << "\">" << std::endl;
      OutputTextItems(font.texts);
      o << "</g>" << std::endl;
    }
    font.written = 1;
  }
  if (familyOpen) o << "</g>" << std::endl;
}

void DRAWSIMPLESVG::OutputTextItems(const std::vector<TEXT_ELEMENT>& items)
{
  std::ostream& o = *pageStream;
  for (const TEXT_ELEMENT& t : items)
  {
    o << "<text id=\"" << NextId() << "\" ";
    const std::string x = AbsX(t.x);
    const std::string y = AbsY(t.y);
    o << "x=\"" << x << "\" y=\"" << y << "\" ";
    if (t.rotation != 0.0 || t.widthFactor != 0.9)
    {
      bool open = false;
      if (std::fabs(t.rotation) > 0.01)
      {
        o << "transform=\"rotate(" << static_cast<int>(360 - t.rotation) << " " << x << " " << y
          << ") ";
        open = true;
      }
      if (std::fabs(t.widthFactor - 0.9) > 0.01)
      {
        if (!open) o << "transform=\"";
        open = true;
        const std::string negY = p2y(-(OriginY() - t.y));
        o << "translate(" << x << " " << negY << ") scale(" << t.widthFactor / 0.9 << " 1) ";
        const std::string negX = p2x(-(t.x - OriginX()));
        o << "translate(" << negX << " " << y << ") ";
      }
      if (open) o << "\" ";
    }
    if (t.decoration == 1) o << "text-decoration=\"underline\" ";
    if (t.decoration == 2) o << "text-decoration=\"line-through\" ";
    if (t.decoration == 3) o << "text-decoration=\"overline\" ";
    if (t.italic) o << "font-style=\"italic\" ";
    if (t.bold) o << "font-weight=\"bold\" ";
    if (!t.attributeTag.isEmpty())
    {
      std::string tag = toEscapedText(t.attributeTag);
      replaceAll(tag, "&", "&amp;");
      replaceAll(tag, "'", "&apos;");
      replaceAll(tag, "\"", "&quot;");
      replaceAll(tag, "<", "&lt;");
      replaceAll(tag, ">", "&gt;");
      o << " class=\"vtjs_attribute\" vtjs:tag='" << tag << "' ";
      if (t.invisibleAttribute) o << "style=\"visibility: hidden;\" ";
    }
    o << ">";
    NyString content(t.text);
    content.replace(L"&", L"&amp;");
    content.replace(L"<", L"&lt;");
    content.replace(L">", L"&gt;");
    content.replace(L"\\\\", L"\\");
    content.replace(L"\\(", L"(");
    std::wstring chars(content.c_str());
    for (wchar_t& c : chars)
      if (c <= 31) c = L'_';
    std::string text = escapeText(NyString(chars.c_str()), NyString(L"&#x"), NyString(L";"), false);
    if (!blankedText.empty() && equalsIgnoreCase(text, blankedText)) text.clear();
    if (doTooltips)
      o << text << "<title>" << text << "</title></text>";
    else
      o << text << "</text>";
    o << std::endl;
  }
}

void DRAWSIMPLESVG::OutputEmbeddedImages(const std::vector<IMAGE_ELEMENT>& images)
{
  std::ostream& o = *pageStream;
  LogVerbose("OutputEmbeddedImages", static_cast<int>(images.size()));
  SvgShared& svg = SvgState();
  for (const IMAGE_ELEMENT& image : images)
  {
    double r = image.rotation;
    if (std::fabs(r) < 0.01) r = 0.0;
    if (r < 0.0) r += 6.283185;
    const double d = r * 57.29578;
    int s = 0;
    if (d > 0.0) s = static_cast<int>(d + 0.99);
    if (d < 0.0) s = static_cast<int>(d - 0.99);
    LogVerbose("Check Boundary Size");
    const int n = image.PointCount();
    const bool clipped = n >= 2 && s == 0;
    if (clipped) WriteImageClipPath(o, image, ++svg.clipPathCounter);
    LogVerbose("Get Image Dimensions");
    const double h = std::fabs(image.y1 - image.y0);
    const double X = image.x0 - OriginX();
    const double Y = OriginY() - image.y0 - h;
    const std::string px = p2x(X), py = p2y(Y);
    const std::string pw = p2x(std::fabs(image.x1 - image.x0));
    o << "<image x=\"" << px << "\" y=\"" << py << "\" width=\"" << pw << "\" height=\"" << p2y(h)
      << "\"";
    if (s != 0)
    {
      const std::string rx = p2x(X);
      o << " transform=\"rotate(" << -s << " " << rx << " " << p2y(Y + h) << ")\"";
    }
    o << " xlink:href=\"";
    LogVerbose("Process Embed Image");
    o << "data:image/png;base64,";
    LogVerbose("base64_encode", image.fileName);
    SetBase64Output(o);
    EncodeFileBase64(image.fileName);
    o << "\" " << std::endl;
    if (image.temporaryFile) std::remove(image.fileName.c_str());
    if (clipped)
      o << "clip-path=\"url(#Clip_" << svg.clipPathCounter << ")\" />";
    else
      o << "/>" << std::endl;
  }
}

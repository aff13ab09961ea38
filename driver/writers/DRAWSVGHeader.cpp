// DRAWSVG: the document header and trailer, the CSS style sheet and the viewer's data blocks.
#include "DRAWSVG.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace
{
const char* const kSvgNamespace = "http://www.w3.org/2000/svg";
const char* const kXlinkNamespace = "http://www.w3.org/1999/xlink";
// The viewer's attribute vocabulary.
const char* const kViewerNamespace = "http://www.vistrel.com/vtjs";

std::string pageListText(const NyString& text)
{
  std::string value = toEscapedText(text);
  replaceAll(value, "&", "&amp;");
  replaceAll(value, "&amp;amp;", "&amp;");
  // Page names end inside a JSON string inside an XML text element.
  replaceAll(value, "\"", "&quot;");
  replaceAll(value, "<", "&lt;");
  replaceAll(value, ">", "&gt;");
  return value;
}
} // namespace

std::string DRAWSVG::EscapeHyphens(const std::string& text, bool inComment)
{
  if (!inComment) return text;
  std::string copy = text;
  replaceAll(copy, "-", "&#x002D;");
  return copy;
}

void DRAWSVG::GetDocumentSize(double& svgWidth, double& svgHeight, double& drawingWidth,
                              double& drawingHeight, double& minX, double& minY, double& maxX,
                              double& maxY, bool& hasWindow)
{
  SvgShared& svg = SvgState();
  svgWidth = std::fabs(frameExtents.maxX - frameExtents.minX);
  svgHeight = std::fabs(frameExtents.maxY - frameExtents.minY);
  drawingWidth = std::fabs(drawingExtents.maxX - drawingExtents.minX);
  drawingHeight = std::fabs(drawingExtents.maxY - drawingExtents.minY);
  hasWindow = false;
  svg.worldToSvgScale = 1.0;
  if (GetCurrentViewWindow(minX, minY, maxX, maxY))
  {
    const double ww = std::fabs(maxX - minX), wh = std::fabs(maxY - minY);
    // A window without width or height gives no scale; the scale stays 1.
    if (ww > 0.0 && wh > 0.0) svg.worldToSvgScale = std::max(svgWidth / ww, svgHeight / wh);
    hasWindow = true;
  }
  const double m = std::max(drawingWidth, drawingHeight);
  if (m < 2500.0) dashScale *= m / 2500.0;
}

void DRAWSVG::OutputStyles(VIEW_ENTRY& view, bool escapeHyphens)
{
  SvgShared& svg = SvgState();
  std::ostream& o = *out;
  auto escaped = [&](const std::string& line)
  { o << EscapeHyphens(line, escapeHyphens) << std::endl; };
  auto number = [&](double value)
  {
    std::ostringstream text;
    text.copyfmt(o);
    text << value;
    return text.str();
  };
  o << "\t<style id=\"vt_styles\" type = \"text/css\">" << std::endl;
  o << "\t    <![CDATA[" << std::endl;
  o << "\t   #" << svg.documentId << " { background-color: " << GetColorName(backgroundLevel, true)
    << "; opacity: 1.}" << std::endl;
  svg.svgLineWidthFactor = svg.worldToSvgScale / 40.0;
  RegisterLineWeightClasses();
  const double minFixed = std::max(lineWeightClasses.begin()->first, minLineWidth);
  o << "\t\t:root {" << std::endl;
  escaped("\t\t    --vlmLineWeightScale: " + number(lineWidthScale) + ";");
  escaped("\t\t    --vlmMinLineWidth: " + number(minLineWidth) + ";");
  escaped(
      "\t\t    --vlmCalcMinLineWeight: calc(var(--vlmMinLineWidth)*var(--vlmLineWeightScale));");
  escaped("\t\t    --vlmMinDashLength: " + number(minLineWidth) + ";");
  escaped("\t\t    --vlmHLWidth: " + number(minLineWidth) + ";");
  escaped("\t\t    --vlmNumberOfLayouts: " + std::to_string(Shared().layoutList.size()) + ";");
  escaped("\t\t    --vlmNumberOfSVGViewports: " + std::to_string(viewportFrames.size()) + ";");
  escaped("         --vlmMinFixedLineWidth: " + number(minFixed) + ";");
  escaped("         --vlmCalcFixedLineWidth:  "
          "calc(var(--vlmMinFixedLineWidth)*var(--vlmLineWeightScale));");
  if (uniqueIdPrefix)
  {
    escaped("\t\t    --vlmbPostFix: 1;");
    escaped("\t\t    --vlmPostFix: \"" + svg.idPostfix + "\";");
    svg.idPostfix += "_";
  }
  else
    escaped("\t\t    --vlmbPostFix: 0;");
  o << "\t\t}" << std::endl;
  o << "\t\t.vlmPoints {" << std::endl << "\t\t    fill: none;" << std::endl;
  escaped("\t\t    stroke-width: var(--vlmCalcFixedLineWidth);");
  escaped("\t\t    r: calc(var(--vlmCalcFixedLineWidth)/2.0);");
  o << "\t\t}" << std::endl;
  o << "\t\t.ZWhl {" << std::endl;
  escaped("\t\t    stroke-width: var(--vlmHLWidth);");
  o << "\t\t}" << std::endl;
  const bool doubled = Shared().dgnImported || Shared().dwfImported;
  const struct
  {
    const char* selector;
    const char* declaration;
  } zeroWidth[] = {
      {"\t\t.ZW {", doubled ? "\t\t    stroke-width: calc(var(--vlmCalcMinLineWeight)*2);"
                            : "\t\t    stroke-width: var(--vlmCalcMinLineWeight);"},
      {"\t\t.ZW6 {", "\t\t    stroke-width: calc(var(--vlmCalcMinLineWeight)*6);"},
      {"\t\t.ZW10 {", "\t\t    stroke-width: calc(var(--vlmCalcMinLineWeight)*10);"},
      {"\t\t.ZW20 {", "\t\t    stroke-width: calc(var(--vlmCalcMinLineWeight)*20);"},
      {"\t\t.ZW100 {", "\t\t    stroke-width: calc(var(--vlmCalcMinLineWeight)*100);"}};
  for (const auto& rule : zeroWidth)
  {
    o << rule.selector << std::endl;
    escaped(rule.declaration);
    o << "\t\t}" << std::endl;
  }
  o << "\t\t.nZW {" << std::endl << "\t\t}" << std::endl;
  for (const auto& entry : lineWeightClasses)
  {
    o << "\t\t." << entry.second << "{" << std::endl;
    if (entry.first == minFixed)
      escaped("\t\t    stroke-width: var(--vlmCalcFixedLineWidth);");
    else
      escaped("\t\t    stroke-width: calc(var(--vlmCalcFixedLineWidth)*" +
              number(std::max(entry.first / minFixed, 0.25)) + ");");
    o << "\t\t}" << std::endl;
  }
  for (size_t i = 0; i < Shared().layoutList.size(); ++i)
  {
    const VIEWPORT_FRAME* frame = nullptr;
    for (const VIEWPORT_FRAME& f : viewports)
      if (f.number == static_cast<int32_t>(i + 1)) frame = &f;
    if (!frame) continue;
    o << "\t\t.sLO_" << i << " {" << std::endl;
    o << "\t\t    x: " << frame->minX << ";" << std::endl;
    o << "\t\t    y: " << frame->minY << ";" << std::endl;
    o << std::fixed;
    o << "\t\t    width: " << std::fabs(frame->maxX - frame->minX) << ";" << std::endl;
    o << "\t\t    height: " << std::fabs(frame->maxY - frame->minY) << ";" << std::endl;
    o << "\t\t}" << std::endl;
  }
  if (g_SvgColorAsClass)
  {
    svg.usedColours.clear();
    auto collect = [&](const std::list<LAYER_ENTRY>& layers)
    {
      for (const LAYER_ENTRY& layer : layers)
        for (const ELEMENT_LISTS& lists : layer.colours)
          svg.usedColours.insert(lists.colorIndex);
    };
    collect(view.layers);
    for (const GROUP_ENTRY& group : view.groups)
      collect(group.layers);
    for (int c = 0; c < static_cast<int>(colorTable.size()); ++c)
    {
      if (!svg.usedColours.count(c)) continue;
      const std::string t = GetColorHex(c);
      o << "\t\t.sRGB_" << c << " {" << std::endl
        << "\t\t    stroke: " << t << ";" << std::endl
        << "\t\t    fill: none;" << std::endl
        << "\t\t}" << std::endl;
      o << "\t\t.fRGB_" << c << " {" << std::endl
        << "\t\t    stroke: none;" << std::endl
        << "\t\t    fill: " << t << ";" << std::endl
        << "\t\t}" << std::endl;
    }
  }
  for (size_t j = 0; j < viewportFrames.size(); ++j)
  {
    const VIEWPORT_FRAME& f = viewportFrames[j];
    o << std::fixed;
    o << "\t\t.sSVGViewport_" << j << " {" << std::endl;
    o << "\t\t    x: " << f.minX << ";" << std::endl;
    o << "\t\t    y: " << f.minY << ";" << std::endl;
    o << "\t\t    width: " << std::fabs(f.maxX - f.minX) << ";" << std::endl;
    o << "\t\t    height: " << std::fabs(f.maxY - f.minY) << ";" << std::endl;
    o << "\t\t}" << std::endl;
  }
  const struct
  {
    const char* selector;
    const char* declaration;
  } links[] = {{"\t\t.hyperlinks:hover {", "\t\t    stroke-width: 3;"},
               {"\t\t.hyperimage image{", "\t\t\topacity: 0;"},
               {"\t\t.hyperimage:hover image{", "\t\t\topacity: 1;"},
               {"\t\t.hyperimage:hover path{", "\t\t\tstroke-width: 3;"},
               {"\t\t.hyperimage:visited{", "\t\t\tcolor: red;"}};
  for (const auto& rule : links)
    o << rule.selector << std::endl << rule.declaration << std::endl << "\t\t}" << std::endl;
  if (svg.worldToSvgScale < 0.01 && Shared().modelSpaceOutput)
    noDashClasses = true;
  else
  {
    noDashClasses = false;
    for (const LINE_TYPE_ENTRY& lineType : Shared().lineTypeList)
    {
      if (lineType.dashes.empty()) continue;
      NyString safe(SanitizeLineTypeName(lineType.name).c_str(), CP_CURRENT);
      const std::string name = escapeText(safe, NyString(L"_u"), NyString(), false);
      std::string pieces;
      for (double e : lineType.dashes)
      {
        double length;
        if (e != 0.0)
          length = 0.625 * std::fabs(svg.worldToSvgScale * e * dashScale);
        else
          length = 4.0 * minLineWidth > 2.0 ? 4.0 * minLineWidth : 2.0;
        const double ratio = length / minLineWidth;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%f", ratio);
        std::string s(buffer);
        while (!s.empty() && s.back() == '0')
          s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        double test = ratio;
        double m = 1.0;
        while (test > 0.0 && test < 0.01)
        {
          m *= 10.0;
          test *= m;
        }
        const std::string piece =
            test == 1.0 ? "var(--vlmMinDashLength)" : "calc(var(--vlmMinDashLength)*" + s + ")";
        if (!pieces.empty()) pieces += " ";
        pieces += EscapeHyphens(piece, escapeHyphens);
      }
      o << "\t\t.sLt_" << name << " {" << std::endl;
      o << "\t\t    stroke-dasharray: " << pieces << ";" << std::endl;
      o << "\t\t}" << std::endl;
    }
  }
  o << "\t]]></style>" << std::endl;
}

void DRAWSVG::OutputHeader(VIEW_ENTRY& view)
{
  SvgShared& svg = SvgState();
  LogVerbose("Line Width Scale", lineWidthScale);
  svg.idPostfix.clear();
  if (uniqueIdPrefix)
    for (int i = 0; i < 3; ++i)
      svg.idPostfix += "abcdefghijklmnopqrstuvwxyz0123456789"[std::rand() % 36];
  double svgWidth, svgHeight, drawingWidth, drawingHeight;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool hasWindow = false;
  GetDocumentSize(svgWidth, svgHeight, drawingWidth, drawingHeight, minX, minY, maxX, maxY,
                  hasWindow);
  std::ostream& o = *out;
  o << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>" << std::endl;
  o << "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' " << std::endl;
  o << "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>" << std::endl;
  o << "<svg id=\"" << svg.documentId << "\" contentScriptType=\"text/ecmascript\" xmlns:xlink=\""
    << kXlinkNamespace << "\" zoomAndPan=\"magnify\" " << std::endl;
  o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" " << std::endl;
  o << "width=\"" << drawingWidth << "\" height=\"" << drawingHeight << "\" viewBox=\"0 0 "
    << svgWidth << " " << svgHeight << "\" " << std::endl;
  o << "version=\"" << (svgVersion == 1 ? "1.0" : "1.1") << "\" xmlns=\"" << kSvgNamespace
    << "\" xmlns:vtjs=\"" << kViewerNamespace
    << "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" >" << std::endl;
  o << "<defs>" << std::endl;
  OutputStyles(view, false);
  o << "\t</defs>" << std::endl;
  o << "<metadata>" << std::endl;
  if (!svg.usedColours.empty())
  {
    o << "<text id=\"vistrel_Used_Colors\">[";
    bool first = true;
    for (int c = 0; c < static_cast<int>(colorTable.size()); ++c)
    {
      if (!svg.usedColours.count(c)) continue;
      o << (first ? "" : ",") << c;
      first = false;
    }
    o << "]</text>" << std::endl;
  }
  std::string suffix;
  if (uniqueIdPrefix && !svg.idPostfix.empty())
    suffix = "_" + svg.idPostfix.substr(0, svg.idPostfix.size() - 1);
  if (hasWindow)
  {
    OutputWorldUnits(minX, minY, maxX, maxY, suffix, -1);
    const std::vector<POLYLINE_ELEMENT>& clips = Shared().viewportClippingList;
    if (!clips.empty())
    {
      o << "<text id=\"vistrel_ViewportClipping" << suffix << "\">" << std::endl;
      o << "{ \"paths\":" << std::endl << "   {" << std::endl;
      for (size_t i = 0; i < clips.size(); ++i)
      {
        o << "      [";
        for (size_t k = 0; k < clips[i].points.size(); ++k)
          o << (k ? " , " : "") << "[" << clips[i].points[k].x << "," << clips[i].points[k].y
            << "]";
        o << " ]" << (i + 1 < clips.size() ? "," : "") << std::endl;
      }
      o << "   }" << std::endl << "}" << std::endl << "</text>" << std::endl;
    }
  }
  o << "<text id=\"vistrel_vqBuilding" << suffix << "\">" << XmlEscape(buildingName) << "</text>"
    << std::endl;
  o << "<text id=\"vistrel_vqFloor" << suffix << "\">" << XmlEscape(floorName) << "</text>"
    << std::endl;
  const int dot = outputFileName.reverseFind(L'.');
  NyString baseName = dot >= 0 ? outputFileName.left(dot) : outputFileName;
  const int n = GetPageCount();
  o << "<text id=\"vistrel_multiPages" << suffix << "\">" << std::endl;
  o << "{ \"multiPages\": " << n << ", " << std::endl;
  int current;
  if (colorMode == 1007)
    current = inputPageNumber;
  else
  {
    current = 1 + FindPageIndex(NyString(toEscapedText(view.name).c_str(), CP_CURRENT));
    if (current == 0) current = 1 + FindPageByFile(baseName);
    if (current == 0) current = 1;
  }
  o << std::string(19, ' ') << "\"currentPage\":" << current << "," << std::endl;
  o << std::string(19, ' ') << "\"pages\" : [" << std::endl;
  for (int i = 0; i < n; ++i)
    o << std::string(24, ' ') << "{ \"fileName\":\"" << pageListText(GetPageFile(i))
      << "\", \"pageName\":\"" << pageListText(GetPageName(i)) << "\"}" << (i < n - 1 ? "," : "")
      << std::endl;
  o << std::string(19, ' ') << "]" << std::endl << "}" << std::endl << "</text>" << std::endl;
  o << "</metadata>" << std::endl;
  o << "<g id=\"vt_main_drawing\">" << std::endl;
}

int DRAWSVG::OutputTrailer()
{
  *out << "</g></svg>";
  out->flush();
  LogVerbose("  Close File");
  const int result = Close();
  if (result != 0) LogPrint("Error writing output file");
  LogVerbose("Done With SVG Trailer");
  return result;
}

void DRAWSVG::OutputWorldUnits(double minX, double minY, double maxX, double maxY,
                               const std::string& idSuffix, int pageNumber)
{
  SvgShared& svg = SvgState();
  std::ostream& o = *out;
  const bool page = pageNumber >= 1;
  const std::string P = "vistrel_page" + std::to_string(pageNumber);
  auto open = [&](const char* name)
  {
    if (page)
      o << "<text id=\"" << P << "_" << name << "\">" << std::endl << "<!--" << std::endl;
    else
      o << "<text id=\"vistrel_" << name << idSuffix << "\">" << std::endl;
  };
  auto close = [&]()
  {
    o << "}" << std::endl;
    if (page) o << "-->" << std::endl;
    o << "</text>" << std::endl;
  };
  auto corners = [&](double x0, double y0, double x1, double y1)
  {
    o << "    { \"lowerLeft\": { \"x\": " << x0 << ", \"y\" : " << y0 << "}, " << std::endl;
    o << "      \"upperRight\": { \"x\": " << x1 << ", \"y\" : " << y1 << "} " << std::endl;
    o << "    }," << std::endl;
  };
  open("worldUnits");
  o << std::fixed;
  const double gx = globalOriginSet ? globalOrigin[0] : std::min(minX, maxX);
  const double gy = globalOriginSet ? globalOrigin[1] : std::min(minY, maxY);
  o << "{ \"globalOrigin\": { \"x\": " << gx << ", \"y\" : " << gy << "}, " << std::endl;
  const std::string tabs(6, '\t');
  o << tabs << "\"units\": \"" << XmlEscape(unitsAbbreviation) << "\"," << std::endl;
  o << tabs << "\"measurementType\": \"" << GetMeasurementName() << "\"," << std::endl;
  o << tabs << "\"lengthType\": \"" << GetLinearUnitsFormatName() << "\"," << std::endl;
  o << tabs << "\"lengthPrecision\": " << linearUnitsPrecision << "," << std::endl;
  o << tabs << "\"blockUnitsFormat\": \"" << GetInsertionUnitsName() << "\"," << std::endl;
  o << tabs << "\"svgToWorldUnits\": " << 1.0 / svg.worldToSvgScale << "," << std::endl;
  o << tabs << "\"worldToSVGUnits\": " << svg.worldToSvgScale << std::endl;
  close();
  open("drawingCoordinates");
  o << "{ \"DWG\": " << std::endl;
  corners(minX, minY, maxX, maxY);
  o << " \"SVG\": " << std::endl;
  corners(frameExtents.minX, frameExtents.maxY, frameExtents.maxX, frameExtents.minY);
  o << " \"Drawing Height\": " << pageHeight << std::endl;
  close();
  if (hasGeolocation)
  {
    open("geoLocation");
    o << "{ \"GeoBoundingBox\": " << std::endl;
    corners(geoMarkerBox.minX, geoMarkerBox.minY, geoMarkerBox.maxX, geoMarkerBox.maxY);
    o << " \"North\": " << geoNorth << "," << std::endl;
    o << " \"East\": " << geoEast << "," << std::endl;
    o << " \"South\": " << geoSouth << "," << std::endl;
    o << " \"West\": " << geoWest << "," << std::endl;
    o.precision(19);
    o << " \"Longitude Scale\": " << geoScaleX << "," << std::endl;
    o << " \"Latitude Scale\": " << geoScaleY << std::endl;
    close();
  }
}

void DRAWSVG::OutputPageBlocks(bool firstCall)
{
  SvgShared& svg = SvgState();
  std::ostream& o = *out;
  std::string suffix;
  if (uniqueIdPrefix && !svg.idPostfix.empty())
  {
    suffix = "_" + svg.idPostfix;
    if (suffix.back() == '_') suffix.pop_back();
  }
  if (firstCall)
  {
    for (const char* id : {"vistrel_worldUnits", "vistrel_drawingCoordinates",
                           "vistrel_geoLocation", "vistrel_vqBuilding", "vistrel_vqFloor"})
      o << "<text id=\"" << id << "\"></text>" << std::endl;
    const int n = GetPageCount();
    o << "<text id=\"vistrel_multiPages" << suffix << "\">" << std::endl;
    o << "{ \"multiPages\": " << n << ", " << std::endl;
    o << std::string(19, ' ') << "\"currentPage\":" << (colorMode == 1007 ? inputPageNumber : 1)
      << "," << std::endl;
    o << std::string(19, ' ') << "\"pages\" : [" << std::endl;
    for (int i = 0; i < n; ++i)
      o << std::string(24, ' ') << "{ \"fileName\":\"" << pageListText(GetPageFile(i))
        << "\", \"pageName\":\"" << pageListText(GetPageName(i)) << "\"}" << (i < n - 1 ? "," : "")
        << std::endl;
    o << std::string(19, ' ') << "]" << std::endl << "}" << std::endl << "</text>" << std::endl;
    svg.pageCounter = 0;
  }
  for (VIEW_ENTRY& view : views)
  {
    SetExtentsFromView(view);
    double svgWidth, svgHeight, drawingWidth, drawingHeight;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool hasWindow = false;
    currentView = &view;
    GetDocumentSize(svgWidth, svgHeight, drawingWidth, drawingHeight, minX, minY, maxX, maxY,
                    hasWindow);
    const int k = ++svg.pageCounter;
    const std::string P = "vistrel_page" + std::to_string(k);
    o << "<g id=\"" << P << "\" display=\"none\">" << std::endl;
    std::string name = XmlEscape(toEscapedText(view.name));
    replaceAll(name, "--", "&#x002D;&#x002D;");
    o << "<text id=\"" << P << "_name\"><!--" << name << "--></text>" << std::endl;
    o << "<text id=\"" << P << "_viewbox\"><!--0 0 " << svgWidth << " " << svgHeight << "--></text>"
      << std::endl;
    o << "<text id=\"" << P << "_width\"><!--" << svgWidth << "--></text>" << std::endl;
    o << "<text id=\"" << P << "_height\"><!--" << svgHeight << "--></text>" << std::endl;
    o << "<g id=\"" << P << "_defs\">" << std::endl << "<!--" << std::endl;
    OutputStyles(view, true);
    o << "--></g>" << std::endl;
    o << "<g id=\"" << P << "_units\">" << std::endl;
    if (hasWindow) OutputWorldUnits(minX, minY, maxX, maxY, suffix, k);
    o << "</g>" << std::endl;
    o << "<g id=\"" << P << "_drawing\">" << std::endl << "<!--" << std::endl;
    // The layers are written into a buffer first: a comment must not hold "--", which names
    // from the drawing may contain.
    std::ostringstream buffer;
    buffer.copyfmt(o);
    out = &buffer;
    OutputLayers(view, view.layers, view.name, true);
    out = &o;
    o.copyfmt(buffer);
    std::string drawing = buffer.str();
    replaceAll(drawing, "--", "&#x002D;&#x002D;");
    if (!drawing.empty() && drawing.back() == '-')
      drawing.replace(drawing.size() - 1, 1, "&#x002D;");
    o << drawing;
    o << "-->" << std::endl << "</g>" << std::endl << "</g>" << std::endl;
  }
}

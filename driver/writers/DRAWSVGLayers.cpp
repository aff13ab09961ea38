// DRAWSVG: the layer groups of a view: selection by the layer lists, colour groups, block
// content, layers met only inside blocks, images, watermark and break-by-layer documents.
#include "DRAWSVG.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include <cmath>
#include <iostream>

namespace
{
const char* const kWatermarkLayer = "vlmWatermarks";

// A layer id as written into an id or class: escapes become "_u", ampersands "_".
std::string writtenId(const NyString& id)
{
  std::string text = toEscapedText(id);
  replaceAll(text, "\\U+", "_u");
  replaceAll(text, "\\u", "_u");
  replaceAll(text, "&amp;", "_");
  replaceAll(text, "&", "_");
  // Whatever else could end an attribute value or start markup.
  replaceAll(text, "<", "_");
  replaceAll(text, ">", "_");
  replaceAll(text, "\"", "_");
  replaceAll(text, "'", "_");
  return text;
}

std::string displayName(const NyString& name, bool pipes)
{
  std::string text = toEscapedText(name);
  replaceAll(text, "\\U+", "\\u");
  replaceAll(text, "&", "&amp;");
  replaceAll(text, "&amp;amp;", "&amp;");
  if (pipes) replaceAll(text, "$$", "|");
  replaceAll(text, "'", "&apos;");
  replaceAll(text, "\"", "&quot;");
  replaceAll(text, "<", "&lt;");
  replaceAll(text, ">", "&gt;");
  return text;
}
} // namespace

bool DRAWSVG::IsLayerVisible(const NyString& name, bool& plottable) const
{
  LAYER_STATE state;
  plottable = false;
  if (!LookupLayer(name, state)) return false;
  if (name.iCompare(L"Defpoints") == 0) state.plottable = false;
  plottable = state.plottable;
  return state.on && !state.frozen && state.plottable;
}

bool DRAWSVG::LayerHasVisibleContent(const std::list<ELEMENT_LISTS>& colours, double scale) const
{
  const double m = minimumSize;
  auto bigOutline = [&](const POLYLINE_ELEMENT& p)
  {
    if (p.points.size() < 2) return false;
    BOX2D box;
    for (const NyGePoint2d& q : p.points)
      box.AddPoint(q.x, q.y);
    return std::fabs(box.Width() * scale) > m || std::fabs(box.Height() * scale) > m;
  };
  for (const ELEMENT_LISTS& c : colours)
  {
    if (!c.fonts.empty() || !c.images.empty() || !c.points.empty()) return true;
    for (const POLYLINE_ELEMENT& p : c.fills)
      if (bigOutline(p)) return true;
    for (const POLYLINE_ELEMENT& p : c.polylines)
      if (bigOutline(p)) return true;
    for (const LINE_ELEMENT& l : c.lines)
      if (std::fabs(l.x1 - l.x0) * scale > m || std::fabs(l.y1 - l.y0) * scale > m) return true;
    for (const ARC_ELEMENT& a : c.arcs)
      if (a.radius > m) return true;
    for (const CIRCLE_ELEMENT& e : c.circles)
      if (e.radius > m) return true;
  }
  return false;
}

int DRAWSVG::OutputLayers(VIEW_ENTRY& view, std::list<LAYER_ENTRY>& layers,
                          const NyString& pageName, bool inComment)
{
  const std::string pf = Postfix();
  for (int i = 0; i < static_cast<int>(handledLayers.length()); ++i)
    LogVerbose("Handle Layer", handledLayers[i]);

  auto selected = [&](const std::string& n, const NyString& layerName)
  {
    if (equalsIgnoreCase(n, std::string("vlmExtraLayerDoNotConvert"))) return false;
    if (!layersOnList.empty()) return containsIgnoreCase(layersOnList, n);
    if (!layersOffList.empty()) return !containsIgnoreCase(layersOffList, n);
    bool plottable = false;
    bool result = IsLayerVisible(layerName, plottable);
    if (containsIgnoreCase(partOnList, n)) result = true;
    if (containsIgnoreCase(partOffList, n)) result = false;
    return result;
  };
  auto colourGroup =
      [&](const ELEMENT_LISTS& c, bool fill, const char* inlineStroke, bool strokeLeadingBlank)
  {
    std::ostream& o = *out;
    writingColorIndex = c.colorIndex;
    writingColorText = GetColorHex(c.colorIndex);
    o << "<g id=\"vtclr_" << pf << ++elementCounter << "\" ";
    if (fill)
    {
      if (g_SvgColorAsClass)
        o << "class=\"fRGB_" << c.colorIndex << "\" >";
      else
        o << inlineStroke << "\"none\" fill=\"" << writingColorText << "\" >";
    }
    else
    {
      if (g_SvgColorAsClass)
        o << "class=\"sRGB_" << c.colorIndex << "\" >";
      else
        o << (strokeLeadingBlank ? " " : "") << "stroke=\"" << writingColorText
          << "\" fill=\"none\">";
    }
    o << std::endl;
  };
  auto hasStrokes = [](const ELEMENT_LISTS& c, bool withTexts)
  {
    return !c.polylines.empty() || !c.lines.empty() || !c.points.empty() || !c.arcs.empty() ||
           !c.circles.empty() || (withTexts && !c.fonts.empty());
  };
  auto layerOpening = [&](const std::string& id, const NyString& name, bool pipes)
  {
    std::ostream& o = *out;
    bool plottable = false;
    IsLayerVisible(name, plottable);
    o << "<g id=\"layer_" << pf << id << "\" class=\"layer_" << pf << id << "\"  vtjs:layerName='"
      << displayName(name, pipes) << "' vtjs:plottable='" << (plottable ? "YES" : "NO") << "'"
      << std::endl;
    const std::string status = toEscapedText(name);
    if (containsString(offLayerNames, status))
      o << " vtjs:status='OFF' visibility=\"hidden\">" << std::endl;
    else if (containsString(frozenLayerNames, status))
      o << " vtjs:status='FROZEN' visibility=\"hidden\">" << std::endl;
    else
      o << " vtjs:status='ON' visibility=\"visible\">" << std::endl;
  };
  auto startLayerDocument = [&](const std::string& id, bool report)
  {
    outputFileName = pageName;
    const std::string name = toEscapedText(outputFileName) + "__" + id + ".svg";
    LogVerbose("Open Output File", NyAnsiString(name.c_str()));
    if (Open(name) != 0)
    {
      if (report)
      {
        std::cout << "Output File Open Error" << std::endl;
        std::cout << "File May Be In Use By Another Program" << std::endl;
      }
      return false;
    }
    BeginPage();
    OutputHeader(view);
    return true;
  };
  auto watermarks = [&]()
  {
    if (!containsString(partOffList, kWatermarkLayer)) return;
    for (LAYER_ENTRY& layer : layers)
    {
      if (layer.narrowName != kWatermarkLayer) continue;
      for (ELEMENT_LISTS& c : layer.colours)
      {
        if (c.fonts.empty()) continue;
        *out << "<g id=\"layer_" << pf << kWatermarkLayer << "\" class=\"layer_" << pf
             << kWatermarkLayer
             << "\" vtjs:layerName = 'Watermarks' vtjs:status='ON' visibility=\"visible\">"
             << std::endl;
        writingColorIndex = c.colorIndex;
        writingColorText = GetColorHex(c.colorIndex);
        OutputTextGroups(c.fonts, std::string(), inComment);
        *out << "</g>" << std::endl;
      }
    }
  };
  auto blockContent = [&](GROUP_ENTRY& group, LAYER_ENTRY& blockLayer, bool roomFlag,
                          const char* fillStroke, bool strokeLeadingBlank, bool printLine)
  {
    NyString lookup(group.name);
    lookup.replace(L"_2D_", L"-");
    const bool listed = containsIgnoreCase(ignoredBlockNames, toEscapedText(lookup));
    const std::string label = listed ? group.handle : std::string();
    if (blockLayer.colours.empty()) return;
    BeginGroup(group.name, group.hyperlinkUrl, group.hyperlinkDescription,
               strokeLeadingBlank ? group.handle : label);
    for (ELEMENT_LISTS& c : blockLayer.colours)
    {
      if (c.fills.empty()) continue;
      colourGroup(c, true, fillStroke, strokeLeadingBlank);
      OutputFill(c.fills, 0.7);
      *out << "</g>" << std::endl;
    }
    for (ELEMENT_LISTS& c : blockLayer.colours)
    {
      if (!hasStrokes(c, true)) continue;
      colourGroup(c, false, fillStroke, strokeLeadingBlank);
      OutputPolylines(c.polylines, strokeLeadingBlank ? listed : roomFlag);
      OutputLines(c.lines);
      OutputArcs(c.arcs);
      OutputCircleList(c.circles, 0.0);
      OutputTextGroups(c.fonts, label, inComment);
      if (blockAttributeMode && !blockLinkBox.IsEmpty())
      {
        if (printLine) std::cout << "blockAttributeValue: " << std::endl;
        CreateLinkArea(group.handle, blockLinkBox);
        blockAttributeMode = false;
        blockLinkBox.Reset();
      }
      *out << "</g>" << std::endl;
    }
    EndGroup(group.name, !group.hyperlinkUrl.isEmpty());
  };

  // Watermark below everything else.
  if (!g_WatermarkOnTop) watermarks();

  // Images of the selected layers in one common group.
  bool imageGroupOpen = false;
  for (LAYER_ENTRY& layer : layers)
  {
    if (!selected(layer.narrowName, layer.layerName)) continue;
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.images.empty()) continue;
      if (!imageGroupOpen)
      {
        *out << "<g id=\"layer_" << pf << "Image_Layer\" class=\"layer_" << pf
             << "Image_Layer\" vtjs:layerName = 'Image Layer' vtjs:status='ON' "
                "visibility=\"visible\">"
             << std::endl;
        imageGroupOpen = true;
      }
      writingColorIndex = c.colorIndex;
      writingColorText = GetColorHex(c.colorIndex);
      OutputImages(c.images);
    }
  }
  // Block images: written once per call, inside the image group.
  for (GROUP_ENTRY& group : view.groups)
    for (LAYER_ENTRY& layer : group.layers)
      for (ELEMENT_LISTS& c : layer.colours)
      {
        if (c.images.empty() || !selected(layer.narrowName, layer.layerName)) continue;
        if (!imageGroupOpen)
        {
          *out << "<g id=\"layer_" << pf << "Image_Layer\" class=\"layer_" << pf
               << "Image_Layer\" vtjs:layerName = 'Image Layer' vtjs:status='ON' "
                  "visibility=\"visible\">"
               << std::endl;
          imageGroupOpen = true;
        }
        writingColorIndex = c.colorIndex;
        writingColorText = GetColorHex(c.colorIndex);
        OutputImages(c.images);
      }
  if (imageGroupOpen) *out << "</g>" << std::endl;

  // Solid fills of a PDF page, without a layer group.
  if (Shared().pdfImported)
    for (LAYER_ENTRY& layer : layers)
    {
      if (layer.narrowName != "PDF_Solid Fills") continue;
      for (ELEMENT_LISTS& c : layer.colours)
      {
        if (c.fills.empty()) continue;
        colourGroup(c, true, " stroke=", false);
        OutputFill(c.fills, 0.7);
        *out << "</g>" << std::endl;
      }
    }

  // The layer groups.
  std::vector<NyString> written;
  for (LAYER_ENTRY& layer : layers)
  {
    if (!selected(layer.narrowName, layer.layerName) || layer.narrowName == "PDF_Solid Fills")
    {
      written.push_back(layer.standardName);
      continue;
    }
    handleLayerMark = IsHandledLayer(layer.layerName) || IsHandledLayer(layer.standardName);
    if (handleLayerMark) LogVerbose("Handle Layer", layer.layerName);
    if (layer.colours.empty()) continue;
    const std::string id = writtenId(layer.standardName);
    if (breakByLayer && !startLayerDocument(id, false)) return 1;
    written.push_back(layer.standardName);
    const bool roomLayer = containsIgnoreCase(roomLayers, layer.narrowName) && textLayers.empty();
    layerOpening(id, layer.layerName, true);
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.fills.empty()) continue;
      colourGroup(c, true, " stroke=", false);
      OutputFill(c.fills, 0.7);
      *out << "</g>" << std::endl;
    }
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (!hasStrokes(c, false)) continue;
      colourGroup(c, false, " stroke=", false);
      OutputPolylines(c.polylines, roomLayer);
      OutputLines(c.lines);
      OutputPoints(c.points);
      OutputArcs(c.arcs);
      OutputCircleList(c.circles, 0.0);
      *out << "</g>" << std::endl;
    }
    for (ELEMENT_LISTS& c : layer.colours)
    {
      if (c.fonts.empty()) continue;
      writingColorIndex = c.colorIndex;
      writingColorText = GetColorHex(c.colorIndex);
      OutputTextGroups(c.fonts, std::string(), inComment);
    }
    for (GROUP_ENTRY& group : view.groups)
      for (LAYER_ENTRY& blockLayer : group.layers)
      {
        if (blockLayer.standardName.iCompare(layer.standardName) != 0) continue;
        if (!LayerHasVisibleContent(blockLayer.colours, coordinateScale)) continue;
        blockContent(group, blockLayer, roomLayer, "stroke = ", false, true);
      }
    OutputUrlLayer(0);
    *out << "</g>" << std::endl;
    if (breakByLayer) OutputTrailer();
  }

  // Layers met only inside blocks.
  std::vector<std::pair<NyString, NyString>> blockOnly;
  for (const auto& pair : svgLayerIds)
  {
    bool done = false;
    for (const NyString& id : written)
      done = done || id.iCompare(pair.first) == 0;
    for (const auto& other : blockOnly)
      done = done || other.first == pair.first;
    if (!done) blockOnly.push_back(pair);
  }
  for (const auto& pair : blockOnly)
  {
    NyString lookup(pair.first);
    lookup.replace(L"_2D_", L"-");
    if (!selected(toEscapedText(lookup), pair.second)) continue;
    // Only a layer that some block of this view holds gets a group.
    bool used = false;
    for (GROUP_ENTRY& group : view.groups)
      for (LAYER_ENTRY& blockLayer : group.layers)
        used = used || blockLayer.standardName.iCompare(pair.first) == 0;
    if (!used) continue;
    const std::string id = writtenId(pair.first) + "_block";
    if (breakByLayer && !startLayerDocument(writtenId(pair.first), true)) return 1;
    layerOpening(id, pair.second, false);
    for (GROUP_ENTRY& group : view.groups)
      for (LAYER_ENTRY& blockLayer : group.layers)
      {
        if (blockLayer.standardName.iCompare(pair.first) != 0) continue;
        handleLayerMark =
            IsHandledLayer(blockLayer.layerName) || IsHandledLayer(blockLayer.standardName);
        if (!LayerHasVisibleContent(blockLayer.colours, coordinateScale)) continue;
        blockContent(group, blockLayer, false, "stroke=", true, false);
      }
    *out << "</g>" << std::endl;
    if (breakByLayer) OutputTrailer();
  }

  // Watermark above everything else.
  if (g_WatermarkOnTop) watermarks();
  return 0;
}

// DRAWSVG: set-up and reset, page files, block groups and link areas, line widths and dash
// patterns, layer ids, and the drawing output that writes one document per view.
#include "DRAWSVG.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"
#include "ParseCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

SvgShared& SvgState()
{
  static SvgShared state;
  return state;
}

namespace
{
void replaceAllText(std::string& text, const char* what, const char* with)
{
  replaceAll(text, what, with);
}

// "&" to "&amp;" without doubling an existing "&amp;".
std::string escapeAmpersands(std::string text)
{
  replaceAllText(text, "&", "&amp;");
  replaceAllText(text, "&amp;amp;", "&amp;");
  return text;
}

std::string widthText(double w)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", w);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0')
    text.pop_back();
  return text;
}
} // namespace

std::string XmlEscape(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text)
  {
    switch (c)
    {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string SafeLinkText(const std::string& url)
{
  if (!IsAllowedLink(url)) return std::string();
  std::string text = escapeAmpersands(url);
  replaceAllText(text, "\"", "&quot;");
  replaceAllText(text, "'", "&apos;");
  replaceAllText(text, "<", "&lt;");
  replaceAllText(text, ">", "&gt;");
  return text;
}

std::string SanitizeLineTypeName(const NyString& name)
{
  NyString safe(name);
  for (const wchar_t c : std::wstring(L" ()-.$[]|?!%^*{}'@\""))
    safe.replace(c, L'_');
  std::string text = toEscapedText(safe);
  upperCase(text);
  return escapeAmpersands(text);
}

std::string LineTypeClassName(const NyString& name)
{
  if (IsComplexLineType(name)) return std::string();
  return "sLt_" + SanitizeLineTypeName(name);
}

DRAWSVG::DRAWSVG()
{
  writeEntityHandles = true;
  blockAttributeMode = false;
  elementCounter = 0;
  baseFileName.empty();
  SetPageHeight(2500);
  SetPageWidth(2500);
  coordinateScale = 1.0;
  minLineWidth = 0.3;
  ResetFile();
  pageCounter = layoutCounter = viewCounter = 0;
  unifiedStarted = false;
  baseDrawingName.empty();
  for (const wchar_t* font : {L"SIVAN", L"SIVAN_M", L"HEBREW", L"HEBTXT", L"HEBTXTN", L"MIRYM",
                              L"MIRY", L"MICHAL_M", L"MICHAL", L"HTXT", L"SP90", L"RM90"})
    strokeFonts.push_back(NyString(font));
  svgVersion = 2;
}

int DRAWSVG::ResetFile()
{
  try
  {
    LogVerbose("In ResetFile SVG");
    minimumSize = 0.0001;
    elementCounter = 0;
    groupNameSet = false;
    currentLayerName = L"0";
    SetColor(7);
    SetBackgroundLevel(255);
    currentColor = requestedColor = -1;
    currentGroupName.empty();
    inNodeGroup = false;
    linkAreas.clear();
    currentFont = nullptr;
    drawingExtentsEmpty = true;
    currentPathLists = nullptr;
    coordinateScale = 1.0;
    minLineWidth = 0.3;
    svgLayerIds.clear();
    unifiedStarted = false;
    globalOriginSet = false;
    groupCounter = 0;
    currentGroup = nullptr;
    handleLayerMark = false;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SvgState().documentId = "vlmSVG" + std::to_string(std::rand() % 100 + 1);
  }
  catch (...)
  {
    LogPrint("Error in SVG ResetFile");
  }
  return 0;
}

int DRAWSVG::OpenPageFile()
{
  if (baseDrawingName.isEmpty())
  {
    const int dot = outputFileName.reverseFind(L'.');
    baseDrawingName = dot >= 1 ? outputFileName.left(dot) : outputFileName;
  }
  outputStem = baseDrawingName + L"__";
  LogVerbose("OriginalBasePath", baseDrawingName);
  ++pageCounter;
  NyString part;
  char number[16];
  if (currentViewName.find(L"Layout__") == 0)
  {
    std::snprintf(number, sizeof number, "%02d", ++layoutCounter);
    part = NyString(L"Layout") + NyString(number, CP_CURRENT);
  }
  else if (currentViewName.find(L"View__") != 0)
    part = currentViewName;
  else
  {
    std::snprintf(number, sizeof number, "%02d", ++viewCounter);
    part = NyString(L"View") + NyString(number, CP_CURRENT);
  }
  outputStem += part;
  LogVerbose("BasePath", outputStem);
  outputFileName = outputStem + L".svg";
  const int separator = LastSeparatorIndex(outputStem);
  baseFileName = (separator >= 1 && separator < outputStem.getLength() - 1)
                     ? outputStem.mid(separator + 1)
                     : outputStem;
  LogVerbose("OutputFile", outputFileName);
  LogVerbose("BaseFileName", baseFileName);
  if (Open(toEscapedText(outputFileName)) != 0)
  {
    std::cout << "Output File Open Error" << std::endl;
    std::cout << "File May Be In Use By Another Program" << std::endl;
    return true;
  }
  std::cout << "Page #" << pageCounter << "  File: " << toEscapedText(outputFileName) << std::endl;
  ResetFile();
  return false;
}

std::string DRAWSVG::Postfix() const
{
  return uniqueIdPrefix ? SvgState().idPostfix : std::string();
}

std::string DRAWSVG::NextElementId()
{
  return "vt_" + Postfix() + std::to_string(++elementCounter);
}

int DRAWSVG::BeginGroup(const NyString& name, const NyString& url, const NyString&,
                        const std::string& handle)
{
  SvgShared& svg = SvgState();
  try
  {
    svg.currentBlockId.clear();
    svg.currentAttributeListId.clear();
    svg.attributeIdMap.clear();
    svg.attributeCount = 0;
    if (name.find(L"TEXTNODE") >= 0)
    {
      // Nothing is opened; EndGroup is told by the same name (see EndGroup).
      return 0;
    }
    currentGroupName = name;
    groupNameSet = true;
    std::ostream& o = *out;
    const std::string link = url.isEmpty() ? std::string() : SafeLinkText(toEscapedText(url));
    if (!url.isEmpty())
    {
      // A disallowed address still opens an anchor, without an address, so EndGroup's "</a>"
      // stays balanced.
      if (link.empty())
        o << "<a>" << std::endl;
      else
        o << "<a href=\"" << link << "\" target=\"_blank\">" << std::endl;
    }
    else
    {
      std::string className = toEscapedText(name);
      replaceAllText(className, "'", "_");
      replaceAllText(className, "\"", "_");
      className = XmlEscape(className);
      ++groupCounter;
      svg.currentBlockId = className + "_" + std::to_string(groupCounter);
      NyString lookupName(name);
      lookupName.replace(L"_2D_", L"-");
      lookupName.replace(L"_2d_", L"-");
      const std::string lookup = toEscapedText(lookupName);
      bool attributed = false;
      const BLOCK_ATTRIBUTE_SET* set = nullptr;
      for (const NyString& block : Shared().textOnlyBlocks)
        attributed = attributed || block == name;
      if (!attributed) attributed = containsIgnoreCase(ignoredBlockNames, lookup);
      if (!attributed)
      {
        set = FindBlockAttributeSet(handle);
        if (set && !Shared().attributeTagList.empty())
          for (const BLOCK_ATTRIBUTE& a : set->attributes)
            for (const NyString& tag : Shared().attributeTagList)
              attributed = attributed || tag == a.tag;
      }
      if (attributed)
      {
        blockAttributeMode = true;
        blockLinkBox.Reset();
        attributedBlockHandle = handle;
        if (!set) set = FindBlockAttributeSet(attributedBlockHandle);
        if (set)
        {
          svg.currentAttributeListId = set->id;
          svg.attributeCount = static_cast<int32_t>(set->attributes.size());
        }
      }
      else
      {
        blockAttributeMode = false;
        attributedBlockHandle.clear();
      }
      const std::string id = "vt_Block_" + Postfix() + svg.currentBlockId;
      if ((handle.empty() || !handleLayerMark) && attributedBlockHandle.empty())
        o << "<g class=\"" << className << "\" id=\"" << id << "\"";
      else
        o << "<g class=\"" << className << " vtjs_block AcDbBlockReference\" vtjs:handle='"
          << XmlEscape(handle) << "' id=\"" << id << "\"";
      if (!svg.currentBlockId.empty() && !svg.currentAttributeListId.empty() &&
          svg.attributeCount >= 1)
        o << " vtjs:block='" << svg.currentBlockId << "' vtjs:attribId='"
          << XmlEscape(svg.currentAttributeListId) << "' vtjs:attribCount=\"" << svg.attributeCount
          << "\" ";
      o << ">" << std::endl;
      if (!attributedBlockHandle.empty() && writeBlockAttributes)
      {
        if (!set) set = FindBlockAttributeSet(attributedBlockHandle);
        if (set)
        {
          o << "<vtjs:attributes  id=\"" << XmlEscape(set->id) << "\" >" << std::endl;
          for (const BLOCK_ATTRIBUTE& a : set->attributes)
          {
            auto escaped = [](const NyString& value)
            {
              std::string text = toEscapedText(value);
              replaceAllText(text, "&", "&amp;");
              replaceAllText(text, "'", "&apos;");
              replaceAllText(text, "\"", "&quot;");
              replaceAllText(text, "<", "&lt;");
              replaceAllText(text, ">", "&gt;");
              replaceAllText(text, "+", "&#43;");
              return text;
            };
            const std::string tag = escaped(a.tag);
            o << "<vtjs:attribute  id=\"" << XmlEscape(a.id) << "\" vtjs:tag=\"" << tag
              << "\" vtjs:value=\"" << escaped(a.value) << "\" />" << std::endl;
            svg.attributeIdMap[tag] = a.id;
          }
          o << "</vtjs:attributes>" << std::endl;
        }
      }
    }
    if (name.find(L"NODE_") == 0) inNodeGroup = true;
  }
  catch (...)
  {
    LogPrint("Error in BeginGroup", name);
  }
  return 0;
}

int DRAWSVG::EndGroup(const NyString& name, bool hasHyperlink)
{
  try
  {
    if (name.find(L"NODE_") == 0) inNodeGroup = false;
    if (groupNameSet)
    {
      currentGroupName.empty();
      groupNameSet = false;
    }
    // A "TEXTNODE" group opened nothing, so it closes nothing: the document stays balanced.
    if (name.find(L"TEXTNODE") >= 0) return 0;
    *out << (hasHyperlink ? "</a>" : "</g>") << std::endl;
  }
  catch (...)
  {
    LogPrint("Error in EndGroup", name);
  }
  return 0;
}

void DRAWSVG::CreateLinkArea(const std::string& roomName, BOX2D box)
{
  SvgShared& svg = SvgState();
  std::cout << "CreateLinkArea: " << roomName << std::endl;
  const std::string id = NextElementId();
  const int n = ++svg.nodeCounter;
  const std::string room = XmlEscape(roomName);
  std::ostream& o = *out;
  o << "<path id=\"" << id << "\" class = \"ZW vtjs_nodes\" vtjs:node='NODE_" << Postfix() << n
    << "' vtjs:roomName='" << room << "' vtjs:roomId='" << room << "' ";
  if (!svg.currentBlockId.empty() && !svg.currentAttributeListId.empty() && svg.attributeCount >= 1)
    o << "vtjs:block='" << svg.currentBlockId << "' vtjs:attribId='"
      << XmlEscape(svg.currentAttributeListId) << "' vtjs:attribCount=\"" << svg.attributeCount
      << "\" ";
  double x0 = 0.0, y1 = 0.0, w = 0.0, h = 0.0;
  if (!box.IsEmpty())
  {
    x0 = box.minX;
    y1 = box.maxY;
    w = box.Width();
    h = box.Height();
  }
  const std::string px = p2x(x0 - drawingExtents.minX);
  o << "fill=\"transparent\" stroke=\"none\" d=\"M" << px << "," << p2y(drawingExtents.maxY - y1)
    << "h" << w << "v" << h << "h" << -w << "v" << -h << "\" />" << std::endl;
}

int DRAWSVG::SetHyperlink(const NyString& url, const NyString& description)
{
  try
  {
    if (inNodeGroup) return 0;
    TRANS_BASE2::SetHyperlink(url, description);
  }
  catch (...)
  {
    LogPrint("Error in SetHyperlink");
  }
  return 0;
}

int DRAWSVG::ClearHyperlink()
{
  return TRANS_BASE2::ClearHyperlink();
}

double DRAWSVG::GetViewScale(float, double)
{
  return Shared().layoutList.size() == 1 ? viewScale : 1.0;
}

double DRAWSVG::ConvertLineWidth(double width, int32_t viewport, bool absolute)
{
  if (absolute) return std::max(minLineWidth, SvgState().svgLineWidthFactor * width / 2.0);
  const std::vector<LAYOUT_ENTRY>& layouts = Shared().layoutList;
  const size_t i = (viewport >= 0 && static_cast<size_t>(viewport) < layouts.size())
                       ? static_cast<size_t>(viewport)
                       : 0;
  if (i == 0)
  {
    auto cached = lineWidthCache.find(width);
    if (cached != lineWidthCache.end()) return cached->second;
  }
  double s = 2.0;
  if (!layouts.empty()) s = std::max(layouts[i].scale, 2.0);
  double result;
  auto entry = lineweightTable.find(static_cast<int32_t>(100.0 * width));
  if (!lineweightTable.empty() && entry != lineweightTable.end())
    result = layouts.empty() ? entry->second * 2.0 : std::max(minLineWidth, entry->second * s);
  else
    result = layouts.empty() ? width * 2.0 : width * s;
  lineWidthCache.emplace(width, result);
  return result;
}

std::string WidthClassName(double w)
{
  std::string text = "sLW_" + widthText(w);
  replaceAllText(text, ".", "_");
  if (!text.empty() && text.back() == '_') text += "0";
  return text;
}

void DRAWSVG::RegisterLineWeightClasses()
{
  std::vector<double> widths = {0.2};
  for (const LINE_WEIGHT_ENTRY& entry : UsedLineWeights())
  {
    const double w = ConvertLineWidth(entry.width, entry.viewport, entry.absolute != 0);
    if (std::find(widths.begin(), widths.end(), w) == widths.end()) widths.push_back(w);
  }
  std::sort(widths.begin(), widths.end());
  for (double w : widths)
    lineWeightClasses.emplace(w, WidthClassName(w));
}

std::string DRAWSVG::GetLineWeightClass(double width)
{
  auto it = lineWeightClasses.find(width);
  if (it != lineWeightClasses.end()) return it->second;
  const std::string name = WidthClassName(width);
  lineWeightClasses.emplace(width, name);
  return name;
}

bool DRAWSVG::GetDashArray(const NyString& lineTypeName, std::string& dash, double scale)
{
  dash.clear();
  if (!Shared().database && Shared().lineTypeList.empty()) return false;
  for (const LINE_TYPE_ENTRY& entry : Shared().lineTypeList)
  {
    if (entry.name.iCompare(lineTypeName) != 0) continue;
    for (size_t i = 0; i < entry.dashes.size(); ++i)
    {
      const double e = entry.dashes[i];
      long double value;
      if (e != 0.0)
        value = 0.625L * std::fabs(SvgState().worldToSvgScale * e * scale * dashScale);
      else
        value = std::max(4.0 * minLineWidth, 2.0);
      char buffer[128];
      std::snprintf(buffer, sizeof buffer, "%Lf", value);
      if (i) dash += " ";
      dash += buffer;
    }
    return true;
  }
  return false;
}

std::string DRAWSVG::CompareClasses(const COMPARE_MARK& mark)
{
  static const char* const names[10] = {"cmpLayer", "cmpColor", "cmpLW",   "cmpLS",    "cmpCoord",
                                        "cmpSize",  "cmpStyle", "cmpText", "cmpAngle", "cmpParam"};
  std::string text;
  for (int i = 0; i < 10; ++i)
    if (mark[static_cast<size_t>(i)]) text += std::string(names[i]) + " ";
  return trimSpaces(text);
}

void DRAWSVG::WriteHandleRecord(int64_t element, const std::string& handle,
                                const std::string& blockHandle, const std::string& className)
{
  WriteCsvLine(element, handle, blockHandle, className);
}

int DRAWSVG::FixOutputName(NyString& name)
{
  const int dot = name.reverseFind(L'.');
  if (dot >= 0) name = name.left(dot);
  baseFileName = name;
  name += L".svg";
  return 0;
}

int DRAWSVG::BeginPage()
{
  lineWidthCache.clear();
  out = &Stream();
  lineWidthList = {minLineWidth, minLineWidth / 10.0};
  if (pageCounter <= 1)
  {
    NyString name = outputFileName;
    const int slash = name.reverseFind(L'/');
    if (slash >= 0 && slash < name.getLength() - 1) name = name.mid(slash + 1);
    const int dot = name.reverseFind(L'.');
    if (dot >= 0) name = name.left(dot);
    baseFileName = name;
  }
  const int dot = outputFileName.reverseFind(L'.');
  outputStem = dot >= 0 ? outputFileName.left(dot) : outputFileName;
  currentColor = requestedColor = colorTableLoaded ? 7 : foregroundColorIndex;
  return 0;
}

void DRAWSVG::MakeLayerId(NyString& name)
{
  name.replace(L"\\U+", L"\\u");
  name.replace(L"&", L"&amp;");
  name.replace(L"&amp;amp;", L"&amp;");
  name.replace(L'#', L'_');
  const std::wstring special = L" ()-.$[]|?@!%^*{}'\"";
  for (;;)
  {
    const int at = name.findOneOf(special.c_str());
    if (at < 0) break;
    const wchar_t c = name.getAt(at);
    wchar_t code[8];
    std::swprintf(code, 8, L"_%02X_", static_cast<unsigned>(c));
    const wchar_t from[2] = {c, 0};
    name.replace(from, code);
  }
  name.replace(L"\u00C6", L"AE");
  name.replace(L"\u00DF", L"SS");
  name.replace(L"\u00E6", L"ae");
  name.replace(L"\u00D8", L"OE");
  name.replace(L"\u00F8", L"oe");
  std::wstring text(name.c_str());
  for (size_t i = 0; i < text.size(); ++i)
  {
    const wchar_t c = text[i];
    if (c == L'\\' && i + 1 < text.size() && text[i + 1] == L'u')
    {
      text[i] = L'_';
      i += 5;
      continue;
    }
    if (c >= 160 && c <= 191)
      text[i] = L'_';
    else if (c >= 192 && c <= 255)
    {
      static const wchar_t letters[] = L"AAAAAA"
                                       L"C"
                                       L"EEEE"
                                       L"IIII"
                                       L"D"
                                       L"N"
                                       L"OOOOO"
                                       L"x"
                                       L"O"
                                       L"UUUU"
                                       L"Y"
                                       L"P"
                                       L"s"
                                       L"aaaaaa"
                                       L"c"
                                       L"eeee"
                                       L"iiii"
                                       L"o"
                                       L"n"
                                       L"ooooo"
                                       L"_"
                                       L"o"
                                       L"uuuu"
                                       L"y"
                                       L"p"
                                       L"y";
      text[i] = letters[c - 192];
    }
  }
  name = NyString(text.c_str());
}

int DRAWSVG::StandardizeLayerNames()
{
  auto standardise = [this](std::list<LAYER_ENTRY>& layers)
  {
    for (LAYER_ENTRY& layer : layers)
    {
      trimNyString(layer.layerName);
      layer.narrowName = toEscapedText(layer.layerName);
      NyString id(layer.layerName);
      MakeLayerId(id);
      layer.standardName = id;
      bool present = false;
      for (const auto& pair : svgLayerIds)
        present = present || pair.first == id;
      if (!present) svgLayerIds.emplace_back(id, layer.layerName);
    }
  };
  for (VIEW_ENTRY& view : views)
  {
    standardise(view.layers);
    for (GROUP_ENTRY& group : view.groups)
    {
      group.name.replace(L"&", L"and");
      MakeLayerId(group.name);
      standardise(group.layers);
    }
  }
  return 0;
}

int DRAWSVG::OutputDrawing(bool isFirstOutput)
{
  LogVerbose("OutputDrawing");
  LogVerbose("Standardize Layer Names");
  StandardizeLayerNames();
  LogVerbose("Process RoomLayer/TextLayer");
  if (!roomLayers.empty())
  {
    if (!textLayers.empty())
      WriteRoomLayerFile();
    else
      MarkRoomOutlines();
  }
  LogVerbose("Set Base Drawing Name");
  if (basePath.isEmpty())
  {
    const int dot = outputFileName.reverseFind(L'.');
    basePath = dot >= 1 ? outputFileName.left(dot) : outputFileName;
  }
  baseDrawingName = basePath;
  if (unifiedDrawing) return OutputUnifiedDrawing();
  bool firstView = true;
  int result = 0;
  for (VIEW_ENTRY& view : views)
  {
    SetExtentsFromView(view);
    if (IsViewEmpty(view))
    {
      NyString label = view.kind == 0   ? NyString(L"LastSavedView.")
                       : view.kind == 1 ? NyString(L"ModelSpace")
                       : view.kind == 2 ? NyString(L"PaperSpace")
                                        : view.name;
      LogPrint("Empty View", label);
      continue;
    }
    NyString pageName = baseDrawingName;
    if (!isFirstOutput && (!firstView || view.kind == 3 || view.kind == 4))
    {
      switch (view.kind)
      {
      case 0:
        pageName += L"__LastSavedView";
        break;
      case 1:
        pageName += L"__ModelSpace";
        break;
      case 2:
        pageName += L"__PaperSpace";
        break;
      case 3:
        pageName += NyString(L"_Layout_") + view.name;
        break;
      case 4:
        pageName += NyString(L"_View_") + view.name;
        break;
      default:
        break;
      }
      if (view.kind == 3)
        std::cout << "DrawingName: " << toEscapedText(pageName) << "\n" << std::endl;
    }
    isFirstOutput = false;
    if (!breakByLayer)
    {
      outputFileName = pageName;
      std::string narrow = g_UnicodeFileName
                               ? escapeText(pageName, NyString(L"_u"), NyString(), false)
                               : toEscapedText(pageName);
      if (g_UnicodeFileName) outputFileName = NyString(narrow.c_str(), CP_CURRENT);
      LogVerbose("Open Output File", narrow);
      if (Open(narrow + ".svg") != 0)
      {
        std::cout << "Output File Open Error" << std::endl;
        std::cout << "File May Be In Use By Another Program" << std::endl;
        return 1;
      }
      BeginPage();
      OutputHeader(view);
    }
    firstView = false;
    OutputView(view, pageName);
    if (!breakByLayer && OutputTrailer() != 0) result = 1;
    ResetFile();
  }
  ClearDrawingData();
  return result;
}

int DRAWSVG::OutputView(VIEW_ENTRY& view, const NyString& pageName)
{
  OutputLayers(view, view.layers, pageName, false);
  return 0;
}

namespace
{
const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
const char* const kDoctype1 = "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' ";
const char* const kDoctype2 = "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>";
} // namespace

int DRAWSVG::OutputUnifiedDrawing()
{
  LogVerbose("Output Unified Drawing");
  bool firstCall = false;
  if (!unifiedStarted)
  {
    LogVerbose("Open Output File", baseDrawingName);
    std::string narrow = g_UnicodeFileName
                             ? escapeText(baseDrawingName, NyString(L"_u"), NyString(), false)
                             : toEscapedText(baseDrawingName);
    outputFileName = NyString(narrow.c_str(), CP_CURRENT);
    if (Open(narrow + ".svg") != 0)
    {
      std::cout << "Output File Open Error" << std::endl;
      std::cout << "File May Be In Use By Another Program" << std::endl;
      return 1;
    }
    SvgShared& svg = SvgState();
    svg.idPostfix.clear();
    if (uniqueIdPrefix)
      for (int i = 0; i < 3; ++i)
        svg.idPostfix += "abcdefghijklmnopqrstuvwxyz0123456789"[std::rand() % 36];
    BeginPage();
    std::ostream& o = *out;
    o << kXmlDeclaration << std::endl;
    o << kDoctype1 << std::endl << kDoctype2 << std::endl;
    o << "<svg contentScriptType=\"text/ecmascript\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "zoomAndPan=\"magnify\" "
      << std::endl;
    o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" " << std::endl;
    o << "width=\"2500\" height=\"2500\" viewBox=\"0 0 2500 2500\" " << std::endl;
    o << "version=\"" << (svgVersion == 1 ? "1.0" : "1.1")
      << "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:vtjs=\"http://www.vistrel.com/vtjs\" "
         "stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" >"
      << std::endl;
    o << "<defs>" << std::endl;
    o << "\t<style id=\"vt_styles\" type = \"text/css\">" << std::endl;
    o << "\t    <![CDATA[" << std::endl;
    o << "\t    svg{ background-color: " << GetColorName(backgroundLevel, true) << "; opacity: 1.}"
      << std::endl;
    o << "\t]]></style>" << std::endl;
    o << "\t</defs>" << std::endl;
    o << "<metadata>" << std::endl;
    firstCall = true;
  }
  OutputPageBlocks(firstCall);
  unifiedStarted = true;
  return 0;
}

void DRAWSVG::OutputEmptyDrawing()
{
  if (!out) return;
  std::ostream& o = *out;
  o << "</metadata>" << std::endl;
  o << "<g id=\"vt_main_drawing\">" << std::endl;
  o << "<g id=\"vt_empty_drawing\">" << std::endl;
  o << "<g style=\"font-family: arial, helvetica, sans-serif\" stroke=\"none\" fill=\"#B3B3B3\">"
    << std::endl;
  o << "<g font-size=\"50\" stroke=\"none\" fill=\"#B3B3B3\">" << std::endl;
  o << "<text x=\"100\" y=\"100\" >Empty Drawing</text>" << std::endl;
  o << "</g>" << std::endl << "</g>" << std::endl << "</g>" << std::endl;
  o << "</g></svg>";
  o.flush();
  if (Close() != 0) LogPrint("Error writing output file");
}

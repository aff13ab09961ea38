// DRAWSVG: the element writers: fills, strokes (polylines, lines, arcs, points), circles and
// ellipses, texts, embedded images and the hyperlink layer.
#include "DRAWSVG.h"

#include "CommonRoutines.h"
#include "DrawingConverter.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace
{
const std::map<std::string, COMPARE_MARK>& compareMarks()
{
  return Shared().compareMarks;
}

std::string compareTextOf(const std::string& handle)
{
  auto it = compareMarks().find(handle);
  return it == compareMarks().end() ? std::string() : DRAWSVG::CompareClasses(it->second);
}

std::string withoutCmp(std::string text)
{
  replaceAll(text, "cmp", "");
  return text;
}

const std::string kPathClose = " Z\"/>";

} // namespace

double DRAWSVG::TriangleArea(double x0, double y0, double x1, double y1, double x2, double y2)
{
  return std::fabs(((y2 - y0) * (x1 - x0) - (y1 - y0) * (x2 - x0)) / 2.0);
}

int DRAWSVG::RemoveCollinearPoints(std::vector<NyGePoint2d>& points)
{
  minimumSize = 0.001;
  const double t = minimumSize;
  const int n = static_cast<int>(points.size());
  int result = n;
  if (n < 3) return result;
  size_t prev = 0, cur = 1;
  double prevAngle = 0.0;
  bool first = true;
  for (int k = 2; k < n; ++k)
  {
    const double dx = points[static_cast<size_t>(k)].x - points[cur].x;
    const double dy = points[static_cast<size_t>(k)].y - points[cur].y;
    if (std::fabs(dx) > t || std::fabs(dy) > t)
    {
      const double a = std::atan2(dy, dx);
      if (!first)
      {
        const double delta = std::fabs(a - prevAngle);
        if (delta < 0.004 || std::fabs(delta - 6.283185) < 0.004)
        {
          points[cur] = points[prev];
          --result;
        }
      }
      first = false;
      prevAngle = a;
    }
    prev = cur;
    cur = static_cast<size_t>(k);
  }
  return result;
}

int DRAWSVG::OutputFill(std::vector<POLYLINE_ELEMENT> fills, double)
{
  int result = 0;
  int open = 0;
  bool firstRecord = true;
  std::ostream& o = *out;
  try
  {
    for (POLYLINE_ELEMENT& r : fills)
    {
      std::vector<NyGePoint2d>& p = r.points;
      if (p.size() < 2) continue;
      RemoveCollinearPoints(p);
      if (p.size() == 3 && TriangleArea(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y) < 0.01)
        continue;
      if (p.size() == 4 && TriangleArea(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y) < 0.01 &&
          TriangleArea(p[0].x, p[0].y, p[2].x, p[2].y, p[3].x, p[3].y) < 0.01)
        continue;
      const std::string link = r.hyperlink.empty() ? std::string() : SafeLinkText(r.hyperlink);
      // A continuation after a linked record has no open element to join; it starts its own.
      if (r.polylineCode != 2 || firstRecord || open == 0)
      {
        if (open > 0) o << kPathClose << std::endl;
        open = 0;
        if (!link.empty())
        {
          o << "<a href = \"" << link << "\" ";
          if (g_SvgColorAsClass)
            o << "class=\"ZW fRGB_" << writingColorIndex << "\" > ";
          else
            o << " stroke=\"none\" fill=\"" << writingColorText << "\" >" << std::endl;
        }
        o << "<path id=\"" << NextElementId() << "\" ";
        if (handleLayerMark)
        {
          o << "class=\""
            << (Shared().modelSpaceOutput ? std::string("ZW ")
                                          : "ZW sLO_" + std::to_string(r.viewportNumber) + " ");
          o << "vtjs_handles " << XmlEscape(r.className);
          const std::string compare = compareTextOf(r.handle);
          if (!compare.empty()) o << " " << compare;
          o << "\" vtjs:handle='" << XmlEscape(r.handle) << "' ";
          if (!compare.empty()) o << "vtjs:compare='" << withoutCmp(compare) << "' ";
          if (!r.blockHandle.empty()) o << "vtjs:bhandle='" << XmlEscape(r.blockHandle) << "' ";
          WriteHandleRecord(elementCounter, r.handle, r.blockHandle, r.className);
        }
        else if (!Shared().modelSpaceOutput)
          o << "class=\"ZW sLO_" << r.viewportNumber << "\" ";
        if (equalsIgnoreCase(r.className, std::string("AcDbWipeout")) || r.background)
          o << "opacity=\"1.\" ";
        else
          o << "opacity=\"0.5\" ";
        o << "d=\"";
      }
      firstRecord = false;
      std::string d = "M" + AbsX(p[0].x) + ",";
      d += AbsY(p[0].y);
      open += 2;
      result = 1;
      minimumSize = 0.01;
      const double t = minimumSize;
      for (size_t k = 1; k < p.size(); ++k)
      {
        const double dx = p[k].x - p[k - 1].x, dy = p[k].y - p[k - 1].y;
        if (std::fabs(dx) <= t && std::fabs(dy) <= t) continue;
        CompactCommand(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, t, false, d);
        ++open;
      }
      o << d;
      if (!link.empty())
      {
        o << kPathClose << std::endl << "</a>" << std::endl;
        open = 0;
      }
    }
    if (open > 0) o << kPathClose << std::endl;
  }
  catch (...)
  {
    LogPrint("Error in OutputFill");
  }
  return result;
}

bool DRAWSVG::OutputCircleList(std::vector<CIRCLE_ELEMENT>& list, double opacity)
{
  opacity = std::min(1.0, std::max(0.0, opacity));
  if (list.empty()) return false;
  std::vector<double> done;
  bool any = false;
  for (size_t i = 0; i < list.size(); ++i)
  {
    const CIRCLE_ELEMENT& r = list[i];
    if (r.written && opacity == 0.0) continue;
    if (std::find(done.begin(), done.end(), r.width) != done.end()) continue;
    done.push_back(r.width);
    any = OutputCircles(list, r.width, opacity) || any;
  }
  return any;
}

bool DRAWSVG::OutputCircles(std::vector<CIRCLE_ELEMENT>& list, double width, double opacity)
{
  if (list.empty()) return false;
  opacity = std::min(1.0, std::max(0.0, opacity));
  std::ostream& o = *out;
  o << "<g ";
  if (opacity != 0.0) o << "opacity=\"" << opacity << "\" ";
  if (g_SvgColorAsClass)
    o << "class=\"" << (opacity != 0.0 ? "fRGB_" : "sRGB_") << writingColorIndex << "\" >"
      << std::endl;
  else
    o << (opacity != 0.0 ? "fill=\"" : "stroke=\"") << writingColorText << "\" >";
  bool written = false;
  for (CIRCLE_ELEMENT& r : list)
  {
    if (noDashClasses)
    {
      r.linetype = L"CONTINUOUS";
      r.continuous = 1;
    }
    if ((r.written && opacity == 0.0) || r.width != width) continue;
    r.written = 1;
    if (r.kind == kEllipseElement && r.radius == r.radius2)
    {
      r.kind = kCircleElement;
      r.radius2 = 0.0;
    }
    if (!(r.radius > 0.25)) continue;
    const bool ellipse = r.kind == kEllipseElement;
    o << (ellipse ? "<ellipse id=\"" : "<circle id=\"") << NextElementId() << "\" ";
    if (handleLayerMark)
      o << "class=\"vtjs_handles " << XmlEscape(r.className) << " ";
    else
      o << "class=\"";
    if (!Shared().modelSpaceOutput) o << "sLO_" << r.viewportNumber << " ";
    if (!r.continuous && r.linetypeScale == 1.0) o << LineTypeClassName(r.linetype) << " ";
    if (r.width != 0.0)
    {
      double w;
      if (r.continuous)
        w = ConvertLineWidth(r.width, r.viewportNumber, r.absoluteWidth != 0);
      else if (IsDashlessLineType(r.linetype))
        w = 0.2;
      else
        w = ConvertLineWidth(r.width, r.viewportNumber, r.absoluteWidth != 0);
      o << "nZW " << GetLineWeightClass(w);
    }
    else
      o << "ZW ";
    o << "\" ";
    if (handleLayerMark)
    {
      o << "vtjs:handle='" << XmlEscape(r.handle) << "' ";
      if (!r.blockHandle.empty()) o << "vtjs:bhandle='" << XmlEscape(r.blockHandle) << "' ";
      WriteHandleRecord(elementCounter, r.handle, r.blockHandle, r.className);
    }
    std::string dash;
    if (!r.continuous && r.linetypeScale != 1.0 && GetDashArray(r.linetype, dash, r.linetypeScale))
      o << "stroke-dasharray=\"" << dash << "\" ";
    const std::string cx = AbsX(r.cx);
    const std::string cy = AbsY(r.cy);
    if (!ellipse)
      o << "cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r.radius << "\" />" << std::endl;
    else
    {
      o << "cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << r.radius << "\" ry=\"" << r.radius2
        << "\" ";
      if (r.rotation != 0.0)
      {
        const std::string rx = p2x(r.cx - drawingExtents.minX);
        o << "transform=\"rotate(" << static_cast<int>(360 - r.rotation) << " " << rx << " "
          << p2y(static_cast<double>(pageHeight) - r.cy - drawingExtents.minY) << ")\"";
      }
      o << " />" << std::endl;
    }
    written = true;
  }
  o << "</g>" << std::endl;
  return written;
}

int DRAWSVG::OutputTextGroups(std::list<FONT_ENTRY> entries, const std::string& blockHandle,
                              bool escapeHyphens)
{
  if (entries.empty()) return 0;
  std::ostream& o = *out;
  for (FONT_ENTRY& e : entries)
    e.written = 0;
  std::string currentFontName;
  bool groupOpen = false;
  int result = 0;
  auto colourAttribute = [&]()
  {
    if (g_SvgColorAsClass)
      o << "class=\"fRGB_" << writingColorIndex << "\" >" << std::endl;
    else
      o << "stroke=\"none\" fill=\"" << writingColorText << "\">" << std::endl;
  };
  for (FONT_ENTRY& e : entries)
  {
    if (e.written) continue;
    if (!e.texts.empty())
    {
      const bool fontChanged = e.fontName != currentFontName;
      if (fontChanged) currentFontName = e.fontName;
      if (!groupOpen || fontChanged)
      {
        if (groupOpen) o << "</g>" << std::endl;
        std::string family = e.fontName;
        if (IsVerboseMode()) LogPrint("Text Font", family);
        if (family.empty()) family = defaultFontName;
        std::string drawingFont = lowerCaseCopy(e.drawingFontName);
        family = lowerCaseCopy(family);
        std::string def = lowerCaseCopy(defaultFontName);
        for (std::string* text : {&def, &family})
        {
          const size_t ttf = text->find(".ttf");
          if (ttf != std::string::npos) text->erase(ttf);
        }
        const size_t slash = family.find_last_of("/\\");
        if (slash != std::string::npos && slash > 0) family.erase(0, slash + 1);
        if (family.compare(0, def.size(), def) != 0)
        {
          family += ", " + def;
          if (equalsIgnoreCase(drawingFont, def)) drawingFont.clear();
        }
        else
          drawingFont.clear();
        if (family.find("roman") != std::string::npos)
          family += ", times, serif";
        else if (family.find("simplex") != std::string::npos)
          family += ", arial, helvetica, sans-serif";
        else
          family += ", helvetica, sans-serif";
        if (IsVerboseMode())
        {
          std::cout << "-------------------------------" << std::endl;
          std::cout << "Font:          " << family << std::endl;
          std::cout << "Original Font: " << drawingFont << std::endl;
          std::cout << "Default Font:  " << def << std::endl;
        }
        if (!drawingFont.empty()) drawingFont += ", ";
        o << "<g style=\"font-family: " << XmlEscape(drawingFont + family) << "\" ";
        colourAttribute();
        groupOpen = true;
      }
      o << "<g font-size=\"" << 0.9 * e.height << "\" ";
      colourAttribute();
      SvgState().currentTextHeight = 0.9 * e.height;
      OutputTexts(e.texts, e.height, blockHandle, e.height < 0.05, escapeHyphens);
      o << "</g>" << std::endl;
    }
    e.written = 1;
    result = 1;
  }
  if (groupOpen) o << "</g>" << std::endl;
  return result;
}

bool DRAWSVG::OutputTexts(std::vector<TEXT_ELEMENT>& texts, double size,
                          const std::string& blockHandle, bool tiny, bool escapeHyphens)
{
  std::ostream& o = *out;
  bool result = false;
  SvgShared& svg = SvgState();
  for (TEXT_ELEMENT& t : texts)
  {
    if (tiny && t.rotation != 0.0) continue;
    const double w = t.widthFactor;
    const std::string link = t.hyperlink.empty() ? std::string() : SafeLinkText(t.hyperlink);
    if (!link.empty()) o << "<a xlink:href=\"" << link << "\" >";
    o << "<text id=\"" << NextElementId() << "\" ";
    if (handleLayerMark && !t.handle.empty())
    {
      o << "class=\"vtjs_handles " << XmlEscape(t.className);
      if (equalsIgnoreCase(t.className, std::string("AcDbAttribute"))) o << " vtjs_attribute";
      if (!link.empty()) o << " hyperlink";
      o << "\" vtjs:handle='" << XmlEscape(t.handle) << "' ";
      if (!t.blockHandle.empty()) o << "vtjs:bhandle='" << XmlEscape(t.blockHandle) << "' ";
      WriteHandleRecord(elementCounter, t.handle, t.blockHandle, t.className);
    }
    else if (!link.empty())
      o << "class=\"hyperlink\" ";
    const double yy = drawingExtents.maxY - t.y;
    const double xx = t.x - drawingExtents.minX;
    if ((t.rotation != 0.0 || t.oblique != 0.0) && w != 0.9 && w != 0.0)
    {
      const double s = w / 0.9;
      o << "font-size=\"" << size / w << "\"  transform=\"";
      o << "scale(" << s << " " << s << ") ";
      const std::string tx = p2x(xx / s);
      o << "translate(" << tx << " " << p2y(yy / s) << ") ";
      if (std::fabs(t.rotation) > 0.01)
        o << "rotate(" << static_cast<int>(360 - t.rotation) << ") ";
      if (std::fabs(t.oblique) > 0.01) o << "skewX(" << static_cast<int>(360 - t.oblique) << ") ";
      o << "\" ";
    }
    else if (t.rotation != 0.0 || w != 0.9)
    {
      o << "transform=\"";
      double s = 1.0;
      if (std::fabs(w - 0.9) > 0.01 && w != 0.0)
      {
        s = w / 0.9;
        o << "scale(" << s << " 1) ";
      }
      const std::string tx = p2x(xx / s);
      o << "translate(" << tx << " " << p2y(yy) << ") ";
      if (std::fabs(t.rotation) > 0.01)
        o << "rotate(" << static_cast<int>(360 - t.rotation) << ") ";
      o << "\" ";
    }
    else
    {
      const std::string tx = p2x(xx);
      o << "x=\"" << tx << "\" y=\"" << p2y(yy) << "\" ";
    }
    if (blockAttributeMode)
    {
      blockLinkBox.AddPoint(t.x, t.y);
      blockLinkBox.AddPoint(t.x + t.text.getLength() * svg.currentTextHeight * 0.67,
                            t.y + svg.currentTextHeight);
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
      replaceAll(tag, "+", "&#43;");
      o << " vtjs:tag='" << tag << "' ";
      auto id = svg.attributeIdMap.find(tag);
      if (id != svg.attributeIdMap.end())
        o << "vtjs:AttributeId='" << XmlEscape(id->second) << "' ";
      if (!blockHandle.empty()) o << "vtjs:blockhandle='" << XmlEscape(blockHandle) << "' ";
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
    // A backslash left over is not an escape any more; it is written as a character reference
    // so that the viewer never reads a stray "\u".
    if (!blankedText.empty() && equalsIgnoreCase(blankedText, text)) text.clear();
    text = EscapeHyphens(text, escapeHyphens);
    if (doTooltips)
      o << text << "<title>" << text << "</title></text>";
    else
      o << text << "</text>";
    o << std::endl;
    if (!link.empty()) o << "</a>";
    result = true;
  }
  return result;
}

int DRAWSVG::OutputImages(const std::vector<IMAGE_ELEMENT>& images)
{
  std::ostream& o = *out;
  SvgShared& svg = SvgState();
  for (size_t i = 0; i < images.size(); ++i)
  {
    const IMAGE_ELEMENT& image = images[i];
    if (!fileExists(image.fileName)) continue;
    bool duplicate = false;
    for (size_t j = 0; j < i && !duplicate; ++j)
    {
      const IMAGE_ELEMENT& e = images[j];
      duplicate = equalsIgnoreCase(e.fileName, image.fileName) && e.factor == image.factor &&
                  e.pixelWidth == image.pixelWidth && e.pixelHeight == image.pixelHeight &&
                  e.x0 == image.x0 && e.y0 == image.y0;
    }
    if (duplicate) continue;
    double angle = image.rotation;
    if (angle < 0.0) angle += 6.283185;
    angle *= 57.29578;
    LogVerbose("Check Boundary Size");
    const int n = image.PointCount();
    const bool clipped = n > 1 && angle == 0.0;
    if (clipped) WriteImageClipPath(o, image, ++svg.clipPathCounter);
    LogVerbose("Get Image Dimensions");
    const double h = std::fabs(image.y1 - image.y0);
    const double x = image.x0 - drawingExtents.minX;
    const double y = drawingExtents.maxY - image.y0 - h;
    std::string px = p2x(x);
    std::string py = p2y(y);
    const std::string pw = p2x(std::fabs(image.x1 - image.x0));
    o << "<image x=\"" << px << "\" y=\"" << py << "\" width=\"" << pw << "\" height=\"" << p2y(h)
      << "\"";
    if (angle != 0.0)
    {
      px = p2x(x);
      o << " transform=\"rotate(" << -angle << " " << px << " " << p2y(y + h) << ")\"";
    }
    o << " xlink:href=\"";
    LogVerbose("Process Embed Image");
    o << "data:image/png;base64,";
    LogVerbose("base64_encode", image.fileName);
    SetBase64Output(o);
    EncodeFileBase64(image.fileName);
    o << "\" " << std::endl;
    if (image.temporaryFile) temporaryFiles.push_back(image.fileName);
    if (clipped)
      o << "clip-path=\"url(#Clip_" << svg.clipPathCounter << ")\" />";
    else
      o << "/>" << std::endl;
  }
  return 0;
}

int DRAWSVG::OutputUrlLayer(int)
{
  if (linkAreas.empty()) return 0;
  std::ostream& o = *out;
  o << "<g id=\"layer_" << Postfix() << "URLs\">" << std::endl;
  for (int pass = 1; pass <= 2; ++pass)
  {
    for (auto& entry : linkAreas)
    {
      LINK_AREA& area = entry.second;
      const std::string url = SafeLinkText(toEscapedText(entry.first));
      if (url.empty()) continue;
      const std::string id = XmlEscape(toEscapedText(area.id));
      const int kind = (url.find("var_eq_eq_id") != std::string::npos || area.kind == 1 ||
                        area.outlines.size() > 1)
                           ? 2
                           : 1;
      if (kind != pass) continue;
      if (!area.outlines.empty()) OutputPolylines(area.outlines, false);
      if (!area.circles.empty()) OutputCircleList(area.circles, 0.0);
      o << "<a xlink:href=\"" << url << "\"";
      if (pass == 2)
        o << " class=\"hyperlink vt-block\"";
      else if (url.find("var_rm_rm_id") != std::string::npos || area.kind == 2)
        o << " class=\"hyperlink vt-area\"";
      else
        o << " class=\"hyperlink\"";
      if (!id.empty()) o << " id=\"" << id << "\"";
      o << " data-uri=\"..\" target=\"_blank\">" << std::endl;
      if (!area.outlines.empty()) OutputFill(area.outlines, 0.01);
      if (!area.circles.empty()) OutputCircleList(area.circles, 0.01);
      o << "</a>" << std::endl;
    }
  }
  o << "</g>" << std::endl;
  return 0;
}

std::string DRAWSVG::StrokeHead(const ELEMENT& r, bool isLine, const std::string& compareText)
{
  std::string head = "class=\"";
  if (!Shared().modelSpaceOutput) head += "sLO_" + std::to_string(r.viewportNumber) + " ";
  if (!r.continuous && r.linetypeScale == 1.0) head += LineTypeClassName(r.linetype) + " ";
  if (isLine && r.entityClassFlag) head += "STxt ";
  if (r.width == 0.0)
    head += "ZW";
  else
  {
    double w;
    if (isLine)
      w = r.continuous                     ? ConvertLineWidth(r.width, r.viewportNumber, false)
          : IsDashlessLineType(r.linetype) ? 0.2
                                           : ConvertLineWidth(r.width, r.viewportNumber, false);
    else
      w = (r.continuous || !IsDashlessLineType(r.linetype))
              ? ConvertLineWidth(r.width, r.viewportNumber, r.absoluteWidth != 0)
              : 0.2;
    head += "nZW " + GetLineWeightClass(w);
  }
  if (handleLayerMark)
  {
    if (!compareText.empty()) head += " " + compareText;
    head +=
        " vtjs_handles " + XmlEscape(r.className) + "\" vtjs:handle='" + XmlEscape(r.handle) + "' ";
    if (!compareText.empty()) head += "vtjs:compare='" + withoutCmp(compareText) + "' ";
    if (!r.blockHandle.empty()) head += "vtjs:bhandle='" + XmlEscape(r.blockHandle) + "' ";
    WriteHandleRecord(elementCounter, r.handle, r.blockHandle, r.className);
  }
  else
    head += "\" ";
  std::string dash;
  if (!r.continuous && r.linetypeScale != 1.0 && GetDashArray(r.linetype, dash, r.linetypeScale))
    head += "stroke-dasharray=\"" + dash + "\" ";
  head += "d=\"";
  return head;
}

int DRAWSVG::OutputLines(std::vector<LINE_ELEMENT>& lines)
{
  if (lines.empty()) return 0;
  std::ostream& o = *out;
  bool open = false;
  double previousWidth = -1.0;
  int previousViewport = -1;
  NyString lastLinetype;
  double penX = 0.0, penY = 0.0;
  const double s = coordinateScale;
  for (LINE_ELEMENT& r : lines)
  {
    if (noDashClasses)
    {
      r.linetype = L"CONTINUOUS";
      r.continuous = 1;
    }
    const double ax = r.x0 * s, ay = r.y0 * s, bx = r.x1 * s, by = r.y1 * s;
    const double dx = bx - ax, dy = by - ay;
    if (blockAttributeMode)
    {
      blockLinkBox.AddPoint(ax, ay);
      blockLinkBox.AddPoint(bx, by);
    }
    const double t = minimumSize;
    if (!(std::fabs(dx) > t) && !(std::fabs(dy) > t))
    {
      previousWidth = r.width;
      continue;
    }
    bool fresh = false;
    if (!open || r.width != previousWidth || r.linetype != lastLinetype ||
        r.viewportNumber != previousViewport || handleLayerMark)
    {
      if (open) o << "\" />" << std::endl;
      o << "<path id=\"" << NextElementId() << "\" ";
      o << StrokeHead(r, true, handleLayerMark ? compareTextOf(r.handle) : std::string());
      previousViewport = r.viewportNumber;
      lastLinetype = r.linetype;
      previousWidth = r.width;
      open = true;
      fresh = true;
    }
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
  return 0;
}

int DRAWSVG::OutputArcs(std::vector<ARC_ELEMENT>& arcs)
{
  if (arcs.empty()) return 0;
  std::ostream& o = *out;
  double previousWidth = -1.0;
  int previousViewport = -1;
  bool first = true;
  for (ARC_ELEMENT& r : arcs)
  {
    if (noDashClasses)
    {
      r.linetype = L"CONTINUOUS";
      r.continuous = 1;
    }
    if (first || r.width != previousWidth || r.viewportNumber != previousViewport ||
        handleLayerMark)
    {
      if (!first) o << "\" />";
      o << "<path id=\"" << NextElementId() << "\" ";
      o << StrokeHead(r, false, handleLayerMark ? compareTextOf(r.handle) : std::string());
      previousViewport = r.viewportNumber;
      first = false;
    }
    double sx, sy, ex, ey;
    polarPoint(r.cx, r.cy, r.radius, r.startAngle, sx, sy);
    polarPoint(r.cx, r.cy, r.radius, r.endAngle, ex, ey);
    std::string d = "M" + AbsX(sx) + ",";
    d += AbsY(sy);
    o << d << "A " << r.radius << " " << r.radius << " 0 "
      << (r.endAngle - r.startAngle > 180.0 ? "1" : "0") << " 0 ";
    const std::string x = AbsX(ex);
    o << x << " " << AbsY(ey);
    previousWidth = r.width;
  }
  o << "\" />" << std::endl;
  return 0;
}

int DRAWSVG::OutputPoints(const std::vector<NyGePoint2d>& points)
{
  if (points.empty()) return 0;
  std::ostream& o = *out;
  if (pointsAsCircles)
  {
    for (const NyGePoint2d& p : points)
    {
      o << "<circle id=\"" << NextElementId() << "\" class=\"vlmPoints\" ";
      const std::string x = AbsX(p.x);
      o << "cx=\"" << x << "\" cy=\"" << AbsY(p.y) << "\" />" << std::endl;
    }
    return 0;
  }
  const double w = minLineWidth;
  const double half = w / 2.0;
  double penX = 0.0, penY = 0.0;
  int dot = 0;
  bool first = true;
  for (const NyGePoint2d& p : points)
  {
    if (first)
    {
      o << "<path id=\"" << NextElementId() << "\" class=\"vlmPoints\" d=\"";
      first = false;
    }
    const int before = dot++;
    if (before >= 250)
    {
      dot = 0;
      o << "\" />" << std::endl
        << "<path id=\"" << NextElementId() << "\" class=\"vlmPoints\"  d=\"";
    }
    if (dot == 0 || dot == 1)
    {
      const std::string x = AbsX(p.x - half);
      o << "M" << x << "," << AbsY(p.y) << "h" << w;
    }
    else if (p.x == penX && p.y == penY)
      continue;
    else
    {
      const double ddx = p.x - penX, ddy = penY - p.y;
      if (ddx < 100 && ddy < 100)
      {
        const std::string x = p2x(ddx - half);
        o << "m" << x << "," << p2y(ddy) << "h" << w;
      }
      else
      {
        const std::string x = AbsX(p.x - half);
        o << "M" << x << "," << AbsY(p.y) << "h" << w;
      }
    }
    penX = p.x + half;
    penY = p.y;
  }
  o << "\" />" << std::endl;
  return 0;
}

int DRAWSVG::OutputPolylines(std::vector<POLYLINE_ELEMENT>& paths, bool forceHandles)
{
  if (paths.empty()) return 0;
  std::ostream& o = *out;
  SvgShared& svg = SvgState();
  int result = 0;
  bool closed = true;
  bool hyperimage = false;
  std::string currentHandle;
  NyString lastLinetype;
  double previousWidth = -1.0;
  int previousViewport = -1;
  int previousHatchLoop = 0;
  bool forceNew = false;
  if (handleLayerMark) forceHandles = true;
  bool firstRecord = true;
  try
  {
    for (POLYLINE_ELEMENT& r : paths)
    {
      std::string compareText;
      if (r.points.size() > 2) RemoveCollinearPoints(r.points);
      if (r.points.size() <= 1 || r.width < 0.0) continue;
      std::string link;
      if (!r.hyperlink.empty())
      {
        if (!closed) o << "\" />" << std::endl;
        closed = true;
        link = SafeLinkText(r.hyperlink);
        if (!link.empty())
        {
          const std::string extension = lowerCaseCopy(fileExtension(r.hyperlink));
          if (extension == ".jpg" || extension == ".png" || extension == ".gif")
          {
            hyperimage = true;
            o << "<a href=\"" << link << "\" target=\"_self\" class=\"hyperimage\">" << std::endl;
            r.ComputeExtents();
            const double top = r.extents.minY < 200 ? OriginY() - r.extents.maxY - 200
                                                    : OriginY() - r.extents.minY;
            o << "<image xlink:href=\"" << link << "\" width=\"200\" height=\"200\" x=\""
              << r.extents.maxX << "\" y=\"" << top << "\" />" << std::endl;
          }
          else
          {
            hyperimage = false;
            o << "<a href=\"" << link << "\" target=\"_blank\">" << std::endl;
          }
        }
      }
      if (compareMarks().count(currentHandle)) forceHandles = true;
      if (noDashClasses)
      {
        r.linetype = L"CONTINUOUS";
        r.continuous = 1;
      }
      std::string d;
      if (equalsIgnoreCase(r.className, std::string("AcDbViewport")) && !Shared().modelSpaceOutput)
      {
        if (!firstRecord && !closed) o << "\" />" << std::endl;
        o << "<path id=\"" << NextElementId() << "\" class=\"sLO_" << r.viewportNumber
          << " AcDbViewport nZW\" d=\"";
        closed = false;
      }
      else
      {
        const bool startNew = (forceHandles && !equalsIgnoreCase(r.handle, currentHandle)) ||
                              r.width != previousWidth || r.viewportNumber != previousViewport ||
                              r.linetype != lastLinetype || firstRecord || !r.roomName.empty() ||
                              forceNew || r.polylineCode == 1 ||
                              (r.polylineCode == 0 && previousHatchLoop != 0) ||
                              r.points.size() > 999 || !link.empty() || closed;
        if (startNew)
        {
          previousViewport = r.viewportNumber;
          forceNew = false;
          currentHandle = r.handle;
          if (!firstRecord && !closed) o << "\" />" << std::endl;
          closed = false;
          o << "<path id=\"" << NextElementId() << "\" ";
          const bool dotType = !r.continuous && IsDashlessLineType(r.linetype);
          const double outWidth =
              dotType ? 0.2 : ConvertLineWidth(r.width, r.viewportNumber, r.absoluteWidth != 0);
          if (!r.roomName.empty())
          {
            o << "class=\"";
            if (!Shared().modelSpaceOutput) o << "sLO_" << r.viewportNumber << " ";
            if (r.entityClassFlag) o << "STxt ";
            if (!link.empty() && !hyperimage) o << "hyperlink ";
            const bool dashed = !r.continuous && r.linetypeScale == 1.0;
            if (dashed || r.width == 0.0)
            {
              if (dashed) o << " " << LineTypeClassName(r.linetype) << " ";
              if (r.width == 0.0)
                o << " ZW";
              else
                o << "nZW " << GetLineWeightClass(outWidth);
            }
            const std::string room = XmlEscape(r.roomName);
            o << " vtjs_nodes  vtjs_" << room << "\" ";
            o << "vtjs:node='NODE_" << Postfix() << ++svg.nodeCounter << "' vtjs:roomName='" << room
              << "' vtjs:roomId='" << room << "' ";
            if (!r.blockHandle.empty()) o << "vtjs:bhandle='" << XmlEscape(r.blockHandle) << "' ";
            o << "fill=\"transparent\" ";
            std::string dash;
            if (!r.continuous && r.linetypeScale != 1.0 &&
                GetDashArray(r.linetype, dash, r.linetypeScale))
              o << "stroke-dasharray=\"" << dash << "\" ";
            forceNew = true;
          }
          else
          {
            bool attributeOpen = true;
            o << "class=\"";
            if (!Shared().modelSpaceOutput) o << "sLO_" << r.viewportNumber << " ";
            if (r.entityClassFlag) o << "STxt ";
            if (!link.empty()) o << "hyperlink";
            if (r.width == 0.0)
              o << " ZW";
            else
              o << " nZW " << GetLineWeightClass(outWidth);
            compareText = compareTextOf(r.handle);
            if (!compareText.empty()) o << " " << compareText;
            if (!r.continuous && r.linetypeScale == 1.0) o << " " << LineTypeClassName(r.linetype);
            if (forceHandles)
            {
              o << " ";
              if (!link.empty()) o << "hyperlink ";
              if (!handleLayerMark) o << "vtjs_nodes ";
              o << "vtjs_handles " << XmlEscape(r.className) << "\"";
              const std::string handle = XmlEscape(r.handle);
              if (!handleLayerMark)
                o << " vtjs:node='NODE_" << Postfix() << ++svg.nodeCounter << "' "
                  << " vtjs:roomName=\"" << handle << "\" vtjs:roomId=\"" << handle << "\"";
              o << " vtjs:handle=\"" << handle;
              if (!r.blockHandle.empty())
              {
                o << "\" ";
                attributeOpen = false;
                o << "vtjs:bhandle='" << XmlEscape(r.blockHandle) << "' ";
              }
              WriteHandleRecord(elementCounter, r.handle, r.blockHandle, r.className);
            }
            else if (!link.empty())
            {
              if (attributeOpen) o << " vtjs_nodes\" ";
              attributeOpen = false;
              o << "vtjs:node=\"NODE_" << Postfix() << ++svg.nodeCounter << "\" vtjs:roomName=\""
                << link << "\" vtjs:roomId=\"" << XmlEscape(r.handle) << "\" "
                << "vtjs:href=\"" << link << "\" fill=\"transparent\" ";
            }
            if (attributeOpen) o << "\" ";
            std::string dash;
            if (!r.continuous && r.linetypeScale != 1.0 &&
                GetDashArray(r.linetype, dash, r.linetypeScale))
              o << "stroke-dasharray=\"" << dash << "\" ";
          }
          if (!compareText.empty()) o << "vtjs:compare='" << withoutCmp(compareText) << "' ";
          lastLinetype = r.linetype;
          o << "d=\"";
          previousWidth = r.width;
        }
      }
      previousHatchLoop = r.polylineCode;
      const std::vector<NyGePoint2d>& p = r.points;
      d = "M" + AbsX(p[0].x) + ",";
      d += AbsY(p[0].y);
      if (blockAttributeMode) blockLinkBox.AddPoint(p[0].x, p[0].y);
      const double t = minimumSize;
      const double svgTolerance = g_SvgTolerance;
      size_t prev = 0, at = 1;
      while (at < p.size())
      {
        if (blockAttributeMode) blockLinkBox.AddPoint(p[at].x, p[at].y);
        const double sx = p[at].x - p[prev].x, sy = p[at].y - p[prev].y;
        size_t end = at;
        while (end + 1 < p.size() - 1 &&
               std::fabs((p[end + 1].x - p[end].x) - sx) <= svgTolerance &&
               std::fabs((p[end + 1].y - p[end].y) - sy) <= svgTolerance)
          ++end;
        const double ex = p[end].x - p[prev].x, ey = p[end].y - p[prev].y;
        if (std::fabs(ex) > t || std::fabs(ey) > t)
        {
          CompactCommand(p[prev].x, p[prev].y, p[end].x, p[end].y, t, true, d);
          prev = end;
        }
        at = end + 1;
      }
      o << d;
      result = 1;
      if (equalsIgnoreCase(r.className, std::string("AcDbViewport")) && !Shared().modelSpaceOutput)
      {
        o << "\" />" << std::endl;
        closed = true;
        if (!link.empty()) o << "</a>" << std::endl;
      }
      else if (!link.empty())
      {
        if (!closed) o << "\" />" << std::endl;
        o << "</a>" << std::endl;
        closed = true;
      }
      firstRecord = false;
    }
    if (!closed) o << "\" />" << std::endl;
  }
  catch (...)
  {
    LogPrint("Error in OutputPath");
  }
  return result;
}

int DRAWSVG::OutputThumbLines(const std::vector<LINE_ELEMENT>& lines, bool& notYetOpen)
{
  std::ostream& o = *out;
  const double s = coordinateScale;
  for (const LINE_ELEMENT& r : lines)
  {
    const double ax = r.x0 * s, ay = r.y0 * s, bx = r.x1 * s, by = r.y1 * s;
    if (!(std::fabs(bx - ax) > thumbTolerance) && !(std::fabs(by - ay) > thumbTolerance)) continue;
    if (notYetOpen)
    {
      o << "<path d=\"";
      notYetOpen = false;
    }
    std::string d = "M" + AbsX(ax) + ",";
    d += AbsY(ay);
    CompactCommand(ax, ay, bx, by, minimumSize, false, d);
    o << d;
  }
  return 0;
}

int DRAWSVG::OutputThumbPath(const std::vector<POLYLINE_ELEMENT>& paths, bool& notYetOpen)
{
  std::ostream& o = *out;
  int result = 0;
  try
  {
    for (const POLYLINE_ELEMENT& r : paths)
    {
      if (r.points.size() < 2) continue;
      result = 1;
      NyGePoint2d prev = r.points[0];
      bool runStart = true;
      for (size_t k = 1; k < r.points.size(); ++k)
      {
        const NyGePoint2d& p = r.points[k];
        if (std::fabs(p.x - prev.x) > thumbTolerance || std::fabs(p.y - prev.y) > thumbTolerance)
        {
          if (notYetOpen)
          {
            o << "<path d=\"";
            notYetOpen = false;
          }
          std::string d;
          if (runStart)
          {
            d = "M" + AbsX(prev.x) + ",";
            d += AbsY(prev.y);
            runStart = false;
          }
          CompactCommand(prev.x, prev.y, p.x, p.y, minimumSize, false, d);
          o << d;
        }
        else
          runStart = true;
        prev = p;
      }
    }
  }
  catch (...)
  {
    LogPrint("Error in OutputThumbPath");
  }
  return result;
}

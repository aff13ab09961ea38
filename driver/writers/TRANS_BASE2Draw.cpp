// TRANS_BASE2: the drawing operations that store primitives and texts as element records, and
// the transforms that move the stored records into the page frame.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DriverLog.h"

#include <cmath>
#include <iostream>

namespace
{
const double kDegreesToRadians = 0.017453;

void problem(const char* operation)
{
  std::cout << "Problem in " << operation << std::endl;
}

// The vertical flip of a raster file lives with the raster services; the writer only needs the
// corner order, so a failure to flip leaves the picture as it is.
void flipRasterFile(const std::string&) {}
} // namespace

void TRANS_BASE2::FillCommon(ELEMENT& element, const NyString& linetype, bool continuous,
                             bool absoluteWidth, double linetypeScale, double width)
{
  element.SetWidth(absoluteWidth ? 1 : 0, currentViewport, width);
  element.SetLineType(linetype, continuous ? 1 : 0, linetypeScale);
  element.handle = entityHandle;
  element.blockHandle = blockHandle;
  element.className = entityClassName;
  element.entityClassFlag = Shared().entityClassFlag;
  element.viewportNumber = currentViewport;
}

int TRANS_BASE2::DrawLine(const NyString& linetype, bool continuous, bool absoluteWidth, double x1,
                          double y1, double x2, double y2, double linetypeScale, double width)
{
  try
  {
    if (std::fabs(x1 - x2) < minimumSize && std::fabs(y1 - y2) < minimumSize) return 0;
    const double s = coordinateScale;
    if (std::fabs((x1 - x2) * s) < minimumSize && std::fabs((y1 - y2) * s) < minimumSize) return 0;
    for (int i = 0; i < recentLineCount; ++i)
    {
      const LINE_ELEMENT& r = recentLines[i];
      if (std::fabs(r.x0 - x1) < minimumSize && std::fabs(r.y0 - y1) < minimumSize &&
          std::fabs(r.x1 - x2) < minimumSize && std::fabs(r.y1 - y2) < minimumSize)
        return 0;
    }
    if (recentLineCount < 5)
      ++recentLineCount;
    else
      for (int i = 0; i < 4; ++i)
        recentLines[i] = recentLines[i + 1];
    LINE_ELEMENT& last = recentLines[recentLineCount - 1];
    last.x0 = x1;
    last.y0 = y1;
    last.x1 = x2;
    last.y1 = y2;
    UpdateExtents(true, x1, y1);
    UpdateExtents(true, x2, y2);
    LINE_ELEMENT line(x1, y1, x2, y2);
    SetPathAttributes(false);
    FillCommon(line, linetype, continuous, absoluteWidth, linetypeScale, width);
    if (currentLists) currentLists->lines.push_back(line);
  }
  catch (...)
  {
    problem("DrawLine");
  }
  return 0;
}

int TRANS_BASE2::DrawArc(const NyString& linetype, bool continuous, bool absoluteWidth, double cx,
                         double cy, double radius, double startAngle, double endAngle,
                         double linetypeScale, double width)
{
  try
  {
    if (radius < minimumSize) return 0;
    SetPathAttributes(false);
    if (startAngle < 0.0) startAngle += 360.0;
    if (endAngle < 0.0) endAngle += 360.0;
    if (startAngle > endAngle) startAngle -= 360.0;
    const double s = coordinateScale;
    const double x = cx * s, y = cy * s, r = radius * s;
    UpdateExtents(true, x + r * std::cos(startAngle * kDegreesToRadians),
                  y + r * std::sin(startAngle * kDegreesToRadians));
    UpdateExtents(true, x + r * std::cos(endAngle * kDegreesToRadians),
                  y + r * std::sin(endAngle * kDegreesToRadians));
    ARC_ELEMENT arc(x, y, r, startAngle, endAngle);
    FillCommon(arc, linetype, continuous, absoluteWidth, linetypeScale, width);
    if (currentLists) currentLists->arcs.push_back(arc);
  }
  catch (...)
  {
    problem("DrawArc");
  }
  return 0;
}

int TRANS_BASE2::DrawCircle(bool filled, const NyString& linetype, bool continuous,
                            bool absoluteWidth, double cx, double cy, double radius,
                            double linetypeScale, double width)
{
  try
  {
    if (!(radius >= minimumSize)) return 0;
    SetPathAttributes(false);
    const double s = coordinateScale;
    const double r = radius * s, x = cx * s, y = cy * s;
    UpdateExtents(true, x + r, y + r);
    UpdateExtents(true, x - r, y - r);
    if (r > minimumSize)
    {
      CIRCLE_ELEMENT circle = CIRCLE_ELEMENT::Circle(x, y, r);
      FillCommon(circle, linetype, continuous, absoluteWidth, linetypeScale, width);
      circle.filled = filled ? 1 : 0;
      if (currentLists) currentLists->circles.push_back(circle);
    }
  }
  catch (...)
  {
    problem("DrawCircle");
  }
  return 0;
}

int TRANS_BASE2::DrawEllipse(const NyString& linetype, bool continuous, bool absoluteWidth, double,
                             double, double cx, double cy, double majorRadius, double minorRadius,
                             double, double, double rotation, double linetypeScale, double width)
{
  try
  {
    if (majorRadius < minimumSize || minorRadius < minimumSize) return 0;
    SetPathAttributes(false);
    const double s = coordinateScale;
    const double a = majorRadius * s, b = minorRadius * s, x = cx * s, y = cy * s;
    UpdateExtents(true, x + a, y + b);
    UpdateExtents(true, x - a, y - b);
    if (SupportsEllipses())
    {
      if (a > minimumSize && b > minimumSize)
      {
        CIRCLE_ELEMENT ellipse = CIRCLE_ELEMENT::Ellipse(x, y, a, b, rotation * 57.29578);
        FillCommon(ellipse, linetype, continuous, absoluteWidth, linetypeScale, width);
        if (currentLists) currentLists->circles.push_back(ellipse);
      }
      return 0;
    }
    POLYLINE_ELEMENT polyline;
    const double t0 = rotation, t1 = rotation - 1.570796;
    // 65 points, t stepping by 2π/64 from 0 to 2π inclusive.
    for (int i = 0; i <= 64; ++i)
    {
      const double t = i * 0.098174765625;
      polyline.points.emplace_back(
          x + a * std::cos(t0) * std::cos(t) + b * std::cos(t1) * std::sin(t),
          y + a * std::sin(t0) * std::cos(t) + b * std::sin(t1) * std::sin(t));
    }
    polyline.pointCount = static_cast<int32_t>(polyline.points.size());
    FillCommon(polyline, linetype, continuous, absoluteWidth, linetypeScale, width);
    polyline.closed = 1;
    polyline.polylineCode = 0;
    polyline.hyperlink = HyperlinkString();
    if (currentLists) currentLists->polylines.push_back(polyline);
  }
  catch (...)
  {
    problem("DrawEllipse");
  }
  return 0;
}

int TRANS_BASE2::DrawPolyline(const std::vector<NyGePoint2d>& points, bool filled, int32_t code,
                              const NyString& linetype, bool continuous, double linetypeScale,
                              double width, bool absoluteWidth)
{
  try
  {
    SetPathAttributes(filled);
    if (points.size() < 2) return 0;
    const double s = coordinateScale;
    POLYLINE_ELEMENT polyline;
    polyline.points.emplace_back(points[0].x * s, points[0].y * s);
    const bool closed = points.front().x == points.back().x && points.front().y == points.back().y;
    // The first point goes into the extents too: a polyline is drawn from it.
    UpdateExtents(true, points[0].x * s, points[0].y * s);
    bool heldBack = false;
    for (size_t i = 1; i < points.size(); ++i)
    {
      const NyGePoint2d p(points[i].x * s, points[i].y * s);
      UpdateExtents(true, p.x, p.y);
      const NyGePoint2d& last = polyline.points.back();
      if (std::fabs(p.x - last.x) >= 0.0001 || std::fabs(p.y - last.y) >= 0.0001)
      {
        polyline.points.push_back(p);
        heldBack = false;
      }
      else
        heldBack = true;
    }
    if (heldBack) polyline.points.emplace_back(points.back().x * s, points.back().y * s);
    polyline.pointCount = static_cast<int32_t>(polyline.points.size());
    FillCommon(polyline, linetype, continuous, absoluteWidth, linetypeScale, width);
    polyline.closed = closed ? 1 : 0;
    polyline.polylineCode = code;
    polyline.background = colorSwapped ? 1 : 0;
    polyline.hyperlink = HyperlinkString();
    double value = 0.0;
    if (GetMarkedValue(polyline.handle, value)) polyline.markedValue = value;
    if (equalsIgnoreCase(polyline.className, std::string("AcDbViewport")))
    {
      BOX2D box;
      for (const NyGePoint2d& p : polyline.points)
        box.AddPoint(p.x, p.y);
      viewportFrames.emplace_back(box.minX, box.minY, box.maxX, box.maxY, 0, 0.0);
    }
    std::cout << polyline.handle << ":   " << width << "  " << absoluteWidth << "  "
              << currentViewport << std::endl;
    if (currentLists)
    {
      if (filled)
        currentLists->fills.push_back(std::move(polyline));
      else
        currentLists->polylines.push_back(std::move(polyline));
    }
  }
  catch (...)
  {
    LogPrint("Problem in DrawPolyline");
  }
  return 0;
}

int TRANS_BASE2::DrawPoint(double x, double y)
{
  try
  {
    SetPathAttributes(false);
    if (currentLists) currentLists->points.emplace_back(x * coordinateScale, y * coordinateScale);
  }
  catch (...)
  {
    problem("DrawPoint");
  }
  return 0;
}

int TRANS_BASE2::DrawImage(const std::string& fileName, int pixelWidth, int pixelHeight,
                           const std::vector<NyGePoint2d>& clipPoints, int32_t temporaryFile,
                           double x0, double y0, double x1, double y1, double rotation)
{
  try
  {
    if (y0 > y1)
    {
      flipRasterFile(fileName);
      std::swap(y0, y1);
    }
    SetPathAttributes(false);
    IMAGE_ELEMENT image(fileName, pixelWidth, pixelHeight, rotation);
    image.x0 = x0;
    image.y0 = y0;
    image.x1 = x1;
    image.y1 = y1;
    image.temporaryFile = temporaryFile ? 1 : 0;
    if (!clipPoints.empty())
      for (const NyGePoint2d& p : clipPoints)
        UpdateExtents(true, p.x, p.y);
    else
    {
      UpdateExtents(false, x0, y0);
      UpdateExtents(false, x1, y1);
    }
    // A picture without pixels keeps the factor 1 rather than dividing by zero.
    if (pixelWidth > 0 && pixelHeight > 0)
      image.factor = std::min((y1 - y0) / pixelHeight, (x1 - x0) / pixelWidth);
    image.clipPoints = clipPoints;
    SetPathAttributes(false);
    if (currentLists) currentLists->images.push_back(image);
  }
  catch (...)
  {
    problem("DrawImage");
  }
  return 0;
}

int TRANS_BASE2::AddLineFromPoints(const std::vector<NyGePoint2d>& points,
                                   std::vector<LINE_ELEMENT>* target, const NyString&, bool,
                                   bool absoluteWidth, double linetypeScale, double width)
{
  try
  {
    if (points.size() < 2) return 0;
    if (!target)
    {
      LogPrint("NULL Path in AddLine");
      return 1;
    }
    LINE_ELEMENT line(points[0].x, points[0].y, points[1].x, points[1].y);
    FillCommon(line, NyString(), false, absoluteWidth, linetypeScale, width);
    target->push_back(line);
  }
  catch (...)
  {
    problem("AddLine");
  }
  return 0;
}

int TRANS_BASE2::AddPolylineFromPoints(const std::vector<NyGePoint2d>& points,
                                       std::vector<POLYLINE_ELEMENT>* target, const NyString&, bool,
                                       bool absoluteWidth, double linetypeScale, double width)
{
  try
  {
    if (!target)
    {
      LogPrint("NULL Path in AddPolyline");
      return 1;
    }
    POLYLINE_ELEMENT polyline;
    polyline.points = points;
    polyline.pointCount = static_cast<int32_t>(points.size());
    FillCommon(polyline, NyString(), false, absoluteWidth, linetypeScale, width);
    polyline.hyperlink = HyperlinkString();
    target->push_back(std::move(polyline));
  }
  catch (...)
  {
    problem("AddPolyline");
  }
  return 0;
}

int TRANS_BASE2::FlushPath(const NyString& linetype, bool continuous, bool absoluteWidth,
                           double linetypeScale, double width)
{
  if (pendingPathPoints.size() < 2 && pendingFillPoints.size() < 2) return 0;
  ELEMENT_LISTS* lists = currentPathLists;
  if (pendingPathPoints.size() == 2)
    AddLineFromPoints(pendingPathPoints, lists ? &lists->lines : nullptr, linetype, continuous,
                      absoluteWidth, linetypeScale, width);
  else if (pendingPathPoints.size() > 2)
    AddPolylineFromPoints(pendingPathPoints, lists ? &lists->polylines : nullptr, linetype,
                          continuous, absoluteWidth, linetypeScale, width);
  if (pendingFillPoints.size() > 2)
    AddPolylineFromPoints(pendingFillPoints, lists ? &lists->fills : nullptr, NyString(), true,
                          false, 1.0, 0.0);
  pendingPathPoints.clear();
  pendingFillPoints.clear();
  return 1;
}

int TRANS_BASE2::SetPathAttributes(bool)
{
  try
  {
    GetCurrentColor();
    SetAttributes();
  }
  catch (...)
  {
    LogPrint("Error in SetPathAttributes");
  }
  return 0;
}

int TRANS_BASE2::BeginGroup(const NyString& name)
{
  try
  {
    inGroup = true;
    if (!currentView)
    {
      // Without a view there is nowhere to keep the group; elements go on into the layer lists.
      inGroup = false;
      return 0;
    }
    currentView->groups.emplace_back(name);
    GROUP_ENTRY& group = currentView->groups.back();
    group.handle = entityHandle;
    currentGroup = &group;
    savedLayer = currentLayer;
    savedLists = currentLists;
    currentLayer = nullptr;
    currentLists = nullptr;
    lastLayerName.clear();
    lastColor = -1;
  }
  catch (...)
  {
    LogPrint("Error in BeginGroup", name);
  }
  return 0;
}

int TRANS_BASE2::EndGroup(const NyString& name)
{
  try
  {
    currentLayer = savedLayer;
    currentLists = savedLists;
    savedLayer = nullptr;
    savedLists = nullptr;
    inGroup = false;
    lastLayerName.clear();
    lastColor = -1;
    currentGroup = nullptr;
    if (currentLayer && !currentLayer->layerName.isEmpty())
    {
      currentLayerName = currentLayer->layerName;
      lastLayerName = toEscapedText(currentLayerName);
      if (currentLists)
      {
        currentColor = currentLists->colorIndex;
        lastColor = currentColor;
      }
    }
    currentPathLists = currentLists;
  }
  catch (...)
  {
    LogPrint("Error in EndGroup", name);
  }
  return 0;
}

int TRANS_BASE2::DrawText(const TEXT_RECORD& record)
{
  try
  {
    if (suppressText) return 0;
    const double s = coordinateScale;
    const double h = s * record.height;
    if (minimumTextHeight > h) return 0;
    std::string lower = toEscapedText(record.text);
    lowerCase(lower);
    if (lower.compare(0, 4, "xref") == 0 && lower.find(".dwg", 1) != std::string::npos) return 0;
    const std::string ascii = toEscapedText(record.text);
    if (ascii.empty()) return 0;
    GetCurrentColor();
    SetAttributes();
    if (suppressText) return 0;

    std::string fontName;
    if (!record.typeface.empty())
    {
      NyString key(record.typeface.c_str(), CP_CURRENT);
      key.makeLower();
      auto it = fontMap.find(key);
      NyString chosen = it != fontMap.end() ? it->second.mappedName
                                            : NyString(record.typeface.c_str(), CP_CURRENT);
      trimNyString(chosen);
      fontName = toEscapedText(chosen);
    }
    else
      fontName = defaultFontName;
    LogVerbose("     Using Font Name", fontName);

    // CAD escapes to the escapes of the output.
    NyString text(record.text);
    text.replace(L"%2Edwg", L".dwg");
    text.replace(L"%2Edxf", L".dxf");
    text.replace(L"%2Edgn", L".dgn");
    text.replace(L"\\'", L"'");
    text.replace(L"\\\"", L"\"");
    text.replace(L"''", L"\"");
    text.replace(L"\\(", L"(");
    text.replace(L"\\)", L")");
    text.replace(L"\\U+", L"**u");
    text.replace(L"\\", L"\\\\");
    text.replace(L"**u", L"\\u");
    text.replace(L"**'", L"\\'");
    text.replace(L"**\"", L"\\\"");
    text.replace(L"\\\\M+19900", L"\\u2122");

    UpdateExtents(true, record.x * s, record.y * s);
    FONT_ENTRY* font = SetFont(fontName, record.drawingFont, h);
    if (!font) return 0;
    currentFont = font;
    TEXT_ELEMENT element;
    element.x = record.x * s;
    element.y = record.y * s;
    element.x2 = record.x2;
    element.y2 = record.y2;
    element.text = text;
    element.attributeTag = attributeTag;
    element.invisibleAttribute = attributeFlag ? 1 : 0;
    element.rotation = record.rotation;
    element.oblique = record.oblique;
    element.widthFactor = record.widthFactor;
    element.handle = entityHandle;
    element.blockHandle = blockHandle;
    element.className = entityClassName;
    element.bold = record.bold;
    element.italic = record.italic;
    element.decoration = record.decoration;
    element.roomIdCandidate = record.roomIdCandidate;
    element.hyperlink = HyperlinkString();
    font->texts.push_back(element);

    // Estimate of the far corner: 0.67 of the height per character, full stops counting half.
    int stops = 0;
    for (char c : toEscapedText(text))
      if (c == '.') ++stops;
    const int paragraph = text.find(L"\\P");
    const int n = paragraph >= 0 ? paragraph : text.getLength();
    if (paragraph < 0 && stops > n) stops = n;
    const int a = static_cast<int>(n - stops / 2.0);
    const double w =
        record.widthDivisor != 0.0 ? record.widthFactor / record.widthDivisor : record.widthFactor;
    const double theta = record.rotation * kDegreesToRadians;
    const double c = std::cos(theta), sn = std::sin(theta);
    UpdateExtents(true, record.x * s + s * (c * h * w * 0.67 * a + 0.8 * sn * h * w),
                  record.y * s + s * (sn * h * w * 0.67 * a + 0.8 * c * h * w));
  }
  catch (...)
  {
  }
  return 0;
}

FONT_ENTRY* TRANS_BASE2::SetFont(const std::string& typefaceIn, const std::string& drawingFont,
                                 double height)
{
  try
  {
    std::string typeface = typefaceIn;
    if (lowerCaseCopy(typeface) == "txt") typeface = defaultFontName;
    if (currentFont && currentFont->fontName == typeface && currentFont->height == height)
      return currentFont;
    if (!currentLists) return nullptr;
    for (FONT_ENTRY& entry : currentLists->fonts)
      if (entry.fontName == typeface && entry.height == height) return &entry;
    currentLists->fonts.emplace_back();
    FONT_ENTRY& entry = currentLists->fonts.back();
    entry.fontName = typeface;
    entry.drawingFontName = drawingFont;
    entry.height = height;
    return &entry;
  }
  catch (...)
  {
    LogPrint("Error in SetFont");
  }
  return nullptr;
}

bool TRANS_BASE2::TransformLines(std::vector<LINE_ELEMENT>& list, double a, double b, double c)
{
  for (LINE_ELEMENT& e : list)
  {
    e.x0 = e.x0 * a + b;
    e.y0 = e.y0 * a + c;
    e.x1 = e.x1 * a + b;
    e.y1 = e.y1 * a + c;
  }
  return !list.empty();
}

bool TRANS_BASE2::TransformArcs(std::vector<ARC_ELEMENT>& list, double a, double b, double c)
{
  for (ARC_ELEMENT& e : list)
  {
    e.cx = e.cx * a + b;
    e.cy = e.cy * a + c;
    e.radius *= a;
  }
  return !list.empty();
}

bool TRANS_BASE2::TransformCircles(std::vector<CIRCLE_ELEMENT>& list, double a, double b, double c)
{
  for (CIRCLE_ELEMENT& e : list)
  {
    e.cx = e.cx * a + b;
    e.cy = e.cy * a + c;
    e.radius *= a;
    if (e.kind == kEllipseElement) e.radius2 *= a;
  }
  return !list.empty();
}

bool TRANS_BASE2::TransformPolylines(std::vector<POLYLINE_ELEMENT>& list, double a, double b,
                                     double c)
{
  for (POLYLINE_ELEMENT& e : list)
    for (NyGePoint2d& p : e.points)
      p.set(p.x * a + b, p.y * a + c);
  return !list.empty();
}

bool TRANS_BASE2::TransformPoints(std::vector<NyGePoint2d>& list, double a, double b, double c)
{
  for (NyGePoint2d& p : list)
    p.set(p.x * a + b, p.y * a + c);
  return !list.empty();
}

bool TRANS_BASE2::TransformImages(std::vector<IMAGE_ELEMENT>& list, double a, double b, double c)
{
  for (IMAGE_ELEMENT& e : list)
  {
    for (NyGePoint2d& p : e.clipPoints)
      p.set(p.x * a + b, p.y * a + c);
    e.x0 = e.x0 * a + b;
    e.y0 = e.y0 * a + c;
    e.x1 = e.x1 * a + b;
    e.y1 = e.y1 * a + c;
    e.factor *= a;
  }
  return !list.empty();
}

bool TRANS_BASE2::TransformFonts(std::list<FONT_ENTRY>& list, double a, double b, double c)
{
  bool changed = false;
  for (FONT_ENTRY& font : list)
  {
    if (font.texts.empty()) continue;
    font.height *= a;
    for (TEXT_ELEMENT& t : font.texts)
    {
      t.x = t.x * a + b;
      t.y = t.y * a + c;
      t.x2 = t.x2 * a + b;
      t.y2 = t.y2 * a + c;
    }
    changed = true;
  }
  return changed;
}

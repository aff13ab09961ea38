// TRANS_BASE2: views, the fit of a view onto the page, coordinate texts and the release of the
// element store.
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "DriverLog.h"
#include "SFILE.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace
{
void printBox(const char* label, const BOX2D& box)
{
  std::cout << label << box.minX << "/" << box.minY << "  " << box.maxX << "/" << box.maxY
            << std::endl;
}
} // namespace

int TRANS_BASE2::DefineView(const NyString& name, int kind)
{
  LogVerbose("DefineView", name);
  if (currentView && currentView->name.iCompare(name) == 0) return 0;
  bool found = false;
  for (VIEW_ENTRY& view : views)
  {
    if (view.name == name)
    {
      currentView = &view;
      currentLists = nullptr;
      found = true;
    }
  }
  if (!found)
  {
    views.emplace_back();
    VIEW_ENTRY& view = views.back();
    view.name = name;
    view.kind = kind;
    currentView = &view;
    currentLayer = nullptr;
    currentLists = nullptr;
    savedLayer = nullptr;
    savedLists = nullptr;
    currentFont = nullptr;
    currentPathLists = nullptr;
    lastColor = -1;
    lastLayerName.clear();
    drawingExtentsEmpty = true;
    frameExtentsEmpty = true;
  }
  return 1;
}

void TRANS_BASE2::SetViewWindow(double minX, double minY, double maxX, double maxY)
{
  viewWindow[0] = minX;
  viewWindow[1] = minY;
  viewWindow[2] = maxX;
  viewWindow[3] = maxY;
  viewWindowSet = 1;
}

bool TRANS_BASE2::GetCurrentViewWindow(double& minX, double& minY, double& maxX, double& maxY) const
{
  if (!currentView || currentView->window.count != 1) return false;
  minX = currentView->window.minX;
  minY = currentView->window.minY;
  maxX = currentView->window.maxX;
  maxY = currentView->window.maxY;
  return true;
}

int TRANS_BASE2::SaveViewSettings()
{
  if (currentView)
  {
    BOX2D& window = currentView->window;
    if (viewWindowSet == 1)
    {
      window.minX = viewWindow[0];
      window.minY = viewWindow[1];
      window.maxX = viewWindow[2];
      window.maxY = viewWindow[3];
    }
    window.count = viewWindowSet;
    // A view that received nothing keeps empty boxes rather than the previous view's corners.
    currentView->extents = drawingExtentsEmpty ? BOX2D() : drawingExtents;
    currentView->viewBox = frameExtentsEmpty ? BOX2D() : frameExtents;
    drawingExtentsEmpty = true;
    frameExtentsEmpty = true;
  }
  ClearViewWindow();
  return 1;
}

int TRANS_BASE2::FitViewsAndOutput(int flag)
{
  const double W = static_cast<double>(pageWidth);
  const double H = static_cast<double>(pageHeight);
  const bool trace = IsDebug();
  for (VIEW_ENTRY& view : views)
  {
    LogVerbose("View", NyAnsiString(toEscapedText(view.name).c_str()));
    const double x0 = view.extents.minX, y0 = view.extents.minY;
    const double x1 = view.extents.maxX, y1 = view.extents.maxY;
    const double dx = x1 - x0, dy = y1 - y0;
    if (trace) printBox("       Extents: ", view.extents);
    // A view without width or height cannot be fitted; its elements stay as they are.
    if (!(dx > 0.0) || !(dy > 0.0)) continue;
    const double sx = W / dx, sy = H / dy;
    const double s = sx < sy ? sx : sy;
    if (trace) std::cout << "Scale: " << s << std::endl;
    const double ww = view.window.maxX - view.window.minX;
    const double wh = view.window.maxY - view.window.minY;
    if (view.window.count == 1 && ww > 0.0 && wh > 0.0)
      viewScale = (W / ww < H / wh) ? W / ww : H / wh;
    const double llx = W / 2 - dx * s / 2, lly = H / 2 - dy * s / 2;
    if (trace)
    {
      std::cout << "DX: " << dx << "    DY: " << dy << std::endl;
      std::cout << "SX: " << sx << "    SY: " << sy << std::endl;
      std::cout << std::endl << "Existing Frame" << std::endl;
      std::cout << "CX: " << (x0 + x1) / 2 << "    CY: " << (y0 + y1) / 2 << std::endl;
      std::cout << "LLX: " << ((x0 + x1) / 2 - dx * s / 2)
                << "    LLY: " << ((y0 + y1) / 2 - dy * s / 2) << std::endl;
      std::cout << std::endl << "Recentered Frame" << std::endl;
      std::cout << "CX: " << W / 2 << "    CY: " << H / 2 << std::endl;
      std::cout << "LLX: " << llx << "    LLY: " << lly << std::endl;
    }
    const double ox = llx - x0 * s, oy = lly - y0 * s;
    ScaleLayerElements(view.layers, s, ox, oy);
    for (GROUP_ENTRY& group : view.groups)
      ScaleLayerElements(group.layers, s, ox, oy);
    for (VIEWPORT_FRAME& frame : viewportFrames)
      frame = VIEWPORT_FRAME(frame.minX * s + ox, frame.minY * s + oy, frame.maxX * s + ox,
                             frame.maxY * s + oy, frame.number, frame.scale);
    for (ROOM_LABEL& label : Shared().roomLabels)
    {
      label.x = label.x * s + ox;
      label.y = label.y * s + oy;
    }
    const BOX2D oldViewBox = view.viewBox;
    view.extents.Set(llx, lly, llx + dx * s, lly + dy * s);
    if (trace)
    {
      printBox("       Extents: ", view.extents);
      printBox("       ViewBox: ", oldViewBox);
    }
    view.viewBox = view.extents;
    if (trace) printBox("       ViewBox: ", view.viewBox);
    frameExtents = view.extents;
  }
  return OutputDrawing(flag != 0);
}

int TRANS_BASE2::ScaleLayerElements(std::list<LAYER_ENTRY>& layers, double s, double ox, double oy)
{
  for (LAYER_ENTRY& layer : layers)
  {
    for (ELEMENT_LISTS& lists : layer.colours)
    {
      auto guarded = [](const char* message, auto&& step)
      {
        try
        {
          step();
        }
        catch (...)
        {
          LogPrint(message);
        }
      };
      guarded("Error Scaling Polylines", [&] { TransformPolylines(lists.polylines, s, ox, oy); });
      guarded("Error Scaling Lines", [&] { TransformLines(lists.lines, s, ox, oy); });
      guarded("Error Scaling Images", [&] { TransformImages(lists.images, s, ox, oy); });
      guarded("Error Scaling Fills", [&] { TransformPolylines(lists.fills, s, ox, oy); });
      guarded("Error Scaling Fonts/Text", [&] { TransformFonts(lists.fonts, s, ox, oy); });
      guarded("Error Scaling Points", [&] { TransformPoints(lists.points, s, ox, oy); });
      guarded("Error Scaling Arcs", [&] { TransformArcs(lists.arcs, s, ox, oy); });
      guarded("Error Scaling Ellipses", [&] { TransformCircles(lists.circles, s, ox, oy); });
    }
  }
  return 0;
}

namespace
{
// Fixed notation with `precision` decimals, then ".00" cut, else one trailing zero, then a
// trailing point. Strings, so very large values never overflow a buffer.
std::string coordinateText(double value, int precision)
{
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  std::string text(buffer);
  if (text.find(".00") != std::string::npos)
    text.erase(text.size() - 3);
  else if (!text.empty() && text.back() == '0')
    text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
} // namespace

const char* TRANS_BASE2::p2x(double x)
{
  try
  {
    m_xText = coordinateText(x, coordinatePrecision);
  }
  catch (...)
  {
    LogPrint("Error in p2x");
  }
  return m_xText.c_str();
}

const char* TRANS_BASE2::p2y(double y)
{
  try
  {
    m_yText = coordinateText(y, coordinatePrecision);
  }
  catch (...)
  {
    LogPrint("Error in p2y");
  }
  return m_yText.c_str();
}

int TRANS_BASE2::ClearDrawingData()
{
  try
  {
    views.clear();
    currentView = nullptr;
    lastLayerName.clear();
    lastColor = -1;
    inGroup = false;
    currentLayer = savedLayer = nullptr;
    currentGroup = nullptr;
    currentLists = savedLists = nullptr;
    currentFont = nullptr;
    currentPathLists = nullptr;
    currentColor = -1;
    SetColor(7);
    currentLayerName.empty();
    currentViewName.empty();
    drawingExtentsEmpty = frameExtentsEmpty = true;
    nestingDepth = 0;
    suppressText = false;
    viewWindowSet = 0;
    currentLinetype = L"CONTINUOUS";
    recentLineCount = 0;
  }
  catch (...)
  {
  }
  return 0;
}

void TRANS_BASE2::CompactCommand(double ax, double ay, double bx, double by, double tolerance,
                                 bool inclusive, std::string& path)
{
  const double dx = bx - ax, dy = by - ay;
  auto below = [&](double v)
  { return inclusive ? std::fabs(v) <= tolerance : std::fabs(v) < tolerance; };
  if (below(dy))
  {
    if (std::fabs(dx) < 100)
      path += std::string("h") + p2x(dx);
    else
      path += "H" + AbsX(bx);
  }
  else if (below(dx))
  {
    if (std::fabs(dy) < 100)
      path += std::string("v") + p2y(-dy);
    else
      path += "V" + AbsY(by);
  }
  else if (std::fabs(dx) < 100 && std::fabs(dy) < 100)
  {
    const std::string rx = p2x(dx);
    path += "l" + rx + "," + p2y(-dy);
  }
  else
  {
    const std::string x = AbsX(bx);
    path += "L" + x + "," + AbsY(by);
  }
}

// VectorElements: construction, copies and box arithmetic of the vector writers' element records.
#include "VectorElements.h"

#include <algorithm>
#include <cmath>

void BOX2D::Set(double x0, double y0, double x1, double y1)
{
  minX = std::min(x0, x1);
  minY = std::min(y0, y1);
  maxX = std::max(x0, x1);
  maxY = std::max(y0, y1);
  count = 2;
}

void BOX2D::AddPoint(double x, double y)
{
  if (count < 1)
  {
    Set(x, y, x, y);
    return;
  }
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
  ++count;
}

bool BOX2D::GetCorners(NyGePoint2d& minimum, NyGePoint2d& maximum) const
{
  if (count < 1) return false;
  minimum.set(minX, minY);
  maximum.set(maxX, maxY);
  return true;
}

void ELEMENT::ResetToKind(int32_t k)
{
  kind = k;
  linetype = NyString();
  linetypeScale = 1.0;
  continuous = 0;
  entityClassFlag = 0;
  absoluteWidth = 0;
  written = 0;
  width = 0.0;
  viewportNumber = 0;
  handle.clear();
  blockHandle.clear();
  className.clear();
  hyperlink.clear();
}

void ELEMENT::SetLineType(const NyString& name, uint8_t continuousFlag, double scale)
{
  linetype = name;
  continuous = continuousFlag;
  linetypeScale = scale;
}

void ELEMENT::SetWidth(uint8_t absolute, int32_t viewport, double w)
{
  width = w;
  absoluteWidth = absolute;
  RegisterLineWeight(viewport, absolute, w);
}

LINE_ELEMENT::LINE_ELEMENT(double ax, double ay, double bx, double by)
    : x0(ax), y0(ay), x1(bx), y1(by)
{
  ResetToKind(kLineElement);
}

ARC_ELEMENT::ARC_ELEMENT(double x, double y, double r, double start, double end)
    : cx(x), cy(y), radius(r), startAngle(start), endAngle(end)
{
  ResetToKind(kArcElement);
}

ARC_ELEMENT ARC_ELEMENT::CopyOf(const ARC_ELEMENT& source)
{
  ARC_ELEMENT copy(source.cx, source.cy, source.radius, source.startAngle, source.endAngle);
  copy.linetype = source.linetype;
  copy.continuous = source.continuous;
  copy.linetypeScale = source.linetypeScale;
  copy.width = source.width;
  copy.absoluteWidth = source.absoluteWidth;
  copy.viewportNumber = source.viewportNumber;
  copy.handle = source.handle;
  copy.blockHandle = source.blockHandle;
  copy.className = source.className;
  copy.hyperlink = source.hyperlink;
  return copy;
}

CIRCLE_ELEMENT CIRCLE_ELEMENT::Circle(double x, double y, double r)
{
  CIRCLE_ELEMENT c;
  c.cx = x;
  c.cy = y;
  c.radius = r;
  return c;
}

CIRCLE_ELEMENT CIRCLE_ELEMENT::Ellipse(double x, double y, double major, double minor,
                                       double rotation)
{
  CIRCLE_ELEMENT e;
  e.ResetToKind(kEllipseElement);
  e.cx = x;
  e.cy = y;
  e.radius = major;
  e.radius2 = minor;
  e.rotation = rotation;
  return e;
}

POLYLINE_ELEMENT POLYLINE_ELEMENT::CopyOf(const POLYLINE_ELEMENT& source)
{
  POLYLINE_ELEMENT copy;
  copy.linetype = source.linetype;
  copy.continuous = source.continuous;
  copy.linetypeScale = source.linetypeScale;
  copy.width = source.width;
  copy.absoluteWidth = source.absoluteWidth;
  copy.pointCount = source.pointCount;
  copy.roomName = source.roomName;
  const size_t n =
      std::min(static_cast<size_t>(std::max(source.pointCount, 0)), source.points.size());
  copy.points.assign(source.points.begin(), source.points.begin() + static_cast<long>(n));
  copy.pointCount = static_cast<int32_t>(n);
  copy.className = source.className;
  copy.handle = source.handle;
  copy.blockHandle = source.blockHandle;
  copy.hyperlink = source.hyperlink;
  copy.roomOutline = source.roomOutline;
  copy.roomLinked = source.roomLinked;
  copy.closed = source.closed;
  copy.markedValue = source.markedValue;
  copy.polylineCode = source.polylineCode;
  copy.viewportNumber = source.viewportNumber;
  copy.entityClassFlag = source.entityClassFlag;
  copy.background = source.background;
  copy.ComputeCentre();
  return copy;
}

bool POLYLINE_ELEMENT::ComputeExtents()
{
  if (points.size() < 2) return false;
  extents.Reset();
  for (const NyGePoint2d& p : points)
    extents.AddPoint(p.x, p.y);
  extents.count = 2;
  return true;
}

bool POLYLINE_ELEMENT::ComputeCentre()
{
  if (!ComputeExtents()) return false;
  centreX = (extents.minX + extents.maxX) * 0.5;
  centreY = (extents.minY + extents.maxY) * 0.5;
  centreComputed = 1;
  return true;
}

double POLYLINE_ELEMENT::DistanceToCentre(double x, double y)
{
  if (!centreComputed) ComputeCentre();
  return std::hypot(x - centreX, y - centreY);
}

IMAGE_ELEMENT::IMAGE_ELEMENT(const std::string& file, int64_t width, int64_t height, double value)
    : pixelWidth(width), pixelHeight(height), fileName(file), rotation(value)
{
}

bool IMAGE_ELEMENT::GetPoint(int i, NyGePoint2d& point) const
{
  if (i < 1 || i > PointCount()) return false;
  point = clipPoints[static_cast<size_t>(i - 1)];
  return true;
}

bool IMAGE_ELEMENT::SetPoint(int i, const NyGePoint2d& point)
{
  if (i < 1 || i > PointCount()) return false;
  clipPoints[static_cast<size_t>(i - 1)] = point;
  return true;
}

VIEWPORT_FRAME::VIEWPORT_FRAME(double x0, double y0, double x1, double y1, int32_t n, double s)
    : minX(std::min(x0, x1)), minY(std::min(y0, y1)), maxX(std::max(x0, x1)),
      maxY(std::max(y0, y1)), number(n), scale(s)
{
}

std::vector<LINE_WEIGHT_ENTRY>& UsedLineWeights()
{
  static std::vector<LINE_WEIGHT_ENTRY> registry;
  return registry;
}

bool HasLineWeight(const std::vector<LINE_WEIGHT_ENTRY>& registry, uint8_t absolute,
                   int32_t viewport, double width)
{
  for (const LINE_WEIGHT_ENTRY& e : registry)
    if (e.width == width && e.viewport == viewport && e.absolute == absolute) return true;
  return false;
}

void RegisterLineWeight(int32_t viewport, uint8_t absolute, double width)
{
  std::vector<LINE_WEIGHT_ENTRY>& registry = UsedLineWeights();
  if (!HasLineWeight(registry, absolute, viewport, width))
    registry.push_back({width, viewport, absolute});
}

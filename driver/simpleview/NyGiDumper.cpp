// NyGiDumperImpl: the polyline output of the sample geometry dumper.
#include "NyGiDumper.h"

#include "DrawingState.h"
#include "ParseCommandLine.h"
#include "TRANS_BASE2.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <cmath>
#include <vector>

NySmartPtr<NyGiDumper> NyGiDumperImpl::createObject()
{
  return NyRxObjectImpl<NyGiDumperImpl, NyGiDumper>::createObject();
}

namespace
{
// Points closer than this in both x and y are one point.
constexpr double kMergeDistance = 0.0001;

bool isSquare(double width, double height)
{
  return std::fabs(width - height) <= 0.01 * std::max(width, height);
}

// The circle through three points of the plane; false when they are collinear.
bool circleThrough(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c, double& cx,
                   double& cy, double& radius)
{
  const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  cx = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
  cy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
  radius = std::hypot(a.x - cx, a.y - cy);
  return true;
}
} // namespace

void NyGiDumperImpl::dumpPolyline(int numPoints, const NyGePoint3d* points)
{
  if (numPoints <= 0 || !points) return;
  if (CaptureExtentsPoints)
  {
    // The probe of an extents measurement: the first two points are the box.
    CapturedExtents = NyGeExtents3d();
    CapturedExtents.addPoint(points[0]);
    if (numPoints > 1) CapturedExtents.addPoint(points[1]);
    CaptureExtentsPoints = false;
    return;
  }
  TRANS_BASE2* writer = Translator();
  if (!writer) return;
  if (DrawingText)
  {
    // Strokes of a text are solid; their width is the text's only with LWTEXT on.
    CurrentLineType = NyString(L"CONTINUOUS");
    CurrentLineTypeScale = 1.0;
    LineTypeIsContinuous = true;
    if (!g_LineWeightText) CurrentLineWidth = 0.0;
    LineWidthInDrawingUnits = 0;
  }
  double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < numPoints; ++i)
  {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  if (!OleImageFile.empty())
  {
    // The outline of an OLE frame becomes the picture made for it.
    const std::string file = OleImageFile;
    OleImageFile.clear();
    writer->DrawImage(file, OleImageWidth, OleImageHeight, {}, 0, minX, minY, maxX, maxY, 0.0);
    return;
  }
  const double boxWidth = maxX - minX, boxHeight = maxY - minY;
  if (numPoints > 20 && DrawingCircle && boxWidth > 0.0 && isSquare(boxWidth, boxHeight))
  {
    double cx = 0.0, cy = 0.0, radius = 0.0;
    if (circleThrough(points[0], points[numPoints / 3], points[2 * numPoints / 3], cx, cy,
                      radius) &&
        radius > 0.0 && radius <= boxWidth / 2.0 + 1e-9)
    {
      const int format = writer->GetFormatCode();
      double stroke = CurrentLineWidth;
      if (format == 1016 || format == 1017) stroke = 0.75 * CurrentLineWidth;
      if (stroke >= radius || FillMode)
      {
        writer->DrawCircle(true, NyString(L"CONTINUOUS"), true, LineWidthInDrawingUnits != 0, cx,
                           cy, radius, CurrentLineTypeScale, stroke);
      }
      else
      {
        if (CurrentRadius > 0.0 && stroke > 50.0) stroke *= 2.0 * radius / CurrentRadius;
        writer->DrawCircle(false, CurrentLineType, LineTypeIsContinuous,
                           LineWidthInDrawingUnits != 0, cx, cy, radius - stroke / 2.0,
                           CurrentLineTypeScale, stroke);
      }
      return;
    }
  }
  std::vector<NyGePoint2d> merged;
  merged.reserve(static_cast<size_t>(numPoints) + 1);
  for (int i = 0; i < numPoints; ++i)
  {
    const NyGePoint2d p(points[i].x, points[i].y);
    if (!merged.empty() && std::fabs(merged.back().x - p.x) < kMergeDistance &&
        std::fabs(merged.back().y - p.y) < kMergeDistance)
      continue;
    merged.push_back(p);
  }
  if (merged.size() == 1)
  {
    writer->DrawPoint(merged[0].x, merged[0].y);
    return;
  }
  const bool inDrawingUnits = LineWidthInDrawingUnits != 0;
  if (merged.size() == 2 && !inDrawingUnits && !(ClosedPolygon && FillMode))
  {
    writer->DrawLine(CurrentLineType, LineTypeIsContinuous, false, merged[0].x, merged[0].y,
                     merged[1].x, merged[1].y, CurrentLineTypeScale, CurrentLineWidth);
    return;
  }
  if (ClosedPolygon && (merged.front().x != merged.back().x || merged.front().y != merged.back().y))
    merged.push_back(merged.front());
  writer->DrawPolyline(merged, FillMode && ClosedPolygon, HatchLoopKind, CurrentLineType,
                       LineTypeIsContinuous, CurrentLineTypeScale, CurrentLineWidth,
                       inDrawingUnits);
}

// PDFContentStream: content operators with their state cache, and arcs as Bezier segments.
#include "PDFContentStream.h"

#include "PDFDocument.h"
#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeEllipArc2d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeTol.h"
#include "NyDoubleConversion.h"
#include "NyError.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace QS_PDF
{

// --- arcs as Bezier segments -------------------------------------------------------------

namespace
{
const double kHalfPi = 1.5707963267948966;
const double kZeroSweep = 1e-10;
const double kMinPiece = 1e-6;
const double kEllipseFactor = 0.44771525017;

// One piece from s to e of the axis-aligned ellipse (cx, cy, rx, ry).
BezierSegment pieceSegment(double cx, double cy, double rx, double ry, double s, double e)
{
  const double h = (e - s) / 2.0;
  const double m = s + h;
  const double ch = std::cos(h);
  const double sh = std::sin(h);
  const double x1 = (4.0 - ch) / 3.0;
  const double y1 = sh - ch * (4.0 / 3.0) * (1.0 - ch) / sh;
  const double u[4] = {ch, x1, x1, ch};
  const double v[4] = {-sh, -y1, y1, sh};
  const double cm = std::cos(m);
  const double sm = std::sin(m);
  NyGePoint2d points[4];
  for (int i = 0; i < 4; ++i)
    points[i] = NyGePoint2d(cx + rx * (u[i] * cm - v[i] * sm), cy + ry * (v[i] * cm + u[i] * sm));
  return BezierSegment{points[0], points[1], points[2], points[3]};
}

void closedSegments(double cx, double cy, double rx, double ry, BezierSegmentArray& segments)
{
  const double k = kEllipseFactor;
  const double dx = (1.0 - k) * rx;
  const double dy = (1.0 - k) * ry;
  segments.clear();
  segments.append(BezierSegment{NyGePoint2d(cx + rx, cy), NyGePoint2d(cx + rx, cy - dy),
                                NyGePoint2d(cx + dx, cy - ry), NyGePoint2d(cx, cy - ry)});
  segments.append(BezierSegment{NyGePoint2d(cx, cy - ry), NyGePoint2d(cx - dx, cy - ry),
                                NyGePoint2d(cx - rx, cy - dy), NyGePoint2d(cx - rx, cy)});
  segments.append(BezierSegment{NyGePoint2d(cx - rx, cy), NyGePoint2d(cx - rx, cy + dy),
                                NyGePoint2d(cx - dx, cy + ry), NyGePoint2d(cx, cy + ry)});
  segments.append(BezierSegment{NyGePoint2d(cx, cy + ry), NyGePoint2d(cx + dx, cy + ry),
                                NyGePoint2d(cx + rx, cy + dy), NyGePoint2d(cx + rx, cy)});
}
} // namespace

int closedEllipseToBeziers(const NyGeEllipArc2d& ellipse, BezierSegmentArray& segments)
{
  closedSegments(ellipse.center().x, ellipse.center().y, ellipse.majorRadius(),
                 ellipse.minorRadius(), segments);
  return 0;
}

int ellipticalArcToBeziers(const NyGeCurve2d& curve, BezierSegmentArray& segments)
{
  segments.clear();
  NyGeEllipArc2d arc;
  if (curve.isKindOf(NyGe::kCircArc2d))
    arc = NyGeEllipArc2d(static_cast<const NyGeCircArc2d&>(curve));
  else if (curve.isKindOf(NyGe::kEllipArc2d))
    arc = static_cast<const NyGeEllipArc2d&>(curve);
  else
    return 1;

  const NyGePoint2d center = arc.center();
  const double rx = arc.majorRadius();
  const double ry = arc.minorRadius();
  if (arc.isClosed(nyGeDefaultTol))
  {
    closedSegments(center.x, center.y, rx, ry, segments);
  }
  else
  {
    const double start = arc.startAng();
    const double sweep = arc.endAng() - start;
    if (std::fabs(sweep) <= kZeroSweep) return 2;
    double boundary = std::floor(start / kHalfPi) * kHalfPi;
    double current = start;
    double remaining = sweep;
    while (remaining > 0)
    {
      boundary += kHalfPi;
      if (current + remaining <= boundary)
      {
        if (std::fabs(remaining) <= kMinPiece) break;
        segments.append(pieceSegment(center.x, center.y, rx, ry, current, current + remaining));
        current += remaining;
        remaining = 0;
      }
      else
      {
        if (std::fabs(boundary - current) >= kMinPiece)
          segments.append(pieceSegment(center.x, center.y, rx, ry, current, boundary));
        remaining -= boundary - current;
        current = boundary;
      }
    }
  }

  // Back from the axis-aligned copy to the arc's own axes about the same centre.
  NyGeVector2d xAxis = arc.majorAxis();
  NyGeVector2d yAxis = arc.minorAxis();
  const double xl = std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y);
  const double yl = std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
  if (xl > 0) xAxis = NyGeVector2d(xAxis.x / xl, xAxis.y / xl);
  if (yl > 0) yAxis = NyGeVector2d(yAxis.x / yl, yAxis.y / yl);
  auto map = [&](NyGePoint2d& p)
  {
    const double u = p.x - center.x;
    const double v = p.y - center.y;
    p = NyGePoint2d(center.x + u * xAxis.x + v * yAxis.x, center.y + u * xAxis.y + v * yAxis.y);
  };
  for (NyUInt32 i = 0; i < segments.length(); ++i)
  {
    BezierSegment& s = segments[i];
    map(s.p0);
    map(s.p1);
    map(s.p2);
    map(s.p3);
  }
  return 0;
}

// --- PDFIContentCommands helpers ---------------------------------------------------------

void PDFIContentCommands::drawDot(const NyGePoint2d& p)
{
  moveTo(p, true);
  lineTo(p.x, p.y + 0.0001);
}

void PDFIContentCommands::drawPolyline(NyUInt32 count, const NyGePoint2d* points)
{
  if (count == 0 || !points) throw PdfException(2);
  moveTo(points[0], true);
  if (count == 1)
  {
    lineTo(points[0]);
    return;
  }
  for (NyUInt32 i = 1; i < count; ++i)
    lineTo(points[i]);
}

void PDFIContentCommands::drawPolyline(const NyArray<NyGePoint2d>& points)
{
  drawPolyline(points.length(), points.getPtr());
}

void PDFIContentCommands::drawCurve(const NyGeCurve2d& curve, double deviation)
{
  NyGeInterval interval;
  curve.getInterval(interval);
  NyGePoint2dArray points;
  curve.getSamplePoints(interval.lowerBound(), interval.upperBound(), deviation, points, nullptr);
  drawPolyline(points.length(), points.getPtr());
}

void PDFIContentCommands::drawEllipticalArc(const NyGeCurve2d& arc, bool continuePath,
                                            bool integral, double deviation)
{
  BezierSegmentArray segments;
  if (ellipticalArcToBeziers(arc, segments) != 0 || segments.isEmpty())
  {
    drawCurve(arc, deviation);
    return;
  }
  for (NyUInt32 i = 0; i < segments.length(); ++i)
  {
    const BezierSegment& s = segments[i];
    const bool joined = i > 0 && segments[i - 1].p3.isEqualTo(s.p0, nyGeDefaultTol);
    if (!joined)
    {
      if (continuePath)
        continuePath = false;
      else
        moveTo(integral, s.p0.x, s.p0.y);
    }
    curveTo(integral, s.p1.x, s.p1.y, s.p2.x, s.p2.y, s.p3.x, s.p3.y);
  }
}

// --- PDFContentStream --------------------------------------------------------------------

namespace
{
// Truncation toward zero of an operand, kept inside the 32-bit range.
int truncated(double value)
{
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

void appendReal(std::string& line, double value)
{
  char text[520];
  PDFContentStream::formatReal(text, value);
  line += text;
}

void appendColor(std::string& line, NyInt32 color)
{
  if (color == -1)
  {
    line += "1 1 1";
    return;
  }
  const NyUInt32 packed = static_cast<NyUInt32>(color);
  for (int shift = 0; shift <= 16; shift += 8)
  {
    if (shift) line += ' ';
    appendReal(line, ((packed >> shift) & 0xFF) / 255.0);
  }
}

void appendInt(std::string& line, NyInt32 value)
{
  char text[16];
  std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(value));
  line += text;
}

NyUInt8 colorByte(double value)
{
  if (!(value > 0)) value = 0;
  if (value > 1) value = 1;
  return static_cast<NyUInt8>(value * 255.0);
}
} // namespace

void PDFContentStream::formatReal(char* buffer, double value)
{
  if (!std::isfinite(value))
  {
    // The file format has no text for these: write 0.
    std::strcpy(buffer, "0");
    return;
  }
  if (value > -2147483649.0 && value < 2147483648.0 &&
      value == static_cast<double>(static_cast<NyInt32>(value)))
  {
    std::snprintf(buffer, 16, "%d", static_cast<NyInt32>(value));
    return;
  }
  nyFormatDoubleToBuffer(buffer, 'f', 6, 0, value);
  size_t n = std::strlen(buffer);
  while (n > 0 && buffer[n - 1] == '0')
    buffer[--n] = '\0';
  if (n > 0 && buffer[n - 1] == '.' && value >= -2147483648.0 && value <= 2147483647.0)
    buffer[--n] = '\0';
}

void PDFContentStream::initObject()
{
  PDFStream::initObject();
  addDefaultFilters();
  initState();
}

void PDFContentStream::initState()
{
  const double unset = -std::numeric_limits<double>::infinity();
  setState(unset, -1, -1, 0, 0, -1, -1);
  ContentState first = {unset, -1, -1, 0, 0, -1, -1};
  m_stateStack.clear();
  m_stateStack.append(first);
}

void PDFContentStream::writeLine(const char* text, NyUInt32 length)
{
  PDFIStream* data = getDataStream().get();
  data->writeBytes(text, length);
  data->writeNewLine();
}

void PDFContentStream::writeLine(const char* text)
{
  writeLine(text, static_cast<NyUInt32>(std::strlen(text)));
}

void PDFContentStream::writeReals(const double* values, int count, const char* op)
{
  std::string line;
  for (int i = 0; i < count; ++i)
  {
    if (i) line += ' ';
    appendReal(line, values[i]);
  }
  line += op;
  writeLine(line.c_str(), static_cast<NyUInt32>(line.size()));
}

void PDFContentStream::writeObjectOp(const PDFObjectPtr& object, const char* op)
{
  PDFIStream* data = getDataStream().get();
  PDFVersion version;
  if (object) object->writeObject(data, &version);
  writeLine(op);
}

void PDFContentStream::flush()
{
  if (m_stateStack.isEmpty()) throw NyError_InvalidIndex();
  ContentState& top = m_stateStack.last();
  std::string line;
  if (top.lineWidth != m_state.lineWidth || std::isnan(top.lineWidth) ||
      std::isnan(m_state.lineWidth))
  {
    if (std::isfinite(m_state.lineWidth))
    {
      line.clear();
      appendReal(line, m_state.lineWidth);
      line += " w";
      writeLine(line.c_str());
    }
    top.lineWidth = m_state.lineWidth;
  }
  if (top.strokeColor != m_state.strokeColor || top.fillColor != m_state.fillColor)
  {
    line.clear();
    appendColor(line, m_state.strokeColor);
    line += " RG";
    writeLine(line.c_str());
    line.clear();
    appendColor(line, m_state.fillColor);
    line += " rg";
    writeLine(line.c_str());
    top.strokeColor = m_state.strokeColor;
    top.fillColor = m_state.fillColor;
  }
  if (top.strokeColorIndex != m_state.strokeColorIndex ||
      top.fillColorIndex != m_state.fillColorIndex)
  {
    line.clear();
    appendInt(line, m_state.strokeColorIndex);
    line += " SC";
    writeLine(line.c_str());
    line.clear();
    appendInt(line, m_state.fillColorIndex);
    line += " sc";
    writeLine(line.c_str());
    top.strokeColorIndex = m_state.strokeColorIndex;
    top.fillColorIndex = m_state.fillColorIndex;
  }
  if (top.lineCap != m_state.lineCap)
  {
    line.clear();
    appendInt(line, m_state.lineCap);
    line += " J";
    writeLine(line.c_str());
    top.lineCap = m_state.lineCap;
  }
  if (top.lineJoin != m_state.lineJoin)
  {
    line.clear();
    appendInt(line, m_state.lineJoin);
    line += " j";
    writeLine(line.c_str());
    top.lineJoin = m_state.lineJoin;
  }
}

void PDFContentStream::fillCompat()
{
  writeLine("F");
}

void PDFContentStream::setState(double lineWidth, NyInt32 strokeColor, NyInt32 fillColor,
                                NyUInt16 strokeColorIndex, NyUInt16 fillColorIndex, NyInt32 lineCap,
                                NyInt32 lineJoin)
{
  m_state = ContentState{lineWidth,      strokeColor, fillColor, strokeColorIndex,
                         fillColorIndex, lineCap,     lineJoin};
}

void PDFContentStream::getState(double& lineWidth, NyInt32& strokeColor, NyInt32& fillColor,
                                NyUInt16& strokeColorIndex, NyUInt16& fillColorIndex,
                                NyInt32& lineCap, NyInt32& lineJoin)
{
  if (m_stateStack.isEmpty()) throw NyError_InvalidIndex();
  const ContentState& top = m_stateStack.last();
  lineWidth = top.lineWidth;
  strokeColor = top.strokeColor;
  fillColor = top.fillColor;
  strokeColorIndex = top.strokeColorIndex;
  fillColorIndex = top.fillColorIndex;
  lineCap = top.lineCap;
  lineJoin = top.lineJoin;
}

void PDFContentStream::drawXObject(const PDFObjectPtr& name)
{
  writeObjectOp(name, " Do");
}

void PDFContentStream::saveState()
{
  flush();
  m_stateStack.append(m_state);
  writeLine("q");
}

void PDFContentStream::restoreState()
{
  if (m_stateStack.length() <= 1) return;
  writeLine("Q");
  m_stateStack.removeLast();
  m_state = m_stateStack.last();
}

void PDFContentStream::setExtGState(const PDFObjectPtr& name)
{
  writeObjectOp(name, " gs");
}

void PDFContentStream::concatMatrix(double a, double b, double c, double d, double e, double f)
{
  const double values[6] = {a, b, c, d, e, f};
  writeReals(values, 6, " cm");
}

void PDFContentStream::setLineWidth(double width)
{
  m_state.lineWidth = width;
}

void PDFContentStream::setLineCap(NyInt32 cap)
{
  m_state.lineCap = cap;
}

void PDFContentStream::setLineJoin(NyInt32 join)
{
  m_state.lineJoin = join;
}

void PDFContentStream::setDash(const PDFObjectPtr& dashArray, NyInt32 phase)
{
  PDFIStream* data = getDataStream().get();
  PDFVersion version;
  if (dashArray) dashArray->writeObject(data, &version);
  std::string line(" ");
  appendInt(line, phase);
  line += " d";
  writeLine(line.c_str());
}

void PDFContentStream::setFillColorSpace(const PDFObjectPtr& name)
{
  writeObjectOp(name, " cs");
}

void PDFContentStream::setStrokeColorSpace(const PDFObjectPtr& name)
{
  writeObjectOp(name, " CS");
}

void PDFContentStream::setFillColorIndex(NyUInt8 index)
{
  m_state.fillColorIndex = index;
}

void PDFContentStream::setStrokeColorIndex(NyUInt8 index)
{
  m_state.strokeColorIndex = index;
}

void PDFContentStream::setStrokeRGB(double red, double green, double blue)
{
  setStrokeColor(colorByte(red) | (colorByte(green) << 8) | (colorByte(blue) << 16));
}

void PDFContentStream::setFillRGB(double red, double green, double blue)
{
  setFillColor(colorByte(red) | (colorByte(green) << 8) | (colorByte(blue) << 16));
}

void PDFContentStream::setStrokeColor(NyInt32 color)
{
  m_state.strokeColor = color;
}

void PDFContentStream::setFillColor(NyInt32 color)
{
  m_state.fillColor = color;
}

void PDFContentStream::setFillGray(double gray)
{
  const double value = gray < 0 ? 0 : (gray > 1 ? 1 : gray);
  writeReals(&value, 1, " g");
}

void PDFContentStream::setStrokeGray(double gray)
{
  const double value = gray < 0 ? 0 : (gray > 1 ? 1 : gray);
  writeReals(&value, 1, " G");
}

void PDFContentStream::moveTo(bool integral, double x, double y)
{
  flush();
  if (integral)
  {
    std::snprintf(m_buffer, sizeof(m_buffer), "%d %d m", truncated(x), truncated(y));
    writeLine(m_buffer);
    return;
  }
  const double values[2] = {x, y};
  writeReals(values, 2, " m");
}

void PDFContentStream::lineTo(double x, double y)
{
  std::snprintf(m_buffer, sizeof(m_buffer), "%d %d l", truncated(x), truncated(y));
  writeLine(m_buffer);
}

void PDFContentStream::curveTo(bool integral, double x1, double y1, double x2, double y2, double x3,
                               double y3)
{
  if (integral)
  {
    x3 = truncated(x3);
    y3 = truncated(y3);
  }
  const double values[6] = {x1, y1, x2, y2, x3, y3};
  writeReals(values, 6, " c");
}

void PDFContentStream::curveToV(double x2, double y2, double x3, double y3)
{
  const double values[4] = {x2, y2, x3, y3};
  writeReals(values, 4, " v");
}

void PDFContentStream::curveToY(double x1, double y1, double x3, double y3)
{
  const double values[4] = {x1, y1, x3, y3};
  writeReals(values, 4, " y");
}

void PDFContentStream::rectangle(double x, double y, double width, double height)
{
  flush();
  const double values[4] = {x, y, width, height};
  writeReals(values, 4, " re");
}

void PDFContentStream::closePath()
{
  writeLine("h");
}

void PDFContentStream::stroke()
{
  writeLine("S");
}

void PDFContentStream::closeStroke()
{
  writeLine("s");
}

void PDFContentStream::fill()
{
  writeLine("f");
}

void PDFContentStream::eoFill()
{
  writeLine("f*");
}

void PDFContentStream::fillStroke()
{
  writeLine("B");
}

void PDFContentStream::eoFillStroke()
{
  writeLine("B*");
}

void PDFContentStream::closeFillStroke()
{
  writeLine("b");
}

void PDFContentStream::closeEoFillStroke()
{
  writeLine("b*");
}

void PDFContentStream::endPath()
{
  writeLine("n");
}

void PDFContentStream::clip()
{
  writeLine("W");
}

void PDFContentStream::eoClip()
{
  writeLine("W*");
}

void PDFContentStream::setCharSpacing(double spacing)
{
  writeReals(&spacing, 1, " Tc");
}

void PDFContentStream::setWordSpacing(double spacing)
{
  writeReals(&spacing, 1, " Tw");
}

void PDFContentStream::setHorizontalScaling(double scale)
{
  writeReals(&scale, 1, " Tz");
}

void PDFContentStream::setLeading(double leading)
{
  writeReals(&leading, 1, " TL");
}

void PDFContentStream::setFont(const PDFObjectPtr& fontName, double size)
{
  PDFIStream* data = getDataStream().get();
  PDFVersion version;
  if (fontName) fontName->writeObject(data, &version);
  std::string line(" ");
  appendReal(line, size);
  line += " Tf";
  writeLine(line.c_str());
}

void PDFContentStream::setTextRenderMode(NyInt32 mode)
{
  std::string line;
  appendInt(line, mode);
  line += " Tr";
  writeLine(line.c_str());
}

void PDFContentStream::setTextRise(double rise)
{
  writeReals(&rise, 1, " Ts");
}

void PDFContentStream::beginText()
{
  flush();
  writeLine("BT");
}

void PDFContentStream::endText()
{
  writeLine("ET");
}

void PDFContentStream::moveText(double tx, double ty)
{
  const double values[2] = {tx, ty};
  writeReals(values, 2, " Td");
}

void PDFContentStream::moveTextSetLeading(double tx, double ty)
{
  const double values[2] = {tx, ty};
  writeReals(values, 2, " TD");
}

void PDFContentStream::setTextMatrix(double a, double b, double c, double d, double e, double f)
{
  const double values[6] = {a, b, c, d, e, f};
  writeReals(values, 6, " Tm");
}

void PDFContentStream::nextLine()
{
  writeLine("T*");
}

void PDFContentStream::showText(const PDFObjectPtr& text)
{
  flush();
  writeObjectOp(text, " Tj");
}

void PDFContentStream::showTextArray(const PDFObjectPtr& array)
{
  flush();
  writeObjectOp(array, " TJ");
}

void PDFContentStream::beginMarkedContentProps(const PDFObjectPtr& tag,
                                               const PDFObjectPtr& properties)
{
  PDFIStream* data = getDataStream().get();
  PDFVersion version;
  if (tag) tag->writeObject(data, &version);
  data->writeByte(' ');
  writeObjectOp(properties, " BDC");
}

void PDFContentStream::beginMarkedContent(const PDFObjectPtr& tag)
{
  writeObjectOp(tag, " BMC");
}

void PDFContentStream::endMarkedContent()
{
  writeLine("EMC");
}

void PDFContentStream::paintShading(const PDFObjectPtr& name)
{
  writeObjectOp(name, " sh");
}

} // namespace QS_PDF

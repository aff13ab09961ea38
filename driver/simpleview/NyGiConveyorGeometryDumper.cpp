// NyGiConveyorGeometryDumper: conveyor primitives to the vector writer's drawing calls.
#include "NyGiConveyorGeometryDumper.h"

#include "DrawingState.h"
#include "DriverLog.h"
#include "SFILE.h"
#include "ParseCommandLine.h"
#include "TRANS_BASE2.h"

#include "CommonRoutines.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiTextStyle.h"
#include "NyFont.h"

#include <cmath>
#include <cwctype>
#include <iostream>
#include <vector>

namespace
{
constexpr double kRadiansToDegrees = 57.29578; // the writers' factor, not 180/pi in full
constexpr double kFullTurn = 6.283185;
constexpr double kTwoPi = 6.283185307179586;

bool parallelToZ(const NyGeVector3d* normal)
{
  return !normal || normal->isParallelTo(NyGeVector3d::unitZ);
}

std::string narrow(const NyString& text)
{
  return toEscapedText(text);
}
} // namespace

NySharedPtr<NyGiConveyorGeometryDumper> NyGiConveyorGeometryDumper::create(NyGiDumper* dumper)
{
  NySharedPtr<NyGiConveyorGeometryDumper> result(new NyGiConveyorGeometryDumper());
  result.get()->m_pDumper = dumper;
  return result;
}

NyGiConveyorGeometryDumper::NyGiConveyorGeometryDumper() = default;

NyGiConveyorGeometryDumper::~NyGiConveyorGeometryDumper()
{
  m_pDumper.release();
}

void NyGiConveyorGeometryDumper::plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform,
                                           NyUInt32 fromIndex, NyUInt32 numSegs)
{
  ClosedPolygon = false;
  NyGiGeometrySimplifier::plineProc(polyline, xform, fromIndex, numSegs);
}

void NyGiConveyorGeometryDumper::polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                                              const NyGeVector3d* normal,
                                              const NyGeVector3d* extrusion, NyGsMarker marker)
{
  ClosedPolygon = numPoints > 1 && points[0].isEqualTo(points[numPoints - 1]);
  if (parallelToZ(normal))
  {
    if (m_pDumper) m_pDumper->dumpPolyline(numPoints, points);
    return;
  }
  NyGiGeometrySimplifier::polylineProc(numPoints, points, normal, extrusion, marker);
}

void NyGiConveyorGeometryDumper::polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                                             const NyGeVector3d* normal,
                                             const NyGeVector3d* extrusion)
{
  ClosedPolygon = true;
  if (parallelToZ(normal))
  {
    if (m_pDumper) m_pDumper->dumpPolyline(numPoints, points);
    return;
  }
  NyGiGeometrySimplifier::polygonProc(numPoints, points, normal, extrusion);
}

void NyGiConveyorGeometryDumper::meshProc(NyInt32 rows, NyInt32 columns,
                                          const NyGePoint3d* vertices, const NyGiEdgeData* edges,
                                          const NyGiFaceData* faces, const NyGiVertexData* data)
{
  ClosedPolygon = false;
  NyGiGeometrySimplifier::meshProc(rows, columns, vertices, edges, faces, data);
}

void NyGiConveyorGeometryDumper::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                           NyInt32 faceListSize, const NyInt32* faceList,
                                           const NyGiEdgeData* edges, const NyGiFaceData* faces,
                                           const NyGiVertexData* data)
{
  // Shell faces are filled outlines; the fill stays on until the view clears it.
  ClosedPolygon = true;
  FillMode = true;
  if (!vertices || !faceList) return;
  std::vector<NyGePoint3d> face;
  for (NyInt32 i = 0; i < faceListSize;)
  {
    const NyInt32 count = faceList[i++];
    const NyInt32 n = count < 0 ? -count : count;
    // A face list that runs past its end or names missing vertices stops the walk.
    if (n > faceListSize - i) return;
    face.clear();
    for (NyInt32 k = 0; k < n; ++k)
    {
      const NyInt32 index = faceList[i + k];
      if (index < 0 || index >= numVertices) return;
      face.push_back(vertices[index]);
    }
    i += n;
    if (face.size() >= 3) polygonOut(static_cast<NyInt32>(face.size()), face.data());
  }
  (void)edges;
  (void)faces;
  (void)data;
}

void NyGiConveyorGeometryDumper::circleProc(const NyGePoint3d& center, double radius,
                                            const NyGeVector3d& normal,
                                            const NyGeVector3d* extrusion)
{
  writeCircle(center, radius, normal, extrusion);
}

void NyGiConveyorGeometryDumper::writeCircle(const NyGePoint3d& center, double radius,
                                             const NyGeVector3d& normal,
                                             const NyGeVector3d* extrusion)
{
  ClosedPolygon = false;
  TRANS_BASE2* writer = Translator();
  if (writer && normal.isParallelTo(NyGeVector3d::unitZ))
  {
    writer->DrawCircle(FillModeForced, CurrentLineType, LineTypeIsContinuous,
                       LineWidthInDrawingUnits != 0, center.x, center.y, radius,
                       CurrentLineTypeScale, CurrentLineWidth);
    FillModeForced = false;
    return;
  }
  NyGiGeometrySimplifier::circleProc(center, radius, normal, extrusion);
}

void NyGiConveyorGeometryDumper::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                            const NyGePoint3d& third, const NyGeVector3d* extrusion)
{
  ClosedPolygon = false;
  const NyGeCircArc3d arc(first, second, third);
  writeCircle(arc.center(), arc.radius(), arc.normal(), extrusion);
}

void NyGiConveyorGeometryDumper::circularArcProc(const NyGePoint3d& center, double radius,
                                                 const NyGeVector3d& normal,
                                                 const NyGeVector3d& startVector, double sweepAngle,
                                                 NyGiArcType arcType, const NyGeVector3d* extrusion)
{
  writeArc(center, radius, normal, startVector, sweepAngle, arcType, extrusion);
}

void NyGiConveyorGeometryDumper::writeArc(const NyGePoint3d& center, double radius,
                                          const NyGeVector3d& normal,
                                          const NyGeVector3d& startVector, double sweepAngle,
                                          NyGiArcType arcType, const NyGeVector3d* extrusion)
{
  ClosedPolygon = false;
  TRANS_BASE2* writer = Translator();
  if (!writer || !normal.isParallelTo(NyGeVector3d::unitZ))
  {
    NyGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle,
                                            arcType, extrusion);
    return;
  }
  const double a = NyGeVector2d(startVector.x, startVector.y).angle();
  // The arc is always described counter-clockwise in the plane of the drawing.
  double start = a, end = a + sweepAngle;
  if (normal.z < 0.0)
  {
    end = a;
    start = a - sweepAngle;
  }
  if (std::fabs(sweepAngle - kFullTurn) < 0.01)
  {
    writer->DrawCircle(false, CurrentLineType, LineTypeIsContinuous, LineWidthInDrawingUnits != 0,
                       center.x, center.y, radius, CurrentLineTypeScale, CurrentLineWidth);
    return;
  }
  writer->DrawArc(CurrentLineType, LineTypeIsContinuous, LineWidthInDrawingUnits != 0, center.x,
                  center.y, radius, start * kRadiansToDegrees, end * kRadiansToDegrees,
                  CurrentLineTypeScale, CurrentLineWidth);
}

void NyGiConveyorGeometryDumper::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                                 const NyGePoint3d& end, NyGiArcType arcType,
                                                 const NyGeVector3d* extrusion)
{
  ClosedPolygon = false;
  if (start.z == 0.0 && point.z == 0.0 && end.z == 0.0)
  {
    const NyGeCircArc3d arc(start, point, end);
    const NyGePoint3d c = arc.center();
    const NyGeVector3d n = arc.normal();
    const NyGeVector3d sv = start - c;
    double sweep = sv.angleTo(end - c, n);
    if (sweep < 0.0) sweep += kTwoPi;
    writeArc(c, arc.radius(), n, sv, sweep, arcType, extrusion);
    return;
  }
  NyGiGeometrySimplifier::circularArcProc(start, point, end, arcType, extrusion);
}

void NyGiConveyorGeometryDumper::xlineProc(const NyGePoint3d&, const NyGePoint3d&)
{
  ClosedPolygon = false;
}

void NyGiConveyorGeometryDumper::rayProc(const NyGePoint3d&, const NyGePoint3d&)
{
  ClosedPolygon = false;
}

void NyGiConveyorGeometryDumper::metafileProc(const NyGePoint3d&, const NyGeVector3d&,
                                              const NyGeVector3d&, const NyGiMetafile*, bool, bool)
{
  ClosedPolygon = false;
}

void NyGiConveyorGeometryDumper::rowOfDotsProc(NyInt32, const NyGePoint3d&, const NyGeVector3d&)
{
  ClosedPolygon = false;
}

void NyGiConveyorGeometryDumper::ellipArcProc(const NyGeEllipArc3d& ellipArc,
                                              const NyGePoint3d* endPointOverrides,
                                              NyGiArcType arcType, const NyGeVector3d* extrusion)
{
  ClosedPolygon = false;
  TRANS_BASE2* writer = Translator();
  const double start = ellipArc.startAng(), end = ellipArc.endAng();
  if (writer && ellipArc.normal().isParallelTo(NyGeVector3d::unitZ) && std::fabs(start) < 0.1 &&
      std::fabs(end - kFullTurn) < 0.1)
  {
    const NyGeVector3d major = ellipArc.majorAxis();
    const NyGePoint3d c = ellipArc.center();
    writer->DrawEllipse(CurrentLineType, LineTypeIsContinuous, LineWidthInDrawingUnits != 0, start,
                        end, c.x, c.y, ellipArc.majorRadius(), ellipArc.minorRadius(), start, end,
                        std::atan2(major.y, major.x), CurrentLineTypeScale, CurrentLineWidth);
    FillModeForced = false;
    return;
  }
  NyGiGeometrySimplifier::ellipArcProc(ellipArc, endPointOverrides, arcType, extrusion);
}

void NyGiConveyorGeometryDumper::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  ClosedPolygon = false;
  NyGiGeometrySimplifier::nurbsProc(nurbs);
}

void NyGiConveyorGeometryDumper::polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                                               const NyCmEntityColor*, const NyCmTransparency*,
                                               const NyGeVector3d* normals,
                                               const NyGeVector3d* extrusions, const NyGsMarker*,
                                               NyInt32)
{
  ClosedPolygon = false;
  if (!points) return;
  for (NyInt32 i = 0; i < numPoints; ++i)
  {
    const NyGePoint3d two[2] = {points[i], points[i]};
    polylineProc(2, two, normals ? normals + i : nullptr, extrusions ? extrusions + i : nullptr);
  }
}

void NyGiConveyorGeometryDumper::polylineOut(NyInt32 numPoints, const NyGePoint3d* points)
{
  ClosedPolygon = false;
  if (m_pDumper) m_pDumper->dumpPolyline(numPoints, points);
}

void NyGiConveyorGeometryDumper::polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                                            const NyGeVector3d*)
{
  ClosedPolygon = true;
  if (m_pDumper) m_pDumper->dumpPolyline(numPoints, points);
}

void ProcessTextCodes(NyString& text, bool& underline)
{
  ClosedPolygon = false;
  underline = false;
  text.replace(L"(", L"\\(");
  text.replace(L")", L"\\)");
  text.replace(L"\\U+2205", L"\u00D8");
  text.replace(L"%%O", L"");
  text.replace(L"%%o", L"");
  underline = text.find(L"%%U") >= 0 || text.find(L"%%u") >= 0;
  text.replace(L"%%U", L"");
  text.replace(L"%%u", L"");
  text.replace(L"%%%", L"%");
  text.replace(L"%%c", L"\u00D8");
  text.replace(L"%%C", L"\u00D8");
  text.replace(L"%%p", L"\u00B1");
  text.replace(L"%%P", L"\u00B1");
  text.replace(L"%%d", L"\u00B0");
  text.replace(L"%%D", L"\u00B0");
  text.replace(L"|a", L"|>");
  text.replace(L"|e", L"|>");
  // Numeric codes: "%%" and three decimal digits is the character of that code.
  for (int i = text.find(L"%%"); i >= 0; i = text.find(L"%%", i + 1))
  {
    if (text.getLength() < i + 5) return;
    const wchar_t d0 = text.getAt(i + 2), d1 = text.getAt(i + 3), d2 = text.getAt(i + 4);
    if (!std::iswdigit(d0) || !std::iswdigit(d1) || !std::iswdigit(d2)) continue;
    const int value = (d0 - L'0') * 100 + (d1 - L'0') * 10 + (d2 - L'0');
    if (value == 0) continue;
    const wchar_t code[6] = {L'%', L'%', d0, d1, d2, 0};
    const wchar_t replacement[2] = {static_cast<wchar_t>(value), 0};
    text.replace(code, replacement);
  }
  // Leading number groups: ",digits;" at the start of the text.
  while (text.getLength() > 0 && text.getAt(0) == L',')
  {
    const int semicolon = text.find(L';');
    if (semicolon < 2) return;
    for (int k = 1; k < semicolon; ++k)
      if (!std::iswdigit(text.getAt(k))) return;
    text = text.mid(semicolon + 1);
  }
}

void NyGiConveyorGeometryDumper::textProc(const NyGePoint3d& position,
                                          const NyGeVector3d& direction,
                                          const NyGeVector3d& upVector, const wchar_t* msg,
                                          NyInt32 length, bool raw, const NyGiTextStyle* style,
                                          const NyGeVector3d* extrusion)
{
  TRANS_BASE2* writer = Translator();
  if (!writer || !msg) return;
  NyString trimmed(msg);
  trimmed.trimLeft();
  trimmed.trimRight();
  if (length == 0 || trimmed.isEmpty())
  {
    if (IsDebug()) std::cout << "Empty text string" << std::endl;
    return;
  }
  if (IsDebug())
  {
    std::cout << "------------------- textProc ---------------------" << std::endl;
    std::cout << "Content: " << narrow(trimmed) << "    " << CurrentHandle << std::endl;
  }
  NyString typeface = style ? style->typeface() : NyString();
  NyString fontFile = style ? style->fileName() : NyString();
  const bool isTrueType = !typeface.isEmpty();
  if (!g_LineWeightText) CurrentLineWidth = 0.0;
  LineWidthInDrawingUnits = 0;
  ClosedPolygon = false;

  // The string handed to the writer: the first `length` characters, not trimmed.
  NyString t(msg);
  if (length > 0 && length < t.getLength()) t = t.left(length);
  length = t.getLength();
  if (fontFile.iCompare(L"font000.shx") == 0) t.replace(L'\u00B0', L'^');

  double widthFactor1 = 1.0, heightFactor1 = 1.0;
  NyString mappedFile = isTrueType ? NyString() : fontFile;
  const bool mapped = writer->FindMappedFont(typeface, mappedFile, widthFactor1, heightFactor1);
  if (IsDebug() && mapped && !mappedFile.isEmpty())
    std::cout << "Mapped Font   -  typeface : " << narrow(typeface)
              << "    fontFileName : " << narrow(mappedFile) << std::endl;

  // Metrics in the coordinates of the conveyor.
  const double dLength0 = std::hypot(direction.x, direction.y);
  const double uLength = std::hypot(upVector.x, upVector.y);
  if (!(uLength > 0.0)) return;
  double dLength = dLength0;
  double a =
      NyGeVector3d(direction.x, direction.y, 0.0).angleTo(NyGeVector3d::unitX, NyGeVector3d::unitZ);
  double aDeg = a / M_PI * 180.0;
  if (std::fabs(aDeg - 360.0) < 1.0) a = aDeg = 0.0;
  const NyFont* font = style ? style->font() : nullptr;
  double above = font ? font->heightAbove() : 1.0;
  if (std::fabs(above) < 1e-10) above = 1.0;
  double fontHeight = font ? font->totalHeight() : 1.0;
  if (!(fontHeight > 0.0)) fontHeight = above;
  double height =
      isTrueType ? 1.4 * heightFactor1 * uLength : heightFactor1 * fontHeight / above * uLength;
  if (isTrueType) widthFactor1 *= 0.95;
  if (dLength / uLength < 0.1) dLength = 0.67 * uLength;
  const int format = writer->GetFormatCode();
  const double k =
      (format == 1016 || format == 1017 || format == 1023 || format == 1007) ? 0.9 : 1.3;
  const double charWidth = k * height * dLength / uLength;
  double oblique = kRadiansToDegrees * (style ? style->obliquingAngle() : 0.0);
  if (oblique < 0.01)
  {
    const double between =
        NyGeVector2d(direction.x, direction.y).angleTo(NyGeVector2d(upVector.x, upVector.y));
    oblique = 90.0 - between * 180.0 / M_PI;
  }
  if (!(height > 0.0)) return;

  // Writing.
  const int slashed = t.find(L"\\U+00D8");
  if (slashed >= 0)
  {
    t = t.left(slashed) + NyString(L"\u00D8") + t.mid(slashed + 7);
    length = t.getLength();
  }
  if (t.isEmpty()) return;
  int spaces = 0;
  while (spaces < length && t.getAt(spaces) == L' ')
    ++spaces;
  if (spaces >= length) return;
  NyGePoint3d insertion = position;
  if (spaces > 0)
  {
    if (direction.y * upVector.y < 0) a = -a;
    const bool widenSpaces = !font;
    const double f = (spaces > 30 && widenSpaces) ? 1.25 : 1.0;
    t = t.mid(spaces);
    // The baseline runs along the direction; a is measured the other way round.
    const double baseline = 2.0 * M_PI - a;
    insertion.x += spaces * std::cos(baseline) * charWidth * f;
    insertion.y += spaces * std::sin(baseline) * charWidth * f;
  }
  if (t.getLength() > 2 && t.getAt(0) == L'-' && t.getAt(2) == L'-' && t.getAt(1) >= L'A' &&
      t.getAt(1) <= L'Z')
  {
    const wchar_t four[5] = {L'\u0096', t.getAt(1), L' ', L'\u0096', 0};
    t = NyString(four);
  }
  CurrentLineWidth = 0.0;
  LineWidthInDrawingUnits = 0;
  bool underline = false;
  ProcessTextCodes(t, underline);

  TEXT_RECORD record;
  record.height = height;
  record.widthFactor = widthFactor1 * dLength / uLength;
  record.rotation = std::fabs(aDeg) <= 1.0 ? 0.0 : 360.0 - aDeg;
  record.oblique = oblique;
  record.decoration = underline ? 1 : 0;
  record.typeface = isTrueType ? narrow(typeface) : std::string();
  record.drawingFont = narrow(mapped && !mappedFile.isEmpty() ? mappedFile : fontFile);
  if (RoomCodeAttribute)
  {
    if (!RoomLabel.isEmpty())
    {
      ROOM_LABEL label;
      label.name = RoomLabel;
      label.x = label.x2 = insertion.x;
      label.y = label.y2 = insertion.y;
      writer->AddRoomLabel(label);
    }
    return;
  }
  record.x = insertion.x;
  record.y = insertion.y;
  record.text = t;
  // A rough centre of the text box for the writers' link areas.
  const double c = std::cos(0.017453 * aDeg), s = std::sin(0.017453 * aDeg);
  const std::string escaped = narrow(t);
  int dots = 0;
  for (char ch : escaped)
    if (ch == '.') ++dots;
  const int paragraph = t.find(L"\\P");
  const int n = paragraph >= 0 ? paragraph : t.getLength();
  if (paragraph < 0 && dots > n) dots = n;
  const int q = static_cast<int>(n - dots / 2);
  const double dx = 0.67 * q * fontHeight * c + fontHeight * s;
  const double dy = 0.67 * q * fontHeight * s + fontHeight * c;
  record.x2 = insertion.x + dx / 2.0;
  record.y2 = insertion.y + dy / 2.0;
  writer->DrawText(record);
  (void)raw;
  (void)extrusion;
}

// ValueToText: the number, angle, text, path and colour texts of the diagnostic dumps.
#include "ValueToText.h"

#include "NyCmColor.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"
#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbHandle.h"
#include "NyDbMaterial.h"
#include "NyDbMlineStyle.h"
#include "NyDbObject.h"
#include "NyDbObjectId.h"
#include "NyDbPlaceHolder.h"
#include "NyDbSymbolTableRecord.h"
#include "NyRxClass.h"
#include "NyTimeStamp.h"

#include "NyGeContext.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeScale3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace
{
const double kPi = 3.141592653589793;

bool nearZero(double value, double tolerance)
{
  return value >= -tolerance && value <= tolerance;
}

NyString narrowText(const char* text)
{
  return NyString(text, CP_ASCII);
}

// Coordinates within 0.051 of zero print as 0.0, never as -0.0.
double snapCoordinate(double value)
{
  return nearZero(value, 0.051) ? 0.0 : value;
}
} // namespace

NyString valueToText(double value)
{
  if (nearZero(value, 5.1e-5)) value = 0.0;
  char buffer[64];
  if (std::fabs(value) < 1000000.0)
  {
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text(buffer);
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.')
      text.pop_back();
    return narrowText(text.c_str());
  }
  std::snprintf(buffer, sizeof buffer, "%.4E", value);
  return narrowText(buffer);
}

NyString angleToText(double radians)
{
  return valueToText(radians * 180.0 / kPi) + NyString(L"d");
}

NyString valueToText(int value)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return narrowText(buffer);
}

NyString hexToText(NyUInt32 value)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%#x", value);
  return narrowText(buffer);
}

NyString valueToText(bool value)
{
  return NyString(value ? L"true" : L"false");
}

NyString formatToText(const NyString& format, double value)
{
  NyString text;
  text.format(format.c_str(), value);
  return text;
}

NyString formatToText(const NyString& format, int value)
{
  NyString text;
  text.format(format.c_str(), value);
  return text;
}

NyString valueToText(const wchar_t* text)
{
  return text ? NyString(text) : NyString(L"\"\"");
}

NyString valueToText(const NyString& text)
{
  return text.isEmpty() ? NyString(L"\"\"") : text;
}

NyString shortenPath(const NyString& path, int maxLength)
{
  int length = path.getLength();
  if (length <= maxLength) return path;
  int separator = path.reverseFind(L'\\');
  if (separator < 0) return path.left(maxLength - 3) + NyString(L"...");
  int kept = separator + maxLength - length - 3; // leading characters that still fit
  NyString result = (separator <= 3 || kept <= 0)
                        ? NyString(L"...") + path.mid(separator)
                        : path.left(kept) + NyString(L"...") + path.mid(separator);
  if (result.getLength() > maxLength) result = result.left(maxLength - 3) + NyString(L"...");
  return result;
}

NyString valueToText(const std::pair<double, double>& pair)
{
  return NyString(L"{") + valueToText(pair.first) + NyString(L" ") + valueToText(pair.second) +
         NyString(L"}");
}

namespace
{
NyString tripleText(double x, double y, double z)
{
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "[%.1f %.1f %.1f]", snapCoordinate(x), snapCoordinate(y),
                snapCoordinate(z));
  return narrowText(buffer);
}

NyString pairText(double x, double y)
{
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.1f %.1f]", snapCoordinate(x), snapCoordinate(y));
  return narrowText(buffer);
}
} // namespace

NyString valueToText(const NyGePoint3d& point)
{
  return tripleText(point.x, point.y, point.z);
}

NyString valueToText(const NyGeVector3d& vector)
{
  return tripleText(vector.x, vector.y, vector.z);
}

NyString valueToText(const NyGeScale3d& scale)
{
  return tripleText(scale.sx, scale.sy, scale.sz);
}

NyString valueToText(const NyGePoint2d& point)
{
  return pairText(point.x, point.y);
}

NyString valueToText(const NyGeVector2d& vector)
{
  return pairText(vector.x, vector.y);
}

NyString valueToText(const NyGeVector3d* vector)
{
  if (!vector || vector->isZeroLength(nyGeDefaultTol)) return NyString(L"Null");
  return valueToText(*vector);
}

NyString valueToText(NyGe::EntityKind kind)
{
  return nyGeEntityKindName(kind);
}

NyString valueToText(const double (&row)[4])
{
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "[%.1f %.1f %.1f %.1f]", snapCoordinate(row[0]),
                snapCoordinate(row[1]), snapCoordinate(row[2]), snapCoordinate(row[3]));
  return narrowText(buffer);
}

NyString valueToText(NyUInt32 colorRef)
{
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "r%d:g%d:b%d", static_cast<int>(colorRef & 0xFF),
                static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
  return narrowText(buffer);
}

namespace
{
NyString indexColorText(int index)
{
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "ACI %d", index);
  return narrowText(buffer);
}

NyString trueColorText(int red, int green, int blue)
{
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "ByColor r%d:g%d:b%d", red, green, blue);
  return narrowText(buffer);
}
} // namespace

NyString valueToText(const NyCmEntityColor& color)
{
  if (color.isByLayer()) return NyString(L"ByLayer");
  if (color.isByBlock()) return NyString(L"ByBlock");
  if (color.isForeground()) return NyString(L"Foreground");
  if (color.isNone()) return NyString(L"None");
  if (color.isByACI()) return indexColorText(color.colorIndex());
  if (color.isByColor()) return trueColorText(color.red(), color.green(), color.blue());
  return NyString(L"???");
}

NyString valueToText(const NyCmColor& color)
{
  if (color.isByLayer()) return NyString(L"ByLayer");
  if (color.isByBlock()) return NyString(L"ByBlock");
  if (color.isForeground()) return NyString(L"Foreground");
  if (color.isNone()) return NyString(L"None");
  if (color.isByACI()) return indexColorText(color.colorIndex());
  if (color.isByColor()) return trueColorText(color.red(), color.green(), color.blue());
  return NyString(L"???");
}

NyString valueToText(const NyCmTransparency& transparency)
{
  switch (transparency.method())
  {
  case NyCmTransparency::kByLayer:
    return NyString(L"ByLayer");
  case NyCmTransparency::kByBlock:
    return NyString(L"ByBlock");
  case NyCmTransparency::kByAlpha:
    if (transparency.alpha() == 0) return NyString(L"Clear");
    if (transparency.alpha() == 255) return NyString(L"Solid");
    return formatToText(NyString(L"ByAlpha %d"), static_cast<int>(transparency.alpha()));
  default:
    return NyString(L"???");
  }
}

NyString valueToText(const NyDbObjectId& id)
{
  if (id.isNull()) return NyString(L"Null");
  if (id.isErased()) return NyString(L"Erased");
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, false);
  if (const NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get()))
    return record->getName();
  if (const NyDbMlineStyle* style = NyDbMlineStyle::cast(object.get())) return style->name();
  if (NyDbPlaceHolder::cast(object.get()))
  {
    // Placeholders are the entries of the plot-style-name dictionary: their name is their key.
    NyDbDatabase* database = id.database();
    if (!database) return NyString();
    NyDbObjectPtr dictionary =
        database->getPlotStyleNameDictionaryId(true).safeOpenObject(NyDb::kForRead);
    const NyDbDictionary* names = NyDbDictionary::cast(dictionary.get());
    return names ? names->nameAt(id) : NyString();
  }
  if (const NyDbMaterial* material = NyDbMaterial::cast(object.get())) return material->name();
  return NyString(L"<") + object->isA()->name() + NyString(L">");
}

NyString valueToText(const NyDbHandle& handle)
{
  return NyString(L"[") + handle.ascii() + NyString(L"]");
}

NyString valueToText(const NyTimeStamp& stamp)
{
  NyString text;
  stamp.ctime(text);
  return text;
}

NyString valueToText(NyDb::DwgVersion version)
{
  return narrowText(dwgVersionHeaderName(version));
}

NyString valueToText(NyDb::UnitsValue units)
{
  return NyString(unitsDisplayName(units));
}

namespace
{
struct EnumName
{
  int value;
  const wchar_t* name;
};

template <std::size_t N> NyString enumName(const EnumName (&table)[N], int value)
{
  for (const EnumName& entry : table)
    if (entry.value == value) return NyString(entry.name);
  return NyString(L"???");
}

const EnumName kLineWeightNames[] = {
    {-3, L"kLnWtByLwDefault"}, {-2, L"kLnWtByBlock"}, {-1, L"kLnWtByLayer"}, {0, L"kLnWt000"},
    {5, L"kLnWt005"},          {9, L"kLnWt009"},      {13, L"kLnWt013"},     {15, L"kLnWt015"},
    {18, L"kLnWt018"},         {20, L"kLnWt020"},     {25, L"kLnWt025"},     {30, L"kLnWt030"},
    {35, L"kLnWt035"},         {40, L"kLnWt040"},     {50, L"kLnWt050"},     {53, L"kLnWt053"},
    {60, L"kLnWt060"},         {70, L"kLnWt070"},     {80, L"kLnWt080"},     {90, L"kLnWt090"},
    {100, L"kLnWt100"},        {106, L"kLnWt106"},    {120, L"kLnWt120"},    {140, L"kLnWt140"},
    {158, L"kLnWt158"},        {200, L"kLnWt200"},    {211, L"kLnWt211"}};

const EnumName kVisibilityNames[] = {{0, L"kVisible"}, {1, L"kInvisible"}};

const EnumName kPlotStyleNameTypeNames[] = {{0, L"kPlotStyleNameByLayer"},
                                            {1, L"kPlotStyleNameByBlock"},
                                            {2, L"kPlotStyleNameIsDictDefault"},
                                            {3, L"kPlotStyleNameById"}};

// The dumps name only the two plain visibilities; a silhouette edge reads "???".
const EnumName kGiVisibilityNames[] = {{0, L"kNyGiInvisible"}, {1, L"kNyGiVisible"}};

const EnumName kGiFillTypeNames[] = {{1, L"kNyGiFillAlways"}, {2, L"kNyGiFillNever"}};

const EnumName kGiArcTypeNames[] = {
    {0, L"kNyGiArcSimple"}, {1, L"kNyGiArcSector"}, {2, L"kNyGiArcChord"}};

const EnumName kGiOrientationNames[] = {
    {-1, L"kNyGiCounterClockwise"}, {0, L"kNyGiNoOrientation"}, {1, L"kNyGiClockwise"}};

const EnumName kXrefStatusNames[] = {{0, L"kXrfNotAnXref"},    {1, L"kXrfResolved"},
                                     {2, L"kXrfUnloaded"},     {3, L"kXrfUnreferenced"},
                                     {4, L"kXrfFileNotFound"}, {5, L"kXrfUnresolved"}};

const EnumName kShadePlotNames[] = {{0, L"kAsDisplayed"}, {1, L"kWireframe"},
                                    {2, L"kHidden"},      {3, L"kRendered"},
                                    {4, L"kVisualStyle"}, {5, L"kRenderPreset"}};

const EnumName kVertex2dNames[] = {{0, L"k2dVertex"},
                                   {1, L"k2dSplineCtlVertex"},
                                   {2, L"k2dSplineFitVertex"},
                                   {3, L"k2dCurveFitVertex"}};

const EnumName kVertex3dNames[] = {
    {0, L"k3dSimpleVertex"}, {1, L"k3dControlVertex"}, {2, L"k3dFitVertex"}};

const EnumName kPlanarityNames[] = {{0, L"kNonPlanar"}, {1, L"kPlanar"}, {2, L"kLinear"}};

// Both polyline enumerations share these names.
const EnumName kSegTypeNames[] = {
    {0, L"kLine"}, {1, L"kArc"}, {2, L"kCoincident"}, {3, L"kPoint"}, {4, L"kEmpty"}};

const EnumName kProjectionNames[] = {
    {0, L"kInheritProjection"}, {1, L"kPlanar"},       {2, L"kBox"},
    {3, L"kCylinder"},          {4, L"kSphere"},       {50, L"kDgnParametric"},
    {51, L"kDgnPlanar"},        {52, L"kDgnCylinder"}, {53, L"kDgnCylinderCapped"},
    {54, L"kDgnSphere"}};

const EnumName kTilingNames[] = {
    {0, L"kInheritTiling"}, {1, L"kTile"}, {2, L"kCrop"}, {3, L"kClamp"}, {4, L"kMirror"}};

const EnumName kAutoTransformNames[] = {
    {0, L"kInheritAutoTransform"}, {1, L"kNone"}, {2, L"kObject"}, {4, L"kModel"}};

const EnumName kShadowNames[] = {{0, L"kShadowsCastAndReceive"},
                                 {1, L"kShadowsDoesNotCast"},
                                 {2, L"kShadowsDoesNotReceive"},
                                 {3, L"kShadowsIgnore"}};
} // namespace

NyString valueToText(NyDb::LineWeight lineWeight)
{
  return enumName(kLineWeightNames, lineWeight);
}

NyString valueToText(NyDb::Visibility visibility)
{
  return enumName(kVisibilityNames, visibility);
}

NyString valueToText(NyDb::PlotStyleNameType type)
{
  return enumName(kPlotStyleNameTypeNames, type);
}

NyString valueToText(NyGiVisibility visibility)
{
  return enumName(kGiVisibilityNames, static_cast<NyUInt8>(visibility));
}

NyString valueToText(NyGiFillType fillType)
{
  return enumName(kGiFillTypeNames, fillType);
}

NyString valueToText(NyGiArcType arcType)
{
  return enumName(kGiArcTypeNames, arcType);
}

NyString valueToText(NyGiOrientationType orientation)
{
  return enumName(kGiOrientationNames, orientation);
}

NyString valueToText(NyDb::XrefStatus status)
{
  return enumName(kXrefStatusNames, status);
}

NyString valueToText(NyDbViewport::ShadePlotType type)
{
  return enumName(kShadePlotNames, type);
}

NyString valueToText(NyDbPlotSettings::ShadePlotType type)
{
  return enumName(kShadePlotNames, type);
}

NyString valueToText(NyDb::Vertex2dType type)
{
  return enumName(kVertex2dNames, type);
}

NyString valueToText(NyDb::Vertex3dType type)
{
  return enumName(kVertex3dNames, type);
}

NyString valueToText(NyDb::Planarity planarity)
{
  return enumName(kPlanarityNames, planarity);
}

NyString valueToText(NyDbPolyline::SegType type)
{
  return enumName(kSegTypeNames, type);
}

NyString valueToText(NyGiPolyline::SegType type)
{
  return enumName(kSegTypeNames, type);
}

NyString valueToText(NyGiMapper::Projection projection)
{
  return enumName(kProjectionNames, projection);
}

NyString valueToText(NyGiMapper::Tiling tiling)
{
  return enumName(kTilingNames, tiling);
}

NyString valueToText(NyGiMapper::AutoTransform autoTransform)
{
  return enumName(kAutoTransformNames, autoTransform);
}

NyString valueToText(NyGiSubEntityTraits::ShadowFlags flags)
{
  return enumName(kShadowNames, flags);
}

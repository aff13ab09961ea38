// ValueToText: short human-readable texts of kit values for the diagnostic dumps of the
// graphics stream and of drawing data.
//
// Each function takes a value and returns a new string; none writes anywhere. The texts are
// for people reading a dump: numbers are rounded and snapped so that no "-0.0" appears, long
// paths are shortened with "...", and empty texts show as two quotation marks.
#ifndef QV_VALUE_TO_TEXT_H
#define QV_VALUE_TO_TEXT_H

#include "Gi/NyGi.h"
#include "Gi/NyGiMapper.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "NyDb.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbUnitsConversion.h"
#include "NyDbPlotSettings.h"
#include "NyDbPolyline.h"
#include "NyDbVertex.h"
#include "NyDbViewport.h"
#include "NyGe.h"
#include "NyString.h"
#include "NyTypes.h"

#include <utility>

class NyCmColor;
class NyCmEntityColor;
class NyCmTransparency;
class NyDbHandle;
class NyDbObjectId;
class NyGePoint2d;
class NyGePoint3d;
class NyGeScale3d;
class NyGeVector2d;
class NyGeVector3d;
class NyTimeStamp;

// Values within 5.1e-5 of zero read 0.0; below 1e6 in magnitude "%.4f" without trailing
// zeros (one digit stays after the point); from 1e6 up, infinities and NaN "%.4E".
NyString valueToText(double value);
NyString angleToText(double radians); // the number text of the degrees, then "d"
NyString valueToText(int value);      // "%d"
NyString hexToText(NyUInt32 value);   // "%#x": 0 reads 0, 255 reads 0xff
NyString valueToText(bool value);     // "true" or "false"
NyString formatToText(const NyString& format, double value);
NyString formatToText(const NyString& format, int value);
NyString valueToText(const wchar_t* text);  // a null pointer reads ""
NyString valueToText(const NyString& text); // an empty text reads ""
// At most `maxLength` characters: the folders next to the last backslash give way to "...".
NyString shortenPath(const NyString& path, int maxLength);
// "{first second}" with the number texts of both.
NyString valueToText(const std::pair<double, double>& pair);
// "[a b c d]" of one matrix row, each value within 0.051 of zero snapped, "%.1f".
NyString valueToText(const double (&row)[4]);
// "[x y z]" and "[x y]", each coordinate within 0.051 of zero snapped, "%.1f".
NyString valueToText(const NyGePoint3d& point);
NyString valueToText(const NyGeVector3d& vector);
NyString valueToText(const NyGeScale3d& scale);
NyString valueToText(const NyGePoint2d& point);
NyString valueToText(const NyGeVector2d& vector);
// "Null" for a null pointer or a vector of zero length, else the vector's text.
NyString valueToText(const NyGeVector3d* vector);
NyString valueToText(NyGe::EntityKind kind); // "kEntity2d" ... "kSpunSurface", "???"
// A 32-bit colour reference, red in bits 0-7: "r%d:g%d:b%d".
NyString valueToText(NyUInt32 colorRef);

// "ByLayer", "ByBlock", "Foreground", "None", "ACI 5", "ByColor r255:g128:b0"; "???" for any
// other method. An index colour 256, 0, 7 or 257 reads as the method it stands for.
NyString valueToText(const NyCmEntityColor& color);
NyString valueToText(const NyCmColor& color);
// "ByLayer", "ByBlock", "Clear" (alpha 0), "Solid" (alpha 255), "ByAlpha %d"; "???" otherwise.
NyString valueToText(const NyCmTransparency& transparency);
// "Null", "Erased", or what the open object is: a table record or multiline style its name, a
// placeholder its key in the plot-style-name dictionary, anything else "<class name>". Opening
// errors pass to the caller.
NyString valueToText(const NyDbObjectId& id);
NyString valueToText(const NyDbHandle& handle); // "[hex]"
NyString valueToText(const NyTimeStamp& stamp); // ctime text on one line
NyString valueToText(NyDb::DwgVersion version); // "AC1015", ...; empty without a name
NyString valueToText(NyDb::UnitsValue units);   // "Inches", "Feet", ...

// Enumeration names: the identifier of the value ("kLnWt025"); "???" for an unlisted value.
NyString valueToText(NyDb::LineWeight lineWeight);
NyString valueToText(NyDb::Visibility visibility);
NyString valueToText(NyDb::PlotStyleNameType type);
NyString valueToText(NyGiVisibility visibility); // kNyGiSilhouette reads "???"
NyString valueToText(NyGiFillType fillType);
NyString valueToText(NyGiArcType arcType);
NyString valueToText(NyGiOrientationType orientation);
NyString valueToText(NyDb::XrefStatus status);
NyString valueToText(NyDbViewport::ShadePlotType type);
NyString valueToText(NyDbPlotSettings::ShadePlotType type);
NyString valueToText(NyDb::Vertex2dType type);
NyString valueToText(NyDb::Vertex3dType type);
NyString valueToText(NyDb::Planarity planarity);
NyString valueToText(NyDbPolyline::SegType type);
NyString valueToText(NyGiPolyline::SegType type);
// The mapper settings the traits dumper writes, and the shadow flags.
NyString valueToText(NyGiMapper::Projection projection);
NyString valueToText(NyGiMapper::Tiling tiling);
NyString valueToText(NyGiMapper::AutoTransform autoTransform);
NyString valueToText(NyGiSubEntityTraits::ShadowFlags flags);

#endif

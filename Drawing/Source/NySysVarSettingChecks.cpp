// NySysVarSettingChecks: the checks of the variables set by name that the drawing header does not
// hold: the host's settings and the variables of the active viewport, the current layout and the
// current visual style.
#include "NySysVarValidator.h"

#include "NyDbDatabase.h"
#include "NyResBuf.h"

namespace
{
enum class Kind
{
  kSigned16,
  kUnsigned16,
  kSigned32,
  kSigned8,
  kUnsigned8,
  kReal,
  kLineWeight,
  kLayout,
  kTextStyle
};

struct Check
{
  const wchar_t* name;
  Kind kind;
  double lower;
  double upper;
};

// Each name as the registry spells it (mixed case for some host settings).
const Check kChecks[] = {
    {L"PLOTTRANSPARENCYOVERRIDE", Kind::kUnsigned16, 0, 2},
    {L"COORDS", Kind::kSigned16, 0, 3},
    {L"DRAGMODE", Kind::kSigned16, 0, 2},
    {L"OSMODE", Kind::kSigned16, 0, 32767},
    {L"PICKBOX", Kind::kSigned16, 0, 50},
    {L"APERTURE", Kind::kSigned16, 1, 50},
    {L"PICKADD", Kind::kSigned16, 0, 2},
    {L"PICKSTYLE", Kind::kSigned16, 0, 3},
    {L"LWDISPSCALE", Kind::kReal, 0.1, 1},
    {L"LWDEFAULT", Kind::kLineWeight, 0, 0},
    {L"PLINETYPE", Kind::kSigned16, 0, 2},
    {L"PROXYSHOW", Kind::kSigned32, 0, 2},
    {L"GRIPHOVER", Kind::kSigned16, 1, 255},
    {L"GRIPOBJLIMIT", Kind::kSigned16, 0, 32767},
    {L"GRIPTIPS", Kind::kSigned16, 0, 1},
    {L"HPASSOC", Kind::kSigned16, 0, 1},
    {L"LOGFILEMODE", Kind::kSigned16, 0, 1},
    {L"SILHGENMODE", Kind::kSigned16, 0, 1},
    {L"SMOOTHMESHCONVERT", Kind::kSigned16, 0, 3},
    {L"SILHWIDTH", Kind::kSigned16, -4, 211},
    {L"FIELDDISPLAY", Kind::kSigned16, 0, 1},
    {L"UCSVIEW", Kind::kSigned16, 0, 1},
    {L"GRIPBLOCK", Kind::kSigned16, 0, 1},
    {L"GRIPCOLOR", Kind::kSigned16, 1, 255},
    {L"GRIPCONTOUR", Kind::kSigned16, 1, 255},
    {L"GRIPDYNCOLOR", Kind::kSigned16, 1, 255},
    {L"GRIPHOT", Kind::kSigned16, 1, 255},
    {L"GRIPS", Kind::kSigned16, 0, 1},
    {L"GRIPSIZE", Kind::kSigned16, 1, 255},
    {L"SAVEFIDELITY", Kind::kSigned16, 0, 1},
    {L"OLEQUALITY", Kind::kUnsigned8, 0, 3},
    {L"OLEHIDE", Kind::kSigned8, 0, 3},
    {L"ISAVEPERCENT", Kind::kSigned16, 0, 100},
    {L"DEMANDLOAD", Kind::kSigned16, 0, 3},
    {L"LAYLOCKFADECTL", Kind::kSigned16, -90, 90},
    {L"THUMBSIZE", Kind::kSigned16, 0, 8},
    {L"PUBLISHHATCH", Kind::kSigned16, 0, 1},
    {L"OPENPARTIAL", Kind::kSigned16, 0, 1},
    {L"PLINECONVERTMODE", Kind::kSigned16, 0, 1},
    {L"XFADECTL", Kind::kSigned16, 0, 90},
    {L"XDWGFADECTL", Kind::kSigned16, -90, 90},
    {L"PARAMETERCOPYMODE", Kind::kSigned16, 0, 4},
    {L"OBJECTISOLATIONMODE", Kind::kSigned16, 0, 1},
    {L"ARRAYTYPE", Kind::kSigned16, 0, 2},
    {L"POINTCLOUDAUTOUPDATE", Kind::kSigned16, 0, 1},
    {L"POINTCLOUDDENSITY", Kind::kSigned16, 1, 100},
    {L"POINTCLOUDLOCK", Kind::kSigned16, 0, 1},
    {L"POINTCLOUDRTDENSITY", Kind::kSigned16, 1, 100},
    {L"ARRAYASSOCIATIVITY", Kind::kSigned16, 0, 1},
    {L"POINTCLOUDBOUNDARY", Kind::kSigned16, 0, 1},
    {L"TEXTALIGNMODE", Kind::kSigned16, 0, 11},
    {L"LINESMOOTHING", Kind::kSigned16, 0, 1},
    {L"HPLINETYPE", Kind::kSigned16, 0, 1},
    {L"POINTCLOUDPOINTMAXLEGACY", Kind::kSigned32, 1500000, 10000000},
    {L"POINTCLOUDLOD", Kind::kSigned16, 1, 10},
    {L"REVCLOUDCREATEMODE", Kind::kSigned16, 0, 2},
    {L"REVCLOUDGRIPS", Kind::kSigned16, 0, 1},
    {L"SELECTIONEFFECTCOLOR", Kind::kSigned16, 0, 255},
    {L"SELECTIONEFFECT", Kind::kSigned16, 0, 1},
    {L"IMAGEHLT", Kind::kSigned16, 0, 1},
    {L"HPSMOOTHEVALUATE", Kind::kSigned16, 0, 32767},
    {L"AcisSaveAsMode", Kind::kSigned16, 0, 1},
    {L"AcisProxyMode", Kind::kSigned8, 0, 1},
    {L"XREFREGAPPCTL", Kind::kSigned16, 0, 1},
    {L"TRACEPAPERCTL", Kind::kUnsigned8, 0, 50},
    {L"TRACEFADECTL", Kind::kUnsigned8, 0, 90},
    {L"TRACEOSNAP", Kind::kUnsigned8, 0, 1},
    {L"BINDTYPE", Kind::kSigned16, 0, 1},
    // Variables of the viewport, layout and visual style.
    {L"CTAB", Kind::kLayout, 0, 0},
    {L"TEXTSTYLE", Kind::kTextStyle, 0, 0},
    {L"NAVVCUBEDISPLAY", Kind::kSigned16, 0, 3},
    {L"DEFAULTLIGHTING", Kind::kSigned16, 0, 1},
    {L"DEFAULTLIGHTINGTYPE", Kind::kSigned16, 0, 1},
};

// The item's integer in the variable's own width and sign.
NyInt64 narrowed(NyInt64 value, Kind kind)
{
  switch (kind)
  {
  case Kind::kSigned16:
    return static_cast<NyInt16>(value);
  case Kind::kUnsigned16:
    return static_cast<NyUInt16>(value);
  case Kind::kSigned8:
    return static_cast<NyInt8>(value);
  case Kind::kUnsigned8:
    return static_cast<NyUInt8>(value);
  default:
    return static_cast<NyInt32>(value);
  }
}
} // namespace

void nyDbCheckVariableSetByName(const NyString& name, NyDbDatabase* database, const NyResBuf* value)
{
  for (const Check& check : kChecks)
  {
    if (name.iCompare(check.name) != 0) continue;
    const NySysVarValidator v(check.name, database);
    switch (check.kind)
    {
    case Kind::kReal:
      v.realRange(value->getDouble(), check.lower, check.upper);
      return;
    case Kind::kLineWeight:
      v.lineWeight(static_cast<NyInt32>(nyDbResBufInteger(value)), true);
      return;
    case Kind::kLayout:
      v.dictionaryMember(value->getObjectId(database),
                         database ? database->getLayoutDictionaryId(true) : NyDbObjectId(), false);
      return;
    case Kind::kTextStyle:
      v.tableMember(value->getObjectId(database),
                    database ? database->getTextStyleTableId() : NyDbObjectId(), false);
      return;
    default:
      v.intRange(narrowed(nyDbResBufInteger(value), check.kind), static_cast<int>(check.lower),
                 static_cast<int>(check.upper));
      return;
    }
  }
}

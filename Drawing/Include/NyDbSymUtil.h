// NyDbSymUtil: validation and repair of symbol names, the kit's well-known record and dictionary
// names, and lookups of standard records.
//
// A name is valid when every character is allowed at its position: in the extended set of
// current drawings (up to 255 characters) or the smaller pre-extended set of older drawings (up
// to 31). Repair replaces each refused character by a substitute, optionally behind the prefix
// "$QS_SYMUTILREPAIR_GENERATED(n)_" with a number that counts repairs per database for the life
// of the process (the core module's shut-down empties the counters). Repairs run on the thread
// that owns the database.
#ifndef NY_DB_SYM_UTIL_H
#define NY_DB_SYM_UTIL_H

#include "NyDbObjectId.h"
#include "NyString.h"

class NyDbDatabase;

namespace NyDbSymUtil
{
// The well-known names, in the kit's order.
enum WellKnownName
{
  kAcadName,
  kModelSpaceName,
  kModelSpaceR12Name,
  kPaperSpaceName,
  kPaperSpaceR12Name,
  kDefpointsName,
  kLayerZeroName,
  kConstraintsLayerName,
  kSystemLightsLayerName,
  kByBlockName,
  kByLayerName,
  kContinuousName,
  kStandardName,
  kImperial24Name,
  kMetric50Name,
  kIso25Name,
  kActiveName,
  kNormalName,
  kGlobalName,
  kBackgroundDictName,
  kGroupDictName,
  kPlotStyleNameDictName,
  kLayoutDictName,
  kMLineStyleDictName,
  kPlotSettingsDictName,
  kColorDictName,
  kMaterialDictName,
  kTableStyleDictName,
  kMLeaderStyleDictName,
  kVisualStyleDictName,
  kDetailViewStyleDictName,
  kSectionViewStyleDictName,
  kSectionManagerName,
  kScaleListDictName,
  kRenderSettingsName,
  kRenderPlotSettingsName,
  kRenderGlobalName,
  kRenderEnvironmentName,
  kRenderActiveSettingsName,
  kRenderEntriesName,
  kRenderRapidRTSettingsName,
  kRenderActiveRapidRTSettingsName,
  kVbaName,
  kImageDictName,
  kWipeoutVarsName,
  kImageVarsName,
  kMaterialMapperName,
  kMaterialMapper2Name,
  kAnnotationScalesName,
  kAnnotationScaleViewCollectionName,
  kNamedPathName,
  kMotionName,
  kRecomposeDataName,
  kBlockRepTagName,
  kPointCloudDictName,
  kPerSubentMgrName,
  kAssocPersSubentManagerName,
  kContextDataManagerName,
  kLayoutThumbnailName,
  kLayoutSelfRefName,
  kPointCloudExDictName,
  kAnnotationScaleReactorManagerName,
  kWellKnownNameCount
};
// The constant of a well-known name (a static string that is never freed).
const NyString& wellKnownName(WellKnownName name);

// eOk when every character is valid in the extended (pre-extended) set, else eInvalidInput; an
// empty name is invalid. The database is not used.
NyResult checkSymbolName(const NyString& name, const NyDbDatabase* database = nullptr,
                         bool allowVerticalBar = false);
NyResult checkPreExtendedSymbolName(const NyString& name, const NyDbDatabase* database = nullptr,
                                    bool allowVerticalBar = false);
// The repaired name (the name itself when valid). eInvalidInput for an empty name; the
// pre-extended repair upper-cases a name it repairs, cuts the result to 31 characters and
// answers eStringTooLong for a name longer than that.
NyResult repairSymbolName(NyString& result, const NyString& name, NyDbDatabase* database,
                          bool allowVerticalBar = false, wchar_t substitute = L'_',
                          bool insertPrefix = true);
NyResult repairPreExtendedSymbolName(NyString& result, const NyString& name, NyDbDatabase* database,
                                     bool allowVerticalBar = false, wchar_t substitute = L'_',
                                     bool insertPrefix = true);
// The length limits (255 and 2041 extended, 31 and 249 pre-extended); answers `flag` for the
// extended set and true otherwise.
bool symbolNameLimits(int& maxLength, int& secondLimit, bool flag, bool extended);

// The index of the first character the set refuses, -1 when all are valid (only the first 4096
// characters are examined; an empty name gives 0).
int firstInvalidCharacter(const NyString& name, bool allowVerticalBar, bool extended);
// Empties the repair counters of all databases.
void resetRepairNumbers();

// The multiline style "Standard" of the database (NyError(eInvalidDrawing) when its multiline
// style dictionary is empty).
NyDbObjectId standardMLineStyleId(NyDbDatabase* database);
// The database's cached ids of the standard text and dimension styles, looked up when null.
const NyDbObjectId& textStyleStandardId(NyDbDatabase* database);
const NyDbObjectId& dimStyleStandardId(NyDbDatabase* database);
// The layer of that name, made when absent; null for "." and when making it fails.
NyDbObjectId getOrCreateLayer(NyDbDatabase* database, const NyString& name);
} // namespace NyDbSymUtil

#endif

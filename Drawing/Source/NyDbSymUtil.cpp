// NyDbSymUtil: the character sets of symbol names, their validation and repair with numbered
// prefixes, the well-known names and the standard-record lookups.
#include "NyDbSymUtil.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyErrorContext.h"
#include "NySharedPtr.h"

#include <cwctype>
#include <map>

namespace
{
struct Range
{
  NyUInt32 first;
  NyUInt32 last;
};
struct PositionRange
{
  NyUInt32 mask;
  NyUInt32 first;
  NyUInt32 last;
};

// Position masks: first, middle and last character; the same three shifted by 3 when the
// vertical bar is allowed.
const NyUInt32 kFirst = 1, kMiddle = 2, kLast = 4;

// Characters of current drawings: every printable ASCII character but the space and
// "*,/:;<=>?\`| come back through the position list), and most of the rest up to U+FFFF.
const Range kExtendedRanges[] = {
    {0x21, 0x21},     {0x23, 0x29},     {0x2b, 0x2b},     {0x2d, 0x2e},     {0x30, 0x39},
    {0x40, 0x5b},     {0x5d, 0x5f},     {0x61, 0x7b},     {0x7d, 0x7e},     {0xa0, 0x5ff},
    {0x604, 0x6dc},   {0x6de, 0x70e},   {0x710, 0x17b3},  {0x17b6, 0x200a}, {0x2010, 0x2029},
    {0x202f, 0x205f}, {0x2065, 0x2069}, {0x2070, 0x2070}, {0x2072, 0x207e}, {0x2080, 0x208f},
    {0x2095, 0x2101}, {0x2103, 0x2106}, {0x2108, 0x2109}, {0x2114, 0x2114}, {0x2116, 0x2118},
    {0x211e, 0x2123}, {0x2125, 0x2125}, {0x2127, 0x2127}, {0x2129, 0x2129}, {0x212e, 0x212e},
    {0x213a, 0x213b}, {0x2140, 0x2144}, {0x214a, 0x214d}, {0x214f, 0x217f}, {0x2189, 0x2bff},
    {0x2c2f, 0x2c2f}, {0x2c5f, 0x2c5f}, {0x2c70, 0x2c70}, {0x2c7e, 0x2c7f}, {0x2ce5, 0x2cff},
    {0x2d26, 0x2d2f}, {0x2d66, 0x2d6e}, {0x2d70, 0x2d7f}, {0x2d97, 0x2d9f}, {0x2da7, 0x2da7},
    {0x2daf, 0x2daf}, {0x2db7, 0x2db7}, {0x2dbf, 0x2dbf}, {0x2dc7, 0x2dc7}, {0x2dcf, 0x2dcf},
    {0x2dd7, 0x2dd7}, {0x2ddf, 0xd7ff}, {0xe000, 0xfefe}, {0xff00, 0xfff8}, {0xfffc, 0xffff}};
const PositionRange kExtendedPositions[] = {{2, 0x20, 0x20}, {16, 0x7c, 0x7c}};

// Characters of older drawings: $ - digits letters _ in ASCII and the letters and digits of
// other scripts.
const Range kPreExtendedRanges[] = {
    {0x24, 0x24},     {0x2d, 0x2d},     {0x30, 0x39},     {0x41, 0x5a},     {0x5f, 0x5f},
    {0x61, 0x7a},     {0xaa, 0xaa},     {0xb2, 0xb3},     {0xb5, 0xb5},     {0xb9, 0xba},
    {0xc0, 0xd6},     {0xd8, 0xf6},     {0xf8, 0x2b8},    {0x386, 0x386},   {0x388, 0x38a},
    {0x38c, 0x38c},   {0x38e, 0x3a1},   {0x3a3, 0x3ce},   {0x400, 0x481},   {0x48a, 0x523},
    {0x531, 0x556},   {0x561, 0x587},   {0x5d0, 0x5ea},   {0x621, 0x64a},   {0x660, 0x669},
    {0x3041, 0x3096}, {0x30a1, 0x30fa}, {0x4e00, 0x9fc3}, {0xac00, 0xd7a3}, {0xff10, 0xff19},
    {0xff21, 0xff3a}, {0xff41, 0xff5a}, {0xffc2, 0xffc7}, {0xffca, 0xffcf}, {0xffd2, 0xffd7},
    {0xffda, 0xffdc}};
const PositionRange kPreExtendedPositions[] = {{16, 0x7c, 0x7c}};

struct CharacterSet
{
  const Range* ranges;
  size_t rangeCount;
  const PositionRange* positions;
  size_t positionCount;
};
const CharacterSet kExtended = {kExtendedRanges, sizeof(kExtendedRanges) / sizeof(Range),
                                kExtendedPositions, 2};
const CharacterSet kPreExtended = {kPreExtendedRanges, sizeof(kPreExtendedRanges) / sizeof(Range),
                                   kPreExtendedPositions, 1};

int firstInvalid(const NyString& name, bool allowVerticalBar, const CharacterSet& set)
{
  const int length = name.getLength();
  if (length == 0) return 0;
  const wchar_t* text = name.c_str();
  const int scanned = length < 4096 ? length : 4096;
  const NyUInt32 shift = allowVerticalBar ? 3 : 0;
  for (int i = 0; i < scanned; ++i)
  {
    const NyUInt32 position = i == 0 ? kFirst : (i == length - 1 ? kLast : kMiddle);
    const NyUInt32 mask = (position << shift) | (allowVerticalBar ? position : 0);
    const NyUInt32 ch = static_cast<NyUInt32>(text[i]);
    bool valid = false;
    for (size_t r = 0; r < set.rangeCount && !valid; ++r)
      valid = ch >= set.ranges[r].first && ch <= set.ranges[r].last;
    for (size_t p = 0; p < set.positionCount && !valid; ++p)
      valid = (set.positions[p].mask & mask) != 0 && ch >= set.positions[p].first &&
              ch <= set.positions[p].last;
    if (!valid) return i;
  }
  return -1;
}

// White space at either end goes after each replacement.
void trimWhiteSpace(NyString& text)
{
  int start = 0, end = text.getLength();
  const wchar_t* chars = text.c_str();
  while (start < end && std::iswspace(static_cast<wint_t>(chars[start])))
    ++start;
  while (end > start && std::iswspace(static_cast<wint_t>(chars[end - 1])))
    --end;
  if (start > 0 || end < text.getLength()) text = text.mid(start, end - start);
}

NyString replaceInvalid(const NyString& name, wchar_t substitute, bool allowVerticalBar,
                        const CharacterSet& set)
{
  NyString text = name;
  int index;
  while (!text.isEmpty() && (index = firstInvalid(text, allowVerticalBar, set)) >= 0)
  {
    text.setAt(index, substitute);
    trimWhiteSpace(text);
  }
  return text;
}

typedef std::map<const NyDbDatabase*, NyInt32> RepairNumbers;
NySharedPtr<RepairNumbers> g_repairNumbers;

NyInt32 nextRepairNumber(const NyDbDatabase* database)
{
  if (!g_repairNumbers) g_repairNumbers = NySharedPtr<RepairNumbers>(new RepairNumbers());
  NyInt32& counter = (*g_repairNumbers)[database];
  if (counter == 0) counter = 1;
  return counter++;
}

NyString makeRepairedName(const NyString& name, NyDbDatabase* database, wchar_t substitute,
                          bool insertPrefix, bool allowVerticalBar, const CharacterSet& set)
{
  NyString text;
  if (database && insertPrefix)
  {
    // Message 541 is the prefix's text in the host's message table.
    text = nyFormatMessage(541, nullptr);
    NyString number;
    number.format(L"(%d)_", nextRepairNumber(database));
    text += number;
  }
  text += name;
  return replaceInvalid(text, substitute, allowVerticalBar, set);
}

const NyStaticString kWellKnownNames[] = {
    NyStaticString(NyDbNames::kAcad),
    NyStaticString(NyDbNames::kModelSpace),
    NyStaticString(NyDbNames::kModelSpaceR12),
    NyStaticString(NyDbNames::kPaperSpace),
    NyStaticString(NyDbNames::kPaperSpaceR12),
    NyStaticString(NyDbNames::kDefpoints),
    NyStaticString(NyDbNames::kLayerZero),
    NyStaticString(NyDbNames::kConstraintsLayer),
    NyStaticString(NyDbNames::kSystemLightsLayer),
    NyStaticString(NyDbNames::kByBlock),
    NyStaticString(NyDbNames::kByLayer),
    NyStaticString(NyDbNames::kContinuous),
    NyStaticString(NyDbNames::kStandard),
    NyStaticString(NyDbNames::kImperial24),
    NyStaticString(NyDbNames::kMetric50),
    NyStaticString(NyDbNames::kIso25),
    NyStaticString(NyDbNames::kActive),
    NyStaticString(NyDbNames::kNormal),
    NyStaticString(NyDbNames::kGlobal),
    NyStaticString(NyDbNames::kBackgroundDict),
    NyStaticString(NyDbNames::kGroupDict),
    NyStaticString(NyDbNames::kPlotStyleNameDict),
    NyStaticString(NyDbNames::kLayoutDict),
    NyStaticString(NyDbNames::kMLineStyleDict),
    NyStaticString(NyDbNames::kPlotSettingsDict),
    NyStaticString(NyDbNames::kColorDict),
    NyStaticString(NyDbNames::kMaterialDict),
    NyStaticString(NyDbNames::kTableStyleDict),
    NyStaticString(NyDbNames::kMLeaderStyleDict),
    NyStaticString(NyDbNames::kVisualStyleDict),
    NyStaticString(NyDbNames::kDetailViewStyleDict),
    NyStaticString(NyDbNames::kSectionViewStyleDict),
    NyStaticString(NyDbNames::kSectionManager),
    NyStaticString(NyDbNames::kScaleListDict),
    NyStaticString(NyDbNames::kRenderSettingsDict),
    NyStaticString(NyDbNames::kRenderPlotSettings),
    NyStaticString(NyDbNames::kRenderGlobal),
    NyStaticString(NyDbNames::kRenderEnvironment),
    NyStaticString(NyDbNames::kRenderActiveSettings),
    NyStaticString(NyDbNames::kRenderEntries),
    NyStaticString(NyDbNames::kRenderRapidRTSettings),
    NyStaticString(NyDbNames::kRenderActiveRapidRTSettings),
    NyStaticString(NyDbNames::kVba),
    NyStaticString(NyDbNames::kImageDict),
    NyStaticString(NyDbNames::kWipeoutVars),
    NyStaticString(NyDbNames::kImageVars),
    NyStaticString(NyDbNames::kMaterialMapper),
    NyStaticString(NyDbNames::kMaterialMapper2),
    NyStaticString(NyDbNames::kAnnotationScales),
    NyStaticString(NyDbNames::kAnnotationScaleViewCollection),
    NyStaticString(NyDbNames::kNamedPath),
    NyStaticString(NyDbNames::kMotion),
    NyStaticString(NyDbNames::kRecomposeData),
    NyStaticString(NyDbNames::kBlockRepTag),
    NyStaticString(NyDbNames::kPointCloudDict),
    NyStaticString(NyDbNames::kPerSubentMgr),
    NyStaticString(NyDbNames::kAssocPersSubentManager),
    NyStaticString(NyDbNames::kContextDataManager),
    NyStaticString(NyDbNames::kLayoutThumbnail),
    NyStaticString(NyDbNames::kLayoutSelfRef),
    NyStaticString(NyDbNames::kPointCloudExDict),
    NyStaticString(NyDbNames::kAnnotationScaleReactorManager)};
static_assert(sizeof(kWellKnownNames) / sizeof(kWellKnownNames[0]) ==
                  NyDbSymUtil::kWellKnownNameCount,
              "one constant per well-known name");
} // namespace

namespace NyDbSymUtil
{
const NyString& wellKnownName(WellKnownName name)
{
  if (name < 0 || name >= kWellKnownNameCount) throw NyError(eInvalidIndex);
  return kWellKnownNames[name];
}

int firstInvalidCharacter(const NyString& name, bool allowVerticalBar, bool extended)
{
  return firstInvalid(name, allowVerticalBar, extended ? kExtended : kPreExtended);
}

NyResult checkSymbolName(const NyString& name, const NyDbDatabase*, bool allowVerticalBar)
{
  return firstInvalid(name, allowVerticalBar, kExtended) < 0 ? eOk : eInvalidInput;
}

NyResult checkPreExtendedSymbolName(const NyString& name, const NyDbDatabase*,
                                    bool allowVerticalBar)
{
  return firstInvalid(name, allowVerticalBar, kPreExtended) < 0 ? eOk : eInvalidInput;
}

NyResult repairSymbolName(NyString& result, const NyString& name, NyDbDatabase* database,
                          bool allowVerticalBar, wchar_t substitute, bool insertPrefix)
{
  result = name;
  if (name.isEmpty()) return eInvalidInput;
  if (firstInvalid(name, allowVerticalBar, kExtended) >= 0)
    result =
        makeRepairedName(name, database, substitute, insertPrefix, allowVerticalBar, kExtended);
  return eOk;
}

NyResult repairPreExtendedSymbolName(NyString& result, const NyString& name, NyDbDatabase* database,
                                     bool allowVerticalBar, wchar_t substitute, bool insertPrefix)
{
  result = NyString();
  if (name.isEmpty()) return eInvalidInput;
  NyResult status = eOk;
  if (name.getLength() > 31)
    status = eStringTooLong;
  else
    result = name;
  if (firstInvalid(name, allowVerticalBar, kPreExtended) >= 0)
  {
    NyString upper = name;
    upper.makeUpper();
    result =
        makeRepairedName(upper, database, substitute, insertPrefix, allowVerticalBar, kPreExtended);
  }
  if (result.isEmpty() && status == eStringTooLong) result = name;
  if (result.getLength() > 31) result = result.left(31);
  return status;
}

bool symbolNameLimits(int& maxLength, int& secondLimit, bool flag, bool extended)
{
  maxLength = extended ? 255 : 31;
  secondLimit = maxLength * 8 + 1;
  return extended ? flag : true;
}

void resetRepairNumbers()
{
  g_repairNumbers = NySharedPtr<RepairNumbers>();
}

NyDbObjectId standardMLineStyleId(NyDbDatabase* database)
{
  NyDbObjectId id = database->getMLStyleDictionaryId(true);
  NyDbDictionaryPtr styles(id.safeOpenObject().get());
  if (styles->numEntries() == 0) throw NyError(eInvalidDrawing);
  return styles->getAt(wellKnownName(kStandardName));
}

const NyDbObjectId& textStyleStandardId(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_textStyleStandardId.isNull())
  {
    NyDbSymbolTablePtr table(db->m_textStyleTableId.safeOpenObject().get());
    db->m_textStyleStandardId = table->getAt(wellKnownName(kStandardName));
  }
  return db->m_textStyleStandardId;
}

const NyDbObjectId& dimStyleStandardId(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_dimStyleStandardId.isNull())
  {
    NyDbSymbolTablePtr table(db->m_dimStyleTableId.safeOpenObject().get());
    db->m_dimStyleStandardId =
        table->getAt(wellKnownName(db->m_MEASUREMENT != 0 ? kIso25Name : kStandardName));
  }
  return db->m_dimStyleStandardId;
}

NyDbObjectId getOrCreateLayer(NyDbDatabase* database, const NyString& name)
{
  if (name == NyString(L".")) return NyDbObjectId();
  NyDbSymbolTablePtr table(database->getLayerTableId().safeOpenObject().get());
  NyDbObjectId id = table->getAt(name);
  if (!id.isNull()) return id;
  try
  {
    table->upgradeOpen();
    NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
    layer->setName(name);
    return table->add(layer.get());
  }
  catch (const NyError&)
  {
    return NyDbObjectId();
  }
}
} // namespace NyDbSymUtil

// NySysVarInfo: the by-name descriptors of the header variables, their dictionaries in the system
// registry, the value converters and the flag and byte translators.
#include "NySysVarInfo.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbArrowheads.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFiler.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyCodePage.h"
#include "NyError.h"
#include "NyMutex.h"
#include "NyResBuf.h"
#include "NyRxDictionaryImpl.h"
#include "NyRxRegistry.h"
#include "NySysVarValidator.h"
#include "NyTimeStamp.h"

#include <cmath>
#include <type_traits>

namespace
{
const wchar_t kSysVarDictKey[] = L"NYDB_SYSVARDICT";
const wchar_t kSetVarDictKey[] = L"NYDB_SETVARDICT";

typedef NyRxObjectImpl<NyRxDictionaryImpl<NyString::lessnocase, NyMutex>,
                       NyRxDictionaryImpl<NyString::lessnocase, NyMutex>>
    SysVarDictionary;

NyRxDictionary* g_pSysVarDict = nullptr;

template <class T> T fromResBuf(const NyDbDatabase* database, const NyResBuf* item)
{
  if constexpr (std::is_same_v<T, bool>)
    return nyDbResBufInteger(item) != 0;
  else if constexpr (std::is_integral_v<T>)
    return static_cast<T>(nyDbResBufInteger(item));
  else if constexpr (std::is_same_v<T, double>)
    return item->getDouble();
  else if constexpr (std::is_same_v<T, NyGePoint3d>)
    return item->getPoint3d();
  else if constexpr (std::is_same_v<T, NyGePoint2d>)
  {
    const NyGePoint3d point = item->getPoint3d();
    return NyGePoint2d(point.x, point.y);
  }
  else if constexpr (std::is_same_v<T, NyDbObjectId>)
    return item->getObjectId(const_cast<NyDbDatabase*>(database));
  else if constexpr (std::is_same_v<T, NyCmColor>)
    return item->getColor();
  else
    return item->getString();
}

// The form a variable is read in, by its name and type.
enum class Shape
{
  kPlain,
  kAngle,
  kFlag,   // a bool read as 5003
  kSwitch, // a bool read as 290, translated by sysVarTranslateSwitch
  kShort,  // a 32-bit setting read as its low 16 bits
};

template <class T, T (NyDbDatabase::*Get)() const, Shape S>
NyResBufPtr getVar(const NyDbDatabase* database)
{
  if (!database) return NyResBufPtr();
  NyResBufPtr item = NyResBuf::newRb();
  const T value = (database->*Get)();
  if constexpr (S == Shape::kAngle)
    nyDbAngleToResBuf(value, item.get());
  else if constexpr (S == Shape::kFlag)
    nySetFlagResBuf(value, item.get());
  else if constexpr (S == Shape::kShort)
    nyDbShortSettingToResBuf(value, item.get());
  else if constexpr (std::is_same_v<T, NyUInt8>)
    nyDbValueToResBuf(static_cast<NyInt8>(value), item.get());
  else
    nyDbValueToResBuf(value, item.get());
  return item;
}

template <class T, void (NyDbDatabase::*Set)(typename NyDbHeaderArg<T>::type)>
void setVar(NyDbDatabase* database, const NyResBuf* item)
{
  (database->*Set)(fromResBuf<T>(database, item));
}

template <NyTimeStamp NyDbHeaderVars::*Field> NyResBufPtr getDate(const NyDbDatabase* database)
{
  if (!database) return NyResBufPtr();
  NyResBufPtr item = NyResBuf::newRb();
  nyDbValueToResBuf(database->dbImpl()->*Field, item.get());
  return item;
}

NyResBufPtr getCodePage(const NyDbDatabase* database)
{
  if (!database) return NyResBufPtr();
  NyResBufPtr item = NyResBuf::newRb();
  nyDbShortSettingToResBuf(database->dbImpl()->m_DWGCODEPAGE, item.get());
  return item;
}

bool isOneOf(const wchar_t* name, std::initializer_list<const wchar_t*> names)
{
  for (const wchar_t* candidate : names)
    if (NyString(candidate) == name) return true;
  return false;
}

template <class T> Shape shapeOf(const wchar_t* name)
{
  if constexpr (std::is_same_v<T, bool>)
    return isOneOf(name, {L"DIMSHO",   L"LWDISPLAY",      L"INTERSECTIONDISPLAY",
                          L"HIDETEXT", L"REALWORLDSCALE", L"DIMALT",
                          L"DIMLIM",   L"DIMSAH",         L"DIMSD1",
                          L"DIMSD2",   L"DIMSE1",         L"DIMSE2",
                          L"DIMSOXD",  L"DIMTIH",         L"DIMTIX",
                          L"DIMTOFL",  L"DIMTOH",         L"DIMTOL",
                          L"DIMUPT",   L"DIMFXLON",       L"DIMTXTDIRECTION"})
               ? Shape::kSwitch
               : Shape::kFlag;
  else if constexpr (std::is_same_v<T, double>)
    return NyString(L"ANGBASE") == name ? Shape::kAngle : Shape::kPlain;
  else if constexpr (std::is_same_v<T, NyInt32>)
    return NyString(L"LOFTPARAM") == name ? Shape::kPlain : Shape::kShort;
  else
    return Shape::kPlain;
}

void put(NyRxDictionary* dictionary, const wchar_t* name, NySysVarGetFunc getter,
         NySysVarSetFunc setter, NySysVarConvertFunc converter)
{
  NySysVarInfo* info = new NyRxObjectImpl<NySysVarInfo, NySysVarInfo>();
  info->m_getter = getter;
  info->m_setter = setter;
  info->m_converter = converter;
  dictionary->putAt(NyString(name), info);
  info->release();
}

// The translators between ids or codes and the names a user reads.
NySysVarConvertFunc namedTranslator(const wchar_t* name)
{
  static const struct
  {
    const wchar_t* name;
    NySysVarConvertFunc translator;
  } kNamed[] = {{L"CLAYER", &sysVarTranslateLayer},
                {L"CELTYPE", &sysVarTranslateLinetype},
                {L"DIMLTYPE", &sysVarTranslateLinetype},
                {L"DIMLTEX1", &sysVarTranslateLinetype},
                {L"DIMLTEX2", &sysVarTranslateLinetype},
                {L"DIMSTYLE", &sysVarTranslateDimStyle},
                {L"TEXTSTYLE", &sysVarTranslateTextStyle},
                {L"DIMTXSTY", &sysVarTranslateTextStyle},
                {L"UCSBASE", &sysVarTranslateUcs},
                {L"PUCSBASE", &sysVarTranslateUcs},
                {L"CMATERIAL", &sysVarTranslateMaterial},
                {L"INTERFEREOBJVS", &sysVarTranslateVisualStyle},
                {L"INTERFEREVPVS", &sysVarTranslateVisualStyle},
                {L"DRAGVS", &sysVarTranslateVisualStyle},
                {L"CTABLESTYLE", &sysVarTranslateTableStyle},
                {L"CMLEADERSTYLE", &sysVarTranslateMLeaderStyle},
                {L"CVIEWDETAILSTYLE", &sysVarTranslateDetailViewStyle},
                {L"CVIEWSECTIONSTYLE", &sysVarTranslateSectionViewStyle},
                {L"DIMDSEP", &sysVarTranslateDecimalSeparator},
                {L"DIMBLK", &sysVarTranslateArrowBlock},
                {L"DIMBLK1", &sysVarTranslateArrowBlock},
                {L"DIMBLK2", &sysVarTranslateArrowBlock},
                {L"DIMLDRBLK", &sysVarTranslateArrowBlock}};
  for (const auto& entry : kNamed)
    if (NyString(entry.name) == name) return entry.translator;
  return nullptr;
}

template <class T, T (NyDbDatabase::*Get)() const,
          void (NyDbDatabase::*Set)(typename NyDbHeaderArg<T>::type)>
void registerVariable(NyRxDictionary* dictionary, const wchar_t* name)
{
  if constexpr (std::is_same_v<T, NyCmColor>)
    put(dictionary, name, &getVar<T, Get, Shape::kPlain>, &setVar<T, Set>, &sysVarTranslateColor);
  else if constexpr (std::is_same_v<T, NyCmTransparency>)
    put(dictionary, name, &getVar<T, Get, Shape::kPlain>, nullptr, nullptr);
  else
  {
    const Shape shape = shapeOf<T>(name);
    NySysVarGetFunc getter = &getVar<T, Get, Shape::kPlain>;
    NySysVarConvertFunc converter = nullptr;
    if constexpr (std::is_same_v<T, bool>)
    {
      getter =
          shape == Shape::kSwitch ? &getVar<T, Get, Shape::kPlain> : &getVar<T, Get, Shape::kFlag>;
      if (shape == Shape::kSwitch) converter = &sysVarTranslateSwitch;
    }
    if constexpr (std::is_same_v<T, double>)
      if (shape == Shape::kAngle) getter = &getVar<T, Get, Shape::kAngle>;
    if constexpr (std::is_same_v<T, NyInt32>)
      if (shape == Shape::kShort) getter = &getVar<T, Get, Shape::kShort>;
    if constexpr (std::is_same_v<T, NyInt8> || std::is_same_v<T, NyUInt8>)
      converter = &sysVarTranslateByte;
    if (NySysVarConvertFunc named = namedTranslator(name)) converter = named;
    put(dictionary, name, getter, &setVar<T, Set>, converter);
  }
}

#define NY_DB_WIDEN(text) L##text
#define NY_DB_WIDE_NAME(name) NY_DB_WIDEN(#name)

void fill(NyRxDictionary* dictionary)
{
#define NY_DB_REGISTER_SYSVAR(name, T, ...)                                                        \
  registerVariable<T, &NyDbDatabase::get##name, &NyDbDatabase::set##name>(dictionary,              \
                                                                          NY_DB_WIDE_NAME(name));
  NY_DB_HEADER_SETTERS(NY_DB_REGISTER_SYSVAR)
#define NY_DB_REGISTER_DIM_SYSVAR(name, checkName, T, ...) NY_DB_REGISTER_SYSVAR(name, T)
  NY_DB_DIM_SETTERS(NY_DB_REGISTER_DIM_SYSVAR)
#undef NY_DB_REGISTER_DIM_SYSVAR
#undef NY_DB_REGISTER_SYSVAR
  put(dictionary, L"DWGCODEPAGE", &getCodePage, nullptr, &sysVarTranslateCodePage);
  put(dictionary, L"TDUCREATE", &getDate<&NyDbHeaderVars::m_TDUCREATE>, nullptr, nullptr);
  put(dictionary, L"TDUUPDATE", &getDate<&NyDbHeaderVars::m_TDUUPDATE>, nullptr, nullptr);
  put(dictionary, L"TDINDWG", &getDate<&NyDbHeaderVars::m_TDINDWG>, nullptr, nullptr);
  put(dictionary, L"TDUSRTIMER", &getDate<&NyDbHeaderVars::m_TDUSRTIMER>, nullptr, nullptr);
}

NySysVarInfoPtr lookup(const NyString& name)
{
  NyRxObjectPtr entry = g_pSysVarDict ? g_pSysVarDict->getAt(name) : NyRxObjectPtr();
  if (!entry) throw NyError(eInvalidInput);
  return NySysVarInfoPtr(static_cast<NySysVarInfo*>(entry.get()));
}
} // namespace

void nyDbSysVarsInit()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) throw NyError(eNotInitializedYet);
  SysVarDictionary* sysVars = new SysVarDictionary();
  fill(sysVars);
  registry->putAt(NyString(kSysVarDictKey), sysVars);
  g_pSysVarDict = sysVars;
  sysVars->release();
  SysVarDictionary* setVars = new SysVarDictionary();
  registry->putAt(NyString(kSetVarDictKey), setVars);
  setVars->release();
}

void nyDbSysVarsUninit()
{
  if (NyRxDictionary* registry = nyRxSysRegistry())
  {
    registry->remove(NyString(kSysVarDictKey));
    registry->remove(NyString(kSetVarDictKey));
  }
  g_pSysVarDict = nullptr;
}

NyRxDictionary* nyDbSysVarDictionary()
{
  return g_pSysVarDict;
}

NyResBufPtr nyDbGetSysVar(const NyDbDatabase* database, const NyString& name)
{
  NySysVarInfoPtr info = lookup(name);
  return info->m_getter ? info->m_getter(database) : NyResBufPtr();
}

void nyDbSetSysVar(NyDbDatabase* database, const NyString& name, const NyResBuf* value)
{
  NySysVarInfoPtr info = lookup(name);
  if (!info->m_setter) throw NyError(eNotApplicable);
  info->m_setter(database, value);
}

NyResBufPtr nyDbGetSysVarShown(const NyDbDatabase* database, const NyString& name)
{
  NySysVarInfoPtr info = lookup(name);
  NyResBufPtr value = info->m_getter ? info->m_getter(database) : NyResBufPtr();
  if (value && info->m_converter) info->m_converter(database, value.get(), 0);
  return value;
}

void nyDbSetSysVarShown(NyDbDatabase* database, const NyString& name, const NyResBuf* value)
{
  NySysVarInfoPtr info = lookup(name);
  if (!info->m_setter) throw NyError(eNotApplicable);
  if (!info->m_converter) return info->m_setter(database, value);
  // The caller's form is checked and turned into the stored form on a copy.
  NyResBufPtr stored = NyResBuf::newRb();
  stored->copyFrom(value);
  info->m_converter(database, stored.get(), 1);
  info->m_setter(database, stored.get());
}

void nyDbValueToResBuf(bool value, NyResBuf* resBuf)
{
  resBuf->setRestype(290);
  resBuf->setBool(value);
}
void nyDbValueToResBuf(NyInt8 value, NyResBuf* resBuf)
{
  resBuf->setRestype(280);
  resBuf->setInt8(value);
}
void nyDbValueToResBuf(NyInt16 value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtShort);
  resBuf->setInt16(value);
}
void nyDbValueToResBuf(NyUInt16 value, NyResBuf* resBuf)
{
  nyDbValueToResBuf(static_cast<NyInt16>(value), resBuf);
}
void nyDbValueToResBuf(NyInt32 value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtLong);
  resBuf->setInt32(value);
}
void nyDbValueToResBuf(NyInt64 value, NyResBuf* resBuf)
{
  resBuf->setRestype(160);
  resBuf->setInt64(value);
}
void nyDbValueToResBuf(double value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtReal);
  resBuf->setDouble(value);
}
void nyDbValueToResBuf(const NyString& value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtString);
  resBuf->setString(value);
}
void nyDbValueToResBuf(const NyGePoint3d& value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRt3dPoint);
  resBuf->setPoint3d(value);
}
void nyDbValueToResBuf(const NyGeVector3d& value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRt3dPoint);
  resBuf->setPoint3d(NyGePoint3d(value.x, value.y, value.z));
}
void nyDbValueToResBuf(const NyGePoint2d& value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtPoint);
  resBuf->setPoint3d(NyGePoint3d(value.x, value.y, 0.0));
}
void nyDbValueToResBuf(const NyDbObjectId& value, NyResBuf* resBuf)
{
  resBuf->setRestype(330);
  resBuf->setObjectId(value);
}

void nyDbValueToResBuf(const NyCmColor& value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtColor);
  resBuf->setColor(value);
}

void nyDbValueToResBuf(const NyCmTransparency& value, NyResBuf* resBuf)
{
  NyString text;
  switch (value.method())
  {
  case 0:
    text = L"ByLayer";
    break;
  case 1:
    text = L"ByBlock";
    break;
  case 3:
    text = L".";
    break;
  case 2:
  {
    // Per cent of transparency: 100 less the alpha in per cent, rounded half away from zero.
    const int alphaPercent = static_cast<int>(std::lround(100.0 * value.alpha() / 255.0));
    text.format(L"%d", 100 - alphaPercent);
    break;
  }
  default:
    break;
  }
  nyDbValueToResBuf(text, resBuf);
}

void nyDbValueToResBuf(const NyTimeStamp& value, NyResBuf* resBuf)
{
  nyDbValueToResBuf(value.julianDay() + value.msecsPastMidnight() / 86400000.0, resBuf);
}

void nyDbAngleToResBuf(double value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtOrient);
  resBuf->setDouble(value);
}

void nyDbShortSettingToResBuf(NyInt32 value, NyResBuf* resBuf)
{
  nyDbValueToResBuf(static_cast<NyInt16>(value), resBuf);
}

void nySetFlagResBuf(bool value, NyResBuf* resBuf)
{
  resBuf->setRestype(NyResBuf::kRtShort);
  resBuf->setInt16(value ? 1 : 0);
}

void sysVarTranslateSwitch(const NyDbDatabase*, NyResBuf* resBuf, int direction)
{
  if (direction == 1)
  {
    NyInt64 value = nyDbResBufInteger(resBuf);
    if (nyDxfCodeType(resBuf->restype()) == kDxfInt32) value = static_cast<NyInt16>(value);
    if (value != 0 && value != 1) throw NyError_InvalidSysvarValue(NyString(), 0, 1);
    nyDbValueToResBuf(value == 1, resBuf);
  }
  else
    nySetFlagResBuf(nyDbResBufInteger(resBuf) != 0, resBuf);
}

void sysVarTranslateByte(const NyDbDatabase*, NyResBuf* resBuf, int direction)
{
  if (direction == 1)
    nyDbValueToResBuf(static_cast<NyInt8>(nyDbResBufInteger(resBuf)), resBuf);
  else
    nyDbValueToResBuf(static_cast<NyInt16>(static_cast<NyUInt8>(nyDbResBufInteger(resBuf))),
                      resBuf);
}

void sysVarTranslateSymbolName(const NyDbObjectId& tableId, NyResBuf* resBuf, int direction,
                               const wchar_t* noneKeyword)
{
  if (direction == 1)
  {
    const NyString name = resBuf->getString();
    NyDbObjectId id;
    if (!noneKeyword || !(name == noneKeyword))
    {
      NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForRead);
      const NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
      if (!table) throw NyError(eNotThatKindOfClass);
      id = table->getAt(name, false);
      if (id.isNull() || id.isErased()) throw NyError(eInvalidInput);
    }
    nyDbValueToResBuf(id, resBuf);
    return;
  }
  const NyDbObjectId id = resBuf->getObjectId(tableId.database());
  NyString name;
  if (id.isNull())
    name = noneKeyword ? NyString(noneKeyword) : NyString();
  else
  {
    NyDbObjectPtr object;
    if (id.openObject(object, NyDb::kForRead, true) == eOk)
      if (const NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get()))
        name = record->getName();
  }
  nyDbValueToResBuf(name, resBuf);
}

void sysVarTranslateLayer(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getLayerTableId(), resBuf, direction);
}
void sysVarTranslateLayerOrNone(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getLayerTableId(), resBuf, direction, L".");
}
void sysVarTranslateLinetype(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getLinetypeTableId(), resBuf, direction);
}
void sysVarTranslateDimStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getDimStyleTableId(), resBuf, direction);
}
void sysVarTranslateTextStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getTextStyleTableId(), resBuf, direction);
}
void sysVarTranslateUcs(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateSymbolName(database->getUCSTableId(), resBuf, direction, L".");
}

void sysVarTranslateDictionaryKey(const NyDbObjectId& dictionaryId, NyResBuf* resBuf, int direction,
                                  const NyString& defaultName)
{
  NyDbObjectPtr object;
  const NyDbDictionary* dictionary = nullptr;
  if (!dictionaryId.isNull())
  {
    object = dictionaryId.safeOpenObject(NyDb::kForRead);
    dictionary = NyDbDictionary::cast(object.get());
    if (!dictionary) throw NyError(eNotThatKindOfClass);
  }
  if (direction == 1)
  {
    const NyString key = resBuf->getString();
    NyDbObjectId id;
    if (!key.isEmpty())
    {
      if (dictionary) id = dictionary->getAt(key);
      if (id.isNull() && (defaultName.isEmpty() || !(key == defaultName)))
        throw NyError(eInvalidInput);
    }
    nyDbValueToResBuf(id, resBuf);
    return;
  }
  const NyDbObjectId id = resBuf->getObjectId(dictionaryId.database());
  NyString key;
  if (dictionary && !id.isNull()) key = dictionary->nameAt(id);
  if (key.isEmpty()) key = defaultName;
  nyDbValueToResBuf(key, resBuf);
}

namespace
{
NyString viewStyleDefault(const NyDbDatabase* database)
{
  return NyString(database && database->getMEASUREMENT() == 1 ? L"Metric50" : L"Imperial24");
}
} // namespace

void sysVarTranslateMaterial(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_materialDictId, resBuf, direction);
}
void sysVarTranslateVisualStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_visualStyleDictId, resBuf, direction);
}
void sysVarTranslateTableStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_tableStyleDictId, resBuf, direction,
                               NyString(L"Standard"));
}
void sysVarTranslateMLeaderStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_mleaderStyleDictId, resBuf, direction,
                               NyString(L"Standard"));
}
void sysVarTranslateDetailViewStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_detailViewStyleDictId, resBuf, direction,
                               viewStyleDefault(database));
}
void sysVarTranslateSectionViewStyle(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  sysVarTranslateDictionaryKey(database->dbImpl()->m_sectionViewStyleDictId, resBuf, direction,
                               viewStyleDefault(database));
}

void sysVarTranslateCodePage(const NyDbDatabase*, NyResBuf* resBuf, int direction)
{
  const int count = nyCodePageCount();
  if (direction == 1)
  {
    NyString name = resBuf->getString();
    name.makeLower();
    int index = 0;
    for (int i = count - 1; i >= 0 && index == 0; --i)
    {
      NyString candidate;
      nyCodePageName(static_cast<NyCodePageId>(i), candidate);
      if (candidate == name) index = i;
    }
    nyDbValueToResBuf(static_cast<NyInt16>(index), resBuf);
    return;
  }
  const NyInt64 index = static_cast<NyInt16>(nyDbResBufInteger(resBuf));
  if (index < 0 || index >= count) throw NyError(eInvalidInput);
  NyString name;
  nyCodePageName(static_cast<NyCodePageId>(index), name);
  name.makeUpper();
  nyDbValueToResBuf(name, resBuf);
}

void sysVarTranslateDecimalSeparator(const NyDbDatabase*, NyResBuf* resBuf, int direction)
{
  if (direction == 1)
  {
    const NyString text = resBuf->getString();
    if (text.getLength() != 1) throw NyError(eInvalidInput);
    nyDbValueToResBuf(static_cast<NyInt16>(text.getAt(0)), resBuf);
    return;
  }
  const wchar_t code = static_cast<wchar_t>(nyDbResBufInteger(resBuf));
  nyDbValueToResBuf(code ? NyString(&code, 1) : NyString(), resBuf);
}

void sysVarTranslateColor(const NyDbDatabase*, NyResBuf* resBuf, int direction)
{
  if (direction == 1)
  {
    NyCmColor color;
    if (!color.setFromColorText(resBuf->getString())) throw NyError(eInvalidInput);
    nyDbValueToResBuf(color, resBuf);
    return;
  }
  nyDbValueToResBuf(resBuf->getColor().colorText(), resBuf);
}

void sysVarTranslateArrowBlock(const NyDbDatabase* database, NyResBuf* resBuf, int direction)
{
  NyDbDatabase* db = const_cast<NyDbDatabase*>(database);
  if (direction == 1)
  {
    const NyString name = resBuf->getString();
    NyDbObjectId id;
    if (!name.isEmpty() && name != L".")
    {
      id = nyDbFindArrowheadBlock(name, db);
      // A standard arrowhead the drawing lacks is made by the entities module when it is there.
      if (id.isNull())
      {
        try
        {
          id = nyDbArrowheadBlockId(name, db);
        }
        catch (const NyError&)
        {
          id = NyDbObjectId();
        }
      }
    }
    if ((id.isNull() || id.isErased()) && name != L".") throw NyError(eInvalidInput);
    nyDbValueToResBuf(id, resBuf);
    return;
  }
  nyDbValueToResBuf(nyDbArrowheadName(resBuf->getObjectId(db)), resBuf);
}

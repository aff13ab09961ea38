// NyDbDictionaryVar: the dictionary variable object, its text conversions and filing, and the
// lookup of a variable by name.
#include "NyDbDictionaryVar.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NySysVarValidator.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

NY_DB_CONS_DEFINE_MEMBERS(NyDbDictionaryVar, NyDbObject, NyDbNames::kDictionaryVarClass,
                          NyDb::kDHL_1013, 0, 0, NyDbNames::kDictionaryVarDxf, L"VuduvuROZ Classes",
                          384)

namespace
{
constexpr double kLargest = 1e100;

// "%f" of the C library: fixed notation, six decimals.
NyString fixed(double value)
{
  NyString text;
  text.format(L"%f", value);
  return text;
}

// Reads the coordinates one after the other; each number is followed by one separator
// character, whatever it is.
bool readCoordinates(const NyString& value, double* coordinates[], int count)
{
  NyString rest = value;
  for (int i = 0; i < count; ++i)
  {
    const wchar_t* start = rest.c_str();
    wchar_t* end = nullptr;
    *coordinates[i] = std::wcstod(start, &end);
    if (end == start)
    {
      *coordinates[i] = 0.0;
      return false;
    }
    const int consumed = static_cast<int>(end - start) + 1;
    rest = consumed >= rest.getLength() ? NyString() : rest.mid(consumed);
  }
  return true;
}
} // namespace

NyDbDictionaryVar::NyDbDictionaryVar() = default;

NyUInt16 NyDbDictionaryVar::schema() const
{
  assertReadEnabled();
  return static_cast<NyUInt16>(m_schema);
}

void NyDbDictionaryVar::setSchema(NyInt16 schema)
{
  assertWriteEnabled();
  m_schema = schema;
}

NyString NyDbDictionaryVar::value() const
{
  assertReadEnabled();
  return m_value;
}

void NyDbDictionaryVar::setValue(const NyString& value)
{
  assertWriteEnabled();
  m_value = value;
}

bool NyDbDictionaryVar::getIntValue(int& value) const
{
  assertReadEnabled();
  if (m_value.isEmpty()) return false;
  value = static_cast<int>(std::wcstol(m_value.c_str(), nullptr, 10));
  return true;
}

bool NyDbDictionaryVar::getBoolValue(bool& value) const
{
  int number = 0;
  const bool found = getIntValue(number);
  value = number != 0;
  return found;
}

bool NyDbDictionaryVar::getDoubleValue(double& value) const
{
  assertReadEnabled();
  if (m_value.isEmpty()) return false;
  value = std::wcstod(m_value.c_str(), nullptr);
  return true;
}

bool NyDbDictionaryVar::getPoint2dValue(NyGePoint2d& value) const
{
  assertReadEnabled();
  double* coordinates[] = {&value.x, &value.y};
  return readCoordinates(m_value, coordinates, 2);
}

bool NyDbDictionaryVar::getPoint3dValue(NyGePoint3d& value) const
{
  assertReadEnabled();
  double* coordinates[] = {&value.x, &value.y, &value.z};
  return readCoordinates(m_value, coordinates, 3);
}

void NyDbDictionaryVar::setIntValue(int value)
{
  NyString text;
  text.format(L"%d", value);
  setValue(text);
}

void NyDbDictionaryVar::setBoolValue(bool value)
{
  setValue(NyString(value ? L"1" : L"0"));
}

void NyDbDictionaryVar::setDoubleValue(double value)
{
  if (!(std::fabs(value) < kLargest)) refuseValue();
  setValue(fixed(value));
}

void NyDbDictionaryVar::setPoint2dValue(const NyGePoint2d& value)
{
  if (!(std::fabs(value.x) < kLargest) || !(std::fabs(value.y) < kLargest)) refuseValue();
  setValue(fixed(value.x) + NyString(L";") + fixed(value.y));
}

void NyDbDictionaryVar::setPoint3dValue(const NyGePoint3d& value)
{
  if (!(std::fabs(value.x) < kLargest) || !(std::fabs(value.y) < kLargest) ||
      !(std::fabs(value.z) < kLargest))
    refuseValue();
  setValue(fixed(value.x) + NyString(L";") + fixed(value.y) + NyString(L";") + fixed(value.z));
}

void NyDbDictionaryVar::refuseValue() const
{
  NyDbDatabase* db = database();
  if (!db) throw NyError(eInvalidInput);
  // The variable's name is its key in the variable dictionary; a variable kept elsewhere is
  // refused without a name.
  NyString name;
  NyDbObjectPtr namedObject = db->getNamedObjectsDictionaryId().openObject(NyDb::kForRead);
  if (const NyDbDictionary* named = NyDbDictionary::cast(namedObject.get()))
  {
    NyDbObjectPtr varsObject =
        named->getAt(NyString(NyDbNames::kVariableDictionary), NyDb::kForRead);
    if (const NyDbDictionary* vars = NyDbDictionary::cast(varsObject.get()))
    {
      NyDbDictionaryIteratorPtr it = vars->newIterator();
      if (it->setPosition(objectId())) name = it->name();
    }
  }
  throw NyError_InvalidSysvarValue(name);
}

NyResult NyDbDictionaryVar::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  m_schema = static_cast<NyInt16>(filer->rdUInt8());
  m_value = filer->rdString();
  return eOk;
}

void NyDbDictionaryVar::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  filer->wrUInt8(static_cast<NyUInt8>(m_schema & 0xFF));
  filer->wrString(m_value);
}

NyResult NyDbDictionaryVar::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kDictionaryVarSubclass))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 1:
      filer->rdString(m_value);
      break;
    case 280:
      m_schema = static_cast<NyInt16>(static_cast<NyUInt8>(filer->rdInt8()));
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbDictionaryVar::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kDictionaryVarSubclass));
  filer->wrInt8(280, static_cast<NyInt8>(m_schema & 0xFF));
  filer->wrString(1, m_value);
}

NyDbDictionaryVarPtr nyDbOpenDictionaryVar(NyDbDatabase* database, const NyString& name,
                                           NyDb::OpenMode mode)
{
  if (!database) return NyDbDictionaryVarPtr();
  const NyString varsKey(NyDbNames::kVariableDictionary);
  NyDbObjectPtr namedObject = database->getNamedObjectsDictionaryId().openObject(NyDb::kForRead);
  NyDbDictionaryPtr named = NyDbDictionary::cast(namedObject.get());
  if (named.isNull()) return NyDbDictionaryVarPtr();
  NyDbObjectPtr varsObject = named->getAt(varsKey, NyDb::kForRead);
  NyDbDictionaryPtr vars = NyDbDictionary::cast(varsObject.get());
  NyDbDictionaryVarPtr variable;
  if (!vars.isNull())
  {
    NyDbObjectPtr entry = vars->getAt(name, mode);
    variable = NyDbDictionaryVar::cast(entry.get());
  }
  else if (mode == NyDb::kForWrite)
  {
    vars = nyDbCreateObject<NyDbDictionary>();
    named->upgradeOpen();
    named->setAt(varsKey, vars.get());
  }
  if (variable.isNull() && mode == NyDb::kForWrite && !vars.isNull())
  {
    variable = nyDbCreateObject<NyDbDictionaryVar>();
    if (!vars->isWriteEnabled()) vars->upgradeOpen();
    vars->setAt(name, variable.get());
  }
  return variable;
}

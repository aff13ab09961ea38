// NyDbSysVarAuditor: the audit checks of colour, transparency and object-reference variables,
// the shared reporting, and the missing-linetype repair.
#include "NyDbSysVarAuditor.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMlineStyle.h"
#include "NyDbSymUtil.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUCSTableRecord.h"
#include "NyErrorContext.h"

#include <cstdarg>

namespace
{
// The colour as a fallback text: its method name, its RGB values or its index.
NyString colorText(const NyCmColor& color)
{
  NyString text;
  if (color.isByLayer())
    text = L"BYLAYER";
  else if (color.isByBlock())
    text = L"BYBLOCK";
  else if (color.isByColor())
    text.format(L"RGB:%d,%d,%d", color.red(), color.green(), color.blue());
  else
    text.format(L"%d", static_cast<int>(color.colorIndex()));
  return text;
}

// The transparency word's method byte that marks a damaged value.
const NyUInt32 kTransparencyErrorMethod = 3;
} // namespace

// ---------------------------------------------------------------------------------------------
// Shared part

NyDbSysVarAuditorBase::NyDbSysVarAuditorBase(NyDbDatabase* database, const wchar_t* name,
                                             NyAuditInfo* info, const NyDbObject* owner)
    : m_validator(name, database), m_pInfo(info)
{
  if (owner)
  {
    m_objectName = nyDbObjectDescription(owner);
    m_valueName = message(584, name);
  }
  else
  {
    m_objectName = message(508);
    m_valueName = message(533, name);
  }
}

NyString NyDbSysVarAuditorBase::message(unsigned int code, ...) const
{
  va_list args;
  va_start(args, code);
  NyVaListEnd end{args};
  return nyFormatMessage(code, &args);
}

bool NyDbSysVarAuditorBase::report(const NyString& validation, const NyString& defaultText)
{
  m_pInfo->errorsFound(1);
  m_pInfo->printError(m_objectName, m_valueName, validation, defaultText);
  if (!m_pInfo->fixErrors()) return false;
  m_pInfo->errorsFixed(1);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Colour and transparency

void NyDbSysVarAuditor<NyCmColor>::checkColor()
{
  if (m_value.colorMethod() == NyCmEntityColor::kNone)
    reportAndFix(message(554), message(561, colorText(m_fallback).c_str()));
}

void NyDbSysVarAuditor<NyCmTransparency>::checkTransparency()
{
  if ((m_value.serializeOut() >> 24) == kTransparencyErrorMethod)
    reportAndFix(message(554), message(606));
}

// ---------------------------------------------------------------------------------------------
// Object references

bool NyDbSysVarAuditor<NyDbObjectId>::isTableMember(const NyDbObjectId& table,
                                                    const NyRxClass* cls) const
{
  try
  {
    m_validator.tableMember(m_value, table, false);
    if (!cls) return true;
    NyDbObjectPtr object = m_value.safeOpenObject(NyDb::kForRead);
    if (!object->isKindOf(cls)) throw NyError(eNotThatKindOfClass);
    return true;
  }
  catch (const NyError&)
  {
    return false;
  }
}

bool NyDbSysVarAuditor<NyDbObjectId>::isDictionaryMember(DictionaryAccessor dictionary,
                                                         const wchar_t* className) const
{
  try
  {
    const NyRxClass* cls = nullptr;
    if (className)
    {
      cls = nyClassByName(NyString(className));
      if (!cls) return false;
    }
    NyDbDatabase* database = m_validator.database();
    const NyDbObjectId dictionaryId = database ? (database->*dictionary)(true) : NyDbObjectId();
    m_validator.dictionaryMember(m_value, dictionaryId, false);
    NyDbObjectPtr object = m_value.safeOpenObject(NyDb::kForRead);
    if (cls && !object->isKindOf(cls)) throw NyError(eNotThatKindOfClass);
    return true;
  }
  catch (const NyError&)
  {
    return false;
  }
}

void NyDbSysVarAuditor<NyDbObjectId>::checkTextStyle(bool allowNull)
{
  if (allowNull && m_value.isNull()) return;
  NyString validation;
  try
  {
    NyDbObjectPtr object = m_value.safeOpenObject(NyDb::kForRead);
    const NyDbTextStyleTableRecord* style = NyDbTextStyleTableRecord::cast(object.get());
    if (!style) throw NyError(eNotThatKindOfClass);
    if (style->isShapeFile()) validation = message(538);
    try
    {
      NyDbDatabase* database = m_validator.database();
      m_validator.tableMember(m_value, database ? database->getTextStyleTableId() : NyDbObjectId(),
                              false);
    }
    catch (const NyError_InvalidSysvarValue&)
    {
      validation = message(537);
    }
  }
  catch (const NyError& error)
  {
    validation = error.description();
  }
  if (validation.isEmpty()) return;
  if (m_pInfo->fixErrors() && m_validator.database())
    m_fallback = NyDbSymUtil::textStyleStandardId(m_validator.database());
  reportAndFix(validation, NyString(NyDbNames::kStandard));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkLayer(bool allowNull)
{
  if (allowNull && m_value.isNull()) return;
  NyDbDatabase* database = m_validator.database();
  if (isTableMember(database ? database->getLayerTableId() : NyDbObjectId(),
                    NyDbLayerTableRecord::desc()))
    return;
  if (m_pInfo->fixErrors() && database) m_fallback = database->getLayerZeroId();
  reportAndFix(message(554), NyString(L"0"));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkLinetype(bool allowNull)
{
  if (allowNull && m_value.isNull()) return;
  NyDbDatabase* database = m_validator.database();
  if (isTableMember(database ? database->getLinetypeTableId() : NyDbObjectId(),
                    NyDbLinetypeTableRecord::desc()))
    return;
  if (m_pInfo->fixErrors() && database) m_fallback = database->getLinetypeByLayerId();
  reportAndFix(message(554), NyString(L"ByLayer"));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkDimStyle()
{
  NyDbDatabase* database = m_validator.database();
  if (!m_value.isNull() && isTableMember(database ? database->getDimStyleTableId() : NyDbObjectId(),
                                         NyDbDimStyleTableRecord::desc()))
    return;
  const bool metric = database && database->getMEASUREMENT() != 0;
  if (m_pInfo->fixErrors() && database)
  {
    // The cached standard style follows the measurement at the time of the repair.
    database->dbImpl()->m_dimStyleStandardId = NyDbObjectId();
    m_fallback = NyDbSymUtil::dimStyleStandardId(database);
  }
  reportAndFix(message(554), NyString(metric ? NyDbNames::kIso25 : NyDbNames::kStandard));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkUcs()
{
  if (m_value.isNull()) return;
  NyDbDatabase* database = m_validator.database();
  if (isTableMember(database ? database->getUCSTableId() : NyDbObjectId(),
                    NyDbUCSTableRecord::desc()))
    return;
  reportAndFix(message(554), message(570));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkMlineStyle()
{
  NyDbDatabase* database = m_validator.database();
  if (!m_value.isNull() && database)
  {
    try
    {
      m_validator.dictionaryMember(m_value, database->getMLStyleDictionaryId(true), false);
      NyDbObjectPtr object = m_value.safeOpenObject(NyDb::kForRead);
      if (NyDbMlineStyle::cast(object.get())) return;
    }
    catch (const NyError&)
    {
    }
  }
  if (m_pInfo->fixErrors() && database)
  {
    NyDbObjectId dictionaryId = database->getMLStyleDictionaryId(true);
    NyDbDictionaryPtr styles(dictionaryId.openObject(NyDb::kForRead).get());
    if (styles)
    {
      NyDbObjectId standard = styles->getAt(NyString(NyDbNames::kStandard));
      if (standard.isNull())
      {
        styles->upgradeOpen();
        NyDbMlineStylePtr style = NyDbMlineStyle::createStandard(database->getLinetypeByLayerId());
        standard = styles->setAt(NyString(NyDbNames::kStandard), style.get());
      }
      m_fallback = standard;
    }
  }
  reportAndFix(message(554), NyString(NyDbNames::kStandard));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkStyleEntry(DictionaryAccessor dictionary,
                                                      const wchar_t* className,
                                                      unsigned int defaultCode)
{
  if (m_value.isNull()) return;
  if (isDictionaryMember(dictionary, className)) return;
  reportAndFix(message(554), message(defaultCode));
}

void NyDbSysVarAuditor<NyDbObjectId>::checkTableStyle()
{
  checkStyleEntry(&NyDbDatabase::getTableStyleDictionaryId, L"AcDbTableStyle", 570);
}

void NyDbSysVarAuditor<NyDbObjectId>::checkMLeaderStyle()
{
  // Only whether the entry opens decides; its class is not held against it.
  checkStyleEntry(&NyDbDatabase::getMLeaderStyleDictionaryId, nullptr, 570);
}

void NyDbSysVarAuditor<NyDbObjectId>::checkVisualStyle()
{
  checkStyleEntry(&NyDbDatabase::getVisualStyleDictionaryId, L"AcDbVisualStyle", 570);
}

void NyDbSysVarAuditor<NyDbObjectId>::checkMaterial()
{
  checkStyleEntry(&NyDbDatabase::getMaterialDictionaryId, L"AcDbMaterial", 609);
}

void NyDbSysVarAuditor<NyDbObjectId>::checkDetailViewStyle()
{
  checkStyleEntry(&NyDbDatabase::getDetailViewStyleDictionaryId, L"AcDbDetailViewStyle", 570);
}

void NyDbSysVarAuditor<NyDbObjectId>::checkSectionViewStyle()
{
  checkStyleEntry(&NyDbDatabase::getSectionViewStyleDictionaryId, L"AcDbSectionViewStyle", 570);
}

// ---------------------------------------------------------------------------------------------

NyDbObjectId createMissingLinetype(NyAuditInfo* info, bool fix, NyDbBaseHostAppServices* services,
                                   NyDbSymbolTable* linetypes, const NyString& name,
                                   const NyString& comments)
{
  if (info)
  {
    const NyString value = services ? services->formatMessage(515, name.c_str())
                                    : nyFormatMessageArgs(515, name.c_str());
    const NyString created = services ? services->formatMessage(572) : nyFormatMessageArgs(572);
    info->errorsFound(1);
    info->printError(linetypes, value, NyString(), created);
    if (fix) info->errorsFixed(1);
  }
  if (!fix) return NyDbObjectId();
  NyDbLinetypeTableRecordPtr linetype = nyDbCreateObject<NyDbLinetypeTableRecord>();
  linetype->setName(name);
  linetype->setDescription(comments);
  return linetypes->add(linetype.get());
}

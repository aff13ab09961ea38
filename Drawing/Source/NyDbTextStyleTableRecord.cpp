// NyDbTextStyleTableRecord: fonts and sizes of text styles.
#include "NyDbTextStyleTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTextStyleTableRecord, NyDbSymbolTableRecord, 53)

NyDbTextStyleTableRecord::NyDbTextStyleTableRecord()
    : NyDbSymbolTableRecord(new NyDbTextStyleTableRecordImpl())
{
}

void NyDbTextStyleTableRecord::setDefaults(int measurement)
{
  assertWriteEnabled();
  styleImpl()->m_priorSize = measurement != 0 ? 2.5 : 0.2;
}

#define NY_TEXT_STYLE_PROPERTY(Type, getter, setter, field)                                        \
  Type NyDbTextStyleTableRecord::getter() const                                                    \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return styleImpl()->field;                                                                     \
  }                                                                                                \
  void NyDbTextStyleTableRecord::setter(Type value)                                                \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    styleImpl()->field = value;                                                                    \
  }
NY_TEXT_STYLE_PROPERTY(double, textSize, setTextSize, m_textSize)
NY_TEXT_STYLE_PROPERTY(double, xScale, setXScale, m_xScale)
NY_TEXT_STYLE_PROPERTY(double, obliquingAngle, setObliquingAngle, m_obliquingAngle)
NY_TEXT_STYLE_PROPERTY(double, priorSize, setPriorSize, m_priorSize)
#undef NY_TEXT_STYLE_PROPERTY

NyString NyDbTextStyleTableRecord::fileName() const
{
  assertReadEnabled();
  return styleImpl()->m_fileName;
}
void NyDbTextStyleTableRecord::setFileName(const NyString& fileName)
{
  assertWriteEnabled();
  styleImpl()->m_fileName = fileName;
}
NyString NyDbTextStyleTableRecord::bigFontFileName() const
{
  assertReadEnabled();
  return styleImpl()->m_bigFontFileName;
}
void NyDbTextStyleTableRecord::setBigFontFileName(const NyString& fileName)
{
  assertWriteEnabled();
  styleImpl()->m_bigFontFileName = fileName;
}

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTextStyleTable, NyDbSymbolTable, 52)

NyDbTextStyleTable::NyDbTextStyleTable() : NyDbSymbolTable(new NyDbTextStyleTableImpl()) {}

bool NyDbTextStyleTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbTextStyleTableRecord::desc() && cls->isDerivedFrom(NyDbTextStyleTableRecord::desc());
}

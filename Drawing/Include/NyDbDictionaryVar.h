// NyDbDictionaryVar: a named drawing setting stored as an object (DXF "DICTIONARYVAR") under its
// name in the dictionary "AcDbVariableDictionary" of the named-objects dictionary: a schema
// number and a text value with typed accessors; and the lookup of such a variable by name.
#ifndef NY_DB_DICTIONARY_VAR_H
#define NY_DB_DICTIONARY_VAR_H

#include "NyDbObject.h"

class NyGePoint2d;
class NyGePoint3d;

class NyDbDictionaryVar : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionaryVar);

  NyDbDictionaryVar();

  NyUInt16 schema() const;
  void setSchema(NyInt16 schema);
  NyString value() const;
  void setValue(const NyString& value);

  // Each getter answers false for an empty value and leaves the output alone (getBoolValue
  // still sets false). Integers parse like atoi: "abc" is 0, "12xyz" is 12.
  bool getIntValue(int& value) const;
  bool getBoolValue(bool& value) const;
  bool getDoubleValue(double& value) const;
  // Numbers separated by one character each ("1;2;3", "1,2"); false at the first missing
  // number, which reads as 0, the coordinates after it left alone.
  bool getPoint2dValue(NyGePoint2d& value) const;
  bool getPoint3dValue(NyGePoint3d& value) const;

  void setIntValue(int value);
  void setBoolValue(bool value);
  // Fixed notation with six decimals ("2.500000"). A value (or a coordinate) of magnitude 1e100
  // or more is refused with NyError_InvalidSysvarValue naming the variable (eInvalidInput
  // outside a database) and nothing is stored.
  void setDoubleValue(double value);
  void setPoint2dValue(const NyGePoint2d& value);
  void setPoint3dValue(const NyGePoint3d& value);

  // DWG: the schema's low byte, then the value. DXF: subclass "DictionaryVariables", 280 the
  // schema's low byte, 1 the value.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

private:
  // Throws the refusal of a value out of range.
  [[noreturn]] void refuseValue() const;

  NyInt16 m_schema = 0;
  NyString m_value;
};
typedef NySmartPtr<NyDbDictionaryVar> NyDbDictionaryVarPtr;

// The variable of the name opened in the mode, or null. For write, the variable dictionary and
// the variable are created when missing; for read nothing is created.
NyDbDictionaryVarPtr nyDbOpenDictionaryVar(NyDbDatabase* database, const NyString& name,
                                           NyDb::OpenMode mode);

#endif

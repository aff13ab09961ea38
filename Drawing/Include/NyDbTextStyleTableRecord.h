// NyDbTextStyleTableRecord: the text styles of a drawing: font files, height, width factor,
// obliquing and the last height used.
#ifndef NY_DB_TEXTSTYLETABLERECORD_H
#define NY_DB_TEXTSTYLETABLERECORD_H

#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

class NyDbTextStyleTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  NyString m_fileName;
  NyString m_bigFontFileName;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_priorSize = 0.2;
};

class NyDbTextStyleTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbTextStyleTableRecord);

  NyDbTextStyleTableRecord();

  // The last height used follows the measurement system's text size (0.2 or 2.5).
  void setDefaults(int measurement);

  NyString fileName() const;
  void setFileName(const NyString& fileName);
  NyString bigFontFileName() const;
  void setBigFontFileName(const NyString& fileName);
  double textSize() const;
  void setTextSize(double size);
  double xScale() const;
  void setXScale(double scale);
  double obliquingAngle() const;
  void setObliquingAngle(double angle);
  double priorSize() const;
  void setPriorSize(double size);

private:
  NyDbTextStyleTableRecordImpl* styleImpl() const
  {
    return static_cast<NyDbTextStyleTableRecordImpl*>(impl());
  }
};

typedef NySmartPtr<NyDbTextStyleTableRecord> NyDbTextStyleTableRecordPtr;

class NyDbTextStyleTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"STYLE"; }
};

NY_DB_DECLARE_TABLE(NyDbTextStyleTable)

#endif

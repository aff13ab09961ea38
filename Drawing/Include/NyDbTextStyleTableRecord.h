// NyDbTextStyleTableRecord: a text style (font files or TrueType typeface, fixed height, width
// factor, obliquing angle, generation flags), and NyDbTextStyleTable.
//
// A shape-file style (flag 1) holds the shapes that linetypes draw and may have an empty name.
#ifndef NY_DB_TEXT_STYLE_TABLE_RECORD_H
#define NY_DB_TEXT_STYLE_TABLE_RECORD_H

#include "NyDbSymbolTable.h"

class NyDbTextStyleTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Bits of the style flags.
  enum StyleFlags : NyUInt16
  {
    kShapeFile = 1,
    kUpsideDown = 2,
    kVertical = 4,
    kBackwards = 128
  };

  // Shape-file styles have no name of their own to check.
  void auditName(NyDbObject* object, NyAuditInfo* auditInfo) override
  {
    if (!(m_styleFlags & kShapeFile)) NyDbSymbolTableRecordImpl::auditName(object, auditInfo);
  }
  bool allowsEmptyName() const override { return (m_styleFlags & kShapeFile) != 0; }

  NyUInt32 m_trueTypeFlags = 0;
  NyString m_fileName;
  NyString m_typeface;
  NyString m_bigFontFileName;
  double m_textSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  NyUInt16 m_styleFlags = 0;
  double m_lastHeight = 0.2;
};

class NyDbTextStyleTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbTextStyleTableRecord);

  NyDbTextStyleTableRecord();

  // The standard style of a new drawing: text size 0, no slant, width 1, no generation flags,
  // last height 2.5 (metric, measurement 1) or 0.2.
  void setDefaults(int measurement);

  NyString fileName() const;
  // Also forgets a TrueType typeface.
  void setFileName(const NyString& fileName);
  NyString bigFontFileName() const;
  void setBigFontFileName(const NyString& fileName);
  double textSize() const;
  void setTextSize(double size);
  double xScale() const;
  // A factor not above 0 is stored as 1.
  void setXScale(double scale);
  double obliquingAngle() const;
  // Reduced into [0, 2pi); angles strictly between 85 and 275 degrees are stored as 0.
  void setObliquingAngle(double angle);
  double priorSize() const;
  // NyError(eInvalidInput) for a height not above 0.
  void setPriorSize(double height);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  bool isBackwards() const;
  void setIsBackwards(bool backwards);
  bool isUpsideDown() const;
  void setIsUpsideDown(bool upsideDown);
  void font(NyString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const NyString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

  // The generation flags of files: 2 backwards, 4 upside down.
  int generationFlags() const;
  void setGenerationFlags(int flags);

  // DXF: 40 text size, 41 width factor, 50 obliquing angle, 71 generation flags, 42 last
  // height, 3 font file, 4 big font file; a shape-file style may have an empty name.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbTextStyleTableRecordImpl* styleImpl() const;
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

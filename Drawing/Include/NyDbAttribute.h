// NyDbAttribute and NyDbAttributeDefinition: tagged text values of block references (DXF
// "ATTRIB") and their templates in block definitions (DXF "ATTDEF"). Both are single-line
// texts with a tag, a field length and flags (invisible, constant, verify, preset, lock
// position); a definition also has a prompt. Either may carry an embedded multiline text (the
// multi-line form), filed inside its own record from AC1032 on.
#ifndef NY_DB_ATTRIBUTE_H
#define NY_DB_ATTRIBUTE_H

#include "NyDbText.h"

class NyDbAttributeImpl : public NyDbTextImpl
{
public:
  // Bits of m_flags; the four low bits travel together as the file formats' flag value.
  enum Flags : NyUInt8
  {
    kInvisible = 0x01,
    kConstant = 0x02,
    kVerifiable = 0x04,
    kPreset = 0x08,
    kLockPosition = 0x10
  };
  // What attributeType answers.
  enum AttributeType
  {
    kSingleLine = 1,
    kMultiLineAttribute = 2,
    kMultiLineDefinition = 4
  };

  NyUInt8 flags() const { return m_flags & 0x0F; }
  // Replaces the four low bits; lock position stays.
  void setFlags(int flags) { m_flags = static_cast<NyUInt8>((m_flags & 0xF0) | (flags & 0x0F)); }
  bool flag(NyUInt8 bit) const { return (m_flags & bit) != 0; }
  void setFlag(NyUInt8 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
  bool hasMText() const { return !m_pMText.isNull(); }
  virtual int attributeType() const { return hasMText() ? kMultiLineAttribute : kSingleLine; }

  // A multi-line attribute answers its contents as single-line text, and passes a new string
  // on to its embedded text.
  NyString textStringCopy() const override;
  void setTextString(const NyString& text, NyDbText* object) override;

  // Makes the attribute multi-line (a new embedded text placed at the top of the text) or
  // single-line again (the contents without paragraph, underline, overline codes and braces).
  void convertIntoMText(bool toMultiline, NyDbText* object);
  // Brings the embedded text (made when missing) in line with the attribute's placement,
  // height, style, rotation, normal, entity properties and width factor.
  void updateMText(NyDbText* object);

  // Single-line %%-codes as multiline-text codes ("%%U" and "%%O" toggles become groups).
  static NyString textToMText(const NyString& text, bool keepFieldEnd);
  // Multiline-text contents as single-line text with "%%U"/"%%O" toggles.
  static NyString mtextToText(const NyString& contents, bool keepParagraphs, bool lineMode);
  // Replaces a leading "\W...;" by the code of the width factor (none for 1); answers whether
  // the contents changed.
  static bool applyWidthFactorCode(NyString& contents, double widthFactor);
  // The attachment point (1 to 9) of the embedded text for the single-line modes.
  static int attachmentFromModes(int horizontalMode, int verticalMode);

  // The common DWG fields after the text's: class version (AC1024 on), attribute type and the
  // embedded text (AC1032 on), tag, field length, flags, lock position (AC1021 on).
  void dwgInAttributeFields(NyDbEntity* owner, NyDbDwgFiler* filer);
  void dwgOutAttributeFields(const NyDbEntity* owner, NyDbDwgFiler* filer) const;

  NyGePoint3d m_savedPosition;
  NyString m_tag;
  NyDbEntityPtr m_pMText;
  NyInt16 m_fieldLength = 0;
  NyUInt8 m_classVersion = 0;
  NyDbObjectId m_annotationAppId;
  bool m_hasSavedPosition = false;
  NyUInt8 m_flags = 0;
  bool m_forceAnnotative = false;
};

class NyDbAttributeDefinitionImpl : public NyDbAttributeImpl
{
public:
  int attributeType() const override { return hasMText() ? kMultiLineDefinition : kSingleLine; }

  NyString m_prompt;
  NyUInt8 m_definitionVersion = 0;
};

class NyDbAttributeDefinition;

class NyDbAttribute : public NyDbText
{
public:
  NY_DECLARE_MEMBERS(NyDbAttribute);

  NyDbAttribute();

  NyString tag() const;
  void setTag(const NyString& tag);
  virtual bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  NyUInt16 fieldLength() const;
  void setFieldLength(NyUInt16 length);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool lock);
  bool isMTextAttribute() const;
  // The embedded multiline text (null for a single-line attribute).
  NyDbEntityPtr getMTextAttribute() const;
  // A non-null text makes the attribute multi-line with its contents as the text string; null
  // makes it single-line.
  void setMTextAttribute(NyDbEntity* mtext);
  void convertIntoMTextAttribute(bool toMultiline = true);
  void updateMTextAttribute();

  // Takes the definition's properties, tag, flags and string, then applies the block
  // reference's transform.
  virtual void setAttributeFromBlock(const NyDbAttributeDefinition* definition,
                                     const NyGeMatrix3d& blockTransform);

  // Hidden by ATTMODE 0, or by ATTMODE 1 when invisible.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;
  // After the text's close work, a multi-line attribute updates its embedded text.
  void subClose() override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // The text's groups, then "AcDbAttribute": 2, 70, 73 (bag filers), 74, 280, and from AC1032
  // 71, 72 and 11.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  void dxfOutFieldsR12(NyDbDxfFiler* filer) const override;

  NyDbAttributeImpl* attributeImpl() const { return static_cast<NyDbAttributeImpl*>(impl()); }

protected:
  explicit NyDbAttribute(NyDbAttributeImpl* impl);
  // R12: 2 tag, 70 flags, 71 generation flags, 73 field length, 74 vertical mode.
  bool dxfInR12Group(NyDbDxfFiler* filer, int code) override;
};

class NyDbAttributeDefinition : public NyDbText
{
public:
  NY_DECLARE_MEMBERS(NyDbAttributeDefinition);

  NyDbAttributeDefinition();

  NyString prompt() const;
  void setPrompt(const NyString& prompt);
  NyString tag() const;
  void setTag(const NyString& tag);
  bool isInvisible() const;
  void setInvisible(bool invisible);
  virtual bool isConstant() const;
  void setConstant(bool constant);
  bool isVerifiable() const;
  void setVerifiable(bool verifiable);
  bool isPreset() const;
  void setPreset(bool preset);
  NyUInt16 fieldLength() const;
  void setFieldLength(NyUInt16 length);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool lock);
  bool isMTextAttributeDefinition() const;
  NyDbEntityPtr getMTextAttributeDefinition() const;
  void setMTextAttributeDefinition(NyDbEntity* mtext);
  void convertIntoMTextAttributeDefinition(bool toMultiline = true);
  void updateMTextAttributeDefinition();

  // The string the definition shows: its tag when it is free-standing (no database, or owned
  // by model space or the current paper space), else its default value.
  NyString displayString() const;
  // Whether the tag or the value is drawn.
  void visibility(NyDbDatabase* database, bool& drawTag, bool& drawValue) const;

  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // The text's groups, then "AcDbAttributeDefinition": 3, 2, 70, 73/74, 280.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult dxfInFieldsR12(NyDbDxfFiler* filer) override;
  void dxfOutFieldsR12(NyDbDxfFiler* filer) const override;

  NyDbAttributeDefinitionImpl* definitionImpl() const
  {
    return static_cast<NyDbAttributeDefinitionImpl*>(impl());
  }

protected:
  // R12: the attribute's groups and 3 prompt.
  bool dxfInR12Group(NyDbDxfFiler* filer, int code) override;
};

typedef NySmartPtr<NyDbAttribute> NyDbAttributePtr;
typedef NySmartPtr<NyDbAttributeDefinition> NyDbAttributeDefinitionPtr;

#endif

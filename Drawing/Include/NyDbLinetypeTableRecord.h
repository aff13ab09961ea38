// NyDbLinetypeTableRecord: a dash pattern of dashes, gaps and dots, each element optionally
// carrying a shape or a text drawn in a text style, and NyDbLinetypeTable.
//
// The pattern length is kept with a validity mark: 0 (or below 1e-10) marks it not valid, and
// reading it then sums the absolute element lengths once. Continuous, ByLayer and ByBlock
// cannot be erased or renamed to another name.
#ifndef NY_DB_LINETYPE_TABLE_RECORD_H
#define NY_DB_LINETYPE_TABLE_RECORD_H

#include "Ge/NyGeVector2d.h"
#include "NyDbSymbolTable.h"

#include <vector>

// One element of a linetype pattern.
struct NyGiLinetypeElement
{
  // Bits of flags.
  enum Flags : NyUInt16
  {
    kRotationAbsolute = 1,
    kText = 2,
    kShape = 4,
    kUpright = 8
  };
  double length = 0.0;
  double shapeScale = 0.0;
  double rotation = 0.0;
  NyUInt16 flags = 0;
  NyUInt16 shapeNumber = 0;
  NyGeVector2d offset;
  NyString text;
  NyDbObjectId styleId;
};

// The graphics record of a linetype: its pattern as the graphics interface draws it.
class NyGiLinetype
{
public:
  // Bits of flags.
  enum Flags : NyUInt32
  {
    kByBlock = 0x1,
    kByLayer = 0x2,
    // A non-zero pattern length was stored and no dash list since.
    kLengthWithoutDashes = 0x4
  };

  NyUInt32 flags() const { return m_flags; }
  bool isByBlock() const { return (m_flags & kByBlock) != 0; }
  bool isByLayer() const { return (m_flags & kByLayer) != 0; }
  void setByBlock(bool on) { setFlag(kByBlock, on); }
  void setByLayer(bool on) { setFlag(kByLayer, on); }
  double patternLength() const { return m_patternLength; }
  void setPatternLength(double length)
  {
    m_patternLength = length;
    setFlag(kLengthWithoutDashes, length > 1e-10 || length < -1e-10);
  }
  const std::vector<NyGiLinetypeElement>& dashes() const { return m_dashes; }
  void setDashes(const std::vector<NyGiLinetypeElement>& dashes)
  {
    m_dashes = dashes;
    setFlag(kLengthWithoutDashes, false);
  }

private:
  void setFlag(NyUInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

  NyUInt32 m_flags = 0;
  double m_patternLength = 0.0;
  std::vector<NyGiLinetypeElement> m_dashes;
};

class NyDbLinetypeTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  void setName(NyDbSymbolTableRecord* record, const NyString& name) override;
  // True when the record is one of the three linetypes a drawing cannot do without.
  bool isProtected(const wchar_t** requiredName = nullptr) const;

  double patternLength();
  void setPatternLength(double length);

  NyUInt32 m_giFlags = 4;
  double m_patternLength = 0.0;
  std::vector<NyGiLinetypeElement> m_elements;
  NyString m_description;
  char m_alignment = 'A';
};

class NyDbLinetypeTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbLinetypeTableRecord);

  NyDbLinetypeTableRecord();

  NyString description() const;
  void setDescription(const NyString& description);
  double patternLength() const;
  void setPatternLength(double length);
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);

  int numElements() const;
  // NyError(eInvalidInput) outside 0..127; the remaining elements are reset.
  void setNumElements(int count);
  // Element accessors: NyError(eInvalidIndex) for an index outside the pattern.
  double elementLengthAt(int index) const;
  void setElementLengthAt(int index, double length);
  NyDbObjectId elementStyleAt(int index) const;
  void setElementStyleAt(int index, const NyDbObjectId& styleId);
  // 0 unless the element carries a shape.
  NyUInt16 elementShapeNumberAt(int index) const;
  // Makes the element a shape element (a text it held stays but is not drawn).
  void setElementShapeNumberAt(int index, NyUInt16 number);
  NyGeVector2d elementOffsetAt(int index) const;
  void setElementOffsetAt(int index, const NyGeVector2d& offset);
  double elementScaleAt(int index) const;
  void setElementScaleAt(int index, double scale);
  double elementRotationAt(int index) const;
  void setElementRotationAt(int index, double rotation);
  NyString elementTextAt(int index) const;
  // A non-empty text makes the element a text element; an empty one clears the text flag.
  void setElementTextAt(int index, const NyString& text);
  bool isRotationAbsoluteAt(int index) const;
  void setIsRotationAbsoluteAt(int index, bool absolute);
  bool isUprightAt(int index) const;
  void setIsUprightAt(int index, bool upright);
  NyUInt16 elementFlagsAt(int index) const;

  // The three required linetypes refuse erasing (eCannotBeErasedByCaller).
  NyResult subErase(bool erasing) override;
  // Texts travel in a text area after the elements in files; a text offset outside that area
  // is damage and gives an empty text.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  // NyError(eInvalidInput) for more than 255 elements (the count is one byte).
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  // DXF: 3 description, 72 alignment, 73 count, 40 pattern length, then per element 49 length,
  // 74 flags and, for shape and text elements, 75, 340, 46, 50, 44, 45 and 9 (text). At most
  // twelve elements are written; reading makes one element per 49 group.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbLinetypeTableRecordImpl* linetypeImpl() const;

private:
  NyGiLinetypeElement& element(int index) const;
};

typedef NySmartPtr<NyDbLinetypeTableRecord> NyDbLinetypeTableRecordPtr;

class NyDbLinetypeTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"LTYPE"; }
};

NY_DB_DECLARE_TABLE(NyDbLinetypeTable)

#endif

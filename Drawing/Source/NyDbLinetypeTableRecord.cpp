// NyDbLinetypeTableRecord: the dash pattern with its shape and text elements, the protected
// linetypes, the DWG filing with its text area, and the linetype table.
#include "NyDbLinetypeTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFileNames.h"

#include <algorithm>
#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLinetypeTableRecord, NyDbSymbolTableRecord, 57)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLinetypeTable, NyDbSymbolTable, 56)

NyDbLinetypeTable::NyDbLinetypeTable() : NyDbSymbolTable(new NyDbLinetypeTableImpl()) {}

bool NyDbLinetypeTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbLinetypeTableRecord::desc());
}

// ----- implementation record -----

bool NyDbLinetypeTableRecordImpl::isProtected(const wchar_t** requiredName) const
{
  if (!m_pDatabase || m_id.isNull()) return false;
  const NyDbDatabaseImpl* db = m_pDatabase->dbImpl();
  const wchar_t* name = nullptr;
  if (m_id == db->m_linetypeContinuousId)
    name = NyDbNames::kContinuous;
  else if (m_id == db->m_linetypeByLayerId)
    name = NyDbNames::kByLayer;
  else if (m_id == db->m_linetypeByBlockId)
    name = NyDbNames::kByBlock;
  if (requiredName) *requiredName = name;
  return name != nullptr;
}

void NyDbLinetypeTableRecordImpl::setName(NyDbSymbolTableRecord* record, const NyString& name)
{
  const wchar_t* required = nullptr;
  if (isProtected(&required) && nyDbCompareNames(name, required) != 0) throw NyError(eInvalidInput);
  NyDbSymbolTableRecordImpl::setName(record, name);
}

double NyDbLinetypeTableRecordImpl::patternLength()
{
  if (!(m_giFlags & 4))
  {
    double sum = 0.0;
    for (const NyGiLinetypeElement& element : m_elements)
      sum += std::fabs(element.length);
    m_patternLength = sum;
    m_giFlags |= 4;
  }
  return m_patternLength;
}

void NyDbLinetypeTableRecordImpl::setPatternLength(double length)
{
  m_patternLength = length;
  if (std::fabs(length) > 1e-10)
    m_giFlags |= 4;
  else
    m_giFlags &= ~4u;
}

// ----- record -----

NyDbLinetypeTableRecord::NyDbLinetypeTableRecord()
    : NyDbSymbolTableRecord(new NyDbLinetypeTableRecordImpl())
{
}

NyDbLinetypeTableRecordImpl* NyDbLinetypeTableRecord::linetypeImpl() const
{
  return static_cast<NyDbLinetypeTableRecordImpl*>(impl());
}

NyGiLinetypeElement& NyDbLinetypeTableRecord::element(int index) const
{
  std::vector<NyGiLinetypeElement>& elements = linetypeImpl()->m_elements;
  if (index < 0 || static_cast<size_t>(index) >= elements.size()) throw NyError(eInvalidIndex);
  return elements[static_cast<size_t>(index)];
}

NyString NyDbLinetypeTableRecord::description() const
{
  assertReadEnabled();
  return linetypeImpl()->m_description;
}

void NyDbLinetypeTableRecord::setDescription(const NyString& description)
{
  assertWriteEnabled();
  linetypeImpl()->m_description = description;
}

double NyDbLinetypeTableRecord::patternLength() const
{
  assertReadEnabled();
  return linetypeImpl()->patternLength();
}

void NyDbLinetypeTableRecord::setPatternLength(double length)
{
  assertWriteEnabled();
  linetypeImpl()->setPatternLength(length);
}

bool NyDbLinetypeTableRecord::isScaledToFit() const
{
  assertReadEnabled();
  return linetypeImpl()->m_alignment == 'S';
}

void NyDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit)
{
  assertWriteEnabled();
  linetypeImpl()->m_alignment = scaledToFit ? 'S' : 'A';
}

int NyDbLinetypeTableRecord::numElements() const
{
  assertReadEnabled();
  return static_cast<int>(linetypeImpl()->m_elements.size());
}

void NyDbLinetypeTableRecord::setNumElements(int count)
{
  if (count < 0 || count > 127) throw NyError(eInvalidInput);
  assertWriteEnabled();
  std::vector<NyGiLinetypeElement>& elements = linetypeImpl()->m_elements;
  elements.assign(static_cast<size_t>(count), NyGiLinetypeElement());
}

double NyDbLinetypeTableRecord::elementLengthAt(int index) const
{
  NyGiLinetypeElement& item = element(index);
  assertReadEnabled();
  return item.length;
}

void NyDbLinetypeTableRecord::setElementLengthAt(int index, double length)
{
  NyGiLinetypeElement& item = element(index);
  assertWriteEnabled();
  item.length = length;
}

NyDbObjectId NyDbLinetypeTableRecord::elementStyleAt(int index) const
{
  NyGiLinetypeElement& item = element(index);
  assertReadEnabled();
  return item.styleId;
}

void NyDbLinetypeTableRecord::setElementStyleAt(int index, const NyDbObjectId& styleId)
{
  NyGiLinetypeElement& item = element(index);
  assertWriteEnabled();
  item.styleId = styleId;
}

NyUInt16 NyDbLinetypeTableRecord::elementShapeNumberAt(int index) const
{
  NyGiLinetypeElement& item = element(index);
  assertReadEnabled();
  return (item.flags & NyGiLinetypeElement::kShape) ? item.shapeNumber : 0;
}

void NyDbLinetypeTableRecord::setElementShapeNumberAt(int index, NyUInt16 number)
{
  NyGiLinetypeElement& item = element(index);
  assertWriteEnabled();
  item.shapeNumber = number;
  item.flags = static_cast<NyUInt16>((item.flags | NyGiLinetypeElement::kShape) &
                                     ~NyGiLinetypeElement::kText);
}

NyGeVector2d NyDbLinetypeTableRecord::elementOffsetAt(int index) const
{
  NyGiLinetypeElement& item = element(index);
  assertReadEnabled();
  return item.offset;
}

void NyDbLinetypeTableRecord::setElementOffsetAt(int index, const NyGeVector2d& offset)
{
  NyGiLinetypeElement& item = element(index);
  assertWriteEnabled();
  item.offset = offset;
}

double NyDbLinetypeTableRecord::elementScaleAt(int index) const
{
  NyGiLinetypeElement& item = element(index);
  assertReadEnabled();
  return item.shapeScale;
}

void NyDbLinetypeTableRecord::setElementScaleAt(int index, double scale)
{
  NyGiLinetypeElement& item = element(index);
  assertWriteEnabled();
  item.shapeScale = scale;
}

double NyDbLinetypeTableRecord::elementRotationAt(int index) const
{
  assertReadEnabled();
  return element(index).rotation;
}

void NyDbLinetypeTableRecord::setElementRotationAt(int index, double rotation)
{
  assertWriteEnabled();
  element(index).rotation = rotation;
}

NyString NyDbLinetypeTableRecord::elementTextAt(int index) const
{
  assertReadEnabled();
  return element(index).text;
}

void NyDbLinetypeTableRecord::setElementTextAt(int index, const NyString& text)
{
  assertWriteEnabled();
  NyGiLinetypeElement& item = element(index);
  item.text = text;
  if (text.isEmpty())
    item.flags = static_cast<NyUInt16>(item.flags & ~NyGiLinetypeElement::kText);
  else
    item.flags = static_cast<NyUInt16>((item.flags | NyGiLinetypeElement::kText) &
                                       ~NyGiLinetypeElement::kShape);
}

bool NyDbLinetypeTableRecord::isRotationAbsoluteAt(int index) const
{
  assertReadEnabled();
  return (element(index).flags & NyGiLinetypeElement::kRotationAbsolute) != 0;
}

void NyDbLinetypeTableRecord::setIsRotationAbsoluteAt(int index, bool absolute)
{
  assertWriteEnabled();
  NyUInt16& flags = element(index).flags;
  flags = static_cast<NyUInt16>(absolute ? (flags | NyGiLinetypeElement::kRotationAbsolute)
                                         : (flags & ~NyGiLinetypeElement::kRotationAbsolute));
}

bool NyDbLinetypeTableRecord::isUprightAt(int index) const
{
  assertReadEnabled();
  return (element(index).flags & NyGiLinetypeElement::kUpright) != 0;
}

void NyDbLinetypeTableRecord::setIsUprightAt(int index, bool upright)
{
  assertWriteEnabled();
  NyUInt16& flags = element(index).flags;
  flags = static_cast<NyUInt16>(upright ? (flags | NyGiLinetypeElement::kUpright)
                                        : (flags & ~NyGiLinetypeElement::kUpright));
}

NyUInt16 NyDbLinetypeTableRecord::elementFlagsAt(int index) const
{
  assertReadEnabled();
  return element(index).flags;
}

NyResult NyDbLinetypeTableRecord::subErase(bool erasing)
{
  if (erasing && linetypeImpl()->isProtected()) return eCannotBeErasedByCaller;
  return NyDbSymbolTableRecord::subErase(erasing);
}

namespace
{
// The text area of file filers: 256 bytes of 8-bit text up to R2004, 512 bytes of 16-bit text
// after it.
bool wideTextArea(const NyDbDwgFiler* filer)
{
  return filer->dwgVersion() > NyDb::kDHL_1800;
}

// The zero-terminated text at `offset` (bytes or 16-bit units) of the area; an offset outside
// the area gives the empty text and a text without terminator ends at the area's end.
NyString textFromArea(const std::vector<NyUInt8>& area, NyUInt32 offset, bool wide)
{
  NyString text;
  size_t unit = wide ? 2 : 1;
  for (size_t at = static_cast<size_t>(offset) * unit; at + unit <= area.size(); at += unit)
  {
    wchar_t ch = wide ? static_cast<wchar_t>(area[at] | (area[at + 1] << 8)) : area[at];
    if (ch == 0) break;
    text += ch;
  }
  return text;
}
} // namespace

NyResult NyDbLinetypeTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbLinetypeTableRecordImpl* linetype = linetypeImpl();
  linetype->m_description = filer->rdString();
  linetype->setPatternLength(filer->rdDouble());
  linetype->m_alignment = static_cast<char>(filer->rdUInt8());
  NyUInt8 count = filer->rdUInt8();
  linetype->m_elements.assign(count, NyGiLinetypeElement());
  bool file = filer->filerType() == NyDb::kFileFiler;
  bool hasText = false;
  for (NyGiLinetypeElement& item : linetype->m_elements)
  {
    item.length = filer->rdDouble();
    if (file)
    {
      item.shapeNumber = static_cast<NyUInt16>(filer->rdInt16());
      // Files keep the offset as two raw doubles.
      item.offset = filer->rdVector2d();
      item.shapeScale = filer->rdDouble();
      item.rotation = filer->rdDouble();
      item.flags = static_cast<NyUInt16>(filer->rdInt16());
      item.styleId = filer->rdHardPointerId();
      hasText = hasText || (item.flags & NyGiLinetypeElement::kText);
      continue;
    }
    item.flags = filer->rdUInt8();
    if (item.flags & (NyGiLinetypeElement::kShape | NyGiLinetypeElement::kText))
    {
      item.offset = filer->rdVector2d();
      item.shapeScale = filer->rdDouble();
      item.rotation = filer->rdDouble();
      item.styleId = filer->rdHardPointerId();
      if (item.flags & NyGiLinetypeElement::kShape)
        item.shapeNumber = static_cast<NyUInt16>(filer->rdInt16());
      else
        item.text = filer->rdString();
    }
  }
  if (!file) return eOk;
  bool wide = wideTextArea(filer);
  if (!wide || hasText)
  {
    std::vector<NyUInt8> area(wide ? 512 : 256);
    filer->rdBytes(area.data(), static_cast<NyUInt32>(area.size()));
    for (NyGiLinetypeElement& item : linetype->m_elements)
      if (item.flags & NyGiLinetypeElement::kText)
      {
        item.text = textFromArea(area, item.shapeNumber, wide);
        item.shapeNumber = 0;
      }
  }
  return eOk;
}

void NyDbLinetypeTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbLinetypeTableRecordImpl* linetype = linetypeImpl();
  // The count is one byte: a longer pattern cannot be saved and must not wrap around.
  if (linetype->m_elements.size() > 255) throw NyError(eInvalidInput);
  NyDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrString(linetype->m_description);
  filer->wrDouble(linetype->patternLength());
  filer->wrUInt8(static_cast<NyUInt8>(linetype->m_alignment));
  filer->wrUInt8(static_cast<NyUInt8>(linetype->m_elements.size()));
  if (filer->filerType() != NyDb::kFileFiler)
  {
    for (const NyGiLinetypeElement& item : linetype->m_elements)
    {
      filer->wrDouble(item.length);
      filer->wrUInt8(static_cast<NyUInt8>(item.flags & 0xFF));
      if (!(item.flags & (NyGiLinetypeElement::kShape | NyGiLinetypeElement::kText))) continue;
      filer->wrVector2d(item.offset);
      filer->wrDouble(item.shapeScale);
      filer->wrDouble(item.rotation);
      filer->wrHardPointerId(item.styleId);
      if (item.flags & NyGiLinetypeElement::kShape)
        filer->wrInt16(static_cast<NyInt16>(item.shapeNumber));
      else
        filer->wrString(item.text);
    }
    return;
  }
  bool wide = wideTextArea(filer);
  std::vector<NyUInt8> area(wide ? 512 : 256, 0);
  size_t fill = 0;
  for (const NyGiLinetypeElement& item : linetype->m_elements)
  {
    NyUInt16 field = item.shapeNumber;
    if (item.flags & NyGiLinetypeElement::kText)
    {
      field = static_cast<NyUInt16>(wide ? fill / 2 : fill);
      size_t length = static_cast<size_t>(item.text.getLength());
      size_t need = wide ? 2 * (length + 1) : length + 1;
      if (fill + need < area.size())
      {
        const wchar_t* text = item.text.c_str();
        for (size_t i = 0; i < length; ++i)
        {
          // 8-bit areas keep the characters of the first 256 code points; others become "?".
          NyUInt32 ch = static_cast<NyUInt32>(text[i]);
          if (wide)
          {
            area[fill + 2 * i] = static_cast<NyUInt8>(ch & 0xFF);
            area[fill + 2 * i + 1] = static_cast<NyUInt8>((ch >> 8) & 0xFF);
          }
          else
            area[fill + i] = static_cast<NyUInt8>(ch < 256 ? ch : '?');
        }
        fill += need;
      }
    }
    filer->wrDouble(item.length);
    filer->wrInt16(static_cast<NyInt16>(field));
    filer->wrVector2d(item.offset);
    filer->wrDouble(item.shapeScale);
    filer->wrDouble(item.rotation);
    filer->wrInt16(static_cast<NyInt16>(item.flags));
    filer->wrHardPointerId(item.styleId);
  }
  if (!wide || fill > 0) filer->wrBytes(area.data(), static_cast<NyUInt32>(area.size()));
}

NyResult NyDbLinetypeTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbLinetypeTableRecord")) return eOk;
  NyDbLinetypeTableRecordImpl* linetype = linetypeImpl();
  linetype->m_elements.clear();
  NyGiLinetypeElement current;
  bool started = false;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      linetype->setNameRaw(name);
      break;
    }
    case 3:
      filer->rdString(linetype->m_description);
      break;
    case 40:
      linetype->setPatternLength(filer->rdDouble());
      break;
    case 49:
      if (started) linetype->m_elements.push_back(current);
      current = NyGiLinetypeElement();
      current.length = filer->rdDouble();
      started = true;
      break;
    case 44:
      current.offset.x = filer->rdDouble();
      break;
    case 45:
      current.offset.y = filer->rdDouble();
      break;
    case 46:
      current.shapeScale = filer->rdDouble();
      break;
    case 50:
      current.rotation = filer->rdAngle();
      break;
    case 74:
      current.flags = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case 75:
      current.shapeNumber = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case 9:
      filer->rdString(current.text);
      break;
    case 340:
      current.styleId = filer->rdObjectId();
      break;
    case 70:
      linetype->setFlags(static_cast<NyUInt8>(filer->rdInt16() & 0xFF));
      break;
    case 72:
      linetype->m_alignment = static_cast<char>(filer->rdInt16() & 0xFF);
      break;
    default:
      break;
    }
  }
  if (started) linetype->m_elements.push_back(current);
  return eOk;
}

void NyDbLinetypeTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  NyDbLinetypeTableRecordImpl* linetype = linetypeImpl();
  size_t count = std::min<size_t>(linetype->m_elements.size(), 12);
  filer->wrString(3, linetype->m_description);
  filer->wrInt16(72, static_cast<NyInt16>(static_cast<NyUInt8>(linetype->m_alignment)));
  filer->wrInt16(73, static_cast<NyInt16>(count));
  filer->wrDouble(40, linetype->patternLength());
  for (size_t i = 0; i < count; ++i)
  {
    const NyGiLinetypeElement& item = linetype->m_elements[i];
    filer->wrDouble(49, item.length);
    filer->wrInt16(74, static_cast<NyInt16>(item.flags));
    if (item.flags == 0) continue;
    bool text = (item.flags & NyGiLinetypeElement::kText) != 0;
    filer->wrInt16(75, static_cast<NyInt16>(text ? 0 : item.shapeNumber));
    filer->wrObjectId(340, item.styleId);
    filer->wrDouble(46, item.shapeScale);
    filer->wrAngle(50, item.rotation);
    filer->wrDouble(44, item.offset.x);
    filer->wrDouble(45, item.offset.y);
    if (text) filer->wrString(9, item.text);
  }
}

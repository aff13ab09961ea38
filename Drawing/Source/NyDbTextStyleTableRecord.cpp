// NyDbTextStyleTableRecord: text style values with their normalisations, generation flags,
// the TrueType description, the filing and the text style table.
#include "NyDbTextStyleTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTextStyleTableRecord, NyDbSymbolTableRecord, 53)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTextStyleTable, NyDbSymbolTable, 52)

NyDbTextStyleTable::NyDbTextStyleTable() : NyDbSymbolTable(new NyDbTextStyleTableImpl()) {}

bool NyDbTextStyleTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbTextStyleTableRecord::desc());
}

NyDbTextStyleTableRecord::NyDbTextStyleTableRecord()
    : NyDbSymbolTableRecord(new NyDbTextStyleTableRecordImpl())
{
}

NyDbTextStyleTableRecordImpl* NyDbTextStyleTableRecord::styleImpl() const
{
  return static_cast<NyDbTextStyleTableRecordImpl*>(impl());
}

void NyDbTextStyleTableRecord::setDefaults(int measurement)
{
  assertWriteEnabled();
  NyDbTextStyleTableRecordImpl* style = styleImpl();
  style->m_textSize = 0.0;
  style->m_obliquingAngle = 0.0;
  style->m_xScale = 1.0;
  style->m_styleFlags &= static_cast<NyUInt16>(~(NyDbTextStyleTableRecordImpl::kBackwards |
                                                 NyDbTextStyleTableRecordImpl::kUpsideDown));
  style->m_lastHeight = measurement != 0 ? 2.5 : 0.2;
}

NyString NyDbTextStyleTableRecord::fileName() const
{
  assertReadEnabled();
  return styleImpl()->m_fileName;
}

void NyDbTextStyleTableRecord::setFileName(const NyString& fileName)
{
  assertWriteEnabled();
  styleImpl()->m_fileName = fileName;
  styleImpl()->m_typeface = NyString();
  styleImpl()->m_trueTypeFlags = 0;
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

double NyDbTextStyleTableRecord::textSize() const
{
  assertReadEnabled();
  return styleImpl()->m_textSize;
}

void NyDbTextStyleTableRecord::setTextSize(double size)
{
  assertWriteEnabled();
  styleImpl()->m_textSize = size;
}

double NyDbTextStyleTableRecord::xScale() const
{
  assertReadEnabled();
  return styleImpl()->m_xScale;
}

void NyDbTextStyleTableRecord::setXScale(double scale)
{
  assertWriteEnabled();
  styleImpl()->m_xScale = scale > 0.0 ? scale : 1.0;
}

double NyDbTextStyleTableRecord::obliquingAngle() const
{
  assertReadEnabled();
  return styleImpl()->m_obliquingAngle;
}

void NyDbTextStyleTableRecord::setObliquingAngle(double angle)
{
  assertWriteEnabled();
  const double twoPi = 6.283185307179586;
  double reduced = std::fmod(angle, twoPi);
  if (reduced < 0.0) reduced += twoPi;
  // A slant beyond 85 degrees either way would lay the characters flat.
  if (reduced > 1.4835298641951802 && reduced < 4.799655442984406) reduced = 0.0;
  styleImpl()->m_obliquingAngle = reduced;
}

double NyDbTextStyleTableRecord::priorSize() const
{
  assertReadEnabled();
  return styleImpl()->m_lastHeight;
}

void NyDbTextStyleTableRecord::setPriorSize(double height)
{
  if (!(height > 0.0)) throw NyError(eInvalidInput);
  assertWriteEnabled();
  styleImpl()->m_lastHeight = height;
}

namespace
{
bool flagOf(const NyDbTextStyleTableRecord* style, NyUInt16 bit)
{
  style->assertReadEnabled();
  return (style->styleImpl()->m_styleFlags & bit) != 0;
}

void setFlagOf(NyDbTextStyleTableRecord* style, NyUInt16 bit, bool on)
{
  style->assertWriteEnabled();
  NyUInt16& flags = style->styleImpl()->m_styleFlags;
  flags = static_cast<NyUInt16>(on ? (flags | bit) : (flags & ~bit));
}
} // namespace

bool NyDbTextStyleTableRecord::isVertical() const
{
  return flagOf(this, NyDbTextStyleTableRecordImpl::kVertical);
}

void NyDbTextStyleTableRecord::setIsVertical(bool vertical)
{
  setFlagOf(this, NyDbTextStyleTableRecordImpl::kVertical, vertical);
  // Files keep the vertical switch in the record's flag byte (group 70, value 4).
  styleImpl()->setFlag(kXrefBlock, vertical);
}

bool NyDbTextStyleTableRecord::isShapeFile() const
{
  return flagOf(this, NyDbTextStyleTableRecordImpl::kShapeFile);
}

void NyDbTextStyleTableRecord::setIsShapeFile(bool shapeFile)
{
  setFlagOf(this, NyDbTextStyleTableRecordImpl::kShapeFile, shapeFile);
  styleImpl()->setFlag(kClassFlag1, shapeFile);
}

bool NyDbTextStyleTableRecord::isBackwards() const
{
  return flagOf(this, NyDbTextStyleTableRecordImpl::kBackwards);
}

void NyDbTextStyleTableRecord::setIsBackwards(bool backwards)
{
  setFlagOf(this, NyDbTextStyleTableRecordImpl::kBackwards, backwards);
}

bool NyDbTextStyleTableRecord::isUpsideDown() const
{
  return flagOf(this, NyDbTextStyleTableRecordImpl::kUpsideDown);
}

void NyDbTextStyleTableRecord::setIsUpsideDown(bool upsideDown)
{
  setFlagOf(this, NyDbTextStyleTableRecordImpl::kUpsideDown, upsideDown);
}

void NyDbTextStyleTableRecord::font(NyString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const
{
  assertReadEnabled();
  NyUInt32 flags = styleImpl()->m_trueTypeFlags;
  typeface = styleImpl()->m_typeface;
  pitchAndFamily = static_cast<int>(flags & 0xFF);
  charset = static_cast<int>((flags >> 8) & 0xFF);
  italic = (flags & (1u << 24)) != 0;
  bold = (flags & (1u << 25)) != 0;
}

void NyDbTextStyleTableRecord::setFont(const NyString& typeface, bool bold, bool italic,
                                       int charset, int pitchAndFamily)
{
  assertWriteEnabled();
  NyUInt32 flags = static_cast<NyUInt32>(pitchAndFamily & 0xFF) |
                   (static_cast<NyUInt32>(charset & 0xFF) << 8) | (italic ? 1u << 24 : 0u) |
                   (bold ? 1u << 25 : 0u);
  styleImpl()->m_typeface = typeface;
  styleImpl()->m_trueTypeFlags = flags;
}

NyResult NyDbTextStyleTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbTextStyleTableRecordImpl* style = styleImpl();
  if (filer->filerType() == NyDb::kFileFiler)
  {
    // Drawing files keep the shape-file and vertical bits apart from the generation flags, and
    // the TrueType description in the extended data.
    setFlagOf(this, NyDbTextStyleTableRecordImpl::kShapeFile, filer->rdBool());
    setFlagOf(this, NyDbTextStyleTableRecordImpl::kVertical, filer->rdBool());
    style->m_textSize = filer->rdDouble();
    setXScale(filer->rdDouble());
    setObliquingAngle(filer->rdDouble());
    setGenerationFlags(filer->rdUInt8());
    style->m_lastHeight = filer->rdDouble();
    style->m_fileName = filer->rdString();
    style->m_bigFontFileName = filer->rdString();
    return eOk;
  }
  style->m_textSize = filer->rdDouble();
  style->m_xScale = filer->rdDouble();
  style->m_obliquingAngle = filer->rdDouble();
  style->m_styleFlags = static_cast<NyUInt16>(filer->rdInt16());
  style->m_lastHeight = filer->rdDouble();
  style->m_fileName = filer->rdString();
  style->m_bigFontFileName = filer->rdString();
  style->m_typeface = filer->rdString();
  style->m_trueTypeFlags = static_cast<NyUInt32>(filer->rdInt32());
  return eOk;
}

void NyDbTextStyleTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  const NyDbTextStyleTableRecordImpl* style = styleImpl();
  if (filer->filerType() == NyDb::kFileFiler)
  {
    filer->wrBool((style->m_styleFlags & NyDbTextStyleTableRecordImpl::kShapeFile) != 0);
    filer->wrBool((style->m_styleFlags & NyDbTextStyleTableRecordImpl::kVertical) != 0);
    filer->wrDouble(style->m_textSize);
    filer->wrDouble(style->m_xScale);
    filer->wrDouble(style->m_obliquingAngle);
    filer->wrUInt8(static_cast<NyUInt8>(generationFlags()));
    filer->wrDouble(style->m_lastHeight);
    filer->wrString(style->m_fileName);
    filer->wrString(style->m_bigFontFileName);
    return;
  }
  filer->wrDouble(style->m_textSize);
  filer->wrDouble(style->m_xScale);
  filer->wrDouble(style->m_obliquingAngle);
  filer->wrInt16(static_cast<NyInt16>(style->m_styleFlags));
  filer->wrDouble(style->m_lastHeight);
  filer->wrString(style->m_fileName);
  filer->wrString(style->m_bigFontFileName);
  filer->wrString(style->m_typeface);
  filer->wrInt32(static_cast<NyInt32>(style->m_trueTypeFlags));
}

int NyDbTextStyleTableRecord::generationFlags() const
{
  return (isUpsideDown() ? 4 : 0) + (isBackwards() ? 2 : 0);
}

void NyDbTextStyleTableRecord::setGenerationFlags(int flags)
{
  setIsBackwards((flags & 2) != 0);
  setIsUpsideDown((flags & 4) != 0);
}

NyResult NyDbTextStyleTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbTextStyleTableRecord")) return eOk;
  NyDbTextStyleTableRecordImpl* style = styleImpl();
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      style->setNameRaw(name);
      break;
    }
    case 3:
    {
      NyString name;
      filer->rdString(name);
      setFileName(name);
      break;
    }
    case 4:
      filer->rdString(style->m_bigFontFileName);
      break;
    case 40:
      style->m_textSize = filer->rdDouble();
      break;
    case 41:
      setXScale(filer->rdDouble());
      break;
    case 42:
      style->m_lastHeight = filer->rdDouble();
      break;
    case 50:
      setObliquingAngle(filer->rdAngle());
      break;
    case 70:
    {
      NyInt16 flags = filer->rdInt16();
      style->setFlags(static_cast<NyUInt8>(flags & 0xFF));
      setFlagOf(this, NyDbTextStyleTableRecordImpl::kShapeFile, (flags & 1) != 0);
      setFlagOf(this, NyDbTextStyleTableRecordImpl::kVertical, (flags & 4) != 0);
      break;
    }
    case 71:
      setGenerationFlags(filer->rdInt16() & 0xFF);
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbTextStyleTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbTextStyleTableRecordImpl* style = styleImpl();
  filer->wrDouble(40, style->m_textSize);
  filer->wrDouble(41, style->m_xScale);
  filer->wrAngle(50, style->m_obliquingAngle);
  filer->wrInt16(71, static_cast<NyInt16>(generationFlags()));
  filer->wrDouble(42, style->m_lastHeight);
  filer->wrString(3, style->m_fileName);
  filer->wrString(4, style->m_bigFontFileName);
}

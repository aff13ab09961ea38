// NyDbText filing: the compact and plain DWG forms, the full and R12 DXF forms, the style
// lookup by name and the strikethrough round trip of older versions.
#include "NyDbText.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbSymbolTable.h"
#include "NyDbXrecord.h"
#include "NyDwgStream.h"
#include "NyResBuf.h"
#include "NyTextCodes.h"

#include <cmath>

namespace
{
bool isZero(double value)
{
  return std::fabs(value) <= 1e-10;
}

// Bits of the data-flags byte of the compact DWG form: a set bit omits the field.
enum DataFlags : NyUInt8
{
  kNoElevation = 0x01,
  kNoAlignmentPoint = 0x02,
  kNoOblique = 0x04,
  kNoRotation = 0x08,
  kNoWidthFactor = 0x10,
  kNoGenerationFlags = 0x20,
  kNoHorizontalMode = 0x40,
  kNoVerticalMode = 0x80
};

// The DWG file stream of version 22 and later, which holds the compact form; null otherwise.
NyDwgStream* compactStream(NyDbDwgFiler* filer)
{
  if (filer->filerType() != NyDb::kFileFiler || filer->dwgVersion() < NyDb::kDHL_1500)
    return nullptr;
  return dynamic_cast<NyDwgStream*>(filer);
}

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

// The name of a style for DXF, empty when it cannot be opened.
NyString styleName(const NyDbObjectId& id)
{
  NyDbObjectPtr object;
  if (id.isNull() || id.openObject(object, NyDb::kForRead) != eOk) return NyString();
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}

const wchar_t* const kRoundTripKey = NyDbNames::kXrecRoundTrip;
const wchar_t* const kStrikeThroughRt = NyDbNames::kStrikeThroughRoundTrip;

NyResBufPtr newItem(int code)
{
  return NyResBuf::newRb(code);
}

// The string without "%%K"/"%%k" codes; "%%%" stays.
NyString withoutStrikeThrough(const NyString& text)
{
  NyString out;
  const int n = text.getLength();
  for (int i = 0; i < n; ++i)
  {
    if (text.getAt(i) == L'%' && i + 2 < n && text.getAt(i + 1) == L'%')
    {
      const wchar_t code = text.getAt(i + 2);
      if (code == L'%')
      {
        out += L"%%%";
        i += 2;
        continue;
      }
      if (code == L'K' || code == L'k')
      {
        i += 2;
        continue;
      }
    }
    out += text.getAt(i);
  }
  return out;
}
} // namespace

// ----- DWG -----

NyResult NyDbText::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbEntity::dwgInFields(filer);
  dwgInTextFields(filer);
  return eOk;
}

void NyDbText::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  dwgOutTextFields(filer);
}

void NyDbText::dwgInTextFields(NyDbDwgFiler* filer)
{
  NyDbTextImpl* text = textImpl();
  if (NyDwgStream* stream = compactStream(filer))
  {
    const NyUInt8 flags = stream->rdUInt8();
    const double elevation = (flags & kNoElevation) ? 0.0 : stream->rdRawDouble();
    const NyGePoint2d position = stream->rdPoint2d();
    NyGePoint2d alignment = text->m_alignmentPoint;
    if (!(flags & kNoAlignmentPoint))
    {
      alignment.x = stream->rdDefaultDouble(position.x);
      alignment.y = stream->rdDefaultDouble(position.y);
    }
    text->m_planar.setNormalFromFile(stream->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(this));
    text->m_elevation = elevation;
    text->m_position = position;
    text->m_alignmentPoint = alignment;
    text->setThickness(stream->rdThickness());
    text->m_oblique = (flags & kNoOblique) ? 0.0 : stream->rdRawDouble();
    text->setRotation((flags & kNoRotation) ? 0.0 : stream->rdRawDouble());
    text->m_height = stream->rdRawDouble();
    text->m_widthFactor = (flags & kNoWidthFactor) ? 1.0 : stream->rdRawDouble();
    text->m_text = stream->rdString();
    text->m_generationFlags =
        (flags & kNoGenerationFlags) ? 0 : static_cast<NyUInt8>(stream->rdInt16());
    text->m_horizontalMode =
        (flags & kNoHorizontalMode) ? 0 : static_cast<NyUInt8>(stream->rdInt16());
    text->m_verticalMode = (flags & kNoVerticalMode) ? 0 : static_cast<NyUInt8>(stream->rdInt16());
  }
  else
  {
    text->m_elevation = filer->rdDouble();
    text->m_position = filer->rdPoint2d();
    text->m_alignmentPoint = filer->rdPoint2d();
    text->m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(this));
    text->setThickness(filer->rdThickness());
    text->m_oblique = filer->rdDouble();
    text->setRotation(filer->rdDouble());
    text->m_height = filer->rdDouble();
    text->m_widthFactor = filer->rdDouble();
    text->m_text = filer->rdString();
    text->m_generationFlags = static_cast<NyUInt8>(filer->rdInt16());
    text->m_horizontalMode = static_cast<NyUInt8>(filer->rdInt16());
    text->m_verticalMode = static_cast<NyUInt8>(filer->rdInt16());
  }
  try
  {
    text->m_textStyleId = filer->rdSoftPointerId();
  }
  catch (const NyError& error)
  {
    if (error.code() != eInvalidKey) throw;
  }
  if (filer->filerType() == NyDb::kFilerWblockClone)
  {
    text->m_styleStamp = 0xFFFF;
    recomputeAlignment(nullptr);
  }
}

void NyDbText::dwgOutTextFields(NyDbDwgFiler* filer) const
{
  const NyDbTextImpl* text = textImpl();
  const NyUInt8 generation = text->m_generationFlags & 0x06;
  if (NyDwgStream* stream = compactStream(filer))
  {
    NyUInt8 flags = 0;
    if (isZero(text->m_elevation)) flags |= kNoElevation;
    if (isZero(text->m_alignmentPoint.x) && isZero(text->m_alignmentPoint.y))
      flags |= kNoAlignmentPoint;
    if (isZero(text->m_oblique)) flags |= kNoOblique;
    if (isZero(text->m_rotation)) flags |= kNoRotation;
    if (isZero(text->m_widthFactor - 1.0)) flags |= kNoWidthFactor;
    if (generation == 0) flags |= kNoGenerationFlags;
    if (text->m_horizontalMode == 0) flags |= kNoHorizontalMode;
    if (text->m_verticalMode == 0) flags |= kNoVerticalMode;
    stream->wrUInt8(flags);
    if (!(flags & kNoElevation)) stream->wrRawDouble(text->m_elevation);
    stream->wrPoint2d(text->m_position);
    if (!(flags & kNoAlignmentPoint))
    {
      stream->wrDefaultDouble(text->m_alignmentPoint.x, text->m_position.x);
      stream->wrDefaultDouble(text->m_alignmentPoint.y, text->m_position.y);
    }
    stream->wrExtrusion(text->m_planar.m_normal);
    stream->wrThickness(text->m_planar.m_thickness);
    if (!(flags & kNoOblique)) stream->wrRawDouble(text->m_oblique);
    if (!(flags & kNoRotation)) stream->wrRawDouble(text->m_rotation);
    stream->wrRawDouble(text->m_height);
    if (!(flags & kNoWidthFactor)) stream->wrRawDouble(text->m_widthFactor);
    stream->wrString(text->m_text);
    if (!(flags & kNoGenerationFlags)) stream->wrInt16(generation);
    if (!(flags & kNoHorizontalMode)) stream->wrInt16(text->m_horizontalMode);
    if (!(flags & kNoVerticalMode)) stream->wrInt16(text->m_verticalMode);
  }
  else
  {
    filer->wrDouble(text->m_elevation);
    filer->wrPoint2d(text->m_position);
    filer->wrPoint2d(text->m_alignmentPoint);
    filer->wrExtrusion(text->m_planar.m_normal);
    filer->wrThickness(text->m_planar.m_thickness);
    filer->wrDouble(text->m_oblique);
    filer->wrDouble(text->m_rotation);
    filer->wrDouble(text->m_height);
    filer->wrDouble(text->m_widthFactor);
    filer->wrString(text->m_text);
    filer->wrInt16(generation);
    filer->wrInt16(text->m_horizontalMode);
    filer->wrInt16(text->m_verticalMode);
  }
  filer->wrHardPointerId(text->m_textStyleId);
}

// ----- DXF -----

bool NyDbText::setStyleByName(const NyString& name, NyDbDxfFiler* filer)
{
  NyDbDatabase* db = database();
  if (!db) db = filer->database();
  if (!db) throw NyError(eNoDatabase);
  NyDbObjectPtr tableObject;
  NyDbObjectId found;
  if (db->getTextStyleTableId().openObject(tableObject, NyDb::kForRead) == eOk)
    if (NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get()))
      found = table->getAt(name, false);
  if (!found.isNull())
  {
    textImpl()->m_textStyleId = found;
    return true;
  }
  if (NyAuditInfo* audit = nyDbAuditInfoOrNull(filer))
  {
    audit->printError(this, nyDbHostMessage(db, 722, name.c_str()), nyDbHostMessage(db, 554),
                      styleName(textImpl()->m_textStyleId));
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  return false;
}

NyResult NyDbText::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  return dxfInTextFields(filer);
}

NyResult NyDbText::dxfInTextFields(NyDbDxfFiler* filer)
{
  if (!filer->atSubclassData(NyString(L"AcDbText"))) return eOk;
  NyDbTextImpl* text = textImpl();
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  NyGePoint3d position(text->m_position.x, text->m_position.y, text->m_elevation);
  NyGePoint3d alignment(text->m_alignmentPoint.x, text->m_alignmentPoint.y, text->m_elevation);
  bool subclassAgain = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 100:
    {
      filer->pushBackItem();
      subclassAgain = true;
      break;
    }
    case 1:
    {
      NyString value;
      filer->rdString(value);
      if (bag)
        text->setTextString(value, this);
      else
        text->m_text = value;
      break;
    }
    case 7:
    {
      NyString name;
      filer->rdString(name);
      setStyleByName(name, filer);
      break;
    }
    case 10:
      filer->rdPoint3d(position);
      alignment.z = position.z;
      break;
    case 11:
      filer->rdPoint3d(alignment);
      position.z = alignment.z;
      break;
    case 39:
      text->setThickness(filer->rdDouble());
      break;
    case 40:
      if (bag)
        setHeight(filer->rdDouble());
      else
        text->m_height = filer->rdDouble();
      break;
    case 41:
      text->m_widthFactor = filer->rdDouble();
      break;
    case 50:
      text->setRotation(filer->rdAngle());
      break;
    case 51:
      text->m_oblique = filer->rdAngle();
      break;
    case 71:
      text->m_generationFlags = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 72:
      text->m_horizontalMode = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 73:
      text->m_verticalMode = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 210:
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      text->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(this));
      break;
    }
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
    if (subclassAgain) break;
  }
  text->m_position = NyGePoint2d(position.x, position.y);
  text->m_elevation = position.z;
  text->m_alignmentPoint = NyGePoint2d(alignment.x, alignment.y);
  text->m_elevation = alignment.z;
  if (text->m_height <= 0.0 && filer->filerType() == NyDb::kFileFiler)
  {
    NyDbDatabase* db = database() ? database() : filer->database();
    if (db) text->m_height = db->getTEXTSIZE();
  }
  if (filer->atSubclassData(NyString(L"AcDbText")))
  {
    while (!filer->atEndOfObject() && !filer->atExtendedData())
    {
      const int code = filer->nextItem();
      if (code == 100)
      {
        filer->pushBackItem();
        break;
      }
      if (code == 73)
        text->m_verticalMode = static_cast<NyUInt8>(filer->rdInt16());
      else
        nyDbDxfInCommonGroup(this, filer, code);
    }
  }
  return eOk;
}

void NyDbText::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  dxfOutTextFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbText"));
  const NyDbTextImpl* text = textImpl();
  if (filer->filerType() == NyDb::kBagFiler)
    filer->wrInt16(73, text->m_verticalMode);
  else
    filer->wrInt16Opt(73, text->m_verticalMode, 0);
}

void NyDbText::dxfOutTextFields(NyDbDxfFiler* filer) const
{
  const NyDbTextImpl* text = textImpl();
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  filer->wrSubclassMarker(NyString(L"AcDbText"));
  if (bag)
    filer->wrDouble(39, text->m_planar.m_thickness);
  else
    filer->wrDoubleOpt(39, text->m_planar.m_thickness, 0.0);
  filer->wrPoint3d(10, NyGePoint3d(text->m_position.x, text->m_position.y, text->m_elevation));
  filer->wrDouble(40, text->m_height);
  filer->wrString(1, text->m_text);
  if (bag)
  {
    filer->wrAngle(50, text->m_rotation);
    filer->wrDouble(41, text->m_widthFactor);
    filer->wrAngle(51, text->m_oblique);
  }
  else
  {
    filer->wrAngleOpt(50, text->m_rotation, 0.0);
    filer->wrDoubleOpt(41, text->m_widthFactor, 1.0);
    filer->wrAngleOpt(51, text->m_oblique, 0.0);
  }
  NyDbDatabase* db = database() ? database() : filer->database();
  const NyDbObjectId style = text->m_textStyleId;
  if (bag || filer->includesDefaultValues() || !db || style != db->getTextStyleStandard())
  {
    const NyString name = styleName(style);
    if (!name.isEmpty() || bag) filer->wrName(7, name);
  }
  if (bag)
  {
    filer->wrInt16(71, text->m_generationFlags & 0x06);
    filer->wrInt16(72, text->m_horizontalMode);
  }
  else
  {
    filer->wrInt16Opt(71, text->m_generationFlags & 0x06, 0);
    filer->wrInt16Opt(72, text->m_horizontalMode, 0);
  }
  if (bag || text->m_horizontalMode != 0 || text->m_verticalMode != 0)
    filer->wrPoint3d(
        11, NyGePoint3d(text->m_alignmentPoint.x, text->m_alignmentPoint.y, text->m_elevation));
  if (bag)
    filer->wrVector3d(210, text->m_planar.m_normal, 16);
  else
    filer->wrVector3dOpt(210, text->m_planar.m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
}

NyResult NyDbText::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbTextImpl* text = textImpl();
  NyGePoint3d position(text->m_position.x, text->m_position.y, text->m_elevation);
  NyGePoint3d alignment(text->m_alignmentPoint.x, text->m_alignmentPoint.y, text->m_elevation);
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool hasZ = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (nyDbReadR12Coordinate(filer, code, 10, position, &hasZ)) continue;
    bool alignmentZ = false;
    if (nyDbReadR12Coordinate(filer, code, 11, alignment, &alignmentZ)) continue;
    if (nyDbReadR12Normal(filer, code, normal)) continue;
    if (dxfInR12Group(filer, code)) continue;
    switch (code)
    {
    case 1:
      filer->rdString(text->m_text);
      break;
    case 7:
    {
      NyString name;
      filer->rdString(name);
      setStyleByName(name, filer);
      break;
    }
    case 38:
      elevation = filer->rdDouble();
      break;
    case 40:
      text->m_height = filer->rdDouble();
      break;
    case 41:
      text->m_widthFactor = filer->rdDouble();
      break;
    case 50:
      text->setRotation(filer->rdAngle());
      break;
    case 51:
      text->m_oblique = filer->rdAngle();
      break;
    case 71:
      text->m_generationFlags = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 72:
      text->m_horizontalMode = static_cast<NyUInt8>(filer->rdInt16());
      break;
    case 73:
      text->m_verticalMode = static_cast<NyUInt8>(filer->rdInt16());
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    text->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(this));
  if (hasZ)
    alignment.z = position.z;
  else if (!isZero(elevation))
    position.z = alignment.z = elevation;
  text->m_position = NyGePoint2d(position.x, position.y);
  text->m_alignmentPoint = NyGePoint2d(alignment.x, alignment.y);
  text->m_elevation = position.z;
  if (text->m_height <= 0.0)
  {
    NyDbDatabase* db = database() ? database() : filer->database();
    if (db) text->m_height = db->getTEXTSIZE();
  }
  return eOk;
}

void NyDbText::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbTextImpl* text = textImpl();
  const int version = filer->dwgVersion();
  filer->wrDoubleOpt(39, text->m_planar.m_thickness, 0.0);
  if (version < 12)
  {
    filer->wrDoubleOpt(38, text->m_elevation, 0.0);
    filer->wrPoint2d(10, text->m_position);
  }
  else
    filer->wrPoint3d(10, NyGePoint3d(text->m_position.x, text->m_position.y, text->m_elevation));
  filer->wrDouble(40, text->m_height);
  filer->wrString(1, text->m_text);
  filer->wrAngleOpt(50, text->m_rotation, 0.0);
  filer->wrDoubleOpt(41, text->m_widthFactor, 1.0);
  filer->wrAngleOpt(51, text->m_oblique, 0.0);
  NyDbDatabase* db = database() ? database() : filer->database();
  if (!db || text->m_textStyleId != db->getTextStyleStandard())
  {
    const NyString name = styleName(text->m_textStyleId);
    if (!name.isEmpty()) filer->wrName(7, name);
  }
  filer->wrInt16Opt(71, text->m_generationFlags & 0x06, 0);
  filer->wrInt16Opt(72, text->m_horizontalMode, 0);
  const NyGePoint3d alignment(text->m_alignmentPoint.x, text->m_alignmentPoint.y,
                              text->m_elevation);
  if (text->m_horizontalMode != 0)
  {
    if (version < 12)
      filer->wrPoint2d(11, text->m_alignmentPoint);
    else
      filer->wrPoint3d(11, alignment);
  }
  else if (text->m_verticalMode != 0 && version > 13)
    filer->wrPoint3d(11, alignment);
  if (version > 11)
    filer->wrVector3dOpt(210, text->m_planar.m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
  if (version > 13) filer->wrInt16Opt(73, text->m_verticalMode, 0);
}

// ----- round trip of older versions -----

void NyDbText::decomposeForSave(int, int version)
{
  // Without the xrecord class there is nowhere to keep the full string: it is saved as it is.
  if (!isDBRO() || version > NyDb::kDHL_1024 || !NyDbXrecord::desc()) return;
  const NyString full = textImpl()->m_text;
  if (full.find(L"%%K") < 0) return;
  const NyString stripped = withoutStrikeThrough(full);
  if (stripped == full) return;
  assertWriteEnabled();
  if (extensionDictionary().isNull()) createExtensionDictionary();
  NyDbObjectPtr dictionaryObject;
  if (extensionDictionary().openObject(dictionaryObject, NyDb::kForWrite) != eOk) return;
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return;
  NyDbXrecordPtr record;
  NyDbObjectPtr existing = dictionary->getAt(NyString(kRoundTripKey), NyDb::kForWrite);
  if (existing) record = NyDbXrecord::cast(existing.get());
  if (!record)
  {
    record = nyDbCreateObject<NyDbXrecord>();
    dictionary->setAt(NyString(kRoundTripKey), record.get());
  }
  NyResBufPtr chain = newItem(102);
  chain->setString(NyString(kStrikeThroughRt));
  NyResBuf* sum = chain->setNext(newItem(40).get());
  sum->setDouble(nyTextChecksum(stripped));
  NyResBuf* value = sum->setNext(newItem(1).get());
  value->setString(full);
  record->setFromRbChain(chain.get(), database());
  textImpl()->m_text = stripped;
}

void NyDbText::composeForLoad(int, int)
{
  if (extensionDictionary().isNull()) return;
  NyDbObjectPtr dictionaryObject;
  if (extensionDictionary().openObject(dictionaryObject, NyDb::kForWrite) != eOk) return;
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictionaryObject.get());
  if (!dictionary) return;
  NyDbObjectPtr recordObject = dictionary->getAt(NyString(kRoundTripKey), NyDb::kForWrite);
  NyDbXrecord* record = recordObject ? NyDbXrecord::cast(recordObject.get()) : nullptr;
  if (!record) return;
  NyResBufPtr chain = record->rbChain(database());
  bool applied = false;
  for (NyResBuf* rb = chain.get(); rb; rb = rb->next().get())
  {
    if (rb->restype() != 102 || rb->getString() != NyString(kStrikeThroughRt)) continue;
    NyResBuf* sum = rb->next().get();
    NyResBuf* value = sum ? sum->next().get() : nullptr;
    if (!sum || !value || sum->restype() != 40 || value->restype() != 1) break;
    if (std::fabs(sum->getDouble() - nyTextChecksum(textImpl()->m_text)) <= 1e-10)
    {
      assertWriteEnabled();
      textImpl()->m_text = value->getString();
    }
    applied = true;
    break;
  }
  if (!applied) return;
  record->erase();
  dictionary->remove(NyString(kRoundTripKey));
}

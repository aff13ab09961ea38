// NyDbMText filing: the DWG fields with the embedded column block of AC1032, and the DXF
// groups of "AcDbMText" with contents in chunks and the embedded column data.
#include "NyDbMText.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbSymbolTable.h"
#include "NyDbText.h"
#include "NyTextCodes.h"

#include <cmath>

namespace
{
// Contents longer than this go to groups 3 of at least 250 characters and a final group 1.
const int kMaxSingleGroup = 249;
const int kChunk = 250;

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

// A direction read from a file: unit length kept, near zero the X axis, else normalised; the
// repair is reported while recovering.
NyGeVector3d checkedDirection(const NyGeVector3d& read, NyDbEntity* entity, NyAuditInfo* audit)
{
  const double tol = 1e-10;
  const double squared = read.lengthSqrd();
  if (std::fabs(squared - 1.0) <= tol * tol || std::fabs(read.length() - 1.0) <= tol) return read;
  NyGeVector3d fixed;
  NyString repair;
  if (squared < tol * tol)
  {
    fixed = NyGeVector3d(1.0, 0.0, 0.0);
    repair = L"1.0 0.0 0.0";
  }
  else
  {
    fixed = read / read.length();
    repair = nyDbHostMessage(entity->database(), 777);
  }
  if (audit)
  {
    audit->printError(entity, nyDbHostMessage(entity->database(), 627),
                      nyDbHostMessage(entity->database(), 554), repair);
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  return fixed;
}

void repairZeroHeight(NyDbMText* mtext, NyDbFiler* filer)
{
  NyDbMTextImpl* impl = mtext->mtextImpl();
  if (impl->m_textHeight != 0.0) return;
  NyDbDatabase* db = mtext->database() ? mtext->database() : filer->database();
  const double size = db ? db->getTEXTSIZE() : 0.2;
  if (NyAuditInfo* audit = nyDbAuditInfoOrNull(filer))
  {
    audit->printError(mtext, nyDbHostMessage(db, 719, impl->m_textHeight), nyDbHostMessage(db, 544),
                      nyDbHostMessage(db, 559, size));
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  impl->m_textHeight = size;
}

NyString styleName(const NyDbObjectId& id)
{
  NyDbObjectPtr object;
  if (id.isNull() || id.openObject(object, NyDb::kForRead) != eOk) return NyString();
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}
} // namespace

// ----- DWG -----

NyResult NyDbMText::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbEntity::dwgInFields(filer);
  NyDbMTextImpl* mtext = mtextImpl();
  mtext->clearFragments();
  const int version = filer->dwgVersion();
  mtext->m_location = filer->rdPoint3d();
  NyGeVector3d normal = filer->rdVector3d();
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z < 0.0 ? -1.0 : 1.0;
  if (normal.isZeroLength()) normal = NyGeVector3d(0.0, 0.0, 1.0);
  mtext->m_normal = normal.normal();
  mtext->m_direction = checkedDirection(filer->rdVector3d(), this, nyDbAuditInfoOrNull(filer));
  mtext->m_width = filer->rdDouble();
  if (version > NyDb::kDHL_1800) mtext->m_definedHeight = filer->rdDouble();
  mtext->m_textHeight = filer->rdDouble();
  mtext->m_attachment = static_cast<NyUInt8>(filer->rdInt16());
  mtext->m_flowDirection = static_cast<NyUInt8>(filer->rdInt16());
  mtext->m_actualHeight = filer->rdDouble();
  mtext->m_actualWidth = filer->rdDouble();
  mtext->m_contents = filer->rdString();
  mtext->m_textStyleId = filer->rdSoftPointerId();
  if (version > NyDb::kDHL_1014)
  {
    mtext->m_lineSpacingStyle = filer->rdInt16();
    mtext->m_lineSpacingFactor = filer->rdDouble();
    filer->rdBool();
    if (version > NyDb::kDHL_1015)
    {
      mtext->m_backgroundFlags = static_cast<NyUInt8>(filer->rdInt32());
      const bool frame = version > NyDb::kDHL_1027 && (mtext->m_backgroundFlags & 0x10);
      if ((mtext->m_backgroundFlags & 0x01) || frame)
      {
        mtext->m_backgroundScale = filer->rdDouble();
        mtext->m_backgroundColor.dwgIn(filer);
        mtext->m_backgroundTransparency.serializeIn(static_cast<NyUInt32>(filer->rdInt32()));
      }
    }
  }
  mtext->m_columnType = kNoColumns;
  if (version > NyDb::kDHL_1027 && filer->rdBool())
  {
    mtext->m_embeddedValue = filer->rdInt16();
    mtext->m_embeddedFlag = filer->rdBool();
    mtext->m_embeddedRefId = filer->rdSoftPointerId();
    filer->rdInt32();
    filer->rdVector3d();
    filer->rdPoint3d();
    filer->rdDouble();
    filer->rdDouble();
    filer->rdDouble();
    filer->rdDouble();
    mtext->m_columnType = filer->rdInt16();
    if (mtext->m_columnType != kNoColumns)
    {
      mtext->m_columnCount = filer->rdInt32();
      mtext->m_columnWidth = filer->rdDouble();
      mtext->m_columnGutter = filer->rdDouble();
      mtext->m_columnAutoHeight = filer->rdBool();
      mtext->m_columnFlowReversed = filer->rdBool();
      const int heights = mtext->m_columnCount & 0xFFFF;
      if (mtext->m_columnType == kDynamicColumns && !mtext->m_columnAutoHeight && heights != 0)
      {
        // Column counts above 100 cannot be set; a larger count is a damaged record.
        if (heights > 100) throw NyError(eDwgObjectImproperlyRead);
        mtext->m_columnHeights.resize(heights);
        for (int i = 0; i < heights; ++i)
          mtext->m_columnHeights[i] = filer->rdDouble();
      }
    }
  }
  if (filer->filerType() == NyDb::kFileFiler) repairZeroHeight(this, filer);
  return eOk;
}

void NyDbMText::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  const NyDbMTextImpl* mtext = mtextImpl();
  const int version = filer->dwgVersion();
  filer->wrPoint3d(mtext->m_location);
  NyGeVector3d normal = mtext->m_normal;
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z < 0.0 ? -1.0 : 1.0;
  filer->wrVector3d(normal);
  filer->wrVector3d(mtext->m_direction);
  filer->wrDouble(mtext->m_width);
  if (version > NyDb::kDHL_1800) filer->wrDouble(mtext->m_definedHeight);
  filer->wrDouble(mtext->m_textHeight);
  filer->wrInt16(mtext->m_attachment);
  filer->wrInt16(mtext->m_flowDirection);
  filer->wrDouble(mtext->m_actualHeight);
  filer->wrDouble(mtext->m_actualWidth);
  filer->wrString(mtext->m_contents);
  filer->wrHardPointerId(textStyle());
  if (version > NyDb::kDHL_1014)
  {
    filer->wrInt16(mtext->m_lineSpacingStyle);
    filer->wrDouble(mtext->m_lineSpacingFactor);
    filer->wrBool(false);
    if (version > NyDb::kDHL_1015)
    {
      filer->wrInt32(mtext->m_backgroundFlags);
      const bool frame = version > NyDb::kDHL_1027 && (mtext->m_backgroundFlags & 0x10);
      if ((mtext->m_backgroundFlags & 0x01) || frame)
      {
        filer->wrDouble(mtext->m_backgroundScale);
        mtext->m_backgroundColor.dwgOut(filer);
        filer->wrInt32(static_cast<NyInt32>(mtext->m_backgroundTransparency.serializeOut()));
      }
    }
  }
  if (version > NyDb::kDHL_1027)
  {
    filer->wrBool(true);
    filer->wrInt16(mtext->m_embeddedValue);
    filer->wrBool(mtext->m_embeddedFlag);
    filer->wrHardPointerId(mtext->m_embeddedRefId);
    filer->wrInt32(mtext->m_attachment);
    filer->wrVector3d(mtext->m_direction);
    filer->wrPoint3d(mtext->m_location);
    filer->wrDouble(mtext->m_width);
    filer->wrDouble(mtext->m_definedHeight);
    filer->wrDouble(mtext->m_actualWidth);
    filer->wrDouble(mtext->m_actualHeight);
    filer->wrInt16(static_cast<NyInt16>(mtext->m_columnType));
    if (mtext->m_columnType != kNoColumns)
    {
      const bool heights = mtext->m_columnType == kDynamicColumns && !mtext->m_columnAutoHeight;
      const int count =
          heights ? static_cast<int>(mtext->m_columnHeights.size()) : mtext->m_columnCount;
      filer->wrInt32(count);
      filer->wrDouble(mtext->m_columnWidth);
      filer->wrDouble(mtext->m_columnGutter);
      filer->wrBool(mtext->m_columnAutoHeight);
      filer->wrBool(mtext->m_columnFlowReversed);
      if (heights)
        for (double h : mtext->m_columnHeights)
          filer->wrDouble(h);
    }
  }
}

// ----- DXF -----

NyResult NyDbMText::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  return dxfInMTextFields(filer);
}

NyResult NyDbMText::dxfInMTextFields(NyDbDxfFiler* filer)
{
  if (!filer->atSubclassData(NyString(L"AcDbMText"))) return eOk;
  NyDbMTextImpl* mtext = mtextImpl();
  if (entityImpl()->m_color.isNone())
    entityImpl()->m_color.setColorMethod(NyCmEntityColor::kByLayer);
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  NyString contents;
  // Asking for the embedded object consumes its marker when it is there.
  bool embedded = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData() &&
         !(embedded = filer->atEmbeddedObjectStart()))
  {
    const int code = filer->nextItem();
    if (code == 100)
    {
      filer->pushBackItem();
      break;
    }
    switch (code)
    {
    case 1:
    case 3:
    {
      NyString chunk;
      filer->rdString(chunk);
      contents += chunk;
      break;
    }
    case 7:
    {
      NyString name;
      filer->rdString(name);
      NyDbDatabase* db = database() ? database() : filer->database();
      NyDbObjectPtr table;
      NyDbObjectId found;
      if (db && db->getTextStyleTableId().openObject(table, NyDb::kForRead) == eOk)
        if (NyDbSymbolTable* styles = NyDbSymbolTable::cast(table.get()))
          found = styles->getAt(name, false);
      if (!found.isNull())
        mtext->m_textStyleId = found;
      else if (NyAuditInfo* audit = nyDbAuditInfoOrNull(filer))
      {
        audit->printError(this, nyDbHostMessage(db, 722, name.c_str()), nyDbHostMessage(db, 554),
                          styleName(mtext->m_textStyleId));
        audit->errorsFound(1);
        audit->errorsFixed(1);
      }
      break;
    }
    case 10:
      filer->rdPoint3d(mtext->m_location);
      break;
    case 11:
    {
      NyGeVector3d direction;
      filer->rdVector3d(direction);
      mtext->m_direction = checkedDirection(direction, this, nyDbAuditInfoOrNull(filer));
      break;
    }
    case 40:
      if (bag)
        setTextHeight(filer->rdDouble());
      else
        mtext->m_textHeight = filer->rdDouble();
      break;
    case 41:
      mtext->m_width = filer->rdDouble();
      break;
    case 42:
    {
      const double value = filer->rdDouble();
      if (!bag) mtext->m_actualWidth = value;
      break;
    }
    case 43:
    {
      const double value = filer->rdDouble();
      if (!bag) mtext->m_actualHeight = value;
      break;
    }
    case 44:
      mtext->m_lineSpacingFactor = filer->rdDouble();
      break;
    case 45:
      mtext->m_backgroundScale = filer->rdDouble();
      break;
    case 46:
      mtext->m_definedHeight = filer->rdDouble();
      break;
    case 50:
    {
      const double angle = filer->rdAngle();
      NyGeVector3d d(std::cos(angle), std::sin(angle), 0.0);
      d.transformBy(NyGeMatrix3d::planeToWorld(mtext->m_normal));
      mtext->m_direction = d;
      break;
    }
    case 63:
      filer->pushBackItem();
      mtext->m_backgroundColor.dxfIn(filer, 1);
      break;
    case 71:
    {
      const NyInt16 value = filer->rdInt16();
      mtext->m_attachment = static_cast<NyUInt8>(value < 1 || value > 9 ? 1 : value);
      break;
    }
    case 72:
    {
      const NyInt16 value = filer->rdInt16();
      mtext->m_flowDirection = static_cast<NyUInt8>(value < 1 || value > 5 ? 5 : value);
      break;
    }
    case 73:
      mtext->m_lineSpacingStyle = filer->rdInt16();
      break;
    case 75:
      mtext->m_columnType = filer->rdInt16();
      break;
    case 90:
      mtext->m_backgroundFlags = static_cast<NyUInt8>(filer->rdUInt32() & 0xFF);
      break;
    case 210:
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      NyDb2dEntityImpl planar;
      planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(this));
      mtext->m_normal = planar.m_normal;
      break;
    }
    case 441:
      mtext->m_backgroundTransparency.serializeIn(static_cast<NyUInt32>(filer->rdInt32()));
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  if (bag)
  {
    setContents(contents);
    return eOk;
  }
  mtext->m_contents = nyDecodeTextEscapes(contents);
  mtext->clearFragments();
  if (embedded)
  {
    while (!filer->atEndOfObject() && !filer->atExtendedData())
    {
      const int code = filer->nextItem();
      if (code == 100)
      {
        filer->pushBackItem();
        break;
      }
      switch (code)
      {
      case 44:
        mtext->m_columnWidth = filer->rdDouble();
        break;
      case 45:
        mtext->m_columnGutter = filer->rdDouble();
        break;
      case 46:
        mtext->m_columnHeights.append(filer->rdDouble());
        break;
      case 71:
        mtext->m_columnType = filer->rdInt16();
        break;
      case 72:
        mtext->m_columnCount = filer->rdUInt16();
        mtext->m_columnHeights.clear();
        break;
      case 73:
        mtext->m_columnAutoHeight = filer->rdInt16() != 0;
        break;
      case 74:
        mtext->m_columnFlowReversed = filer->rdInt16() != 0;
        break;
      default:
        break;
      }
    }
  }
  if (filer->filerType() == NyDb::kFileFiler) repairZeroHeight(this, filer);
  return eOk;
}

void NyDbMText::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  dxfOutMTextFields(filer);
}

void NyDbMText::dxfOutMTextFields(NyDbDxfFiler* filer) const
{
  const NyDbMTextImpl* mtext = mtextImpl();
  const int version = filer->dwgVersion();
  const NyDb::FilerType type = filer->filerType();
  const bool bag = type == NyDb::kBagFiler;
  filer->wrSubclassMarker(NyString(L"AcDbMText"));
  filer->wrPoint3d(10, mtext->m_location);
  filer->wrDouble(40, mtext->m_textHeight < 1e-16 ? 0.0 : mtext->m_textHeight);
  filer->wrDouble(41, bag ? width() : mtext->m_width);
  if (bag || version > NyDb::kDHL_1800) filer->wrDouble(46, mtext->m_definedHeight);
  filer->wrInt16(71, mtext->m_attachment);
  filer->wrInt16(72, mtext->m_flowDirection);
  const NyString& contents = mtext->m_contents;
  const int length = contents.getLength();
  if (length <= kMaxSingleGroup)
    filer->wrString(1, contents);
  else
  {
    // Chunks of 250 characters that never split a "\U+" escape or a %%-code.
    int start = 0;
    while (length - start > kMaxSingleGroup)
    {
      int end = start + kChunk;
      while (end < length && (contents.getAt(end - 1) == L'\\' || contents.getAt(end - 1) == L'%'))
        ++end;
      if (end >= length) break;
      filer->wrString(3, contents.mid(start, end - start));
      start = end;
    }
    filer->wrString(1, contents.mid(start, length - start));
  }
  NyDbDatabase* db = database() ? database() : filer->database();
  if (filer->includesDefaultValues() || !db || mtext->m_textStyleId != db->getTextStyleStandard())
  {
    const NyString name = styleName(mtext->m_textStyleId);
    if (!name.isEmpty()) filer->wrName(7, name);
  }
  if (bag)
  {
    filer->wrVector3d(210, mtext->m_normal, 16);
    filer->wrVector3d(11, mtext->m_direction, 16);
    filer->wrDouble(42, actualWidth());
    filer->wrDouble(43, actualHeight());
    filer->wrAngle(50, rotation());
  }
  else
  {
    filer->wrVector3dOpt(210, mtext->m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
    filer->wrVector3dOpt(11, mtext->m_direction, NyGeVector3d(1.0, 0.0, 0.0), 16);
  }
  if (version > NyDb::kDHL_1014)
  {
    filer->wrInt16(73, mtext->m_lineSpacingStyle);
    filer->wrDouble(44, mtext->m_lineSpacingFactor);
    if (bag) filer->wrInt16(75, static_cast<NyInt16>(mtext->m_columnType));
  }
  if (version > NyDb::kDHL_1021 && mtext->m_backgroundFlags != 0)
  {
    filer->wrUInt32(90, mtext->m_backgroundFlags);
    const bool write = (bag && mtext->m_backgroundFlags != 2) || type == NyDb::kCopyFiler ||
                       (mtext->m_backgroundFlags & 0x01) ||
                       (version > NyDb::kDHL_1027 && (mtext->m_backgroundFlags & 0x10));
    if (write)
    {
      mtext->m_backgroundColor.dxfOut(filer, 1);
      filer->wrDouble(45, mtext->m_backgroundScale);
      filer->wrInt32(441, static_cast<NyInt32>(mtext->m_backgroundTransparency.serializeOut()));
    }
  }
  if (version > NyDb::kDHL_1027 && mtext->m_columnType != kNoColumns && type == NyDb::kFileFiler)
  {
    filer->wrEmbeddedObjectStart();
    filer->wrUInt16(70, 1);
    filer->wrVector3d(10, mtext->m_direction);
    filer->wrPoint3d(11, mtext->m_location);
    filer->wrDouble(40, mtext->m_width);
    filer->wrDouble(41, mtext->m_definedHeight);
    filer->wrDouble(42, mtext->m_actualWidth);
    filer->wrDouble(43, mtext->m_actualHeight);
    filer->wrInt16(71, static_cast<NyInt16>(mtext->m_columnType));
    filer->wrUInt16(72,
                    static_cast<NyUInt16>(mtext->m_columnType == kStaticColumns
                                              ? mtext->m_columnCount
                                              : static_cast<int>(mtext->m_columnHeights.size())));
    filer->wrDouble(44, mtext->m_columnWidth);
    filer->wrDouble(45, mtext->m_columnGutter);
    filer->wrInt16(73, mtext->m_columnAutoHeight ? 1 : 0);
    filer->wrInt16(74, mtext->m_columnFlowReversed ? 1 : 0);
    for (double h : mtext->m_columnHeights)
      filer->wrDouble(46, h);
  }
}

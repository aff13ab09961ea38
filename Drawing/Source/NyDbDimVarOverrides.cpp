// NyDbDimVarOverrides: finding, adding, replacing and removing dimension-variable overrides in
// "ACAD" extended data, and reading their values by type.
#include "NyDbDimVarOverrides.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbObject.h"

namespace
{
const int kAppName = 1001;
const int kControl = 1002;

bool isControl(const NyResBuf* item, const wchar_t* text)
{
  return item && item->restype() == kControl && item->getString().compare(text) == 0;
}

NyResBufPtr newItem(int code)
{
  return NyResBuf::newRb(code);
}

NyResBufPtr textItem(int code, const wchar_t* text)
{
  NyResBufPtr item = newItem(code);
  item->setString(text);
  return item;
}

int kindOf(const NyResBuf* item)
{
  return nyDxfCodeType(item->restype());
}

// Runs `read` and turns a value of the wrong kind into "not read".
template <class Read> bool guarded(Read read)
{
  try
  {
    read();
    return true;
  }
  catch (const NyError& error)
  {
    if (error.code() == eInvalidResBuf) return false;
    throw;
  }
}
} // namespace

NyResBufPtr nyDbFindOpenBrace(const NyResBuf* chain)
{
  for (NyResBufPtr item(chain); !item.isNull(); item = item->next())
    if (isControl(item.get(), L"{")) return item;
  return NyResBufPtr();
}

NyResBufPtr nyDbFindDimVarItem(const NyResBuf* brace, int code)
{
  if (!isControl(brace, L"{")) return NyResBufPtr();
  NyResBufPtr item = brace->next();
  while (!item.isNull() && !item->next().isNull() && !isControl(item.get(), L"}") &&
         item->restype() == kDimVarInt16)
  {
    if (item->getInt16() == code) return item->next();
    item = item->next()->next();
  }
  return NyResBufPtr();
}

NyResBufPtr nyDbGetDimVarOverride(const NyResBuf* chain, int code)
{
  if (!chain) return NyResBufPtr();
  NyResBufPtr brace = nyDbFindOpenBrace(chain);
  return nyDbFindDimVarItem(brace.get(), code);
}

NyResBufPtr nyDbSetDimVarOverride(NyResBufPtr chain, int code, NyResBuf* value)
{
  if (!value) throw NyError(eNullObjectPointer);
  if (chain.isNull()) chain = textItem(kAppName, NyDbNames::kAcad);
  NyResBufPtr brace = nyDbFindOpenBrace(chain.get());
  if (brace.isNull())
  {
    // "DSTYLE" { } directly behind the application name; what followed it now follows "}".
    NyResBufPtr tag = textItem(1000, L"DSTYLE");
    brace = textItem(kControl, L"{");
    NyResBufPtr close = textItem(kControl, L"}");
    tag->setNext(brace.get());
    brace->setNext(close.get());
    chain->insert(tag.get());
  }
  else
  {
    NyResBufPtr existing = nyDbFindDimVarItem(brace.get(), code);
    if (!existing.isNull())
    {
      NyResBufPtr next = existing->next();
      existing->copyFrom(value);
      existing->setNext(next.get());
      return chain;
    }
  }
  NyResBufPtr key = newItem(kDimVarInt16);
  key->setInt16(static_cast<NyInt16>(code));
  value->setNext(nullptr);
  key->setNext(value);
  brace->insert(key.get());
  return chain;
}

bool nyDbRemoveDimVarOverride(NyResBuf* chain, int code)
{
  if (!chain) return false;
  NyResBufPtr previous = nyDbFindOpenBrace(chain);
  if (previous.isNull()) return false;
  NyResBufPtr item = previous->next();
  while (!item.isNull() && !item->next().isNull())
  {
    if (item->restype() != kDimVarInt16)
    {
      if (isControl(item.get(), L"}")) return false;
      throw NyError(eBadDxfSequence);
    }
    NyResBufPtr value = item->next();
    if (item->getInt16() == code)
    {
      previous->setNext(value->next().get());
      return true;
    }
    previous = value;
    item = value->next();
  }
  return false;
}

NyResBufPtr nyDbGetDimVarOverride(const NyDbObject* object, int code)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyResBufPtr chain = object->xData(NyDbNames::kAcad);
  return nyDbGetDimVarOverride(chain.get(), code);
}

void nyDbSetDimVarOverride(NyDbObject* object, int code, NyResBuf* value)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyResBufPtr chain = nyDbSetDimVarOverride(object->xData(NyDbNames::kAcad), code, value);
  object->setXData(chain.get());
}

bool nyDbRemoveDimVarOverride(NyDbObject* object, int code)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyResBufPtr chain = object->xData(NyDbNames::kAcad);
  if (!nyDbRemoveDimVarOverride(chain.get(), code)) return false;
  object->setXData(chain.get());
  return true;
}

// ----- readers -----

bool nyDbReadDimVarItem(bool& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  return guarded(
      [&]
      {
        if (kind == kDxfBool)
          out = item->getBool();
        else if (kind == kDxfInt16)
          out = item->getInt16() != 0;
        else if (kind == kDxfInt32)
          out = item->getInt32() != 0;
        else
          throw NyError(eInvalidResBuf);
      });
}

bool nyDbReadDimVarItem(NyInt16& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  return guarded(
      [&]
      {
        if (kind == kDxfBool)
          out = item->getBool() ? 1 : 0;
        else if (kind == kDxfInt8)
          out = item->getInt8();
        else if (kind == kDxfInt16)
          out = item->getInt16();
        else if (kind == kDxfInt32)
          out = static_cast<NyInt16>(item->getInt32());
        else
          throw NyError(eInvalidResBuf);
      });
}

bool nyDbReadDimVarItem(NyInt8& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  return guarded(
      [&]
      {
        if (kind == kDxfInt8)
          out = item->getInt8();
        else if (kind == kDxfInt16)
          out = static_cast<NyInt8>(item->getInt16());
        else if (kind == kDxfInt32)
          out = static_cast<NyInt8>(item->getInt32());
        else
          throw NyError(eInvalidResBuf);
      });
}

bool nyDbReadDimVarItem(double& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  return guarded(
      [&]
      {
        if (kind != kDxfReal && kind != kDxfAngle) throw NyError(eInvalidResBuf);
        out = item->getDouble();
      });
}

bool nyDbReadDimVarItem(NyString& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  return guarded(
      [&]
      {
        if (kind != kDxfName && kind != kDxfString && kind != kDxfLayerName && kind != kDxfHandle)
          throw NyError(eInvalidResBuf);
        out = item->getString();
      });
}

bool nyDbReadDimVarItem(NyCmColor& out, const NyResBuf* item)
{
  if (!item) return false;
  int kind = kindOf(item);
  int index = 0;
  if (kind == kDxfInt16)
    index = item->getInt16();
  else if (kind == kDxfInt32)
    index = item->getInt32();
  else
    throw NyError(eInvalidResBuf);
  if (index < 0 || index > 257) index = 0;
  out = NyCmColor();
  out.setColorIndex(static_cast<NyInt16>(index));
  return true;
}

bool nyDbReadDimVarItem(NyDbObjectId& out, const NyResBuf* item, NyDbDatabase* database)
{
  if (!item) return false;
  int code = item->restype();
  if (code == 5006 || code == -1 || code == -2)
  {
    out = item->objectIdRef();
    return true;
  }
  if (!database) throw NyError(eNoDatabase);
  return guarded([&] { out = item->getObjectId(database); });
}

// ----- writers -----

NyResBufPtr nyDbDimVarItem(bool value)
{
  NyResBufPtr item = newItem(kDimVarInt16);
  item->setInt16(value ? 1 : 0);
  return item;
}

NyResBufPtr nyDbDimVarItem(NyInt16 value)
{
  NyResBufPtr item = newItem(kDimVarInt16);
  item->setInt16(value);
  return item;
}

NyResBufPtr nyDbDimVarItem(double value)
{
  NyResBufPtr item = newItem(kDimVarReal);
  item->setDouble(value);
  return item;
}

NyResBufPtr nyDbDimVarItem(const NyString& value)
{
  NyResBufPtr item = newItem(kDimVarText);
  item->setString(value);
  return item;
}

NyResBufPtr nyDbDimVarItem(const NyCmColor& value)
{
  NyResBufPtr item = newItem(kDimVarInt16);
  item->setInt16(value.colorIndex());
  return item;
}

NyResBufPtr nyDbDimVarItem(const NyDbObjectId& value)
{
  NyResBufPtr item = newItem(kDimVarHandle);
  item->setHandle(value.getHandle());
  return item;
}

// ----- old combined variables -----

int nyDbPackDimfit(int dimatfit, int dimtmove)
{
  if (dimatfit < 0 || dimatfit > 3 || dimtmove < 0 || dimtmove > 2) return 3;
  return dimtmove == 0 ? dimatfit : 3 + dimtmove;
}

int nyDbDimatfitFromDimfit(int dimfit)
{
  if (dimfit < 0 || dimfit > 5) return 3;
  return dimfit < 3 ? dimfit : 3;
}

int nyDbDimtmoveFromDimfit(int dimfit)
{
  if (dimfit < 0 || dimfit > 5) return 0;
  return dimfit < 4 ? 0 : dimfit - 3;
}

int nyDbPackDimunit(int dimlunit, int dimfrac)
{
  if (dimlunit < 1 || dimlunit > 6 || dimfrac < 0 || dimfrac > 2) return 2;
  if (dimlunit == 6) return 8;
  // Stacked fractions (DIMFRAC 2) had units of their own for architectural and fractional.
  if (dimfrac == 2 && (dimlunit == 4 || dimlunit == 5)) return dimlunit + 2;
  return dimlunit;
}

int nyDbDimlunitFromDimunit(int dimunit)
{
  static const int kLunit[] = {1, 2, 3, 4, 5, 4, 5, 6};
  return dimunit < 1 || dimunit > 8 ? 2 : kLunit[dimunit - 1];
}

int nyDbDimfracFromDimunit(int dimunit)
{
  static const int kFrac[] = {0, 0, 0, 0, 0, 2, 2, 0};
  return dimunit < 1 || dimunit > 8 ? 2 : kFrac[dimunit - 1];
}

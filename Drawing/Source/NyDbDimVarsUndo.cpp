// NyDbDimVarsUndo: dimension variables by group code and their block undo record.
#include "NyDbDimVarsUndo.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDimVars.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbUndoFiler.h"
#include "NyError.h"
#include "NyResBuf.h"

#include <type_traits>

namespace
{
const NyInt16 kDimVarsOpcode = 6;

// Puts an integer into an item of whatever integer kind its code has.
void setInteger(NyResBuf* item, NyInt64 value)
{
  switch (nyDxfCodeType(item->restype()))
  {
  case kDxfBool:
    item->setBool(value != 0);
    break;
  case kDxfInt8:
    item->setInt8(static_cast<NyInt8>(value));
    break;
  case kDxfInt16:
    item->setInt16(static_cast<NyInt16>(value));
    break;
  case kDxfInt32:
    item->setInt32(static_cast<NyInt32>(value));
    break;
  default:
    item->setInt64(value);
    break;
  }
}

template <class T> void putValue(NyResBuf* item, const T& value)
{
  if constexpr (std::is_same_v<T, NyCmColor>)
    setInteger(item, value.colorIndex());
  else if constexpr (std::is_arithmetic_v<T> && !std::is_floating_point_v<T>)
    setInteger(item, static_cast<NyInt64>(value));
  else if constexpr (std::is_floating_point_v<T>)
    item->setDouble(value);
  else if constexpr (std::is_same_v<T, NyDbObjectId>)
    item->setObjectId(value);
  else
    item->setString(value);
}

template <class T> void takeValue(T& field, const NyResBuf* item, NyDbDatabase* database)
{
  if (!item) throw NyError(eInvalidResBuf);
  if constexpr (std::is_same_v<T, NyCmColor>)
    field.setColorIndex(static_cast<NyInt16>(nyDbResBufInteger(item)));
  else if constexpr (std::is_same_v<T, bool>)
    field = nyDbResBufInteger(item) != 0;
  else if constexpr (std::is_arithmetic_v<T> && !std::is_floating_point_v<T>)
    field = static_cast<T>(nyDbResBufInteger(item));
  else if constexpr (std::is_floating_point_v<T>)
    field = item->getDouble();
  else if constexpr (std::is_same_v<T, NyDbObjectId>)
    field = item->getObjectId(database);
  else
    field = item->getString();
}
} // namespace

NyResBufPtr nyDbDimVarItem(const NyDbDimVars& vars, int code)
{
  switch (code)
  {
#define NY_DB_DIM_ITEM(name, groupCode, type, imperial, metric)                                    \
  case groupCode:                                                                                  \
  {                                                                                                \
    NyResBufPtr item = NyResBuf::newRb(groupCode);                                                 \
    putValue(item.get(), vars.m_##name);                                                           \
    return item;                                                                                   \
  }
    NY_DB_DIMENSION_VARIABLES(NY_DB_DIM_ITEM)
#undef NY_DB_DIM_ITEM
  default:
    return NyResBufPtr();
  }
}

void nyDbSetDimVarFromItem(NyDbDimVars& vars, int code, const NyResBuf* item,
                           NyDbDatabase* database)
{
  switch (code)
  {
#define NY_DB_DIM_STORE(name, groupCode, type, imperial, metric)                                   \
  case groupCode:                                                                                  \
    takeValue(vars.m_##name, item, database);                                                      \
    return;
    NY_DB_DIMENSION_VARIABLES(NY_DB_DIM_STORE)
#undef NY_DB_DIM_STORE
  default:
    return;
  }
}

void writeDimVarsUndo(NyDbDatabase* database, const NyResBuf* chain)
{
  database->assertWriteEnabled(false, true);
  NyDbUndoFiler* filer = database->undoWriter();
  if (!filer) return;
  filer->wrClass(NyDbDatabase::desc());
  filer->wrInt16(kDimVarsOpcode);
  for (const NyResBuf* item = chain; item; item = item->next().get())
    nyDbDwgOutResBuf(filer, item);
}

void applyDimVarsUndo(NyDbDwgFiler* undoFiler, NyDbDatabase* database)
{
  NyDbDimVars& vars = *database->dbImpl();
  NyResBufPtr head = nyDbDwgInResBuf(undoFiler);
  NyResBufPtr tail = head;
  NyInt16 code = static_cast<NyInt16>(nyDbResBufInteger(head.get()));
  while (code != 0)
  {
    NyResBufPtr current = nyDbDimVarItem(vars, code);
    if (!current) current = NyResBuf::newRb(code); // unknown code: kept as an empty pair
    tail->setNext(current.get());
    tail = current;
    NyResBufPtr saved = nyDbDwgInResBuf(undoFiler);
    nyDbSetDimVarFromItem(vars, code, saved.get(), database);
    NyResBufPtr next = nyDbDwgInResBuf(undoFiler);
    code = static_cast<NyInt16>(nyDbResBufInteger(next.get()));
    tail->setNext(next.get());
    tail = next;
  }
  writeDimVarsUndo(database, head.get());
}

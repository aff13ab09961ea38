// NyDbDimVarTable: the rows of the dimension variables, their checks and defaults, and the
// per-variable getters and setters over the override list.
#include "NyDbDimVarTable.h"

#include "NyDbDatabase.h"
#include "NyDbDimVarOverrides.h"
#include "NyDbEntity.h"
#include "NyDbSymbolTable.h"
#include "NySysVarValidator.h"

#include <cfloat>
#include <cmath>

namespace
{
typedef NyDbDimVarInfo I;
const double kMax = DBL_MAX;
const double kMinPos = DBL_MIN;

// Name, code, type, check, lower, upper, imperial, metric (colours: ACI index; ids: 0).
const NyDbDimVarInfo kRows[] = {
    {L"Dimadec", 179, I::kInt16, I::kRange, 0, 8, 0, 0},
    {L"Dimalt", 170, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimaltd", 171, I::kInt16, I::kUnsignedRange, 0, 8, 2, 3},
    {L"Dimaltf", 143, I::kReal, I::kRealRange, kMinPos, kMax, 25.4, 0.03937007874016},
    {L"Dimaltrnd", 148, I::kReal, I::kRealRange, 0, kMax, 0, 0},
    {L"Dimalttd", 274, I::kInt16, I::kRange, 0, 8, 2, 3},
    {L"Dimalttz", 286, I::kUInt8, I::kRange, 0, 15, 0, 0},
    {L"Dimaltu", 273, I::kInt16, I::kRange, 1, 8, 2, 2},
    {L"Dimaltz", 285, I::kUInt8, I::kRange, 0, 15, 0, 0},
    {L"Dimapost", 4, I::kText, I::kNone, 0, 0, 0, 0},
    {L"Dimasz", 41, I::kReal, I::kRealRange, 0, kMax, 0.18, 2.5},
    {L"Dimatfit", 289, I::kInt16, I::kRange, 0, 3, 3, 3},
    {L"Dimaunit", 275, I::kInt16, I::kRange, 0, 4, 0, 0},
    {L"Dimazin", 79, I::kInt16, I::kRange, 0, 3, 0, 0},
    {L"Dimblk", 342, I::kBlock, I::kBlockRecord, 0, 0, 0, 0},
    {L"Dimblk1", 343, I::kBlock, I::kBlockRecord, 0, 0, 0, 0},
    {L"Dimblk2", 344, I::kBlock, I::kBlockRecord, 0, 0, 0, 0},
    {L"Dimcen", 141, I::kReal, I::kNone, 0, 0, 0.09, 2.5},
    {L"Dimclrd", 176, I::kColor, I::kNone, 0, 0, 0, 0},
    {L"Dimclre", 177, I::kColor, I::kNone, 0, 0, 0, 0},
    {L"Dimclrt", 178, I::kColor, I::kNone, 0, 0, 0, 0},
    {L"Dimdec", 271, I::kInt16, I::kRange, 0, 8, 4, 2},
    {L"Dimdle", 46, I::kReal, I::kRealRange, 0, kMax, 0, 0},
    {L"Dimdli", 43, I::kReal, I::kNotNegative, 0, 0, 0.38, 3.75},
    {L"Dimdsep", 278, I::kInt16, I::kNone, 0, 0, 46, 44},
    {L"Dimexe", 44, I::kReal, I::kNotNegative, 0, 0, 0.18, 1.25},
    {L"Dimexo", 42, I::kReal, I::kNotNegative, 0, 0, 0.0625, 0.625},
    {L"Dimfrac", 276, I::kInt16, I::kRange, 0, 2, 0, 0},
    {L"Dimgap", 147, I::kReal, I::kNone, 0, 0, 0.09, 0.625},
    {L"Dimjust", 280, I::kInt16, I::kUnsignedRange, 0, 4, 0, 0},
    {L"Dimldrblk", 341, I::kBlock, I::kBlockRecord, 0, 0, 0, 0},
    {L"Dimlfac", 144, I::kReal, I::kNone, 0, 0, 1, 1},
    {L"Dimlim", 72, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimlunit", 277, I::kInt16, I::kRange, 1, 6, 2, 2},
    {L"Dimlwd", 371, I::kLineWeight, I::kLineWeightSet, 0, 0, -2, -2},
    {L"Dimlwe", 372, I::kLineWeight, I::kLineWeightSet, 0, 0, -2, -2},
    {L"Dimpost", 3, I::kText, I::kNone, 0, 0, 0, 0},
    {L"Dimrnd", 45, I::kReal, I::kNotNegative, 0, 0, 0, 0},
    {L"Dimsah", 173, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimscale", 40, I::kReal, I::kNotNegative, 0, 0, 1, 1},
    {L"Dimsd1", 281, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimsd2", 282, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimse1", 75, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimse2", 76, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimsoxd", 175, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimtad", 77, I::kInt16, I::kRange, 0, 4, 0, 1},
    {L"Dimtdec", 272, I::kInt16, I::kRange, 0, 8, 4, 2},
    {L"Dimtfac", 146, I::kReal, I::kPositive, 0, 0, 1, 1},
    {L"Dimtih", 73, I::kBool, I::kNone, 0, 0, 1, 0},
    {L"Dimtix", 174, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimtm", 48, I::kReal, I::kNone, 0, 0, 0, 0},
    {L"Dimtmove", 279, I::kInt16, I::kRange, 0, 2, 0, 0},
    {L"Dimtofl", 172, I::kBool, I::kNone, 0, 0, 0, 1},
    {L"Dimtoh", 74, I::kBool, I::kNone, 0, 0, 1, 0},
    {L"Dimtol", 71, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimtolj", 283, I::kUInt8, I::kRange, 0, 2, 1, 0},
    {L"Dimtp", 47, I::kReal, I::kNone, 0, 0, 0, 0},
    {L"Dimtsz", 142, I::kReal, I::kNotNegative, 0, 0, 0, 0},
    {L"Dimtvp", 145, I::kReal, I::kNone, 0, 0, 0, 0},
    {L"Dimtxsty", 340, I::kTextStyle, I::kTextStyleRecord, 0, 0, 0, 0},
    {L"Dimtxt", 140, I::kReal, I::kPositive, 0, 0, 0.18, 2.5},
    {L"Dimtzin", 284, I::kUInt8, I::kRange, 0, 15, 0, 8},
    {L"Dimupt", 288, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimzin", 78, I::kUInt8, I::kRange, 0, 15, 0, 8},
    {L"Dimfxl", 49, I::kReal, I::kNone, 0, 0, 1, 1},
    {L"Dimfxlon", 290, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimjogang", 50, I::kReal, I::kAngle5To90, 0.08726646259971647, 1.5707963267948966,
     0.7853981633974483, 0.7853981633974483},
    {L"Dimtfill", 69, I::kInt16, I::kRange, 0, 2, 0, 0},
    {L"Dimtfillclr", 70, I::kColor, I::kNone, 0, 0, 0, 0},
    {L"Dimarcsym", 90, I::kInt16, I::kRange, 0, 2, 0, 0},
    {L"Dimltype", 345, I::kLinetype, I::kLinetypeRecord, 0, 0, 0, 0},
    {L"Dimltex1", 346, I::kLinetype, I::kLinetypeRecord, 0, 0, 0, 0},
    {L"Dimltex2", 347, I::kLinetype, I::kLinetypeRecord, 0, 0, 0, 0},
    {L"Dimtxtdirection", 294, I::kBool, I::kNone, 0, 0, 0, 0},
    {L"Dimmzf", 297, I::kReal, I::kNone, 0, 0, 100, 100},
    {L"Dimmzs", 298, I::kText, I::kNone, 0, 0, 0, 0},
    {L"Dimaltmzf", 295, I::kReal, I::kNone, 0, 0, 100, 100},
    {L"Dimaltmzs", 296, I::kText, I::kNone, 0, 0, 0, 0},
};

const int kStandardWeights[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};

[[noreturn]] void refuse(const NyDbDimVarInfo& info)
{
  throw NyError_InvalidSysvarValue(info.name);
}

// The table behind a record check, in `database`.
NyDbObjectId tableFor(const NyDbDimVarInfo& info, NyDbDatabase* database)
{
  switch (info.check)
  {
  case I::kBlockRecord:
    return database->getBlockTableId();
  case I::kTextStyleRecord:
    return database->getTextStyleTableId();
  default:
    return database->getLinetypeTableId();
  }
}

void checkRecord(const NyDbDimVarInfo& info, const NyResBuf* value, NyDbDatabase* database)
{
  // The text style needs a database even for the null id; the others let the null id pass.
  if (!database && info.check == I::kTextStyleRecord) refuse(info);
  NyDbObjectId id;
  if (value->restype() == 1005 && value->getHandle().isNull()) return;
  if (!database) refuse(info);
  id = value->getObjectId(database);
  if (id.isNull()) return;
  NyDbObjectPtr table = tableFor(info, database).openObject();
  NyDbSymbolTable* records = NyDbSymbolTable::cast(table.get());
  if (!records || !records->has(id)) refuse(info);
}
} // namespace

const NyDbDimVarInfo* nyDbDimVarTable(int& count)
{
  count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
  return kRows;
}

const NyDbDimVarInfo* nyDbDimVarByCode(int code)
{
  for (const NyDbDimVarInfo& row : kRows)
    if (row.code == code) return &row;
  return nullptr;
}

const NyDbDimVarInfo* nyDbDimVarByName(const NyString& name)
{
  for (const NyDbDimVarInfo& row : kRows)
    if (nyDbCompareNames(name, row.name) == 0) return &row;
  return nullptr;
}

NyResBufPtr nyDbDimVarDefault(const NyDbDimVarInfo& info, bool metric)
{
  double value = metric ? info.metric : info.imperial;
  switch (info.type)
  {
  case I::kBool:
    return nyDbDimVarItem(value != 0.0);
  case I::kUInt8:
  case I::kInt16:
  case I::kLineWeight:
  case I::kColor:
    return nyDbDimVarItem(static_cast<NyInt16>(value));
  case I::kReal:
    return nyDbDimVarItem(value);
  case I::kText:
    return nyDbDimVarItem(NyString());
  default:
    return NyResBufPtr();
  }
}

void nyDbCheckDimVar(const NyDbDimVarInfo& info, const NyResBuf* value, NyDbDatabase* database)
{
  if (!value) refuse(info);
  switch (info.check)
  {
  case I::kNone:
    return;
  case I::kRange:
  case I::kUnsignedRange:
  {
    NyInt16 v = 0;
    if (!nyDbReadDimVarItem(v, value)) refuse(info);
    double x = info.check == I::kUnsignedRange ? static_cast<NyUInt16>(v) : v;
    if (x < info.lower || x > info.upper)
      throw NyError_InvalidSysvarValue(info.name, static_cast<int>(info.lower),
                                       static_cast<int>(info.upper));
    return;
  }
  case I::kRealRange:
  case I::kNotNegative:
  case I::kPositive:
  case I::kAngle5To90:
  {
    double v = 0;
    if (!nyDbReadDimVarItem(v, value) || std::isnan(v)) refuse(info);
    if (info.check == I::kNotNegative && !(v >= 0.0)) refuse(info);
    if (info.check == I::kPositive && !(v > 0.0)) refuse(info);
    if (info.check == I::kRealRange && !(v >= info.lower && v <= info.upper))
      throw NyError_InvalidSysvarValue(info.name, info.lower, info.upper);
    if (info.check == I::kAngle5To90 && (v < info.lower - 1e-10 || v > info.upper + 1e-10))
      throw NyError_InvalidSysvarValue(info.name, info.lower, info.upper);
    return;
  }
  case I::kLineWeightSet:
  {
    NyInt16 v = 0;
    if (!nyDbReadDimVarItem(v, value)) refuse(info);
    for (int weight : kStandardWeights)
      if (weight == v) return;
    refuse(info);
  }
  default:
    checkRecord(info, value, database);
  }
}

namespace
{
const NyDbDimVarInfo& rowOf(int code)
{
  const NyDbDimVarInfo* info = nyDbDimVarByCode(code);
  if (!info) throw NyError(eInvalidInput);
  return *info;
}

template <class T> T readOr(const NyDbObject* dimension, int code, bool metric)
{
  const NyDbDimVarInfo& info = rowOf(code);
  T value{};
  if (nyDbReadDimVarItem(value, nyDbGetDimVarOverride(dimension, code).get())) return value;
  nyDbReadDimVarItem(value, nyDbDimVarDefault(info, metric).get());
  return value;
}
} // namespace

double nyDbGetDimVarReal(const NyDbObject* dimension, int code, bool metric)
{
  return readOr<double>(dimension, code, metric);
}

NyInt16 nyDbGetDimVarInt(const NyDbObject* dimension, int code, bool metric)
{
  return readOr<NyInt16>(dimension, code, metric);
}

bool nyDbGetDimVarBool(const NyDbObject* dimension, int code, bool metric)
{
  return readOr<bool>(dimension, code, metric);
}

void nyDbSetDimVar(NyDbObject* dimension, int code, const NyResBuf* value, bool validate)
{
  if (!dimension || !value) throw NyError(eNullObjectPointer);
  const NyDbDimVarInfo& info = rowOf(code);
  if (validate && !dimension->isUndoing())
  {
    NyDbDatabase* db = dimension->isDBRO() ? dimension->database() : nullptr;
    nyDbCheckDimVar(info, value, db);
  }
  NyResBufPtr item = NyResBuf::newRb();
  item->copyFrom(value);
  // The block variables drop a legacy name entry (code - 337) first.
  if (info.type == I::kBlock && code != 341) nyDbRemoveDimVarOverride(dimension, code - 337);
  nyDbSetDimVarOverride(dimension, code, item.get());
}

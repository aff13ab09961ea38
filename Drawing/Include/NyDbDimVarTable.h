// NyDbDimVarTable: the vocabulary of the 78 dimension variables (name, DXF group code, value
// type, check and imperial and metric defaults), the checks, and the getters and setters of
// one variable on a dimension (override, else style value, else default).
//
// Rows are in the order of the fields of the dimension-variable record. Values travel as
// override-list items (NyDbDimVarOverrides.h).
#ifndef NY_DB_DIM_VAR_TABLE_H
#define NY_DB_DIM_VAR_TABLE_H

#include "NyResBuf.h"

class NyAuditInfo;
class NyDbDatabase;
class NyDbDimVars;
class NyDbObject;

struct NyDbDimVarInfo
{
  enum Type
  {
    kBool,
    kUInt8,
    kInt16,
    kLineWeight,
    kReal,
    kText,
    kColor,
    kBlock,
    kTextStyle,
    kLinetype
  };
  enum Check
  {
    kNone,
    kRange,         // integer range, both limits included
    kUnsignedRange, // the value taken as an unsigned 16-bit number
    kRealRange,     // real range, both limits included
    kNotNegative,
    kPositive,
    kAngle5To90,    // 5 to 90 degrees with a tolerance of 1e-10
    kLineWeightSet, // a standard lineweight or ByLayer, ByBlock, default
    kBlockRecord,   // null or a record of the block table
    kTextStyleRecord,
    kLinetypeRecord
  };

  const wchar_t* name;
  int code;
  Type type;
  Check check;
  double lower;
  double upper;
  double imperial;
  double metric;
};

// The 78 rows in record order.
const NyDbDimVarInfo* nyDbDimVarTable(int& count);
// The row of a DXF group code, or of a name (any letter case); null when there is none.
const NyDbDimVarInfo* nyDbDimVarByCode(int code);
const NyDbDimVarInfo* nyDbDimVarByName(const NyString& name);

// The default as an override-list item (null for object references).
NyResBufPtr nyDbDimVarDefault(const NyDbDimVarInfo& info, bool metric);
// Checks an override-list item against the row's rule; NyError_InvalidSysvarValue (with the
// limits for ranges) when it fails. Record checks use `database` (NyError_InvalidSysvarValue
// without one, except where the null id passes).
void nyDbCheckDimVar(const NyDbDimVarInfo& info, const NyResBuf* value, NyDbDatabase* database);

// A real variable of a dimension: its override, else the default of the database's measurement
// system (`metric`). The typed forms for the other kinds follow the same order.
double nyDbGetDimVarReal(const NyDbObject* dimension, int code, bool metric);
NyInt16 nyDbGetDimVarInt(const NyDbObject* dimension, int code, bool metric);
bool nyDbGetDimVarBool(const NyDbObject* dimension, int code, bool metric);
// Validates (when asked) and writes the override; the dimension must be open for write.
void nyDbSetDimVar(NyDbObject* dimension, int code, const NyResBuf* value, bool validate);

// Checks every field of a dimension-variable record in record order (a dimension style's with
// the style as `object`, the header's with none) and, when fixing, gives a failed field the
// default of the database's measurement system; each finding counts one error.
void auditDimVars(NyDbDimVars& record, NyAuditInfo* auditInfo, NyDbDatabase* database,
                  const NyDbObject* object);
// Checks each pair of a dimension's (or leader's) "ACAD" override list: a failed check is
// fixed in place with the default, a pair that cannot be read drops the whole "ACAD" data.
// When fixing, the entity must be open for write (or be openable for write).
void auditDimVarOverrides(NyAuditInfo* auditInfo, const NyDbObjectId& entityId);

#endif

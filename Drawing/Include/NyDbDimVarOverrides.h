// NyDbDimVarOverrides: the per-entity overrides of dimension variables kept in the extended
// data of the application "ACAD" as "DSTYLE" { code, value, code, value, ... }, with the typed
// readers of stored values.
//
// The list is found by its opening brace (a 1002 item "{") alone; a pair is a 1070 item with
// the variable's DXF group code followed by the value item (1000 text, 1005 handle, 1040 real,
// 1070 16-bit integer). New pairs go directly behind the brace. The functions work on the
// application's chain as an object's xData gives it (first item: 1001 "ACAD"); writers answer
// the chain to store back.
#ifndef NY_DB_DIM_VAR_OVERRIDES_H
#define NY_DB_DIM_VAR_OVERRIDES_H

#include "NyCmColor.h"
#include "NyResBuf.h"

class NyDbDatabase;
class NyDbObject;

// Group codes of override values by kind.
enum NyDbDimVarValueCode
{
  kDimVarText = 1000,
  kDimVarHandle = 1005,
  kDimVarReal = 1040,
  kDimVarInt16 = 1070,
  kDimVarInt32 = 1090
};

// The first 1002 item "{" of the chain, or null.
NyResBufPtr nyDbFindOpenBrace(const NyResBuf* chain);
// The value item of the pair for `code` in the list opened by `brace`, or null.
NyResBufPtr nyDbFindDimVarItem(const NyResBuf* brace, int code);
// The value item of the override for `code` in an application chain, or null.
NyResBufPtr nyDbGetDimVarOverride(const NyResBuf* chain, int code);
// Stores `value` as the override for `code`: an existing value item takes its code and value in
// place; otherwise the pair goes behind the brace, the "DSTYLE" list being created behind the
// application name when missing. A null chain starts one with 1001 "ACAD". Answers the chain.
NyResBufPtr nyDbSetDimVarOverride(NyResBufPtr chain, int code, NyResBuf* value);
// Removes the pair for `code`; answers whether the chain changed. NyError(eBadDxfSequence) for
// a list broken by an item that is neither a pair code nor the closing brace.
bool nyDbRemoveDimVarOverride(NyResBuf* chain, int code);

// The same through an object's "ACAD" extended data (a dimension, a leader or any object);
// the writers store the chain back with setXData, so the object must be open for write.
NyResBufPtr nyDbGetDimVarOverride(const NyDbObject* object, int code);
void nyDbSetDimVarOverride(NyDbObject* object, int code, NyResBuf* value);
bool nyDbRemoveDimVarOverride(NyDbObject* object, int code);

// Typed readers: false when the item is missing or of a kind the type does not accept.
bool nyDbReadDimVarItem(bool& out, const NyResBuf* item);
bool nyDbReadDimVarItem(NyInt16& out, const NyResBuf* item);
bool nyDbReadDimVarItem(NyInt8& out, const NyResBuf* item);
bool nyDbReadDimVarItem(double& out, const NyResBuf* item);
bool nyDbReadDimVarItem(NyString& out, const NyResBuf* item);
// An index item gives that colour (an index outside 0..257 counts as by block);
// NyError(eInvalidResBuf) for an item of any other kind.
bool nyDbReadDimVarItem(NyCmColor& out, const NyResBuf* item);
// An id item gives its id; a handle is looked up in `database` (NyError(eNoDatabase) without
// one); null for an unknown handle.
bool nyDbReadDimVarItem(NyDbObjectId& out, const NyResBuf* item, NyDbDatabase* database);

// Value items as the override list stores them.
NyResBufPtr nyDbDimVarItem(bool value);
NyResBufPtr nyDbDimVarItem(NyInt16 value);
NyResBufPtr nyDbDimVarItem(double value);
NyResBufPtr nyDbDimVarItem(const NyString& value);
// The colour's index (0 by block, 256 by layer, the nearest index of a true colour).
NyResBufPtr nyDbDimVarItem(const NyCmColor& value);
// The referenced object's handle.
NyResBufPtr nyDbDimVarItem(const NyDbObjectId& value);

// The old combined variables: DIMFIT from DIMATFIT (0..3) and DIMTMOVE (0..2), DIMUNIT from
// DIMLUNIT (1..6) and DIMFRAC (0..2), and back. Values out of range pack to 3 (DIMFIT) and 2
// (DIMUNIT) and unpack to DIMATFIT 3, DIMTMOVE 0, DIMLUNIT 2 and DIMFRAC 2.
int nyDbPackDimfit(int dimatfit, int dimtmove);
int nyDbDimatfitFromDimfit(int dimfit);
int nyDbDimtmoveFromDimfit(int dimfit);
int nyDbPackDimunit(int dimlunit, int dimfrac);
int nyDbDimlunitFromDimunit(int dimunit);
int nyDbDimfracFromDimunit(int dimunit);

#endif

// NyDbDimVarsUndo: the undo record of a block of dimension variables (opcode 6) and the access
// to a dimension variable of the header by its DXF group code.
//
// A record holds pairs of result-buffer items, a code item (the variable's group code as an
// integer) and a value item (restype: that code), closed by a code item of 0.
#ifndef NY_DB_DIM_VARS_UNDO_H
#define NY_DB_DIM_VARS_UNDO_H

#include "NyRxObject.h"

class NyDbDatabase;
class NyDbDimVars;
class NyDbDwgFiler;
class NyResBuf;
typedef NySmartPtr<NyResBuf> NyResBufPtr;

// A new item of restype `code` holding the variable's value; null for a code that names no
// dimension variable. Colours are their colour index.
NyResBufPtr nyDbDimVarItem(const NyDbDimVars& vars, int code);
// Sets the variable of group `code` from the item (ids resolved in the database). NyError(
// eInvalidResBuf) for a missing item or one of another kind; an unknown code changes nothing.
void nyDbSetDimVarFromItem(NyDbDimVars& vars, int code, const NyResBuf* item,
                           NyDbDatabase* database);

// Writes one opcode-6 record of the chain (pairs and terminator) when undo is recorded; the
// database is marked modified in any case.
void writeDimVarsUndo(NyDbDatabase* database, const NyResBuf* chain);
// Reads the rest of an opcode-6 record, applies its pairs in order and records the values they
// replaced as a new record.
void applyDimVarsUndo(NyDbDwgFiler* undoFiler, NyDbDatabase* database);

#endif

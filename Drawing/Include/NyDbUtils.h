// NyDbUtils: small routines of the database core for readers and writers of older formats:
// line-weight codes of DWG files, symbol-table records by index, appending to an object's
// "ACAD" extended data, and converting between ids and their stubs.
#ifndef NY_DB_UTILS_H
#define NY_DB_UTILS_H

#include "NyDbObjectId.h"

class NyDbDatabase;
class NyDbObject;
class NyDbMlineStyle;
class NyDbSymbolTable;
class NyResBuf;

// DWG files store a line weight as a 5-bit code. The line weight of a code; -1 (by layer) for
// a negative code or one above 31.
int nyDbLineWeightFromCode(NyInt8 code);
// The first code whose line weight is `lineWeight`; 65535 when none. By layer is written as 29.
NyUInt16 nyDbCodeFromLineWeight(NyInt16 lineWeight);

// The id of the record at a table index (the table open for read), or `defaultId` when the
// index is outside the table; other errors pass on.
NyDbObjectId nyDbSymbolRecordIdAt(const NyDbSymbolTable* table, NyInt16 index,
                                  const NyDbObjectId& defaultId);
// The same on the database's linetype or layer table.
NyDbObjectId nyDbLinetypeIdAt(NyInt16 index, NyDbDatabase* database,
                              const NyDbObjectId& defaultId = NyDbObjectId());
NyDbObjectId nyDbLayerIdAt(NyInt16 index, NyDbDatabase* database,
                           const NyDbObjectId& defaultId = NyDbObjectId());
// The plot-style name at an index of the plot-style-name dictionary (in the order its entries
// were added), or that dictionary's default entry when the index is outside it; the null id
// when the drawing has no such dictionary (it is not made).
NyDbObjectId nyDbPlotStyleNameIdAt(NyInt16 index, NyDbDatabase* database);
// The table index of a record; NyError_InvalidKey when the table does not hold it.
NyUInt16 nyDbSymbolRecordIndex(const NyDbSymbolTable* table, const NyDbObjectId& id);
// The index in the database's linetype or layer table, unchecked: 65535 when absent.
NyUInt16 nyDbLinetypeIndex(const NyDbObjectId& id, NyDbDatabase* database);
NyUInt16 nyDbLayerIndex(const NyDbObjectId& id, NyDbDatabase* database);

// Links the chain (not copied) after the object's "ACAD" extended data, starting that data
// with its 1001 item when the object has none (the object open for write).
void nyDbAppendZireXData(NyDbObject* object, NyResBuf* chain);

// A new multiline style "Standard" (in no dictionary yet) with two elements at offsets 0.5 and
// -0.5, colour by layer and the given linetype; NyError "NyDbNyDbMlineStyleis not loaded" when
// the multiline style class is not registered.
NySmartPtr<NyDbMlineStyle> nyDbNewStandardMlineStyle(const NyDbObjectId& linetypeId);

// Element-by-element conversion; the output takes the input's length.
void nyDbIdsToStubs(const NyDbObjectIdArray& ids, NyArray<NyDbStub*>& stubs);
void nyDbStubsToIds(const NyArray<NyDbStub*>& stubs, NyDbObjectIdArray& ids);

#endif

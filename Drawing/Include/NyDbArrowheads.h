// NyDbArrowheads: arrowhead names and the blocks that draw them ("ClosedBlank" is drawn by the
// block "_ClosedBlank"), and the arrowheads before which lines are not shortened.
#ifndef NY_DB_ARROWHEADS_H
#define NY_DB_ARROWHEADS_H

#include "NyDbObjectId.h"
#include "NyString.h"

class NyDbDatabase;

// The block of an arrowhead name, looked up as given and then with "_" in front; null for an
// empty name, "." or no such block. NyError(eNoDatabase) without a database.
NyDbObjectId nyDbFindArrowheadBlock(const NyString& name, NyDbDatabase* database);
// The same; a standard arrowhead the drawing lacks is made by the entities module, and without
// that module NyError(eNotImplementedYet).
NyDbObjectId nyDbArrowheadBlockId(const NyString& name, NyDbDatabase* database);
// The arrowhead name of a block: its name without a leading "_"; empty for the null id.
NyString nyDbArrowheadName(const NyDbObjectId& blockId);
// True for None, Oblique, ArchTick, DotSmall, Integral and Small (any case, after any xref
// prefix up to the last "|" or "$", without a leading "_").
bool nyDbIsUntrimmedArrowhead(const NyString& name);

#endif

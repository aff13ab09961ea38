// NyDbXref: attaching, loading, binding, unloading and detaching external references.
//
// The operations work on the drawings that xref blocks name, their dependent records and their
// nested references.
//
// A loaded xref keeps the drawing it names as a side database attached to its block. Its
// layers and text styles are copied into the host as dependent records named by the block's
// name, "|" and their own name; its blocks, linetypes and dimension styles stay objects of the
// side database but are listed in the host's tables under such names; the side database's ids
// that have a host counterpart are redirected to it. Nested xrefs get host counterpart blocks;
// a reference back to a drawing already on the path is broken (mapped to the host's "*U"
// placeholder block) with a warning, and the nested walk stops at kNyDbXrefMaxDepth levels.
//
// Drawing files are found through the host services' findFile (hint kXrefDrawing), opened
// through the system services' createFile and read through NyDbHostAppServices::readFile.
// Every operation refuses with eInvalidContext while the database's xref-operation state is 2
// and with eNoDatabase for a block outside a database; operations that answer an NyResult
// return these codes, the others throw them.
#ifndef NY_DB_XREF_H
#define NY_DB_XREF_H

#include "NyDbObjectId.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbBlockTableRecord;
class NyDbSymbolTableRecord;
class NyRxClass;
typedef NySmartPtr<NyDbBlockTableRecord> NyDbBlockTableRecordPtr;
typedef NySmartPtr<NyDbSymbolTableRecord> NyDbSymbolTableRecordPtr;

// How many levels of nested xrefs a load walks below the xrefs it was given.
constexpr int kNyDbXrefMaxDepth = 16;

// Loads or reloads one xref; eOk also when it is loaded already. eFileNotFound when no file
// was found (file-not-found bit set); any error while reading or mapping sets the load-failed
// bit, rolls the host back and is answered. A reactor's veto throws NyError(eVetoed).
NyResult nyDbXrefLoad(NyDbBlockTableRecord* block);
NyResult nyDbXrefLoadByName(NyDbDatabase* database, const NyString& blockName);
// Loads each block in order; the last failure, eOk when none failed.
NyResult nyDbXrefLoadIds(const NyDbObjectIdArray& blockIds);
// Loads the blocks (mode 1: skipping those unloaded, failed or loaded), then walks the nested
// xrefs of each loaded one the same way, down to kNyDbXrefMaxDepth levels; a block that the walk
// is visiting already is not entered again. The last failure, eOk when none failed.
NyResult nyDbXrefLoadTree(const NyDbObjectIdArray& blockIds, int mode);
// Every xref or overlay of the block table that has block references, as a tree.
NyResult nyDbXrefResolveAll(NyDbDatabase* database, int mode);

// Binds a loaded xref into the host: with `insert` false every symbol gets the block's name,
// "$", the first free number and "$" before its own name; with `insert` true symbols keep their
// own names and merge with host symbols of that name. The block becomes an ordinary block with
// the xref's model-space entities; nested xrefs are bound after it.
NyResult nyDbXrefBind(NyDbBlockTableRecord* block, bool insert = false);

// Releases the side database (and, with VISRETAIN off, the dependent records) and marks the
// block unloaded; throws its refusals.
void nyDbXrefUnload(NyDbBlockTableRecord* block);
void nyDbXrefUnloadIds(const NyDbObjectIdArray& blockIds);
void nyDbXrefUnloadAll(NyDbDatabase* database);
// Removes the xref, its references, dependent records and the nested xrefs nothing else uses.
// eNotXrefBlock for an ordinary block, eXRefDependent for an xref only nested in other xrefs.
NyResult nyDbXrefDetach(NyDbBlockTableRecord* block);

// A new xref block (or the existing xref of that name: a loaded one unchanged, another one
// replaced under its id), made under `handle` when one is given; null in xref-operation state 2.
NyDbBlockTableRecordPtr nyDbXrefAttach(NyDbDatabase* host, const NyString& path,
                                       const NyString& blockName, bool overlay = false,
                                       const NyDbHandle& handle = NyDbHandle());
// NyError(eNotXrefBlock) for an ordinary block.
void nyDbXrefSetOverlaid(NyDbBlockTableRecord* block, bool overlaid);
// A record of `recordClass` named "<block>|<name>", dependent on the block, not in a table.
NyDbSymbolTableRecordPtr nyDbXrefNewDependentRecord(NyDbBlockTableRecord* block,
                                                    const NyString& name, NyRxClass* recordClass);
// Dependent records added to their tables; "0" and "Defpoints" are refused with
// eBadLayerName, "Continuous", "ByBlock" and "ByLayer" with eBadLinetypeName (any case).
NyDbSymbolTableRecordPtr nyDbXrefAddDependentLayer(NyDbBlockTableRecord* block,
                                                   const NyString& name);
NyDbSymbolTableRecordPtr nyDbXrefAddDependentLinetype(NyDbBlockTableRecord* block,
                                                      const NyString& name);
// An empty name gives the shape-file style "SHAPE|REF".
NyDbSymbolTableRecordPtr nyDbXrefAddDependentTextStyle(NyDbBlockTableRecord* block,
                                                       const NyString& name);
void nyDbXrefAddNestedXref(NyDbBlockTableRecord* block, const NyDbObjectId& nestedId);
// Appends the nested xrefs that are neither null nor erased.
void nyDbXrefGetNestedXrefs(NyDbBlockTableRecord* block, NyDbObjectIdArray& ids);
NyDbObjectId nyDbXrefBlockIdOf(const NyDbSymbolTableRecord* record);

// Takes a side database out of the host's tables (its records get their own names back) and
// puts it back again.
void nyDbXrefDetachDatabase(NyDbDatabase* xrefDatabase);
void nyDbXrefReattachDatabase(NyDbDatabase* xrefDatabase);

// The path the drawing was read from (set by whoever reads it); empty for a new drawing.
NyString nyDbDatabaseFileName(const NyDbDatabase* database);
void nyDbSetDatabaseFileName(NyDbDatabase* database, const NyString& fileName);

#endif

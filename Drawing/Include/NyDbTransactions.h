// NyDbTransactions: the transaction unit's helpers that the object layer and the undo code use:
// the undo filer to record into and the opened-for-modify notifications.
#ifndef NY_DB_TRANSACTIONS_H
#define NY_DB_TRANSACTIONS_H

class NyDbDatabase;
class NyDbDatabaseImpl;
class NyDbObject;
class NyDbObjectImpl;
class NyDbUndoFiler;
class NyDbDwgFiler;

#include "NyResult.h"
#include "NyTypes.h"

// The database's undo filer for recording, made when missing and `create` is set; null while
// undo recording is off for the database.
NyDbUndoFiler* nyDbUndoFilerOf(NyDbDatabaseImpl* db, NyDbDatabase* database, bool create);
// Tells the object's transient reactors and its persistent reactor objects that it was opened
// for modify.
void nyDbNotifyOpenedForModify(NyDbObjectImpl* impl, NyDbObject* object);
// Tells the database reactors (objectWillBeModified), unless notifications are suppressed.
void nyDbNotifyDatabaseOpenedForModify(NyDbDatabaseImpl* db, NyDbDatabase* database,
                                       NyDbObject* object);

// Replays one of the database's own undo records other than the markers, by its code.
NyResult nyDbReplayDatabaseUndo(NyDbDatabase* database, NyDbDwgFiler* undoFiler, NyInt16 code);
// Replays a header variable's record (the old value after the opcode) through its setter; eOk
// and nothing read for a code that is not a header variable's.
NyResult nyDbReplayHeaderVariableUndo(NyDbDatabase* database, NyDbDwgFiler* undoFiler,
                                      NyInt16 code);

#endif

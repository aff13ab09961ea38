// NyDbObjectPager: paging of a database's objects: the list of objects in the order they were
// last used, and taking the least recently used ones out of memory into the host's page storage.
//
// A database has a pager only when its host supplies a page controller whose modes allow it.
// Listed stubs carry their list entry as auxiliary value 0x40000; the database's own stub is the
// fixed head of the circular list. A paged-out object leaves a resolver in its stub, which reads
// the page record back (class, stub, graphics node, the object's own fields, its transient
// reactors) the first time the id is opened. Page records hold addresses: they are meaningful
// only in the process that wrote them. Every operation takes the pager's recursive mutex.
#ifndef NY_DB_OBJECT_PAGER_H
#define NY_DB_OBJECT_PAGER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"

class NyDbDatabase;
class NyDbPageController;

// Makes the database's pager when its host supplies a controller whose modes allow paging.
void nyDbCreatePager(NyDbDatabase* database);
// Takes every entry off its stub and drops the controller (database destruction).
void nyDbDestroyPager(NyDbDatabase* database);
// Moves the object to the most recently used end (unless the modes say use does not count);
// false when the database has no pager.
bool nyDbTouchObject(NyDbDatabase* database, const NyDbObjectId& id);
// Lists an object the file loader has read, with the index it can be read again under.
void nyDbRegisterLoadedObject(NyDbDatabase* database, const NyDbObjectId& id, int loadIndex);
// A resolver for the stub of an object the file loader has not read yet: opening the id asks the
// database's file loader for the object under the load index (for DWG files the address of its
// record).
NyRxObjectPtr nyDbNewLoadResolver(const NyDbObjectId& id, int loadIndex);
// Pages the least recently used objects out; false when the database has no pager.
bool nyDbPageObjects(NyDbDatabase* database);

#endif

// NyRxEvent: the runtime's event object, to which editor-level watchers register, and the
// base of those watchers.
//
// The event object stands in the system registry under "NyRxEvent"; nyRxEvent finds it.
#ifndef NY_RX_EVENT_H
#define NY_RX_EVENT_H

#include "NyArray.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbIdMapping;
class NyDbObjectId;

// Told about copy operations and external-reference operations of drawing databases; every
// operation does nothing by default. The arrays of an xref operation are parallel: one block id,
// block name and path per xref block of the operation.
class NyRxEventReactor : public NyRxObject
{
public:
  typedef NyArray<NyDbObjectId, NyMemoryAllocator<NyDbObjectId>> IdArray;
  typedef NyArray<NyString, NyObjectsAllocator<NyString>> StringArray;

  virtual void deepCloneStarting(NyDbDatabase* database, NyDbIdMapping& idMap);
  virtual void deepCloneTranslating(NyDbIdMapping& idMap);
  virtual void deepCloneAborted(NyDbIdMapping& idMap);
  virtual void deepCloneEnded(NyDbIdMapping& idMap);
  // Setting `veto` makes the operation fail with eVetoed.
  virtual void xrefOperationStarting(NyDbDatabase* database, int operation, const IdArray& ids,
                                     const StringArray& names, const StringArray& paths,
                                     bool& veto);
  virtual void xrefOperationEnded(NyDbDatabase* database, int operation, const IdArray& ids,
                                  const StringArray& names, const StringArray& paths);
  virtual void xrefOperationAborted(NyDbDatabase* database, int operation, const IdArray& ids,
                                    const StringArray& names, const StringArray& paths);
  // Reading a drawing: its loader has opened the file (the database is still being filled), a
  // read that loads objects on demand begins, and the read is complete.
  virtual void fileOpened(NyDbDatabase* database, const NyString& fileName);
  virtual void partialOpenStarting(NyDbDatabase* database);
  virtual void openComplete(NyDbDatabase* database);
};
typedef NySmartPtr<NyRxEventReactor> NyRxEventReactorPtr;

class NyRxEvent : public NyRxObject
{
public:
  // Adding a reactor that is already registered does nothing; removing an unknown one neither.
  virtual void addReactor(NyRxEventReactor* reactor) = 0;
  virtual void removeReactor(NyRxEventReactor* reactor) = 0;
};
typedef NySmartPtr<NyRxEvent> NyRxEventPtr;

// The registry key of the event object.
constexpr const wchar_t kNyRxEventKey[] = L"NyRxEvent";

// The event object of the system registry, or null when there is none.
NyRxEventPtr nyRxEvent();

#endif

// NyRxEvent: the runtime's event object, to which editor-level watchers register, and the
// base of those watchers.
//
// The event object stands in the system registry under "NyRxEvent"; nyRxEvent finds it.
#ifndef NY_RX_EVENT_H
#define NY_RX_EVENT_H

#include "NyRxObject.h"

class NyRxEventReactor : public NyRxObject
{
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

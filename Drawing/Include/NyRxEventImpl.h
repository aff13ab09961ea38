// NyRxEventImpl: the event object with its reactor list and lock, and the editor reactor that
// hears system-variable changes of drawing databases.
#ifndef NY_RX_EVENT_IMPL_H
#define NY_RX_EVENT_IMPL_H

#include "NyArray.h"
#include "NyMutex.h"
#include "NyRxEvent.h"
#include "NyString.h"

class NyDbDatabase;

// Told before and after a system variable of a database changes; nothing by default.
class NyEditorReactor : public NyRxEventReactor
{
public:
  virtual void systemVariableWillChange(const NyDbDatabase* database, const NyString& name);
  virtual void systemVariableChanged(const NyDbDatabase* database, const NyString& name);
};

class NyRxEventImpl : public NyRxEvent
{
public:
  NY_DECLARE_MEMBERS(NyRxEventImpl);

  void addReactor(NyRxEventReactor* reactor) override;
  void removeReactor(NyRxEventReactor* reactor) override;

  // Under the lock, over a copy of the list: each editor reactor still registered when its
  // turn comes is told. The lock is recursive, so a reactor may add or remove reactors.
  void fireSystemVariableWillChange(const NyDbDatabase* database, const NyString& name);
  void fireSystemVariableChanged(const NyDbDatabase* database, const NyString& name);

private:
  template <class F> void fire(F notify);

  NyArray<NyRxEventReactorPtr, NyObjectsAllocator<NyRxEventReactorPtr>> m_reactors;
  NyMutex m_mutex;
};

// The editor event object: the one object the core module publishes under "NyEditor" and
// "NyRxEvent".
class NyEditorImpl : public NyRxEventImpl
{
public:
  NY_DECLARE_MEMBERS(NyEditorImpl);
};

// The registry key of the editor event object.
constexpr const wchar_t kNyEditorKey[] = L"NyEditor";

// The editor event object of the system registry, or null when there is none.
NyRxEventPtr nyEditor();

#endif

// NyRxEventImpl: registration of event reactors and the system-variable notifications.
#include "NyRxEventImpl.h"

#include "NyRxRegistry.h"

NY_CONS_DEFINE_MEMBERS(NyRxEventImpl, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyEditorImpl, NyRxEventImpl)

NyRxEventPtr nyEditor()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyRxEventPtr();
  NyRxObjectPtr entry = registry->getAt(NyString(kNyEditorKey));
  return NyRxEventPtr(dynamic_cast<NyRxEvent*>(entry.get()));
}

void NyEditorReactor::systemVariableWillChange(const NyDbDatabase*, const NyString&) {}
void NyEditorReactor::systemVariableChanged(const NyDbDatabase*, const NyString&) {}

void NyRxEventImpl::addReactor(NyRxEventReactor* reactor)
{
  NyMutexAutoLock lock(m_mutex);
  const NyRxEventReactorPtr entry(reactor);
  if (!m_reactors.contains(entry)) m_reactors.append(entry);
}

void NyRxEventImpl::removeReactor(NyRxEventReactor* reactor)
{
  NyMutexAutoLock lock(m_mutex);
  m_reactors.remove(NyRxEventReactorPtr(reactor));
}

template <class F> void NyRxEventImpl::fire(F notify)
{
  NyMutexAutoLock lock(m_mutex);
  const auto reactors = m_reactors;
  for (const NyRxEventReactorPtr& reactor : reactors)
  {
    if (!m_reactors.contains(reactor)) continue;
    if (auto* editor = dynamic_cast<NyEditorReactor*>(reactor.get())) notify(editor);
  }
}

void NyRxEventImpl::fireSystemVariableWillChange(const NyDbDatabase* database, const NyString& name)
{
  fire([&](NyEditorReactor* reactor) { reactor->systemVariableWillChange(database, name); });
}

void NyRxEventImpl::fireSystemVariableChanged(const NyDbDatabase* database, const NyString& name)
{
  fire([&](NyEditorReactor* reactor) { reactor->systemVariableChanged(database, name); });
}

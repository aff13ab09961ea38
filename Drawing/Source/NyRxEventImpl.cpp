// NyRxEventImpl: reactor registration, system-variable and xref notifications, their scopes.
#include "NyRxEventImpl.h"

#include "NyDbObjectId.h"
#include "NyError.h"
#include "NyRxDictionary.h"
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

template <class R, class F> void NyRxEventImpl::fanOut(F notify)
{
  NyMutexAutoLock lock(m_mutex);
  const auto reactors = m_reactors;
  for (const NyRxEventReactorPtr& reactor : reactors)
  {
    if (!m_reactors.contains(reactor)) continue;
    if (R* target = dynamic_cast<R*>(reactor.get())) notify(target);
  }
}

template <class R, class F, class A> void NyRxEventImpl::fanOutWithAbort(F notify, A abort)
{
  NyMutexAutoLock lock(m_mutex);
  const auto reactors = m_reactors;
  NyArray<NyRxEventReactorPtr, NyObjectsAllocator<NyRxEventReactorPtr>> told(
      static_cast<int>(reactors.length()), 8);
  try
  {
    for (const NyRxEventReactorPtr& reactor : reactors)
    {
      if (!m_reactors.contains(reactor)) continue;
      R* target = dynamic_cast<R*>(reactor.get());
      if (!target) continue;
      told.append(reactor);
      notify(target);
    }
  }
  catch (...)
  {
    for (const NyRxEventReactorPtr& reactor : told)
    {
      if (!m_reactors.contains(reactor)) continue;
      if (R* target = dynamic_cast<R*>(reactor.get())) abort(target);
    }
    throw;
  }
}

void NyRxEventImpl::fireSystemVariableWillChange(const NyDbDatabase* database, const NyString& name)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* reactor)
                          { reactor->systemVariableWillChange(database, name); });
}

void NyRxEventImpl::fireSystemVariableChanged(const NyDbDatabase* database, const NyString& name)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* reactor)
                          { reactor->systemVariableChanged(database, name); });
}

void NyRxEventImpl::notifyFileOpened(NyDbDatabase* database, const NyString& fileName)
{
  fanOut<NyRxEventReactor>([&](NyRxEventReactor* reactor)
                           { reactor->fileOpened(database, fileName); });
}

void NyRxEventImpl::notifyPartialOpenStarting(NyDbDatabase* database)
{
  fanOut<NyRxEventReactor>([&](NyRxEventReactor* reactor)
                           { reactor->partialOpenStarting(database); });
}

void NyRxEventImpl::notifyOpenComplete(NyDbDatabase* database)
{
  fanOut<NyRxEventReactor>([&](NyRxEventReactor* reactor) { reactor->openComplete(database); });
}

// External-reference notifications.

void NyEditorReactor::xrefOperationStarting(NyDbDatabase* database, int operation,
                                            const IdArray& ids, const StringArray& names,
                                            const StringArray& paths, bool& veto)
{
  try
  {
    checkXrefOperation(database, operation, ids, names, paths);
  }
  catch (const NyError&)
  {
    veto = true;
  }
}

void NyEditorReactor::xrefAttachStarting(NyDbDatabase*, const NyString&, NyDbDatabase*) {}
void NyEditorReactor::xrefAttachCompleting(NyDbDatabase*, NyDbDatabase*) {}
void NyEditorReactor::xrefAttachAborted(NyDbDatabase*) {}
void NyEditorReactor::xrefAttachEnded(NyDbDatabase*) {}
void NyEditorReactor::xrefBindItem(int, const NyDbObjectId&) {}
void NyEditorReactor::xrefLoadItemPath(int, const NyString&) {}
void NyEditorReactor::xrefDetachItem(int, const NyDbObjectId&) {}
void NyEditorReactor::xrefLoadItem(int, const NyDbObjectId&) {}
void NyEditorReactor::xrefUnloadItem(int, const NyDbObjectId&) {}
void NyEditorReactor::checkXrefOperation(NyDbDatabase*, int, const IdArray&, const StringArray&,
                                         const StringArray&)
{
}

void NyRxEventImpl::notifyXrefOperationStarting(NyDbDatabase* database, int operation,
                                                const IdArray& ids, const StringArray& names,
                                                const StringArray& paths, bool& veto)
{
  fanOutWithAbort<NyRxEventReactor>(
      [&](NyRxEventReactor* r)
      { r->xrefOperationStarting(database, operation, ids, names, paths, veto); },
      [&](NyRxEventReactor* r)
      { r->xrefOperationAborted(database, operation, ids, names, paths); });
}

void NyRxEventImpl::notifyXrefOperationEnded(NyDbDatabase* database, int operation,
                                             const IdArray& ids, const StringArray& names,
                                             const StringArray& paths)
{
  fanOutWithAbort<NyRxEventReactor>(
      [&](NyRxEventReactor* r) { r->xrefOperationEnded(database, operation, ids, names, paths); },
      [&](NyRxEventReactor* r)
      { r->xrefOperationAborted(database, operation, ids, names, paths); });
}

void NyRxEventImpl::notifyXrefOperationAborted(NyDbDatabase* database, int operation,
                                               const IdArray& ids, const StringArray& names,
                                               const StringArray& paths)
{
  auto aborted = [&](NyRxEventReactor* r)
  { r->xrefOperationAborted(database, operation, ids, names, paths); };
  fanOutWithAbort<NyRxEventReactor>(aborted, aborted);
}

void NyRxEventImpl::notifyXrefAttachStarting(NyDbDatabase* database, const NyString& path,
                                             NyDbDatabase* xrefDatabase)
{
  fanOutWithAbort<NyEditorReactor>([&](NyEditorReactor* r)
                                   { r->xrefAttachStarting(database, path, xrefDatabase); },
                                   [&](NyEditorReactor* r) { r->xrefAttachAborted(database); });
}

void NyRxEventImpl::notifyXrefAttachCompleting(NyDbDatabase* database, NyDbDatabase* xrefDatabase)
{
  fanOutWithAbort<NyEditorReactor>([&](NyEditorReactor* r)
                                   { r->xrefAttachCompleting(database, xrefDatabase); },
                                   [&](NyEditorReactor* r) { r->xrefAttachAborted(database); });
}

void NyRxEventImpl::notifyXrefAttachAborted(NyDbDatabase* database)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefAttachAborted(database); });
}

void NyRxEventImpl::notifyXrefAttachEnded(NyDbDatabase* database)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefAttachEnded(database); });
}

void NyRxEventImpl::notifyDeepCloneStarting(NyDbDatabase* database, NyDbIdMapping& idMap)
{
  fanOutWithAbort<NyRxEventReactor>([&](NyRxEventReactor* r)
                                    { r->deepCloneStarting(database, idMap); },
                                    [&](NyRxEventReactor* r) { r->deepCloneAborted(idMap); });
}

void NyRxEventImpl::notifyDeepCloneTranslating(NyDbIdMapping& idMap)
{
  fanOutWithAbort<NyRxEventReactor>([&](NyRxEventReactor* r) { r->deepCloneTranslating(idMap); },
                                    [&](NyRxEventReactor* r) { r->deepCloneAborted(idMap); });
}

void NyRxEventImpl::notifyDeepCloneAborted(NyDbIdMapping& idMap)
{
  fanOut<NyRxEventReactor>([&](NyRxEventReactor* r) { r->deepCloneAborted(idMap); });
}

void NyRxEventImpl::notifyDeepCloneEnded(NyDbIdMapping& idMap)
{
  fanOut<NyRxEventReactor>([&](NyRxEventReactor* r) { r->deepCloneEnded(idMap); });
}

void NyEditorImpl::notifyXrefBindItem(int activity, const NyDbObjectId& blockId)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefBindItem(activity, blockId); });
}

void NyEditorImpl::notifyXrefLoadItemPath(int activity, const NyString& path)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefLoadItemPath(activity, path); });
}

void NyEditorImpl::notifyXrefDetachItem(int activity, const NyDbObjectId& blockId)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefDetachItem(activity, blockId); });
}

void NyEditorImpl::notifyXrefLoadItem(int activity, const NyDbObjectId& blockId)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefLoadItem(activity, blockId); });
}

void NyEditorImpl::notifyXrefUnloadItem(int activity, const NyDbObjectId& blockId)
{
  fanOut<NyEditorReactor>([&](NyEditorReactor* r) { r->xrefUnloadItem(activity, blockId); });
}

NySmartPtr<NyEditorImpl> nyEditorImpl()
{
  NyRxEventPtr editor = nyEditor();
  return NySmartPtr<NyEditorImpl>(dynamic_cast<NyEditorImpl*>(editor.get()));
}

NySmartPtr<NyRxEventImpl> nyRxEventImpl()
{
  NyRxEventPtr event = nyRxEvent();
  return NySmartPtr<NyRxEventImpl>(dynamic_cast<NyRxEventImpl*>(event.get()));
}

XrefOperationEventScope::XrefOperationEventScope(NyDbDatabase* database, int operation,
                                                 const NyRxEventReactor::IdArray& ids,
                                                 const NyRxEventReactor::StringArray& names,
                                                 const NyRxEventReactor::StringArray& paths)
    : m_pDatabase(database), m_operation(operation), m_ids(ids), m_names(names), m_paths(paths)
{
  NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
  if (event.isNull()) return;
  bool veto = false;
  event->notifyXrefOperationStarting(database, operation, ids, names, paths, veto);
  if (veto)
  {
    event->notifyXrefOperationAborted(database, operation, ids, names, paths);
    throw NyError(eVetoed);
  }
}

XrefOperationEventScope::~XrefOperationEventScope()
{
  // A reactor's exception must not leave a destructor; the operation's own outcome stands.
  try
  {
    NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
    if (event.isNull()) return;
    if (m_pending)
      event->notifyXrefOperationAborted(m_pDatabase, m_operation, m_ids, m_names, m_paths);
    else
      event->notifyXrefOperationEnded(m_pDatabase, m_operation, m_ids, m_names, m_paths);
  }
  catch (...)
  {
  }
}

XrefAttachEventScope::XrefAttachEventScope(NyDbDatabase* database, const NyString& path,
                                           NyDbDatabase* xrefDatabase)
    : m_pDatabase(database), m_pXrefDatabase(xrefDatabase)
{
  NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
  if (!event.isNull()) event->notifyXrefAttachStarting(database, path, xrefDatabase);
}

XrefAttachEventScope::~XrefAttachEventScope()
{
  try
  {
    NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
    if (event.isNull()) return;
    if (m_pending)
      event->notifyXrefAttachAborted(m_pDatabase);
    else
    {
      event->notifyXrefAttachCompleting(m_pDatabase, m_pXrefDatabase);
      event->notifyXrefAttachEnded(m_pDatabase);
    }
  }
  catch (...)
  {
  }
}

DeepCloneEventScope::DeepCloneEventScope(NyDbDatabase* database, NyDbIdMapping& idMap)
    : m_idMap(idMap)
{
  NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
  if (!event.isNull()) event->notifyDeepCloneStarting(database, idMap);
}

void DeepCloneEventScope::startTranslation()
{
  NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
  if (!event.isNull()) event->notifyDeepCloneTranslating(m_idMap);
}

DeepCloneEventScope::~DeepCloneEventScope()
{
  try
  {
    NySmartPtr<NyRxEventImpl> event = nyRxEventImpl();
    if (event.isNull()) return;
    if (m_pending)
      event->notifyDeepCloneAborted(m_idMap);
    else
      event->notifyDeepCloneEnded(m_idMap);
  }
  catch (...)
  {
  }
}

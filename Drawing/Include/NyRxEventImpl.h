// NyRxEventImpl: the event objects, the editor reactor and the xref notification scopes.
//
// The event object holds the reactor list and lock; the editor event object adds the per-block
// xref notifications; the editor reactor hears system-variable changes and external-reference
// work of drawing databases; the scopes pair a starting notification with its ended or aborted
// one.
//
// Every fan-out holds the recursive lock and walks a copy of the reactor list in registration
// order, skipping a reactor that was removed meanwhile; a reactor added meanwhile waits for the
// next notification. Fan-outs that open or advance a paired sequence tell the reactors already
// told the matching aborted notification when one reactor throws, then rethrow.
#ifndef NY_RX_EVENT_IMPL_H
#define NY_RX_EVENT_IMPL_H

#include "NyArray.h"
#include "NyMutex.h"
#include "NyRxEvent.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbIdMapping;
class NyDbObjectId;

// Told before and after a system variable of a database changes, and about the attachment and
// the per-block steps of external-reference operations; nothing by default.
class NyEditorReactor : public NyRxEventReactor
{
public:
  virtual void systemVariableWillChange(const NyDbDatabase* database, const NyString& name);
  virtual void systemVariableChanged(const NyDbDatabase* database, const NyString& name);

  // Asks checkXrefOperation; an NyError thrown there vetoes the operation (other exceptions
  // pass through).
  void xrefOperationStarting(NyDbDatabase* database, int operation, const IdArray& ids,
                             const StringArray& names, const StringArray& paths,
                             bool& veto) override;

  virtual void xrefAttachStarting(NyDbDatabase* database, const NyString& path,
                                  NyDbDatabase* xrefDatabase);
  virtual void xrefAttachCompleting(NyDbDatabase* database, NyDbDatabase* xrefDatabase);
  virtual void xrefAttachAborted(NyDbDatabase* database);
  virtual void xrefAttachEnded(NyDbDatabase* database);
  // Activities are NyDb::XrefItemActivity codes.
  virtual void xrefBindItem(int activity, const NyDbObjectId& blockId);
  virtual void xrefLoadItemPath(int activity, const NyString& path);
  virtual void xrefDetachItem(int activity, const NyDbObjectId& blockId);
  virtual void xrefLoadItem(int activity, const NyDbObjectId& blockId);
  virtual void xrefUnloadItem(int activity, const NyDbObjectId& blockId);
  virtual void checkXrefOperation(NyDbDatabase* database, int operation, const IdArray& ids,
                                  const StringArray& names, const StringArray& paths);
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

  typedef NyRxEventReactor::IdArray IdArray;
  typedef NyRxEventReactor::StringArray StringArray;

  void notifyXrefOperationStarting(NyDbDatabase* database, int operation, const IdArray& ids,
                                   const StringArray& names, const StringArray& paths, bool& veto);
  void notifyXrefOperationEnded(NyDbDatabase* database, int operation, const IdArray& ids,
                                const StringArray& names, const StringArray& paths);
  void notifyXrefOperationAborted(NyDbDatabase* database, int operation, const IdArray& ids,
                                  const StringArray& names, const StringArray& paths);
  void notifyXrefAttachStarting(NyDbDatabase* database, const NyString& path,
                                NyDbDatabase* xrefDatabase);
  void notifyXrefAttachCompleting(NyDbDatabase* database, NyDbDatabase* xrefDatabase);
  void notifyXrefAttachAborted(NyDbDatabase* database);
  void notifyXrefAttachEnded(NyDbDatabase* database);
  void notifyDeepCloneStarting(NyDbDatabase* database, NyDbIdMapping& idMap);
  void notifyDeepCloneTranslating(NyDbIdMapping& idMap);
  void notifyDeepCloneAborted(NyDbIdMapping& idMap);
  void notifyDeepCloneEnded(NyDbIdMapping& idMap);
  void notifyFileOpened(NyDbDatabase* database, const NyString& fileName);
  void notifyPartialOpenStarting(NyDbDatabase* database);
  void notifyOpenComplete(NyDbDatabase* database);

protected:
  // Every reactor of class R, propagating an exception at once.
  template <class R, class F> void fanOut(F notify);
  // The same, but a throwing reactor makes every reactor told so far (itself included) hear
  // `abort`, then the exception goes on.
  template <class R, class F, class A> void fanOutWithAbort(F notify, A abort);

private:
  NyArray<NyRxEventReactorPtr, NyObjectsAllocator<NyRxEventReactorPtr>> m_reactors;
  NyMutex m_mutex;
};

// The editor event object: the one object the core module publishes under "NyEditor" and
// "NyRxEvent"; it also sends the per-block notifications of xref operations.
class NyEditorImpl : public NyRxEventImpl
{
public:
  NY_DECLARE_MEMBERS(NyEditorImpl);

  void notifyXrefBindItem(int activity, const NyDbObjectId& blockId);
  void notifyXrefLoadItemPath(int activity, const NyString& path);
  void notifyXrefDetachItem(int activity, const NyDbObjectId& blockId);
  void notifyXrefLoadItem(int activity, const NyDbObjectId& blockId);
  void notifyXrefUnloadItem(int activity, const NyDbObjectId& blockId);
};

// The registry key of the editor event object.
constexpr const wchar_t kNyEditorKey[] = L"NyEditor";
// The editor event object of the system registry, or null when there is none.
NyRxEventPtr nyEditor();
// The same as its implementation class, or null.
NySmartPtr<NyEditorImpl> nyEditorImpl();
// The runtime's event object when it is an NyRxEventImpl, or null.
NySmartPtr<NyRxEventImpl> nyRxEventImpl();

// Pending from construction until complete(); the destructor of a derived scope sends the
// ended notification when completed, the aborted one otherwise.
class EventScope
{
public:
  void complete() { m_pending = false; }
  bool isPending() const { return m_pending; }

protected:
  EventScope() = default;
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
  bool m_pending = true;
};

// xrefOperationStarting at construction: a veto sends xrefOperationAborted and throws
// NyError(eVetoed) (the scope then never existed). The arrays must outlive the scope.
class XrefOperationEventScope : public EventScope
{
public:
  XrefOperationEventScope(NyDbDatabase* database, int operation,
                          const NyRxEventReactor::IdArray& ids,
                          const NyRxEventReactor::StringArray& names,
                          const NyRxEventReactor::StringArray& paths);
  ~XrefOperationEventScope();

private:
  NyDbDatabase* m_pDatabase;
  int m_operation;
  const NyRxEventReactor::IdArray& m_ids;
  const NyRxEventReactor::StringArray& m_names;
  const NyRxEventReactor::StringArray& m_paths;
};

// xrefAttachStarting at construction; xrefAttachCompleting and xrefAttachEnded, or
// xrefAttachAborted, at destruction.
class XrefAttachEventScope : public EventScope
{
public:
  XrefAttachEventScope(NyDbDatabase* database, const NyString& path, NyDbDatabase* xrefDatabase);
  ~XrefAttachEventScope();

private:
  NyDbDatabase* m_pDatabase;
  NyDbDatabase* m_pXrefDatabase;
};

// deepCloneStarting at construction, deepCloneTranslating on request; deepCloneEnded or
// deepCloneAborted at destruction.
class DeepCloneEventScope : public EventScope
{
public:
  DeepCloneEventScope(NyDbDatabase* database, NyDbIdMapping& idMap);
  ~DeepCloneEventScope();
  void startTranslation();

private:
  NyDbIdMapping& m_idMap;
};

#endif

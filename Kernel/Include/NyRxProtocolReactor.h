// NyRxProtocolReactor: listener objects attached to run-time classes, kept per subject class by
// a reactor manager and reached through the "ProtocolReactorManager" service.
//
// A client looks the factory up in the service dictionary, asks it for the manager of a
// subject class (held by that class as a protocol extension, so every class has a manager of
// its own), asks the manager for the list of a reactor class and adds its reactor. Whoever
// raises events for the subject class walks that list and calls each reactor. The runtime
// raises no events itself.
//
// Ownership: the service dictionary owns the factory, a subject class its manager, a manager
// its lists; nothing owns the reactors (a listed reactor must stay alive), and iterators do
// not own what they walk (a list must outlive its iterators, a manager its list iterators).
// Nothing here is locked.
#ifndef NY_RX_PROTOCOL_REACTOR_H
#define NY_RX_PROTOCOL_REACTOR_H

#include "NyRxObject.h"

// The base of concrete reactor classes, which declare their own event operations.
class NyRxProtocolReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactor);
};

// A walk over one list's reactors, in the order they were added.
class NyRxProtocolReactorIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactorIterator);

  virtual NyRxClass* reactorClass() const = 0;
  virtual void start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  // The reactor at the position, or null when done.
  virtual NyRxProtocolReactor* object() const = 0;
};
typedef NySmartPtr<NyRxProtocolReactorIterator> NyRxProtocolReactorIteratorPtr;

// The reactors of one reactor class for one subject class.
class NyRxProtocolReactorList : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactorList);

  virtual NyRxClass* reactorClass() const = 0;
  // Appends the reactor; false, and nothing added, when its class does not derive from the
  // list's reactor class. A reactor added twice is listed twice.
  virtual bool addReactor(NyRxProtocolReactor* reactor) = 0;
  // Removes the first listing of the reactor, keeping the order of the rest.
  virtual void removeReactor(NyRxProtocolReactor* reactor) = 0;
  virtual NyRxProtocolReactorIteratorPtr newIterator() const = 0;
};

// A walk over one manager's lists.
class NyRxProtocolReactorListIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactorListIterator);

  virtual void start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  virtual NyRxProtocolReactorList* object() const = 0;
};
typedef NySmartPtr<NyRxProtocolReactorListIterator> NyRxProtocolReactorListIteratorPtr;

// The lists of one subject class, one per reactor class.
class NyRxProtocolReactorManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactorManager);

  // The list of the reactor class, made on first request (the manager keeps it).
  virtual NyRxProtocolReactorList* createReactorList(NyRxClass* reactorClass) = 0;
  virtual NyRxProtocolReactorListIteratorPtr newIterator() const = 0;
};

class NyRxProtocolReactorManagerFactory : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxProtocolReactorManagerFactory);

  // The manager of the subject class, made on first request and kept by that class.
  virtual NyRxProtocolReactorManager* createReactorManager(NyRxClass* subjectClass) const = 0;
};

// The service key of the factory in the service dictionary.
#define NYRX_PROTOCOL_REACTOR_MANAGER L"ProtocolReactorManager"

// A new factory (start-up stores it under NYRX_PROTOCOL_REACTOR_MANAGER).
NySmartPtr<NyRxProtocolReactorManagerFactory> nyRxNewProtocolReactorManagerFactory();

#endif

// NyRxProtocolReactor: the protocol-reactor classes and their implementations.
#include "NyRxProtocolReactor.h"

#include "NyArray.h"
#include "NyRxClass.h"

#include <map>

NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactorIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactorList, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactorListIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactorManager, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxProtocolReactorManagerFactory, NyRxObject)

namespace
{
class NyRxProtocolReactorListImpl;

class NyRxProtocolReactorIteratorImpl : public NyRxProtocolReactorIterator
{
public:
  explicit NyRxProtocolReactorIteratorImpl(const NyRxProtocolReactorListImpl* list) : m_pList(list)
  {
  }
  NyRxClass* reactorClass() const override;
  void start() override { m_nPosition = 0; }
  bool next() override;
  bool done() const override;
  NyRxProtocolReactor* object() const override;

private:
  const NyRxProtocolReactorListImpl* m_pList;
  NyUInt32 m_nPosition = 0;
};

class NyRxProtocolReactorListImpl : public NyRxProtocolReactorList
{
public:
  explicit NyRxProtocolReactorListImpl(NyRxClass* reactorClass) : m_pReactorClass(reactorClass) {}

  NyRxClass* reactorClass() const override { return m_pReactorClass; }
  bool addReactor(NyRxProtocolReactor* reactor) override
  {
    NyRxClass* cls = reactor ? reactor->isA() : nullptr;
    if (!cls || !cls->isDerivedFrom(m_pReactorClass)) return false;
    m_reactors.append(reactor);
    return true;
  }
  void removeReactor(NyRxProtocolReactor* reactor) override { m_reactors.remove(reactor); }
  NyRxProtocolReactorIteratorPtr newIterator() const override
  {
    return NyRxObjectImpl<NyRxProtocolReactorIteratorImpl,
                          NyRxProtocolReactorIterator>::createObject(this);
  }

  const NyArray<NyRxProtocolReactor*>& reactors() const { return m_reactors; }

private:
  NyRxClass* m_pReactorClass;
  NyArray<NyRxProtocolReactor*> m_reactors;
};

NyRxClass* NyRxProtocolReactorIteratorImpl::reactorClass() const
{
  return m_pList->reactorClass();
}

bool NyRxProtocolReactorIteratorImpl::next()
{
  ++m_nPosition;
  return m_nPosition < m_pList->reactors().length();
}

bool NyRxProtocolReactorIteratorImpl::done() const
{
  return m_nPosition >= m_pList->reactors().length();
}

NyRxProtocolReactor* NyRxProtocolReactorIteratorImpl::object() const
{
  return done() ? nullptr : m_pList->reactors()[m_nPosition];
}

// Lists by reactor class; the order (by descriptor address) means nothing to clients.
typedef std::map<const NyRxClass*, NySmartPtr<NyRxProtocolReactorList>> ReactorLists;

class NyRxProtocolReactorListIteratorImpl : public NyRxProtocolReactorListIterator
{
public:
  explicit NyRxProtocolReactorListIteratorImpl(const ReactorLists* lists)
      : m_pLists(lists), m_position(lists->begin())
  {
  }
  void start() override { m_position = m_pLists->begin(); }
  bool next() override
  {
    if (m_position != m_pLists->end()) ++m_position;
    return m_position != m_pLists->end();
  }
  bool done() const override { return m_position == m_pLists->end(); }
  NyRxProtocolReactorList* object() const override
  {
    return done() ? nullptr : m_position->second.get();
  }

private:
  const ReactorLists* m_pLists;
  ReactorLists::const_iterator m_position;
};

class NyRxProtocolReactorManagerImpl : public NyRxProtocolReactorManager
{
public:
  NyRxProtocolReactorList* createReactorList(NyRxClass* reactorClass) override
  {
    NySmartPtr<NyRxProtocolReactorList>& list = m_lists[reactorClass];
    if (list.isNull())
      list = NyRxObjectImpl<NyRxProtocolReactorListImpl, NyRxProtocolReactorList>::createObject(
          reactorClass);
    return list.get();
  }
  NyRxProtocolReactorListIteratorPtr newIterator() const override
  {
    return NyRxObjectImpl<NyRxProtocolReactorListIteratorImpl,
                          NyRxProtocolReactorListIterator>::createObject(&m_lists);
  }

private:
  ReactorLists m_lists;
};

class NyRxProtocolReactorManagerFactoryImpl : public NyRxProtocolReactorManagerFactory
{
public:
  NyRxProtocolReactorManager* createReactorManager(NyRxClass* subjectClass) const override
  {
    if (!subjectClass) return nullptr;
    const NyRxClass* protocol = NyRxProtocolReactorManager::desc();
    NyRxObjectPtr existing = subjectClass->getProtocolExtension(protocol);
    if (!existing.isNull()) return static_cast<NyRxProtocolReactorManager*>(existing.get());
    NySmartPtr<NyRxProtocolReactorManager> manager =
        NyRxObjectImpl<NyRxProtocolReactorManagerImpl, NyRxProtocolReactorManager>::createObject();
    // The subject class holds the only reference from here on.
    subjectClass->addProtocolExtension(protocol, manager.get());
    return manager.get();
  }
};
} // namespace

NySmartPtr<NyRxProtocolReactorManagerFactory> nyRxNewProtocolReactorManagerFactory()
{
  return NyRxObjectImpl<NyRxProtocolReactorManagerFactoryImpl,
                        NyRxProtocolReactorManagerFactory>::createObject();
}

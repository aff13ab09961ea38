// NyThreadsCounter: the threads-counter record, its reactor notifications, on-demand mutexes and
// the main-thread hand-over.
#include "NyThreadsCounter.h"

#include "NyArray.h"
#include "NyError.h"
#include "NyMutex.h"
#include "NyRxThreadPoolService.h"

#include <map>
#include <sched.h>

void ThreadsCounterReactor::threadsAdded(NyUInt32, const NyUInt32*, NyUInt32) {}
void ThreadsCounterReactor::threadsRemoved(NyUInt32, const NyUInt32*, NyUInt32) {}
void ThreadsCounterReactor::threadWorkStarted(NyUInt32, NyUInt32) {}
void ThreadsCounterReactor::threadWorkEnded(NyUInt32, NyUInt32) {}
ThreadsCounterReactor::~ThreadsCounterReactor() = default;

struct NyThreadsCounter::ReactorNode
{
  ThreadsCounterReactor* reactor;
  ReactorNode* next;
};

class NyThreadsCounter::AttributeMap : public std::map<NyUInt32, NyUInt32>
{
};

// The reactors listed at one moment, each holding a reference until the notification is over.
class NyThreadsCounter::Snapshot
{
public:
  Snapshot() = default;
  // Called under the counter's mutex.
  void take(const ReactorNode* list)
  {
    for (const ReactorNode* node = list; node; node = node->next)
    {
      m_reactors.append(node->reactor);
      node->reactor->addRef();
    }
  }
  ~Snapshot()
  {
    for (NyUInt32 i = 0; i < m_reactors.length(); ++i)
      m_reactors.getAt(i)->release();
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  NyUInt32 length() const { return m_reactors.length(); }
  ThreadsCounterReactor* at(NyUInt32 i) const { return m_reactors.getAt(i); }

private:
  NyArray<ThreadsCounterReactor*> m_reactors;
};

std::atomic<NyInt32> NyThreadsCounter::s_count(1);

NyThreadsCounter::NyThreadsCounter()
    : m_mainThreadExecutor(nullptr), m_threadPoolService(nullptr), m_mutex(new NyMutex),
      m_reactorList(nullptr), m_threadAttributes(nullptr)
{
}

NyThreadsCounter::~NyThreadsCounter()
{
  // Process exit: no other thread runs kit code any more, so no lock is taken.
  while (ReactorNode* node = m_reactorList)
  {
    m_reactorList = node->next;
    node->reactor->release();
    delete node;
  }
  delete m_threadAttributes;
  m_threadAttributes = nullptr;
  delete m_mutex;
}

bool NyThreadsCounter::addReactor(ThreadsCounterReactor* reactor)
{
  NyMutexAutoLock lock(m_mutex);
  ReactorNode** tail = &m_reactorList;
  for (; *tail; tail = &(*tail)->next)
    if ((*tail)->reactor == reactor) return false;
  *tail = new ReactorNode{reactor, nullptr};
  reactor->addRef();
  return true;
}

bool NyThreadsCounter::removeReactor(ThreadsCounterReactor* reactor)
{
  NyMutexAutoLock lock(m_mutex);
  for (ReactorNode** link = &m_reactorList; *link; link = &(*link)->next)
  {
    ReactorNode* node = *link;
    if (node->reactor != reactor) continue;
    *link = node->next;
    delete node;
    reactor->release();
    return true;
  }
  return false;
}

bool NyThreadsCounter::hasReactor(ThreadsCounterReactor* reactor) const
{
  NyMutexAutoLock lock(m_mutex);
  for (const ReactorNode* node = m_reactorList; node; node = node->next)
    if (node->reactor == reactor) return true;
  return false;
}

NyUInt32 NyThreadsCounter::numReactors() const
{
  NyMutexAutoLock lock(m_mutex);
  NyUInt32 n = 0;
  for (const ReactorNode* node = m_reactorList; node; node = node->next)
    ++n;
  return n;
}

void NyThreadsCounter::addThreads(NyUInt32 count, const NyUInt32* threadIds, NyUInt32 attributes)
{
  Snapshot reactors;
  {
    NyMutexAutoLock lock(m_mutex);
    if (count != 0)
    {
      if (!m_threadAttributes) m_threadAttributes = new AttributeMap;
      for (NyUInt32 i = 0; i < count; ++i)
        (*m_threadAttributes)[threadIds[i]] = attributes;
    }
    reactors.take(m_reactorList);
  }
  for (NyUInt32 i = 0; i < reactors.length(); ++i)
    reactors.at(i)->threadsAdded(count, threadIds, attributes);
}

void NyThreadsCounter::removeThreads(NyUInt32 count, const NyUInt32* threadIds)
{
  Snapshot reactors;
  NyUInt32 attributes = 0;
  {
    NyMutexAutoLock lock(m_mutex);
    if (count != 0)
    {
      if (!m_threadAttributes) throw NyError(eNullPtr);
      for (NyUInt32 i = 0; i < count; ++i)
      {
        AttributeMap::iterator it = m_threadAttributes->find(threadIds[i]);
        if (it == m_threadAttributes->end()) continue;
        attributes = it->second;
        m_threadAttributes->erase(it);
      }
    }
    reactors.take(m_reactorList);
  }
  for (NyUInt32 i = 0; i < reactors.length(); ++i)
    reactors.at(i)->threadsRemoved(count, threadIds, attributes);
}

void NyThreadsCounter::notifyWork(bool started)
{
  Snapshot reactors;
  NyUInt32 id = nyCurrentThreadId32();
  NyUInt32 attributes = 0;
  {
    NyMutexAutoLock lock(m_mutex);
    if (!m_reactorList) return;
    if (!m_threadAttributes) throw NyError(eNullPtr);
    AttributeMap::const_iterator it = m_threadAttributes->find(id);
    if (it != m_threadAttributes->end()) attributes = it->second;
    reactors.take(m_reactorList);
  }
  for (NyUInt32 i = 0; i < reactors.length(); ++i)
    if (started)
      reactors.at(i)->threadWorkStarted(id, attributes);
    else
      reactors.at(i)->threadWorkEnded(id, attributes);
}

void NyThreadsCounter::threadWorkStarted()
{
  notifyWork(true);
}

void NyThreadsCounter::threadWorkEnded()
{
  notifyWork(false);
}

bool NyThreadsCounter::threadAttributes(NyUInt32 threadId, NyUInt32* attributes) const
{
  NyMutexAutoLock lock(m_mutex);
  NyUInt32 bits = 0;
  bool found = false;
  if (m_threadAttributes)
  {
    AttributeMap::const_iterator it = m_threadAttributes->find(threadId);
    if (it != m_threadAttributes->end())
    {
      bits = it->second;
      found = true;
    }
  }
  if (attributes) *attributes = bits;
  return found;
}

void NyThreadsCounter::clearThreadAttributes()
{
  NyMutexAutoLock lock(m_mutex);
  delete m_threadAttributes;
  m_threadAttributes = nullptr;
}

NyThreadsCounter& nyThreadsCounter()
{
  static NyThreadsCounter g_threadsCounter;
  return g_threadsCounter;
}

bool nyRunOnMainThread(NyMainThreadTask task, void* argument, bool runDirectly)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  if (runDirectly && NyThreadsCounter::count() < 2)
  {
    task(argument);
    return false;
  }
  if (NyRxThreadPoolService* service = counter.threadPoolService())
  {
    service->runOnMainThread(task, argument);
    return true;
  }
  if (NyMainThreadExecutor executor = counter.mainThreadExecutor())
  {
    executor(task, argument);
    return true;
  }
  if (runDirectly) task(argument);
  return false;
}

void nyYieldThread()
{
  sched_yield();
}

namespace
{
// Serialises the creation of on-demand mutexes while several threads run. Made on first use
// so that statics of other files may create on-demand mutexes during their own start-up.
NyMutex& creationMutex()
{
  static NyMutex g_creationMutex;
  return g_creationMutex;
}
} // namespace

NyMutex* NyOnDemandMutex::create()
{
  NyMutex* mutex = m_pMutex.load(std::memory_order_acquire);
  if (mutex) return mutex;
  if (NyThreadsCounter::count() >= 2)
  {
    NyMutexAutoLock lock(creationMutex());
    mutex = m_pMutex.load(std::memory_order_acquire);
    if (!mutex)
    {
      mutex = new NyMutex;
      m_pMutex.store(mutex, std::memory_order_release);
    }
    return mutex;
  }
  mutex = new NyMutex;
  m_pMutex.store(mutex, std::memory_order_release);
  return mutex;
}

void NyOnDemandMutex::clear()
{
  delete m_pMutex.exchange(nullptr);
}

NyOnDemandLock::NyOnDemandLock(NyOnDemandMutex& mutex) : m_pMutex(nullptr)
{
  if (NyThreadsCounter::count() < 2) return;
  m_pMutex = mutex.create();
  m_pMutex->lock();
}

NyOnDemandLock::~NyOnDemandLock()
{
  if (m_pMutex) m_pMutex->unlock();
}

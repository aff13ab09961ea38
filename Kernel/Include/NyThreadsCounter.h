// NyThreadsCounter: the process-wide threads counter, its reactors, on-demand mutexes and the
// small thread helpers.
//
// The kit runs on the main thread until a component starts worker threads. Such a component
// raises the counter by one for its whole group of threads (increase) before they touch kit
// structures, announces their ids with addThreads, and lowers it (decrease, removeThreads) only
// after they have stopped. Kit code that guards a shared structure takes its lock only while
// the counter reads 2 or more: NyOnDemandLock does exactly that over an NyOnDemandMutex, whose
// recursive mutex is made at first need, so single-threaded work never creates or takes a
// mutex.
//
// Reactors are told of threads being added and removed and of a worker beginning and ending a
// unit of work. They are always called outside the counter's own mutex, on a snapshot of the
// list, so a reactor may add or remove reactors (or threads) from inside a notification; the
// change shows from the next notification on. The counter holds one reference (addRef) on each
// listed reactor.
#ifndef NY_THREADS_COUNTER_H
#define NY_THREADS_COUNTER_H

#include "NyTypes.h"

#include <atomic>
#include <cstdint>
#include <pthread.h>

class NyMutex;
class NyRxThreadPoolService;

// A unit of work run on the main thread for a worker.
typedef void (*NyMainThreadTask)(void* argument);
// Runs the task with its argument on the main thread.
typedef void (*NyMainThreadExecutor)(NyMainThreadTask task, void* argument);

// What a component wants to hear of worker threads. The attribute bits are the starting
// component's own (multithreaded regeneration passes 2); a reactor acts on those it knows.
class ThreadsCounterReactor
{
public:
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual void threadsAdded(NyUInt32 count, const NyUInt32* threadIds, NyUInt32 attributes);
  virtual void threadsRemoved(NyUInt32 count, const NyUInt32* threadIds, NyUInt32 attributes);
  virtual void threadWorkStarted(NyUInt32 threadId, NyUInt32 attributes);
  virtual void threadWorkEnded(NyUInt32 threadId, NyUInt32 attributes);
  virtual ~ThreadsCounterReactor();
};

class NyThreadsCounter
{
public:
  NyThreadsCounter();
  // Process exit: releases every listed reactor and drops the attribute map.
  ~NyThreadsCounter();
  NyThreadsCounter(const NyThreadsCounter&) = delete;
  NyThreadsCounter& operator=(const NyThreadsCounter&) = delete;

  // The count at this moment; 1 while only the main thread runs kit code. The count lives
  // outside the record, readable from the first static initialiser to the last destructor.
  static NyInt32 count() { return s_count.load(); }
  // One step for a whole group of worker threads; both answer the new count.
  static NyInt32 increase() { return s_count.fetch_add(1) + 1; }
  static NyInt32 decrease() { return s_count.fetch_sub(1) - 1; }

  // False when the reactor is already listed; otherwise appends it and adds a reference.
  bool addReactor(ThreadsCounterReactor* reactor);
  // Unlinks the reactor and releases it; false when it is not listed.
  bool removeReactor(ThreadsCounterReactor* reactor);
  bool hasReactor(ThreadsCounterReactor* reactor) const;
  NyUInt32 numReactors() const;

  // Records the threads with the attribute bits (replacing bits already recorded for an id)
  // and tells every reactor.
  void addThreads(NyUInt32 count, const NyUInt32* threadIds, NyUInt32 attributes);
  // Forgets the threads and tells every reactor, passing the bits of the last recorded id of
  // the list (0 when none was recorded). NyError(eNullPtr) when threads are named before any
  // were ever added; no reactor is called then.
  void removeThreads(NyUInt32 count, const NyUInt32* threadIds);
  // The calling worker begins (ends) a unit of work: reactors hear its id and recorded bits.
  // Without reactors nothing happens; with reactors but before any thread was ever added,
  // NyError(eNullPtr).
  void threadWorkStarted();
  void threadWorkEnded();
  // Whether the id is recorded; its bits (0 when not recorded) go through `attributes` when
  // that is not null.
  bool threadAttributes(NyUInt32 threadId, NyUInt32* attributes = nullptr) const;
  // Drops the attribute map (runtime shut-down).
  void clearThreadAttributes();

  NyMainThreadExecutor mainThreadExecutor() const { return m_mainThreadExecutor; }
  void setMainThreadExecutor(NyMainThreadExecutor executor) { m_mainThreadExecutor = executor; }
  NyRxThreadPoolService* threadPoolService() const { return m_threadPoolService; }
  void setThreadPoolService(NyRxThreadPoolService* service) { m_threadPoolService = service; }

private:
  struct ReactorNode;
  class Snapshot;
  class AttributeMap;
  void notifyWork(bool started);

  static std::atomic<NyInt32> s_count;
  NyMainThreadExecutor m_mainThreadExecutor;
  NyRxThreadPoolService* m_threadPoolService;
  NyMutex* m_mutex;
  ReactorNode* m_reactorList;
  AttributeMap* m_threadAttributes;
};

// The one threads-counter record of the process.
NyThreadsCounter& nyThreadsCounter();

// Has the task run on the main thread. With `runDirectly` and fewer than two threads it runs
// at once on the calling thread and answers false; otherwise it is handed to the thread-pool
// service or to the main-thread executor (answer true); failing both, `runDirectly` runs it
// here (answer false), else it is not run at all (answer false: the work was not done).
bool nyRunOnMainThread(NyMainThreadTask task, void* argument, bool runDirectly);

// The calling thread's POSIX thread handle.
inline pthread_t nyCurrentThreadId()
{
  return pthread_self();
}
// The 32-bit thread id under which the counter and the allocators know a thread: the low 32
// bits of its POSIX thread handle.
inline NyUInt32 nyThreadId32(pthread_t thread)
{
  // pthread_t is an integer on this platform; the cast also serves where it is a pointer.
  return static_cast<NyUInt32>((std::uintptr_t)thread);
}
inline NyUInt32 nyCurrentThreadId32()
{
  return nyThreadId32(pthread_self());
}
// Gives up the processor.
void nyYieldThread();

// A recursive mutex made at first need. While the counter reads 2 or more the creation is
// serialised by one global mutex, so racing threads agree on one mutex; below 2 only one
// thread runs kit code and no lock is needed.
class NyOnDemandMutex
{
public:
  NyOnDemandMutex() noexcept : m_pMutex(nullptr) {}
  ~NyOnDemandMutex() { clear(); }
  NyOnDemandMutex(const NyOnDemandMutex&) = delete;
  NyOnDemandMutex& operator=(const NyOnDemandMutex&) = delete;

  // Makes sure the mutex exists and answers it.
  NyMutex* create();
  // The mutex, or null while none was needed.
  NyMutex* get() const { return m_pMutex.load(std::memory_order_acquire); }
  // Destroys the mutex when there is one; the next create makes a new one.
  void clear();

private:
  std::atomic<NyMutex*> m_pMutex;
};

// The conditional lock of the kit: below a count of 2 it takes (and creates) nothing;
// otherwise it creates the mutex when needed and holds it until the end of the scope, even
// if the count drops in between.
class NyOnDemandLock
{
public:
  explicit NyOnDemandLock(NyOnDemandMutex& mutex);
  ~NyOnDemandLock();
  NyOnDemandLock(const NyOnDemandLock&) = delete;
  NyOnDemandLock& operator=(const NyOnDemandLock&) = delete;
  bool isLocked() const { return m_pMutex != nullptr; }

private:
  NyMutex* m_pMutex;
};

#endif

// Tests of the threads counter, its reactors, on-demand mutexes and the main-thread hand-over.
#include "NyError.h"
#include "NyMutex.h"
#include "NyRxThreadPoolService.h"
#include "NyThreadsCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Raises the counter for the life of a test and puts it back.
struct RaisedCount
{
  RaisedCount() { nyThreadsCounter().increase(); }
  ~RaisedCount() { nyThreadsCounter().decrease(); }
};

// Records every notification as text, and its reference count.
class RecordingReactor : public ThreadsCounterReactor
{
public:
  void addRef() override { ++refs; }
  void release() override { --refs; }
  void threadsAdded(NyUInt32 count, const NyUInt32* ids, NyUInt32 bits) override
  {
    log += "added(" + list(count, ids) + ";" + std::to_string(bits) + ")";
  }
  void threadsRemoved(NyUInt32 count, const NyUInt32* ids, NyUInt32 bits) override
  {
    log += "removed(" + list(count, ids) + ";" + std::to_string(bits) + ")";
  }
  void threadWorkStarted(NyUInt32 id, NyUInt32 bits) override
  {
    lastId = id;
    log += "started(" + std::to_string(bits) + ")";
  }
  void threadWorkEnded(NyUInt32 id, NyUInt32 bits) override
  {
    lastId = id;
    log += "ended(" + std::to_string(bits) + ")";
  }

  static std::string list(NyUInt32 count, const NyUInt32* ids)
  {
    std::string s;
    for (NyUInt32 i = 0; i < count; ++i)
      s += (i ? "," : "") + std::to_string(ids[i]);
    return s;
  }

  int refs = 0;
  NyUInt32 lastId = 0;
  std::string log;
};

// Cleans the process-wide record after each test.
class ThreadsCounterTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    nyThreadsCounter().removeReactor(&reactor);
    nyThreadsCounter().removeReactor(&second);
    nyThreadsCounter().clearThreadAttributes();
    nyThreadsCounter().setMainThreadExecutor(nullptr);
    nyThreadsCounter().setThreadPoolService(nullptr);
  }
  RecordingReactor reactor;
  RecordingReactor second;
};
} // namespace

TEST(NyOnDemandMutex, SingleThreadedLockCreatesNothing)
{
  EXPECT_EQ(1, nyThreadsCounter().count());
  NyOnDemandMutex mutex;
  {
    NyOnDemandLock lock(mutex);
    EXPECT_FALSE(lock.isLocked());
  }
  EXPECT_EQ(nullptr, mutex.get());
}

TEST(NyOnDemandMutex, RacingLocksAgreeOnOneMutexAndExclude)
{
  RaisedCount raised;
  NyOnDemandMutex mutex;
  std::atomic<bool> go(false);
  std::vector<NyMutex*> seen(8, nullptr);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back(
        [&, t]
        {
          while (!go.load())
            nyYieldThread();
          for (int i = 0; i < 5000; ++i)
          {
            NyOnDemandLock lock(mutex);
            NyOnDemandLock again(mutex); // recursive
            seen[t] = mutex.get();
            ++counter;
          }
        });
  go = true;
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(40000, counter);
  ASSERT_NE(nullptr, mutex.get());
  for (int t = 0; t < 8; ++t)
    EXPECT_EQ(mutex.get(), seen[t]) << "thread " << t;
}

TEST(NyOnDemandMutex, LockTakenAtTwoIsReleasedAfterTheCountDrops)
{
  NyOnDemandMutex mutex;
  {
    nyThreadsCounter().increase();
    NyOnDemandLock lock(mutex);
    EXPECT_TRUE(lock.isLocked());
    nyThreadsCounter().decrease();
  }
  // Still unlocked properly: another thread can take it.
  bool taken = false;
  std::thread other(
      [&]
      {
        mutex.get()->lock();
        taken = true;
        mutex.get()->unlock();
      });
  other.join();
  EXPECT_TRUE(taken);
  mutex.clear();
  EXPECT_EQ(nullptr, mutex.get());
}

TEST_F(ThreadsCounterTest, ReactorListedOnceAndCounted)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  EXPECT_TRUE(counter.addReactor(&reactor));
  EXPECT_FALSE(counter.addReactor(&reactor));
  EXPECT_EQ(1, reactor.refs);
  EXPECT_TRUE(counter.hasReactor(&reactor));
  EXPECT_EQ(1u, counter.numReactors());
  NyUInt32 ids[] = {5, 7};
  counter.addThreads(2, ids, 2);
  EXPECT_EQ("added(5,7;2)", reactor.log);
  EXPECT_EQ(1, reactor.refs) << "the snapshot gives its references back";
  EXPECT_TRUE(counter.removeReactor(&reactor));
  EXPECT_FALSE(counter.removeReactor(&reactor));
  EXPECT_EQ(0, reactor.refs);
  EXPECT_EQ(0u, counter.numReactors());
}

TEST_F(ThreadsCounterTest, AttributesAreRecordedReplacedAndForgotten)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  counter.addReactor(&reactor);
  NyUInt32 ids[] = {5, 7};
  counter.addThreads(2, ids, 2);
  NyUInt32 bits = 99;
  EXPECT_TRUE(counter.threadAttributes(7, &bits));
  EXPECT_EQ(2u, bits);
  EXPECT_TRUE(counter.threadAttributes(5)); // the pointer may be null

  NyUInt32 five[] = {5};
  counter.addThreads(1, five, 6);
  EXPECT_TRUE(counter.threadAttributes(5, &bits));
  EXPECT_EQ(6u, bits);

  NyUInt32 removed[] = {7, 9};
  counter.removeThreads(2, removed); // 9 is not recorded: skipped, the bits are those of 7
  EXPECT_FALSE(counter.threadAttributes(7, &bits));
  EXPECT_EQ(0u, bits);
  EXPECT_EQ("added(5,7;2)added(5;6)removed(7,9;2)", reactor.log);
}

TEST_F(ThreadsCounterTest, RemovingWithoutAnyAddedThreads)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  counter.addReactor(&reactor);
  counter.removeThreads(0, nullptr);
  EXPECT_EQ("removed(;0)", reactor.log);
  NyUInt32 ids[] = {3};
  try
  {
    counter.removeThreads(1, ids);
    FAIL() << "removing a thread before any was added must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNullPtr, e.code());
  }
  EXPECT_EQ("removed(;0)", reactor.log) << "no reactor is called on failure";
  // The mutex was released: the record still works.
  EXPECT_EQ(1u, counter.numReactors());
}

TEST_F(ThreadsCounterTest, WorkNotificationsCarryTheCallersBits)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  counter.threadWorkStarted(); // no reactor: nothing, no failure
  counter.addReactor(&reactor);
  try
  {
    counter.threadWorkStarted();
    FAIL() << "reactors but no recorded threads must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNullPtr, e.code());
  }
  NyUInt32 me = nyCurrentThreadId32();
  counter.addThreads(1, &me, 2);
  counter.threadWorkStarted();
  counter.threadWorkEnded();
  EXPECT_EQ("added(" + std::to_string(me) + ";2)started(2)ended(2)", reactor.log);
  EXPECT_EQ(me, reactor.lastId);
  std::thread other([&] { counter.threadWorkStarted(); }); // not recorded: bits 0
  other.join();
  EXPECT_EQ("started(0)", reactor.log.substr(reactor.log.size() - 10));
}

namespace
{
// Removes itself and adds another reactor from inside a notification.
class SelfRemovingReactor : public RecordingReactor
{
public:
  void threadsAdded(NyUInt32 count, const NyUInt32* ids, NyUInt32 bits) override
  {
    RecordingReactor::threadsAdded(count, ids, bits);
    nyThreadsCounter().removeReactor(this);
    nyThreadsCounter().addReactor(other);
  }
  RecordingReactor* other = nullptr;
};
} // namespace

TEST_F(ThreadsCounterTest, ReactorsChangeTheListFromInsideANotification)
{
  SelfRemovingReactor self;
  self.other = &second;
  NyThreadsCounter& counter = nyThreadsCounter();
  counter.addReactor(&self);
  NyUInt32 ids[] = {1};
  counter.addThreads(1, ids, 0);
  EXPECT_EQ("added(1;0)", self.log);
  EXPECT_EQ("", second.log) << "a reactor added during a notification hears the next one";
  counter.addThreads(1, ids, 4);
  EXPECT_EQ("added(1;0)", self.log);
  EXPECT_EQ("added(1;4)", second.log);
  EXPECT_EQ(0, self.refs);
}

namespace
{
int g_taskRuns = 0;
int g_executorRuns = 0;
void task(void* arg)
{
  ++g_taskRuns;
  *static_cast<int*>(arg) += 1;
}
void executor(NyMainThreadTask t, void* arg)
{
  ++g_executorRuns;
  t(arg);
}
class PoolService : public NyStaticRxObject<NyRxThreadPoolService>
{
public:
  void runOnMainThread(NyMainThreadTask t, void* arg) override
  {
    ++runs;
    t(arg);
  }
  // The service is a module; these tests never load it.
  void* sysData() override { return nullptr; }
  void deleteModule() override {}
  void initApp() override {}
  void uninitApp() override {}
  NyString moduleName() const override { return NyString(L"ThreadPool"); }
  int runs = 0;
};
} // namespace

TEST_F(ThreadsCounterTest, RunOnMainThreadChoosesItsWay)
{
  NyThreadsCounter& counter = nyThreadsCounter();
  int value = 0;
  g_taskRuns = g_executorRuns = 0;

  EXPECT_FALSE(nyRunOnMainThread(task, &value, true)); // one thread: run here
  EXPECT_EQ(1, g_taskRuns);

  RaisedCount raised;
  EXPECT_FALSE(nyRunOnMainThread(task, &value, false)); // nobody to hand it to
  EXPECT_EQ(1, g_taskRuns);
  EXPECT_FALSE(nyRunOnMainThread(task, &value, true)); // run here as a last resort
  EXPECT_EQ(2, g_taskRuns);

  counter.setMainThreadExecutor(executor);
  EXPECT_TRUE(nyRunOnMainThread(task, &value, true));
  EXPECT_EQ(1, g_executorRuns);

  PoolService pool;
  counter.setThreadPoolService(&pool);
  EXPECT_TRUE(nyRunOnMainThread(task, &value, false)); // the service comes first
  EXPECT_EQ(1, pool.runs);
  EXPECT_EQ(1, g_executorRuns);
  EXPECT_EQ(4, value);
}

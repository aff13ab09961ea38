// Tests of the recursive mutex and its scoped lock.
#include "NyMutex.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(NyMutex, RelocksOnTheSameThreadAndExcludesOthers)
{
  NyMutex m;
  long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i)
    {
      NyMutexAutoLock outer(m);
      NyMutexAutoLock inner(&m); // a second lock by the same thread must not deadlock
      ++counter;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back(work);
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(80000, counter);
  NyMutexAutoLock none(static_cast<NyMutex*>(nullptr)); // null is allowed
}

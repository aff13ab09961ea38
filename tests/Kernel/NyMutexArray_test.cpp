// Tests of the array of recursive mutexes.
#include "NyError.h"
#include "NyMutex.h"
#include "NyMutexArray.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

TEST(NyMutexArray, ResizeCreatesAndDestroysMutexes)
{
  NyMutexArray mutexes;
  mutexes.resize(3);
  ASSERT_EQ(3u, mutexes.length());
  std::set<NyMutex*> distinct{mutexes.at(0), mutexes.at(1), mutexes.at(2)};
  EXPECT_EQ(3u, distinct.size());
  EXPECT_EQ(0u, distinct.count(nullptr));
  NyMutex* first = mutexes.at(0);
  mutexes.resize(1);
  EXPECT_EQ(1u, mutexes.length());
  EXPECT_EQ(first, mutexes.at(0)) << "shrinking keeps the mutexes that stay";
  mutexes.resize(4);
  EXPECT_EQ(first, mutexes.at(0));
  EXPECT_NE(nullptr, mutexes.at(3));
  mutexes.resize(0);
  EXPECT_TRUE(mutexes.isEmpty());
}

TEST(NyMutexArray, IndexAtTheLengthIsRefused)
{
  NyMutexArray mutexes;
  mutexes.resize(3);
  try
  {
    mutexes.at(3);
    FAIL() << "index 3 of 3 must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
}

TEST(NyMutexArray, EntriesLockRecursivelyAndIndependently)
{
  NyMutexArray mutexes;
  mutexes.resize(2);
  NyMutexAutoLock outer(mutexes.at(0));
  NyMutexAutoLock inner(mutexes.at(0)); // recursive
  bool otherEntryFree = false;
  std::thread worker(
      [&]
      {
        NyMutexAutoLock lock(mutexes.at(1)); // entry 1 does not wait for entry 0
        otherEntryFree = true;
      });
  worker.join();
  EXPECT_TRUE(otherEntryFree);
}

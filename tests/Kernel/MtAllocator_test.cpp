// Tests of the chunk and size-bin allocators: block layout, chunk and page life, thread pools,
// the registry, and allocation from many threads.
#include "MtAllocator.h"
#include "NyThreadsCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
char* at(void* block)
{
  return static_cast<char*>(block);
}
// The chunk or page a block was cut from (the word in front of it).
void* home(void* block)
{
  return *reinterpret_cast<void**>(at(block) - 8);
}
bool aligned8(void* block)
{
  return reinterpret_cast<std::uintptr_t>(block) % 8 == 0;
}
} // namespace

TEST(MtAllocator, BlocksAreCutOneAfterTheOther)
{
  MtAllocator a;
  struct Case
  {
    int size;
    int rounded;
  } cases[] = {{10, 16}, {16, 16}, {1, 8}, {17, 24}, {1000, 1000}};
  void* previous = nullptr;
  int previousRounded = 0;
  for (const Case& c : cases)
  {
    void* block = a.allocateBlock(c.size);
    EXPECT_TRUE(aligned8(block)) << c.size;
    if (previous)
    {
      EXPECT_EQ(at(previous) + previousRounded + 8, at(block)) << "request " << c.size;
      EXPECT_EQ(home(previous), home(block));
    }
    std::memset(block, 0xAB, c.size);
    previous = block;
    previousRounded = c.rounded;
  }
  a.releaseBlock(nullptr);
}

TEST(MtAllocator, LargeRequestsGetDedicatedChunks)
{
  MtAllocator a;
  void* small = a.allocateBlock(8);
  for (int size : {102345, 102352, 200000})
  {
    void* big = a.allocateBlock(size);
    EXPECT_NE(home(small), home(big)) << size;
    std::memset(big, 1, size);
    // The dedicated chunk is current but closed: the next small request opens a new chunk.
    void* next = a.allocateBlock(8);
    EXPECT_NE(home(next), home(big)) << size;
    EXPECT_NE(home(next), home(small)) << size;
    a.releaseBlock(next);
    a.releaseBlock(big);
  }
  // A request that rounds to exactly the standard size fits no standard chunk either.
  void* exact = a.allocateBlock(102340);
  void* after = a.allocateBlock(8);
  EXPECT_NE(home(exact), home(small));
  EXPECT_NE(home(after), home(exact));
  a.releaseBlock(after);
  a.releaseBlock(exact);
  // Every newer chunk went away with its last block: the first chunk is current again.
  void* again = a.allocateBlock(8);
  EXPECT_EQ(at(small) + 16, at(again));
}

TEST(MtAllocator, FullChunkGivesWayToANewOne)
{
  MtAllocator a;
  std::vector<void*> blocks;
  // 102336 bytes after the first header slot; a 1000-byte block with the next header slot
  // takes 1008, so 101 blocks fit and 528 bytes are left over.
  for (int i = 0; i < 101; ++i)
    blocks.push_back(a.allocateBlock(1000));
  for (size_t i = 1; i < blocks.size(); ++i)
    ASSERT_EQ(home(blocks[0]), home(blocks[i])) << i;
  void* next = a.allocateBlock(1000);
  EXPECT_NE(home(blocks[0]), home(next));
  for (void* b : blocks)
    a.releaseBlock(b);
  a.releaseBlock(next);
}

TEST(MtEnhAllocator, BinsByExactSizeAndReuse)
{
  MtEnhAllocator a;
  void* one = a.allocateBlock(1);
  void* eight = a.allocateBlock(8);
  EXPECT_NE(home(one), home(eight)) << "sizes 1 and 8 share a stride but not a bin";
  void* eight2 = a.allocateBlock(8);
  EXPECT_EQ(at(eight) + 16, at(eight2));
  EXPECT_EQ(home(eight), home(eight2));
  a.releaseBlock(eight);
  EXPECT_EQ(eight, a.allocateBlock(8)) << "a released block is reused first";
  void* odd = a.allocateBlock(20);
  EXPECT_TRUE(aligned8(odd));
  void* odd2 = a.allocateBlock(20);
  EXPECT_EQ(at(odd) + 32, at(odd2));
  a.releaseBlock(nullptr);
}

TEST(MtEnhAllocator, PagesFillAndEmpty)
{
  MtEnhAllocator a;
  // Stride 1008: a page of 102400 bytes holds 101 blocks.
  std::vector<void*> blocks;
  for (int i = 0; i < 101; ++i)
    blocks.push_back(a.allocateBlock(1000));
  for (int i = 1; i < 101; ++i)
    ASSERT_EQ(home(blocks[0]), home(blocks[i])) << i;
  void* second = a.allocateBlock(1000);
  EXPECT_NE(home(blocks[0]), home(second)) << "a full page is left for a new one";
  a.releaseBlock(blocks[7]);
  EXPECT_EQ(blocks[7], a.allocateBlock(1000)) << "the page with a free block comes first again";
  for (void* b : blocks)
    a.releaseBlock(b);
  a.releaseBlock(second);
}

TEST(MtEnhAllocator, SingleBlockPages)
{
  MtEnhAllocator a;
  void* x = a.allocateBlock(102400);
  void* y = a.allocateBlock(102400);
  EXPECT_NE(home(x), home(y));
  std::memset(x, 2, 102400);
  a.releaseBlock(x); // kept: the bin had no other partial page
  a.releaseBlock(y); // freed: x's page is there
  EXPECT_EQ(x, a.allocateBlock(102400));
}

TEST(MtAllocator, ThreadPoolsReuseUnownedPoolsFirst)
{
  MtAllocator a;
  NyUInt32 me = nyCurrentThreadId32();
  NyUInt32 other = me + 1;
  void* before = a.allocateBlock(8); // default pool
  NyUInt32 both[] = {me, other};
  a.attachThreads(2, both); // the default pool goes to me, a new pool to the other
  void* mine = a.allocateBlock(8);
  EXPECT_EQ(at(before) + 16, at(mine)) << "the first listed thread gets the unowned default pool";
  a.detachThreads(2, both);
  NyUInt32 swapped[] = {other, me};
  a.attachThreads(2, swapped); // now the other thread takes the default pool
  void* own = a.allocateBlock(8);
  EXPECT_NE(home(before), home(own)) << "my pool is no longer the default one";
  a.detachThreads(1, &me);
  void* back = a.allocateBlock(8);
  EXPECT_NE(home(own), home(back)) << "a detached thread uses the default pool";
  a.detachThreads(1, &other);
  a.detachThreads(0, nullptr);
  a.detachThreads(1, &other); // not attached: ignored
  for (void* b : {before, mine, own, back})
    a.releaseBlock(b);
}

TEST(MtAllocator, RegistryReachesEveryAllocator)
{
  AllocatorSet set(2, 2);
  ASSERT_EQ(2u, set.count());
  IAllocator* chunks = set.allocator(0);
  IAllocator* bins = set.allocator(1);
  void* c0 = chunks->allocateBlock(8);
  void* b0 = bins->allocateBlock(8);
  NyUInt32 me = nyCurrentThreadId32();
  NyUInt32 stranger = me ^ 0x5A5A5A5A;
  nyAllocatorsAttachThreads(1, &stranger); // takes the default pools
  nyAllocatorsAttachThreads(1, &me);       // new pools for me
  void* c1 = chunks->allocateBlock(8);
  void* b1 = bins->allocateBlock(8);
  EXPECT_NE(home(c0), home(c1));
  EXPECT_NE(home(b0), home(b1));
  // Blocks go back through any allocator object: the header leads to the pool.
  bins->releaseBlock(b1);
  nyAllocatorsDetachThreads(1, &me);
  nyAllocatorsDetachThreads(1, &stranger);
  void* c2 = chunks->allocateBlock(8);
  EXPECT_EQ(at(c0) + 16, at(c2)) << "back on the default pool";
  chunks->releaseBlock(c0);
  chunks->releaseBlock(c1);
  chunks->releaseBlock(c2);
  bins->releaseBlock(b0);
}

TEST(AllocatorSet, KindsFollowTheMask)
{
  AllocatorSet set(3, 5); // enhanced, chunk, enhanced
  void* blocks[3];
  for (int i = 0; i < 3; ++i)
  {
    blocks[i] = set.allocator(i)->allocateBlock(8);
    set.allocator(i)->releaseBlock(blocks[i]);
  }
  // An enhanced allocator reuses the block; a chunk allocator moves on (or frees the chunk).
  EXPECT_EQ(blocks[0], set.allocator(0)->allocateBlock(8));
  EXPECT_EQ(blocks[2], set.allocator(2)->allocateBlock(8));
}

namespace
{
struct RaisedCount
{
  RaisedCount() { nyThreadsCounter().increase(); }
  ~RaisedCount() { nyThreadsCounter().decrease(); }
};

struct Live
{
  unsigned char* block;
  int size;
  unsigned char mark;
  IAllocator* owner;
};
} // namespace

TEST(MtAllocator, ManyThreadsAllocateAndReleaseAcrossThreads)
{
  RaisedCount raised;
  AllocatorSet set(2, 2);
  std::mutex exchangeMutex;
  std::vector<Live> exchange; // blocks handed to another thread for release
  std::atomic<int> corrupt(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back(
        [&, t]
        {
          NyUInt32 me = nyCurrentThreadId32();
          bool ownPools = t % 2 == 0;
          if (ownPools) nyAllocatorsAttachThreads(1, &me);
          std::mt19937 rng(t + 1);
          std::vector<Live> live;
          auto check = [&](const Live& l)
          {
            for (int i = 0; i < l.size; ++i)
              if (l.block[i] != l.mark)
              {
                ++corrupt;
                return;
              }
          };
          for (int i = 0; i < 6000; ++i)
          {
            IAllocator* alloc = set.allocator(rng() % 2);
            int size = rng() % 50 == 0 ? 4000 + rng() % 4000 : 1 + rng() % 200;
            Live l{static_cast<unsigned char*>(alloc->allocateBlock(size)), size,
                   static_cast<unsigned char>(rng()), alloc};
            std::memset(l.block, l.mark, size);
            live.push_back(l);
            if (live.size() > 48)
            {
              size_t k = rng() % live.size();
              Live victim = live[k];
              live.erase(live.begin() + k);
              check(victim);
              if (rng() % 4 == 0)
              {
                std::lock_guard<std::mutex> lock(exchangeMutex);
                exchange.push_back(victim);
              }
              else
                victim.owner->releaseBlock(victim.block);
            }
            if (i % 64 == 0)
            {
              std::vector<Live> taken;
              {
                std::lock_guard<std::mutex> lock(exchangeMutex);
                taken.swap(exchange);
              }
              for (const Live& x : taken)
              {
                check(x);
                x.owner->releaseBlock(x.block);
              }
            }
          }
          for (const Live& l : live)
          {
            check(l);
            l.owner->releaseBlock(l.block);
          }
          if (ownPools) nyAllocatorsDetachThreads(1, &me);
        });
  for (auto& t : threads)
    t.join();
  for (const Live& x : exchange)
    x.owner->releaseBlock(x.block);
  EXPECT_EQ(0, corrupt.load()) << "a block was overwritten by another allocation";
}

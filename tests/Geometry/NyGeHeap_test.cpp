// Tests of the geometry object pools: reuse order, counts, release of free blocks, the switch.
#include "NyGeHeap.h"
#include "NyGeLineSeg3d.h"

#include <gtest/gtest.h>

namespace
{
TEST(NyGeHeap, FreedBlocksAreReusedLastFreedFirst)
{
  NyGeHeap heap;
  if (nyGeHeapDisabledState() != 0) GTEST_SKIP() << "pools are switched off in this process";
  void* a = heap.alloc(40);
  void* b = heap.alloc(40);
  void* c = heap.alloc(40);
  EXPECT_EQ(heap.inUseCount(), 3);
  heap.free(b);
  heap.free(c);
  EXPECT_EQ(heap.freeCount(), 2);
  void* c2 = heap.alloc(40);
  void* b2 = heap.alloc(40);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(heap.freeCount(), 0);
  heap.free(nullptr);
  heap.free(a);
  heap.releaseFreeBlocks();
  EXPECT_EQ(heap.freeCount(), 0);
  EXPECT_EQ(heap.inUseCount(), 2);
  heap.free(b2);
  heap.free(c2); // back on the free list, released with the pool
}

TEST(NyGeHeap, ObjectsOutliveReleaseOfFreeBlocks)
{
  NyGeLineSeg3d* seg = new NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1));
  nyGeHeapReleaseAll();
  EXPECT_TRUE(seg->endPoint().isEqualTo(NyGePoint3d(1, 1, 1)));
  delete seg;
  NyGeLineSeg3d again(NyGePoint3d(2, 2, 2), NyGePoint3d(3, 3, 3));
  EXPECT_TRUE(again.startPoint().isEqualTo(NyGePoint3d(2, 2, 2)));
}

TEST(NyGeHeap, SwitchValues)
{
  struct Case
  {
    const char* value;
    bool off;
  } cases[] = {{"TRUE", true}, {"True", true}, {"true", true},   {"1", true}, {"yes", false},
               {"on", false},  {"0", false},   {" true", false}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(nyGeHeapSwitchOffValue(c.value), c.off) << "value \"" << c.value << "\"";
}
} // namespace

// Tests of the allocation entry points.
#include "NyMemory.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(NyMemory, ZeroSizesGiveNull)
{
  EXPECT_EQ(nullptr, nyMalloc(0));
  EXPECT_EQ(nullptr, nyRealloc(nullptr, 0));
  void* p = nyMalloc(16);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(nullptr, nyRealloc(p, 0)); // frees the block
  nyFree(nullptr);                     // does nothing
}

TEST(NyMemory, ReallocKeepsContentsAndActsAsMallocOnNull)
{
  char* p = static_cast<char*>(nyRealloc(nullptr, 8));
  ASSERT_NE(nullptr, p);
  std::memcpy(p, "abcdefg", 8);
  p = static_cast<char*>(nyRealloc(p, 1 << 20, 8));
  ASSERT_NE(nullptr, p);
  EXPECT_STREQ("abcdefg", p);
  nyFree(p);
}

// Tests of the page-list entries and the gaps tree of paged drawing files.
#include "NyDwgIncSaveGaps.h"
#include "NyFlatMemStream.h"
#include "NyRxObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace IncSaveNamespace;

namespace
{
// A page list of gaps with the given sizes, each inserted into the tree in order.
struct GapsFixture
{
  PagesList pages;
  GapsTree tree;
  std::vector<GapsTreeNode*> nodes;

  explicit GapsFixture(const std::vector<NyUInt32>& sizes)
  {
    NyInt32 number = -1;
    for (NyUInt32 size : sizes)
    {
      GapsMapEntry* gap = new GapsMapEntry(number--, size, 0);
      auto at = pages.insert(pages.end(), PagesMapEntryPtr(gap));
      gap->setNode(tree.insert(size, at));
      nodes.push_back(gap->node());
    }
  }
};

void inOrder(GapsTreeNode* node, std::vector<NyUInt32>& keys)
{
  if (!node) return;
  inOrder(node->left, keys);
  keys.push_back(node->key);
  inOrder(node->right, keys);
}

// Every child points back at its parent.
bool linksConsistent(GapsTreeNode* node, GapsTreeNode* parent)
{
  if (!node) return true;
  return node->parent == parent && linksConsistent(node->left, node) &&
         linksConsistent(node->right, node);
}
} // namespace

TEST(IncSaveGapsTree, FindFitWalksTheRightSpineOnly)
{
  // 10 at the root, 50 its right child, 40 the left child of 50: not the best fit.
  GapsFixture f({10, 50, 40});
  ASSERT_EQ(f.tree.root()->key, 10u);
  struct Case
  {
    NyUInt32 size;
    NyUInt32 expectedKey; // 0: none
  } cases[] = {{5, 10}, {10, 10}, {30, 50}, {50, 50}, {51, 0}};
  for (const Case& c : cases)
  {
    GapsTreeNode* node = f.tree.findFit(c.size);
    EXPECT_EQ(node ? node->key : 0u, c.expectedKey) << c.size;
  }
  EXPECT_EQ(f.tree.count(), 3u);
  EXPECT_EQ(f.tree.totalSize(), 100u);
  EXPECT_EQ(GapsTree::leftmost(f.tree.root())->key, 10u);
  EXPECT_EQ(GapsTree::rightmost(f.tree.root())->key, 50u);
}

TEST(IncSaveGapsTree, EqualKeysGoRight)
{
  GapsFixture f({20, 20});
  EXPECT_EQ(f.tree.root()->right, f.nodes[1]);
  EXPECT_EQ(f.nodes[1]->parent, f.nodes[0]);
}

TEST(IncSaveGapsTree, RemoveKeepsOrderOfTheOthers)
{
  const std::vector<NyUInt32> sizes = {50, 30, 70, 20, 40, 60, 80, 35, 45, 65};
  for (size_t victim = 0; victim < sizes.size(); ++victim)
  {
    GapsFixture f(sizes);
    f.tree.remove(f.nodes[victim]);
    std::vector<NyUInt32> keys, expected;
    inOrder(f.tree.root(), keys);
    for (size_t i = 0; i < sizes.size(); ++i)
      if (i != victim) expected.push_back(sizes[i]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected) << "removed " << sizes[victim];
    EXPECT_EQ(f.tree.count(), sizes.size() - 1);
    EXPECT_TRUE(linksConsistent(f.tree.root(), nullptr)) << "removed " << sizes[victim];
  }
  GapsFixture one({5});
  one.tree.remove(nullptr);
  one.tree.remove(one.nodes[0]);
  EXPECT_EQ(one.tree.root(), nullptr);
  EXPECT_EQ(one.tree.count(), 0u);
  EXPECT_EQ(one.tree.totalSize(), 0u);
}

TEST(IncSaveGapsTree, EntriesWriteTheirPageMapRecords)
{
  GapsFixture f({100, 50, 200});
  NyUInt8 buffer[64] = {};
  NyStaticRxObject<NyFlatMemStream> stream;
  stream.init(buffer, sizeof(buffer));

  PagesMapEntry page(7, 0x7400, 0x100);
  page.write(&stream);
  // The root gap (-1, size 100) has no parent, left child -2 and right child -3.
  (*f.nodes[0]->position)->write(&stream);
  ASSERT_EQ(stream.tell(), 32u);
  const NyUInt32 expected[] = {7, 0x7400, NyUInt32(-1), 100, 0, NyUInt32(-2), NyUInt32(-3), 0};
  for (int i = 0; i < 8; ++i)
  {
    NyUInt32 word = buffer[4 * i] | buffer[4 * i + 1] << 8 | buffer[4 * i + 2] << 16 |
                    NyUInt32(buffer[4 * i + 3]) << 24;
    EXPECT_EQ(word, expected[i]) << "word " << i;
  }
}

// Tests of the state-branch trees: sorted children by key kind, marker data, reactor fan-out
// and its removal over a whole tree.
#include "Gs/NyGsStateBranch.h"

#include "NyGsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
NyDbStub* id(std::uintptr_t v)
{
  return reinterpret_cast<NyDbStub*>(v);
}
const NyGiDrawable* drawable(std::uintptr_t v)
{
  return reinterpret_cast<const NyGiDrawable*>(v);
}

class Data : public NyRxObject
{
};

class LogReactor : public NyGsStateBranchReactor
{
public:
  explicit LogReactor(std::string& log) : m_log(log) {}
  void onChildAdded(NyGsStateBranch* parent, NyGsStateBranch*) override
  {
    m_log += parent ? "child+ " : "root+ ";
  }
  void onChildRemoved(NyGsStateBranch*, NyGsStateBranch*) override { m_log += "child- "; }
  void onMarkerAdded(NyGsStateBranch*, NyInt64 marker, NyRxObject*) override
  {
    m_log += "marker+" + std::to_string(marker) + " ";
  }
  void onMarkerRemoved(NyGsStateBranch*, NyInt64 marker) override
  {
    m_log += "marker-" + std::to_string(marker) + " ";
  }
  void onMarkerModified(NyGsStateBranch*, NyInt64 marker, NyRxObject*, NyRxObject*) override
  {
    m_log += "marker~" + std::to_string(marker) + " ";
  }
  void onDataModified(NyGsStateBranch*, NyRxObject*, NyRxObject*) override { m_log += "data "; }
  void onExtraEvent(void*, void*, void*, void*) override {}
  void onRootRemoved(void*, NyGsStateBranch*) override {}
  std::string& m_log;
};
} // namespace

TEST(NyGsStateBranchTest, CreateNeedsAKeyAndPlacesTheData)
{
  NyGsStateBranchPtr branch;
  NyGsStateBranch::createById(branch, nullptr, 0, 0, nullptr);
  EXPECT_FALSE(branch);
  NySmartPtr<NyRxObject> data = NyRxObjectImpl<Data>::createObject();
  NyGsStateBranch::createById(branch, id(0x10), 1, 5, data.get());
  ASSERT_TRUE(branch);
  EXPECT_TRUE(branch->isPersistentKey());
  EXPECT_EQ(1, branch->type());
  EXPECT_EQ(nullptr, branch->data());
  EXPECT_EQ(data.get(), branch->markerData(5));
  NyGsStateBranch::createByDrawable(branch, drawable(0x10), 2, 0, data.get());
  EXPECT_FALSE(branch->isPersistentKey());
  EXPECT_EQ(data.get(), branch->data());
}

TEST(NyGsStateBranchTest, ChildrenAreSortedTransientFirstAndUnique)
{
  std::string log;
  NyStaticRxObject<LogReactor> reactor(log);
  NyGsStateBranchPtr root;
  NyGsStateBranch::createById(root, id(0x1), 0, 0, nullptr);
  root->initReactor(&log, &reactor);
  EXPECT_EQ("root+ ", log);
  log.clear();

  NyGsStateBranch* a = root->addChildById(id(0x30));
  root->addChildByDrawable(drawable(0x50));
  root->addChildById(id(0x20));
  root->addChildByDrawable(drawable(0x40));
  EXPECT_EQ(a, root->addChildById(id(0x30)));
  EXPECT_EQ("child+ child+ child+ child+ ", log) << "the repeated key is not added again";
  // A drawable and an id with the same pointer value are different children.
  NyGsStateBranch* same = root->addChildByDrawable(drawable(0x30));
  EXPECT_NE(a, same);

  const std::uintptr_t keys[] = {0x30, 0x40, 0x50, 0x20, 0x30};
  const bool persistent[] = {false, false, false, true, true};
  ASSERT_EQ(5u, root->children().length());
  for (int i = 0; i < 5; ++i)
  {
    EXPECT_EQ(keys[i], reinterpret_cast<std::uintptr_t>(root->children()[i]->key())) << i;
    EXPECT_EQ(persistent[i], root->children()[i]->isPersistentKey()) << i;
    EXPECT_EQ(0, root->children()[i]->type()) << "children take the parent's kind";
  }
  EXPECT_EQ(a, root->findChildById(id(0x30)));
  EXPECT_EQ(nullptr, root->findChildById(id(0x40)));

  // Removing a branch that is not the child of that key changes nothing.
  log.clear();
  NyGsStateBranchPtr stranger;
  NyGsStateBranch::createById(stranger, id(0x30), 0, 0, nullptr);
  root->removeChild(stranger.get());
  EXPECT_EQ(5u, root->children().length());
  root->removeChild(a);
  EXPECT_EQ(4u, root->children().length());
  EXPECT_EQ("child- ", log);
}

TEST(NyGsStateBranchTest, MarkerData)
{
  std::string log;
  NyStaticRxObject<LogReactor> reactor(log);
  NyGsStateBranchPtr root;
  NyGsStateBranch::createByDrawable(root, drawable(0x8), 2, 0, nullptr);
  root->initReactor(&log, &reactor);
  log.clear();
  NySmartPtr<NyRxObject> d1 = NyRxObjectImpl<Data>::createObject();
  NySmartPtr<NyRxObject> d2 = NyRxObjectImpl<Data>::createObject();
  EXPECT_TRUE(root->setMarkerData(7, d1.get(), false));
  EXPECT_EQ(2, d1->numRefs()) << "the branch holds its data";
  EXPECT_FALSE(root->setMarkerData(7, d2.get(), false));
  EXPECT_FALSE(root->setMarkerData(7, d1.get(), true)) << "same data object";
  EXPECT_TRUE(root->setMarkerData(7, d2.get(), true));
  EXPECT_EQ(1, d1->numRefs());
  EXPECT_TRUE(root->hasMarkerData(7));
  EXPECT_TRUE(root->setMarkerData(9, nullptr, false));
  EXPECT_TRUE(root->hasMarker(9));
  EXPECT_FALSE(root->hasMarkerData(9));
  EXPECT_TRUE(root->removeMarker(7));
  EXPECT_TRUE(root->removeMarker(9));
  EXPECT_FALSE(root->removeMarker(9));
  EXPECT_FALSE(root->hasMarkers()) << "the last marker takes the map with it";
  EXPECT_EQ("marker+7 marker~7 marker+9 marker-7 marker-9 ", log);
  EXPECT_EQ(1, d2->numRefs());
}

TEST(NyGsStateBranchTest, ModuleReactorsReachNewChildrenAndLeaveTheWholeTree)
{
  std::string log1, log2;
  NyStaticRxObject<LogReactor> first(log1), second(log2);
  int key1 = 0, key2 = 0;
  NyGsStateBranchPtr root;
  NyGsStateBranch::createById(root, id(0x1), 0, 0, nullptr);
  root->initReactor(&key1, &first);
  root->setModuleReactor(&key2, &second);
  EXPECT_EQ(&second, root->moduleReactor(&key2));
  NyGsStateBranch* child = root->addChildById(id(0x2));
  EXPECT_EQ("root+ child+ ", log1);
  EXPECT_EQ("child+ ", log2);
  ASSERT_NE(nullptr, child->reactor()) << "a new child gets a multimodule reactor";
  child->setModuleReactor(&key1, &first);
  child->setMarkerData(3, nullptr, false);
  EXPECT_EQ("root+ child+ marker+3 ", log1);

  root->removeModuleReactor(&key1);
  EXPECT_EQ(nullptr, root->moduleReactor(&key1));
  EXPECT_EQ(nullptr, child->moduleReactor(&key1));
  EXPECT_EQ(&second, root->moduleReactor(&key2));
  root->removeModuleReactor(nullptr);
  EXPECT_EQ(nullptr, root->reactor());
  EXPECT_EQ(nullptr, child->reactor());
}

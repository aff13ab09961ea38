// Tests of the selection interfaces' run-time classes and their one default slot.
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxRootScope.h"
#include "NySelectionSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SelectionClassesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_root = std::make_unique<NyRxRootScope>();
    NyDbSelectionMethod::rxInit();
    NyDbVisualSelection::rxInit();
    NySelectionSetIterator::rxInit();
    NySelectionSet::rxInit();
  }
  void TearDown() override
  {
    NySelectionSet::rxUninit();
    NySelectionSetIterator::rxUninit();
    NyDbVisualSelection::rxUninit();
    NyDbSelectionMethod::rxUninit();
    m_root.reset();
  }
  std::unique_ptr<NyRxRootScope> m_root;
};

class PointPick : public NyDbVisualSelection
{
public:
  NyDbStub* viewObjectId() const override { return nullptr; }
  const NyArray<NyGePoint3d, NyMemoryAllocator<NyGePoint3d>>& pickPoints() const override
  {
    return m_points;
  }
  Mode selectionMode() const override { return kPoint; }

private:
  NyArray<NyGePoint3d, NyMemoryAllocator<NyGePoint3d>> m_points;
};

// A set that keeps nothing, to reach the default slot.
class EmptySet : public NySelectionSet
{
public:
  NyRxObject* ownerDatabase() const override { return nullptr; }
  NySelectionSetIteratorPtr createIterator() const override { return nullptr; }
  NyUInt32 objectCount() const override { return 0; }
  void addObject(NyDbStub*, NyDbSelectionMethod*) override {}
  void addSubentity(const NyDbFullSubentPath&, NyDbSelectionMethod*) override {}
  void addSet(const NySelectionSet*) override {}
  void removeObject(NyDbStub*) override {}
  void removeSubentity(const NyDbFullSubentPath&) override {}
  void removeSet(const NySelectionSet*) override {}
  bool containsObject(NyDbStub*) const override { return false; }
  bool containsSubentity(const NyDbFullSubentPath&) const override { return false; }
  NyDbSelectionMethodPtr methodOfObject(NyDbStub*) const override { return nullptr; }
  void removeAll() override {}
};
} // namespace

TEST_F(SelectionClassesTest, ClassesAndParents)
{
  struct Case
  {
    NyRxClass* desc;
    const wchar_t* name;
    NyRxClass* parent;
  } cases[] = {
      {NyDbSelectionMethod::desc(), L"NyDbSelectionMethod", NyRxObject::desc()},
      {NyDbVisualSelection::desc(), L"NyDbVisualSelection", NyDbSelectionMethod::desc()},
      {NySelectionSetIterator::desc(), L"NySelectionSetIterator", NyRxObject::desc()},
      {NySelectionSet::desc(), L"NySelectionSet", NyRxObject::desc()},
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(nullptr, c.desc) << c.name;
    EXPECT_EQ(NyString(c.name), c.desc->name());
    EXPECT_EQ(c.parent, c.desc->parent()) << c.name;
    EXPECT_EQ(nullptr, c.desc->constructor()) << c.name << " cannot be created by name";
  }
  EXPECT_TRUE(NyDbSelectionMethod::pseudoConstructor().isNull());
  EXPECT_TRUE(NyDbVisualSelection::pseudoConstructor().isNull());
  EXPECT_TRUE(NySelectionSetIterator::pseudoConstructor().isNull());
  EXPECT_TRUE(NySelectionSet::pseudoConstructor().isNull());
}

TEST_F(SelectionClassesTest, RegistrationErrors)
{
  try
  {
    NySelectionSet::rxInit();
    FAIL() << "a second registration must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eExtendedError, e.code());
  }
  NySelectionSet::rxUninit();
  EXPECT_EQ(nullptr, NySelectionSet::desc());
  try
  {
    NySelectionSet::rxUninit();
    FAIL() << "removing an unregistered class must fail";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  NySelectionSet::rxInit(); // for TearDown
}

TEST_F(SelectionClassesTest, VisualSelectionAnswersForItsParentClass)
{
  NyStaticRxObject<PointPick> pick;
  EXPECT_EQ(NyDbVisualSelection::desc(), pick.isA());
  EXPECT_EQ(&pick, pick.queryX(NyDbSelectionMethod::desc()));
  EXPECT_EQ(&pick, pick.queryX(NyDbVisualSelection::desc()));
  EXPECT_EQ(nullptr, pick.queryX(NySelectionSet::desc()));
  EXPECT_EQ(nullptr, pick.queryX(nullptr));
  EXPECT_TRUE(pick.pickPoints().isEmpty());
}

TEST_F(SelectionClassesTest, SubentityCountDefaultsToZero)
{
  NyStaticRxObject<EmptySet> set;
  EXPECT_EQ(0u, set.subentityCount(nullptr));
  EXPECT_EQ(NySelectionSet::desc(), set.isA());
}

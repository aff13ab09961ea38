// Tests of the context manager: registration by case-sensitive name, first registration kept,
// removal, and creation through the class.
#include "DrawingTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbObjectContext.h"

#include <gtest/gtest.h>

namespace
{
class NamedCollection : public NyDbObjectContextCollection
{
public:
  NyString name() const override { return NyString(L"test"); }
  NyDbObjectContextPtr currentContext(const NyDbObject*) const override { return {}; }
  NyResult setCurrentContext(const NyDbObjectContext*) override { return eOk; }
  NyResult addContext(const NyDbObjectContext*) override { return eOk; }
  NyResult removeContext(const NyString&) override { return eOk; }
  NyResult lockContext(const NyDbObjectContext*) override { return eNotImplementedYet; }
  NyResult unlockContext() override { return eNotImplementedYet; }
  bool locked() const override { return true; }
  NyDbObjectContextPtr getContext(const NyString&) const override { return {}; }
  bool hasContext(const NyString&) const override { return false; }
  NyDbObjectContextCollectionIteratorPtr newIterator() const override { return {}; }
};
} // namespace

class NyDbObjectContextTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbObjectContext::rxInit();
    NyDbObjectContextCollection::rxInit();
    NyDbObjectContextCollectionIterator::rxInit();
    NyDbObjectContextManager::rxInit();
  }
  void TearDown() override
  {
    NyDbObjectContextManager::rxUninit();
    NyDbObjectContextCollectionIterator::rxUninit();
    NyDbObjectContextCollection::rxUninit();
    NyDbObjectContext::rxUninit();
    DrawingTest::TearDown();
  }
};

TEST_F(NyDbObjectContextTest, CollectionsAreKeptByExactNameAndFirstRegistrationWins)
{
  NyRxObjectPtr created = NyDbObjectContextManager::desc()->create();
  NyDbObjectContextManagerPtr manager(created.get());
  ASSERT_FALSE(manager.isNull());
  NySmartPtr<NyDbObjectContextCollection> first =
      NyRxObjectImpl<NamedCollection, NyDbObjectContextCollection>::createObject();
  NySmartPtr<NyDbObjectContextCollection> second =
      NyRxObjectImpl<NamedCollection, NyDbObjectContextCollection>::createObject();
  const NyString scales(NyDbNames::kAnnotationScales);
  EXPECT_EQ(eOk, manager->registerContextCollection(scales, first.get()));
  EXPECT_EQ(eOk, manager->registerContextCollection(scales, second.get()));
  EXPECT_EQ(first.get(), manager->contextCollection(scales));
  EXPECT_EQ(2, first->numRefs());
  EXPECT_EQ(eInvalidInput, manager->registerContextCollection(NyString(), first.get()));
  EXPECT_EQ(eInvalidInput, manager->registerContextCollection(scales, nullptr));
  EXPECT_EQ(nullptr, manager->contextCollection(NyString(L"acdb_annotationscales")));
  EXPECT_EQ(eOk, manager->unregisterContextCollection(scales));
  EXPECT_EQ(1, first->numRefs());
  EXPECT_EQ(nullptr, manager->contextCollection(scales));
  EXPECT_EQ(eKeyNotFound, manager->unregisterContextCollection(scales));
}

TEST_F(NyDbObjectContextTest, RegisteringTwiceAndRemovingTwiceAreRefused)
{
  EXPECT_THROW(NyDbObjectContextManager::rxInit(), NyError);
  NyDbObjectContext::rxUninit();
  EXPECT_THROW(NyDbObjectContext::rxUninit(), NyError);
  NyDbObjectContext::rxInit();
}

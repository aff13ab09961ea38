// Tests of hyperlinks: display texts, the collection and the "PE_URL" extended data.
#include "DrawingTestSupport.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbHyperlink.h"

#include <gtest/gtest.h>

namespace
{
class HyperlinkTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  // A new entity in model space, open for write.
  TestEntityPtr addEntity()
  {
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    space->appendNyDbEntity(entity.get());
    return entity;
  }
  static NyDbEntityHyperlinkPE* peOf(const NyRxObject* object)
  {
    return NyDbEntityHyperlinkPE::cast(object->queryX(NyDbEntityHyperlinkPE::desc()));
  }

  NyDbDatabasePtr db;
};

std::vector<int> codesOf(const NyResBuf* chain)
{
  std::vector<int> codes;
  for (NyResBufPtr item(chain); item; item = item->next())
    codes.push_back(item->restype());
  return codes;
}
} // namespace

TEST(NyDbHyperlinkTest, DisplayStrings)
{
  struct Case
  {
    const wchar_t *name, *description, *place, *shown;
  } cases[] = {{L"http://a", L"", L"", L"http://a"},
               {L"http://a", L"", L"view1", L"http://a - view1"},
               {L"http://a", L"Home", L"view1", L"Home"}};
  for (const Case& c : cases)
    EXPECT_EQ(NyString(c.shown),
              NyDbHyperlinkImpl(NyString(c.name), NyString(c.description), NyString(c.place))
                  .displayString());
}

TEST_F(HyperlinkTest, CollectionKeepsOrderAndChecksIndexes)
{
  NyDbHyperlinkCollectionPtr links = NyDbHyperlinkCollectionImpl::createObject();
  links->addTail(NyString(L"b"), NyString(), NyString());
  links->addHead(NyString(L"a"), NyString(), NyString());
  links->addAt(2, NyString(L"c"), NyString(), NyString());
  links->addAt(5, NyString(L"x"), NyString(), NyString()); // out of range: nothing
  ASSERT_EQ(3, links->count());
  EXPECT_EQ(NyString(L"a"), links->item(0)->name());
  EXPECT_EQ(NyString(L"c"), links->item(2)->name());
  EXPECT_EQ(0, links->item(1)->flags());
  links->removeAt(1);
  EXPECT_EQ(NyString(L"c"), links->item(1)->name());
  EXPECT_THROW(links->item(2), NyError);
  links->removeHead();
  links->removeTail();
  EXPECT_EQ(0, links->count());
}

TEST_F(HyperlinkTest, EntitiesStoreTheirLinksAsExtendedData)
{
  TestEntityPtr entity = addEntity();
  NyDbEntityHyperlinkPE* pe = peOf(entity.get());
  ASSERT_TRUE(pe);
  EXPECT_FALSE(pe->hasHyperlink(entity.get()));
  EXPECT_EQ(0u, pe->getHyperlinkCount(entity.get()));

  NyDbHyperlinkCollectionPtr links = NyDbHyperlinkCollectionImpl::createObject();
  links->addTail(NyString(L"https://example.org"), NyString(L"Example"), NyString(L"top"));
  links->addTail(NyString(L"plain.dwg"), NyString(), NyString(L"dropped"));
  pe->setHyperlinkCollection(entity.get(), links.get());
  EXPECT_EQ((std::vector<int>{1001, 1000, 1002, 1000, 1000, 1002, 1000}),
            codesOf(entity->xData(NyString(L"PE_URL")).get()));

  NyDbHyperlinkCollectionPtr back = pe->getHyperlinkCollection(entity.get());
  ASSERT_EQ(2, back->count());
  EXPECT_EQ(NyString(L"https://example.org"), back->item(0)->name());
  EXPECT_EQ(NyString(L"Example"), back->item(0)->description());
  EXPECT_EQ(NyString(L"top"), back->item(0)->subLocation());
  EXPECT_EQ(NyString(L"plain.dwg"), back->item(1)->name());
  EXPECT_EQ(NyString(), back->item(1)->subLocation());
  EXPECT_TRUE(pe->hasHyperlink(entity.get()));
  EXPECT_EQ(1, pe->getHyperlinkCollection(entity.get(), true)->count());

  // The ids form collects along a path of objects.
  NyDbObjectIdArray ids;
  ids.append(entity->objectId());
  ids.append(entity->objectId());
  entity->downgradeOpen();
  entity = nullptr;
  EXPECT_EQ(4u, pe->getHyperlinkCount(ids));
}

TEST_F(HyperlinkTest, ReadsNestedFlagsAndStopsAtForeignItems)
{
  TestEntityPtr entity = addEntity();
  NyDbEntityHyperlinkPE* pe = peOf(entity.get());
  // Make sure the application is registered, then write the data by hand.
  pe->setHyperlinkCollection(entity.get(), NyDbHyperlinkCollectionImpl::createObject().get());
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyString(L"PE_URL"));
  NyResBuf* last = chain.get();
  auto add = [&](int code, const wchar_t* text, int value = 0)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    if (text)
      item->setString(NyString(text));
    else
      item->setInt32(value);
    last = last->setNext(item.get());
  };
  add(1000, L"u1");
  add(1002, L"{");
  add(1000, L"d1");
  add(1002, L"{");
  add(1071, nullptr, -5);
  add(1002, L"}");
  add(1002, L"}");
  NyResBufPtr real = NyResBuf::newRb(1040); // not a record: reading stops here
  real->setDouble(2.5);
  last->setNext(real.get());
  entity->setXData(chain.get());
  NyDbHyperlinkCollectionPtr back = pe->getHyperlinkCollection(entity.get());
  ASSERT_EQ(1, back->count());
  EXPECT_EQ(NyString(L"d1"), back->item(0)->description());
  EXPECT_EQ(-5, back->item(0)->flags());
}

// Tests of result-buffer items: value kinds and conversions, handles and ids, copying,
// comparison and long chains.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint3d.h"

#include <gtest/gtest.h>

class NyResBufTest : public DrawingTest
{
};

namespace
{
NyResult codeOf(void (*action)())
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}
} // namespace

TEST_F(NyResBufTest, IntegerKindsConvertAsSpecified)
{
  NyResBufPtr shortItem = NyResBuf::newRb(70);
  shortItem->setInt16(5);
  EXPECT_EQ(5, shortItem->getInt32());
  EXPECT_EQ(5, shortItem->getInt8());
  EXPECT_TRUE(shortItem->getBool());
  EXPECT_THROW(shortItem->getDouble(), NyError);

  NyResBufPtr boolItem = NyResBuf::newRb(290);
  boolItem->setBool(true);
  EXPECT_EQ(1, boolItem->getInt16());
  EXPECT_THROW(boolItem->getInt32(), NyError);

  NyResBufPtr byteItem = NyResBuf::newRb(280);
  byteItem->setInt8(-1);
  EXPECT_EQ(-1, byteItem->getInt16());
  EXPECT_EQ(-1, byteItem->getInt32());
  EXPECT_THROW(byteItem->getBool(), NyError);

  NyResBufPtr realItem = NyResBuf::newRb(40);
  try
  {
    realItem->getPoint3d();
    FAIL();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidGroupCode, e.code());
  }
  try
  {
    realItem->getInt16();
    FAIL();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
}

TEST_F(NyResBufTest, HandlesAndIds)
{
  NyResBufPtr handleItem = NyResBuf::newRb(1005);
  handleItem->setHandle(NyDbHandle(0x2A));
  EXPECT_EQ(NyString(L"2A"), handleItem->getString());
  EXPECT_EQ(NyDbHandle(0x2A), handleItem->getHandle());

  NyResBufPtr textItem = NyResBuf::newRb(1);
  textItem->setString(NyString(L"1f"));
  EXPECT_EQ(NyDbHandle(0x1F), textItem->getHandle());
  EXPECT_THROW(textItem->setHandle(NyDbHandle(1)), NyError);

  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  NyResBufPtr softItem = NyResBuf::newRb(330);
  softItem->setObjectId(id);
  EXPECT_EQ(id, softItem->getObjectId(db.get()));
  try
  {
    softItem->getObjectId(nullptr);
    FAIL();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNoDatabase, e.code());
  }
  NyResBufPtr directItem = NyResBuf::newRb(-1);
  directItem->setObjectId(id);
  EXPECT_EQ(id, directItem->getObjectId(nullptr));
}

TEST_F(NyResBufTest, ChangingTheCodeKeepsOrResetsTheValue)
{
  NyResBufPtr item = NyResBuf::newRb(1);
  item->setString(NyString(L"kept"));
  item->setRestype(1000);
  EXPECT_EQ(NyString(L"kept"), item->getString());

  item = NyResBuf::newRb(10);
  item->setPoint3d(NyGePoint3d(1, 2, 3));
  item->setRestype(1010);
  EXPECT_EQ(2.0, item->getPoint3d().y);

  item = NyResBuf::newRb(40);
  item->setDouble(7.0);
  item->setRestype(10);
  EXPECT_EQ(0.0, item->getPoint3d().x);
}

TEST_F(NyResBufTest, CopyAndComparison)
{
  NyResBufPtr a = NyResBuf::newRb(40);
  NyResBufPtr b = NyResBuf::newRb(40);
  a->setDouble(1.0);
  b->setDouble(1.0 + 5e-11);
  EXPECT_TRUE(a->isEqualTo(b.get()));
  b->setDouble(1.0 + 2e-10);
  EXPECT_FALSE(a->isEqualTo(b.get()));

  NyResBufPtr copy = NyResBuf::newRb();
  NyResBufPtr text = NyResBuf::newRb(1000);
  text->setString(NyString(L"abc"));
  copy->copyFrom(text.get());
  EXPECT_EQ(1000, copy->restype());
  EXPECT_TRUE(copy->isEqualTo(text.get()));

  // Chains of different lengths whose common part is equal differ; two empty chains are equal.
  a->setDouble(1.0);
  b->setDouble(1.0);
  a->setNext(text.get());
  EXPECT_FALSE(NyResBuf::chainsEqual(a.get(), b.get()));
  EXPECT_TRUE(NyResBuf::chainsEqual(nullptr, nullptr));
  EXPECT_EQ(text.get(), a->last().get());
}

TEST_F(NyResBufTest, LongChainsReleaseWithoutDeepRecursion)
{
  NyResBufPtr head = NyResBuf::newRb(70);
  NyResBuf* tail = head.get();
  for (int i = 0; i < 1000000; ++i)
  {
    NyResBufPtr item = NyResBuf::newRb(70);
    tail->setNext(item.get());
    tail = item.get();
  }
  head = nullptr;
  SUCCEED();
}

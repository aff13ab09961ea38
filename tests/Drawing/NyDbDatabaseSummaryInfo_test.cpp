// Tests of the document properties: copies, custom pairs and undo of a put.
#include "DrawingTestSupport.h"
#include "NyDbDatabaseSummaryInfo.h"

#include <gtest/gtest.h>

class NyDbSummaryInfoTest : public DrawingTest
{
};

TEST_F(NyDbSummaryInfoTest, CopiesAreIndependentUntilPutBack)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(db.get());
  EXPECT_TRUE(info->title().isEmpty());
  EXPECT_EQ(0, info->customInfoCount());
  EXPECT_TRUE(db->dbImpl()->m_pSummaryInfo.isNull());
  info->setTitle(NyString(L"Plan"));
  EXPECT_TRUE(nyGetSummaryInfo(db.get())->title().isEmpty());
  nyPutSummaryInfo(info.get());
  EXPECT_EQ(NyString(L"Plan"), nyGetSummaryInfo(db.get())->title());
  EXPECT_THROW(nyGetSummaryInfo(nullptr), NyError);
  info->setDatabase(nullptr);
  EXPECT_THROW(nyPutSummaryInfo(info.get()), NyError);
}

TEST_F(NyDbSummaryInfoTest, CustomPairs)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(db.get());
  info->setCustomInfo(3, NyString(L"Four"), NyString(L"4"));
  EXPECT_EQ(4, info->customInfoCount());
  NyString key, value;
  info->getCustomInfo(0, key, value);
  EXPECT_TRUE(key.isEmpty());
  EXPECT_TRUE(value.isEmpty());
  EXPECT_TRUE(info->getCustomInfo(NyString(L"FOUR"), value));
  EXPECT_EQ(NyString(L"4"), value);
  EXPECT_FALSE(info->getCustomInfo(NyString(L"Four "), value));
  EXPECT_TRUE(value.isEmpty());

  info->addCustomInfo(NyString(L"Dup"), NyString(L"a"));
  info->addCustomInfo(NyString(L"Dup"), NyString(L"b"));
  info->setCustomInfo(NyString(L"dup"), NyString(L"c"));
  info->getCustomInfo(4, key, value);
  EXPECT_EQ(NyString(L"c"), value);
  info->getCustomInfo(5, key, value);
  EXPECT_EQ(NyString(L"b"), value);
  EXPECT_TRUE(info->deleteCustomInfo(NyString(L"DUP")));
  EXPECT_EQ(5, info->customInfoCount());
  EXPECT_THROW(info->deleteCustomInfo(-1), NyError);
  EXPECT_THROW(info->getCustomInfo(5, key, value), NyError);
}

TEST_F(NyDbSummaryInfoTest, UndoRestoresThePreviousValues)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->disableUndoRecording(false);
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(db.get());
  info->setAuthor(NyString(L"First"));
  info->addCustomInfo(NyString(L"k"), NyString(L"v1"));
  nyPutSummaryInfo(info.get());

  db->startUndoRecord();
  info->setAuthor(NyString(L"Second"));
  info->setCustomInfo(NyString(L"k"), NyString(L"v2"));
  info->addCustomInfo(NyString(L"extra"), NyString(L"x"));
  nyPutSummaryInfo(info.get());
  EXPECT_EQ(NyString(L"Second"), nyGetSummaryInfo(db.get())->author());

  db->undo();
  NyDbDatabaseSummaryInfoPtr restored = nyGetSummaryInfo(db.get());
  EXPECT_EQ(NyString(L"First"), restored->author());
  EXPECT_EQ(1, restored->customInfoCount());
  NyString value;
  EXPECT_TRUE(restored->getCustomInfo(NyString(L"k"), value));
  EXPECT_EQ(NyString(L"v1"), value);
}

// Tests of the creation by class of the tables and standard objects a database makes, and of the
// database object's own class.
#include "DrawingTestSupport.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbPlaceHolder.h"
#include "NyDbViewportTableRecord.h"

#include <gtest/gtest.h>

#include <string>

class NyDbTableCreationTest : public DrawingTest
{
};

namespace
{
template <class T> std::string creationError()
{
  try
  {
    T::createObject();
  }
  catch (const NyError& e)
  {
    return std::string(static_cast<const char*>(e.description()));
  }
  return "created";
}
} // namespace

TEST_F(NyDbTableCreationTest, UnregisteredClassesNameThemselves)
{
  NyDbLayerTable::rxUninit();
  NyDbBlockTable::rxUninit();
  NyDbViewportTableRecord::rxUninit();
  EXPECT_EQ("NyDbNyDbLayerTableis not loaded", creationError<NyDbLayerTable>());
  EXPECT_EQ("NyDbNyDbBlockTableis not loaded", creationError<NyDbBlockTable>());
  EXPECT_EQ("NyDbNyDbViewportTableRecordis not loaded", creationError<NyDbViewportTableRecord>());
  NyDbViewportTableRecord::rxInit();
  NyDbBlockTable::rxInit();
  NyDbLayerTable::rxInit();

  NyDbDictionaryWithDefault::rxUninit();
  try
  {
    NyDbDictionaryWithDefault::createObject();
    ADD_FAILURE() << "created";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  NyDbDictionaryWithDefault::rxInit();
}

TEST_F(NyDbTableCreationTest, RegisteredClassesGiveDistinctObjects)
{
  NyDbLayerTablePtr first = NyDbLayerTable::createObject();
  NyDbLayerTablePtr second = NyDbLayerTable::createObject();
  ASSERT_FALSE(first.isNull());
  EXPECT_NE(first.get(), second.get());
  EXPECT_FALSE(first->isDBRO());
  EXPECT_FALSE(NyDbPlaceHolder::createObject().isNull());
  EXPECT_FALSE(NyDbViewportTableRecord::createObject().isNull());
}

TEST_F(NyDbTableCreationTest, ADatabasePresentsItsOwnClass)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  EXPECT_EQ(NyDbDatabase::desc(), db->isA());
  const NyInt32 before = db->numRefs();
  NyRxObject* asked = db->queryX(NyDbDatabase::desc());
  EXPECT_EQ(db.get(), asked);
  EXPECT_EQ(before + 1, db->numRefs());
  if (asked) asked->release();
}

// Tests of the drawing helpers of the converter: text style names with the standard style as
// fallback, and whether a layout holds nothing but viewports.
#include "../Kernel/NyTestServices.h"
#include "CommonRoutines.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbLayout.h"
#include "NyDbViewport.h"

#include <gtest/gtest.h>

class GetTextStyleNameTest : public NyRuntimeTest
{
};

TEST_F(GetTextStyleNameTest, NamesTheStyleOrFallsBackToTheStandardStyle)
{
  ASSERT_NE(nullptr, nyDbLoadCoreModule());
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(1);
  NyDbSymbolTablePtr table(db->getTextStyleTableId().safeOpenObject(NyDb::kForWrite).get());
  NyDbTextStyleTableRecordPtr style = nyDbCreateObject<NyDbTextStyleTableRecord>();
  style->setName(L"Notes");
  const NyDbObjectId notes = table->add(style.get());
  style = nullptr;
  table = nullptr;

  EXPECT_EQ(NyString(L"Notes"), GetTextStyleName(db.get(), notes));
  EXPECT_EQ(NyString(L"Standard"), GetTextStyleName(db.get(), NyDbObjectId()));
  EXPECT_EQ(NyString(L"Standard"), GetTextStyleName(db.get(), db->getLayerZeroId()))
      << "a layer id should name the standard text style";
  db = nullptr;
}

TEST_F(GetTextStyleNameTest, LayoutHoldsOnlyViewportsCountsLiveEntitiesOfOtherClasses)
{
  ASSERT_NE(nullptr, nyDbLoadCoreModule());
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  db->disableUndoRecording(false);
  EXPECT_TRUE(layoutHoldsOnlyViewports(db.get(), L"Missing"));

  // A layout over paper space.
  NyDbLayoutPtr layout = nyDbCreateObject<NyDbLayout>();
  layout->setLayoutName(L"Sheet");
  layout->setBlockTableRecordId(db->getPaperSpaceId());
  NyDbDictionaryPtr layouts(db->getLayoutDictionaryId(true).safeOpenObject(NyDb::kForWrite).get());
  layouts->setAt(L"Sheet", layout.get());
  layouts = nullptr;
  layout = nullptr;
  EXPECT_TRUE(layoutHoldsOnlyViewports(db.get(), L"Sheet")) << "an empty block";

  NyDbBlockTableRecordPtr space(db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite).get());
  NyDbViewportPtr viewport = nyDbCreateObject<NyDbViewport>();
  space->appendNyDbEntity(viewport.get());
  viewport = nullptr;
  NyDbBlockReferencePtr insert = nyDbCreateObject<NyDbBlockReference>();
  const NyDbObjectId other = space->appendNyDbEntity(insert.get());
  insert = nullptr;
  space = nullptr;
  EXPECT_FALSE(layoutHoldsOnlyViewports(db.get(), L"Sheet"));

  other.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_TRUE(layoutHoldsOnlyViewports(db.get(), L"Sheet")) << "an erased entity counted";
  db = nullptr;
}

// Tests of the text style name lookup of the drawing compare: a style's own name, and the
// standard style for a null id or an id of another kind of object.
#include "../Kernel/NyTestServices.h"
#include "CommonRoutines.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"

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

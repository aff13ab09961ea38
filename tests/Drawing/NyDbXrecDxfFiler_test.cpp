// Tests of NyDbXrecDxfFiler: writing appends to the xrecord when the filer goes, reading walks
// the items with one push-back, and the filer files as an in-memory copy filer.
#include "DrawingTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class NyDbXrecDxfFilerTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbXrecord::rxInit();
    db = NyDbDatabase::createObject();
    xrecord = NyDbXrecordPtr(new NyDbXrecord(), kNyRxObjAttach);
    db->addNyDbObject(xrecord.get());
  }
  void TearDown() override
  {
    xrecord = nullptr;
    db = nullptr;
    NyDbXrecord::rxUninit();
    DrawingTest::TearDown();
  }
  std::vector<int> codes()
  {
    std::vector<int> result;
    for (NyResBufPtr item = xrecord->rbChain(db.get()); item; item = item->next())
      result.push_back(item->restype());
    return result;
  }

  NyDbDatabasePtr db;
  NyDbXrecordPtr xrecord;
};

TEST_F(NyDbXrecDxfFilerTest, WrittenItemsAreAppendedWhenTheFilerGoes)
{
  NyResBufPtr first = NyResBuf::newRb(1);
  first->setString(L"kept");
  xrecord->setFromRbChain(first.get(), db.get());
  {
    NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), db.get());
    filer.wrBool(290, true);
    filer.wrString(1, L"AcDbThing");
    filer.wrInt16(70, 5);
    filer.wrPoint2d(10, NyGePoint2d(1, 2));
    EXPECT_EQ((std::vector<int>{1}), codes()) << "nothing is appended before the filer goes";
  }
  EXPECT_EQ((std::vector<int>{1, 290, 1, 70, 10}), codes());
  NyResBufPtr last = xrecord->rbChain(db.get())->last();
  EXPECT_EQ(NyGePoint3d(1, 2, 0), last->getPoint3d());

  // A filer that only reads leaves the items as they are.
  {
    NyStaticRxObject<NyDbXrecDxfFiler> reader(xrecord.get(), db.get());
    while (!reader.atEndOfSubclass())
      reader.nextItem();
  }
  EXPECT_EQ(5u, codes().size());
}

TEST_F(NyDbXrecDxfFilerTest, ReadingWithOnePushBack)
{
  {
    NyStaticRxObject<NyDbXrecDxfFiler> empty(xrecord.get(), db.get());
    EXPECT_TRUE(empty.atEndOfSubclass());
    NyString text = L"x";
    empty.rdString(text);
    EXPECT_TRUE(text.isEmpty()) << "before the first item the current item is an empty group 0";
    EXPECT_THROW(empty.rdDouble(), NyError);
    empty.wrAngle(50, 0.5);
    empty.wrSubclassMarker(L"AcDbSub");
  }
  NyStaticRxObject<NyDbXrecDxfFiler> reader(xrecord.get(), db.get());
  EXPECT_EQ(50, reader.nextItem());
  EXPECT_EQ(0.5, reader.rdAngle());
  EXPECT_EQ(100, reader.nextItem());
  reader.pushBackItem();
  EXPECT_FALSE(reader.atEndOfSubclass()) << "a pushed-back last item is still to be read";
  EXPECT_THROW(reader.pushBackItem(), NyError);
  EXPECT_EQ(100, reader.nextItem());
  NyString marker;
  reader.rdString(marker);
  EXPECT_EQ(NyString(L"AcDbSub"), marker);
  EXPECT_TRUE(reader.atEndOfSubclass());
  EXPECT_THROW(reader.rdInt16(), NyError) << "a string item is no integer";
}

TEST_F(NyDbXrecDxfFilerTest, FilesAsANewestVersionCopyFilerWithoutSubclasses)
{
  NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), db.get());
  int maintenance = 0;
  EXPECT_EQ(NyDb::kDHL_1032, filer.dwgVersion(&maintenance));
  EXPECT_EQ(55, maintenance);
  EXPECT_EQ(NyDb::kCopyFiler, filer.filerType());
  EXPECT_FALSE(filer.includesDefaultValues());
  EXPECT_TRUE(filer.atEOF()) << "an empty xrecord is at its end";
  for (int which = 1; which < 4; ++which)
  {
    try
    {
      if (which == 1) filer.atExtendedData();
      if (which == 2) filer.atSubclassData(L"AcDbSub");
      if (which == 3) filer.atEmbeddedObjectStart();
      ADD_FAILURE() << "test " << which << " answered";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eNotApplicable, e.code()) << which;
    }
  }
}
} // namespace

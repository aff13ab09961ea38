// Tests of NyDwgProxyFiler: ids kept apart from the data bits with their kinds, texts in the data
// or in a string stream of their own, and the data's bit count after close.
#include "../entities/EntityTestSupport.h"
#include "NyDbLine.h"
#include "NyDwgProxyFiler.h"

#include <gtest/gtest.h>

namespace
{
class DwgProxyFilerTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    EntityTest::TearDown();
  }
  NyDwgProxyFilerPtr newFiler(int version = NyDb::kDHL_1015)
  {
    return NyRxObjectImpl<NyDwgProxyFiler>::createObject(db.get(), version, 0);
  }
  NyDbDatabasePtr db;
};
} // namespace

TEST_F(DwgProxyFilerTest, IdsGoToTheListInOrderWithTheirKindsAndComeBackInThatOrder)
{
  NyDwgProxyFilerPtr filer = newFiler();
  NyBitData data;
  filer->openForWrite(&data, nullptr);
  filer->wrHardPointerId(db->getLayerZeroId());
  filer->wrSoftOwnershipId(db->getModelSpaceId());
  filer->close();
  ASSERT_EQ(2u, filer->ids().size());
  EXPECT_EQ(NyDb::kHardPointer, filer->ids()[0].second);
  EXPECT_EQ(NyDb::kSoftOwnership, filer->ids()[1].second);
  EXPECT_EQ(0u, data.bitLength()) << "ids must not reach the data bits";

  // The reader's kind does not matter: ids come back in the order written.
  filer->openForRead(&data, nullptr);
  EXPECT_EQ(db->getLayerZeroId(), filer->rdSoftPointerId());
  EXPECT_EQ(db->getModelSpaceId(), filer->rdHardOwnershipId());
  EXPECT_THROW(filer->rdHardPointerId(), NyError_InvalidIndex);

  filer->openForRead(&data, nullptr);
  NyDbObjectId id;
  NyDb::ReferenceKind kind = NyDb::kSoftPointer;
  filer->nextId(id, &kind);
  EXPECT_EQ(db->getLayerZeroId(), id);
  EXPECT_EQ(NyDb::kHardPointer, kind);
}

TEST_F(DwgProxyFilerTest, TextsGoToTheStringStreamOnlyWhenOneIsGiven)
{
  struct Case
  {
    const char* name;
    bool stringBuffer;
    int version;
  };
  const Case cases[] = {{"data only, AC1015", false, NyDb::kDHL_1015},
                        {"string buffer, AC1024", true, NyDb::kDHL_1024}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyDwgProxyFilerPtr filer = newFiler(c.version);
    NyBitData data, strings;
    filer->openForWrite(&data, c.stringBuffer ? &strings : nullptr);
    filer->wrInt16(7);
    filer->wrString(NyString(L"Proxy text"));
    EXPECT_EQ(c.stringBuffer, filer->stringStreamBits() > 0);
    filer->close();
    EXPECT_EQ(c.stringBuffer, strings.bitLength() > 0);
    // After close the data holds exactly the whole bytes of its bits.
    EXPECT_EQ((data.bitLength() + 7) / 8, NyUInt64(data.length()));

    filer->openForRead(&data, c.stringBuffer ? &strings : nullptr);
    EXPECT_EQ(7, filer->rdInt16());
    EXPECT_EQ(NyString(L"Proxy text"), filer->rdString());
    filer->close();
  }
}

TEST_F(DwgProxyFilerTest, AnEmptyStringBufferOnReadingLeavesTextsInTheData)
{
  NyDwgProxyFilerPtr filer = newFiler();
  NyBitData data;
  filer->openForWrite(&data, nullptr);
  filer->wrString(NyString(L"in the data"));
  filer->close();
  NyBitData empty;
  filer->openForRead(&data, &empty);
  EXPECT_EQ(0u, filer->stringStreamBits());
  EXPECT_EQ(NyString(L"in the data"), filer->rdString());
}

TEST_F(DwgProxyFilerTest, AnEntityFilesAsIntoAFileAndReadsItsIdsBack)
{
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  line->setDatabaseDefaults(db.get());
  line->setStartPoint(NyGePoint3d(1, 2, 3));
  line->setEndPoint(NyGePoint3d(4, 5, 6));
  db->addNyDbObject(line.get(), db->getModelSpaceId());

  NyDwgProxyFilerPtr filer = newFiler();
  EXPECT_EQ(NyDb::kFileFiler, filer->filerType());
  EXPECT_TRUE(filer->isProxyFiler());
  NyBitData data;
  filer->openForWrite(&data, nullptr);
  line->dwgOutFields(filer.get());
  filer->close();
  EXPECT_GT(data.bitLength(), 0u);
  EXPECT_FALSE(filer->ids().empty());

  NyDbLinePtr copy = nyDbCreateObject<NyDbLine>();
  filer->openForRead(&data, nullptr);
  EXPECT_EQ(eOk, copy->dwgInFields(filer.get()));
  EXPECT_EQ(NyGePoint3d(1, 2, 3), copy->startPoint());
  EXPECT_EQ(NyGePoint3d(4, 5, 6), copy->endPoint());
  EXPECT_EQ(line->layerId(), copy->layerId());
}

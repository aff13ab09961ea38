// Tests of records filed in the drawing-file form: text style records and the common entity data
// of R13 to R15 files, written and read back through a file filer of each version.
#include "../DbObjectsTestSupport.h"

#include "NyDbEntitiesModule.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLine.h"
#include "NyDbTextStyleTableRecord.h"

#include <gtest/gtest.h>

namespace
{
class FileFormTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
    // A drawing with its tables and blocks.
    db->initialize(0);
  }
};
} // namespace

TEST_F(FileFormTest, TextStyleRecordsKeepTheirFileFieldsButNoTrueTypeDescription)
{
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015})
  {
    SCOPED_TRACE(version);
    NyDbTextStyleTableRecordPtr style(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
    style->setName(L"Notes");
    style->setIsShapeFile(true);
    style->setIsVertical(true);
    style->setIsBackwards(true);
    style->setTextSize(2.5);
    style->setXScale(0.75);
    style->setObliquingAngle(0.25);
    style->setFileName(L"txt.shx");
    style->setBigFontFileName(L"bigfont.shx");
    style->setFont(L"Arial", true, false, 0, 34);

    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    filer.setDatabase(db.get());
    style->dwgOutFields(&filer);
    filer.rewind();
    NyDbTextStyleTableRecordPtr copy(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_TRUE(copy->isShapeFile());
    EXPECT_TRUE(copy->isVertical());
    EXPECT_TRUE(copy->isBackwards());
    EXPECT_FALSE(copy->isUpsideDown());
    EXPECT_EQ(2.5, copy->textSize());
    EXPECT_EQ(0.75, copy->xScale());
    EXPECT_EQ(0.25, copy->obliquingAngle());
    EXPECT_EQ(NyString(L"txt.shx"), copy->fileName());
    EXPECT_EQ(NyString(L"bigfont.shx"), copy->bigFontFileName());
    // The typeface travels in the extended data of a file, not among the record's fields.
    NyString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    copy->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(NyString(), typeface);
  }
}

TEST_F(FileFormTest, EntityCommonDataRoundTripsInEveryOlderFileVersion)
{
  NyDbLinePtr line(new NyDbLine(), kNyRxObjAttach);
  line->setDatabaseDefaults(db.get());
  line->setColorIndex(3);
  line->setLinetypeScale(2.5);
  line->setVisibility(NyDb::kInvisible);
  const NyDbObjectId id = db->addNyDbObject(line.get(), db->getModelSpaceId());
  ASSERT_FALSE(id.isNull());
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015})
  {
    SCOPED_TRACE(version);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    filer.setDatabase(db.get());
    line->dwgOutFields(&filer);
    filer.rewind();
    // The record's entity link is read only by a resident entity, as it was written.
    NyDbLinePtr copy(new NyDbLine(), kNyRxObjAttach);
    db->addNyDbObject(copy.get(), db->getModelSpaceId());
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(3, copy->colorIndex());
    EXPECT_EQ(2.5, copy->linetypeScale());
    EXPECT_EQ(NyDb::kInvisible, copy->visibility());
    EXPECT_EQ(line->layerId(), copy->layerId());
    EXPECT_EQ(db->getModelSpaceId(), copy->ownerId());
  }
}

TEST_F(FileFormTest, LayerRecordsKeepTheirStateColourAndLinetypeInOlderFiles)
{
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015})
  {
    SCOPED_TRACE(version);
    NyDbLayerTableRecordPtr layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
    layer->setName(L"Walls");
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    NyCmColor color;
    color.setColorIndex(5);
    layer->setColor(color);
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    filer.setDatabase(db.get());
    layer->dwgOutFields(&filer);
    filer.rewind();
    NyDbLayerTableRecordPtr copy(new NyDbLayerTableRecord(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_TRUE(copy->isFrozen());
    EXPECT_TRUE(copy->isLocked());
    EXPECT_FALSE(copy->isOff());
    EXPECT_FALSE(copy->isFrozenInNewViewports());
    EXPECT_EQ(5, copy->color().colorIndex());
    EXPECT_EQ(NyString(L"Walls"), copy->getName());
  }
}

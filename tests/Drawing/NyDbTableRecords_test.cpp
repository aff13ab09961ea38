// Tests of the smaller record kinds: text styles, registered applications, UCSs, named views
// and viewport records with the viewport table's shared names.
#include "NyDbViewportTableRecord.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUCSTableRecord.h"
#include "DbObjectsTestSupport.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class NyDbTableRecordsTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db->dbImpl()->m_regAppTableId = addTable<NyDbRegAppTable>();
    db->dbImpl()->m_viewportTableId = addTable<NyDbViewportTable>();
  }
  void TearDown() override
  {
    db = nullptr;
    TablesTest::TearDown();
  }

  // A copy of `record` made through a copy filer.
  template <class Record> NySmartPtr<Record> copyOf(const Record* record)
  {
    NyStaticRxObject<NyDbDwgCopyFiler> filer;
    filer.setDatabase(db.get());
    record->dwgOutFields(&filer);
    filer.rewind();
    NySmartPtr<Record> copy(new Record(), kNyRxObjAttach);
    EXPECT_EQ(eOk, copy->dwgInFields(&filer));
    return copy;
  }
};

TEST_F(NyDbTableRecordsTest, TextStyleValues)
{
  NySmartPtr<NyDbTextStyleTableRecord> style(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
  const double deg = 3.141592653589793 / 180;
  const struct
  {
    double in, out;
  } angles[] = {{15 * deg, 15 * deg}, {-15 * deg, 345 * deg}, {85 * deg, 85 * deg},
                {86 * deg, 0.0},      {274 * deg, 0.0},       {375 * deg, 15 * deg}};
  for (const auto& a : angles)
  {
    style->setObliquingAngle(a.in);
    EXPECT_NEAR(a.out, style->obliquingAngle(), 1e-12) << a.in / deg;
  }
  style->setXScale(-2.0);
  EXPECT_EQ(1.0, style->xScale());
  EXPECT_THROW(style->setPriorSize(0.0), NyError);
  style->setFont(L"Arial", true, false, 0, 34);
  style->setIsVertical(true);
  style->setIsBackwards(true);
  NyString typeface;
  bool bold = false, italic = true;
  int charset = -1, pitch = -1;
  NySmartPtr<NyDbTextStyleTableRecord> copy = copyOf(style.get());
  copy->font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(NyString(L"Arial"), typeface);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(34, pitch);
  EXPECT_TRUE(copy->isVertical());
  EXPECT_TRUE(copy->isBackwards());
  EXPECT_FALSE(copy->isUpsideDown());
  // A font file replaces the TrueType description.
  copy->setFileName(L"txt.shx");
  copy->font(typeface, bold, italic, charset, pitch);
  EXPECT_TRUE(typeface.isEmpty());
}

TEST_F(NyDbTableRecordsTest, TextStyleDxfGroups)
{
  NySmartPtr<NyDbTextStyleTableRecord> style(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
  style->setName(L"Notes");
  style->setFileName(L"romans.shx");
  style->setBigFontFileName(L"bigfont.shx");
  style->setTextSize(2.5);
  style->setXScale(0.8);
  style->setObliquingAngle(0.2);
  style->setIsVertical(true);
  style->setIsUpsideDown(true);
  db->addNyDbObject(style.get());
  GroupDxfFiler filer;
  filer.db = db.get();
  style->dxfOutFields(&filer);
  std::vector<int> codes;
  for (const auto& group : filer.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5, 330, 100, 100, 2, 70, 40, 41, 50, 71, 42, 3, 4}), codes);
  EXPECT_EQ(4, filer.groups[5].value->getInt16());
  EXPECT_EQ(4, filer.groups[9].value->getInt16());
  filer.rewind();
  NySmartPtr<NyDbTextStyleTableRecord> copy(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"Notes"), copy->getName());
  EXPECT_EQ(NyString(L"romans.shx"), copy->fileName());
  EXPECT_EQ(NyString(L"bigfont.shx"), copy->bigFontFileName());
  EXPECT_EQ(2.5, copy->textSize());
  EXPECT_EQ(0.8, copy->xScale());
  EXPECT_NEAR(0.2, copy->obliquingAngle(), 1e-12);
  EXPECT_TRUE(copy->isVertical());
  EXPECT_TRUE(copy->isUpsideDown());
  EXPECT_FALSE(copy->isBackwards());
  // A shape-file style may be written without a name.
  NySmartPtr<NyDbTextStyleTableRecord> shapes(new NyDbTextStyleTableRecord(), kNyRxObjAttach);
  shapes->setIsShapeFile(true);
  GroupDxfFiler other;
  EXPECT_NO_THROW(shapes->dxfOutFields(&other));
}

TEST_F(NyDbTableRecordsTest, ViewDxfGroupsRoundTrip)
{
  NySmartPtr<NyDbViewTableRecord> view(new NyDbViewTableRecord(), kNyRxObjAttach);
  view->setName(L"Front");
  view->setHeight(12.0);
  view->setWidth(16.0);
  view->setTarget(NyGePoint3d(1, 2, 3));
  view->setViewDirection(NyGeVector3d(0, -1, 0));
  view->setBackClipEnabled(true);
  view->setIsPaperspaceView(true);
  view->setIsCameraPlottable(true);
  view->setUcs(NyGePoint3d(5, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 0, 1));
  db->addNyDbObject(view.get());
  GroupDxfFiler filer;
  filer.db = db.get();
  view->dxfOutFields(&filer);
  filer.rewind();
  NySmartPtr<NyDbViewTableRecord> copy(new NyDbViewTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"Front"), copy->getName());
  EXPECT_EQ(16.0, copy->width());
  EXPECT_TRUE(copy->target().isEqualTo(NyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(copy->viewDirection().isEqualTo(NyGeVector3d(0, -1, 0)));
  EXPECT_TRUE(copy->backClipEnabled());
  EXPECT_TRUE(copy->isPaperspaceView());
  EXPECT_TRUE(copy->isCameraPlottable());
  EXPECT_TRUE(copy->isUcsAssociatedToView());
  NyGePoint3d origin;
  NyGeVector3d x, y;
  copy->getUcs(origin, x, y);
  EXPECT_TRUE(y.isEqualTo(NyGeVector3d(0, 0, 1)));
}

TEST_F(NyDbTableRecordsTest, ViewportDxfGroupsRoundTrip)
{
  NySmartPtr<NyDbViewportTableRecord> vp(new NyDbViewportTableRecord(), kNyRxObjAttach);
  vp->setName(NyDbNames::kActive);
  vp->setLowerLeftCorner(NyGePoint2d(0.5, 0));
  vp->setHeight(40.0);
  vp->setWidth(60.0);
  vp->setViewTwist(0.3);
  vp->setGridEnabled(true);
  vp->setPerspectiveEnabled(true);
  vp->setFrontClipAtEye(false);
  vp->setSnapIncrements(NyGeVector2d(0.25, 0.5));
  vp->setUcs(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 1, 0), NyGeVector3d(-1, 0, 0));
  db->addNyDbObject(vp.get());
  GroupDxfFiler filer;
  filer.db = db.get();
  vp->dxfOutFields(&filer);
  filer.rewind();
  NySmartPtr<NyDbViewportTableRecord> copy(new NyDbViewportTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"*Active"), copy->getName());
  EXPECT_TRUE(copy->lowerLeftCorner().isEqualTo(NyGePoint2d(0.5, 0)));
  EXPECT_EQ(40.0, copy->height());
  EXPECT_DOUBLE_EQ(60.0, copy->width());
  EXPECT_NEAR(0.3, copy->viewTwist(), 1e-12);
  EXPECT_TRUE(copy->gridEnabled());
  EXPECT_TRUE(copy->perspectiveEnabled());
  EXPECT_FALSE(copy->frontClipAtEye());
  EXPECT_EQ(0.5, copy->snapIncrements().y);
  EXPECT_TRUE(copy->isUcsSavedWithViewport());
  NyGePoint3d origin;
  NyGeVector3d x, y;
  copy->getUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(NyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(y.isEqualTo(NyGeVector3d(-1, 0, 0)));
}

TEST_F(NyDbTableRecordsTest, ApplicationsRegisterOnce)
{
  NyDbObjectId acad = nyDbRegisterApp(db.get(), NyDbNames::kAcad);
  EXPECT_FALSE(acad.isNull());
  EXPECT_EQ(acad, nyDbRegisterApp(db.get(), L"acad"));
  EXPECT_NE(acad, nyDbRegisterApp(db.get(), L"AcCmTransparency"));
  EXPECT_THROW(nyDbRegisterApp(nullptr, L"X"), NyError);
}

TEST_F(NyDbTableRecordsTest, UcsAxesAndBaseOrigins)
{
  NySmartPtr<NyDbUCSTableRecord> ucs(new NyDbUCSTableRecord(), kNyRxObjAttach);
  ucs->setXAxis(NyGeVector3d(3, 0, 4));
  EXPECT_TRUE(ucs->xAxis().isEqualTo(NyGeVector3d(0.6, 0, 0.8)));
  EXPECT_THROW(ucs->setYAxis(NyGeVector3d(0, 0, 0)), NyError);
  ucs->setOrigin(NyGePoint3d(1, 2, 3));
  ucs->setUcsBaseOrigin(NyGePoint3d(5, 5, 5), 2);
  EXPECT_TRUE(ucs->ucsBaseOrigin(2).isEqualTo(NyGePoint3d(5, 5, 5)));
  EXPECT_TRUE(ucs->ucsBaseOrigin(3).isEqualTo(NyGePoint3d(1, 2, 3)));
  NySmartPtr<NyDbUCSTableRecord> copy = copyOf(ucs.get());
  EXPECT_TRUE(copy->ucsBaseOrigin(2).isEqualTo(NyGePoint3d(5, 5, 5)));
  copy->setUcsBaseOrigin(NyGePoint3d(0, 0, 0), 2);
  EXPECT_TRUE(copy->ucsBaseOrigin(2).isEqualTo(NyGePoint3d(1, 2, 3)));
}

TEST_F(NyDbTableRecordsTest, ViewRecords)
{
  NySmartPtr<NyDbViewTableRecord> view(new NyDbViewTableRecord(), kNyRxObjAttach);
  EXPECT_TRUE(view->frontClipAtEye());
  EXPECT_THROW(view->setHeight(-1.0), NyError);
  view->setHeight(20.0);
  view->setWidth(30.0);
  view->setTarget(NyGePoint3d(1, 1, 0));
  view->setViewDirection(NyGeVector3d(1, -1, 1));
  view->setPerspectiveEnabled(true);
  view->setRenderMode(9);
  EXPECT_EQ(0, view->renderMode());
  view->setRenderMode(4);
  view->setIsPaperspaceView(true);
  view->setUcs(NyGePoint3d(0, 0, 5), NyGeVector3d(2, 0, 0), NyGeVector3d(0, 3, 0));
  view->setCategoryName(L"Plans");
  NySmartPtr<NyDbViewTableRecord> copy = copyOf(view.get());
  EXPECT_EQ(20.0, copy->height());
  EXPECT_EQ(30.0, copy->width());
  EXPECT_TRUE(copy->perspectiveEnabled());
  EXPECT_FALSE(copy->backClipEnabled());
  EXPECT_EQ(4, copy->renderMode());
  EXPECT_TRUE(copy->isPaperspaceView());
  EXPECT_TRUE(copy->isUcsAssociatedToView());
  EXPECT_EQ(NyString(L"Plans"), copy->categoryName());
  NyGePoint3d origin;
  NyGeVector3d x, y;
  copy->getUcs(origin, x, y);
  EXPECT_TRUE(x.isEqualTo(NyGeVector3d(1, 0, 0)));
}

TEST_F(NyDbTableRecordsTest, ViewportRecordsShareTheActiveName)
{
  NyDbObjectId tableId = db->getViewportTableId();
  NyDbObjectId first = addRecord<NyDbViewportTableRecord>(tableId, NyDbNames::kActive);
  NyDbObjectId second = addRecord<NyDbViewportTableRecord>(tableId, L"*ACTIVE");
  NyDbObjectId named = addRecord<NyDbViewportTableRecord>(tableId, L"Saved");
  EXPECT_NE(first, second);
  {
    NyDbObjectPtr object = tableId.safeOpenObject();
    EXPECT_EQ(first, NyDbViewportTable::cast(object.get())->activeViewportId());
  }
  {
    NyDbObjectPtr object = first.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  {
    NyDbObjectPtr object = tableId.safeOpenObject();
    EXPECT_EQ(second, NyDbViewportTable::cast(object.get())->activeViewportId());
  }
  // A shared name does not stop renames or unerasing.
  {
    NyDbObjectPtr object = named.safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTableRecord::cast(object.get())->setName(L"*Active");
  }
  NyDbObjectPtr object = first.safeOpenObject(NyDb::kForWrite, true);
  EXPECT_EQ(eOk, object->erase(false));

  NyDbViewportTableRecord* vp = NyDbViewportTableRecord::cast(object.get());
  EXPECT_THROW(vp->setLowerLeftCorner(NyGePoint2d(-0.1, 0)), NyError);
  vp->setLowerLeftCorner(NyGePoint2d(0.5, 0));
  vp->setGridEnabled(true);
  vp->setSnapIncrements(NyGeVector2d(0.25, 2));
  vp->setUcsFollowMode(true);
  NySmartPtr<NyDbViewportTableRecord> copy = copyOf(vp);
  EXPECT_TRUE(copy->lowerLeftCorner().isEqualTo(NyGePoint2d(0.5, 0)));
  EXPECT_TRUE(copy->upperRightCorner().isEqualTo(NyGePoint2d(1, 1)));
  EXPECT_TRUE(copy->gridEnabled());
  EXPECT_FALSE(copy->snapEnabled());
  EXPECT_EQ(2.0, copy->snapIncrements().y);
  EXPECT_TRUE(copy->ucsFollowMode());
  EXPECT_EQ(100, copy->circleSides());
}
} // namespace

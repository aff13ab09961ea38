// Tests of a viewport entity's view protocol: the abstract view read from the stored one, and
// setView fitting the field to the viewport's shape.
#include "NyDbAbstractViewportDataForDbViewport.h"
#include "NyDbLayout.h"
#include "NyDbXrecord.h"
#include "NyDbViewport.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbViewportViewTest : public TablesTest
{
protected:
  NyAbstractViewPE* protocol(const NyRxObject* object)
  {
    NyRxObjectPtr answer(object->queryX(NyAbstractViewPE::desc()), kNyRxObjAttach);
    return NyAbstractViewPE::cast(answer.get());
  }
  NySmartPtr<NyDbViewport> viewport(double width, double height)
  {
    NySmartPtr<NyDbViewport> vp(new NyDbViewport(), kNyRxObjAttach);
    vp->setWidth(width);
    vp->setHeight(height);
    return vp;
  }
};

TEST_F(NyDbViewportViewTest, AbstractViewFromTheStoredView)
{
  NySmartPtr<NyDbViewport> vp = viewport(2, 1);
  NyAbstractViewPE* view = protocol(vp.get());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(NyDbAbstractViewportDataForDbViewport::instance(), view);

  vp->setViewDirection(NyGeVector3d(0, 0, 0));
  EXPECT_EQ(NyGeVector3d(0, 0, 1), view->direction(vp.get()));
  EXPECT_EQ(NyGeVector3d(0, 1, 0), view->upVector(vp.get()));

  vp->setViewTarget(NyGePoint3d(10, 20, 0));
  EXPECT_EQ(NyGePoint3d(10, 20, 0), view->target(vp.get()));
  vp->setViewCenter(NyGePoint2d(2, 3));
  EXPECT_EQ(NyGePoint3d(12, 23, 0), view->target(vp.get()));

  vp->setViewHeight(4);
  EXPECT_EQ(8.0, view->fieldWidth(vp.get()));
  EXPECT_EQ(4.0, view->fieldHeight(vp.get()));
  // The eye frame has the target at its origin.
  NyGePoint3d eye = view->target(vp.get());
  eye.transformBy(view->worldToEye(vp.get()));
  EXPECT_TRUE(eye.isEqualTo(NyGePoint3d(0, 0, 0)));

  // A twisted view turns its up vector the other way about the direction.
  vp->setTwistAngle(1.5707963267948966);
  EXPECT_TRUE(view->upVector(vp.get()).isEqualTo(NyGeVector3d(1, 0, 0)));
}

TEST_F(NyDbViewportViewTest, SetViewFitsTheFieldToTheViewportShape)
{
  struct Case
  {
    double fieldWidth;
    double fieldHeight;
    double viewHeight;
  } cases[] = {{10, 2, 5}, {4, 0, 2}, {1, 4, 4}};
  for (const Case& c : cases)
  {
    NySmartPtr<NyDbViewport> vp = viewport(2, 1);
    vp->switchPerspectiveOn();
    NyAbstractViewPE* view = protocol(vp.get());
    view->setView(vp.get(), NyGePoint3d(1, 2, 3), NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0),
                  c.fieldWidth, c.fieldHeight, false);
    EXPECT_EQ(c.viewHeight, vp->getViewHeight()) << c.fieldWidth << " x " << c.fieldHeight;
    EXPECT_FALSE(vp->getPerspectiveFlag());
    EXPECT_EQ(NyGePoint3d(1, 2, 3), view->target(vp.get()));
    EXPECT_NEAR(0.0, vp->getTwistAngle(), 1e-12);
  }
}

TEST_F(NyDbViewportViewTest, ZoomExtentsCentresTheView)
{
  NySmartPtr<NyDbViewport> vp = viewport(2, 1);
  vp->setViewHeight(1);
  NyAbstractViewPE* view = protocol(vp.get());
  view->zoomExtents(vp.get(), NyGeExtents3d(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 2, 0)), 1.0);
  EXPECT_TRUE(view->target(vp.get()).isEqualTo(NyGePoint3d(5, 1, 0)));
  EXPECT_DOUBLE_EQ(5.0, vp->getViewHeight());
}

TEST_F(NyDbViewportViewTest, OnlyViewportsAnswer)
{
  NySmartPtr<TestPoint> point(new TestPoint(), kNyRxObjAttach);
  try
  {
    NyDbAbstractViewportDataForDbViewport::instance()->direction(point.get());
    ADD_FAILURE() << "a point answered as a viewport";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eNotThatKindOfClass, error.code());
  }
}

TEST_F(NyDbViewportViewTest, SettersLeaveTheOpenModeAsTheyFoundIt)
{
  NySmartPtr<NyDbViewport> vp = viewport(2, 1);
  NyDbObjectPtr owner = db->dbImpl()->m_paperSpaceId.safeOpenObject(NyDb::kForWrite);
  NyDbObjectId id = NyDbBlockTableRecord::cast(owner.get())->appendNyDbEntity(vp.get());
  vp = nullptr;
  owner = nullptr;
  NyDbObjectPtr readOnly = id.safeOpenObject(NyDb::kForRead);
  NyAbstractViewPE* view = protocol(readOnly.get());
  view->setView(readOnly.get(), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0),
                4, 2, false);
  EXPECT_FALSE(readOnly->isWriteEnabled());
  EXPECT_EQ(2.0, NyDbViewport::cast(readOnly.get())->getViewHeight());
}
TEST_F(NyDbViewportViewTest, SetViewOnTheSheetResizesIt)
{
  // A layout whose first viewport is the sheet itself.
  db->disableUndoRecording(false);
  NyDbXrecord::rxInit();
  const NyDbObjectId paper = db->dbImpl()->m_paperSpaceId;
  NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
  const NyDbObjectId layoutId = db->addNyDbObject(layout.get());
  layout->setBlockTableRecordId(paper);
  layout = nullptr;
  {
    NyDbObjectPtr block = paper.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->setLayoutId(layoutId);
  }
  NyDbObjectId sheetId;
  {
    NySmartPtr<NyDbViewport> sheet = viewport(2, 1);
    sheet->setCenterPoint(NyGePoint3d(5, 5, 0));
    NyDbObjectPtr block = paper.safeOpenObject(NyDb::kForWrite);
    sheetId = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(sheet.get());
  }
  NyDbObjectPtr object = sheetId.safeOpenObject(NyDb::kForWrite);
  NyDbViewport* sheet = NyDbViewport::cast(object.get());
  ASSERT_TRUE(sheet->isOverallViewport());
  protocol(sheet)->setView(sheet, NyGePoint3d(3, 4, 0), NyGeVector3d(0, 0, 1),
                           NyGeVector3d(0, 1, 0), 10, 2, false);
  EXPECT_EQ(NyGePoint3d(0, 0, 0), sheet->getViewTarget());
  EXPECT_EQ(NyGePoint2d(3, 4), sheet->getViewCenter());
  EXPECT_EQ(NyGePoint3d(0, 0, 0), sheet->getCenterPoint());
  // The sheet takes the field as it is, without fitting it to its old shape.
  EXPECT_EQ(2.0, sheet->getViewHeight());
  EXPECT_EQ(10.0, sheet->getWidth());
  EXPECT_EQ(2.0, sheet->getHeight());
  object = nullptr;
  NyDbXrecord::rxUninit();
}
} // namespace

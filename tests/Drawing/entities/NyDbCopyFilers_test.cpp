// Tests of the clone copy filer, the NURB-surface copy filer and the copy of an entity's common
// data into an entity of another class.
#include "EntityTestSupport.h"
#include "NyDbArc.h"
#include "NyDbEllipse.h"
#include "NyDbLine.h"

namespace
{
class CopyFilerTest : public EntityTest
{
};

TEST_F(CopyFilerTest, CloneFilerDropsOwnershipAndKeepsPointers)
{
  NyStaticRxObject<NyDbDwgCopyFilerForClone> filer;
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  const NyDbObjectId id = addObject(db.get(), 7);
  filer.wrSoftOwnershipId(id);
  filer.wrHardOwnershipId(id);
  filer.wrSoftPointerId(id);
  filer.wrHardPointerId(id);
  filer.seek(0, 0);
  EXPECT_TRUE(filer.rdSoftOwnershipId().isNull());
  EXPECT_TRUE(filer.rdHardOwnershipId().isNull());
  EXPECT_EQ(id, filer.rdSoftPointerId());
  EXPECT_EQ(id, filer.rdHardPointerId());

  NyStaticRxObject<NyDwgCopyFilerNurbSurface> nurb;
  int maintenance = 0;
  EXPECT_EQ(33, nurb.dwgVersion(&maintenance));
  EXPECT_EQ(55, maintenance);
  nurb.setVersion(NyDb::kDHL_1015);
  EXPECT_EQ(NyDb::kDHL_1015, nurb.dwgVersion());
}

TEST_F(CopyFilerTest, EntityDataGoesOverToAnotherClassKeepingItsOwnFields)
{
  NyDbArcPtr arc = nyDbCreateObject<NyDbArc>();
  arc->setColorIndex(3);
  arc->setLinetypeScale(2.5);
  arc->setRadius(4);
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  line->setEndPoint(NyGePoint3d(1, 2, 3));
  NyDbEntity::copyEntityDataTo(arc.get(), line.get());
  EXPECT_EQ(3, line->colorIndex());
  EXPECT_EQ(2.5, line->linetypeScale());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), line->endPoint()));

  // The ellipse that replaces a stretched arc carries the arc's colour.
  NyDbEntityPtr copy;
  ASSERT_EQ(eOk, arc->getTransformedCopy(NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1)), copy));
  ASSERT_NE(nullptr, NyDbEllipse::cast(copy.get()));
  EXPECT_EQ(3, copy->colorIndex());
}
} // namespace

// Tests of the block reference helpers: angle range, explode transforms, exploded ids, copies.
#include "TablesTestSupport.h"

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeScale3d.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockReferenceHelpers.h"
#include "NyDbDwgCopyFiler.h"
#include "NyStreamBuf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kTwoPi = 6.283185307179586;
}

TEST(NyDbBlockReferenceHelpers, AnglesAreBroughtIntoOneTurn)
{
  struct Case
  {
    double angle, expected;
    bool ok;
  };
  const Case cases[] = {{-0.5, kTwoPi - 0.5, true}, {7.0, 7.0 - kTwoPi, true}, {1e16, 0.0, false},
                        {-1e16, 0.0, false},        {kTwoPi, kTwoPi, true},    {1.0, 1.0, true}};
  for (const Case& c : cases)
  {
    double angle = c.angle;
    EXPECT_EQ(c.ok, nyDbNormalizeAngle(angle)) << c.angle;
    EXPECT_NEAR(c.expected, angle, 1e-15) << c.angle;
  }
  NyGeVector3d v(1, -2, 3);
  nyDbScaleVector(v, 2);
  EXPECT_TRUE(v == NyGeVector3d(2, -4, 6));
}

class NyDbBlockReferenceHelpersTest : public TablesTest
{
};

TEST_F(NyDbBlockReferenceHelpersTest, ExplodeTransformsInPlaceOnlyWhenOrientationStays)
{
  NyGeMatrix3d rotation;
  rotation.setToRotation(0.5, NyGeVector3d(0, 0, 1));
  NyGeMatrix3d mirror;
  mirror.setToScaling(NyGeScale3d(-1, 1, 1));

  NySmartPtr<TestPoint> point(new TestPoint(NyGePoint3d(1, 0, 0)), kNyRxObjAttach);
  NyDbEntityPtr result;
  ASSERT_EQ(eOk, nyDbTransformForExplode(point.get(), rotation, result));
  EXPECT_EQ(point.get(), result.get());
  ASSERT_EQ(eOk, nyDbTransformForExplode(point.get(), mirror, result));
  ASSERT_TRUE(result);
  EXPECT_NE(point.get(), result.get());
  EXPECT_NEAR(-std::cos(0.5), static_cast<TestPoint*>(result.get())->point().x, 1e-12);

  NySmartPtr<NyDbBlockReference> reference(new NyDbBlockReference(), kNyRxObjAttach);
  ASSERT_EQ(eOk, nyDbTransformForExplode(reference.get(), mirror, result));
  EXPECT_EQ(reference.get(), result.get());
}

TEST_F(NyDbBlockReferenceHelpersTest, ExplodedEntitiesAreAppendedAndTheirIdsStreamed)
{
  NyRxObjectPtrArray entities;
  for (double x : {1.0, 2.0, 3.0})
    entities.append(NyRxObjectPtr(new TestPoint(NyGePoint3d(x, 0, 0)), kNyRxObjAttach));
  NyStreamBufPtr stream = nyDbNewMemoryStream();
  {
    NyDbObjectPtr object = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    nyDbAppendExploded(NyDbBlockTableRecord::cast(object.get()), entities, stream.get());
  }
  stream->seek(0, 0);
  NyDbObjectIdArray ids;
  nyDbReadIds(stream.get(), ids, 3);
  ASSERT_EQ(3u, ids.length());
  for (unsigned i = 0; i < 3; ++i)
  {
    NyDbObjectPtr object = ids[i].safeOpenObject();
    EXPECT_EQ(i + 1.0, static_cast<TestPoint*>(object.get())->point().x);
    EXPECT_EQ(db->dbImpl()->m_modelSpaceId, object->ownerId());
  }
}

TEST_F(NyDbBlockReferenceHelpersTest, ACopyKeepsTheTargetsReactors)
{
  NySmartPtr<NyDbBlockReference> source(new NyDbBlockReference(), kNyRxObjAttach);
  source->setPosition(NyGePoint3d(4, 5, 6));
  NySmartPtr<NyDbBlockReference> target(new NyDbBlockReference(), kNyRxObjAttach);
  const NyDbObjectId watcher = addObject(db, 1);
  target->impl()->m_persistentReactors.append(watcher);
  nyDbCopyBlockReference(source.get(), target.get());
  EXPECT_TRUE(target->position() == NyGePoint3d(4, 5, 6));
  ASSERT_EQ(1u, target->impl()->m_persistentReactors.length());
  EXPECT_EQ(watcher, target->impl()->m_persistentReactors[0]);
}

// Tests of the entity overrule families (transform, visibility, geometry) as the public entity
// operations consult them, and of drawing through the stored-graphics extension.
#include "NyDbEntityOverrules.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_calls;

// Logs its name and hands the call on.
class LoggingTransform : public NyStaticRxObject<NyDbTransformOverrule>
{
public:
  explicit LoggingTransform(const char* name) : m_name(name) {}
  bool appliesTo(const NyRxObject*) const override { return applies; }
  NyResult transformBy(NyDbEntity* subject, const NyGeMatrix3d& xform) override
  {
    g_calls.push_back(m_name);
    return NyDbTransformOverrule::transformBy(subject, xform);
  }
  bool applies = true;

private:
  const char* m_name;
};

class HidingOverrule : public NyStaticRxObject<NyDbVisibilityOverrule>
{
public:
  bool appliesTo(const NyRxObject*) const override { return true; }
  NyDb::Visibility visibility(const NyDbEntity*) override { return NyDb::kInvisible; }
};

class FixedExtents : public NyStaticRxObject<NyDbGeometryOverrule>
{
public:
  bool appliesTo(const NyRxObject*) const override { return true; }
  NyResult getGeomExtents(const NyDbEntity*, NyGeExtents3d& extents) override
  {
    extents.set(NyGePoint3d(-1, -1, -1), NyGePoint3d(1, 1, 1));
    return eOk;
  }
};

class PlaybackPE : public NyStaticRxObject<NyDbEntityWithGrDataPE>
{
public:
  bool worldDraw(const NyDbEntity*, NyGiWorldDraw*) override
  {
    ++draws;
    return false;
  }
  int draws = 0;
};

class NyDbEntityOverrulesTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    g_calls.clear();
    point = NySmartPtr<TestPoint>(new TestPoint(NyGePoint3d(1, 2, 3)), kNyRxObjAttach);
  }
  void TearDown() override
  {
    NyRxOverrule::setOverrulingEnabled(false);
    point = nullptr;
    TablesTest::TearDown();
  }
  NySmartPtr<TestPoint> point;
};

TEST_F(NyDbEntityOverrulesTest, TransformOverrulesChainToTheEntity)
{
  LoggingTransform first("first"), second("second");
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(NyDbEntity::desc(), &first));
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(NyDbEntity::desc(), &second));
  NyGeMatrix3d shift;
  shift.setToTranslation(NyGeVector3d(1, 0, 0));

  // Switched off, nothing is consulted.
  EXPECT_EQ(eOk, point->transformBy(shift));
  EXPECT_TRUE(g_calls.empty());

  NyRxOverrule::setOverrulingEnabled(true);
  EXPECT_EQ(eOk, point->transformBy(shift));
  // The one attached last is tried first; each hands on to the next, then to the entity.
  EXPECT_EQ((std::vector<std::string>{"second", "first"}), g_calls);
  EXPECT_EQ(NyGePoint3d(3, 2, 3), point->point());

  g_calls.clear();
  second.applies = false;
  point->transformBy(shift);
  EXPECT_EQ((std::vector<std::string>{"first"}), g_calls);

  EXPECT_EQ(eOk, NyRxOverrule::detachOverrule(NyDbEntity::desc(), &first));
  EXPECT_EQ(eOk, NyRxOverrule::detachOverrule(NyDbEntity::desc(), &second));
  EXPECT_EQ(eKeyNotFound, NyRxOverrule::detachOverrule(NyDbEntity::desc(), &second));
}

TEST_F(NyDbEntityOverrulesTest, VisibilityAndExtentsOverrules)
{
  HidingOverrule hiding;
  FixedExtents extents;
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(TestPoint::desc(), &hiding));
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(TestPoint::desc(), &extents));
  NyRxOverrule::setOverrulingEnabled(true);
  EXPECT_EQ(NyDb::kInvisible, point->visibility());
  // Drawing asks the overruled visibility too.
  EXPECT_EQ(0x11u, point->setAttributes(nullptr));
  NyGeExtents3d box;
  ASSERT_EQ(eOk, point->getGeomExtents(box));
  EXPECT_EQ(NyGePoint3d(-1, -1, -1), box.minPoint());

  NyRxOverrule::setOverrulingEnabled(false);
  EXPECT_EQ(NyDb::kVisible, point->visibility());
  NyGeExtents3d own;
  ASSERT_EQ(eOk, point->getGeomExtents(own));
  EXPECT_EQ(NyGePoint3d(1, 2, 3), own.minPoint());
  NyRxOverrule::detachOverrule(TestPoint::desc(), &hiding);
  NyRxOverrule::detachOverrule(TestPoint::desc(), &extents);
}

TEST_F(NyDbEntityOverrulesTest, StoredGraphicsDrawThroughTheExtension)
{
  EXPECT_TRUE(point->worldDraw(nullptr));
  PlaybackPE playback;
  TestPoint::desc()->addX(NyDbEntityWithGrDataPE::desc(), &playback);
  EXPECT_FALSE(point->worldDraw(nullptr));
  EXPECT_EQ(1, playback.draws);
  TestPoint::desc()->delX(NyDbEntityWithGrDataPE::desc());
}
} // namespace

// Tests of the drawing of blocks and block references: the entities of a block are drawn as
// nested drawables under the reference's block transform, and a block that refers to itself
// ends its drawing instead of recursing without end.
#include "TablesTestSupport.h"

#include "Gi/NyGiWorldDraw.h"
#include "entities/EntityTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A world draw whose nested draw draws the drawable at once, recording the depth it reached
// and the transform each test point was drawn under.
class NestingDraw : public NyStaticRxObject<NyGiWorldDraw>
{
public:
  class Geometry : public RecordingWorldDraw::Geometry
  {
  public:
    void draw(const NyGiDrawable* drawable) const override
    {
      Geometry& self = const_cast<Geometry&>(*this);
      ++self.draws;
      ++self.depth;
      self.deepest = std::max(self.deepest, self.depth);
      if (const TestPoint* point = TestPoint::cast(drawable))
        self.placed.push_back(self.toWorld(point->point()));
      drawable->worldDraw(owner);
      --self.depth;
    }
    NyGiWorldDraw* owner = nullptr;
    int draws = 0, depth = 0, deepest = 0;
    std::vector<NyGePoint3d> placed;
  };

  NestingDraw() { geometryRecorder.owner = this; }
  NyGiSubEntityTraits& subEntityTraits() const override
  {
    return const_cast<RecordingDrawTraits&>(traits);
  }
  NyGiGeometry* rawGeometry() const override { return const_cast<Geometry*>(&geometryRecorder); }
  NyGiWorldGeometry& geometry() const override { return const_cast<Geometry&>(geometryRecorder); }
  NyGiContext* context() override { return nullptr; }
  NyGiRegenType regenType() const override { return kNyGiStandardDisplay; }

  RecordingDrawTraits traits;
  Geometry geometryRecorder;
};

class BlockDrawTest : public TablesTest
{
protected:
  NyDbObjectId block(const wchar_t* name)
  {
    return addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), name);
  }
  NyDbObjectId append(const NyDbObjectId& blockId, NyDbEntity* entity)
  {
    NyDbObjectPtr object = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(object.get())->appendNyDbEntity(entity);
  }
};
} // namespace

TEST_F(BlockDrawTest, ABlockReferenceDrawsItsBlockUnderItsTransform)
{
  const NyDbObjectId pts = block(L"Pts");
  NySmartPtr<TestPoint> point(new TestPoint(NyGePoint3d(1, 0, 0)), kNyRxObjAttach);
  append(pts, point.get());
  NySmartPtr<NyDbBlockReference> ref(new NyDbBlockReference(NyGePoint3d(10, 20, 0), pts),
                                     kNyRxObjAttach);
  ref->setScaleFactors(NyGeScale3d(2, 2, 2));
  const NyDbObjectId refId = append(db->getModelSpaceId(), ref.get());

  NestingDraw draw;
  NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(space->worldDraw(&draw));
  ASSERT_EQ(draw.geometryRecorder.placed.size(), 1u);
  EXPECT_TRUE(pointsNear(NyGePoint3d(12, 20, 0), draw.geometryRecorder.placed[0]));
  EXPECT_TRUE(draw.geometryRecorder.transforms.empty()) << "every pushed transform is popped";
  (void)refId;
}

TEST_F(BlockDrawTest, ABlockThatContainsItselfStopsAtTheNestingLimit)
{
  const NyDbObjectId loop = block(L"Loop");
  NySmartPtr<NyDbBlockReference> inner(new NyDbBlockReference(NyGePoint3d(1, 0, 0), loop),
                                       kNyRxObjAttach);
  append(loop, inner.get());
  NySmartPtr<NyDbBlockReference> outer(new NyDbBlockReference(NyGePoint3d(0, 0, 0), loop),
                                       kNyRxObjAttach);
  append(db->getModelSpaceId(), outer.get());

  NestingDraw draw;
  NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(space->worldDraw(&draw));
  EXPECT_LE(draw.geometryRecorder.deepest, NyDbBlockReference::kMaxDrawNesting + 1);
  EXPECT_GE(draw.geometryRecorder.deepest, 2);
  EXPECT_TRUE(draw.geometryRecorder.transforms.empty());
}

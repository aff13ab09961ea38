// Tests of block references: the block transform against an independent computation, extents
// and explode under scale, rotation, mirror and extrusion, transforms, the angle and scale
// rules and the attribute list.
#include "Ge/NyGePlane.h"
#include "DbObjectsTestSupport.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

struct Placement
{
  const char* name;
  NyGeScale3d scale;
  double rotation;
  NyGeVector3d normal;
};

// The arbitrary-axis frame of a normal, written out here rather than taken from the kit.
void ocsAxes(const NyGeVector3d& normal, NyGeVector3d& ax, NyGeVector3d& ay, NyGeVector3d& az)
{
  az = normal * (1.0 / normal.length());
  NyGeVector3d ref = (std::fabs(az.x) < 1.0 / 64 && std::fabs(az.y) < 1.0 / 64)
                         ? NyGeVector3d(0, 1, 0)
                         : NyGeVector3d(0, 0, 1);
  ax = NyGeVector3d(ref.y * az.z - ref.z * az.y, ref.z * az.x - ref.x * az.z,
                    ref.x * az.y - ref.y * az.x);
  ax = ax * (1.0 / ax.length());
  ay =
      NyGeVector3d(az.y * ax.z - az.z * ax.y, az.z * ax.x - az.x * ax.z, az.x * ax.y - az.y * ax.x);
}

// Where a block point lands: P + OCS(R(rotation) * S * (x - base)).
NyGePoint3d place(const NyGePoint3d& x, const NyGePoint3d& base, const NyGePoint3d& position,
                  const Placement& p)
{
  double lx = (x.x - base.x) * p.scale.sx, ly = (x.y - base.y) * p.scale.sy,
         lz = (x.z - base.z) * p.scale.sz;
  double c = std::cos(p.rotation), s = std::sin(p.rotation);
  double rx = lx * c - ly * s, ry = lx * s + ly * c;
  NyGeVector3d ax, ay, az;
  ocsAxes(p.normal, ax, ay, az);
  return position + ax * rx + ay * ry + az * lz;
}

void expectNear(const NyGePoint3d& expected, const NyGePoint3d& actual, const char* what)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
  EXPECT_NEAR(expected.z, actual.z, 1e-9) << what;
}

class NyDbBlockReferenceTest : public TablesTest
{
protected:
  const NyGePoint3d base{1, 2, 0};
  const std::vector<NyGePoint3d> points{{1, 2, 0}, {4, 2, 1}, {1, 7, -2}, {3, 5, 2}};
  const NyGePoint3d position{10, -4, 3};

  // A block named "Pts" with the base point and the test points.
  NyDbObjectId makeBlock()
  {
    NyDbObjectId id = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"Pts");
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    block->setOrigin(base);
    for (const NyGePoint3d& p : points)
    {
      NySmartPtr<TestPoint> point(new TestPoint(p), kNyRxObjAttach);
      block->appendNyDbEntity(point.get());
    }
    return id;
  }

  // A reference in model space placed as told.
  NyDbObjectId insert(const NyDbObjectId& blockId, const Placement& p)
  {
    NySmartPtr<NyDbBlockReference> ref(new NyDbBlockReference(position, blockId), kNyRxObjAttach);
    ref->setNormal(p.normal);
    ref->setPosition(position);
    ref->setScaleFactors(p.scale);
    ref->setRotation(p.rotation);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(ref.get());
  }

  NyDbBlockReferencePtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode);
    return NyDbBlockReferencePtr(NyDbBlockReference::cast(object.get()));
  }
};

const Placement kPlacements[] = {
    {"identity", NyGeScale3d(1, 1, 1), 0.0, NyGeVector3d(0, 0, 1)},
    {"scaled", NyGeScale3d(2, 3, 0.5), 0.0, NyGeVector3d(0, 0, 1)},
    {"rotated", NyGeScale3d(1, 1, 1), kPi / 6, NyGeVector3d(0, 0, 1)},
    {"mirrored", NyGeScale3d(-1, 1, 1), 1.0, NyGeVector3d(0, 0, 1)},
    {"extruded", NyGeScale3d(1.5, 1.5, 1.5), 0.3, NyGeVector3d(1, 1, 1)},
    {"everything", NyGeScale3d(-2, 0.5, 3), 4.0, NyGeVector3d(-0.2, 0.7, -1)},
    {"near z", NyGeScale3d(1, -1, 2), 2.0, NyGeVector3d(0.01, 0.005, 1)},
};

TEST_F(NyDbBlockReferenceTest, ExtentsMatchTheTransformedBlock)
{
  NyDbObjectId block = makeBlock();
  for (const Placement& p : kPlacements)
  {
    NyGeExtents3d expected;
    for (const NyGePoint3d& x : points)
      expected.addPoint(place(x, base, position, p));
    NyGeExtents3d actual;
    ASSERT_EQ(eOk, open(insert(block, p))->getGeomExtents(actual)) << p.name;
    expectNear(expected.minPoint(), actual.minPoint(), p.name);
    expectNear(expected.maxPoint(), actual.maxPoint(), p.name);
  }
}

TEST_F(NyDbBlockReferenceTest, ExplodeGivesTheTransformedEntities)
{
  NyDbObjectId block = makeBlock();
  for (const Placement& p : kPlacements)
  {
    NyRxObjectPtrArray pieces;
    ASSERT_EQ(eOk, open(insert(block, p))->explode(pieces)) << p.name;
    ASSERT_EQ(points.size(), pieces.length()) << p.name;
    for (size_t i = 0; i < points.size(); ++i)
    {
      TestPoint* piece = TestPoint::cast(pieces[static_cast<NyUInt32>(i)].get());
      ASSERT_NE(nullptr, piece) << p.name;
      EXPECT_FALSE(piece->isDBRO());
      expectNear(place(points[i], base, position, p), piece->point(), p.name);
    }
  }
}

TEST_F(NyDbBlockReferenceTest, BlockTransformRoundTripsThroughItsDecomposition)
{
  NyDbObjectId block = makeBlock();
  for (const Placement& p : kPlacements)
  {
    NyGeMatrix3d m = open(insert(block, p))->blockTransform();
    NySmartPtr<NyDbBlockReference> other(new NyDbBlockReference(NyGePoint3d(), block),
                                         kNyRxObjAttach);
    ASSERT_EQ(eOk, other->setBlockTransform(m)) << p.name;
    EXPECT_TRUE(other->blockTransform().isEqualTo(m, NyGeTol(1e-9, 1e-9))) << p.name;
  }
  NySmartPtr<NyDbBlockReference> skewed(new NyDbBlockReference(), kNyRxObjAttach);
  NyGeMatrix3d shear;
  shear(0, 1) = 0.5;
  EXPECT_EQ(eInvalidInput, skewed->setBlockTransform(shear));
}

TEST_F(NyDbBlockReferenceTest, TransformByComposesWithTheBlockTransform)
{
  NyDbObjectId block = makeBlock();
  const NyGeMatrix3d transforms[] = {
      NyGeMatrix3d::rotation(0.7, NyGeVector3d(0, 0, 1), NyGePoint3d(3, 1, 0)),
      NyGeMatrix3d::scaling(2.5, NyGePoint3d(-1, 0, 2)),
      NyGeMatrix3d::rotation(1.1, NyGeVector3d(1, -2, 0.5)) *
          NyGeMatrix3d::translation(NyGeVector3d(4, 5, 6)),
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0))),
  };
  for (const Placement& p : kPlacements)
    for (const NyGeMatrix3d& xform : transforms)
    {
      NyDbBlockReferencePtr ref = open(insert(block, p), NyDb::kForWrite);
      NyGeMatrix3d expected = xform * ref->blockTransform();
      ASSERT_EQ(eOk, ref->transformBy(xform)) << p.name;
      EXPECT_TRUE(ref->blockTransform().isEqualTo(expected, NyGeTol(1e-9, 1e-9))) << p.name;
      EXPECT_GE(ref->rotation(), 0.0);
      EXPECT_LT(ref->rotation(), 2 * kPi);
    }
}

TEST_F(NyDbBlockReferenceTest, MirrorAndScaleRulesOfTransformBy)
{
  NyDbObjectId block = makeBlock();
  NyDbBlockReferencePtr ref = open(
      insert(block, {"plain", NyGeScale3d(1, 1, 1), 0.0, NyGeVector3d(0, 0, 1)}), NyDb::kForWrite);
  NyGeMatrix3d mirror;
  mirror(0, 0) = -1;
  ASSERT_EQ(eOk, ref->transformBy(mirror));
  EXPECT_EQ(-1.0, ref->scaleFactors().sx);
  EXPECT_EQ(1.0, ref->scaleFactors().sy);
  EXPECT_NEAR(0.0, ref->rotation(), 1e-12);
  EXPECT_TRUE(ref->normal().isEqualTo(NyGeVector3d(0, 0, 1)));

  ref->setScaleFactors(NyGeScale3d(2, 2, 2));
  ASSERT_EQ(eOk, ref->transformBy(NyGeMatrix3d::scaling(0.5)));
  EXPECT_EQ(1.0, ref->scaleFactors().sy);
  EXPECT_EQ(1.0, ref->scaleFactors().sz);

  NyGeScale3d before = ref->scaleFactors();
  EXPECT_EQ(eCannotScaleNonUniformly,
            ref->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(1, 2, 1))));
  EXPECT_EQ(before.sx, ref->scaleFactors().sx);
  EXPECT_THROW(ref->setScaleFactors(NyGeScale3d(0, 1, 1)), NyError);
  EXPECT_THROW(ref->setScaleFactors(NyGeScale3d(1, 1e99, 1)), NyError);
}

TEST_F(NyDbBlockReferenceTest, DxfGroupsRoundTrip)
{
  NyDbObjectId block = makeBlock();
  NyDbObjectId layer = addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), L"Inserts");
  NyDbObjectId refId = insert(block, kPlacements[5]);
  {
    NyDbBlockReferencePtr ref = open(refId, NyDb::kForWrite);
    ref->setLayer(layer);
    ref->setColorIndex(3);
    ref->setLinetypeScale(2.5);
    ref->setLineWeight(NyDb::kLnWt030);
  }
  GroupDxfFiler filer;
  filer.db = db.get();
  open(refId)->dxfOutFields(&filer);
  std::vector<int> codes;
  for (const auto& group : filer.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5, 330, 100, 8, 62, 48, 370, 100, 2, 10, 41, 42, 43, 50, 210}),
            codes);
  EXPECT_EQ(NyString(L"Pts"), filer.groups[8].value->getString());

  filer.rewind();
  NySmartPtr<NyDbBlockReference> copy(new NyDbBlockReference(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"Inserts"), copy->layer());
  EXPECT_EQ(3, copy->colorIndex());
  EXPECT_EQ(2.5, copy->linetypeScale());
  EXPECT_EQ(NyDb::kLnWt030, copy->lineWeight());
  EXPECT_EQ(block, copy->blockTableRecord());
  EXPECT_TRUE(copy->blockTransform().isEqualTo(open(refId)->blockTransform(), NyGeTol(1e-9, 1e-9)));

  // A zero scale factor read from a file becomes 1.
  filer.groups[10].value->setDouble(0.0);
  filer.rewind();
  NySmartPtr<NyDbBlockReference> damaged(new NyDbBlockReference(), kNyRxObjAttach);
  db->addNyDbObject(damaged.get());
  ASSERT_EQ(eOk, damaged->dxfInFields(&filer));
  EXPECT_EQ(1.0, damaged->scaleFactors().sx);

  // A plain reference writes only what differs from the defaults.
  GroupDxfFiler plain;
  plain.db = db.get();
  open(insert(block, kPlacements[0]))->dxfOutFields(&plain);
  codes.clear();
  for (const auto& group : plain.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5, 330, 100, 8, 100, 2, 10}), codes);
}

TEST_F(NyDbBlockReferenceTest, ExplodeToOwnerSpaceAppendsThePieces)
{
  NyDbObjectId block = makeBlock();
  NyDbObjectId refId = insert(block, kPlacements[4]);
  ASSERT_EQ(eOk, open(refId)->explodeToOwnerSpace());
  NyDbObjectPtr object = db->dbImpl()->m_modelSpaceId.safeOpenObject();
  std::vector<NyGePoint3d> found;
  for (NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(object.get())->newIterator();
       !it->done(); it->step())
  {
    NyDbObjectPtr entity = it->entity();
    if (TestPoint* point = TestPoint::cast(entity.get()))
    {
      EXPECT_EQ(db->dbImpl()->m_modelSpaceId, point->ownerId());
      found.push_back(point->point());
    }
  }
  ASSERT_EQ(points.size(), found.size());
  for (size_t i = 0; i < points.size(); ++i)
    expectNear(place(points[i], base, position, kPlacements[4]), found[i], "owner space");
  EXPECT_EQ(eNotApplicable, open(insert(block, kPlacements[1]))->explodeToOwnerSpace());
  NySmartPtr<NyDbBlockReference> loose(new NyDbBlockReference(), kNyRxObjAttach);
  EXPECT_EQ(eNotInDatabase, loose->explodeToOwnerSpace());
}

TEST_F(NyDbBlockReferenceTest, AngleRule)
{
  const double twoPi = 6.283185307179586;
  const struct
  {
    double in, out;
  } cases[] = {{0.5, 0.5},          {twoPi, twoPi}, {7.0, std::fmod(7.0, twoPi)},
               {-1.0, twoPi - 1.0}, {2e15, 0.0},    {-2e15, 0.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.out, nyDbNormalizeRotation(c.in)) << c.in;
}

TEST_F(NyDbBlockReferenceTest, UnexplodableMissingAndUniformBlocks)
{
  NyDbObjectId block = makeBlock();
  NyDbObjectId ref = insert(block, kPlacements[1]);
  {
    NyDbObjectPtr object = block.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(object.get())->setExplodable(false);
    NyDbBlockTableRecord::cast(object.get())->setBlockScaling(1);
  }
  NyRxObjectPtrArray pieces;
  EXPECT_EQ(eCannotExplodeEntity, open(ref)->explode(pieces));
  EXPECT_TRUE(pieces.isEmpty());
  try
  {
    open(ref, NyDb::kForWrite)->setScaleFactors(NyGeScale3d(1, 2, 1));
    FAIL() << "non-uniform scale accepted by a uniform block";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eCannotScaleNonUniformly, error.code());
  }
  NySmartPtr<NyDbBlockReference> orphan(new NyDbBlockReference(), kNyRxObjAttach);
  NyGeExtents3d box;
  EXPECT_EQ(eInvalidExtents, orphan->getGeomExtents(box));
}

TEST_F(NyDbBlockReferenceTest, ReferencesAreListedByTheirBlockAndOwnASequenceEnd)
{
  NyDbObjectId block = makeBlock();
  NyDbObjectId refId = insert(block, kPlacements[0]);
  {
    NyDbBlockReferencePtr ref = open(refId, NyDb::kForWrite);
    ref->setBlockTableRecord(block);
    NySmartPtr<TestPoint> attribute(new TestPoint(NyGePoint3d(100, 0, 0)), kNyRxObjAttach);
    ref->appendAttribute(attribute.get());
    EXPECT_FALSE(ref->openSequenceEnd().isNull());
    NyGeExtents3d box;
    ASSERT_EQ(eOk, ref->getGeomExtents(box));
    EXPECT_EQ(100.0, box.maxPoint().x);
  }
  NyDbObjectPtr object = block.safeOpenObject();
  NyDbObjectIdArray refs = NyDbBlockTableRecord::cast(object.get())->getBlockReferenceIds();
  ASSERT_EQ(1u, refs.length());
  EXPECT_EQ(refId, refs[0]);
}
} // namespace

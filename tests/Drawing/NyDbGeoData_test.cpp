// Tests of geographic data: defaults, unit and direction rules, the mesh, its place in the model
// space's extension dictionary, and the answers without a coordinate-system provider.
#include "DbObjectsTestSupport.h"
#include "NyDbGeoData.h"
#include "NyDbUnitsConversion.h"

#include <gtest/gtest.h>

#include <cmath>

class NyDbGeoDataTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbGeoData::rxInit();
    modelSpace = addObject(db.get());
    db->dbImpl()->m_modelSpaceId = modelSpace;
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    NyDbGeoData::rxUninit();
  }
  NyDbObjectId modelSpace;
};

TEST_F(NyDbGeoDataTest, DefaultsAndSetterRules)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  EXPECT_EQ(NyDb::kUnitsMeters, geo->horizontalUnits());
  EXPECT_EQ(1.0, geo->verticalUnitScale());
  EXPECT_EQ(NyGeVector3d(0, 0, 1), geo->upDirection());
  EXPECT_EQ(0.0, geo->northDirection());
  EXPECT_EQ(3, geo->scaleEstimationMethod());

  EXPECT_EQ(eOk, geo->setHorizontalUnits(NyDb::kUnitsFeet));
  EXPECT_DOUBLE_EQ(0.3048, geo->horizontalUnitScale());
  geo->setHorizontalUnitScale(0.5);
  EXPECT_EQ(NyDb::kUnitsUndefined, geo->horizontalUnits());
  EXPECT_EQ(0.5, geo->horizontalUnitScale());

  geo->setNorthDirectionVector(NyGeVector2d(3, 0));
  EXPECT_DOUBLE_EQ(-std::acos(0.0), geo->northDirection());
  geo->setNorthDirectionVector(NyGeVector2d(-1, 0));
  EXPECT_DOUBLE_EQ(std::acos(0.0), geo->northDirection());
  EXPECT_EQ(eInvalidInput, geo->setNorthDirectionVector(NyGeVector2d(0, 0)));
  geo->setUpDirection(NyGeVector3d(0, 0, 5));
  EXPECT_EQ(NyGeVector3d(0, 0, 1), geo->upDirection());
  geo->setCoordinateType(-2);
  EXPECT_EQ(-2, geo->coordinateType());
}

TEST_F(NyDbGeoDataTest, AZeroUpDirectionIsRefusedBeforeTheWriteCheck)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  geo->setBlockTableRecordId(modelSpace);
  NyDbObjectId id;
  ASSERT_EQ(eOk, geo->postToDb(id));
  geo = nullptr;
  NyDbGeoDataPtr readOnly(id.safeOpenObject().get());
  EXPECT_EQ(eInvalidInput, readOnly->setUpDirection(NyGeVector3d(0, 0, 0)));
  EXPECT_THROW(readOnly->setNorthDirectionVector(NyGeVector2d(0, 0)), NyError);
}

TEST_F(NyDbGeoDataTest, MeshPointsAndFacesFollowTheirRules)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  EXPECT_EQ(eInvalidInput, geo->setMeshPointMaps({}, {}));
  EXPECT_EQ(eOk, geo->addMeshPointMap(0, NyGePoint2d(1, 1), NyGePoint2d(10, 10)));
  EXPECT_EQ(eOk, geo->addMeshPointMap(0, NyGePoint2d(0, 0), NyGePoint2d(5, 5)));
  EXPECT_THROW(geo->addMeshPointMap(5, NyGePoint2d(), NyGePoint2d()), NyError);
  NyGePoint2d source, destination;
  EXPECT_EQ(eOk, geo->getMeshPointMap(1, source, destination));
  EXPECT_EQ(NyGePoint2d(10, 10), destination);
  EXPECT_EQ(eInvalidInput, geo->getMeshPointMap(2, source, destination));
  EXPECT_EQ(eOutOfRange, geo->addMeshFace(-1, 0, 1, 2));
  EXPECT_EQ(eOk, geo->addMeshFace(99, 0, 1, 2));
  EXPECT_EQ(eOk, geo->addMeshFace(0, 2, 1, 0));
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(eOk, geo->getMeshFace(1, a, b, c));
  EXPECT_EQ(0, a);
  EXPECT_EQ(eInvalidInput, geo->getMeshFace(2, a, b, c));
  geo->resetMeshPointMaps();
  EXPECT_EQ(0, geo->numMeshPoints());
  EXPECT_EQ(0, geo->numMeshFaces());
}

TEST_F(NyDbGeoDataTest, TheObjectLivesInTheModelSpaceExtensionDictionary)
{
  NyDbObjectId found;
  EXPECT_EQ(eNoDatabase, nyDbGetGeoDataObjId(nullptr, found));
  EXPECT_EQ(eKeyNotFound, nyDbGetGeoDataObjId(db.get(), found));
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  NyDbObjectId id;
  EXPECT_EQ(eNullObjectId, geo->postToDb(id));
  EXPECT_EQ(eNoDatabase, geo->setBlockTableRecordId(NyDbObjectId()));
  EXPECT_EQ(eInvalidInput, geo->setBlockTableRecordId(addObject(db.get())));
  EXPECT_EQ(eOk, geo->setBlockTableRecordId(modelSpace));
  EXPECT_EQ(eOk, geo->postToDb(id));
  EXPECT_EQ(eOk, nyDbGetGeoDataObjId(db.get(), found));
  EXPECT_EQ(id, found);

  // Without a provider: a stored coordinate system cannot be changed, transforms fail.
  EXPECT_EQ(eOk, geo->setCoordinateSystem(NyString()));
  EXPECT_EQ(eNotImplementedYet, geo->setCoordinateSystem(NyString(L"LL84")));
  NyGePoint3d out;
  EXPECT_EQ(eNotImplementedYet, geo->transformToLonLatAlt(NyGePoint3d(), out));
  EXPECT_EQ(eOk, geo->updateTransformationMatrix());

  EXPECT_EQ(eOk, geo->eraseFromDb());
  found = id;
  EXPECT_EQ(eKeyNotFound, nyDbGetGeoDataObjId(db.get(), found));
  EXPECT_EQ(id, found);
}

TEST_F(NyDbGeoDataTest, TheLinearEstimateUsesUnitsAndLatitude)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  geo->setReferencePoint(NyGePoint3d(10, 60, 5));
  geo->setCoordinateType(NyDbGeoData::kCoordTypeGrid);
  geo->updateTransformationMatrix();
  const NyGeMatrix3d& m = geo->geoMatrix();
  EXPECT_NEAR(8.999280057595392e-06 * 0.5, m(0, 0), 1e-15);
  EXPECT_DOUBLE_EQ(8.999280057595392e-06, m(1, 1));
  EXPECT_EQ(10.0, m(0, 3));
  geo->setCoordinateType(NyDbGeoData::kCoordTypeUnknown);
  geo->setHorizontalUnits(NyDb::kUnitsFeet);
  geo->updateTransformationMatrix();
  EXPECT_DOUBLE_EQ(2.742980028362413e-06, geo->geoMatrix()(1, 1));
  EXPECT_DOUBLE_EQ(0.3048, geo->geoMatrix()(2, 2));
  EXPECT_NEAR(1.0, geo->geoMatrix()(1, 1) * geo->geoMatrixInverse()(1, 1), 1e-12);
}

// Tests of geographic data: defaults, unit and direction rules, the mesh, its place in the model
// space's extension dictionary, and the answers without a coordinate-system provider.
#include "DbObjectsTestSupport.h"
#include "NyDbGeoData.h"
#include "NyDbUnitsConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

namespace
{
NyDbGeoDataPtr sample(const NyDbObjectId& modelSpace)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  geo->setBlockTableRecordId(modelSpace);
  geo->setDesignPoint(NyGePoint3d(1, 2, 3));
  geo->setReferencePoint(NyGePoint3d(7.5, 47.25, 400));
  geo->setHorizontalUnits(NyDb::kUnitsFeet);
  geo->setVerticalUnitScale(2.0);
  geo->setNorthDirectionVector(NyGeVector2d(-1, 0));
  geo->setScaleEstimationMethod(2);
  geo->setScaleFactor(0.75);
  geo->setDoSeaLevelCorrection(true);
  geo->setGeoRSSTag(NyString(L"rss"));
  geo->setObservationCoverageTag(NyString(L"cover"));
  geo->setMeshPointMaps({NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(0, 1)},
                        {NyGePoint2d(7, 47), NyGePoint2d(8, 47), NyGePoint2d(7, 48)});
  geo->addMeshFace(0, 0, 1, 2);
  return geo;
}
} // namespace

TEST_F(NyDbGeoDataTest, DwgFilingKeepsTheFieldsInEachObjectVersion)
{
  NyDbGeoDataPtr geo = sample(modelSpace);
  for (int dwgVersion : {NyDb::kDHL_1021, NyDb::kDHL_1024, NyDb::kDHL_1032})
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kCopyFiler, dwgVersion);
    geo->dwgOutFields(&filer);
    filer.rewind();
    NyDbGeoDataPtr back(new NyDbGeoData(), kNyRxObjAttach);
    EXPECT_EQ(eOk, back->dwgInFields(&filer));
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << dwgVersion;
    EXPECT_EQ(NyGePoint3d(1, 2, 3), back->designPoint());
    EXPECT_EQ(NyGePoint3d(7.5, 47.25, 400), back->referencePoint());
    EXPECT_EQ(3, back->numMeshPoints());
    EXPECT_EQ(1, back->numMeshFaces());
    EXPECT_EQ(0.75, back->scaleFactor());
    EXPECT_TRUE(back->doSeaLevelCorrection());
    EXPECT_EQ(NyString(L"cover"), back->observationCoverageTag());
    if (dwgVersion == NyDb::kDHL_1021)
    {
      // The old layout keeps one unit for both axes and only the unsigned north angle.
      EXPECT_EQ(NyDb::kUnitsFeet, back->verticalUnits());
      EXPECT_NEAR(1.0, back->northDirectionVector().x, 1e-12);
    }
    else
    {
      EXPECT_EQ(2.0, back->verticalUnitScale());
      EXPECT_EQ(NyGeVector2d(-1, 0), back->northDirectionVector());
    }
  }
  NyStaticRxObject<VersionDwgFiler> bad(NyDb::kCopyFiler, NyDb::kDHL_1032);
  writeBareCommon(bad);
  bad.wrInt32(4);
  bad.rewind();
  NyDbGeoDataPtr proxy(new NyDbGeoData(), kNyRxObjAttach);
  EXPECT_EQ(eMakeMeProxy, proxy->dwgInFields(&bad));
}

TEST_F(NyDbGeoDataTest, DxfFilingSplitsTheCoordinateSystemAndRoundTrips)
{
  const struct
  {
    size_t length;
    std::vector<int> pieces;
  } cases[] = {
      {0, {301}}, {250, {301}}, {251, {303, 301}}, {500, {303, 301}}, {501, {303, 303, 301}}};
  for (const auto& c : cases)
  {
    // A coordinate system comes in through DXF (a provider would be needed to assign one).
    const std::wstring cs(c.length, L'c');
    GroupDxfFiler in;
    in.db = db.get();
    in.wrSubclassMarker(NyString(L"AcDbGeoData"));
    in.wrInt32(90, 3);
    in.wrString(303, NyString(cs.substr(0, cs.size() / 2).c_str()));
    in.wrString(301, NyString(cs.substr(cs.size() / 2).c_str()));
    in.wrPoint2d(13, NyGePoint2d(1, 1), -1);
    in.rewind();
    NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
    EXPECT_EQ(eOk, geo->dxfInFields(&in));
    EXPECT_EQ(c.length, geo->coordinateSystem().length());
    // An unpaired mesh point is dropped.
    EXPECT_EQ(0, geo->numMeshPoints());

    for (int version : {NyDb::kDHL_1032, NyDb::kDHL_1021})
    {
      GroupDxfFiler out;
      out.db = db.get();
      out.version = version;
      geo->dxfOutFields(&out);
      std::vector<int> csCodes;
      for (int code : out.codes())
        if (code == 301 || code == 303) csCodes.push_back(code);
      // The old layout adds one empty 303 after the unit scale.
      if (version == NyDb::kDHL_1021) csCodes.pop_back();
      EXPECT_EQ(c.pieces, csCodes) << c.length << " characters, version " << version;
      out.rewind();
      while (out.peekCode() != 100)
        out.nextItem();
      NyDbGeoDataPtr back(new NyDbGeoData(), kNyRxObjAttach);
      EXPECT_EQ(eOk, back->dxfInFields(&out));
      EXPECT_EQ(geo->coordinateSystem(), back->coordinateSystem());
    }
  }
}

TEST_F(NyDbGeoDataTest, DxfRoundTripKeepsTheFieldsInBothLayouts)
{
  NyDbGeoDataPtr geo = sample(modelSpace);
  for (int version : {NyDb::kDHL_1032, NyDb::kDHL_1021})
  {
    GroupDxfFiler out;
    out.db = db.get();
    out.version = version;
    geo->dxfOutFields(&out);
    out.rewind();
    while (out.peekCode() != 100)
      out.nextItem();
    NyDbGeoDataPtr back(new NyDbGeoData(), kNyRxObjAttach);
    EXPECT_EQ(eOk, back->dxfInFields(&out)) << version;
    EXPECT_EQ(NyGePoint3d(7.5, 47.25, 400), back->referencePoint()) << version;
    EXPECT_EQ(3, back->numMeshPoints()) << version;
    EXPECT_EQ(1, back->numMeshFaces()) << version;
    EXPECT_EQ(0.75, back->scaleFactor()) << version;
    EXPECT_EQ(modelSpace, back->blockTableRecordId()) << version;
  }
  GroupDxfFiler noVersion;
  noVersion.wrSubclassMarker(NyString(L"AcDbGeoData"));
  noVersion.wrInt16(70, 1);
  noVersion.rewind();
  NyDbGeoDataPtr bad(new NyDbGeoData(), kNyRxObjAttach);
  EXPECT_EQ(eInvalidGroupCode, bad->dxfInFields(&noVersion));
}

TEST_F(NyDbGeoDataTest, MeshTransformsInterpolateInTheHoldingTriangle)
{
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  geo->setMeshPointMaps(
      {NyGePoint2d(0, 0), NyGePoint2d(10, 0), NyGePoint2d(10, 10), NyGePoint2d(0, 10)},
      {NyGePoint2d(100, 100), NyGePoint2d(120, 100), NyGePoint2d(120, 120), NyGePoint2d(100, 120)});
  NyGePoint2d out(-1, -1);
  geo->updateTransformationMatrix();
  // Points but no faces: nothing to interpolate in.
  EXPECT_EQ(eInvalidInput, geo->transformByMesh(NyGePoint2d(5, 5), out));
  geo->addMeshFace(0, 0, 1, 2);
  geo->addMeshFace(1, 0, 2, 3);
  // A face with an index past the points is passed over.
  geo->addMeshFace(2, 0, 7, 2);
  geo->updateTransformationMatrix();
  EXPECT_EQ(eOk, geo->transformByMesh(NyGePoint2d(7.5, 2.5), out));
  EXPECT_NEAR(115.0, out.x, 1e-12);
  EXPECT_NEAR(105.0, out.y, 1e-12);
  EXPECT_EQ(eOk, geo->transformByMeshInverse(NyGePoint2d(104, 116), out));
  EXPECT_NEAR(2.0, out.x, 1e-12);
  EXPECT_NEAR(8.0, out.y, 1e-12);
  out = NyGePoint2d(-1, -1);
  EXPECT_EQ(eInvalidInput, geo->transformByMesh(NyGePoint2d(50, 50), out));
  EXPECT_EQ(NyGePoint2d(-1, -1), out);
}

namespace
{
// A provider that resolves every valid definition to nothing and moves points by (1, 2, 3).
class ShiftProvider : public NyStaticRxObject<NyDbGeoDataPE>
{
public:
  int before = 0, after = 0;
  NyResult transformFromLonLatAlt(const NyDbGeoData*, const double& lon, const double& lat,
                                  const double& alt, double& x, double& y, double& z) override
  {
    x = lon - 1;
    y = lat - 2;
    z = alt - 3;
    return eOk;
  }
  NyResult transformToLonLatAlt(const NyDbGeoData*, const double& x, const double& y,
                                const double& z, double& lon, double& lat, double& alt) override
  {
    lon = x + 1;
    lat = y + 2;
    alt = z + 3;
    return eOk;
  }
  bool isCoordinateSystemValid(const NyString& definition) override
  {
    return definition != NyString(L"BAD");
  }
  NyResult resolveCoordinateSystem(const NyDbGeoData*, const NyString&, NyString&) override
  {
    return eOk;
  }
  NyResult beforeCoordinateSystemChange(const NyDbGeoData*, const NyString&) override
  {
    ++before;
    return eOk;
  }
  NyResult afterCoordinateSystemChange(const NyDbGeoData*, const NyString&) override
  {
    ++after;
    return eOk;
  }
  NyResult reserved() override { return eOk; }
};
} // namespace

TEST_F(NyDbGeoDataTest, AnInstalledProviderIsAskedForCoordinateSystemsAndPoints)
{
  NyDbGeoDataPE::rxInit();
  ShiftProvider provider;
  NyDbGeoData::desc()->addX(NyDbGeoDataPE::desc(), &provider);
  NyDbGeoDataPtr geo(new NyDbGeoData(), kNyRxObjAttach);
  geo->setBlockTableRecordId(modelSpace);
  NyDbObjectId id;
  geo->postToDb(id);
  EXPECT_EQ(eInvalidInput, geo->setCoordinateSystem(NyString(L"BAD")));
  EXPECT_EQ(eOk, geo->setCoordinateSystem(NyString(L"UTM32")));
  EXPECT_EQ(1, provider.before);
  EXPECT_EQ(1, provider.after);
  NyGePoint3d out;
  EXPECT_EQ(eOk, geo->transformToLonLatAlt(NyGePoint3d(1, 1, 1), out));
  EXPECT_EQ(NyGePoint3d(2, 3, 4), out);
  EXPECT_EQ(eOk, geo->transformFromLonLatAlt(out, out));
  EXPECT_EQ(NyGePoint3d(1, 1, 1), out);
  NyDbGeoData::desc()->delX(NyDbGeoDataPE::desc());
  geo = nullptr;
  NyDbGeoDataPE::rxUninit();
}

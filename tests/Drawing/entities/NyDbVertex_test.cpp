// Tests of the polyline vertex entities: vertex kinds, DWG width compression, DXF forms with the
// owner's elevation and defaults, transforms and the identifier's round trip.
#include "EntityTestSupport.h"
#include "Ge/NyGePlane.h"
#include "NyDb2dPolyline.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbVertex.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"

namespace
{
class VertexTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    m_xrecord = !NyDbXrecord::desc();
    if (m_xrecord) NyDbXrecord::rxInit();
  }
  void TearDown() override
  {
    polyline = nullptr;
    db = nullptr;
    if (m_xrecord) NyDbXrecord::rxUninit();
    EntityTest::TearDown();
  }
  // A 2D polyline of the elevation in model space of a fresh database, owning one vertex.
  NyDb2dVertexPtr ownedVertex(double elevation, const NyGePoint3d& at)
  {
    db = NyDbDatabase::createObject();
    db->initialize(0);
    polyline = nyDbCreateObject<NyDb2dPolyline>();
    polyline->setElevation(elevation);
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(polyline.get());
    NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
    vertex->setPosition(at);
    polyline->appendVertex(vertex.get());
    return vertex;
  }

  NyDbDatabasePtr db;
  NyDb2dPolylinePtr polyline;
  bool m_xrecord = false;
};

TEST_F(VertexTest, TheAbstractVertexCannotBeCreatedByClass)
{
  ASSERT_NE(nullptr, NyDbVertex::desc());
  EXPECT_THROW(NyDbVertex::desc()->create(), NyError);
  EXPECT_EQ(NyString(L"AcDb2dVertex"), NyString(NyDb2dVertex::desc()->name()));
  EXPECT_EQ(NyString(L"VERTEX"), NyString(NyDb3dPolylineVertex::desc()->dxfName()));
  EXPECT_EQ(0x20, nyDbCreateObject<NyDb3dPolylineVertex>()->vertex3dImpl()->flags());
}

TEST_F(VertexTest, VertexTypesSetOnlyTheirBits)
{
  NyDb2dVertexPtr v2 = nyDbCreateObject<NyDb2dVertex>();
  struct Case2d
  {
    NyUInt8 flags;
    NyDb::Vertex2dType type;
    NyUInt8 expected;
  };
  for (const Case2d& c :
       {Case2d{0x1B, NyDb::k2dVertex, 0x02}, Case2d{0x00, NyDb::k2dSplineCtlVertex, 0x10},
        Case2d{0x41, NyDb::k2dSplineFitVertex, 0x48}, Case2d{0x10, NyDb::k2dCurveFitVertex, 0x01}})
  {
    v2->vertex2dImpl()->setFlags(c.flags);
    v2->setVertexType(c.type);
    EXPECT_EQ(c.expected, v2->vertex2dImpl()->flags()) << "type " << c.type;
    EXPECT_EQ(c.type, v2->vertexType());
  }
  // The control bit wins over the fit bits when reading.
  v2->vertex2dImpl()->setFlags(0x19);
  EXPECT_EQ(NyDb::k2dSplineCtlVertex, v2->vertexType());
  EXPECT_THROW(v2->setVertexType(static_cast<NyDb::Vertex2dType>(4)), NyError);
  EXPECT_EQ(0x19, v2->vertex2dImpl()->flags());

  NyDb3dPolylineVertexPtr v3 = nyDbCreateObject<NyDb3dPolylineVertex>();
  v3->vertex3dImpl()->setFlags(0x39);
  v3->setVertexType(NyDb::k3dSimpleVertex);
  EXPECT_EQ(0x21, v3->vertex3dImpl()->flags());
  v3->setVertexType(NyDb::k3dFitVertex);
  EXPECT_EQ(NyDb::k3dFitVertex, v3->vertexType());
  EXPECT_THROW(v3->setVertexType(static_cast<NyDb::Vertex3dType>(3)), NyError);
  EXPECT_EQ(0x29, v3->vertex3dImpl()->flags());

  v2->useTangent();
  EXPECT_TRUE(v2->isTangentUsed());
  v2->ignoreTangent();
  EXPECT_FALSE(v2->isTangentUsed());
}

// Bytes a 2D vertex writes through the DWG filer of the kind.
NyUInt64 dwgSize(const NyDb2dVertex* vertex, NyDb::FilerType type)
{
  TestDwgFiler filer;
  filer.type = type;
  vertex->dwgOutFields(&filer);
  return filer.tell();
}

TEST_F(VertexTest, DwgWidthsOfEqualNonZeroValueShareOneDoubleInFiles)
{
  struct Case
  {
    double start, end;
    bool compressed;
    double readStart, readEnd;
  };
  for (const Case& c : {Case{2.5, 2.5, true, 2.5, 2.5}, Case{0.0, 0.0, false, 0.0, 0.0},
                        Case{-3.0, 1.0, false, 3.0, 1.0}, Case{1.0, 2.0, false, 1.0, 2.0}})
  {
    NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
    vertex->setStartWidth(c.start);
    vertex->setEndWidth(c.end);
    // The entity part differs between the filer kinds; the widths add 8 bytes more to a copy
    // when the file holds one double for both.
    NyDb2dVertexPtr plain = nyDbCreateObject<NyDb2dVertex>();
    plain->setStartWidth(1.0);
    plain->setEndWidth(2.0);
    const NyInt64 baseline = static_cast<NyInt64>(dwgSize(plain.get(), NyDb::kCopyFiler)) -
                             static_cast<NyInt64>(dwgSize(plain.get(), NyDb::kFileFiler));
    EXPECT_EQ(baseline + (c.compressed ? 8 : 0),
              static_cast<NyInt64>(dwgSize(vertex.get(), NyDb::kCopyFiler)) -
                  static_cast<NyInt64>(dwgSize(vertex.get(), NyDb::kFileFiler)))
        << c.start << " " << c.end;
    TestDwgFiler filer;
    vertex->dwgOutFields(&filer);
    filer.seek(0, 0);
    NyDb2dVertexPtr read = nyDbCreateObject<NyDb2dVertex>();
    EXPECT_EQ(eOk, read->dwgInFields(&filer));
    EXPECT_EQ(c.readStart, read->startWidth()) << c.start << " " << c.end;
    EXPECT_EQ(c.readEnd, read->endWidth()) << c.start << " " << c.end;
  }
}

TEST_F(VertexTest, DwgCopyKeepsEveryField)
{
  NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
  vertex->setPosition(NyGePoint3d(1, 2, 3));
  vertex->setStartWidth(0.5);
  vertex->setEndWidth(0.5);
  vertex->setBulge(0.25);
  vertex->setTangent(1.5);
  vertex->setVertexIdentifier(7);
  vertex->vertex2dImpl()->setFlags(0x4B);
  NyDb2dVertexPtr copy = dwgRoundTrip(vertex.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->position()));
  EXPECT_EQ(0.5, copy->startWidth());
  EXPECT_EQ(0.5, copy->endWidth());
  EXPECT_EQ(0.25, copy->bulge());
  EXPECT_EQ(1.5, copy->tangent());
  EXPECT_EQ(7, copy->vertexIdentifier());
  EXPECT_EQ(0x4B, copy->vertex2dImpl()->flags());

  // Files before AC1024 have no identifier field.
  TestDwgFiler old;
  old.control.version = NyDb::kDHL_1021;
  vertex->dwgOutFields(&old);
  old.seek(0, 0);
  NyDb2dVertexPtr oldRead = nyDbCreateObject<NyDb2dVertex>();
  EXPECT_EQ(eOk, oldRead->dwgInFields(&old));
  EXPECT_EQ(0, oldRead->vertexIdentifier());
  EXPECT_EQ(1.5, oldRead->tangent());

  NyDb3dPolylineVertexPtr v3 = nyDbCreateObject<NyDb3dPolylineVertex>();
  v3->setPosition(NyGePoint3d(4, 5, 6));
  v3->vertex3dImpl()->setFlags(0x30);
  NyDb3dPolylineVertexPtr v3copy = dwgRoundTrip(v3.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 5, 6), v3copy->position()));
  EXPECT_EQ(NyDb::k3dControlVertex, v3copy->vertexType());
}

TEST_F(VertexTest, A3dVertexDxfRoundTripAndR12Elevation)
{
  NyDb3dPolylineVertexPtr v3 = nyDbCreateObject<NyDb3dPolylineVertex>();
  v3->setPosition(NyGePoint3d(1, 2, 3));
  v3->vertex3dImpl()->setFlags(0x28);
  EntityDxfFiler filer;
  NyDb3dPolylineVertexPtr copy = dxfRoundTrip(v3.get(), filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 70}), filer.codesAfter(L"AcDb3dPolylineVertex"));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->position()));
  EXPECT_EQ(0x28, copy->vertex3dImpl()->flags());

  EntityDxfFiler bag;
  bag.type = NyDb::kBagFiler;
  v3->dxfOutFields(&bag);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 41, 42, 70, 50, 71, 72, 73, 74}),
            bag.codesAfter(L"AcDb3dPolylineVertex"));

  struct Case
  {
    bool withZ;
    double z;
  };
  for (const Case& c : {Case{false, 4.0}, Case{true, 0.0}})
  {
    EntityDxfFiler r12;
    r12.add(10, 1);
    r12.add(20, 2);
    if (c.withZ) r12.add(30, 0);
    r12.add(38, 4);
    r12.restart();
    NyDb3dPolylineVertexPtr read = nyDbCreateObject<NyDb3dPolylineVertex>();
    EXPECT_EQ(eOk, read->dxfInFieldsR12(&r12));
    EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, c.z), read->position())) << "with z " << c.withZ;
  }
}

TEST_F(VertexTest, A2dVertexReadWithoutWidthsWaitsForItsOwner)
{
  EntityDxfFiler filer;
  filer.addText(100, NyString(L"AcDbVertex"));
  filer.addText(100, NyString(L"AcDb2dVertex"));
  filer.add(10, 1);
  filer.add(20, 2);
  filer.add(30, 3);
  filer.add(42, 0.5);
  filer.add(50, 90);
  filer.addInt(70, 2);
  filer.addInt(91, 12);
  filer.restart();
  NyDb2dVertexPtr read = nyDbCreateObject<NyDb2dVertex>();
  // The entity's own subclass is skipped by its reader when absent.
  EXPECT_EQ(eOk, read->NyDbVertex::dxfInFields(&filer));
  EXPECT_EQ(-1.0, read->startWidth());
  EXPECT_EQ(-1.0, read->endWidth());
  EXPECT_EQ(0.5, read->bulge());
  EXPECT_NEAR(kPi / 2, read->tangent(), 1e-12);
  EXPECT_TRUE(read->isTangentUsed());
  EXPECT_EQ(12, read->vertexIdentifier());

  // Without any vertex marker the vertex keeps what it had.
  EntityDxfFiler bare;
  bare.add(10, 5);
  bare.restart();
  NyDb2dVertexPtr untouched = nyDbCreateObject<NyDb2dVertex>();
  EXPECT_EQ(eOk, untouched->dxfInFields(&bare));
  EXPECT_EQ(0.0, untouched->startWidth());
}

TEST_F(VertexTest, A2dVertexWritesItsOwnersElevationAndDefaults)
{
  NyDb2dVertexPtr vertex = ownedVertex(5.0, NyGePoint3d(1, 2, 9));
  polyline->setDefaultStartWidth(1.0);
  vertex->setStartWidth(1.0);
  vertex->setEndWidth(3.0);
  EntityDxfFiler filer;
  vertex->dxfOutFields(&filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 41}), filer.codesAfter(L"AcDb2dVertex"));
  EXPECT_EQ(5.0, filer.real(30));

  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  vertex->dxfOutFieldsR12(&r12);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 41}), r12.codes());
  EXPECT_EQ(5.0, r12.real(30));
  EntityDxfFiler oldest;
  oldest.control.version = 11;
  vertex->dxfOutFieldsR12(&oldest);
  EXPECT_EQ((std::vector<int>{10, 20, 41}), oldest.codes());

  NyDb2dVertexPtr orphan = nyDbCreateObject<NyDb2dVertex>();
  EntityDxfFiler none;
  try
  {
    orphan->dxfOutFields(&none);
    ADD_FAILURE() << "a vertex without owner wrote DXF";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eOwnerNotInDatabase, error.code());
  }
}

TEST_F(VertexTest, TransformsScaleWidthsMirrorBulgesAndTurnUsedTangents)
{
  NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
  vertex->setPosition(NyGePoint3d(1, 0, 0));
  vertex->setBulge(0.5);
  vertex->setStartWidth(1.0);
  vertex->setEndWidth(2.0);
  vertex->setTangent(0.0);
  const NyGeMatrix3d mirror =
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0)));
  EXPECT_EQ(eOk, vertex->transformBy(NyGeMatrix3d::scaling(2.0) * mirror));
  EXPECT_EQ(-0.5, vertex->bulge());
  EXPECT_EQ(2.0, vertex->startWidth());
  EXPECT_EQ(4.0, vertex->endWidth());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), vertex->position()));

  const NyGeMatrix3d quarter = NyGeMatrix3d::rotation(kPi / 2, NyGeVector3d(0, 0, 1));
  EXPECT_EQ(eOk, vertex->transformBy(quarter));
  EXPECT_EQ(0.0, vertex->tangent());
  vertex->useTangent();
  EXPECT_EQ(eOk, vertex->transformBy(quarter));
  EXPECT_NEAR(kPi / 2, vertex->tangent(), 1e-12);

  NyGeMatrix3d squash;
  squash.setToScaling(NyGeScale3d(1, 2, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, vertex->transformBy(squash));
  EXPECT_NEAR(kPi / 2, vertex->tangent(), 1e-12);
  NyDbEntityPtr copy;
  EXPECT_EQ(eNotApplicable, vertex->getTransformedCopy(quarter, copy));
}

TEST_F(VertexTest, TheIdentifierTravelsThroughOlderVersionsInARoundTripRecord)
{
  NyDb2dVertexPtr vertex = ownedVertex(0.0, NyGePoint3d(0, 0, 0));
  vertex->setVertexIdentifier(7);
  vertex->vertex2dImpl()->decomposeForSave(vertex.get(), 0, NyDb::kDHL_1021);
  ASSERT_FALSE(vertex->extensionDictionary().isNull());
  {
    NyDbObjectPtr dictionaryObject = vertex->extensionDictionary().openObject(NyDb::kForRead);
    NyDbObjectPtr entry = NyDbDictionary::cast(dictionaryObject.get())
                              ->getAt(NyString(NyDbNames::kXrecRoundTrip))
                              .openObject(NyDb::kForRead);
    NyDbXrecord* record = NyDbXrecord::cast(entry.get());
    ASSERT_NE(nullptr, record);
    NyResBufPtr chain = record->rbChain(db.get());
    ASSERT_FALSE(chain.isNull());
    EXPECT_EQ(102, chain->restype());
    EXPECT_EQ(NyString(L"VERTEXIDENTIFIER"), chain->getString());
    ASSERT_FALSE(chain->next().isNull());
    EXPECT_EQ(7, chain->next()->getInt32());
  }
  vertex->setVertexIdentifier(0);
  vertex->vertex2dImpl()->composeForLoad(vertex.get(), 0, NyDb::kDHL_1021, nullptr);
  EXPECT_EQ(7, vertex->vertexIdentifier());
  EXPECT_TRUE(vertex->extensionDictionary().isNull() || vertex->extensionDictionary().isErased());

  // Versions with the field keep no record.
  NyDb2dVertexPtr other = nyDbCreateObject<NyDb2dVertex>();
  polyline->appendVertex(other.get());
  other->vertex2dImpl()->decomposeForSave(other.get(), 0, NyDb::kDHL_1024);
  EXPECT_TRUE(other->extensionDictionary().isNull());
}
} // namespace

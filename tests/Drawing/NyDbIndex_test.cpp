// Tests of the list layer filter (its names, whether its layers exist, its DWG and DXF filing with
// the filter base's subclass) and of the registry of indexes and filters.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbIndex.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbLayerIndex.h"
#include "NyDbSpatialFilter.h"
#include "NyDbSpatialIndex.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

class NyDbLayerFilterObjectTest : public TablesTest
{
protected:
  NyDbLayerFilterPtr filter(std::initializer_list<const wchar_t*> names)
  {
    NyDbLayerFilterPtr result = nyDbCreateObject<NyDbLayerFilter>();
    for (const wchar_t* name : names)
      result->addLayerName(NyString(name));
    return result;
  }
  static std::vector<NyString> namesOf(const NyDbLayerFilter* f)
  {
    std::vector<NyString> result;
    for (int i = 0; i < f->numLayerNames(); ++i)
      result.push_back(f->layerNameAt(i));
    return result;
  }
};

TEST_F(NyDbLayerFilterObjectTest, NamesAreKeptInOrderWithDuplicates)
{
  NyDbLayerFilterPtr f = filter({L"A", L"B", L"A"});
  EXPECT_EQ(NyDbLayerIndex::desc(), f->matchingIndexClass());
  f->removeLayerName(NyString(L"a"));
  EXPECT_EQ(3, f->numLayerNames()) << "names compare with letter case";
  f->removeLayerName(NyString(L"A"));
  EXPECT_EQ((std::vector<NyString>{NyString(L"B"), NyString(L"A")}), namesOf(f.get()));
  for (int index : {-1, 2})
    EXPECT_THROW(f->layerNameAt(index), NyError) << index;
}

TEST_F(NyDbLayerFilterObjectTest, AllLayersExist)
{
  EXPECT_TRUE(filter({})->allLayersExist(db.get()));
  EXPECT_TRUE(filter({L"0"})->allLayersExist(db.get()));
  EXPECT_FALSE(filter({L"0", L"Missing"})->allLayersExist(db.get()));
  EXPECT_FALSE(filter({L"0"})->allLayersExist(nullptr)) << "no database to ask";
}

TEST_F(NyDbLayerFilterObjectTest, FilingKeepsOrderAndDuplicates)
{
  NyDbLayerFilterPtr f = filter({L"L2", L"L1", L"L2"});
  NyStaticRxObject<VersionDwgFiler> dwg(NyDb::kFileFiler, NyDb::kDHL_1032);
  f->dwgOutFields(&dwg);
  dwg.rewind();
  NyDbLayerFilterPtr back = filter({L"old"});
  ASSERT_EQ(eOk, back->dwgInFields(&dwg));
  EXPECT_EQ(namesOf(f.get()), namesOf(back.get()));

  GroupDxfFiler empty;
  filter({})->dxfOutFields(&empty);
  const std::vector<int> codes = empty.codes();
  EXPECT_EQ((std::vector<int>{100, 100}), std::vector<int>(codes.end() - 2, codes.end()));
  EXPECT_EQ(NyString(NyDbNames::kFilterClass),
            empty.groups[empty.groups.size() - 2].value->getString());

  GroupDxfFiler in;
  in.wrSubclassMarker(NyString(NyDbNames::kFilterClass));
  in.wrInt16(70, 1);
  in.wrSubclassMarker(NyString(NyDbNames::kLayerFilterObjectClass));
  in.wrString(8, NyString(L"L1"));
  in.wrInt16(62, 1);
  in.wrString(8, NyString(L"L2"));
  in.rewind();
  NyDbLayerFilterPtr read = filter({});
  ASSERT_EQ(eOk, read->dxfInFields(&in));
  EXPECT_EQ((std::vector<NyString>{NyString(L"L1"), NyString(L"L2")}), namesOf(read.get()));
}

// The registry of indexes in blocks and filters in block references.
class NyDbIndexRegistryTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    db->disableUndoRecording(false);
    NyDbBlockReferencePtr reference(new NyDbBlockReference(), kNyRxObjAttach);
    NyDbObjectPtr model = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    referenceId = NyDbBlockTableRecord::cast(model.get())->appendNyDbEntity(reference.get());
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
  NyDbObjectId referenceId;
};

TEST_F(NyDbIndexRegistryTest, FiltersOfABlockReference)
{
  NyDbObjectPtr reference = referenceId.safeOpenObject(NyDb::kForWrite);
  NyDbLayerFilterPtr first = nyDbCreateObject<NyDbLayerFilter>();
  NyDbLayerFilterPtr second = nyDbCreateObject<NyDbLayerFilter>();
  nyDbAddReferenceFilter(reference.get(), first.get());
  nyDbAddReferenceFilter(reference.get(), second.get());
  EXPECT_EQ(2, nyDbReferenceFilterCount(reference.get()));
  EXPECT_NE(first->objectId(), second->objectId());
  EXPECT_EQ(first->objectId(),
            nyDbReferenceFilterAt(reference.get(), 0, NyDb::kForRead)->objectId());
  EXPECT_TRUE(nyDbReferenceFilterAt(reference.get(), 2, NyDb::kForRead).isNull());
  first = nullptr;
  second = nullptr;

  // A second spatial filter takes the place of the first under "SPATIAL".
  NyDbSpatialFilterPtr clipA = nyDbCreateObject<NyDbSpatialFilter>();
  NyDbSpatialFilterPtr clipB = nyDbCreateObject<NyDbSpatialFilter>();
  nyDbAddReferenceFilter(reference.get(), clipA.get());
  nyDbAddReferenceFilter(reference.get(), clipB.get());
  const NyDbObjectId b = clipB->objectId();
  clipA = nullptr;
  clipB = nullptr;
  EXPECT_EQ(3, nyDbReferenceFilterCount(reference.get()));
  EXPECT_EQ(
      b,
      nyDbReferenceFilter(reference.get(), NyDbSpatialFilter::desc(), NyDb::kForRead)->objectId());
}

TEST_F(NyDbIndexRegistryTest, RemovingTheOnlyIndexTakesItsDictionaries)
{
  NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  EXPECT_EQ(0, nyDbBlockIndexCount(block.get()));
  NyRxObjectPtr created = NyDbLayerIndex::desc()->create();
  nyDbAddBlockIndex(block.get(), NyDbIndex::cast(created.get()));
  created = nullptr;
  EXPECT_EQ(1, nyDbBlockIndexCount(block.get()));
  EXPECT_FALSE(nyDbBlockIndex(block.get(), NyDbLayerIndex::desc(), NyDb::kForRead).isNull());
  EXPECT_TRUE(nyDbBlockIndex(block.get(), NyDbSpatialIndex::desc(), NyDb::kForRead).isNull());
  const NyDbObjectId ext = block->extensionDictionary();
  nyDbRemoveBlockIndex(block.get(), NyDbLayerIndex::desc());
  EXPECT_EQ(0, nyDbBlockIndexCount(block.get()));
  EXPECT_TRUE(ext.isErased()) << "the extension dictionary held nothing else";
}

TEST_F(NyDbIndexRegistryTest, UpdatingFollowsIndexctlAndStampsEveryIndex)
{
  // A spatial index of model space learns its block and gets the drawing's update time.
  {
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbSpatialIndexPtr spatial = nyDbCreateObject<NyDbSpatialIndex>();
    nyDbAddBlockIndex(block.get(), spatial.get());
  }
  db->setINDEXCTL(1);
  nyDbUpdateAllIndexes(db.get());
  NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(2, nyDbBlockIndexCount(block.get()));
  NyDbIndexPtr spatial = nyDbBlockIndex(block.get(), NyDbSpatialIndex::desc(), NyDb::kForRead);
  ASSERT_FALSE(spatial.isNull());
  EXPECT_EQ(db->getModelSpaceId(), NyDbSpatialIndex::cast(spatial.get())->blockId());
  EXPECT_TRUE(spatial->isUpToDate());
  spatial = nullptr;
  block = nullptr;

  db->setINDEXCTL(0);
  nyDbUpdateAllIndexes(db.get());
  block = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(1, nyDbBlockIndexCount(block.get()));
  EXPECT_TRUE(nyDbBlockIndex(block.get(), NyDbLayerIndex::desc(), NyDb::kForRead).isNull());
}

TEST_F(NyDbIndexRegistryTest, SpatialIndexesReadFromFilesAreNotKept)
{
  // The DXF form ends with one marker, also without bytes.
  NyDbSpatialIndexPtr fresh = nyDbCreateObject<NyDbSpatialIndex>();
  GroupDxfFiler out;
  fresh->dxfOutFields(&out);
  const std::vector<int> codes = out.codes();
  ASSERT_GE(codes.size(), 10u);
  EXPECT_EQ((std::vector<int>{100, 40, 40, 40, 40, 40, 40, 90, 90, 1}),
            std::vector<int>(codes.end() - 10, codes.end()));

  struct Case
  {
    const char* name;
    bool marker;
    bool kept;
  };
  const Case cases[] = {{"without its subclass", false, true}, {"empty subclass", true, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbSpatialIndexPtr index = nyDbCreateObject<NyDbSpatialIndex>();
    nyDbAddBlockIndex(block.get(), index.get());
    const NyDbObjectId id = index->objectId();
    GroupDxfFiler in;
    in.db = db.get();
    in.wrSubclassMarker(NyString(NyDbNames::kIndexClass));
    in.wrDouble(40, 2459000.5, 16);
    if (c.marker) in.wrSubclassMarker(NyString(NyDbNames::kSpatialIndexClass));
    in.rewind();
    EXPECT_EQ(eOk, index->dxfInFields(&in));
    index = nullptr;
    EXPECT_EQ(c.kept, !id.isErased());
    EXPECT_EQ(c.kept ? 1 : 0, nyDbBlockIndexCount(block.get()));
    if (c.kept) nyDbRemoveBlockIndex(block.get(), NyDbSpatialIndex::desc());
  }

  // In-memory filers keep everything.
  fresh->spatialImpl()->m_parameters[3] = 2.5;
  fresh->spatialImpl()->m_data = {1, 2, 3};
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kUndoFiler, NyDb::kDHL_1032);
  fresh->dwgOutFields(&filer);
  filer.rewind();
  NyDbSpatialIndexPtr back = nyDbCreateObject<NyDbSpatialIndex>();
  EXPECT_EQ(eOk, back->dwgInFields(&filer));
  EXPECT_DOUBLE_EQ(2.5, back->spatialImpl()->m_parameters[3]);
  EXPECT_EQ(3u, back->spatialImpl()->m_data.size());
}

// Tests of the layer index: the filtered walk over the buffers of the named layers (order,
// empty buffers, case, seek, restart), when no iterator or no buffers are given, the errors of
// building one, DWG and DXF filing, and creation by class.
#include "DbObjectsTestSupport.h"
#include "NyDbLayerIndex.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

class NyDbLayerIndexTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
      addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
    indexId = makeIndex();
  }

  NyDbObjectId makeBuffer(const std::vector<NyDbObjectId>& ids)
  {
    NyDbIdBufferPtr buffer(new NyDbIdBuffer(), kNyRxObjAttach);
    for (const NyDbObjectId& id : ids)
      buffer->addId(id);
    return db->addNyDbObject(buffer.get());
  }
  // Layers A (a1, a2), B (no ids), C (c1), D (d1), and a second entry "a" (x1).
  NyDbObjectId makeIndex()
  {
    for (NyDbObjectId* id : {&a1, &a2, &c1, &d1, &x1})
      *id = addObject(db.get());
    NyRxObjectPtr created = NyDbLayerIndex::desc()->create();
    NyDbLayerIndexPtr index(NyDbLayerIndex::cast(created.get()));
    std::vector<NyDbLayerIndexEntry>& entries = index->layerIndexImpl()->m_entries;
    entries.emplace_back(NyString(L"A"), makeBuffer({a1, a2}), 2);
    entries.emplace_back(NyString(L"B"), makeBuffer({}), 0);
    entries.emplace_back(NyString(L"C"), makeBuffer({c1}), 7);
    entries.emplace_back(NyString(L"D"), makeBuffer({d1}), 1);
    entries.emplace_back(NyString(L"a"), makeBuffer({x1}), 1);
    return db->addNyDbObject(index.get());
  }
  NyDbLayerIndexPtr openIndex()
  {
    NyDbObjectPtr object = indexId.safeOpenObject();
    return NyDbLayerIndexPtr(NyDbLayerIndex::cast(object.get()));
  }
  NyDbLayerFilterPtr filter(std::initializer_list<const wchar_t*> names)
  {
    NyDbLayerFilterPtr result(new NyDbLayerFilter(), kNyRxObjAttach);
    for (const wchar_t* name : names)
      result->addLayerName(NyString(name));
    return result;
  }
  static std::vector<NyDbObjectId> walk(NyDbFilteredBlockIterator* iter)
  {
    std::vector<NyDbObjectId> result;
    for (NyDbObjectId id = iter->id(); !id.isNull() && result.size() < 20; id = iter->next())
      result.push_back(id);
    return result;
  }

  NyDbObjectId indexId, a1, a2, c1, d1, x1;
};

TEST_F(NyDbLayerIndexTest, WalksTheNamedLayersBuffersInFilterOrder)
{
  NyDbLayerFilterPtr f = filter({L"a", L"B", L"C"});
  NyDbFilteredBlockIteratorPtr iter = openIndex()->newIterator(f.get());
  ASSERT_FALSE(iter.isNull());
  // The first of two entries that compare equal ignoring case wins; B holds nothing.
  EXPECT_EQ((std::vector<NyDbObjectId>{a1, a2, c1}), walk(iter.get()));
  EXPECT_TRUE(iter->next().isNull());
  iter->start();
  EXPECT_EQ((std::vector<NyDbObjectId>{a1, a2, c1}), walk(iter.get()));

  // A layer named twice gives its ids twice.
  NyDbLayerFilterPtr twice = filter({L"C", L"C"});
  EXPECT_EQ((std::vector<NyDbObjectId>{c1, c1}), walk(openIndex()->newIterator(twice.get()).get()));

  EXPECT_EQ(0.0, iter->estimatedHitFraction());
  EXPECT_TRUE(iter->accepts(NyDbObjectId()));
  EXPECT_TRUE(iter->accepts(d1));
  EXPECT_FALSE(iter->buffersForComposition());
}

TEST_F(NyDbLayerIndexTest, SeekPositionsWithinTheNamedBuffers)
{
  NyDbLayerFilterPtr f = filter({L"A", L"B", L"C", L"D"});
  NyDbFilteredBlockIteratorPtr iter = openIndex()->newIterator(f.get());
  EXPECT_TRUE(iter->seek(c1));
  EXPECT_EQ(c1, iter->id());
  EXPECT_EQ(d1, iter->next());
  EXPECT_TRUE(iter->next().isNull());
  // An id of no named buffer leaves the iterator at the end until it starts again.
  EXPECT_FALSE(iter->seek(x1));
  EXPECT_TRUE(iter->id().isNull());
  EXPECT_TRUE(iter->next().isNull());
  iter->start();
  EXPECT_EQ(a1, iter->id());
}

TEST_F(NyDbLayerIndexTest, NoIteratorOrNoBuffersWhenTheIndexCannotServe)
{
  NyDbLayerIndexPtr index = openIndex();
  EXPECT_TRUE(index->newIterator(nullptr).isNull());
  NyDbLayerFilterPtr unknown = filter({L"A", L"Nope"});
  EXPECT_TRUE(index->newIterator(unknown.get()).isNull());
  NyDbIndexPtr plain(new NyDbIndex(), kNyRxObjAttach);
  EXPECT_THROW(plain->newIterator(unknown.get()), NyError);

  // An index older than the drawing's last update gives no iterator; one built anyway walks
  // nothing.
  index = nullptr;
  NyTimeStamp later;
  later.setJulianDate(2460000, 1000);
  db->dbImpl()->m_TDUUPDATE = later;
  index = openIndex();
  EXPECT_FALSE(index->isUpToDate());
  NyDbLayerFilterPtr f = filter({L"A"});
  EXPECT_TRUE(index->newIterator(f.get()).isNull());
  NyDbFilteredBlockIteratorPtr iter = NyDbLayerIndexIterator::createObject(index.get(), f.get());
  EXPECT_TRUE(iter->id().isNull());
  EXPECT_TRUE(iter->next().isNull());
  EXPECT_FALSE(iter->seek(a1));
}

TEST_F(NyDbLayerIndexTest, BuildingFailsForLayersWithoutAUsableBuffer)
{
  NyDbLayerIndexPtr index = openIndex();
  struct Case
  {
    const wchar_t* layer;
    NyResult code;
  };
  // No entry (null buffer id), an erased buffer, a buffer id naming another kind of object.
  const NyDbObjectId erasedBuffer = makeBuffer({a1});
  erasedBuffer.safeOpenObject(NyDb::kForWrite)->erase();
  {
    NyDbObjectPtr write = indexId.safeOpenObject(NyDb::kForWrite);
    auto& entries = NyDbLayerIndex::cast(write.get())->layerIndexImpl()->m_entries;
    entries.emplace_back(NyString(L"E"), erasedBuffer, 1);
    entries.emplace_back(NyString(L"F"), a1, 1);
  }
  for (const Case& c :
       {Case{L"Nope", eNullObjectId}, Case{L"E", eWasErased}, Case{L"F", eNotThatKindOfClass}})
  {
    NyDbLayerFilterPtr f = filter({L"A", c.layer});
    try
    {
      NyDbLayerIndexIterator::createObject(openIndex().get(), f.get());
      ADD_FAILURE() << "no error for " << static_cast<const char*>(NyString(c.layer));
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(c.code, e.code()) << static_cast<const char*>(NyString(c.layer));
    }
  }
}

TEST_F(NyDbLayerIndexTest, EntriesTravelThroughFilesButNotThroughCopies)
{
  NyDbLayerIndexPtr index = openIndex();
  index->indexImpl()->m_lastUpdated.setJulianDate(2459000, 5000);
  for (NyDb::FilerType type : {NyDb::kFileFiler, NyDb::kCopyFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    index->dwgOutFields(&filer);
    filer.rewind();
    NyRxObjectPtr created = NyDbLayerIndex::desc()->create();
    NyDbLayerIndexPtr back(NyDbLayerIndex::cast(created.get()));
    back->dwgInFields(&filer);
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << type;
    EXPECT_EQ(2459000u, back->lastUpdated().julianDay());
    const auto& entries = back->layerIndexImpl()->m_entries;
    if (type == NyDb::kCopyFiler)
    {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(5u, entries.size());
    EXPECT_EQ(NyString(L"C"), entries[2].name());
    EXPECT_EQ(7, entries[2].count());
    EXPECT_EQ(index->layerIndexImpl()->m_entries[2].m_idBufferId, entries[2].m_idBufferId);
  }
}

TEST_F(NyDbLayerIndexTest, DxfEntriesEndWithTheirCount)
{
  GroupDxfFiler dxf;
  dxf.db = db.get();
  dxf.wrSubclassMarker(NyString(L"AcDbIndex"));
  dxf.wrDouble(40, 2459000.5, 16);
  dxf.wrSubclassMarker(NyString(L"AcDbLayerIndex"));
  dxf.wrString(8, NyString(L"A"));
  dxf.wrObjectId(360, a1);
  dxf.wrInt32(90, 2);
  dxf.wrString(8, NyString(L"B"));
  dxf.wrInt32(90, 3);
  dxf.wrString(8, NyString(L"C"));
  dxf.rewind();
  NyRxObjectPtr created = NyDbLayerIndex::desc()->create();
  NyDbLayerIndexPtr index(NyDbLayerIndex::cast(created.get()));
  ASSERT_EQ(eOk, index->dxfInFields(&dxf));
  const auto& entries = index->layerIndexImpl()->m_entries;
  ASSERT_EQ(2u, entries.size());
  EXPECT_EQ(NyString(L"B"), entries[1].name());
  // The buffer of the entry before carries over to an entry without its own 360.
  EXPECT_EQ(a1, entries[1].m_idBufferId);
  EXPECT_EQ(3, entries[1].count());
  EXPECT_EQ(2459000u, index->lastUpdated().julianDay());
  EXPECT_EQ(43200000u, index->lastUpdated().msecsPastMidnight());

  GroupDxfFiler out;
  index->dxfOutFields(&out);
  const std::vector<int> codes = out.codes();
  const std::vector<int> tail(codes.end() - 7, codes.end());
  EXPECT_EQ((std::vector<int>{100, 8, 360, 90, 8, 360, 90}), tail);
}

TEST_F(NyDbLayerIndexTest, IndexesMadeByClassEmbedTheirRecord)
{
  NyRxObjectPtr created = NyDbLayerIndex::desc()->create();
  NyDbLayerIndex* index = NyDbLayerIndex::cast(created.get());
  ASSERT_NE(nullptr, index);
  EXPECT_EQ(NyDbLayerIndex::desc(), index->isA());
  const char* object = reinterpret_cast<const char*>(index);
  const char* record = reinterpret_cast<const char*>(index->layerIndexImpl());
  EXPECT_GT(record, object);
  EXPECT_LT(record, object + sizeof(NyObjectWithImpl<NyDbLayerIndex, NyDbLayerIndexImpl>));
  EXPECT_TRUE(index->layerIndexImpl()->findIdBuffer(NyString(L"A")).isNull());
  EXPECT_EQ(index, index->queryX(NyDbLayerIndex::desc()));
  index->release();
}

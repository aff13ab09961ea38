// Tests of purging and counting: which candidates the references of a drawing keep, the graph
// form that lets candidates keep each other only when one of them is kept, and hard-reference
// counts.
#include "DrawingTestSupport.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbGraph.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbPurgeFiler.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

namespace
{
// An object with one reference of a chosen kind.
class RefObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(RefObject);
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    NyDbObject::dwgOutFields(filer);
    if (soft)
      filer->wrSoftPointerId(target);
    else
      filer->wrHardPointerId(target);
  }
  NyDbObjectId target;
  bool soft = false;
};
NY_CONS_DEFINE_MEMBERS(RefObject, NyDbObject)

class NyDbPurgeTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    RefObject::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(0);
    // A dictionary of test objects under the named-objects dictionary: its entries are walked.
    NyDbDictionaryPtr named(
        db->getNamedObjectsDictionaryId().safeOpenObject(NyDb::kForWrite).get());
    NyDbDictionaryPtr holder = nyDbCreateObject<NyDbDictionary>();
    holderId = named->setAt(NyString(L"TESTS"), holder.get());
  }
  void TearDown() override
  {
    db = nullptr;
    RefObject::rxUninit();
    DrawingTest::TearDown();
  }

  NyDbObjectId addRef(const wchar_t* key, const NyDbObjectId& target, bool soft = false)
  {
    NyDbDictionaryPtr holder(holderId.safeOpenObject(NyDb::kForWrite).get());
    NySmartPtr<RefObject> object(RefObject::desc()->create().get());
    object->target = target;
    object->soft = soft;
    return holder->setAt(NyString(key), object.get());
  }
  NyDbObjectId addLayer(const wchar_t* name)
  {
    NyDbSymbolTablePtr layers(db->getLayerTableId().safeOpenObject(NyDb::kForWrite).get());
    NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
    layer->setName(NyString(name));
    return layers->add(layer.get());
  }

  NyDbDatabasePtr db;
  NyDbObjectId holderId;
};

TEST_F(NyDbPurgeTest, HardReferencesKeepCandidates)
{
  const NyDbObjectId used = addLayer(L"USED");
  const NyDbObjectId softOnly = addLayer(L"SOFT");
  const NyDbObjectId unused = addLayer(L"UNUSED");
  const NyDbObjectId inXData = addLayer(L"XDATA");
  addRef(L"hard", used);
  addRef(L"soft", softOnly, true);
  {
    NyDbObjectPtr carrier = addRef(L"carrier", NyDbObjectId()).safeOpenObject(NyDb::kForWrite);
    NyResBufPtr app = NyResBuf::newRb(1001);
    app->setString(NyString(NyDbNames::kAcad));
    NyResBufPtr handle = NyResBuf::newRb(1005);
    handle->setString(inXData.getHandle().ascii());
    app->setNext(handle.get());
    carrier->setXData(app.get());
  }

  NyDbObjectIdArray candidates;
  for (const NyDbObjectId& id : {used, softOnly, unused, inXData, db->getLayerZeroId()})
    candidates.append(id);
  for (int run = 0; run < 2; ++run)
  {
    NyDbObjectIdArray ids = candidates;
    db->purge(ids);
    ASSERT_EQ(2u, ids.length()) << "run " << run;
    EXPECT_EQ(softOnly, ids[0]) << "run " << run;
    EXPECT_EQ(unused, ids[1]) << "run " << run;
    EXPECT_EQ(0u, used.stub()->flags(NyDbStub::kReferencedMark | NyDbStub::kWrittenMark))
        << "the marks are gone after the purge";
  }
}

TEST_F(NyDbPurgeTest, CandidatesKeepEachOtherOnlyInTheArrayForm)
{
  const NyDbObjectId b = addRef(L"B", NyDbObjectId());
  const NyDbObjectId a = addRef(L"A", b);

  NyDbObjectIdArray ids;
  ids.append(a);
  ids.append(b);
  db->purge(ids);
  ASSERT_EQ(1u, ids.length());
  EXPECT_EQ(a, ids[0]) << "B is kept by A although nothing keeps A";

  auto graphPurge = [&]()
  {
    NyDbObjectIdGraph graph;
    for (const NyDbObjectId& id : {a, b})
    {
      NySmartPtr<NyDbObjectIdGraphNode> node(NyDbObjectIdGraphNode::desc()->create().get());
      node->setId(id);
      graph.addNode(node.get());
    }
    db->purge(graph);
    return graph.numNodes();
  };
  EXPECT_EQ(2, graphPurge()) << "nothing outside the candidates refers to A";
  addRef(L"C", a);
  EXPECT_EQ(0, graphPurge()) << "C keeps A, and A keeps B";
}

TEST_F(NyDbPurgeTest, CountingHardReferences)
{
  const NyDbObjectId layer = addLayer(L"COUNTED");
  const NyDbObjectId erased = addLayer(L"ERASED");
  addRef(L"one", layer);
  addRef(L"two", layer);
  addRef(L"soft", layer, true);
  addRef(L"gone", erased);
  erased.safeOpenObject(NyDb::kForWrite)->erase();

  NyDbObjectIdArray ids;
  ids.append(layer);
  ids.append(erased);
  NyUInt32 counters[2] = {5, 7};
  db->countHardReferences(ids, counters);
  EXPECT_EQ(7u, counters[0]) << "two hard pointers added to the 5 already there";
  EXPECT_EQ(7u, counters[1]) << "an erased id is not counted";
  db->countHardReferences(ids, nullptr);
}

TEST_F(NyDbPurgeTest, NothingToDo)
{
  NyDbObjectIdArray none;
  db->purge(none);
  EXPECT_TRUE(none.isEmpty());
  NyDbObjectIdGraph empty;
  db->purge(empty);
  EXPECT_EQ(0, empty.numNodes());
}
} // namespace

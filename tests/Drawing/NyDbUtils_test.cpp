// Tests of the database core's small routines: line-weight codes, records by table index,
// "ACAD" extended data appended to objects, and ids and stubs.
#include "NyDbDictionaryWithDefault.h"
#include "NyDbMlineStyle.h"
#include "NyDbPlaceHolder.h"
#include "NyDbUtils.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NyDbUtilsLineWeights, CodesAndWeights)
{
  struct Read
  {
    NyInt8 code;
    int weight;
  } reads[] = {{0, 0},   {7, 25},  {17, 100}, {23, 211}, {24, 0},  {28, -1},
               {29, -1}, {30, -2}, {31, -3},  {32, -1},  {-1, -1}, {127, -1}};
  for (const Read& r : reads)
    EXPECT_EQ(r.weight, nyDbLineWeightFromCode(r.code)) << int(r.code);

  struct Search
  {
    NyInt16 weight;
    NyUInt16 code;
  } searches[] = {{25, 7},  {0, 0},    {-1, 29},      {-2, 30},
                  {-3, 31}, {211, 23}, {212, 0xFFFF}, {1, 0xFFFF}};
  for (const Search& s : searches)
    EXPECT_EQ(s.code, nyDbCodeFromLineWeight(s.weight)) << s.weight;
}

class NyDbUtilsTest : public TablesTest
{
};

TEST_F(NyDbUtilsTest, RecordsByTableIndex)
{
  NyDbDatabaseImpl* impl = db->dbImpl();
  const NyDbObjectId fallback = impl->m_linetypeContinuousId;
  EXPECT_EQ(impl->m_layerZeroId, nyDbLayerIdAt(0, db.get(), fallback));
  EXPECT_EQ(fallback, nyDbLayerIdAt(1, db.get(), fallback)) << "one past the last record";
  EXPECT_EQ(fallback, nyDbLayerIdAt(-5, db.get(), fallback));
  EXPECT_EQ(impl->m_linetypeContinuousId, nyDbLinetypeIdAt(2, db.get()));

  EXPECT_EQ(0, nyDbLayerIndex(impl->m_layerZeroId, db.get()));
  EXPECT_EQ(2, nyDbLinetypeIndex(impl->m_linetypeContinuousId, db.get()));
  EXPECT_EQ(0xFFFF, nyDbLayerIndex(impl->m_linetypeContinuousId, db.get()));

  NyDbSymbolTablePtr layers = openTable(impl->m_layerTableId);
  EXPECT_EQ(0, nyDbSymbolRecordIndex(layers.get(), impl->m_layerZeroId));
  EXPECT_THROW(nyDbSymbolRecordIndex(layers.get(), impl->m_modelSpaceId), NyError_InvalidKey);
}

TEST_F(NyDbUtilsTest, AppendingAcadExtendedData)
{
  const NyDbObjectId id = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);

  NyResBufPtr first = NyResBuf::newRb(1000);
  first->setString(L"first");
  nyDbAppendZireXData(object.get(), first.get());
  NyResBufPtr second = NyResBuf::newRb(1070);
  second->setInt16(5);
  NyResBufPtr third = NyResBuf::newRb(1040);
  third->setDouble(2.5);
  second->setNext(third.get());
  nyDbAppendZireXData(object.get(), second.get());

  NyResBufPtr data = object->xData(L"ACAD");
  std::vector<int> codes;
  for (NyResBufPtr item = data; !item.isNull(); item = item->next())
    codes.push_back(item->restype());
  EXPECT_EQ((std::vector<int>{1001, 1000, 1070, 1040}), codes);
  EXPECT_EQ(NyString(L"ACAD"), data->getString());
  EXPECT_EQ(NyString(L"first"), data->next()->getString());
  EXPECT_EQ(5, data->next()->next()->getInt16());
}

TEST_F(NyDbUtilsTest, IdsAndStubs)
{
  NyDbDatabaseImpl* impl = db->dbImpl();
  NyDbObjectIdArray ids;
  ids.append(impl->m_layerZeroId);
  ids.append(NyDbObjectId());
  ids.append(impl->m_modelSpaceId);
  NyArray<NyDbStub*> stubs;
  stubs.append(nullptr); // replaced: the output takes the input's length
  stubs.append(nullptr);
  stubs.append(nullptr);
  stubs.append(nullptr);
  nyDbIdsToStubs(ids, stubs);
  ASSERT_EQ(3u, stubs.length());
  EXPECT_EQ(impl->m_layerZeroId.stub(), stubs[0]);
  EXPECT_EQ(nullptr, stubs[1]);
  NyDbObjectIdArray back;
  nyDbStubsToIds(stubs, back);
  ASSERT_EQ(3u, back.length());
  EXPECT_EQ(impl->m_modelSpaceId, back[2]);
  EXPECT_TRUE(back[1].isNull());
}

TEST_F(NyDbUtilsTest, PlotStyleNamesByIndex)
{
  NyDbDatabasePtr drawing = NyDbDatabase::createObject();
  EXPECT_TRUE(nyDbPlotStyleNameIdAt(0, drawing.get()).isNull()) << "no dictionary is made";

  drawing->initialize(0);
  NyDbObjectId dictionaryId = drawing->getPlotStyleNameDictionaryId(false);
  ASSERT_FALSE(dictionaryId.isNull());
  NyDbObjectId second;
  NyDbObjectId defaultId;
  {
    NySmartPtr<NyDbDictionaryWithDefault> names(dictionaryId.safeOpenObject(NyDb::kForWrite).get());
    ASSERT_FALSE(names.isNull());
    defaultId = names->defaultId();
    NyDbObjectPtr placeholder = NyDbPlaceHolder::desc()->create();
    second = names->setAt(NyString(L"Thin"), static_cast<NyDbObject*>(placeholder.get()));
  }
  EXPECT_FALSE(defaultId.isNull());
  EXPECT_EQ(second, nyDbPlotStyleNameIdAt(1, drawing.get())) << "entries in the order added";
  EXPECT_EQ(defaultId, nyDbPlotStyleNameIdAt(2, drawing.get()));
  EXPECT_EQ(defaultId, nyDbPlotStyleNameIdAt(-1, drawing.get()));
}

TEST_F(NyDbUtilsTest, TheStandardMultilineStyle)
{
  const NyDbObjectId linetype = db->dbImpl()->m_linetypeContinuousId;
  NySmartPtr<NyDbMlineStyle> style = nyDbNewStandardMlineStyle(linetype);
  EXPECT_EQ(NyString(L"Standard"), style->name());
  ASSERT_EQ(2, style->numElements());
  const double offsets[2] = {0.5, -0.5};
  for (int i = 0; i < 2; ++i)
  {
    double offset = 0;
    NyCmColor colour;
    NyDbObjectId elementLinetype;
    style->getElementAt(i, offset, colour, elementLinetype);
    EXPECT_EQ(offsets[i], offset) << "element " << i;
    EXPECT_TRUE(colour.isByLayer()) << "element " << i;
    EXPECT_EQ(linetype, elementLinetype) << "element " << i;
  }

  NyDbMlineStyle::rxUninit();
  try
  {
    nyDbNewStandardMlineStyle(linetype);
    ADD_FAILURE() << "a style was made without its class";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(NyString(L"NyDbNyDbMlineStyleis not loaded"), e.description());
  }
  NyDbMlineStyle::rxInit();
}

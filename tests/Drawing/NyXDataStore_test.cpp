// Tests of extended data: every item kind through result-buffer chains, DWG and DXF filing,
// application replacement and removal, the byte layout, the size limit and undo.
#include "DbObjectsTestSupport.h"
#include "NyAuditInfo.h"
#include "NyXDataStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds a chain item by item.
class ChainBuilder
{
public:
  ChainBuilder& add(int code, const NyString& text)
  {
    append(code)->setString(text);
    return *this;
  }
  ChainBuilder& add(int code, double value)
  {
    append(code)->setDouble(value);
    return *this;
  }
  ChainBuilder& addShort(NyInt16 value)
  {
    append(1070)->setInt16(value);
    return *this;
  }
  ChainBuilder& addLong(NyInt32 value)
  {
    append(1071)->setInt32(value);
    return *this;
  }
  ChainBuilder& addPoint(int code, const NyGePoint3d& p)
  {
    append(code)->setPoint3d(p);
    return *this;
  }
  ChainBuilder& addBinary(std::vector<NyUInt8> bytes)
  {
    NyBinaryData data;
    data.resize(static_cast<NyBinaryData::size_type>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
      data[static_cast<NyBinaryData::size_type>(i)] = bytes[i];
    append(1004)->setBinaryChunk(data);
    return *this;
  }
  NyResBufPtr head;

private:
  NyResBufPtr append(int code)
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    if (head.isNull())
      head = item;
    else
      head->last()->setNext(item.get());
    return item;
  }
};

// Every item kind once, for application APP.
NyResBufPtr everyKind()
{
  return ChainBuilder()
      .add(1001, NyString(L"APP"))
      .add(1000, NyString(L"text \u00e9\U0001F600"))
      .add(1002, NyString(L"{"))
      .add(1003, NyString(L"2A"))
      .addBinary({1, 2, 255})
      .add(1005, NyString(L"1A2B"))
      .addPoint(1010, NyGePoint3d(1, 2, 3))
      .addPoint(1011, NyGePoint3d(-1, 0.5, 9))
      .add(1040, 2.5)
      .add(1041, 0.125)
      .add(1042, -4.0)
      .addShort(-7)
      .addLong(123456789)
      .add(1002, NyString(L"}"))
      .head;
}
} // namespace

class NyXDataTest : public DbObjectsTest
{
protected:
  NyDbObjectId id;
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    id = addObject(db.get());
  }
};

TEST_F(NyXDataTest, EveryItemKindRoundTripsThroughTheObject)
{
  NyResBufPtr chain = everyKind();
  id.safeOpenObject(NyDb::kForWrite)->setXData(chain.get());
  NyResBufPtr back = id.safeOpenObject()->xData(NyString(L"app"));
  EXPECT_TRUE(NyResBuf::chainsEqual(chain.get(), back.get()));
  EXPECT_TRUE(id.safeOpenObject()->xData(NyString(L"OTHER")).isNull());
}

TEST_F(NyXDataTest, EveryItemKindRoundTripsThroughDwgAndDxfFilers)
{
  NyResBufPtr chain = everyKind();
  NyResBufPtr second = ChainBuilder().add(1001, NyString(L"SECOND")).addShort(1).head;
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    object->setXData(chain.get());
    object->setXData(second.get());
  }
  NyDbObjectPtr object = id.safeOpenObject();
  NyStaticRxObject<NyDbDwgCopyFiler> copy;
  object->dwgOut(&copy);
  copy.rewind();
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  loose->dwgIn(&copy);
  EXPECT_TRUE(NyResBuf::chainsEqual(object->xData().get(), loose->xData().get()));

  GroupDxfFiler dxf;
  object->impl()->dxfOutXData(&dxf);
  EXPECT_EQ(1001, dxf.codes().front());
  dxf.rewind();
  TestObjectPtr fromDxf(TestObject::make(), kNyRxObjAttach);
  fromDxf->impl()->dxfInXData(&dxf, true);
  EXPECT_TRUE(NyResBuf::chainsEqual(object->xData().get(), fromDxf->xData().get()));
  // All applications come back, each with its own 1001 item.
  int apps = 0;
  for (NyResBufPtr item = fromDxf->xData(); !item.isNull(); item = item->next())
    apps += item->restype() == 1001;
  EXPECT_EQ(2, apps);
}

TEST_F(NyXDataTest, ApplicationsCompareWithoutCaseAndAnEmptyGroupRemovesOne)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  object->setXData(ChainBuilder().add(1001, NyString(L"ACAD")).addShort(1).head.get());
  object->setXData(ChainBuilder().add(1001, NyString(L"acad")).addShort(2).head.get());
  NyResBufPtr back = object->xData();
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(2, back->next()->getInt16());
  EXPECT_TRUE(back->next()->next().isNull());
  object->setXData(ChainBuilder().add(1001, NyString(L"Acad")).head.get());
  EXPECT_TRUE(object->xData().isNull());
  EXPECT_THROW(object->setXData(ChainBuilder().addShort(1).head.get()), NyError);
}

TEST_F(NyXDataTest, ItemsHaveTheirFixedByteLayout)
{
  NyXDataStore::Bytes items;
  ChainBuilder chain;
  chain.add(1005, NyString(L"1A2B")).add(1002, NyString(L"}")).add(1000, NyString(L"abc"));
  for (NyResBufPtr item = chain.head; !item.isNull(); item = item->next())
    NyXDataStore::appendItem(items, item.get());
  const NyXDataStore::Bytes expected = {5, 0, 0, 0, 0,   0, 0,   0x1A, 0x2B, 2,
                                        1, 0, 3, 0, 'a', 0, 'b', 0,    'c',  0};
  EXPECT_EQ(expected, items);
  // Any non-zero control byte reads as a closing brace; a NaN double reads as 0.
  const NyXDataStore::Bytes odd = {2, 7, 40, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  NyResBufPtr read = NyXDataStore::readItems(odd.data(), odd.size());
  EXPECT_EQ(NyString(L"}"), read->getString());
  EXPECT_EQ(0.0, read->next()->getDouble());
  // A short payload is refused instead of read past the block.
  const NyXDataStore::Bytes cut = {71, 1, 2};
  EXPECT_THROW(NyXDataStore::readItems(cut.data(), cut.size()), NyError);
}

TEST_F(NyXDataTest, AnApplicationReachingTheLimitIsDropped)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  object->setXData(ChainBuilder().add(1001, NyString(L"BIG")).addShort(1).head.get());
  const struct
  {
    int items;
    bool kept;
  } cases[] = {{3275, true}, {3277, false}};
  for (const auto& c : cases)
  {
    ChainBuilder chain;
    chain.add(1001, NyString(L"BIG"));
    // 5 bytes per long item: 16375 bytes are kept, 16385 are too many.
    for (int i = 0; i < c.items; ++i)
      chain.addLong(i);
    object->setXData(chain.head.get());
    EXPECT_EQ(c.kept, !object->xData(NyString(L"BIG")).isNull()) << c.items * 5 << " bytes";
  }
}

TEST_F(NyXDataTest, SetXDataIsUndoneAndRedone)
{
  id.safeOpenObject(NyDb::kForWrite)
      ->setXData(ChainBuilder().add(1001, NyString(L"APP")).addShort(1).head.get());
  db->startUndoRecord();
  id.safeOpenObject(NyDb::kForWrite)
      ->setXData(ChainBuilder().add(1001, NyString(L"APP")).addShort(2).head.get());
  db->undo();
  EXPECT_EQ(1, id.safeOpenObject()->xData()->next()->getInt16());
  db->redo();
  EXPECT_EQ(2, id.safeOpenObject()->xData()->next()->getInt16());
}

TEST_F(NyXDataTest, FileApplicationsOf32768BytesOrMoreAreDropped)
{
  for (NyUInt16 length : {32767, 32768})
  {
    NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_1032);
    file.wrInt16(static_cast<NyInt16>(length));
    // An application reference that names nothing becomes "_APP" and a counter.
    file.wrHardPointerId(NyDbObjectId());
    NyXDataStore::Bytes items;
    while ((length - items.size()) % 3 != 0)
      items.insert(items.end(), {2, 0});
    while (items.size() < length)
      items.insert(items.end(), {70, 1, 0});
    file.wrBytes(items.data(), length);
    file.wrInt16(0);
    file.rewind();
    TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
    loose->impl()->dwgInXData(&file);
    EXPECT_EQ(length < 32768, !loose->xData(NyString(L"_APP0")).isNull()) << length;
  }
}

TEST_F(NyXDataTest, AuditRepairsBracesHugeValuesAndDanglingHandles)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  const NyDbObjectId listener = addObject(db.get());
  const struct
  {
    const char* what;
    NyResBufPtr chain;
    int errors;
    bool keptAfterFix;
  } cases[] = {
      {"unpaired braces",
       ChainBuilder()
           .add(1001, NyString(L"A"))
           .add(1002, NyString(L"{"))
           .add(1002, NyString(L"{"))
           .add(1002, NyString(L"}"))
           .head,
       1, false},
      {"huge double",
       ChainBuilder().add(1001, NyString(L"A")).add(1040, 1e150).add(1041, 9.9e99).head, 1, true},
      {"huge point",
       ChainBuilder().add(1001, NyString(L"A")).addPoint(1010, NyGePoint3d(1, 1e120, -1e101)).head,
       1, true},
      {"dangling handle",
       ChainBuilder()
           .add(1001, NyString(L"A"))
           .add(1005, NyString(L"FFFFF"))
           .add(1005, listener.getHandle().ascii())
           .head,
       1, true},
      {"clean", ChainBuilder().add(1001, NyString(L"A")).addShort(3).head, 0, true},
  };
  for (const auto& c : cases)
  {
    object->setXData(c.chain.get());
    NyAuditInfo check;
    object->impl()->audit(object.get(), &check);
    EXPECT_EQ(c.errors, check.numErrors()) << c.what;
    EXPECT_EQ(0, check.numFixes()) << c.what;
    NyAuditInfo fix;
    fix.setFixErrors(true);
    object->impl()->audit(object.get(), &fix);
    EXPECT_EQ(c.errors, fix.numFixes()) << c.what;
    NyAuditInfo again;
    object->impl()->audit(object.get(), &again);
    EXPECT_EQ(0, again.numErrors()) << c.what;
    EXPECT_EQ(c.keptAfterFix, !object->xData(NyString(L"A")).isNull()) << c.what;
  }
  object->setXData(ChainBuilder().add(1001, NyString(L"A")).add(1040, 1e150).head.get());
  NyAuditInfo fix;
  fix.setFixErrors(true);
  object->impl()->audit(object.get(), &fix);
  EXPECT_EQ(0.0, object->xData(NyString(L"A"))->next()->getDouble());
}

TEST_F(NyXDataTest, AuditDropsDeadReactorsAndAWrongExtensionDictionary)
{
  const NyDbObjectId root = addObject(db.get());
  db->dbImpl()->m_namedObjectsDictId = root;
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  object->impl()->m_persistentReactors.append(db->getNyDbObjectId(NyDbHandle(0xABCD), true));
  object->impl()->m_extDictId = root;
  NyAuditInfo fix;
  fix.setFixErrors(true);
  object->impl()->audit(object.get(), &fix);
  EXPECT_EQ(2, fix.numErrors());
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_TRUE(object->impl()->m_persistentReactors.isEmpty());
  EXPECT_TRUE(object->impl()->m_extDictId.isNull());
}

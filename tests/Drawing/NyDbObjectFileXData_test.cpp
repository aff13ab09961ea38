// Tests of extended data through drawing-file filers: applications filed as their APPID
// records, strings in the pre-AC1021 form for older versions, and applications whose record is
// missing recreated as "_APP" and the handle.
#include "DbObjectsTestSupport.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbViewport.h"
#include "NyXDataStore.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class NyDbObjectFileXDataTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db->dbImpl()->m_regAppTableId = addTable<NyDbRegAppTable>();
    appId = addRecord<NyDbRegAppTableRecord>(db->getRegAppTableId(), L"MyApp");
    objectId = addObject(db.get());
    NyResBufPtr head = NyResBuf::newRb(1001);
    head->setString(NyString(L"myapp"));
    NyResBufPtr text = NyResBuf::newRb(1000);
    text->setString(NyString(L"abc"));
    NyResBufPtr number = NyResBuf::newRb(1070);
    number->setInt16(7);
    head->setNext(text.get());
    text->setNext(number.get());
    objectId.safeOpenObject(NyDb::kForWrite)->setXData(head.get());
  }
  NyString chainText(const NyDbObject* object, const wchar_t* app)
  {
    NyResBufPtr chain = object->xData(NyString(app));
    if (chain.isNull()) return NyString(L"none");
    NyString text = chain->getString();
    for (NyResBufPtr item = chain->next(); !item.isNull(); item = item->next())
      text += item->restype() == 1070 ? NyString(L"|7") : NyString(L"|") + item->getString();
    return text;
  }

  NyDbObjectId appId, objectId;
};

TEST_F(NyDbObjectFileXDataTest, StringsTakeTheFormOfTheFilesVersion)
{
  const struct
  {
    int version;
    NyInt16 length;
  } cases[] = {{NyDb::kDHL_1800, 1 + 2 + 1 + 3 + 1 + 2}, {NyDb::kDHL_1021, 1 + 2 + 6 + 1 + 2}};
  for (const auto& c : cases)
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, c.version);
    filer.setDatabase(db.get());
    objectId.safeOpenObject()->impl()->dwgOutXData(&filer);
    filer.rewind();
    EXPECT_EQ(c.length, filer.rdInt16()) << c.version;
    // The application goes out as its record.
    EXPECT_EQ(appId, filer.rdHardPointerId()) << c.version;

    filer.rewind();
    TestObjectPtr back(TestObject::make(), kNyRxObjAttach);
    db->addNyDbObject(back.get());
    back->impl()->dwgInXData(&filer);
    EXPECT_EQ(filer.stream()->length(), filer.tell());
    // It comes back under the record's own spelling.
    EXPECT_EQ(NyString(L"MyApp|abc|7"), chainText(back.get(), L"MyApp")) << c.version;
  }
}

TEST_F(NyDbObjectFileXDataTest, AReferenceToNoApplicationCreatesOne)
{
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1032);
  filer.setDatabase(db.get());
  const NyUInt8 items[] = {70, 7, 0};
  // Not an application record, then no record at all.
  for (const NyDbObjectId& id : {objectId, NyDbObjectId()})
  {
    filer.wrInt16(3);
    filer.wrHardPointerId(id);
    filer.wrBytes(items, 3);
  }
  filer.wrInt16(0);
  filer.rewind();
  TestObjectPtr back(TestObject::make(), kNyRxObjAttach);
  db->addNyDbObject(back.get());
  back->impl()->dwgInXData(&filer);
  const NyString named = NyString(L"_APP") + objectId.getHandle().ascii();
  EXPECT_EQ(named + NyString(L"|7"), chainText(back.get(), named.c_str()));
  EXPECT_EQ(NyString(L"_APP0|7"), chainText(back.get(), L"_APP0"));
  NyDbSymbolTablePtr table = openTable(db->getRegAppTableId());
  EXPECT_TRUE(table->has(named));
  EXPECT_TRUE(table->has(L"_APP0"));
}

namespace
{
// A counting filer that notes the hard pointers it is given.
class CountingFiler : public VersionDwgFiler
{
public:
  CountingFiler() : VersionDwgFiler(NyDb::kFilerPurge, NyDb::kDHL_1032) {}
  void wrHardPointerId(const NyDbObjectId& id) override
  {
    counted.push_back(id);
    VersionDwgFiler::wrHardPointerId(id);
  }
  std::vector<NyDbObjectId> counted;
};

NyResBufPtr handleItems(const wchar_t* app, const NyDbObjectId& layer, const NyDbObjectId& other)
{
  NyResBufPtr head = NyResBuf::newRb(1001);
  head->setString(NyString(app));
  NyResBufPtr a = NyResBuf::newRb(1003), b = NyResBuf::newRb(1005);
  a->setString(layer.getHandle().ascii());
  b->setString(other.getHandle().ascii());
  head->setNext(a.get());
  a->setNext(b.get());
  return head;
}
} // namespace

TEST_F(NyDbObjectFileXDataTest, CountingFilersHearTheObjectsTheHandlesName)
{
  addRecord<NyDbRegAppTableRecord>(db->getRegAppTableId(), L"ACAD");
  const NyDbObjectId layer = db->dbImpl()->m_layerZeroId;
  const NyDbObjectId other = addObject(db.get());
  NySmartPtr<NyDbViewport> viewport(new NyDbViewport(), kNyRxObjAttach);
  db->addNyDbObject(viewport.get());
  NyResBufPtr acad = handleItems(L"ACAD", layer, other);
  NyResBufPtr mine = handleItems(L"MyApp", layer, other);
  acad->last()->setNext(mine.get());
  viewport->setXData(acad.get());
  {
    NyStaticRxObject<CountingFiler> filer;
    viewport->dwgOut(&filer);
    // The viewport's own "ACAD" data is not counted.
    EXPECT_EQ(1, std::count(filer.counted.begin(), filer.counted.end(), other));
    EXPECT_EQ(1, std::count(filer.counted.begin(), filer.counted.end(), layer));
  }
  NyDbObjectPtr object = objectId.safeOpenObject(NyDb::kForWrite);
  object->setXData(handleItems(L"ACAD", layer, other).get());
  NyStaticRxObject<CountingFiler> filer;
  object->dwgOut(&filer);
  EXPECT_EQ(1, std::count(filer.counted.begin(), filer.counted.end(), other));
}

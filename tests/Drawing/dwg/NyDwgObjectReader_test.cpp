// Tests of reading one object record: record checks, objects by class and handle, proxies for
// classes that ask for one, audit reports, nesting and data left unread.
#include "../DrawingTestSupport.h"
#include "DwgStreamTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgClassMap.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppProgressMeter.h"
#include "NyDbHostAppServices.h"
#include "NyDwgFileStream.h"
#include "NyErrorContext.h"
#include "NyErrorContextWithId.h"
#include "NyFlatMemStream.h"
#include "NyStreamWithCrc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// An object that reads its number and then asks to become a proxy.
class AsksForProxy : public TestObject
{
public:
  NY_DECLARE_MEMBERS(AsksForProxy);
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    filer->rdInt32();
    return eMakeMeProxy;
  }
};
NY_DB_CONS_DEFINE_MEMBERS(AsksForProxy, TestObject, L"AsksForProxy", 0, 0, 0, L"", L"", 0)

// An entity that asks to become a proxy before it reads anything.
class EntityAsksForProxy : public TestEntity
{
public:
  NY_DECLARE_MEMBERS(EntityAsksForProxy);
  NyResult dwgInFields(NyDbDwgFiler*) override { return eMakeMeProxy; }
};
NY_DB_CONS_DEFINE_MEMBERS(EntityAsksForProxy, TestEntity, L"EntityAsksForProxy", 0, 0, 0, L"", L"",
                          0)

// The proxies: the object one reads the record as a TestObject does; the entity one reads
// nothing.
class StandInObject : public TestObject
{
public:
  NY_DECLARE_MEMBERS(StandInObject);
};
NY_DB_CONS_DEFINE_MEMBERS(StandInObject, TestObject, NyDbNames::kProxyObjectClass, 0, 0, 0, L"",
                          L"", 0)

class StandInEntity : public TestEntity
{
public:
  NY_DECLARE_MEMBERS(StandInEntity);
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    filer->rdInt32();
    filer->rdString();
    return eOk;
  }
};
NY_DB_CONS_DEFINE_MEMBERS(StandInEntity, TestEntity, NyDbNames::kProxyEntityClass, 0, 0, 0, L"",
                          L"", 0)

// Reads the number only, leaving the text of its record.
class ReadsHalf : public TestObject
{
public:
  NY_DECLARE_MEMBERS(ReadsHalf);
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    filer->rdInt32();
    return eOk;
  }
};
NY_DB_CONS_DEFINE_MEMBERS(ReadsHalf, TestObject, L"ReadsHalf", 0, 0, 0, L"", L"", 0)

// Reads past the end of its record's data.
class ReadsTooMuch : public TestObject
{
public:
  NY_DECLARE_MEMBERS(ReadsTooMuch);
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    TestObject::dwgInFields(filer);
    filer->rdDouble();
    return eOk;
  }
};
NY_DB_CONS_DEFINE_MEMBERS(ReadsTooMuch, TestObject, L"ReadsTooMuch", 0, 0, 0, L"", L"", 0)

// Reads its number, lets another object be read meanwhile (as an owner opened from here would
// be), then reads its text.
class ReadsAroundAnother : public TestObject
{
public:
  NY_DECLARE_MEMBERS(ReadsAroundAnother);
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    readValue = filer->rdInt32();
    if (meanwhile) meanwhile();
    readText = filer->rdString();
    return eOk;
  }
  static std::function<void()> meanwhile;
  int readValue = 0;
  NyString readText;
};
std::function<void()> ReadsAroundAnother::meanwhile;
NY_DB_CONS_DEFINE_MEMBERS(ReadsAroundAnother, TestObject, L"ReadsAroundAnother", 0, 0, 0, L"", L"",
                          0)

namespace
{
typedef std::vector<NyUInt8> Bytes;

class RecordingAudit : public NyAuditInfo
{
public:
  void printError(const NyString& name, const NyString& value, const NyString&,
                  const NyString& defaultValue) override
  {
    reports.push_back({name, value, defaultValue});
  }
  struct Report
  {
    NyString name, value, defaultValue;
  };
  std::vector<Report> reports;
};

class TestReader : public NyDwgInController
{
public:
  NyAuditInfo* auditInfo() const override { return audit; }
  NyAuditInfo* audit = nullptr;
};

struct Record
{
  int type;
  NyUInt64 handle;
  bool entity;
  int value;
  const wchar_t* text;
};

class NyDwgObjectReaderTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    AsksForProxy::rxInit();
    EntityAsksForProxy::rxInit();
    StandInObject::rxInit();
    StandInEntity::rxInit();
    ReadsHalf::rxInit();
    ReadsAroundAnother::rxInit();
    ReadsTooMuch::rxInit();
    db = NyDbDatabase::createObject();
    // Class numbers 500 to 506.
    for (NyRxClass* cls :
         {TestObject::desc(), AsksForProxy::desc(), EntityAsksForProxy::desc(), ReadsHalf::desc(),
          TestEntity::desc(), ReadsAroundAnother::desc(), ReadsTooMuch::desc()})
      db->dbImpl()->m_classDictionary.putAt(cls->name(), cls);
    reader.setDatabase(db.get());
  }
  void TearDown() override
  {
    db = nullptr;
    ReadsAroundAnother::meanwhile = nullptr;
    ReadsTooMuch::rxUninit();
    ReadsAroundAnother::rxUninit();
    ReadsHalf::rxUninit();
    StandInEntity::rxUninit();
    StandInObject::rxUninit();
    EntityAsksForProxy::rxUninit();
    AsksForProxy::rxUninit();
    DrawingTest::TearDown();
  }

  // The object data of a record in the layout of the version: type, data size (22 to 27), own
  // handle, no extended data, no graphics (entities), the data size (up to 21), number and text.
  NyBinaryData objectData(int version, const Record& r)
  {
    NyStaticRxObject<TestDwgController> controller(version);
    NyBinaryData data, handles;
    NyStaticRxObject<NyDwgFileSplitStream> s;
    s.attachForWriteSplit(&data, &handles, &controller);
    s.writeType(static_cast<NyUInt16>(r.type));
    if (version >= NyDb::kDHL_1500) s.beginSizedData();
    s.wrDbHandle(NyDbHandle(r.handle));
    s.wrInt16(0);
    if (r.entity) s.wrBool(false);
    if (version < NyDb::kDHL_1500) s.beginSizedData();
    s.wrInt32(r.value);
    s.wrString(r.text);
    s.close();
    return data;
  }
  // Appends the record at the end of the file: size word, data, CRC-16 from 0xC0C1. Answers
  // the record's address.
  NyUInt32 appendRecord(const NyBinaryData& data, bool damageCrc = false)
  {
    const NyUInt32 address = static_cast<NyUInt32>(file.size());
    Bytes record = {NyUInt8(data.length()), NyUInt8(data.length() >> 8)};
    record.insert(record.end(), data.begin(), data.end());
    NyUInt16 crc = nyDwgCrc16(0xC0C1, record.data(), record.size());
    if (damageCrc) crc ^= 0x0100;
    record.push_back(NyUInt8(crc));
    record.push_back(NyUInt8(crc >> 8));
    file.insert(file.end(), record.begin(), record.end());
    return address;
  }
  // The reader over the file as it is, through a CRC stream, at the version.
  void open(int version)
  {
    reader.setDwgVersion(version, 0);
    flat = NyFlatMemStream::createNew(file.data(), file.size());
    crcStream = NyStreamWithCrc16::createNew(flat.get());
    reader.setStream(crcStream.get());
    reader.objectMapAddress = static_cast<NyUInt32>(file.size());
  }
  NyDbObjectPtr load(NyUInt32 address)
  {
    NyStaticRxObject<NyDwgFileSplitStream> stream;
    return reader.loadObjectAt(stream, address);
  }
  NyDbObjectId idOf(NyUInt64 handle) { return db->getNyDbObjectId(NyDbHandle(handle), true); }

  NySmartPtr<NyDbDatabase> db;
  NyStaticRxObject<TestReader> reader;
  Bytes file = Bytes(16, 0); // records start after a few bytes of something else
  NyStreamBufPtr flat;
  NyStreamBufPtr crcStream;
};

TEST_F(NyDwgObjectReaderTest, RecordsOfEachLayoutReadTheirObject)
{
  for (int version :
       {NyDb::kDHL_1012, NyDb::kDHL_1014, NyDb::kDHL_1015, NyDb::kDHL_1800, NyDb::kDHL_1021})
  {
    SCOPED_TRACE(testing::Message() << "version " << version);
    file.resize(16);
    const NyUInt64 handle = 0x30 + version;
    NyDbObjectId id = idOf(handle);
    NyUInt32 address = appendRecord(objectData(version, {500, handle, false, 42, L"forty-two"}));
    open(version);
    NyDbObjectPtr object = load(address);
    ASSERT_FALSE(object.isNull());
    TestObject* test = TestObject::cast(object.get());
    ASSERT_NE(nullptr, test);
    EXPECT_EQ(42, test->value());
    EXPECT_EQ(NyString(L"forty-two"), test->text());
    EXPECT_EQ(id, object->objectId());
    EXPECT_EQ(object.get(), id.stub()->object());
    EXPECT_TRUE(reader.improperlyReadObjects().isEmpty());
    EXPECT_EQ(0u, reader.nestingDepth());
  }
}

TEST_F(NyDwgObjectReaderTest, AddressAtTheObjectMapGivesNothing)
{
  appendRecord(objectData(NyDb::kDHL_1015, {500, 0x40, false, 1, L""}));
  open(NyDb::kDHL_1015);
  EXPECT_TRUE(load(reader.objectMapAddress).isNull());
  RecordingAudit audit;
  reader.audit = &audit;
  EXPECT_TRUE(load(reader.objectMapAddress + 5).isNull());
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(0, audit.numFixes());
  ASSERT_EQ(1u, audit.reports.size());
  EXPECT_EQ(nyDbHostMessage(db.get(), 812), audit.reports[0].defaultValue);
}

TEST_F(NyDwgObjectReaderTest, DamagedRecords)
{
  idOf(0x41);
  const NyUInt32 badCrc =
      appendRecord(objectData(NyDb::kDHL_1015, {500, 0x41, false, 1, L"x"}), true);
  // A size word that claims more than the file holds.
  const NyUInt32 tooLong = static_cast<NyUInt32>(file.size());
  file.insert(file.end(), {0xF0, 0x00, 0x01, 0x02});
  open(NyDb::kDHL_1015);
  EXPECT_EQ(eDwgCRCError, errorOf([&] { load(badCrc); }));
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { load(tooLong); }));
  EXPECT_EQ(0u, reader.nestingDepth());
  EXPECT_TRUE(idOf(0x41).stub()->slot() == nullptr);

  // With audit information the faults are reported and the load goes on.
  RecordingAudit audit;
  reader.audit = &audit;
  EXPECT_TRUE(load(badCrc).isNull());
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  ASSERT_EQ(1u, audit.reports.size());
  EXPECT_EQ(nyDbHostMessage(db.get(), 573), audit.reports[0].defaultValue);
  EXPECT_TRUE(load(tooLong).isNull());
  EXPECT_EQ(3, audit.numErrors()); // the size, then the record that is then too short
}

TEST_F(NyDwgObjectReaderTest, HandlesAndTypesWithoutObjects)
{
  // No id for the handle: no object, no error.
  NyUInt32 unknown = appendRecord(objectData(NyDb::kDHL_1015, {500, 0x777, false, 1, L""}));
  idOf(0x50);
  idOf(0x51);
  idOf(0x52);
  NyUInt32 noType = appendRecord(objectData(NyDb::kDHL_1015, {0, 0x50, false, 1, L""}));
  NyUInt32 badType = appendRecord(objectData(NyDb::kDHL_1015, {300, 0x51, false, 1, L""}));
  NyUInt32 missingClass = appendRecord(objectData(NyDb::kDHL_1015, {520, 0x52, false, 1, L""}));
  open(NyDb::kDHL_1015);
  EXPECT_TRUE(load(unknown).isNull());
  EXPECT_TRUE(db->getNyDbObjectId(NyDbHandle(0x777)).isNull());
  EXPECT_EQ(eInvalidInput, errorOf([&] { load(noType); }));
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { load(badType); }));
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { load(missingClass); }));

  // Types 54 and 55 without a class give nothing quietly.
  if (!nyDbBuiltInClassTable()->registeredSlot(54))
  {
    idOf(0x53);
    file.resize(16);
    NyUInt32 type54 = appendRecord(objectData(NyDb::kDHL_1015, {54, 0x53, false, 1, L""}));
    open(NyDb::kDHL_1015);
    EXPECT_EQ(eOk, errorOf([&] { EXPECT_TRUE(load(type54).isNull()); }));
  }
}

TEST_F(NyDwgObjectReaderTest, ClassesThatAskForAProxy)
{
  NyDbObjectId objectId = idOf(0x60);
  NyDbObjectId entityId = idOf(0x61);
  NyUInt32 object = appendRecord(objectData(NyDb::kDHL_1015, {501, 0x60, false, 7, L"seven"}));
  NyUInt32 entity = appendRecord(objectData(NyDb::kDHL_1015, {502, 0x61, true, 8, L"eight"}));
  open(NyDb::kDHL_1015);

  // The proxy reads the same bits again from the common data on.
  NyDbObjectPtr proxy = load(object);
  ASSERT_FALSE(proxy.isNull());
  EXPECT_EQ(StandInObject::desc(), proxy->isA());
  EXPECT_EQ(7, TestObject::cast(proxy.get())->value());
  EXPECT_EQ(NyString(L"seven"), TestObject::cast(proxy.get())->text());
  EXPECT_EQ(proxy.get(), objectId.stub()->object());

  NyDbObjectPtr proxyEntity = load(entity);
  ASSERT_FALSE(proxyEntity.isNull());
  EXPECT_EQ(StandInEntity::desc(), proxyEntity->isA());
  EXPECT_EQ(proxyEntity.get(), entityId.stub()->object());
  EXPECT_TRUE(reader.improperlyReadObjects().isEmpty());
}

TEST_F(NyDwgObjectReaderTest, DataLeftUnreadIsReported)
{
  NyDbObjectId id = idOf(0x70);
  NyUInt32 address = appendRecord(objectData(NyDb::kDHL_1015, {503, 0x70, false, 3, L"left"}));
  open(NyDb::kDHL_1015);
  NyDbObjectPtr object = load(address);
  ASSERT_FALSE(object.isNull());
  ASSERT_EQ(1u, reader.improperlyReadObjects().length());
  EXPECT_EQ(id, reader.improperlyReadObjects()[0]);
}

// An object whose reading fails is taken out of its id; the error names the object and chains
// the cause.
TEST_F(NyDwgObjectReaderTest, FailedObjectLeavesItsId)
{
  NyDbObjectId id = idOf(0x80);
  NyUInt32 address = appendRecord(objectData(NyDb::kDHL_1015, {506, 0x80, false, 3, L"abc"}));
  open(NyDb::kDHL_1015);
  try
  {
    load(address);
    FAIL() << "a short record loaded";
  }
  catch (const NyError_WithId& e)
  {
    EXPECT_EQ(eDwgObjectImproperlyRead, e.code());
    EXPECT_EQ(id, e.objectId());
    ASSERT_NE(nullptr, e.context()->previousError());
  }
  EXPECT_EQ(nullptr, id.stub()->slot());
  EXPECT_EQ(0u, reader.nestingDepth());
}

TEST_F(NyDwgObjectReaderTest, NestedReadsUseTheirOwnBuffers)
{
  NyDbObjectId outerId = idOf(0x90);
  NyDbObjectId innerId = idOf(0x91);
  NyUInt32 outer = appendRecord(objectData(NyDb::kDHL_1015, {505, 0x90, false, 9, L"outer"}));
  NyUInt32 inner =
      appendRecord(objectData(NyDb::kDHL_1015, {500, 0x91, false, 10, L"a longer inner text"}));
  open(NyDb::kDHL_1015);
  NyDbObjectPtr innerObject;
  NyUInt32 depthMeanwhile = 0;
  ReadsAroundAnother::meanwhile = [&]
  {
    depthMeanwhile = reader.nestingDepth();
    innerObject = load(inner);
  };
  NyDbObjectPtr outerObject = load(outer);
  ASSERT_FALSE(outerObject.isNull());
  ASSERT_FALSE(innerObject.isNull());
  EXPECT_EQ(1u, depthMeanwhile);
  auto* read = ReadsAroundAnother::cast(outerObject.get());
  EXPECT_EQ(9, read->readValue);
  EXPECT_EQ(NyString(L"outer"), read->readText);
  EXPECT_EQ(NyString(L"a longer inner text"), TestObject::cast(innerObject.get())->text());
  EXPECT_EQ(innerId, innerObject->objectId());
  EXPECT_EQ(outerId, outerObject->objectId());
  EXPECT_EQ(0u, reader.nestingDepth());
}

} // namespace

namespace
{
// With audit information every fault of a record is one report, and the load goes on.
TEST_F(NyDwgObjectReaderTest, AuditReportsOfRecordFaults)
{
  idOf(0xA0);
  NyUInt32 unknownHandle = appendRecord(objectData(NyDb::kDHL_1015, {500, 0x999, false, 1, L""}));
  NyUInt32 failing = appendRecord(objectData(NyDb::kDHL_1015, {506, 0xA0, false, 1, L"x"}));
  open(NyDb::kDHL_1015);
  RecordingAudit audit;
  reader.audit = &audit;
  const struct
  {
    NyUInt32 address;
    unsigned defaultValue;
  } cases[] = {{unknownHandle, 786}, {failing, 573}};
  int reports = 0;
  for (const auto& c : cases)
  {
    EXPECT_TRUE(load(c.address).isNull()) << "address " << c.address;
    ++reports;
    ASSERT_EQ(size_t(reports), audit.reports.size());
    EXPECT_EQ(nyDbHostMessage(db.get(), 506), audit.reports.back().name);
    EXPECT_EQ(nyDbHostMessage(db.get(), c.defaultValue), audit.reports.back().defaultValue);
    EXPECT_EQ(reports, audit.numErrors());
    EXPECT_EQ(reports, audit.numFixes());
  }
  // The failing object's report carries the error's full text, its cause chained after it.
  const NyString head =
      NyError_WithId(eDwgObjectImproperlyRead, idOf(0xA0), L"ReadsTooMuch").description();
  EXPECT_EQ(head, audit.reports.back().value.left(head.getLength()));
  EXPECT_GT(audit.reports.back().value.getLength(), head.getLength());
  EXPECT_EQ(nullptr, idOf(0xA0).stub()->slot());
}
} // namespace

namespace
{
class CountingMeter : public NyDbHostAppProgressMeter
{
public:
  void start(const NyString&) override {}
  void stop() override {}
  void meterProgress() override { ++steps; }
  void setLimit(int) override {}
  int steps = 0;
};

// Every record read advances the load's progress meter once, also one that gives no object.
TEST_F(NyDwgObjectReaderTest, EachRecordAdvancesTheMeter)
{
  idOf(0xB0);
  NyUInt32 good = appendRecord(objectData(NyDb::kDHL_1015, {500, 0xB0, false, 1, L""}));
  NyUInt32 unknown = appendRecord(objectData(NyDb::kDHL_1015, {500, 0xB99, false, 1, L""}));
  open(NyDb::kDHL_1015);
  CountingMeter meter;
  reader.beginLoad(db.get(), &meter);
  EXPECT_FALSE(load(good).isNull());
  EXPECT_TRUE(load(unknown).isNull());
  EXPECT_EQ(2, meter.steps);
  db->setFileLoader(nullptr);
}
} // namespace

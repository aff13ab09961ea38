// Tests of the drawing's class list by DWG class number and of the DWG classes section.
#include "DrawingTestSupport.h"
#include "NyDbDwgClasses.h"
#include "NyDbEntity.h"
#include "NyProxyClass.h"
#include "NyRxRegistry.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}

// A record as the section holds it.
struct Record
{
  int number;
  NyInt16 proxyFlags;
  std::wstring appName, className, dxfName;
  bool wasProxy;
  NyInt16 itemClassId;
  NyInt32 instanceCount, dwgVersion, maintenanceVersion;
};

// Keeps the classes a section hands over.
class Collector : public NyDwgClassesLoader
{
public:
  void addClass(NyProxyClass* record, int classNumber) override
  {
    classes.push_back(NySmartPtr<NyProxyClass>(record));
    numbers.push_back(classNumber);
  }
  std::vector<NySmartPtr<NyProxyClass>> classes;
  std::vector<int> numbers;
};

NySmartPtr<NyProxyClass> proxyClass(const wchar_t* name, bool entity, NyUInt32 instances)
{
  NySmartPtr<NyProxyClass> proxy = NyRxObjectImpl<NyProxyClass>::createObject();
  proxy->setClassName(name);
  proxy->setDxfName(L"PROXYDXF");
  proxy->setAppName(L"ProxyApp");
  proxy->setProxyFlags(0x8001);
  proxy->setDwgVersion(27, 3);
  proxy->setIsEntity(entity);
  proxy->setInstanceCount(instances);
  return proxy;
}

class NyDbDwgClassesTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    filer.control.db = db.get();
  }
  void TearDown() override
  {
    db = nullptr;
    for (NyRxClass* desc : registered)
      nyDeleteRxClass(desc);
    DrawingTest::TearDown();
  }

  NyRxClassesDictionaryImpl& classes()
  {
    return NyDbDatabaseImpl::getImpl(db.get())->m_classDictionary;
  }
  NyDbDatabaseImpl* impl() { return NyDbDatabaseImpl::getImpl(db.get()); }

  // A registered run-time class, removed at the end of the test.
  NyRxClass* registerClass(const wchar_t* name, const NyRxClass* parent, int proxyFlags)
  {
    NyRxClass* desc = nyNewRxClass(NyString(name), parent, nullptr, 25, 7, proxyFlags,
                                   NyString(L"REGDXF"), NyString(L"RegApp"));
    registered.push_back(desc);
    return desc;
  }

  std::vector<Record> writeAndParse(int version, int* maximum)
  {
    filer.control.version = version;
    filer.rewind();
    writeDwgClasses(&filer);
    const NyUInt64 end = filer.tell();
    filer.rewind();
    std::vector<Record> records;
    if (version >= NyDb::kDHL_1800a)
    {
      *maximum = filer.rdInt32();
      EXPECT_TRUE(filer.rdBool());
    }
    while (filer.tell() < end)
    {
      Record r{};
      r.number = filer.rdInt16();
      r.proxyFlags = filer.rdInt16();
      r.appName = text(filer.rdString());
      r.className = text(filer.rdString());
      r.dxfName = text(filer.rdString());
      r.wasProxy = filer.rdBool();
      r.itemClassId = filer.rdInt16();
      if (version >= NyDb::kDHL_1800a)
      {
        r.instanceCount = filer.rdInt32();
        r.dwgVersion = filer.rdInt32();
        r.maintenanceVersion = filer.rdInt32();
        EXPECT_EQ(0, filer.rdInt32());
        EXPECT_EQ(0, filer.rdInt32());
      }
      records.push_back(r);
    }
    return records;
  }

  NyDbDatabasePtr db;
  TestDwgFiler filer;
  std::vector<NyRxClass*> registered;
};
} // namespace

TEST_F(NyDbDwgClassesTest, ClassNumbersAndProxyTypes)
{
  NySmartPtr<NyProxyClass> a = proxyClass(L"A", false, 1);
  NySmartPtr<NyProxyClass> b = proxyClass(L"B", true, 1);
  classes().putAt(NyString(L"A"), a.get());
  classes().putAt(NyString(L"B"), b.get());
  EXPECT_EQ(a.get(), impl()->classAt(500));
  EXPECT_EQ(b.get(), impl()->classAt(501));
  for (int number : {499, 0, 502, -1})
    EXPECT_EQ(nullptr, impl()->classAt(number)) << number;
  EXPECT_EQ(2u, impl()->numClasses());

  EXPECT_EQ(499, NyDbDatabaseImpl::proxyTypeNumber(a.get()));
  EXPECT_EQ(498, NyDbDatabaseImpl::proxyTypeNumber(b.get())) << "the proxy's entity flag";
  NyRxClass* entityClass = registerClass(L"AcDbCustomEntity", NyDbEntity::desc(), 0);
  NyRxClass* objectClass = registerClass(L"AcDbCustomObject", NyDbObject::desc(), 0);
  EXPECT_EQ(498, NyDbDatabaseImpl::proxyTypeNumber(entityClass));
  EXPECT_EQ(499, NyDbDatabaseImpl::proxyTypeNumber(objectClass));

  EXPECT_TRUE(NyDbDatabaseImpl::isClassUnregistered(a.get()));
  EXPECT_FALSE(NyDbDatabaseImpl::isClassUnregistered(objectClass));
}

TEST_F(NyDbDwgClassesTest, NewerFilesNameTheHighestClassPresent)
{
  NySmartPtr<NyProxyClass> a = proxyClass(L"AcDbA", false, 4);
  NySmartPtr<NyProxyClass> b = proxyClass(L"AcDbB", true, 2);
  NySmartPtr<NyProxyClass> c = proxyClass(L"AcDbC", false, 1);
  NySmartPtr<NyProxyClass> d = proxyClass(L"AcDbD", false, 1);
  classes().putAt(NyString(L"AcDbA"), a.get());
  classes().putAt(NyString(L"AcDbB"), b.get());
  classes().putAt(NyString(L"AcDbC"), c.get());
  classes().putAt(NyString(L"AcDbD"), d.get());
  // Remove C then D: D shrinks the list, C stays an empty id that still counts.
  classes().remove(NyString(L"AcDbC"));
  classes().remove(NyString(L"AcDbD"));
  ASSERT_EQ(3u, impl()->numClasses());

  int maximum = 0;
  std::vector<Record> records = writeAndParse(NyDb::kDHL_CURRENT, &maximum);
  EXPECT_EQ(501, maximum);
  ASSERT_EQ(2u, records.size());
  const Record& first = records[0];
  EXPECT_EQ(500, first.number);
  EXPECT_EQ(0x0001, first.proxyFlags);
  EXPECT_EQ(L"ProxyApp", first.appName);
  EXPECT_EQ(L"AcDbA", first.className);
  EXPECT_EQ(L"PROXYDXF", first.dxfName);
  EXPECT_TRUE(first.wasProxy);
  EXPECT_EQ(499, first.itemClassId);
  EXPECT_EQ(4, first.instanceCount);
  EXPECT_EQ(27, first.dwgVersion);
  EXPECT_EQ(3, first.maintenanceVersion);
  EXPECT_EQ(501, records[1].number);
  EXPECT_EQ(498, records[1].itemClassId);
}

TEST_F(NyDbDwgClassesTest, ProxyFlagsKeep15BitsFromR13On)
{
  NySmartPtr<NyProxyClass> a = proxyClass(L"AcDbA", false, 1);
  classes().putAt(NyString(L"AcDbA"), a.get());
  struct Case
  {
    int version;
    NyUInt16 flags;
  } cases[] = {{NyDb::kDHL_1012, 0x8001}, {NyDb::kDHL_1013, 0x0001}, {NyDb::kDHL_1015, 0x0001}};
  for (const Case& c : cases)
  {
    int maximum = 0;
    std::vector<Record> records = writeAndParse(c.version, &maximum);
    ASSERT_EQ(1u, records.size()) << c.version;
    EXPECT_EQ(c.flags, static_cast<NyUInt16>(records[0].proxyFlags)) << c.version;
  }
}

TEST_F(NyDbDwgClassesTest, ProxyOfAClassRegisteredSinceIsWrittenAsThatClass)
{
  NySmartPtr<NyProxyClass> thing = proxyClass(L"AcDbThing", false, 7);
  classes().putAt(NyString(L"AcDbThing"), thing.get());
  registerClass(L"AcDbThing", NyDbEntity::desc(), 0x401);

  int maximum = 0;
  std::vector<Record> records = writeAndParse(NyDb::kDHL_CURRENT, &maximum);
  ASSERT_EQ(1u, records.size());
  const Record& r = records[0];
  EXPECT_EQ(L"RegApp", r.appName);
  EXPECT_EQ(L"REGDXF", r.dxfName);
  EXPECT_EQ(0x401, r.proxyFlags);
  EXPECT_FALSE(r.wasProxy);
  EXPECT_EQ(498, r.itemClassId) << "the registered class derives from the entity";
  EXPECT_EQ(7, r.instanceCount) << "the proxy's count";
  EXPECT_EQ(25, r.dwgVersion);
  EXPECT_EQ(7, r.maintenanceVersion);
}

TEST_F(NyDbDwgClassesTest, ReadingGivesBackWhatWasWritten)
{
  NySmartPtr<NyProxyClass> a = proxyClass(L"AcDbA", false, 4);
  NySmartPtr<NyProxyClass> b = proxyClass(L"AcDbB", true, 9);
  classes().putAt(NyString(L"AcDbA"), a.get());
  classes().putAt(NyString(L"AcDbB"), b.get());
  for (int version : {int(NyDb::kDHL_1015), int(NyDb::kDHL_CURRENT)})
  {
    filer.control.version = version;
    filer.rewind();
    writeDwgClasses(&filer);
    const NyUInt64 end = filer.tell();
    filer.wrInt32(12345); // bytes after the section are not read
    filer.rewind();
    Collector collector;
    readDwgClasses(&collector, &filer, end);
    ASSERT_EQ(2u, collector.classes.size()) << version;
    EXPECT_EQ(end, filer.tell()) << version;
    EXPECT_EQ(500, collector.numbers[0]);
    EXPECT_EQ(501, collector.numbers[1]);
    const NyProxyClass* readB = collector.classes[1].get();
    EXPECT_EQ(L"AcDbB", text(readB->name()));
    EXPECT_EQ(L"PROXYDXF", text(readB->dxfName()));
    EXPECT_EQ(L"ProxyApp", text(readB->appName()));
    EXPECT_TRUE(readB->isEntity());
    EXPECT_FALSE(collector.classes[0]->isEntity());
    EXPECT_TRUE(readB->wasProxy());
    const bool counts = version >= NyDb::kDHL_1800a;
    EXPECT_EQ(counts ? 9u : 0u, readB->instanceCount()) << version;
    int maintenance = 0;
    EXPECT_EQ(counts ? 27 : 0, readB->classVersion(&maintenance)) << version;
    EXPECT_EQ(0x0001u, readB->proxyFlags()) << version;
  }
}

TEST_F(NyDbDwgClassesTest, NewerSectionsStopAtTheHighestNumber)
{
  NySmartPtr<NyProxyClass> a = proxyClass(L"AcDbA", false, 1);
  classes().putAt(NyString(L"AcDbA"), a.get());
  filer.control.version = NyDb::kDHL_CURRENT;
  writeDwgClasses(&filer);
  const NyUInt64 afterSection = filer.tell();
  filer.wrInt16(600); // what a damaged size would let the reader run into
  filer.rewind();
  Collector collector;
  readDwgClasses(&collector, &filer, afterSection + 100);
  EXPECT_EQ(1u, collector.classes.size());
  EXPECT_EQ(afterSection, filer.tell());
}

// Tests of the annotative mark in extended data, evaluation watcher calls and the owner repair
// of extension dictionaries.
#include "DbObjectsTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDbEvalWatcherPE.h"
#include "NyDbFileNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Item
{
  int code;
  int value; // 1002: 0 "{", 1 "}"; 1000: any text
};

NyResBufPtr annotativeChain(const wchar_t* app, const std::vector<Item>& items)
{
  NyResBufPtr head = NyResBuf::newRb(1001);
  head->setString(NyString(app));
  NyResBufPtr last = head;
  for (const Item& i : items)
  {
    NyResBufPtr rb = NyResBuf::newRb(i.code);
    if (i.code == 1002)
      rb->setString(NyString(i.value ? L"}" : L"{"));
    else if (i.code == 1000)
      rb->setString(NyString(NyDbNames::kAnnotativeData));
    else if (i.code == 1070)
      rb->setInt16(static_cast<NyInt16>(i.value));
    else
      rb->setInt32(i.value);
    last->setNext(rb.get());
    last = rb;
  }
  return head;
}

class CountingWatcher : public NyStaticRxObject<NyDbEvalWatcherPE>
{
public:
  int modifiedCalls = 0;
  void modified(NyDbObject*, const NyDbObject*) override { ++modifiedCalls; }
};
} // namespace

class NyDbEvalWatcherTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbEvalWatcherPE::rxInit();
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    NyDbEvalWatcherPE::rxUninit();
  }
};

TEST_F(NyDbEvalWatcherTest, TheAnnotativeMarkIsReadFromItsFixedPlace)
{
  const struct
  {
    const wchar_t* app;
    std::vector<Item> items;
    bool annotative;
  } cases[] = {
      {NyDbNames::kAcadAnnotative, {{1000, 0}, {1002, 0}, {1070, 1}, {1070, 1}, {1002, 1}}, true},
      {NyDbNames::kAcadAnnotative, {{1000, 0}, {1002, 0}, {1070, 1}, {1070, 0}, {1002, 1}}, false},
      {NyDbNames::kAcadAnnotativeDecomposition,
       {{1000, 0}, {1002, 0}, {1070, 1}, {1070, 1}, {1002, 1}},
       true},
      {NyDbNames::kAcadAnnotative, {{1000, 0}, {1002, 0}, {1070, 1}}, false},
      {NyDbNames::kAcadAnnotative, {{1000, 0}, {1070, 1}, {1070, 1}}, false},
      {NyDbNames::kAcadAnnotative, {{1002, 0}, {1070, 1}, {1070, 1}, {1002, 1}}, false},
      {NyDbNames::kAcadAnnotative, {{1000, 0}, {1002, 0}, {1070, 1}, {1071, 1}, {1002, 1}}, false},
      {L"OTHERAPP", {{1000, 0}, {1002, 0}, {1070, 1}, {1070, 1}, {1002, 1}}, false},
  };
  int n = 0;
  for (const auto& c : cases)
  {
    TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
    object->setXData(annotativeChain(c.app, c.items).get());
    EXPECT_EQ(c.annotative, isAnnotativeInXData(object->impl())) << "case " << n;
    ++n;
  }
  TestObjectPtr bare(TestObject::make(), kNyRxObjAttach);
  EXPECT_FALSE(isAnnotativeInXData(bare->impl()));
}

TEST_F(NyDbEvalWatcherTest, WatchersAreCalledOnlyWhenTheClassHasOne)
{
  TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
  CountingWatcher watcher;
  nyNotifyEvalWatcherModified(object.get(), object.get());
  TestObject::desc()->addX(NyDbEvalWatcherPE::desc(), &watcher);
  nyNotifyEvalWatcherModified(object.get(), object.get());
  nyNotifyEvalWatcherOpened(object.get(), object.get());
  TestObject::desc()->delX(NyDbEvalWatcherPE::desc());
  EXPECT_EQ(1, watcher.modifiedCalls);
}

TEST_F(NyDbEvalWatcherTest, AnExtensionDictionaryOfAnotherOwnerIsGivenBack)
{
  const NyDbObjectId id = addObject(db.get());
  const NyDbObjectId other = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  object->createExtensionDictionary();
  const NyDbObjectId dictId = object->extensionDictionary();
  openDictionary(dictId, NyDb::kForWrite)->setOwnerId(other);
  NyAuditInfo audit;
  NyDbDictionaryPtr dict = nyOpenExtensionDictionaryRepairingOwner(object->impl(), &audit);
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(id, dict->ownerId());
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
  dict = nyOpenExtensionDictionaryRepairingOwner(object->impl(), &audit);
  EXPECT_EQ(1, audit.numErrors());
}

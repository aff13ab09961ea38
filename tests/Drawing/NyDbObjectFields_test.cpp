// Tests of the fields of an object: the "ACAD_FIELD" dictionary and the drawing's field list,
// fields set before the object enters a database, and the error when no field list class is
// registered.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<NyDbObjectId> g_listed;

// Stands in for the fields module's field list.
class TestFieldList : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(TestFieldList);
  NyResult removeField(const NyDbObjectId& fieldId) override
  {
    g_listed.erase(std::remove(g_listed.begin(), g_listed.end(), fieldId), g_listed.end());
    return eOk;
  }
};

void addToList(NyDbObject*, const NyDbObjectId& fieldId)
{
  g_listed.push_back(fieldId);
}
} // namespace

NY_DB_CONS_DEFINE_MEMBERS(TestFieldList, NyDbObject, L"AcDbFieldList", 0, 0, 0, L"", L"", 0)

class NyDbObjectFieldsTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    g_listed.clear();
    NyDbDictionaryPtr named(new NyDbDictionary(), kNyRxObjAttach);
    db->dbImpl()->m_namedObjectsDictId = db->addNyDbObject(named.get());
  }
  void TearDown() override
  {
    nyDbSetFieldListAdder(nullptr);
    DbObjectsTest::TearDown();
  }
  void registerList()
  {
    TestFieldList::rxInit();
    nyDbSetFieldListAdder(&addToList);
    registered = true;
  }
  ~NyDbObjectFieldsTest() override
  {
    if (registered) TestFieldList::rxUninit();
  }
  bool registered = false;
};

TEST_F(NyDbObjectFieldsTest, FieldsLiveInTheExtensionDictionaryAndTheFieldList)
{
  registerList();
  const NyDbObjectId id = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  EXPECT_FALSE(object->hasFields());
  EXPECT_THROW(object->setField(L"F", nullptr), NyError);
  TestObjectPtr field(TestObject::make(), kNyRxObjAttach);
  const NyDbObjectId fieldId = object->setField(L"F", field.get());
  field = nullptr;
  EXPECT_TRUE(object->hasFields());
  EXPECT_EQ(fieldId, object->getField(L"F"));
  EXPECT_EQ(std::vector<NyDbObjectId>{fieldId}, g_listed);
  const NyDbObjectId fieldDict = object->fieldDictionaryId();
  EXPECT_EQ(fieldDict, fieldId.safeOpenObject()->ownerId());

  // Removing the last field erases its dictionary but leaves the extension dictionary.
  EXPECT_EQ(fieldId, object->removeField(L"F"));
  EXPECT_TRUE(g_listed.empty());
  EXPECT_FALSE(object->hasFields());
  EXPECT_TRUE(fieldDict.isErased());
  EXPECT_FALSE(object->extensionDictionary().isNull());
  EXPECT_TRUE(object->removeField(L"F").isNull());
  EXPECT_EQ(eInvalidInput, object->removeField(NyDbObjectId()));
}

TEST_F(NyDbObjectFieldsTest, FieldsSetOutsideADatabaseMoveInWithTheObject)
{
  registerList();
  TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
  TestObjectPtr field(TestObject::make(), kNyRxObjAttach);
  field->setValue(4);
  object->setField(L"Name", field.get());
  EXPECT_TRUE(object->hasFields());
  EXPECT_EQ(static_cast<NyDbObject*>(field.get()), object->getField(L"Name", NyDb::kForRead).get());
  field = nullptr;

  db->addNyDbObject(object.get());
  const NyDbObjectId fieldId = object->getField(L"Name");
  ASSERT_FALSE(fieldId.isNull());
  EXPECT_EQ(4, TestObjectPtr(fieldId.safeOpenObject().get())->value());
  NyDbDictionaryPtr ext = openDictionary(object->extensionDictionary());
  EXPECT_EQ(object->fieldDictionaryId(), ext->getAt(NyDbNames::kFieldDict));
}

TEST_F(NyDbObjectFieldsTest, WithoutAFieldListClassTheFieldIsStoredAndTheErrorComesBack)
{
  const NyDbObjectId id = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  TestObjectPtr field(TestObject::make(), kNyRxObjAttach);
  try
  {
    object->setField(L"F", field.get());
    ADD_FAILURE() << "no error without the field list class";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eExtendedError, e.code());
  }
  EXPECT_FALSE(object->getField(L"F").isNull());
}

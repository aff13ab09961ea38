// DrawingTestSupport: a runtime with the drawing database classes registered, and a small object
// class with two fields for tests of opening, filing, transactions and undo.
#ifndef DRAWING_TEST_SUPPORT_H
#define DRAWING_TEST_SUPPORT_H

#include "../Kernel/NyTestServices.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbObjectIterator.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyResBuf.h"
#include "NyDbXrecord.h"

#include <ostream>

// Kit strings print as their text in failure messages.
inline void PrintTo(const NyString& text, std::ostream* os)
{
  *os << '"' << static_cast<const char*>(text) << '"';
}

// A database object with an integer and a text, filed in that order.
class TestObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(TestObject);

  int value() const
  {
    assertReadEnabled();
    return m_value;
  }
  void setValue(int value)
  {
    assertWriteEnabled();
    m_value = value;
  }
  NyString text() const
  {
    assertReadEnabled();
    return m_text;
  }
  void setText(const NyString& text)
  {
    assertWriteEnabled();
    m_text = text;
  }
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    assertWriteEnabled();
    m_value = filer->rdInt32();
    m_text = filer->rdString();
    return eOk;
  }
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    assertReadEnabled();
    filer->wrInt32(m_value);
    filer->wrString(m_text);
  }
  NyResult subOpen(NyDb::OpenMode mode) override
  {
    ++opens;
    return failOpen ? eInvalidOpenState : NyDbObject::subOpen(mode);
  }

  static TestObject* make() { return new TestObject(); }

  int opens = 0;
  bool failOpen = false;

private:
  int m_value = 0;
  NyString m_text;
};
typedef NySmartPtr<TestObject> TestObjectPtr;

// An entity without data of its own.
class TestEntity : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(TestEntity);
  static TestEntity* make() { return new TestEntity(); }
};
typedef NySmartPtr<TestEntity> TestEntityPtr;

// Starts the runtime and registers the drawing classes the tests use.
class DrawingTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
    TestObject::rxInit();
    TestEntity::rxInit();
  }
  void TearDown() override
  {
    TestEntity::rxUninit();
    TestObject::rxUninit();
    NyRuntimeTest::TearDown();
  }

  // A new object added to the database, closed; answers its id.
  NyDbObjectId addObject(NyDbDatabase* db, int value = 0, const NyDbObjectId& owner = {})
  {
    TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
    object->setValue(value);
    return db->addNyDbObject(object.get(), owner);
  }
};

// A new imperial drawing with the xrecord class registered: xrecords belong to a module of their
// own, which these tests stand in for.
class XrecordDrawingTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbXrecord::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbXrecord::rxUninit();
    DrawingTest::TearDown();
  }

  NyDbDatabasePtr db;
};

#endif

// TablesTestSupport: a database with block, layer and linetype tables and their required
// records, and a point entity for tests of blocks, references and explode.
#ifndef TABLES_TEST_SUPPORT_H
#define TABLES_TEST_SUPPORT_H

#include "DrawingTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"

// A point entity: one position, moved by any transform.
class TestPoint : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(TestPoint);
  TestPoint() = default;
  explicit TestPoint(const NyGePoint3d& point) : m_point(point) {}

  NyGePoint3d point() const
  {
    assertReadEnabled();
    return m_point;
  }
  NyResult subTransformBy(const NyGeMatrix3d& xform) override
  {
    assertWriteEnabled();
    m_point.transformBy(xform);
    return eOk;
  }
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override
  {
    extents.addPoint(m_point);
    return eOk;
  }
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    NyResult result = NyDbEntity::dwgInFields(filer);
    m_point = filer->rdPoint3d();
    return result;
  }
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    NyDbEntity::dwgOutFields(filer);
    filer->wrPoint3d(m_point);
  }

private:
  NyGePoint3d m_point;
};

class TablesTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_seqEnd = !NyDbSequenceEnd::desc();
    if (m_seqEnd) NyDbSequenceEnd::rxInit();
    TestPoint::rxInit();
    db = NyDbDatabase::createObject();
    buildTables();
  }
  void TearDown() override
  {
    db = nullptr;
    TestPoint::rxUninit();
    if (m_seqEnd) NyDbSequenceEnd::rxUninit();
    DrawingTest::TearDown();
  }

  template <class Table> NyDbObjectId addTable()
  {
    NySmartPtr<Table> table(new Table(), kNyRxObjAttach);
    return db->addNyDbObject(table.get());
  }

  // Adds a record of class Record named `name` to the table `tableId`.
  template <class Record> NyDbObjectId addRecord(const NyDbObjectId& tableId, const NyString& name)
  {
    NySmartPtr<Record> record(new Record(), kNyRxObjAttach);
    record->setName(name);
    NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(object.get())->add(record.get());
  }

  void buildTables()
  {
    NyDbDatabaseImpl* impl = db->dbImpl();
    impl->m_blockTableId = addTable<NyDbBlockTable>();
    impl->m_layerTableId = addTable<NyDbLayerTable>();
    impl->m_linetypeTableId = addTable<NyDbLinetypeTable>();
    impl->m_layerZeroId = addRecord<NyDbLayerTableRecord>(impl->m_layerTableId, L"0");
    impl->m_linetypeByBlockId =
        addRecord<NyDbLinetypeTableRecord>(impl->m_linetypeTableId, NyDbNames::kByBlock);
    impl->m_linetypeByLayerId =
        addRecord<NyDbLinetypeTableRecord>(impl->m_linetypeTableId, NyDbNames::kByLayer);
    impl->m_linetypeContinuousId =
        addRecord<NyDbLinetypeTableRecord>(impl->m_linetypeTableId, NyDbNames::kContinuous);
    impl->m_modelSpaceId =
        addRecord<NyDbBlockTableRecord>(impl->m_blockTableId, NyDbNames::kModelSpace);
    impl->m_paperSpaceId =
        addRecord<NyDbBlockTableRecord>(impl->m_blockTableId, NyDbNames::kPaperSpace);
  }

  // A point entity appended to model space, closed; answers its id.
  NyDbObjectId addPoint(const NyGePoint3d& at = NyGePoint3d())
  {
    NySmartPtr<TestPoint> point(new TestPoint(at), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(point.get());
  }

  NyDbSymbolTablePtr openTable(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode);
    return NyDbSymbolTablePtr(NyDbSymbolTable::cast(object.get()));
  }

  NyDbDatabasePtr db;
  bool m_seqEnd = false;
};

#endif

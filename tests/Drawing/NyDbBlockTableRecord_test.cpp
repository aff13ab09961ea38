// Tests of block records: anonymous numbering by table index, name splitting of anonymous and
// layout names, the entity list with its markers and the block's extents.
#include "DbObjectsTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDbArrowheads.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbBlockTableRecordTest : public TablesTest
{
protected:
  NyDbObjectId addBlock(const NyString& name)
  {
    return addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), name);
  }
  NyString nameOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return NyDbSymbolTableRecord::cast(object.get())->getName();
  }
};

TEST_F(NyDbBlockTableRecordTest, AnonymousBlocksAreNumberedByTheirIndex)
{
  // Model space and paper space are held apart: the list starts at 0.
  NyDbObjectId u0 = addBlock(L"*U");
  NyDbObjectId named = addBlock(L"Door");
  NyDbObjectId d2 = addBlock(L"*D");
  NyDbObjectId u3 = addBlock(L"*U");
  EXPECT_EQ(NyString(L"*U0"), nameOf(u0));
  EXPECT_EQ(NyString(L"Door"), nameOf(named));
  EXPECT_EQ(NyString(L"*D2"), nameOf(d2));
  EXPECT_EQ(NyString(L"*U3"), nameOf(u3));
  NyDbSymbolTablePtr table = openTable(db->getBlockTableId());
  EXPECT_EQ(u3, table->getAt(L"*u3"));
  EXPECT_EQ(u0, table->getAt(L"*U0"));
  EXPECT_TRUE(table->getAt(L"*U").isNull());
  EXPECT_EQ(NyString(L"*Model_Space"), nameOf(db->dbImpl()->m_modelSpaceId));
  NyDbObjectPtr object = u0.safeOpenObject();
  EXPECT_TRUE(NyDbBlockTableRecord::cast(object.get())->isAnonymous());
  object = named.safeOpenObject();
  EXPECT_FALSE(NyDbBlockTableRecord::cast(object.get())->isAnonymous());
}

TEST_F(NyDbBlockTableRecordTest, SpaceRecordsAreHeldApart)
{
  NyDbObjectId model = db->dbImpl()->m_modelSpaceId;
  NyDbObjectId paper = db->dbImpl()->m_paperSpaceId;
  NyDbObjectId door = addBlock(L"Door");
  NyDbObjectId layout2 = addBlock(L"*Paper_Space");
  EXPECT_EQ(NyString(L"*Paper_Space1"), nameOf(layout2));
  {
    NyDbObjectPtr object = db->getBlockTableId().safeOpenObject();
    NyDbBlockTable* table = NyDbBlockTable::cast(object.get());
    EXPECT_EQ(model, table->modelSpaceId());
    EXPECT_EQ(paper, table->paperSpaceId());
    EXPECT_EQ(model, table->getAt(L"*MODEL_SPACE"));
    EXPECT_EQ(paper, table->getAt(L"*paper_space"));
    EXPECT_TRUE(table->has(model));
    EXPECT_EQ(-1, table->tableImpl()->recordIndex(model));
    std::vector<NyDbObjectId> seen;
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      seen.push_back(it->getRecordId());
    EXPECT_EQ((std::vector<NyDbObjectId>{model, paper, door, layout2}), seen);
    seen.clear();
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(false); !it->done(); it->step(false))
      seen.push_back(it->getRecordId());
    EXPECT_EQ((std::vector<NyDbObjectId>{layout2, door, paper, model}), seen);
  }
  // Another layout becomes current: the two records swap places and names.
  {
    NyDbObjectPtr object = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTable* table = NyDbBlockTable::cast(object.get());
    table->setPaperSpace(layout2);
    EXPECT_EQ(layout2, table->paperSpaceId());
    EXPECT_THROW(table->setPaperSpace(model), NyError);
  }
  EXPECT_EQ(NyString(L"*Paper_Space"), nameOf(layout2));
  EXPECT_EQ(NyString(L"*Paper_Space1"), nameOf(paper));
  EXPECT_EQ(paper, openTable(db->getBlockTableId())->getAt(L"*Paper_Space1"));
}

TEST_F(NyDbBlockTableRecordTest, AuditRecreatesMissingSpacesOwnedByTheTable)
{
  NyDbObjectId tableId = db->getBlockTableId();
  {
    NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTable::cast(object.get())->blockTableImpl()->m_paperSpaceId = NyDbObjectId();
  }
  NyAuditInfo report;
  {
    NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTable::cast(object.get())->auditSpecialRecords(&report);
  }
  EXPECT_EQ(1, report.numErrors());
  EXPECT_EQ(0, report.numFixes());
  report.setFixErrors(true);
  NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTable* table = NyDbBlockTable::cast(object.get());
  table->auditSpecialRecords(&report);
  EXPECT_EQ(2, report.numErrors());
  EXPECT_EQ(1, report.numFixes());
  NyDbObjectId paper = table->paperSpaceId();
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(NyString(L"*Paper_Space"), nameOf(paper));
  NyDbObjectPtr record = paper.safeOpenObject();
  EXPECT_EQ(tableId, record->ownerId());
}

TEST_F(NyDbBlockTableRecordTest, NormalAndThicknessAudit)
{
  NyAuditInfo audit;
  audit.setFixErrors(true);
  NyDbObjectId id = addBlock(L"Owner");
  const struct
  {
    NyGeVector3d in, out;
    int errors;
  } cases[] = {
      {NyGeVector3d(0, 0, 1), NyGeVector3d(0, 0, 1), 0},
      {NyGeVector3d(0, 0, 0.999999995), NyGeVector3d(0, 0, 0.999999995), 0},
      {NyGeVector3d(0, 0, 1.000000005), NyGeVector3d(0, 0, 1.000000005), 0},
      {NyGeVector3d(0, 0, 2), NyGeVector3d(0, 0, 1), 1},
      {NyGeVector3d(3e300, 4e300, 0), NyGeVector3d(0.6, 0.8, 0), 1},
      {NyGeVector3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1},
  };
  for (const auto& c : cases)
  {
    int before = audit.numErrors();
    NyGeVector3d answer = nyDbAuditNormal(c.in, &audit, id);
    EXPECT_TRUE(answer.isEqualTo(c.out, NyGeTol(1e-12, 1e-12))) << c.in.x << " " << c.in.z;
    EXPECT_EQ(c.errors, audit.numErrors() - before) << c.in.x << " " << c.in.z;
  }
  // Without an object nothing is reported, but the repair is still answered.
  int before = audit.numErrors();
  EXPECT_TRUE(nyDbAuditNormal(NyGeVector3d(0, 2, 0), &audit, NyDbObjectId())
                  .isEqualTo(NyGeVector3d(0, 1, 0)));
  EXPECT_EQ(before, audit.numErrors());

  NySmartPtr<TestPoint> point(new TestPoint(), kNyRxObjAttach);
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(object.get())->appendNyDbEntity(point.get());
  NyGeVector3d normal(0, 0, 5);
  double thickness = -2.0;
  NyAuditInfo check;
  nyDbAuditNormalAndThickness(normal, thickness, &check, point.get());
  EXPECT_EQ(2, check.numErrors());
  EXPECT_EQ(5.0, normal.z);
  EXPECT_EQ(-2.0, thickness);
  nyDbAuditNormalAndThickness(normal, thickness, &audit, point.get());
  EXPECT_EQ(1.0, normal.z);
  EXPECT_EQ(0.0, thickness);
}

TEST_F(NyDbBlockTableRecordTest, ArrowheadBlocks)
{
  NyDbObjectId closed = addBlock(L"_ClosedBlank");
  EXPECT_EQ(closed, nyDbFindArrowheadBlock(L"ClosedBlank", db.get()));
  EXPECT_EQ(closed, nyDbFindArrowheadBlock(L"_closedblank", db.get()));
  EXPECT_EQ(NyString(L"ClosedBlank"), nyDbArrowheadName(closed));
  NyDbObjectId user = addBlock(L"ClosedBlank");
  EXPECT_EQ(user, nyDbFindArrowheadBlock(L"ClosedBlank", db.get()));
  EXPECT_TRUE(nyDbFindArrowheadBlock(L"", db.get()).isNull());
  EXPECT_TRUE(nyDbFindArrowheadBlock(L".", db.get()).isNull());
  EXPECT_TRUE(nyDbFindArrowheadBlock(L"Dot", db.get()).isNull());
  EXPECT_THROW(nyDbFindArrowheadBlock(L"Dot", nullptr), NyError);
  EXPECT_EQ(closed, nyDbArrowheadBlockId(L"_ClosedBlank", db.get()));
  // Making a missing standard arrowhead needs the entities module, absent here.
  EXPECT_THROW(nyDbArrowheadBlockId(L"Dot", db.get()), NyError);
  EXPECT_TRUE(nyDbArrowheadName(NyDbObjectId()).isEmpty());

  const struct
  {
    const wchar_t* name;
    bool untrimmed;
  } cases[] = {{L"_Oblique", true},     {L"archtick", true},     {L"XREF|_DotSmall", true},
               {L"A$0$Integral", true}, {L"ClosedBlank", false}, {L"", false},
               {L"Smaller", false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.untrimmed, nyDbIsUntrimmedArrowhead(c.name))
        << static_cast<const char*>(NyString(c.name));
}

TEST_F(NyDbBlockTableRecordTest, NamesReadFromFilesAreRenumbered)
{
  NyDbObjectId id = addBlock(L"Door");
  NyDbObjectId u = addBlock(L"*U");
  NyDbObjectPtr object = u.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecordImpl* impl = NyDbBlockTableRecord::cast(object.get())->blockImpl();
  // A file stored the name under the number it had there.
  impl->setNameFromFile(L"*U27", NyDb::kDHL_CURRENT);
  EXPECT_EQ(NyString(L"*U27"), impl->getName());
  NyDbObjectPtr tableObject = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  impl->settleName(table, -1);
  EXPECT_EQ(NyString(L"*U1"), impl->getName());
  // A name that is no valid anonymous name is cut to two characters when settled.
  impl->setNameFromFile(L"*ABC", NyDb::kDHL_CURRENT);
  impl->settleName(table, 1);
  EXPECT_EQ(NyString(L"*A1"), impl->getName());
  EXPECT_THROW(impl->setNameFromFile(L"", NyDb::kDHL_CURRENT), NyError);
  EXPECT_EQ(0, table->tableImpl()->recordIndex(id));
}

TEST_F(NyDbBlockTableRecordTest, DxfGroups)
{
  NyDbObjectId id = addBlock(L"*U");
  NyDbObjectId refId;
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    block->setExplodable(false);
    block->setBlockScaling(1);
    block->addBlockReferenceId(addObject(db.get()));
  }
  GroupDxfFiler filer;
  filer.db = db.get();
  NyDbObjectPtr object = id.safeOpenObject();
  object->dxfOutFields(&filer);
  std::vector<int> codes;
  for (const auto& group : filer.groups)
    codes.push_back(group.code);
  EXPECT_EQ((std::vector<int>{5, 330, 100, 100, 2, 340, 102, 331, 102, 70, 280, 281}), codes);
  EXPECT_EQ(NyString(L"*U0"), filer.groups[4].value->getString());
  filer.rewind();
  NySmartPtr<NyDbBlockTableRecord> copy(new NyDbBlockTableRecord(), kNyRxObjAttach);
  db->addNyDbObject(copy.get());
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  EXPECT_EQ(NyString(L"*U0"), copy->getName());
  EXPECT_EQ(NyString(L"*U"), copy->blockImpl()->m_name);
  EXPECT_FALSE(copy->explodable());
  EXPECT_EQ(1, copy->blockScaling());
  EXPECT_EQ(1u, copy->getBlockReferenceIds().length());
}

TEST_F(NyDbBlockTableRecordTest, AnonymousNamesTakeOnlyAPrefix)
{
  NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
  try
  {
    block->setName(L"*U12");
    FAIL() << "a numbered anonymous name was accepted";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eInvalidBlockName, error.code());
  }
  block->setName(L"*Paper_Space");
  EXPECT_FALSE(block->isAnonymous());
  NyDbObjectId renamed = addBlock(L"Plain");
  {
    NyDbObjectPtr object = renamed.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(object.get())->setName(L"*X");
  }
  EXPECT_EQ(NyString(L"*X0"), nameOf(renamed));
  EXPECT_EQ(renamed, openTable(db->getBlockTableId())->getAt(L"*x0"));
}

TEST_F(NyDbBlockTableRecordTest, AnonymousNameSplitting)
{
  const struct
  {
    const wchar_t* name;
    int version;
    bool valid;
    const wchar_t* stored;
    const wchar_t* numbered;
  } cases[] = {
      {L"Door", 33, true, L"Door", L"Door"},
      {L"*U12", 33, true, L"*U", L"*U12"},
      {L"*Paper_Space3", 33, true, L"*Paper_Space", L"*Paper_Space3"},
      {L"*MODEL_SPACE", 33, true, L"*MODEL_SPACE", L"*MODEL_SPACE"},
      {L"$MODEL_SPACE", 16, true, L"$MODEL_SPACE", L"$MODEL_SPACE"},
      {L"*", 33, false, L"*U", L"*U"},
      {L"*ABC", 33, false, L"*ABC", L"*ABC"},
      {L"*ABC", 16, true, L"*ABC", L"*ABC"},
  };
  for (const auto& c : cases)
  {
    NyString name = c.name, numbered;
    EXPECT_EQ(c.valid, nyDbIsAnonymousNameValid(name, numbered, c.version))
        << static_cast<const char*>(NyString(c.name));
    EXPECT_EQ(NyString(c.stored), name);
    EXPECT_EQ(NyString(c.numbered), numbered);
  }
}

TEST_F(NyDbBlockTableRecordTest, EntitiesMarkersAndExtents)
{
  NyDbObjectId id = addBlock(L"Box");
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  NyGeExtents3d box;
  EXPECT_EQ(eInvalidExtents, block->geomExtents(box));
  block->setOrigin(NyGePoint3d(10, 0, 0));
  NySmartPtr<TestPoint> point(new TestPoint(NyGePoint3d(10, 5, 0)), kNyRxObjAttach);
  NyDbObjectId pointId = block->appendNyDbEntity(point.get());
  EXPECT_EQ(id, point->ownerId());
  ASSERT_EQ(eOk, block->geomExtents(box));
  EXPECT_TRUE(box.minPoint().isEqualTo(NyGePoint3d(0, 5, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(NyGePoint3d(0, 5, 0)));
  // A new entity takes layer "0" and the ByLayer linetype from its database.
  EXPECT_EQ(NyString(L"0"), point->layer());
  EXPECT_EQ(NyString(L"ByLayer"), point->linetype());

  NyDbObjectPtr begin = block->openBlockBegin();
  NyDbObjectPtr end = block->openBlockEnd();
  ASSERT_FALSE(begin.isNull());
  ASSERT_FALSE(end.isNull());
  EXPECT_TRUE(begin->isKindOf(NyDbBlockBegin::desc()));
  EXPECT_TRUE(end->isKindOf(NyDbBlockEnd::desc()));
  EXPECT_EQ(id, begin->ownerId());
  EXPECT_EQ(begin->objectId(), block->openBlockBegin()->objectId());

  std::vector<NyDbObjectId> seen;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    seen.push_back(it->objectId());
  EXPECT_EQ(std::vector<NyDbObjectId>{pointId}, seen);
}
} // namespace

// Tests of the drawing database's protocol extensions: found by class after start-up, answered
// from the object given, and refusing objects of another kind.
#include "DrawingTestSupport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabasePE.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbSortentsTable.h"
#include "NyGiContextForDbDatabase.h"

#include <gtest/gtest.h>

class NyDbDatabasePETest : public DrawingTest
{
protected:
  NyDbDatabasePtr db;
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  // A linetype with the given dash lengths and stored pattern length, added to the table.
  NyDbObjectId addLinetype(const wchar_t* name, std::vector<double> dashes, double length)
  {
    NyDbLinetypeTableRecordPtr record(
        NyDbLinetypeTableRecord::cast(NyDbLinetypeTableRecord::desc()->create().get()));
    record->setName(NyString(name));
    record->setNumElements(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i)
      record->setElementLengthAt(static_cast<int>(i), dashes[i]);
    record->setPatternLength(length);
    NyDbSymbolTablePtr table(db->getLinetypeTableId().safeOpenObject(NyDb::kForWrite).get());
    return table->add(record.get());
  }
  template <class PE> NySmartPtr<PE> extensionOf(const NyRxObject* object)
  {
    return NySmartPtr<PE>(
        PE::cast(NyRxObjectPtr(object->queryX(PE::desc()), kNyRxObjAttach).get()));
  }
};

TEST_F(NyDbDatabasePETest, ExtensionsAreFoundByClass)
{
  NyDbObjectPtr layer = db->getLayerZeroId().safeOpenObject();
  NyDbObjectPtr model = db->getModelSpaceId().safeOpenObject();
  NyRxObjectPtr reference = NyDbBlockReference::desc()->create();
  NyRxObjectPtr sortents = NyDbSortentsTable::desc()->create();
  NyRxObjectPtr entity = TestEntity::desc()->create();

  EXPECT_FALSE(extensionOf<NyDbBaseDatabasePE>(db.get()).isNull());
  EXPECT_FALSE(extensionOf<NyDbBaseLayerPE>(layer.get()).isNull());
  EXPECT_FALSE(extensionOf<NyDbBaseBlockPE>(model.get()).isNull());
  EXPECT_FALSE(extensionOf<NyDbBaseBlockRefPE>(reference.get()).isNull());
  EXPECT_FALSE(extensionOf<NyDbBaseSortEntsPE>(sortents.get()).isNull());
  // Each protocol hangs on its own class only.
  EXPECT_TRUE(extensionOf<NyDbBaseLayerPE>(entity.get()).isNull());
  EXPECT_TRUE(extensionOf<NyDbBaseBlockPE>(layer.get()).isNull());
  EXPECT_TRUE(extensionOf<NyDbBaseDatabasePE>(model.get()).isNull());
  // The extension of the class is the one its objects answer.
  EXPECT_EQ(NyDbDatabase::desc()->getProtocolExtension(NyDbBaseDatabasePE::desc()).get(),
            extensionOf<NyDbBaseDatabasePE>(db.get()).get());
}

TEST_F(NyDbDatabasePETest, TheDatabaseExtensionAnswersFromTheDatabase)
{
  NySmartPtr<NyDbBaseDatabasePE> pe = extensionOf<NyDbBaseDatabasePE>(db.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(db->getModelSpaceId().stub(), pe->getModelSpaceId(db.get()));
  EXPECT_EQ(db->getPaperSpaceId().stub(), pe->getPaperSpaceId(db.get()));
  EXPECT_EQ(db->getINSUNITS(), pe->getInsUnits(db.get()));
  EXPECT_EQ(0, pe->getMeasurement(db.get()));
  const NyDbObjectId layer = db->getLayerZeroId();
  EXPECT_EQ(layer.stub(), pe->getObjectIdByHandle(db.get(), layer.getHandle()));
  EXPECT_EQ(nullptr, pe->getObjectIdByHandle(db.get(), NyDbHandle(0xFFFFF)));
  EXPECT_EQ(nullptr, pe->findLayoutNamed(db.get(), NyString(L"NoSuchLayout")));
  EXPECT_EQ(nullptr, pe->getCurrentLongTransaction(db.get()));
  db->setCurrentLongTransaction(layer);
  EXPECT_EQ(layer.stub(), pe->getCurrentLongTransaction(db.get()));
  db->setCurrentLongTransaction(NyDbObjectId());

  // Opening by id: the object, or null for an erased one.
  NyRxObjectPtr opened = pe->openDrawable(layer.stub());
  EXPECT_EQ(layer.stub(), pe->getObjectIdOf(opened.get()));
  opened = nullptr;
  const NyDbObjectId erased = addObject(db.get(), 1);
  erased.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_TRUE(pe->openDrawable(erased.stub()).isNull());

  // Obscured lines: the database's settings; another object leaves the colour alone.
  db->setOBSCUREDCOLOR(5);
  db->setOBSCUREDLTYPE(3);
  NyUInt16 color = 99;
  EXPECT_EQ(3, pe->getObscuredLineSettings(db.get(), color));
  EXPECT_EQ(5, color);
  color = 99;
  NyDbObjectPtr model = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(0, pe->getObscuredLineSettings(model.get(), color));
  EXPECT_EQ(99, color);

  // Another kind of object is refused by the protocol conversion.
  try
  {
    pe->getInsUnits(model.get());
    ADD_FAILURE() << "a block record taken as a database";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  pe->setMultiThreadedMode(nullptr, true);

  // A drawing context made for the database watches it until it goes away.
  NyRxObjectPtr context = pe->createGiContext(db.get());
  NyGiContextForDbDatabase* drawing = NyGiContextForDbDatabase::cast(context.get());
  ASSERT_NE(nullptr, drawing);
  EXPECT_EQ(db.get(), drawing->database());
  model = nullptr;
  db = nullptr;
  EXPECT_EQ(nullptr, drawing->database());
}

TEST_F(NyDbDatabasePETest, LayerSettersRestoreTheOpenState)
{
  NyDbObjectPtr layer = db->getLayerZeroId().safeOpenObject(NyDb::kForRead);
  NySmartPtr<NyDbBaseLayerPE> pe = extensionOf<NyDbBaseLayerPE>(layer.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(NyString(L"0"), pe->getName(layer.get()));
  EXPECT_FALSE(pe->isOff(layer.get()));
  pe->setIsOff(layer.get(), true);
  pe->setIsFrozen(layer.get(), true);
  EXPECT_FALSE(layer->isWriteEnabled());
  EXPECT_TRUE(layer->isReadEnabled());
  EXPECT_TRUE(pe->isOff(layer.get()));
  EXPECT_TRUE(pe->isFrozen(layer.get()));
  // A null layer answers empty.
  EXPECT_EQ(NyString(), pe->getName(nullptr));
  EXPECT_FALSE(pe->isOff(nullptr));
  EXPECT_THROW(pe->getName(db.get()), NyError);
}

TEST_F(NyDbDatabasePETest, BlockAndReferenceKinds)
{
  NyDbObjectPtr model = db->getModelSpaceId().safeOpenObject();
  NySmartPtr<NyDbBaseBlockPE> block = extensionOf<NyDbBaseBlockPE>(model.get());
  ASSERT_FALSE(block.isNull());
  EXPECT_EQ(NyString(L"*Model_Space"), block->getName(model.get()));
  EXPECT_FALSE(block->isAnonymous(model.get()));
  EXPECT_FALSE(block->isFromExternalReference(model.get()));
  EXPECT_FALSE(block->hasReferenceIds(model.get()));

  NyRxObjectPtr reference = NyDbBlockReference::desc()->create();
  NySmartPtr<NyDbBaseBlockRefPE> refs = extensionOf<NyDbBaseBlockRefPE>(reference.get());
  ASSERT_FALSE(refs.isNull());
  EXPECT_TRUE(refs->isBlockReference(reference.get()));
  EXPECT_FALSE(refs->isMInsert(reference.get()));
  EXPECT_FALSE(refs->isAttribute(reference.get()));
  EXPECT_FALSE(refs->isBlockReference(model.get()));
  EXPECT_EQ(nullptr, refs->getBlockId(reference.get()));
}

TEST_F(NyDbDatabasePETest, LinetypeData)
{
  const NyDbObjectId dashed = addLinetype(L"DASHED2", {0.5, -0.25}, 0.75);
  const NyDbObjectId bare = addLinetype(L"BARE", {}, 2.0);
  NySmartPtr<NyDbBaseDatabasePE> pe = extensionOf<NyDbBaseDatabasePE>(db.get());
  struct
  {
    const char* name;
    NyDbObjectId id;
    bool answer;
    double length;
    size_t dashes;
    bool byLayer, byBlock;
  } const cases[] = {
      {"dashed", dashed, true, 0.75, 2, false, false},
      {"no dashes", bare, true, 0.0, 0, false, false},
      {"ByLayer", db->getLinetypeByLayerId(), true, 0.0, 0, true, false},
      {"ByBlock", db->getLinetypeByBlockId(), true, 0.0, 0, false, true},
      {"null", NyDbObjectId(), false, 0.0, 0, false, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyGiLinetype linetype;
    linetype.setByLayer(true);
    linetype.setPatternLength(9.0);
    EXPECT_EQ(c.answer, pe->getLinetypeData(db.get(), c.id.stub(), linetype));
    EXPECT_EQ(c.length, linetype.patternLength());
    EXPECT_EQ(c.dashes, linetype.dashes().size());
    EXPECT_EQ(c.byLayer, linetype.isByLayer());
    EXPECT_EQ(c.byBlock, linetype.isByBlock());
  }

  // Through a layer: the pattern as stored, the ByLayer mark left alone.
  NyDbLayerTableRecordPtr layer(db->getLayerZeroId().safeOpenObject(NyDb::kForWrite).get());
  layer->setLinetypeObjectId(dashed);
  NySmartPtr<NyDbBaseLayerPE> layers = extensionOf<NyDbBaseLayerPE>(layer.get());
  NyGiLinetype linetype;
  linetype.setByLayer(true);
  EXPECT_TRUE(layers->getLinetypeData(layer.get(), linetype));
  EXPECT_EQ(0.75, linetype.patternLength());
  ASSERT_EQ(2u, linetype.dashes().size());
  EXPECT_EQ(-0.25, linetype.dashes()[1].length);
  EXPECT_TRUE(linetype.isByLayer());
  EXPECT_FALSE(linetype.flags() & NyGiLinetype::kLengthWithoutDashes);
  EXPECT_FALSE(layers->getLinetypeData(nullptr, linetype));
}

TEST_F(NyDbDatabasePETest, ModelSpaceLinetypesFollowTheAnnotationScale)
{
  const NyDbObjectId dashed = addLinetype(L"DASHED2", {0.5, -0.25}, 0.75);
  NySmartPtr<NyDbBaseDatabasePE> pe = extensionOf<NyDbBaseDatabasePE>(db.get());
  // A quarter inch to the foot divides by 1/48.
  NyDbObjectContextPtr quarter =
      nyDbAnnotationScales(db.get())->getContext(NyString(L"1/4\" = 1'-0\""));
  ASSERT_FALSE(quarter.isNull());
  db->setCANNOSCALE(NyDbAnnotationScale::cast(quarter.get()));
  db->setMSLTSCALE(true);
  struct
  {
    const char* name;
    bool tilemode, msltscale;
    NyDbObjectId id;
    double length;
  } const cases[] = {
      {"model space", true, true, dashed, 36.0},
      {"MSLTSCALE off", true, false, dashed, 0.75},
      {"paper space", false, true, dashed, 0.75},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    db->dbImpl()->m_TILEMODE = c.tilemode ? 1 : 0;
    db->setMSLTSCALE(c.msltscale);
    NyGiLinetype linetype;
    ASSERT_TRUE(pe->getLinetypeData(db.get(), c.id.stub(), linetype));
    EXPECT_DOUBLE_EQ(c.length, linetype.patternLength());
    ASSERT_EQ(2u, linetype.dashes().size());
    EXPECT_DOUBLE_EQ(c.length * 2 / 3, linetype.dashes()[0].length);
  }
}

// Tests of the database's standard ids, its on-demand root-dictionary entries and the database
// changes it records for undo (file version, long transaction, UCS, user variables, layout
// switch and notification marks).
#include "DrawingTestSupport.h"

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUndoFiler.h"
#include "NyRxEventImpl.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
NyString nameOf(const NyDbObjectId& id)
{
  NyDbSymbolTableRecordPtr record(id.safeOpenObject(NyDb::kForRead, true).get());
  return record->getName();
}

NyDbDictionaryPtr rootOf(NyDbDatabase* db, NyDb::OpenMode mode = NyDb::kForRead)
{
  return NyDbDictionaryPtr(db->getNamedObjectsDictionaryId().safeOpenObject(mode).get());
}

std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

class HeaderNames : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  void headerVariableWillChange(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("will " + narrow(name));
  }
  void headerVariableChanged(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("changed " + narrow(name));
  }
  std::vector<std::string> events;
};
} // namespace

class NyDbStandardIdsTest : public DrawingTest
{
protected:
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
  NyDbObjectId addTextStyle(const wchar_t* name)
  {
    NyDbSymbolTablePtr table(db->getTextStyleTableId().safeOpenObject(NyDb::kForWrite).get());
    NyDbTextStyleTableRecordPtr style = nyDbCreateObject<NyDbTextStyleTableRecord>();
    style->setName(NyString(name));
    return table->add(style.get());
  }
  NyDbDatabasePtr db;
};

TEST_F(NyDbStandardIdsTest, StandardTextAndDimensionStylesAreTheFirstLiveRecords)
{
  EXPECT_EQ(NyString(L"Standard"), nameOf(db->getTextStyleStandard()));
  EXPECT_FALSE(db->getDimStyleStandard().isNull());

  // In a table whose first record is not "Standard", the first live record wins.
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  NyDbSymbolTablePtr table = nyDbCreateObject<NyDbTextStyleTable>();
  other->dbImpl()->m_textStyleTableId = other->addNyDbObject(table.get());
  EXPECT_TRUE(other->getTextStyleStandard().isNull()) << "an empty table has no standard style";
  for (const wchar_t* name : {L"Annotative", L"Standard"})
  {
    NyDbTextStyleTableRecordPtr style = nyDbCreateObject<NyDbTextStyleTableRecord>();
    style->setName(NyString(name));
    table->add(style.get());
  }
  EXPECT_EQ(NyString(L"Annotative"), nameOf(other->getTextStyleStandard()));
  NyDbObjectPtr first = other->getTextStyleStandard().safeOpenObject(NyDb::kForWrite);
  first->erase();
  first = nullptr;
  EXPECT_EQ(NyString(L"Standard"), nameOf(other->getTextStyleStandard()));
  table = nullptr;
}

TEST_F(NyDbStandardIdsTest, DefpointsIsMadeOnceOnRequestAndSystemLayersByKind)
{
  EXPECT_TRUE(db->getLayerDefpointsId(false).isNull());
  NyDbSymbolTablePtr layers(db->getLayerTableId().safeOpenObject().get());
  EXPECT_FALSE(layers->has(NyString(NyDbNames::kDefpoints)));
  layers = nullptr;

  const NyDbObjectId made = db->getLayerDefpointsId(true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(NyString(L"Defpoints"), nameOf(made));
  EXPECT_EQ(made, db->getLayerDefpointsId(true));
  EXPECT_EQ(made, db->getLayerDefpointsId(false));

  EXPECT_TRUE(db->getSystemLayerId(1, false).isNull());
  const NyDbObjectId constraints = db->getSystemLayerId(1, true);
  EXPECT_EQ(NyString(L"*ADSK_CONSTRAINTS"), nameOf(constraints));
  EXPECT_EQ(constraints, db->getSystemLayerId(1, false));
  EXPECT_EQ(NyString(L"*ADSK_SYSTEM_LIGHTS"), nameOf(db->getSystemLayerId(0, true)));
  for (int kind : {-1, 2})
  {
    try
    {
      db->getSystemLayerId(kind, true);
      ADD_FAILURE() << "kind " << kind << " was accepted";
    }
    catch (const NyError& error)
    {
      EXPECT_EQ(eInvalidInput, error.code()) << "kind " << kind;
    }
  }
}

TEST_F(NyDbStandardIdsTest, RootDictionaryEntriesAreMadeOnDemandUnderTheirKeys)
{
  struct Case
  {
    const wchar_t* key;
    NyDbObjectId (NyDbDatabase::*get)(bool);
  };
  const Case cases[] = {
      {NyDbNames::kColorDict, &NyDbDatabase::getColorDictionaryId},
      {NyDbNames::kMaterialDict, &NyDbDatabase::getMaterialDictionaryId},
      {NyDbNames::kVisualStyleDict, &NyDbDatabase::getVisualStyleDictionaryId},
      {NyDbNames::kTableStyleDict, &NyDbDatabase::getTableStyleDictionaryId},
      {NyDbNames::kMLeaderStyleDict, &NyDbDatabase::getMLeaderStyleDictionaryId},
      {NyDbNames::kDetailViewStyleDict, &NyDbDatabase::getDetailViewStyleDictionaryId},
      {NyDbNames::kSectionViewStyleDict, &NyDbDatabase::getSectionViewStyleDictionaryId},
      {NyDbNames::kScaleListDict, &NyDbDatabase::getScaleListDictionaryId},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(narrow(NyString(c.key)));
    const NyString key(c.key);
    if (rootOf(db.get())->has(key))
    {
      // Made with the new drawing already: asking again answers the same entry.
      EXPECT_EQ(rootOf(db.get())->getAt(key), (db.get()->*c.get)(true));
      continue;
    }
    EXPECT_TRUE((db.get()->*c.get)(false).isNull());
    EXPECT_FALSE(rootOf(db.get())->has(key)) << "made without being asked to";
    const NyDbObjectId made = (db.get()->*c.get)(true);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made, rootOf(db.get())->getAt(key));
    EXPECT_FALSE(NyDbDictionaryPtr::cast(made.safeOpenObject().get()).isNull());
  }
  const NyDbObjectId cloud = db->getPointCloudDictionaryId();
  EXPECT_EQ(cloud, rootOf(db.get())->getAt(NyString(NyDbNames::kPointCloudDict)));
  EXPECT_TRUE(db->getSectionManagerId().isNull());
}

TEST_F(NyDbStandardIdsTest, ErasedEntriesAreRemadeOrAnsweredByKind)
{
  // An erased layout dictionary is replaced by a live one under the same key.
  const NyDbObjectId layouts = db->getLayoutDictionaryId(true);
  NyDbObjectPtr object = layouts.safeOpenObject(NyDb::kForWrite);
  object->erase();
  object = nullptr;
  const NyDbObjectId newLayouts = db->getLayoutDictionaryId(true);
  EXPECT_NE(layouts, newLayouts);
  EXPECT_FALSE(newLayouts.isErased());
  EXPECT_EQ(newLayouts, rootOf(db.get())->getAt(NyString(NyDbNames::kLayoutDict)));

  // An empty scale list is replaced by a new dictionary.
  const NyDbObjectId scales = db->getScaleListDictionaryId(true);
  NyDbDictionaryPtr scaleDict(scales.safeOpenObject().get());
  const bool wasEmpty = scaleDict->numEntries() == 0;
  scaleDict = nullptr;
  if (wasEmpty) EXPECT_NE(scales, db->getScaleListDictionaryId(true));
}

TEST_F(NyDbStandardIdsTest, FileVersionAndLongTransactionUndo)
{
  NyDb::MaintReleaseVer maintenance = NyDb::kMRelease0;
  EXPECT_EQ(NyDb::kDHL_1032, db->originalFileVersion(&maintenance));
  EXPECT_EQ(NyDb::kMReleaseCurrent, maintenance);

  db->disableUndoRecording(false);
  db->startUndoRecord();
  db->setFileVersionInfo(NyDb::kDHL_1015, NyDb::kMRelease0);
  EXPECT_EQ(NyDb::kDHL_1015, db->originalFileVersion(&maintenance));
  db->undo();
  EXPECT_EQ(NyDb::kDHL_1032, db->originalFileVersion(&maintenance));
  EXPECT_EQ(NyDb::kMReleaseCurrent, maintenance);
  db->redo();
  EXPECT_EQ(NyDb::kDHL_1015, db->originalFileVersion(&maintenance));

  const NyDbObjectId transaction = addObject(db.get(), 1);
  db->startUndoRecord();
  db->setCurrentLongTransaction(transaction);
  EXPECT_EQ(transaction, db->currentLongTransaction());
  db->undo();
  EXPECT_TRUE(db->currentLongTransaction().isNull());
  db->redo();
  EXPECT_EQ(transaction, db->currentLongTransaction());
}

TEST_F(NyDbStandardIdsTest, UcsChangesAnnounceRecordAndUndoAllFiveValues)
{
  HeaderNames names;
  db->addReactor(&names);
  db->disableUndoRecording(false);
  const NyGePoint3d origin(1, 2, 3);
  const NyGeVector3d xAxis(0, 1, 0), yAxis(-1, 0, 0);

  db->startUndoRecord();
  db->setUcs(origin, xAxis, yAxis, NyDbObjectId(), 2);
  EXPECT_EQ(origin, db->getUCSORG());
  EXPECT_EQ(xAxis, db->getUCSXDIR());
  EXPECT_EQ(2, db->getUCSORTHOVIEW());
  EXPECT_EQ((std::vector<std::string>{"will UCS", "changed UCS"}), names.events);

  names.events.clear();
  db->setUcs(origin, xAxis, yAxis, NyDbObjectId(), 2);
  EXPECT_TRUE(names.events.empty()) << "equal values changed something";

  db->undo();
  EXPECT_EQ(NyGePoint3d(0, 0, 0), db->getUCSORG());
  EXPECT_EQ(NyGeVector3d(1, 0, 0), db->getUCSXDIR());
  EXPECT_EQ(NyGeVector3d(0, 1, 0), db->getUCSYDIR());
  EXPECT_EQ(0, db->getUCSORTHOVIEW());
  db->redo();
  EXPECT_EQ(origin, db->getUCSORG());
  EXPECT_EQ(yAxis, db->getUCSYDIR());

  names.events.clear();
  db->startUndoRecord();
  db->setPaperUcs(origin, xAxis, yAxis, NyDbObjectId(), 1);
  EXPECT_EQ((std::vector<std::string>{"will PUCS", "changed PUCS"}), names.events);
  db->undo();
  EXPECT_EQ(NyGePoint3d(0, 0, 0), db->getPUCSORG());
  EXPECT_EQ(0, db->getPUCSORTHOVIEW());
  EXPECT_EQ(origin, db->getUCSORG()) << "the model-space UCS was touched";
  db->removeReactor(&names);
}

TEST_F(NyDbStandardIdsTest, QuietVariablesUndoWithoutNotificationAndKeepTheirValueOnRedo)
{
  HeaderNames names;
  db->addReactor(&names);
  db->disableUndoRecording(false);
  db->startUndoRecord();
  db->setUSERS(1, L"first");
  db->setUSERS(5, L"fifth");
  db->setBINDTYPE(1);
  EXPECT_TRUE(names.events.empty());
  db->undo();
  EXPECT_EQ(NyString(), db->getUSERS(1));
  EXPECT_EQ(NyString(), db->getUSERS(5));
  EXPECT_EQ(0, db->getBINDTYPE());
  // The restore recorded nothing, so a redo leaves the restored values in place.
  if (db->hasRedo()) db->redo();
  EXPECT_EQ(NyString(), db->getUSERS(1));
  EXPECT_TRUE(names.events.empty());
  EXPECT_THROW(db->getUSERS(0), NyError);
  EXPECT_THROW(db->setUSERS(6, L"x"), NyError);
  db->removeReactor(&names);
}

namespace
{
class EditorLog : public NyStaticRxObject<NyEditorReactor>
{
public:
  void systemVariableWillChange(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("will " + narrow(name));
  }
  void systemVariableChanged(const NyDbDatabase*, const NyString& name) override
  {
    events.push_back("changed " + narrow(name));
  }
  std::vector<std::string> events;
};
} // namespace

TEST_F(NyDbStandardIdsTest, NotificationMarksReplayInUndoOrder)
{
  NyRxEventPtr event = NyRxObjectImpl<NyRxEventImpl, NyRxEvent>::createObject();
  nyRxSysRegistry()->putAt(NyString(kNyRxEventKey), event.get());
  EditorLog log;
  event->addReactor(&log);
  db->disableUndoRecording(false);
  db->startUndoRecord();
  db->recordSysVarNotification(L"CTAB", true);
  db->recordSysVarNotification(L"CTAB", false);
  db->undo();
  EXPECT_EQ((std::vector<std::string>{"will CTAB", "changed CTAB"}), log.events);
  event->removeReactor(&log);
}

TEST_F(NyDbStandardIdsTest, XrefSymbolNamesComeBackOnUndo)
{
  NyDbDatabasePtr xref = NyDbDatabase::createObject();
  xref->initialize(0);
  NyDbObjectId dashed;
  {
    NyDbSymbolTablePtr linetypes(xref->getLinetypeTableId().safeOpenObject(NyDb::kForWrite).get());
    NyDbLinetypeTableRecordPtr linetype = nyDbCreateObject<NyDbLinetypeTableRecord>();
    linetype->setName(L"Dashed");
    dashed = linetypes->add(linetype.get());
  }
  db->disableUndoRecording(false);
  db->startUndoRecord();
  db->recordXrefSymbolNames(xref.get());
  {
    NyDbSymbolTableRecordPtr record(dashed.safeOpenObject(NyDb::kForWrite).get());
    record->setName(L"X|Dashed");
    NyDbSymbolTableRecordImpl::getImpl(record.get())
        ->setFlag(NyDbSymbolTableRecord::kDependent, true);
  }
  db->undo();
  NyDbSymbolTableRecordPtr record(dashed.safeOpenObject().get());
  EXPECT_EQ(NyString(L"Dashed"), record->getName());
  EXPECT_FALSE(record->isDependent());
  EXPECT_EQ(db->getLinetypeTableId(), record->ownerId());
  NyDbSymbolTableRecordPtr space(xref->getModelSpaceId().safeOpenObject().get());
  EXPECT_EQ(NyString(L"*Model_Space"), space->getName()) << "a layout block was renamed";
  record = nullptr;
  space = nullptr;
  xref = nullptr;
}

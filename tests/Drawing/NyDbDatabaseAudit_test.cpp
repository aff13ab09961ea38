// Tests of the header-variable auditors and of the header audit of a drawing: the reports, the
// repair values by measurement system, and check-only runs that change nothing.
#include "DrawingTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbLayout.h"
#include "NyDbMlineStyle.h"
#include "NyDbSymbolTable.h"
#include "NyDbSysVarAuditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records every finding as one line "name|value|validation|default".
class RecordingAudit : public NyAuditInfo
{
public:
  explicit RecordingAudit(bool fix) { setFixErrors(fix); }
  std::vector<std::string> lines;
  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override
  {
    lines.push_back(std::string(static_cast<const char*>(name)) + "|" +
                    static_cast<const char*>(value) + "|" + static_cast<const char*>(validation) +
                    "|" + static_cast<const char*>(defaultValue));
  }
  using NyAuditInfo::printError;
};

class NyDbAuditTest : public DrawingTest
{
protected:
  NyDbDatabasePtr newDrawing(int measurement)
  {
    NyDbDatabasePtr db = NyDbDatabase::createObject();
    db->initialize(measurement);
    return db;
  }
  void auditHeader(NyDbDatabase* db, NyAuditInfo& info) { db->dbImpl()->audit(db, &info); }
};

// ---------------------------------------------------------------------------------------------
// Auditors

TEST_F(NyDbAuditTest, IntegerChecksReportAndRepair)
{
  NyDbDatabasePtr db = newDrawing(0);
  struct Case
  {
    NyInt16 value;
    bool pointModeValid;
  } cases[] = {{0, true},  {4, true},   {32, true}, {36, true},  {64, true},  {68, true},
               {96, true}, {100, true}, {5, false}, {37, false}, {-1, false}, {-32, false}};
  for (const Case& c : cases)
  {
    RecordingAudit info(true);
    NyInt16 stored = c.value;
    NyDbSysVarAuditor<NyInt16> auditor(db.get(), L"PDMODE", &stored, 0, &info);
    auditor.checkPointMode();
    EXPECT_EQ(c.pointModeValid ? 0u : 1u, info.lines.size()) << "PDMODE " << c.value;
    EXPECT_EQ(c.pointModeValid ? c.value : 0, stored) << "PDMODE " << c.value;
    if (!c.pointModeValid && !info.lines.empty())
      EXPECT_EQ("Database header|System Variable \"PDMODE\"|Invalid|Set to 0", info.lines[0]);
  }

  struct WeightCase
  {
    NyInt32 value;
    bool forbid;
    bool valid;
  } weights[] = {{-1, false, true}, {-2, false, true}, {-3, false, true}, {-1, true, false},
                 {-3, true, false}, {211, true, true}, {7, false, false}, {7, true, false}};
  for (const WeightCase& c : weights)
  {
    RecordingAudit info(false);
    NyInt32 stored = c.value;
    NyDbSysVarAuditor<NyInt32> auditor(db.get(), L"CELWEIGHT", &stored, -1, &info);
    auditor.checkLineWeight(c.forbid);
    EXPECT_EQ(c.valid ? 0 : 1, info.numErrors()) << c.value << " forbid " << c.forbid;
    EXPECT_EQ(c.value, stored) << "a check-only run keeps the value";
    EXPECT_EQ(0, info.numFixes());
  }

  RecordingAudit info(true);
  NyInt16 measurement = 7;
  NyDbSysVarAuditor<NyInt16> range(db.get(), L"LUNITS", &measurement, 2, &info);
  range.checkRange(1, 5);
  ASSERT_EQ(1u, info.lines.size());
  EXPECT_EQ("Database header|System Variable \"LUNITS\"|Not 1..5|Set to 2", info.lines[0]);
  EXPECT_EQ(2, measurement);
  EXPECT_EQ(1, info.numFixes());
}

TEST_F(NyDbAuditTest, RealChecks)
{
  NyDbDatabasePtr db = newDrawing(0);
  struct Case
  {
    double value;
    int check; // 0 tolerant range -90..90, 1 positive, 2 at least 0
    bool valid;
  } cases[] = {{90.00000000005, 0, true}, {90.0000001, 0, false}, {-90.0, 0, true}, {0.0, 1, false},
               {1e-300, 1, true},         {-1e-300, 2, false},    {0.0, 2, true}};
  for (const Case& c : cases)
  {
    RecordingAudit info(true);
    double stored = c.value;
    NyDbSysVarAuditor<double> auditor(db.get(), L"LATITUDE", &stored, 37.795, &info);
    if (c.check == 0) auditor.checkRangeTolerant(-90.0, 90.0);
    if (c.check == 1) auditor.checkPositive();
    if (c.check == 2) auditor.checkAtLeast(0.0);
    EXPECT_EQ(c.valid ? 0u : 1u, info.lines.size()) << c.value << " check " << c.check;
    EXPECT_EQ(c.valid ? c.value : 37.795, stored) << c.value << " check " << c.check;
  }
  RecordingAudit info(false);
  double latitude = 91;
  NyDbSysVarAuditor<double> auditor(db.get(), L"LATITUDE", &latitude, 37.795, &info);
  auditor.checkRangeTolerant(-90.0, 90.0);
  ASSERT_EQ(1u, info.lines.size());
  EXPECT_EQ("Database header|System Variable \"LATITUDE\"|Not -90..90|Set to 37.795",
            info.lines[0]);
}

TEST_F(NyDbAuditTest, ColourAndTransparency)
{
  NyDbDatabasePtr db = newDrawing(0);
  RecordingAudit info(true);
  NyCmColor colour(NyCmEntityColor::kNone);
  NyDbSysVarAuditor<NyCmColor> colourAuditor(db.get(), L"CECOLOR", &colour,
                                             NyCmColor(NyCmEntityColor::kByLayer), &info);
  colourAuditor.checkColor();
  NyCmTransparency transparency = nyDbTransparencyWord(0x03000000);
  NyDbSysVarAuditor<NyCmTransparency> transparencyAuditor(db.get(), L"CETRANSPARENCY",
                                                          &transparency, NyCmTransparency(), &info);
  transparencyAuditor.checkTransparency();
  ASSERT_EQ(2u, info.lines.size());
  EXPECT_EQ("Database header|System Variable \"CECOLOR\"|Invalid|Set to BYLAYER", info.lines[0]);
  EXPECT_EQ("Database header|System Variable \"CETRANSPARENCY\"|Invalid|Set to ByLayer",
            info.lines[1]);
  EXPECT_TRUE(colour.isByLayer());
  EXPECT_EQ(0u, transparency.serializeOut());
}

TEST_F(NyDbAuditTest, ReferenceChecks)
{
  NyDbDatabasePtr db = newDrawing(0);
  const NyDbObjectId stranger = addObject(db.get());

  // A null layer is refused and repaired to layer "0".
  {
    RecordingAudit info(true);
    NyDbObjectId layer;
    NyDbSysVarAuditor<NyDbObjectId> auditor(db.get(), L"CLAYER", &layer, NyDbObjectId(), &info);
    auditor.checkLayer(false);
    ASSERT_EQ(1u, info.lines.size());
    EXPECT_EQ("Database header|System Variable \"CLAYER\"|Invalid|0", info.lines[0]);
    EXPECT_EQ(db->getLayerZeroId(), layer);
  }
  // Null style references are accepted; an object that is no entry is reset to null.
  typedef void (NyDbSysVarAuditor<NyDbObjectId>::*Check)();
  const Check checks[] = {&NyDbSysVarAuditor<NyDbObjectId>::checkTableStyle,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkVisualStyle,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkMaterial,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkDetailViewStyle,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkSectionViewStyle,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkMLeaderStyle,
                          &NyDbSysVarAuditor<NyDbObjectId>::checkUcs};
  for (size_t i = 0; i < sizeof(checks) / sizeof(checks[0]); ++i)
  {
    RecordingAudit info(true);
    NyDbObjectId none;
    (NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"REF", &none, NyDbObjectId(), &info).*checks[i])();
    EXPECT_TRUE(info.lines.empty()) << "null accepted by check " << i;
    NyDbObjectId bad = stranger;
    (NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"REF", &bad, NyDbObjectId(), &info).*checks[i])();
    EXPECT_EQ(1u, info.lines.size()) << "check " << i;
    EXPECT_TRUE(bad.isNull()) << "check " << i;
  }
  // A valid linetype and text style pass; a layer in the text style's place does not.
  {
    RecordingAudit info(true);
    NyDbObjectId linetype = db->getLinetypeContinuousId();
    NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"CELTYPE", &linetype, NyDbObjectId(), &info)
        .checkLinetype(false);
    NyDbObjectId textStyle = db->getLayerZeroId();
    NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"TEXTSTYLE", &textStyle, NyDbObjectId(), &info)
        .checkTextStyle(false);
    ASSERT_EQ(1u, info.lines.size());
    EXPECT_EQ(db->getLinetypeContinuousId(), linetype);
    EXPECT_NE(db->getLayerZeroId(), textStyle);
    EXPECT_FALSE(textStyle.isNull());
  }
}

TEST_F(NyDbAuditTest, DimensionStyleFallbackFollowsTheMeasurement)
{
  for (int measurement : {0, 1})
  {
    NyDbDatabasePtr db = newDrawing(measurement);
    RecordingAudit info(false);
    NyDbObjectId style;
    NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"DIMSTYLE", &style, NyDbObjectId(), &info)
        .checkDimStyle();
    ASSERT_EQ(1u, info.lines.size());
    EXPECT_EQ(measurement ? "Database header|System Variable \"DIMSTYLE\"|Invalid|ISO-25"
                          : "Database header|System Variable \"DIMSTYLE\"|Invalid|Standard",
              info.lines[0]);
  }
}

TEST_F(NyDbAuditTest, MissingStandardMultilineStyleIsMadeOnlyWhenFixing)
{
  NyDbDatabasePtr db = newDrawing(0);
  const NyString standard(NyDbNames::kStandard);
  {
    NyDbDictionaryPtr styles(db->getMLStyleDictionaryId().safeOpenObject(NyDb::kForWrite).get());
    NyDbObjectPtr style = styles->getAt(standard, NyDb::kForWrite);
    styles->remove(standard);
    style->erase();
  }
  auto hasStandard = [&]()
  {
    NyDbDictionaryPtr styles(db->getMLStyleDictionaryId().safeOpenObject().get());
    return styles->has(standard);
  };
  for (bool fix : {false, true})
  {
    RecordingAudit info(fix);
    NyDbObjectId style;
    NyDbSysVarAuditor<NyDbObjectId>(db.get(), L"CMLSTYLE", &style, NyDbObjectId(), &info)
        .checkMlineStyle();
    ASSERT_EQ(1u, info.lines.size());
    EXPECT_EQ(fix, hasStandard());
    EXPECT_EQ(fix, !style.isNull());
  }
}

TEST_F(NyDbAuditTest, AnOwnerNamesTheReport)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbObjectPtr owner = addObject(db.get()).safeOpenObject();
  RecordingAudit info(false);
  double scale = 0;
  NyDbSysVarAuditor<double>(db.get(), L"DIMSCALE", &scale, 1.0, &info, owner.get()).checkPositive();
  ASSERT_EQ(1u, info.lines.size());
  EXPECT_EQ(std::string(static_cast<const char*>(nyDbObjectDescription(owner.get()))) +
                "|DIMSCALE|Not >0|Set to 1",
            info.lines[0]);
}

TEST_F(NyDbAuditTest, MissingLinetypeIsMadeOnlyWhenFixing)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbSymbolTablePtr linetypes(db->getLinetypeTableId().safeOpenObject(NyDb::kForWrite).get());
  for (bool fix : {false, true})
  {
    RecordingAudit info(fix);
    const NyDbObjectId made = createMissingLinetype(&info, fix, nullptr, linetypes.get(),
                                                    NyString(L"DASHED"), NyString(L"- - -"));
    EXPECT_EQ(1, info.numErrors());
    EXPECT_EQ(fix ? 1 : 0, info.numFixes());
    EXPECT_EQ(fix, !made.isNull());
    EXPECT_EQ(fix, linetypes->has(NyString(L"DASHED")));
  }
  // Without an audit the repair is silent.
  const NyDbObjectId quiet =
      createMissingLinetype(nullptr, true, nullptr, linetypes.get(), NyString(L"HIDDEN"), {});
  EXPECT_FALSE(quiet.isNull());
}

// ---------------------------------------------------------------------------------------------
// Header audit

TEST_F(NyDbAuditTest, TheHeadersDimensionVariablesAreAuditedToo)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbDatabaseImpl* impl = db->dbImpl();
  impl->m_DIMASZ = -1.0;
  RecordingAudit check(false);
  auditHeader(db.get(), check);
  EXPECT_EQ(1, check.numErrors()) << (check.lines.empty() ? "" : check.lines[0]);
  EXPECT_EQ(-1.0, impl->m_DIMASZ) << "a check-only run changes nothing";
  RecordingAudit fix(true);
  auditHeader(db.get(), fix);
  EXPECT_EQ(1, fix.numFixes());
  EXPECT_EQ(0.18, impl->m_DIMASZ) << "the imperial default";
}

TEST_F(NyDbAuditTest, ANewDrawingHasNoHeaderErrors)
{
  for (int measurement : {0, 1})
  {
    NyDbDatabasePtr db = newDrawing(measurement);
    RecordingAudit info(true);
    auditHeader(db.get(), info);
    EXPECT_EQ(0, info.numErrors())
        << "measurement " << measurement << ": " << (info.lines.empty() ? "" : info.lines[0]);
  }
}

TEST_F(NyDbAuditTest, RepairValuesFollowTheMeasurement)
{
  struct Case
  {
    int measurement;
    double repairedTextSize;
    const char* line;
  } cases[] = {
      {0, 0.2, "Database header|System Variable \"TEXTSIZE\"|Not >0|Set to 0.2"},
      {1, 2.5, "Database header|System Variable \"TEXTSIZE\"|Not >0|Set to 2.5"},
  };
  for (const Case& c : cases)
  {
    NyDbDatabasePtr db = newDrawing(c.measurement);
    db->dbImpl()->m_TEXTSIZE = -1;
    RecordingAudit info(true);
    auditHeader(db.get(), info);
    ASSERT_EQ(1u, info.lines.size()) << "measurement " << c.measurement;
    EXPECT_EQ(c.line, info.lines[0]);
    EXPECT_EQ(c.repairedTextSize, db->dbImpl()->m_TEXTSIZE);
  }

  // An unknown measurement audits with the metric values and is itself set to 1.
  NyDbDatabasePtr db = newDrawing(0);
  db->dbImpl()->m_MEASUREMENT = 7;
  db->dbImpl()->m_INSUNITS = 99;
  RecordingAudit info(true);
  auditHeader(db.get(), info);
  ASSERT_EQ(2u, info.lines.size());
  EXPECT_EQ("Database header|System Variable \"MEASUREMENT\"|Not 0..1|Set to 1", info.lines[0]);
  EXPECT_EQ("Database header|System Variable \"INSUNITS\"|Not 0..24|Set to 4", info.lines[1]);
  EXPECT_EQ(1, db->dbImpl()->m_MEASUREMENT);
  EXPECT_EQ(4, db->dbImpl()->m_INSUNITS);
}

TEST_F(NyDbAuditTest, HeaderFactsBeyondTheVariables)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbDatabaseImpl* impl = db->dbImpl();
  impl->m_LIMMAX = NyGePoint2d(12, 9);
  impl->m_DIMLFAC = 0.0;
  impl->m_CEPSNTYPE = 3;
  impl->m_CEPSNID = NyDbObjectId();
  {
    NyDbDictionaryPtr named(
        db->getNamedObjectsDictionaryId().safeOpenObject(NyDb::kForWrite).get());
    TestObjectPtr notADictionary(TestObject::make(), kNyRxObjAttach);
    named->setAt(NyString(L"AcDbVariableDictionary"), notADictionary.get());
  }

  RecordingAudit check(false);
  auditHeader(db.get(), check);
  EXPECT_EQ(3, check.numErrors());
  EXPECT_EQ(0, check.numFixes());
  EXPECT_EQ(0.0, impl->m_DIMLFAC) << "a check-only run changes nothing";
  EXPECT_EQ(3, impl->m_CEPSNTYPE);

  RecordingAudit info(true);
  auditHeader(db.get(), info);
  ASSERT_EQ(3u, info.lines.size());
  EXPECT_EQ("Database header|System Variable \"PlotStyleNameId\"|Invalid|ByLayer", info.lines[0]);
  EXPECT_EQ("Database header|System Variable \"Dimlfac\"|Not >0|Set to 1", info.lines[1]);
  EXPECT_EQ(0, info.lines[2].find("AcDbVariableDictionary Dictionary|Invalid class type of "))
      << info.lines[2];
  EXPECT_EQ(3, info.numFixes());
  EXPECT_EQ(1.0, impl->m_DIMLFAC);
  EXPECT_EQ(0, impl->m_CEPSNTYPE);
  NyDbDictionaryPtr named(db->getNamedObjectsDictionaryId().safeOpenObject().get());
  EXPECT_FALSE(named->has(NyString(L"AcDbVariableDictionary")));

  // A negative DIMLFAC and a dangling id under another plot-style mode are left alone.
  impl->m_DIMLFAC = -2.0;
  impl->m_CEPSNTYPE = 1;
  impl->m_CEPSNID = addObject(db.get());
  RecordingAudit clean(true);
  auditHeader(db.get(), clean);
  EXPECT_TRUE(clean.lines.empty()) << clean.lines[0];
}
TEST_F(NyDbAuditTest, LayoutsAndTheirBlocksMustPointAtEachOther)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbDictionaryPtr layouts(db->getLayoutDictionaryId().safeOpenObject(NyDb::kForWrite).get());
  auto addBlock = [&](const wchar_t* name)
  {
    NyDbSymbolTablePtr blocks(db->getBlockTableId().safeOpenObject(NyDb::kForWrite).get());
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(NyString(name));
    return blocks->add(block.get());
  };
  auto addLayout = [&](const wchar_t* key, const NyDbObjectId& block)
  {
    NyDbLayoutPtr layout = nyDbCreateObject<NyDbLayout>();
    layout->setBlockTableRecordId(block);
    return layouts->setAt(NyString(key), layout.get());
  };
  auto pointBlockAt = [&](const NyDbObjectId& block, const NyDbObjectId& layout)
  {
    NyDbBlockTableRecordPtr record(block.safeOpenObject(NyDb::kForWrite).get());
    record->setLayoutId(layout);
  };
  TestObjectPtr stranger(TestObject::make(), kNyRxObjAttach);
  const NyDbObjectId notALayout = layouts->setAt(NyString(L"A-stranger"), stranger.get());
  const NyDbObjectId noBlock = addLayout(L"B-noblock", NyDbObjectId());
  const NyDbObjectId shared = addBlock(L"SHARED");
  const NyDbObjectId loser = addLayout(L"C-loser", shared);
  const NyDbObjectId owner = addLayout(L"D-owner", shared);
  pointBlockAt(shared, owner);
  const NyDbObjectId lonely = addBlock(L"LONELY");
  const NyDbObjectId repaired = addLayout(L"E-repaired", lonely);
  layouts = nullptr;

  RecordingAudit info(true);
  auditHeader(db.get(), info);
  ASSERT_EQ(4u, info.lines.size());
  const std::string dictionary = "ACAD_LAYOUT Dictionary|";
  auto id = [](const NyDbObjectId& i)
  { return std::string(static_cast<const char*>(nyDbIdDescription(i))); };
  EXPECT_EQ(dictionary + "Layout Id " + id(notALayout) + "|Invalid|Removed", info.lines[0]);
  EXPECT_EQ(dictionary + "Layout " + id(noBlock) +
                " associated with invalid BlockTableRecord|Invalid|Removed",
            info.lines[1]);
  EXPECT_EQ(dictionary + "Layout " + id(loser) + " associated with BlockTableRecord " + id(shared) +
                " that doesn't point back|Invalid|Removed",
            info.lines[2]);
  EXPECT_EQ(dictionary + "Layout " + id(repaired) + " associated with BlockTableRecord " +
                id(lonely) + " that doesn't point back|Invalid|Repaired",
            info.lines[3]);

  NyDbDictionaryPtr after(db->getLayoutDictionaryId().safeOpenObject().get());
  EXPECT_FALSE(after->has(notALayout));
  EXPECT_FALSE(after->has(noBlock));
  EXPECT_FALSE(after->has(loser));
  EXPECT_TRUE(after->has(owner));
  EXPECT_TRUE(after->has(repaired));
  NyDbBlockTableRecordPtr record(lonely.safeOpenObject().get());
  EXPECT_EQ(repaired, record->getLayoutId());
}

// ---------------------------------------------------------------------------------------------
// Placeholder block, class iterator, saved-by text

TEST_F(NyDbAuditTest, ThePlaceholderBlockIsMadeOnceUntilErased)
{
  NyDbDatabasePtr db = newDrawing(0);
  auto blockCount = [&]()
  {
    NyDbSymbolTablePtr table(db->getBlockTableId().safeOpenObject().get());
    int count = 0;
    NyDbSymbolTableIteratorPtr it = table->newIterator();
    for (; !it->done(); it->step())
      ++count;
    return count;
  };
  const int before = blockCount();
  const NyDbObjectId block = db->getAnonymousBlockId();
  EXPECT_EQ(block, db->getAnonymousBlockId());
  EXPECT_EQ(before + 1, blockCount());
  {
    NyDbBlockTableRecordPtr record(block.safeOpenObject(NyDb::kForWrite).get());
    EXPECT_TRUE(record->isAnonymous());
    record->erase();
  }
  const NyDbObjectId next = db->getAnonymousBlockId();
  EXPECT_NE(block, next);
  EXPECT_FALSE(next.isErased());
}

TEST_F(NyDbAuditTest, TheClassIteratorWalksTheClassListInNumberOrder)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyRxClassesDictionaryImpl& classes = db->dbImpl()->m_classDictionary;
  classes.putAt(NyString(L"ZClass"), NyDbDictionary::desc());
  classes.putAt(NyString(L"AClass"), NyDbMlineStyle::desc());
  std::vector<std::string> names;
  for (NyRxDictionaryIteratorPtr it = db->newClassIterator(); !it->done(); it->next())
    names.push_back(static_cast<const char*>(it->getKey()));
  EXPECT_EQ((std::vector<std::string>{"ZClass", "AClass"}), names);
}

TEST_F(NyDbAuditTest, SavedByText)
{
  NyDbDatabasePtr db = newDrawing(0);
  NyDbDatabaseImpl* impl = db->dbImpl();
  EXPECT_EQ(NyString(), db->savedByText());
  impl->m_savedByAutoCad = true;
  EXPECT_EQ(NyString(L"AutoCAD"), db->savedByText());
  const NyUInt8 version[4] = {4, 2, 0, 7};
  std::copy(version, version + 4, impl->m_savedByVersion);
  EXPECT_EQ(NyString(L"Tessary SDK 4.2.0.7"), db->savedByText());
}
} // namespace

// Tests of SCALE objects and the scale list: the default lists of a new drawing, the scale factor,
// DWG and DXF filing, renaming with undo, the next list key, unique and xref names, cloned scales
// and saving to old versions.
#include "DbObjectsTestSupport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbFileNames.h"
#include "NyDbIdMapping.h"
#include "NyDbScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}
} // namespace

class NyDbScaleTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = makeDatabase(1);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  static NyDbDatabasePtr makeDatabase(int measurement)
  {
    NyDbDatabasePtr result = NyDbDatabase::createObject();
    result->initialize(measurement);
    result->disableUndoRecording(false);
    return result;
  }
  static NyDbDictionaryPtr scaleList(NyDbDatabase* database, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = database->getScaleListDictionaryId(false).safeOpenObject(mode);
    return NyDbDictionaryPtr(NyDbDictionary::cast(object.get()));
  }
  // Adds a scale of the name and units to the database's list under an anonymous key.
  static NyDbObjectId addScale(NyDbDatabase* database, const wchar_t* name, double paper,
                               double drawing)
  {
    NyDbScalePtr scale = nyDbCreateObject<NyDbScale>();
    scale->setScaleName(NyString(name));
    scale->setPaperUnits(paper);
    scale->setDrawingUnits(drawing);
    const NyDbObjectId id =
        scaleList(database, NyDb::kForWrite)->setAt(NyString(L"*A"), scale.get());
    addScaleToCollection(nyDbAnnotationScales(database), id);
    addScaleToViewCollection(nyDbAnnotationScaleViews(database), id);
    return id;
  }
  static NyDbScalePtr openScale(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbScalePtr(NyDbScale::cast(object.get()));
  }
  // (key, name) pairs of the scale list in key order.
  static std::vector<std::pair<std::string, std::string>> entries(NyDbDatabase* database)
  {
    std::vector<std::pair<std::string, std::string>> result;
    NyDbDictionaryPtr list = scaleList(database);
    for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
    {
      NyDbObjectPtr object = it->getObject();
      const NyDbScale* scale = NyDbScale::cast(object.get());
      result.emplace_back(narrow(it->name()), scale ? narrow(scale->scaleName()) : "?");
    }
    return result;
  }

  NyDbDatabasePtr db;
};

TEST_F(NyDbScaleTest, ANewDrawingHasTheDefaultListOfItsMeasurement)
{
  const auto metric = entries(db.get());
  ASSERT_EQ(17u, metric.size());
  EXPECT_EQ(std::make_pair(std::string("A0"), std::string("1:1")), metric.front());
  EXPECT_EQ(std::make_pair(std::string("B0"), std::string("1:50")), metric[10]);
  EXPECT_EQ(std::make_pair(std::string("B6"), std::string("100:1")), metric.back());

  NyDbDatabasePtr imperial = makeDatabase(0);
  const auto feet = entries(imperial.get());
  ASSERT_EQ(17u, feet.size());
  EXPECT_EQ("A9", feet[9].first);
  EXPECT_EQ(std::make_pair(std::string("B1"), std::string("1/2\" = 1'-0\"")), feet[10]);
  EXPECT_EQ(std::make_pair(std::string("B7"), std::string("1'-0\" = 1'-0\"")), feet.back());

  // Only the first row is the unit scale; units as the table gives them; each scale has its
  // linked contexts in both collections, and "1:1" is the current scale.
  NyDbDictionaryPtr list = scaleList(imperial.get());
  int unitScales = 0;
  for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    const NyDbScale* scale = NyDbScale::cast(object.get());
    ASSERT_NE(nullptr, scale);
    unitScales += scale->isUnitScale() ? 1 : 0;
    EXPECT_FALSE(scale->isTemporaryScale());
    for (NyDbAnnotationScaleCollection* collection :
         {static_cast<NyDbAnnotationScaleCollection*>(nyDbAnnotationScales(imperial.get())),
          static_cast<NyDbAnnotationScaleCollection*>(nyDbAnnotationScaleViews(imperial.get()))})
    {
      NyDbObjectContextPtr context = collection->getContext(scale->scaleName());
      ASSERT_FALSE(context.isNull()) << narrow(scale->scaleName());
      EXPECT_TRUE(NyDbAnnotationScale::cast(context.get())
                      ->matchScaleId(
                          reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(it->objectId()))));
    }
  }
  EXPECT_EQ(1, unitScales);
  NyDbObjectPtr eighth = list->getAt(NyString(L"A6"), NyDb::kForRead);
  EXPECT_DOUBLE_EQ(0.125, NyDbScale::cast(eighth.get())->paperUnits());
  EXPECT_DOUBLE_EQ(12.0, NyDbScale::cast(eighth.get())->drawingUnits());
  ASSERT_FALSE(imperial->getCANNOSCALE().isNull());
  EXPECT_EQ(NyString(L"1:1"), imperial->getCANNOSCALE()->name());
}

TEST_F(NyDbScaleTest, AnEmptiedListIsRefilledAndAFilledOneKept)
{
  {
    NyDbDictionaryPtr list = scaleList(db.get(), NyDb::kForWrite);
    std::vector<NyString> keys;
    for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
      keys.push_back(it->name());
    for (const NyString& key : keys)
      list->remove(key);
  }
  const NyDbObjectId refilled = db->getScaleListDictionaryId(true);
  EXPECT_EQ(17u, entries(db.get()).size());
  // Asking again, or filling explicitly, leaves a filled list alone.
  EXPECT_EQ(refilled, db->getScaleListDictionaryId(true));
  createDefaultScaleList(db.get());
  EXPECT_EQ(17u, entries(db.get()).size());
}

TEST_F(NyDbScaleTest, ScaleIsPaperOverDrawingUnitsAndZeroForNoDrawingUnits)
{
  struct Case
  {
    double paper, drawing, expected;
  };
  const Case cases[] = {{1, 1, 1}, {2, 1, 2},     {1, 4, 0.25},
                        {3, 0, 0}, {3, 1e-11, 0}, {3, -1e-10, 0}};
  NyDbScalePtr scale = nyDbCreateObject<NyDbScale>();
  EXPECT_TRUE(scale->scaleName().isEmpty());
  EXPECT_FALSE(scale->isUnitScale());
  EXPECT_FALSE(scale->isTemporaryScale());
  for (const Case& c : cases)
  {
    scale->setPaperUnits(c.paper);
    scale->setDrawingUnits(c.drawing);
    EXPECT_DOUBLE_EQ(c.expected, scale->scale()) << c.paper << "/" << c.drawing;
  }
}

TEST_F(NyDbScaleTest, DwgFilingDropsTheTemporaryFlagAndReadsItFromFlagOne)
{
  NyDbScalePtr scale = nyDbCreateObject<NyDbScale>();
  scale->setScaleName(NyString(L"1:50"));
  scale->setPaperUnits(1);
  scale->setDrawingUnits(50);
  scale->setIsUnitScale(true);
  scale->setIsTemporaryScale(true);
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kCopyFiler, NyDb::kDHL_1032);
  scale->dwgOutFields(&filer);
  filer.rewind();
  NyDbScalePtr back = nyDbCreateObject<NyDbScale>();
  back->setIsTemporaryScale(true);
  ASSERT_EQ(eOk, back->dwgInFields(&filer));
  EXPECT_EQ(filer.stream()->length(), filer.tell());
  EXPECT_EQ(NyString(L"1:50"), back->scaleName());
  EXPECT_DOUBLE_EQ(50.0, back->drawingUnits());
  EXPECT_TRUE(back->isUnitScale());
  EXPECT_FALSE(back->isTemporaryScale()) << "the flag is written as 0";

  for (NyInt16 flag : {1, 2})
  {
    NyStaticRxObject<VersionDwgFiler> file(NyDb::kCopyFiler, NyDb::kDHL_1032);
    writeBareCommon(file);
    file.wrInt16(flag);
    file.wrString(NyString(L"x"));
    file.wrDouble(1);
    file.wrDouble(2);
    file.wrBool(false);
    file.rewind();
    NyDbScalePtr read = nyDbCreateObject<NyDbScale>();
    ASSERT_EQ(eOk, read->dwgInFields(&file));
    EXPECT_EQ(flag == 1, read->isTemporaryScale()) << flag;
  }
}

TEST_F(NyDbScaleTest, DxfGroupsAndReading)
{
  NyDbObjectPtr object = scaleList(db.get())->getAt(NyString(L"B0"), NyDb::kForRead);
  GroupDxfFiler out;
  out.db = db.get();
  object->dxfOutFields(&out);
  const std::vector<int> codes = out.codes();
  ASSERT_GE(codes.size(), 6u);
  EXPECT_EQ((std::vector<int>{100, 70, 300, 140, 141, 290}),
            std::vector<int>(codes.end() - 6, codes.end()));
  const size_t tail = out.groups.size() - 6;
  EXPECT_EQ(NyString(NyDbNames::kScaleClass), out.groups[tail].value->getString());
  EXPECT_EQ(0, out.groups[tail + 1].value->getInt16());
  EXPECT_EQ(NyString(L"1:50"), out.groups[tail + 2].value->getString());
  EXPECT_DOUBLE_EQ(50.0, out.groups[tail + 4].value->getDouble());

  // Reading back the subclass groups, with a group 70 of any value and an unknown group.
  GroupDxfFiler in;
  in.db = db.get();
  in.wrSubclassMarker(NyString(NyDbNames::kScaleClass));
  in.wrInt16(70, 5);
  in.wrString(300, NyString(L"Half"));
  in.wrDouble(140, 1.0, 16);
  in.wrDouble(141, 2.0, 16);
  in.wrInt32(90, 7);
  in.wrBool(290, true);
  in.rewind();
  NyDbScalePtr read = nyDbCreateObject<NyDbScale>();
  ASSERT_EQ(eOk, read->dxfInFields(&in));
  EXPECT_EQ(NyString(L"Half"), read->scaleName());
  EXPECT_DOUBLE_EQ(0.5, read->scale());
  EXPECT_TRUE(read->isUnitScale());

  // Without the subclass data nothing changes and the read succeeds.
  GroupDxfFiler bare;
  bare.wrString(300, NyString(L"Other"));
  bare.rewind();
  ASSERT_EQ(eOk, read->dxfInFields(&bare));
  EXPECT_EQ(NyString(L"Half"), read->scaleName());
}

TEST_F(NyDbScaleTest, RenamingMovesBothCollectionEntriesAndUndoMovesThemBack)
{
  const NyDbObjectId id = scaleList(db.get())->getAt(NyString(L"B0"));
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db.get());
  NyDbAnnotationScaleViewCollection* views = nyDbAnnotationScaleViews(db.get());
  NyDbObjectContextPtr before = scales->getContext(NyString(L"1:50"));
  ASSERT_FALSE(before.isNull());

  db->startUndoRecord();
  openScale(id, NyDb::kForWrite)->setScaleName(NyString(L"Half"));
  EXPECT_FALSE(scales->hasContext(NyString(L"1:50")));
  EXPECT_FALSE(views->hasContext(NyString(L"1:50")));
  EXPECT_EQ(before, scales->getContext(NyString(L"Half"))) << "the same context moves";
  EXPECT_TRUE(views->hasContext(NyString(L"Half")));

  db->undo();
  EXPECT_EQ(NyString(L"1:50"), openScale(id)->scaleName());
  EXPECT_TRUE(scales->hasContext(NyString(L"1:50")));
  EXPECT_FALSE(scales->hasContext(NyString(L"Half")));
  EXPECT_FALSE(views->hasContext(NyString(L"Half")));
}

TEST_F(NyDbScaleTest, ErasingRemovesTheContextsAndUndoRestoresThem)
{
  const NyDbObjectId id = scaleList(db.get())->getAt(NyString(L"A1"));
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db.get());
  NyDbAnnotationScaleViewCollection* views = nyDbAnnotationScaleViews(db.get());
  ASSERT_EQ(eOk, scales->setCurrentContext(scales->getContext(NyString(L"1:2")).get()));
  db->startUndoRecord();
  openScale(id, NyDb::kForWrite)->erase(true);
  EXPECT_FALSE(scales->hasContext(NyString(L"1:2")));
  EXPECT_FALSE(views->hasContext(NyString(L"1:2")));
  // The erased scale was current: the drawing's current scale takes its place.
  EXPECT_EQ(NyString(L"1:1"), scales->currentContext(nullptr)->name());

  db->undo();
  NyDbObjectContextPtr restored = scales->getContext(NyString(L"1:2"));
  ASSERT_FALSE(restored.isNull());
  EXPECT_TRUE(views->hasContext(NyString(L"1:2")));
  double factor = 0;
  EXPECT_EQ(eOk, NyDbAnnotationScale::cast(restored.get())->getScale(factor));
  EXPECT_DOUBLE_EQ(0.5, factor);
}

TEST_F(NyDbScaleTest, NextScaleListKey)
{
  struct Case
  {
    std::vector<const wchar_t*> keys;
    const char* expected;
  };
  const Case cases[] = {{{L"A0", L"A9", L"B3"}, "B4"},
                        {{L"A0", L"A9"}, "B0"},
                        {{L"A3"}, "A4"},
                        {{L"Z9"}, "*A"},
                        {{L"A1", L"AA", L"A10", L"a7", L"*A12"}, "A2"},
                        {{L"x"}, "A0"},
                        {{L"A0x", L"A0"}, "A1"}};
  for (const Case& c : cases)
  {
    NyDbDictionaryPtr dict = nyDbCreateObject<NyDbDictionary>();
    const NyDbObjectId dictId = db->addNyDbObject(dict.get());
    for (const wchar_t* key : c.keys)
    {
      TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
      dict->setAt(NyString(key), object.get());
    }
    EXPECT_EQ(std::string(c.expected), narrow(nextScaleListKey(dict.get())))
        << narrow(NyString(c.keys.front()));
    (void)dictId;
  }
}

TEST_F(NyDbScaleTest, UniqueNamesCountFromTheBase)
{
  addScale(db.get(), L"1:50(1)", 1, 50);
  NyString result;
  EXPECT_TRUE(makeUniqueScaleName(NyString(L"1:50"), true, &result, db.get()));
  EXPECT_EQ(NyString(L"1:50(2)"), result);
  EXPECT_TRUE(makeUniqueScaleName(NyString(L"1:50"), false, &result, db.get()));
  EXPECT_EQ(NyString(L"1:50_1"), result);
  EXPECT_FALSE(makeUniqueScaleName(NyString(L"7:3"), true, &result, db.get()));
  EXPECT_EQ(NyString(L"7:3"), result);
  EXPECT_TRUE(makeUniqueScaleName(NyString(L"1:50"), true, nullptr, db.get()));
  EXPECT_FALSE(makeUniqueScaleName(NyString(L"1:50(2)"), true, nullptr, db.get()));

  // Names compare with letter case.
  addScale(db.get(), L"Detail", 1, 3);
  EXPECT_FALSE(makeUniqueScaleName(NyString(L"DETAIL"), true, nullptr, db.get()));

  // A list entry that is no scale is refused.
  TestObjectPtr stranger(TestObject::make(), kNyRxObjAttach);
  scaleList(db.get(), NyDb::kForWrite)->setAt(NyString(L"ZZ"), stranger.get());
  stranger = nullptr;
  EXPECT_THROW(makeUniqueScaleName(NyString(L"none"), true, &result, db.get()), NyError);
}

TEST_F(NyDbScaleTest, XrefSuffixesAreStripped)
{
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"1:1_XREF(2)", L"1:1"},
                                                             {L"1:1_xref", L"1:1"},
                                                             {L"1:1(3)", L"1:1"},
                                                             {L"1:1(12)", L"1:1"},
                                                             {L"Detail(a)", L"Detail(a)"},
                                                             {L"(5)", L"(5)"},
                                                             {L"x()", L"x()"},
                                                             {L"1:1_XREF(2)x", L"1:1_XREF(2)x"},
                                                             {L"12)", L"12)"},
                                                             {L"_XREF", L""},
                                                             {L"", L""}};
  for (const auto& c : cases)
    EXPECT_EQ(NyString(c.second), stripXrefScaleSuffix(NyString(c.first)))
        << narrow(NyString(c.first));
}

TEST_F(NyDbScaleTest, ClonedScalesAreNamedOrMappedOntoEqualScales)
{
  addScale(db.get(), L"1:50_XREF", 1, 7);
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db.get());
  const NyDbObjectId host50 = scaleList(db.get())->getAt(NyString(L"B0"));
  struct Case
  {
    const wchar_t* base;
    bool fromXref;
    double paper, drawing;
    bool mapsToHost;
    const wchar_t* name;
  };
  const Case cases[] = {{L"1:50", true, 1, 50, true, nullptr}, // the host's equal scale is reused
                        {L"1:50", true, 1, 60, false, L"1:50_XREF(2)"}, // 1:50_XREF has other units
                        {L"1:50", false, 1, 60, false, L"1:50_1"}, // a plain copy of other units
                        {L"1:50", false, 1, 50, true, nullptr},
                        {L"3:7", false, 3, 7, false, L"3:7"}};
  for (const Case& c : cases)
  {
    NyDbScalePtr clone = nyDbCreateObject<NyDbScale>();
    clone->setPaperUnits(c.paper);
    clone->setDrawingUnits(c.drawing);
    NyString result;
    const NyDbObjectId found =
        findOrNameClonedScale(NyString(c.base), c.fromXref, scales, clone.get(), result);
    SCOPED_TRACE(narrow(NyString(c.base)) + (c.fromXref ? " xref" : " copy"));
    if (c.mapsToHost)
      EXPECT_EQ(host50, found);
    else
    {
      EXPECT_TRUE(found.isNull());
      EXPECT_EQ(NyString(c.name), result);
    }
  }
}

TEST_F(NyDbScaleTest, ACopiedScaleOfOtherUnitsJoinsUnderANewName)
{
  NyDbDatabasePtr source = makeDatabase(1);
  const NyDbObjectId other = scaleList(source.get())->getAt(NyString(L"B0"));
  const NyDbObjectId equal = scaleList(source.get())->getAt(NyString(L"B1"));
  openScale(other, NyDb::kForWrite)->setDrawingUnits(60);
  const NyDbObjectId hostList = db->getScaleListDictionaryId(false);
  NyDbObjectIdArray ids;
  ids.append(other);
  ids.append(equal);
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(ids, hostList, *mapping, NyDb::kDrcIgnore);

  NyDbIdPair copied(other);
  ASSERT_TRUE(mapping->findPair(copied));
  ASSERT_FALSE(copied.value.isNull());
  EXPECT_EQ(NyString(L"1:50_1"), openScale(copied.value)->scaleName());
  // The source key "B0" is taken in the host: the copy gets an anonymous key.
  const NyString key = scaleList(db.get())->nameAt(copied.value);
  ASSERT_FALSE(key.isEmpty());
  EXPECT_EQ(L'*', key.c_str()[0]) << narrow(key);
  NyDbObjectContextPtr context = nyDbAnnotationScales(db.get())->getContext(NyString(L"1:50_1"));
  ASSERT_FALSE(context.isNull());
  EXPECT_TRUE(nyDbAnnotationScaleViews(db.get())->hasContext(NyString(L"1:50_1")));
  EXPECT_DOUBLE_EQ(60.0, NyDbAnnotationScale::cast(context.get())->getDrawingUnits());

  // A copy equal to the host's scale is mapped onto it and not added.
  NyDbIdPair mapped(equal);
  ASSERT_TRUE(mapping->findPair(mapped));
  EXPECT_EQ(scaleList(db.get())->getAt(NyString(L"B1")), mapped.value);
  EXPECT_EQ(18u, entries(db.get()).size());

  // Any other owner is refused.
  NyDbObjectPtr clone = copied.value.safeOpenObject(NyDb::kForWrite);
  EXPECT_THROW(clone->appendToOwner(copied, clone.get(), *mapping), NyError);
}

TEST_F(NyDbScaleTest, OldVersionsLoseTheirScales)
{
  struct Case
  {
    int version;
    bool erased;
  };
  const Case cases[] = {
      {NyDb::kDHL_1009, true}, {NyDb::kDHL_1014, false}, {NyDb::kDHL_1015, false}};
  for (const Case& c : cases)
  {
    const NyDbObjectId id = addScale(db.get(), L"Old", 1, 3);
    NyDbScalePtr scale = openScale(id, NyDb::kForWrite);
    scale->scaleImpl()->decomposeForSave(scale.get(), 1, c.version);
    EXPECT_EQ(c.erased, scale->isErased()) << c.version;
    if (!scale->isErased()) scale->erase(true);
  }
}

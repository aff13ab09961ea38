// Tests of dictionaries: keys without case, generated names, ownership and persistent reactors,
// partial undo of entry changes, iterators, suggested names, and DWG and DXF filing.
#include "DbObjectsTestSupport.h"
#include "NyDbDictionaryImpl.h"
#include "NyAuditInfo.h"
#include "NyDbFileNames.h"
#include "NyDbXrecord.h"

#include <gtest/gtest.h>

#include <functional>

class NyDbDictionaryTest : public DbObjectsTest
{
};

TEST_F(NyDbDictionaryTest, KeysCompareWithoutCaseAndStatusTellsAbsence)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId plot = addEntry(dictId, NyString(L"Plot"));
  NyDbDictionaryPtr dict = openDictionary(dictId);
  NyResult status = eOk;
  EXPECT_EQ(plot, dict->getAt(NyString(L"PLOT"), &status));
  EXPECT_EQ(eOk, status);
  EXPECT_EQ(plot, dict->getAt(NyString(L"pLoT")));
  EXPECT_TRUE(dict->getAt(NyString(L"other"), &status).isNull());
  EXPECT_EQ(eKeyNotFound, status);
  EXPECT_TRUE(dict->getAt(NyString(L"other"), NyDb::kForRead).isNull());
  EXPECT_TRUE(dict->has(plot));
  EXPECT_EQ(NyString(L"Plot"), dict->nameAt(plot));
  EXPECT_EQ(NyString(), dict->nameAt(dictId));
  EXPECT_EQ(dictId, TestObjectPtr(plot.safeOpenObject().get())->ownerId());
  EXPECT_TRUE(TestObjectPtr(plot.safeOpenObject().get())->hasPersistentReactor(dictId));
}

TEST_F(NyDbDictionaryTest, EmptyAndStarKeysGetGeneratedNames)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString());
  addEntry(dictId, NyString(L"*U7"));
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  EXPECT_TRUE(dict->has(NyString(L"*A1")));
  EXPECT_TRUE(dict->has(NyString(L"*A2")));
  EXPECT_TRUE(dict->setName(NyString(L"*A1"), NyString(L"*X")));
  EXPECT_TRUE(dict->has(NyString(L"*A3")));
  EXPECT_FALSE(dict->has(NyString(L"*A1")));
}

TEST_F(NyDbDictionaryTest, ReplacingAnEntryErasesTheOldObjectButReAddingDoesNot)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId first = addEntry(dictId, NyString(L"key"), 1);
  const NyDbObjectId second = addEntry(dictId, NyString(L"KEY"), 2);
  EXPECT_TRUE(first.isErased());
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  EXPECT_EQ(1, dict->numEntries());
  EXPECT_EQ(second, dict->getAt(NyString(L"key")));
  NyDbObjectPtr object = second.safeOpenObject(NyDb::kForWrite);
  dict->setAt(NyString(L"key"), object.get());
  EXPECT_FALSE(second.isErased());
  EXPECT_EQ(second, dict->getAt(NyString(L"key")));
}

TEST_F(NyDbDictionaryTest, WrongStatesAndBadArgumentsAreRefused)
{
  const NyDbObjectId dictId = addDictionary();
  const struct
  {
    const char* what;
    std::function<void()> call;
    NyResult expected;
  } cases[] = {
      {"null object",
       [&] { openDictionary(dictId, NyDb::kForWrite)->setAt(NyString(L"a"), nullptr); },
       eNullEntityPointer},
      {"read-only setAt",
       [&]
       {
         TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
         openDictionary(dictId)->setAt(NyString(L"a"), object.get());
       },
       eNotOpenForWrite},
      {"non-resident pair",
       [&]
       {
         NyDbDictionaryPtr loose(new NyDbDictionary(), kNyRxObjAttach);
         TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
         loose->setAt(NyString(L"a"), object.get());
       },
       eNotInDatabase},
      {"iterator past the end", [&] { openDictionary(dictId)->newIterator()->name(); },
       eInvalidIndex},
  };
  for (const auto& c : cases)
  {
    try
    {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(c.expected, e.code()) << c.what;
    }
  }
  EXPECT_EQ(0, openDictionary(dictId)->numEntries());
}

TEST_F(NyDbDictionaryTest, RemovalKeepsItemPositionsAndLeavesTheObjectAlone)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(L"c"));
  const NyDbObjectId b = addEntry(dictId, NyString(L"B"));
  addEntry(dictId, NyString(L"a"));
  {
    NyDbDictionaryPtr dict = openDictionary(dictId);
    EXPECT_TRUE(dict->remove(NyString(L"absent")).isNull());
    EXPECT_EQ((std::vector<NyString>{L"a", L"B", L"c"}), keys(dict.get(), 0));
    EXPECT_EQ((std::vector<NyString>{L"c", L"B", L"a"}), keys(dict.get(), 1));
  }
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  EXPECT_EQ(b, dict->remove(NyString(L"b")));
  EXPECT_EQ(2, dict->numEntries());
  EXPECT_EQ(3u, dict->dictImpl()->m_items.size());
  EXPECT_EQ((std::vector<NyString>{L"c", L"a"}), keys(dict.get(), 1));
  EXPECT_FALSE(b.isErased());
  EXPECT_EQ(dictId, TestObjectPtr(b.safeOpenObject().get())->ownerId());
}

TEST_F(NyDbDictionaryTest, RenamingChecksTheNewKey)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(L"abc"));
  addEntry(dictId, NyString(L"XYZ"));
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  EXPECT_TRUE(dict->setName(NyString(L"abc"), NyString(L"ABC")));
  EXPECT_EQ(NyString(L"ABC"), dict->newIterator()->name());
  EXPECT_FALSE(dict->setName(NyString(L"ABC"), NyString(L"xyz")));
  EXPECT_FALSE(dict->setName(NyString(L"ABC"), NyString()));
  EXPECT_FALSE(dict->setName(NyString(L"none"), NyString(L"new")));
  EXPECT_EQ((std::vector<NyString>{L"ABC", L"XYZ"}), keys(dict.get(), 0));
}

TEST_F(NyDbDictionaryTest, SuggestedNamesAvoidTakenKeys)
{
  const NyDbObjectId dictId = addDictionary();
  const struct
  {
    const wchar_t* present[2];
    const wchar_t* path;
    int max;
    const wchar_t* expected;
  } cases[] = {
      {{nullptr, nullptr}, L"/plans/site.dwg", 31, L"site"},
      {{L"site", nullptr}, L"C:\\plans\\site.dwg", 31, L"site_1"},
      {{L"site", L"site_1"}, L"site.dwg", 31, L"site_2"},
      {{L"longname", nullptr}, L"longname.dwg", 8, L"longna_1"},
      {{L"l", nullptr}, L"l.dwg", 1, L""},
      // A dot in a folder name is no extension.
      {{nullptr, nullptr}, L"dir.v2/noext", 31, L"noext"},
  };
  for (const auto& c : cases)
  {
    const NyDbObjectId id = addDictionary();
    for (const wchar_t* key : c.present)
      if (key) addEntry(id, NyString(key));
    EXPECT_EQ(NyString(c.expected), openDictionary(id)->suggestName(NyString(c.path), c.max))
        << static_cast<const char*>(NyString(c.path));
  }
}

TEST_F(NyDbDictionaryTest, AnErasedEntryObjectLeavesTheDictionary)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId entry = addEntry(dictId, NyString(L"gone"));
  addEntry(dictId, NyString(L"kept"));
  EXPECT_EQ(eOk, entry.safeOpenObject(NyDb::kForWrite)->erase());
  NyDbDictionaryPtr dict = openDictionary(dictId);
  EXPECT_FALSE(dict->has(NyString(L"gone")));
  EXPECT_EQ(1, dict->numEntries());
}

TEST_F(NyDbDictionaryTest, UndoRestoresEntryChangesAndRedoRepeatsThem)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId kept = addEntry(dictId, NyString(L"kept"));
  db->startUndoRecord();
  openDictionary(dictId, NyDb::kForWrite)->remove(NyString(L"kept"));
  db->startUndoRecord();
  addEntry(dictId, NyString(L"added"));
  db->startUndoRecord();
  openDictionary(dictId, NyDb::kForWrite)->setName(NyString(L"added"), NyString(L"renamed"));

  db->undo();
  EXPECT_EQ((std::vector<NyString>{L"added"}), keys(openDictionary(dictId).get(), 1));
  db->undo();
  EXPECT_EQ(0, openDictionary(dictId)->numEntries());
  db->undo();
  EXPECT_EQ(kept, openDictionary(dictId)->getAt(NyString(L"kept")));
  EXPECT_EQ(1, openDictionary(dictId)->numEntries());
  // The entry went back into its old slot.
  EXPECT_EQ(kept, openDictionary(dictId)->dictImpl()->m_items.at(0).id);

  db->redo();
  EXPECT_FALSE(openDictionary(dictId)->has(NyString(L"kept")));
}

TEST_F(NyDbDictionaryTest, EraseUndoKeepsTheEntryOutUntilTheDictionaryRecordIsPlayed)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId entry = addEntry(dictId, NyString(L"e"));
  db->startUndoRecord();
  entry.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_TRUE(entry.isErased());
  EXPECT_FALSE(openDictionary(dictId)->has(NyString(L"e")));
  db->undo();
  EXPECT_FALSE(entry.isErased());
  EXPECT_EQ(entry, openDictionary(dictId)->getAt(NyString(L"e")));
}

TEST_F(NyDbDictionaryTest, DwgFieldsFollowTheVersion)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId a = addEntry(dictId, NyString(L"a"));
  openDictionary(dictId, NyDb::kForWrite)->setMergeStyle(3);
  const struct
  {
    int version;
    bool merge;
    bool hardByte;
  } cases[] = {{NyDb::kDHL_1012, false, false},
               {NyDb::kDHL_1013, false, true},
               {NyDb::kDHL_1014, false, true},
               {NyDb::kDHL_1500, true, true},
               {NyDb::kDHL_1015, true, true}};
  for (const auto& c : cases)
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, c.version);
    openDictionary(dictId)->dwgOutFields(&filer);
    filer.rewind();
    skipCommon(filer);
    EXPECT_EQ(1, filer.rdInt32()) << c.version;
    if (c.merge) EXPECT_EQ(3, filer.rdInt16()) << c.version;
    if (c.hardByte) EXPECT_EQ(0, filer.rdUInt8()) << c.version;
    EXPECT_EQ(NyString(L"a"), filer.rdString()) << c.version;
    EXPECT_EQ(a, filer.rdSoftOwnershipId()) << c.version;
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << c.version;
  }
}

TEST_F(NyDbDictionaryTest, HardElementsAreHardOnlyInMemoryAndRemovedItemsVanishFromFiles)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(L"x"));
  const NyDbObjectId y = addEntry(dictId, NyString(L"y"));
  addEntry(dictId, NyString(L"z"));
  {
    NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
    dict->setTreatElementsAsHard(true);
    dict->remove(y);
  }
  // A copy keeps the emptied item in place and the anonymous counter.
  NyStaticRxObject<VersionDwgFiler> copy(NyDb::kCopyFiler, NyDb::kDHL_1027);
  openDictionary(dictId)->dwgOutFields(&copy);
  copy.rewind();
  skipCommon(copy);
  EXPECT_EQ(3, copy.rdInt32());
  EXPECT_EQ(1, copy.rdInt16());
  EXPECT_EQ(1, copy.rdUInt8());
  EXPECT_EQ(0, copy.rdInt32());
  EXPECT_EQ(NyString(L"x"), copy.rdString());
  EXPECT_FALSE(copy.rdHardOwnershipId().isNull());

  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_1027);
  openDictionary(dictId)->dwgOutFields(&file);
  file.rewind();
  NyDbDictionaryPtr loaded(new NyDbDictionary(), kNyRxObjAttach);
  EXPECT_EQ(eOk, loaded->dwgInFields(&file));
  EXPECT_EQ(2, loaded->numEntries());
  EXPECT_EQ(2u, loaded->dictImpl()->m_items.size());
  EXPECT_TRUE(loaded->isTreatElementsAsHard());
  EXPECT_EQ((std::vector<NyString>{L"x", L"z"}), keys(loaded.get(), 1));
}

TEST_F(NyDbDictionaryTest, AnOldReleaseOfAc1013HasNoHardOwnerByte)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(L"k"));
  for (int maintenance : {4, 5})
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1013, maintenance);
    writeBareCommon(filer);
    filer.wrInt32(1);
    if (maintenance > 4) filer.wrUInt8(1);
    filer.wrString(NyString(L"*Anything"));
    filer.wrSoftOwnershipId(openDictionary(dictId)->getAt(NyString(L"k")));
    filer.rewind();
    NyDbDictionaryPtr loaded(new NyDbDictionary(), kNyRxObjAttach);
    loaded->dwgInFields(&filer);
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << maintenance;
    EXPECT_EQ(maintenance > 4, loaded->isTreatElementsAsHard());
    EXPECT_TRUE(loaded->has(NyString(L"*A1"))) << maintenance;
  }
}

TEST_F(NyDbDictionaryTest, ANegativeEntryCountIsRefused)
{
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1012);
  writeBareCommon(filer);
  filer.wrInt32(-5);
  filer.rewind();
  NyDbDictionaryPtr loaded(new NyDbDictionary(), kNyRxObjAttach);
  EXPECT_THROW(loaded->dwgInFields(&filer), NyError);
  // A count beyond the data ends in the filer's end-of-file error, not an allocation.
  NyStaticRxObject<VersionDwgFiler> huge(NyDb::kFileFiler, NyDb::kDHL_1012);
  writeBareCommon(huge);
  huge.wrInt32(0x7FFFFFFF);
  huge.rewind();
  EXPECT_THROW(loaded->dwgInFields(&huge), NyError);
}

TEST_F(NyDbDictionaryTest, DxfOutputUsesHardOwnersForReservedKeysAndSkipsDefaultMergeStyle)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(NyDbNames::kSortEntsDict));
  addEntry(dictId, NyString(L"Acad_SortEnts2"));
  addEntry(dictId, NyString(L"plain"));
  openDictionary(dictId, NyDb::kForWrite)->setMergeStyle(0);
  GroupDxfFiler filer;
  filer.db = db.get();
  openDictionary(dictId)->dxfOutFields(&filer);
  // Handle and owner come first, then the dictionary's own groups.
  EXPECT_EQ((std::vector<int>{5, 330, 100, 3, 360, 3, 350, 3, 350}), filer.codes());
  EXPECT_EQ(NyString(L"AcDbDictionary"), filer.groups[2].value->getString());
  EXPECT_EQ(NyString(NyDbNames::kSortEntsDict), filer.groups[3].value->getString());

  filer.withDefaults = true;
  filer.groups.clear();
  openDictionary(dictId)->dxfOutFields(&filer);
  EXPECT_EQ(281, filer.groups[3].code);
}

TEST_F(NyDbDictionaryTest, DxfInputIsIteratedInKeyOrder)
{
  const NyDbObjectId a = addObject(db.get(), 1);
  const NyDbObjectId b = addObject(db.get(), 2);
  const NyDbObjectId c = addObject(db.get(), 3);
  GroupDxfFiler filer;
  filer.db = db.get();
  filer.wrSubclassMarker(NyString(L"AcDbDictionary"));
  filer.wrInt8(280, 1);
  filer.wrUInt8(281, 2);
  filer.wrName(3, NyString(L"c"));
  filer.wrObjectId(350, c);
  filer.wrInt32(90, 7);
  filer.wrName(3, NyString(L"a"));
  filer.wrObjectId(360, a);
  filer.wrName(3, NyString(L"B"));
  filer.wrObjectId(350, b);
  filer.wrSubclassMarker(NyString(L"AcDbNext"));
  filer.rewind();
  NyDbDictionaryPtr loaded(new NyDbDictionary(), kNyRxObjAttach);
  EXPECT_EQ(eOk, loaded->dxfInFields(&filer));
  EXPECT_EQ((std::vector<NyString>{L"a", L"B", L"c"}), keys(loaded.get(), 0));
  EXPECT_EQ((std::vector<NyString>{L"c", L"a", L"B"}), keys(loaded.get(), 1));
  EXPECT_TRUE(loaded->isTreatElementsAsHard());
  EXPECT_EQ(2, loaded->mergeStyle());
  EXPECT_EQ(100, filer.peekCode());
}

class NyDbDictionaryVersionTest : public NyDbDictionaryTest
{
protected:
  void SetUp() override
  {
    NyDbDictionaryTest::SetUp();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
  }
  void TearDown() override
  {
    NyDbDictionaryTest::TearDown();
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
  }
  static std::vector<std::pair<int, NyString>> groups(const NyResBufPtr& chain)
  {
    std::vector<std::pair<int, NyString>> result;
    for (NyResBufPtr item = chain; !item.isNull(); item = item->next())
      result.emplace_back(item->restype(), item->getString());
    return result;
  }
};

TEST_F(NyDbDictionaryVersionTest, OldVersionKeysAreConvertedAndRestored)
{
  const NyDbObjectId dictId = addDictionary();
  addEntry(dictId, NyString(L"Layout one"));
  addEntry(dictId, NyString(L"my layout"));
  addEntry(dictId, NyString(L"PLAIN"));
  {
    NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
    // Versions from AC1015 on keep the names.
    dict->impl()->decomposeForSave(dict.get(), 0, NyDb::kDHL_1015);
    EXPECT_TRUE(dict->has(NyString(L"Layout one")));
    dict->impl()->decomposeForSave(dict.get(), 0, NyDb::kDHL_1014);
    EXPECT_EQ((std::vector<NyString>{L"LAYOUT_ONE", L"MY_LAYOUT", L"PLAIN"}), keys(dict.get(), 0));
    NyDbXrecordPtr xrec(openDictionary(dict->extensionDictionary())
                            ->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForRead)
                            .get());
    ASSERT_FALSE(xrec.isNull());
    const std::vector<std::pair<int, NyString>> expected = {{102, NyString(L"EXTNAMES")},
                                                            {1, NyString(L"LAYOUT_ONE")},
                                                            {2, NyString(L"Layout one")},
                                                            {1, NyString(L"MY_LAYOUT")},
                                                            {2, NyString(L"my layout")}};
    EXPECT_EQ(expected, groups(xrec->rbChain()));
  }
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  dict->impl()->composeForLoad(dict.get(), 0, NyDb::kDHL_1014, nullptr);
  EXPECT_EQ((std::vector<NyString>{L"Layout one", L"my layout", L"PLAIN"}), keys(dict.get(), 0));
  EXPECT_TRUE(dict->extensionDictionary().isNull());
}

TEST_F(NyDbDictionaryVersionTest, LongKeysAreCutAndNumberedWhenTheyCollide)
{
  const NyDbObjectId dictId = addDictionary();
  const std::wstring stem(26, L'k');
  addEntry(dictId, NyString((stem + L"-first-entry").c_str()));
  addEntry(dictId, NyString((stem + L"-second-one").c_str()));
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  dict->impl()->decomposeForSave(dict.get(), 1, NyDb::kDHL_1014);
  std::wstring upper(26, L'K');
  std::wstring numbered = upper.substr(0, 25) + L"0";
  EXPECT_EQ((std::vector<NyString>{NyString(numbered.c_str()), NyString(upper.c_str())}),
            keys(dict.get(), 0));
  // Save format 1 keeps no round-trip record.
  EXPECT_TRUE(dict->extensionDictionary().isNull());
}

TEST_F(NyDbDictionaryVersionTest, TheHardOwnerFlagTravelsInExtendedDataForAc1012)
{
  const NyDbObjectId dictId = addDictionary();
  NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
  dict->setTreatElementsAsHard(true);
  dict->impl()->decomposeForSave(dict.get(), 0, NyDb::kDHL_1012);
  dict->impl()->decomposeForSave(dict.get(), 0, NyDb::kDHL_1012);
  const std::vector<std::pair<int, NyString>> head = {{1001, NyString(L"ACAD")},
                                                      {1000, NyString(L"TREAT_AS_HARD")}};
  std::vector<std::pair<int, NyString>> stored;
  NyResBufPtr chain = dict->xData(NyString(NyDbNames::kAcad));
  for (NyResBufPtr item = chain; !item.isNull() && item->restype() != 1070; item = item->next())
    stored.emplace_back(item->restype(), item->getString());
  EXPECT_EQ(head, stored);
  EXPECT_EQ(1, chain->next()->next()->getInt16());
  EXPECT_TRUE(chain->next()->next()->next().isNull());

  dict->setTreatElementsAsHard(false);
  dict->impl()->composeForLoad(dict.get(), 0, NyDb::kDHL_1012, nullptr);
  EXPECT_TRUE(dict->isTreatElementsAsHard());
  EXPECT_TRUE(dict->xData(NyString(NyDbNames::kAcad)).isNull());
}

TEST_F(NyDbDictionaryVersionTest, AuditFindsBadMergeStyleRepeatedIdsAndDeadEntries)
{
  const NyDbObjectId dictId = addDictionary();
  const NyDbObjectId kept = addEntry(dictId, NyString(L"kept"));
  const NyDbObjectId dead = addEntry(dictId, NyString(L"dead"));
  {
    NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
    dict->setMergeStyle(7);
    dict->dictImpl()->appendUnsorted(NyDbDictItem{NyString(L"twice"), kept});
  }
  // The erase notification is kept away so that the dead entry stays listed.
  {
    NyDbObjectPtr object = dead.safeOpenObject(NyDb::kForWrite);
    object->removePersistentReactor(dictId);
    object->erase();
  }
  for (bool fix : {false, true})
  {
    NyAuditInfo audit;
    audit.setFixErrors(fix);
    NyDbDictionaryPtr dict = openDictionary(dictId, NyDb::kForWrite);
    dict->impl()->audit(dict.get(), &audit);
    EXPECT_EQ(3, audit.numErrors()) << fix;
    EXPECT_EQ(fix ? 3 : 0, audit.numFixes());
  }
  NyDbDictionaryPtr dict = openDictionary(dictId);
  EXPECT_EQ(1, dict->mergeStyle());
  EXPECT_EQ((std::vector<NyString>{L"kept"}), keys(dict.get(), 0));
}

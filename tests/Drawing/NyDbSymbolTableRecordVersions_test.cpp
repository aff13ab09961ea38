// Tests of record names for R14 and older files: shortening, cleaning, uniqueness, the
// round-trip entry of the long name, and the name and xref-flag repairs after a load.
#include "NyDbDictionary.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecord.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class RoundTripHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  bool getSAVEROUNDTRIP() const override { return roundTrip; }
  bool roundTrip = true;
};

class NyDbRecordNameVersionsTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
    db = NyDbDatabase::createObject(&host);
    buildTables();
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
    TablesTest::TearDown();
  }

  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
  }

  NyDbSymbolTableRecordPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbSymbolTableRecordPtr(NyDbSymbolTableRecord::cast(object.get()));
  }

  NyString save(const NyDbObjectId& id, int format, int version)
  {
    NyDbSymbolTableRecordPtr record = open(id, NyDb::kForWrite);
    record->recordImpl()->decomposeForSave(record.get(), format, version);
    return record->getName();
  }

  void load(const NyDbObjectId& id, int version = NyDb::kDHL_1014)
  {
    NyDbSymbolTableRecordPtr record = open(id, NyDb::kForWrite);
    record->recordImpl()->composeForLoad(record.get(), 0, version, nullptr);
  }

  // The items of the record's round-trip xrecord; empty when it has none.
  std::vector<NyResBufPtr> roundTripItems(const NyDbObjectId& id)
  {
    NyDbObjectId dictId = open(id)->extensionDictionary();
    if (dictId.isNull()) return {};
    NyDbObjectPtr dict = dictId.safeOpenObject();
    NyDbObjectPtr entry = NyDbDictionary::cast(dict.get())
                              ->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForRead);
    NyDbXrecord* xrec = NyDbXrecord::cast(entry.get());
    return xrec ? nyDbResBufItems(xrec->rbChain()) : std::vector<NyResBufPtr>();
  }

  void setRoundTrip(const NyDbObjectId& id, const std::vector<NyResBufPtr>& items)
  {
    NyDbSymbolTableRecordPtr record = open(id, NyDb::kForWrite);
    NyDbXrecordPtr xrec =
        record->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
    xrec->setFromRbChain(nyDbLinkResBufs(items).get());
  }

  RoundTripHost host;
};

TEST_F(NyDbRecordNameVersionsTest, ShortNamesForR14)
{
  struct Case
  {
    const wchar_t* name;
    int version;
    const wchar_t* expected;
  } cases[] = {
      {L"abcdefghijklmnopqrstuvwxyz0123456789", NyDb::kDHL_1014, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {L"my layer.v2+(x)&[y]", NyDb::kDHL_1014, L"MY_LAYER_V2__X___Y_"},
      // A bar at index 2 is no xref prefix of the long kind: 31 characters stay.
      {L"ab|cdefghijklmnopqrstuvwxyz0123456789", NyDb::kDHL_1014,
       L"AB|CDEFGHIJKLMNOPQRSTUVWXYZ0123"},
      // A dependent-looking name without its xref block keeps 4 characters of its prefix.
      {L"LongXrefName|abcdefghijklmnopqrstuvwxyz0123", NyDb::kDHL_1012,
       L"LONG|ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {L"already SHORT", NyDb::kDHL_1009, L"ALREADY_SHORT"},
      {L"my layer.v2 for a newer version", NyDb::kDHL_1015, L"my layer.v2 for a newer version"},
  };
  for (const Case& c : cases)
  {
    NyDbObjectId id = addLayer(c.name);
    EXPECT_EQ(NyString(c.expected), save(id, 0, c.version))
        << static_cast<const char*>(NyString(c.name));
  }
}

TEST_F(NyDbRecordNameVersionsTest, DependentNamesKeepTheirXrefBlockName)
{
  NyDbObjectId xref = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"XREFNAME10");
  NyDbObjectId id = addLayer(L"XREFNAME10|abcdefghijklmnopqrstuvwxyz");
  open(id, NyDb::kForWrite)->setXrefBlockId(xref);
  // 30 characters in all: the symbol part keeps 20.
  EXPECT_EQ(NyString(L"XREFNAME10|ABCDEFGHIJKLMNOPQRST"), save(id, 0, NyDb::kDHL_1014));
}

TEST_F(NyDbRecordNameVersionsTest, EqualShortNamesGetCounterSuffixes)
{
  const NyString base(L"abcdefghijklmnopqrstuvwxyz");
  std::vector<NyDbObjectId> ids;
  for (const wchar_t* tail : {L"_first", L"_second", L"_third"})
    ids.push_back(addLayer(base + tail));
  std::vector<NyString> names;
  for (const NyDbObjectId& id : ids)
    names.push_back(save(id, 0, NyDb::kDHL_1014));
  EXPECT_EQ(NyString(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), names[0]);
  EXPECT_EQ(NyString(L"ABCDEFGHIJKLMNOPQRSTUVWXY0"), names[1]);
  EXPECT_EQ(NyString(L"ABCDEFGHIJKLMNOPQRSTUVWXY1"), names[2]);
  // Short names are appended to rather than cut.
  addLayer(L"SHORT_NAME");
  NyDbObjectId clash = addLayer(L"short name");
  EXPECT_EQ(NyString(L"SHORT_NAME0"), save(clash, 0, NyDb::kDHL_1014));
}

TEST_F(NyDbRecordNameVersionsTest, LongNameTravelsInTheRoundTripEntry)
{
  const NyString longName(L"a layer with a long name - 40 characters");
  NyDbObjectId id = addLayer(longName);
  const NyString shortName = save(id, 0, NyDb::kDHL_1014);
  std::vector<NyResBufPtr> items = roundTripItems(id);
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ(102, items[0]->restype());
  EXPECT_EQ(NyString(NyDbNames::kExtNamesMarker), items[0]->getString());
  EXPECT_EQ(shortName, items[1]->getString());
  EXPECT_EQ(longName, items[2]->getString());

  load(id);
  EXPECT_EQ(longName, open(id)->getName());
  EXPECT_EQ(id, openTable(db->getLayerTableId())->getAt(longName));
  // The xrecord held only the entry: it and the emptied extension dictionary are gone.
  EXPECT_TRUE(open(id)->extensionDictionary().isNull());
}

TEST_F(NyDbRecordNameVersionsTest, RoundTripEntryOnlyForDwgWithTheHostSetting)
{
  NyDbObjectId dxf = addLayer(L"a name that is far too long for R14");
  save(dxf, 1, NyDb::kDHL_1014);
  EXPECT_TRUE(roundTripItems(dxf).empty());

  host.roundTrip = false;
  NyDbObjectId off = addLayer(L"another name that is too long for R14");
  save(off, 0, NyDb::kDHL_1014);
  EXPECT_TRUE(roundTripItems(off).empty());
}

TEST_F(NyDbRecordNameVersionsTest, LoadKeepsOtherDataAndDropsStaleOrBrokenEntries)
{
  NyDbObjectId stale = addLayer(L"RENAMED");
  NyResBufPtr other = NyResBuf::newRb(70);
  other->setInt16(7);
  setRoundTrip(stale, {nyDbTextItem(102, NyDbNames::kExtNamesMarker), nyDbTextItem(1, L"OLD"),
                       nyDbTextItem(2, L"old long name"), other});
  load(stale);
  EXPECT_EQ(NyString(L"RENAMED"), open(stale)->getName());
  std::vector<NyResBufPtr> rest = roundTripItems(stale);
  ASSERT_EQ(1u, rest.size());
  EXPECT_EQ(70, rest[0]->restype());

  // An entry without its long name cuts the chain before it.
  NyDbObjectId broken = addLayer(L"BROKEN");
  NyResBufPtr first = NyResBuf::newRb(70);
  NyResBufPtr wrongKind = NyResBuf::newRb(70);
  setRoundTrip(broken, {first, nyDbTextItem(102, NyDbNames::kExtNamesMarker),
                        nyDbTextItem(1, L"BROKEN"), wrongKind});
  load(broken);
  EXPECT_EQ(NyString(L"BROKEN"), open(broken)->getName());
  EXPECT_EQ(1u, roundTripItems(broken).size());
}

TEST_F(NyDbRecordNameVersionsTest, LoadSettlesXrefFlagsAndDecodesEscapes)
{
  NyDbObjectId plain = addLayer(L"NOBAR");
  {
    NyDbSymbolTableRecordPtr record = open(plain, NyDb::kForWrite);
    record->recordImpl()->setFlags(NyDbSymbolTableRecord::kDependent |
                                   NyDbSymbolTableRecord::kResolved);
    record->recordImpl()->setNameRaw(L"NO\\U+0042AR");
  }
  load(plain);
  EXPECT_FALSE(open(plain)->isDependent());
  EXPECT_FALSE(open(plain)->isResolved());
  EXPECT_EQ(NyString(L"NOBAR"), open(plain)->getName());

  db->dbImpl()->m_VISRETAIN = 1;
  NyDbObjectId kept = addLayer(L"X|KEPT");
  open(kept, NyDb::kForWrite)->recordImpl()->setFlag(NyDbSymbolTableRecord::kDependent, true);
  load(kept);
  EXPECT_TRUE(open(kept)->isDependent());
  EXPECT_FALSE(open(kept)->isErased());

  db->dbImpl()->m_VISRETAIN = 0;
  NyDbObjectId dropped = addLayer(L"X|DROPPED");
  open(dropped, NyDb::kForWrite)->recordImpl()->setFlag(NyDbSymbolTableRecord::kDependent, true);
  load(dropped);
  EXPECT_TRUE(open(dropped)->isErased());
}

TEST_F(NyDbRecordNameVersionsTest, LongDependentNamesMarkTheirXrefBlockOnce)
{
  NyDbObjectId xref = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"XR");
  NyDbObjectIdArray ids;
  for (const wchar_t* name : {L"XR|a name longer than thirty-one chars",
                              L"XR|another long name - thirty-two", L"XR|short"})
  {
    NyDbObjectId id = addLayer(name);
    NyDbSymbolTableRecordPtr record = open(id, NyDb::kForWrite);
    record->setXrefBlockId(xref);
    record->recordImpl()->collectLongDependentXref(ids);
  }
  ASSERT_EQ(1, ids.length());
  EXPECT_EQ(xref, ids[0]);
  EXPECT_NE(0u, xref.stub()->flags(NyDbStub::kRecordMark));
}

TEST(NyDbShortNameSuffixTest, CountsOneDigitThenTwoFromDoubleZero)
{
  struct Case
  {
    int steps;
    const wchar_t* text;
  } cases[] = {{0, L"0"},   {9, L"9"},   {10, L"A"},
               {35, L"Z"},  {36, L"00"}, {37, L"01"},
               {71, L"0Z"}, {72, L"10"}, {36 + 36 * 36, L"000"}};
  for (const Case& c : cases)
  {
    NyDbShortNameSuffix suffix;
    for (int i = 0; i < c.steps; ++i)
      suffix.increment();
    EXPECT_EQ(NyString(c.text), suffix.text()) << c.steps << " steps";
  }
  NyDbShortNameSuffix last(L"ZZZZZZZ");
  try
  {
    last.increment();
    ADD_FAILURE() << "seven Z digits incremented";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eOutOfRange, error.code());
  }
}
} // namespace

// Tests of xrecords: items of every kind through chains and filers, the merge style by version,
// long strings and dangling owners in DXF, damaged streams, and xrecords under key paths.
#include "DbObjectsTestSupport.h"
#include "NyDbXrecord.h"
#include "NyAuditInfo.h"
#include "NyCodePage.h"
#include "NyDbXrecordImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
NyResBufPtr item(int code)
{
  return NyResBuf::newRb(code);
}

// One item of each value kind the stream knows.
NyResBufPtr everyKind(const NyDbObjectId& target)
{
  std::vector<NyResBufPtr> items;
  items.push_back(item(1));
  items.back()->setString(NyString(L"text \u00e9\U0001F600"));
  items.push_back(item(1002));
  items.back()->setString(NyString(L"{"));
  items.push_back(item(290));
  items.back()->setBool(true);
  items.push_back(item(280));
  items.back()->setInt8(-3);
  items.push_back(item(70));
  items.back()->setInt16(-300);
  items.push_back(item(90));
  items.back()->setInt32(70000);
  items.push_back(item(160));
  items.back()->setInt64(-5000000000LL);
  items.push_back(item(40));
  items.back()->setDouble(1.25);
  items.push_back(item(50));
  items.back()->setDouble(0.5);
  items.push_back(item(10));
  items.back()->setPoint3d(NyGePoint3d(1, 2, 3));
  items.push_back(item(310));
  NyBinaryData chunk;
  chunk.resize(3);
  chunk[0] = 0;
  chunk[1] = 128;
  chunk[2] = 255;
  items.back()->setBinaryChunk(chunk);
  for (int code : {330, 340, 350, 360, 320})
  {
    items.push_back(item(code));
    items.back()->setHandle(target.getHandle());
  }
  for (size_t i = 1; i < items.size(); ++i)
    items[i - 1]->setNext(items[i].get());
  return items.front();
}
} // namespace

class NyDbXrecordTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
    target = addObject(db.get());
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
  }
  NyDbObjectId target;
};

TEST_F(NyDbXrecordTest, EveryKindRoundTripsThroughChainsAndFilers)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  EXPECT_EQ(1, xrec->mergeStyle());
  EXPECT_TRUE(xrec->isXlateReferences());
  NyResBufPtr chain = everyKind(target);
  EXPECT_EQ(eOk, xrec->setFromRbChain(chain.get()));
  EXPECT_TRUE(NyResBuf::chainsEqual(chain.get(), xrec->rbChain().get()));
  int count = 0;
  for (NyDbXrecordIteratorPtr it = xrec->newIterator(); !it->done(); it->next())
    ++count;
  EXPECT_EQ(16, count);

  NyStaticRxObject<NyDbDwgCopyFiler> copy;
  xrec->dwgOutFields(&copy);
  copy.rewind();
  NyDbXrecordPtr copied(new NyDbXrecord(), kNyRxObjAttach);
  copied->dwgInFields(&copy);
  EXPECT_TRUE(NyResBuf::chainsEqual(chain.get(), copied->rbChain().get()));

  const NyDbObjectId id = db->addNyDbObject(xrec.get());
  GroupDxfFiler dxf;
  dxf.db = db.get();
  xrec->dxfOutFields(&dxf);
  dxf.rewind();
  while (dxf.peekCode() != 100)
    dxf.nextItem();
  NyDbXrecordPtr fromDxf(new NyDbXrecord(), kNyRxObjAttach);
  EXPECT_EQ(eOk, fromDxf->dxfInFields(&dxf));
  EXPECT_TRUE(NyResBuf::chainsEqual(chain.get(), fromDxf->rbChain().get()));
  EXPECT_FALSE(id.isNull());
}

TEST_F(NyDbXrecordTest, MergeStyleIsFiledFromAc1500On)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1015})
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, version);
    xrec->dwgOutFields(&filer);
    filer.rewind();
    skipCommon(filer);
    EXPECT_EQ(0, filer.rdInt32());
    if (version > NyDb::kDHL_1014) EXPECT_EQ(1, filer.rdInt16());
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << version;
  }
  xrec->setMergeStyle(0);
  GroupDxfFiler dxf;
  xrec->dxfOutFields(&dxf);
  EXPECT_EQ((std::vector<int>{100}), dxf.codes());

  // DXF of AC1015 without 280 gives merge style 1; AC1014 leaves it alone.
  for (int version : {NyDb::kDHL_1015, NyDb::kDHL_1014})
  {
    GroupDxfFiler in;
    in.version = version;
    in.wrSubclassMarker(NyString(L"AcDbXrecord"));
    in.wrInt16(70, 4);
    in.rewind();
    xrec->setMergeStyle(3);
    xrec->dxfInFields(&in);
    EXPECT_EQ(version > NyDb::kDHL_1014 ? 1 : 3, xrec->mergeStyle()) << version;
    EXPECT_EQ(4, xrec->rbChain()->getInt16());
  }
}

TEST_F(NyDbXrecordTest, LongStringsArePiecedAndDanglingOwnersDroppedInFiles)
{
  NyResBufPtr text = item(1);
  text->setString(NyString(std::wstring(3000, L'x').c_str()));
  NyResBufPtr dangling = item(360);
  dangling->setHandle(NyDbHandle(0xFFFFF));
  NyResBufPtr pointer = item(340);
  pointer->setHandle(NyDbHandle(0xFFFFF));
  text->setNext(dangling.get());
  dangling->setNext(pointer.get());
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  xrec->setFromRbChain(text.get());
  db->addNyDbObject(xrec.get());
  GroupDxfFiler dxf;
  dxf.db = db.get();
  xrec->dxfOutFields(&dxf);
  std::vector<int> codes = dxf.codes();
  codes.erase(codes.begin(), std::find(codes.begin(), codes.end(), 100) + 2);
  EXPECT_EQ(std::vector<int>(12, 1), std::vector<int>(codes.begin(), codes.end() - 1));
  EXPECT_EQ(340, codes.back());
  EXPECT_EQ(195u, dxf.groups[dxf.groups.size() - 2].value->getString().length());
}

TEST_F(NyDbXrecordTest, ADamagedStreamGivesTheItemsBeforeTheFault)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  NyResBufPtr a = item(70), b = item(71);
  a->setInt16(1);
  b->setInt16(2);
  a->setNext(b.get());
  xrec->setFromRbChain(a.get());
  // A third item with a code of unknown kind (2 bytes of code 1060).
  xrec->xrecImpl()->m_data.insert(xrec->xrecImpl()->m_data.end(), {0x24, 0x04, 0, 0});
  NyResult status = eOk;
  NyResBufPtr chain = xrec->rbChain(nullptr, &status);
  EXPECT_EQ(eInvalidGroupCode, status);
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(2, chain->next()->getInt16());
  EXPECT_TRUE(chain->next()->next().isNull());
  EXPECT_THROW(xrec->rbChain(), NyError);
  // A stored length beyond the data ends at the end of the data.
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, NyDb::kDHL_1032);
  writeBareCommon(filer);
  filer.wrInt32(0x7FFFFFFF);
  filer.rewind();
  EXPECT_THROW(xrec->dwgInFields(&filer), NyError);
}

TEST_F(NyDbXrecordTest, ExtensionXrecordsAreFoundOrCreatedAlongAPath)
{
  NyDbObjectPtr object = target.safeOpenObject(NyDb::kForWrite);
  const std::vector<NyString> path = {NyString(L"A"), NyString(L"B")};
  EXPECT_TRUE(nyDbGetExtensionXrecord(object.get(), path).isNull());
  EXPECT_TRUE(object->extensionDictionary().isNull());
  NyDbXrecordPtr created = nyDbGetExtensionXrecord(object.get(), path, 1, 4);
  ASSERT_FALSE(created.isNull());
  EXPECT_EQ(4, created->mergeStyle());
  const NyDbObjectId createdId = created->objectId();
  created = nullptr;
  NyDbXrecordPtr found = nyDbGetExtensionXrecord(object.get(), path);
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(createdId, found->objectId());
  NyDbDictionaryPtr ext = openDictionary(object->extensionDictionary());
  EXPECT_TRUE(ext->getAt(NyString(L"A"), NyDb::kForRead)->isKindOf(NyDbDictionary::desc()));
}

TEST_F(NyDbXrecordTest, OlderFilesCarryNarrowStringsAndCleanOnesComeBackWide)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  NyResBufPtr text = item(1), number = item(70);
  text->setString(NyString(L"abc"));
  number->setInt16(5);
  text->setNext(number.get());
  xrec->setFromRbChain(text.get());
  const struct
  {
    NyDb::FilerType type;
    int version;
    NyInt32 length;
    bool staysNarrow;
  } cases[] = {{NyDb::kFileFiler, NyDb::kDHL_1800, 2 + 2 + 1 + 3 + 2 + 2, false},
               {NyDb::kFileFiler, NyDb::kDHL_1021, 2 + 2 + 6 + 2 + 2, false},
               {NyDb::kCopyFiler, NyDb::kDHL_1800, 2 + 2 + 1 + 3 + 2 + 2, true}};
  for (const auto& c : cases)
  {
    NyStaticRxObject<VersionDwgFiler> filer(c.type, c.version);
    xrec->dwgOutFields(&filer);
    filer.rewind();
    skipCommon(filer);
    EXPECT_EQ(c.length, filer.rdInt32()) << c.version;
    filer.rewind();
    NyDbXrecordPtr back(new NyDbXrecord(), kNyRxObjAttach);
    back->dwgInFields(&filer);
    EXPECT_EQ(c.staysNarrow, back->xrecImpl()->m_isPreR21Data) << c.type;
    EXPECT_TRUE(NyResBuf::chainsEqual(text.get(), back->rbChain().get())) << c.type;
    // Appending keeps the record's form.
    NyResBufPtr more = item(1);
    more->setString(NyString(L"de"));
    back->appendRbChain(more.get());
    EXPECT_EQ(NyString(L"de"), back->rbChain()->next()->next()->getString()) << c.type;
  }
  // The writer never changes the record.
  EXPECT_FALSE(xrec->xrecImpl()->m_isPreR21Data);
}

TEST_F(NyDbXrecordTest, ANarrowStringPastTheEndIsCutToWhatRemains)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  NyDbXrecordImpl* record = xrec->xrecImpl();
  record->m_isPreR21Data = true;
  // Code 1, 10 bytes declared, code page byte, 4 bytes present.
  record->m_data = {1, 0, 10, 0, static_cast<NyUInt8>(nySystemCodePage()), 'w', 'x', 'y', 'z'};
  NyDbXrecordIteratorPtr it = xrec->newIterator();
  EXPECT_EQ(NyString(L"wxyz"), it->getCurResbuf()->getString());
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
}

TEST_F(NyDbXrecordTest, AuditResetsTheMergeStyleAndCutsADamagedStream)
{
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  NyResBufPtr a = item(70), b = item(71);
  a->setInt16(1);
  b->setInt16(2);
  a->setNext(b.get());
  xrec->setFromRbChain(a.get());
  xrec->setMergeStyle(9);
  // A third item with a code of unknown kind.
  xrec->xrecImpl()->m_data.insert(xrec->xrecImpl()->m_data.end(), {0x24, 0x04, 0, 0});
  db->addNyDbObject(xrec.get());
  for (bool fix : {false, true})
  {
    NyAuditInfo audit;
    audit.setFixErrors(fix);
    xrec->impl()->audit(xrec.get(), &audit);
    EXPECT_EQ(2, audit.numErrors()) << fix;
    EXPECT_EQ(fix ? 2 : 0, audit.numFixes());
    EXPECT_EQ(fix ? 1 : 9, xrec->mergeStyle());
  }
  NyResult status = eOk;
  NyResBufPtr chain = xrec->rbChain(nullptr, &status);
  EXPECT_EQ(eOk, status);
  EXPECT_TRUE(NyResBuf::chainsEqual(a.get(), chain.get()));
  NyAuditInfo clean;
  xrec->impl()->audit(xrec.get(), &clean);
  EXPECT_EQ(0, clean.numErrors());
}

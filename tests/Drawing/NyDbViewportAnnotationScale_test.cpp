// Tests of a viewport's annotation scale: the drawing's default without a record, setting a scale
// of the scale list (record written once, reactors told), and refusing a scale the list lacks.
#include "DbObjectsTestSupport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbScale.h"
#include "NyDbViewport.h"
#include "NyDbXrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Listener : public NyStaticRxObject<NyDbAnnotationScaleReactor>
{
public:
  void annotationScaleChanged(const NyDbDatabase*, const NyDbViewport* viewport,
                              const NyDbAnnotationScale* scale, bool initial) override
  {
    heard.push_back(std::string(static_cast<const char*>(scale->name())) +
                    (viewport ? " viewport" : "") + (initial ? " initial" : ""));
  }
  std::vector<std::string> heard;
};
} // namespace

class NyDbViewportAnnotationScaleTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbXrecord::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    NyDbObjectPtr block = db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
    vpId = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(vp.get());
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbXrecord::rxUninit();
    DrawingTest::TearDown();
  }
  NyDbViewportPtr open(NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = vpId.safeOpenObject(mode);
    return NyDbViewportPtr(NyDbViewport::cast(object.get()));
  }
  NyDbAnnotationScalePtr context(const wchar_t* name)
  {
    return NyDbAnnotationScale::cast(
        nyDbAnnotationScales(db.get())->getContext(NyString(name)).get());
  }

  NyDbDatabasePtr db;
  NyDbObjectId vpId;
};

TEST_F(NyDbViewportAnnotationScaleTest, WithoutARecordTheListsUnitScaleServes)
{
  EXPECT_EQ(context(L"1:1"), open()->getAnnotationScale());
  // Another unit scale of the list takes over.
  {
    NyDbObjectPtr list = db->getScaleListDictionaryId(false).safeOpenObject();
    for (const wchar_t* key : {L"A0", L"A5"})
    {
      NyDbObjectPtr scale = NyDbDictionary::cast(list.get())->getAt(NyString(key), NyDb::kForWrite);
      NyDbScale::cast(scale.get())->setIsUnitScale(key[1] == L'5');
    }
  }
  EXPECT_EQ(context(L"1:10"), open()->getAnnotationScale());
  NyDbViewportPtr loose(new NyDbViewport(), kNyRxObjAttach);
  EXPECT_TRUE(loose->getAnnotationScale().isNull()) << "no database";
}

TEST_F(NyDbViewportAnnotationScaleTest, SettingWritesTheRecordOnceAndTellsTheReactors)
{
  Listener listener;
  ASSERT_NE(nullptr, annotationScaleReactorRegistry());
  addAnnotationScaleReactor(&listener);
  EXPECT_EQ(eOk, open(NyDb::kForWrite)->setAnnotationScale(context(L"1:50").get()));
  EXPECT_EQ(eOk, open(NyDb::kForWrite)->setAnnotationScale(context(L"1:50").get()));
  EXPECT_EQ(eOk, open(NyDb::kForWrite)->setAnnotationScale(context(L"1:1").get()));
  removeAnnotationScaleReactor(&listener);
  EXPECT_EQ((std::vector<std::string>{"1:50 viewport", "1:1 viewport"}), listener.heard);
  EXPECT_EQ(context(L"1:1"), open()->getAnnotationScale());

  NyDbViewportPtr vp = open();
  NyDbObjectPtr dict = vp->extensionDictionary().safeOpenObject();
  NyDbObjectPtr record = NyDbDictionary::cast(dict.get())
                             ->getAt(NyString(NyDbNames::kAnnotationScaleInfoXrec), NyDb::kForRead);
  ASSERT_NE(nullptr, NyDbXrecord::cast(record.get()));
  NyResBufPtr items = NyDbXrecord::cast(record.get())->rbChain(db.get());
  ASSERT_TRUE(items && items->next());
  EXPECT_EQ(90, items->restype());
  EXPECT_EQ(1, items->getInt32());
  EXPECT_EQ(340, items->next()->restype());
  NyDbObjectPtr list = db->getScaleListDictionaryId(false).safeOpenObject();
  EXPECT_EQ(NyDbDictionary::cast(list.get())->getAt(NyString(L"A0")),
            items->next()->getObjectId(db.get()));
}

TEST_F(NyDbViewportAnnotationScaleTest, AScaleTheListLacksIsRefused)
{
  NyDbAnnotationScalePtr stranger = NyDbAnnotationScale::create(NyString(L"3:7"), 3, 7);
  EXPECT_EQ(eInvalidInput, open(NyDb::kForWrite)->setAnnotationScale(stranger.get()));
  EXPECT_EQ(eInvalidInput, open(NyDb::kForWrite)->setAnnotationScale(nullptr));
  EXPECT_TRUE(open()->extensionDictionary().isNull()) << "nothing written";
}

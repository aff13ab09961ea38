// Tests of the drawing's current annotation scale (CANNOSCALE): change by name, notices to the
// database and annotation-scale reactors, and undo.
#include "HeaderVarsTestSupport.h"

#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ScaleWatcher : public NyStaticRxObject<NyDbAnnotationScaleReactor>
{
public:
  std::vector<std::string> heard;
  void annotationScaleChanged(const NyDbDatabase*, const NyDbViewport* viewport,
                              const NyDbAnnotationScale* scale, bool initial) override
  {
    heard.push_back(std::string(scale ? static_cast<const char*>(scale->name()) : "none") +
                    (initial ? " initial" : "") + (viewport ? " viewport" : ""));
  }
};

class HeaderWatcher : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  int willChange = 0;
  int changed = 0;
  void willChangeCANNOSCALE(const NyDbDatabase*) override { ++willChange; }
  void changedCANNOSCALE(const NyDbDatabase*) override { ++changed; }
};
} // namespace

class NyDbCurrentAnnotationScaleTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    registerHeaderContainerClasses();
    db = NyDbDatabase::createObject();
    db->disableUndoRecording(false);
    NyRxObjectPtr entry = nyRxServiceDictionary()->getAt(NyString(kAnnotationScaleReactorMgrKey));
    manager = dynamic_cast<NyDbAnnotationScaleReactorMgr*>(entry.get());
  }
  void TearDown() override
  {
    db = nullptr;
    unregisterHeaderContainerClasses();
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
  NyDbAnnotationScaleReactorMgr* manager = nullptr;
};

TEST_F(NyDbCurrentAnnotationScaleTest, AScaleOfAnotherNameIsAnnouncedAndUndone)
{
  ASSERT_NE(nullptr, manager);
  ScaleWatcher scales;
  HeaderWatcher header;
  manager->addReactor(&scales);
  db->addReactor(&header);
  EXPECT_TRUE(db->getCANNOSCALE().isNull());

  db->startUndoRecord();
  db->setCANNOSCALE(NyDbAnnotationScale::create(L"1:1").get());
  db->setCANNOSCALE(NyDbAnnotationScale::create(L"1:1").get());
  db->setCANNOSCALE(NyDbAnnotationScale::create(L"1:2", 1, 2).get());
  EXPECT_EQ(NyString(L"1:2"), db->getCANNOSCALE()->name());
  EXPECT_EQ((std::vector<std::string>{"1:1 initial", "1:2"}), scales.heard);
  EXPECT_EQ(2, header.willChange);
  EXPECT_EQ(2, header.changed);

  db->undo();
  EXPECT_TRUE(db->getCANNOSCALE().isNull()) << "undo restores the state before the record";
  manager->removeReactor(&scales);
  db->removeReactor(&header);
}

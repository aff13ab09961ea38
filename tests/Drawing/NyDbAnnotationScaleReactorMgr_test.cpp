// Tests of the annotation-scale notification pass: order, removal during the pass, errors.
#include "NyDbAnnotationScaleReactorMgr.h"

#include "DrawingTestSupport.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Recorder : public NyStaticRxObject<NyDbAnnotationScaleReactor>
{
public:
  Recorder(std::string* log, char name) : m_log(log), m_name(name) {}
  void annotationScaleChanged(const NyDbDatabase*, const NyDbViewport*, const NyDbAnnotationScale*,
                              bool initial) override
  {
    *m_log += m_name;
    if (initial) *m_log += '!';
    if (removeOther) owner->removeReactor(removeOther);
    if (addOther) owner->addReactor(addOther);
    if (fail) throw NyError(eInvalidInput);
  }

  NyDbAnnotationScaleReactorMgr* owner = nullptr;
  NyDbAnnotationScaleReactor* removeOther = nullptr;
  NyDbAnnotationScaleReactor* addOther = nullptr;
  bool fail = false;

private:
  std::string* m_log;
  char m_name;
};

class Mgr : public NyStaticRxObject<NyDbAnnotationScaleReactorMgr>
{
};
} // namespace

TEST(NyDbAnnotationScaleReactorMgr, ReactorsHearInOrderAndChangesApplyToLaterPasses)
{
  std::string log;
  Mgr mgr;
  mgr.fireAnnotationScaleChanged(nullptr, nullptr, nullptr, false);
  Recorder a(&log, 'a'), b(&log, 'b'), c(&log, 'c'), d(&log, 'd');
  for (Recorder* r : {&a, &b, &c})
    r->owner = &mgr;
  mgr.addReactor(&a);
  mgr.addReactor(&b);
  mgr.addReactor(&c);
  a.removeOther = &b;
  a.addOther = &d;
  mgr.fireAnnotationScaleChanged(nullptr, nullptr, nullptr, true);
  EXPECT_EQ("a!c!", log);
  log.clear();
  a.removeOther = nullptr;
  a.addOther = nullptr;
  mgr.fireAnnotationScaleChanged(nullptr, nullptr, nullptr, false);
  EXPECT_EQ("acd", log);
}

TEST(NyDbAnnotationScaleReactorMgr, AnErrorEndsThePassQuietly)
{
  std::string log;
  Mgr mgr;
  Recorder a(&log, 'a'), b(&log, 'b');
  a.fail = true;
  mgr.addReactor(&a);
  mgr.addReactor(&b);
  EXPECT_NO_THROW(mgr.fireAnnotationScaleChanged(nullptr, nullptr, nullptr, false));
  EXPECT_EQ("a", log);
}

class NyDbAnnotationScaleServiceTest : public DrawingTest
{
};

TEST_F(NyDbAnnotationScaleServiceTest, TheDrawingCoreKeepsOneManagerAsAService)
{
  NyRxObjectPtr manager = nyRxServiceDictionary()->getAt(NyString(kAnnotationScaleReactorMgrKey));
  EXPECT_TRUE(dynamic_cast<NyDbAnnotationScaleReactorMgr*>(manager.get()));
}

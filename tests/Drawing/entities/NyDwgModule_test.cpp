// Tests of bringing the drawing database up and down: nesting, the held modules, the classes
// registered and a second start after a full shut-down.
#include "../../Kernel/NyTestServices.h"
#include "NyDbCurve.h"
#include "NyDbLine.h"
#include "NyDwgModule.h"
#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace
{
class DwgModuleTest : public ::testing::Test
{
protected:
  NyStaticTestServices services;
};

TEST_F(DwgModuleTest, NestedStartsBalanceAndTheLastStopShutsTheRuntimeDown)
{
  nyDbInitialize(&services);
  nyDbInitialize(&services);
  NyDwgModule* module = nyDbDrawingModule();
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(2, module->numRefs());
  ASSERT_NE(nullptr, module->heldModule(0));
  EXPECT_EQ(NyString(L"QS_DbEntities.qx"), module->heldModule(0)->moduleName());
  NyRxClass* line = nyClassByName(NyString(L"AcDbLine"));
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(NyString(L"LINE"), line->dxfName());

  nyDbUninitialize();
  EXPECT_NE(nullptr, nyRxDynamicLinker());
  nyDbUninitialize();
  EXPECT_EQ(nullptr, nyDbDrawingModule());
  EXPECT_EQ(nullptr, nyRxDynamicLinker());
  EXPECT_THROW(nyDbUninitialize(), NyError);

  // A full restart registers everything again without duplicate keys.
  nyDbInitialize(&services);
  EXPECT_NE(nullptr, NyDbLine::desc());
  EXPECT_NE(nullptr, NyDbCurve::desc());
  nyDbUninitialize();
  EXPECT_EQ(nullptr, NyDbLine::desc());
}
} // namespace

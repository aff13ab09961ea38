// Tests of the device module base: devices and views bound to the module, and the reactor list
// with its notification rules.
#include "Gs/NyGsBaseModule.h"

#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsViewImpl.h"
#include "NyGsTestSupport.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TestModule : public NyGsBaseModule
{
public:
  void* sysData() override { return nullptr; }
  void deleteModule() override {}
  NyString moduleName() const override { return NyString(L"TestGsModule"); }
  NySmartPtr<NyGsBaseVectorizeDevice> createDeviceObject() override
  {
    return NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  }
  NySmartPtr<NyGsViewImpl> createViewObject() override
  {
    return NyRxObjectImpl<NyGsViewImpl>::createObject();
  }
};

class Recorder : public NyGsReactor
{
public:
  Recorder(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  void viewWasCreated(NyGsView*) override
  {
    m_log.push_back(m_name + " created");
    if (m_toRemove) m_module->removeReactor(m_toRemove);
    if (m_toAdd) m_module->addReactor(m_toAdd);
    m_toRemove = m_toAdd = nullptr;
  }
  void viewToBeChanged(NyGsView*, NyUInt32 mask) override
  {
    m_log.push_back(m_name + " to change " + std::to_string(mask));
  }
  void viewWasChanged(NyGsView*, NyUInt32 mask) override
  {
    m_log.push_back(m_name + " changed " + std::to_string(mask));
  }
  void viewToBeDestroyed(NyGsView*) override { m_log.push_back(m_name + " destroyed"); }

  std::vector<std::string>& m_log;
  std::string m_name;
  NyGsModule* m_module = nullptr;
  NyGsReactor* m_toRemove = nullptr;
  NyGsReactor* m_toAdd = nullptr;
};

std::string joined(const std::vector<std::string>& log)
{
  std::string s;
  for (const std::string& entry : log)
    s += entry + "; ";
  return s;
}

class ModuleTest : public ::testing::Test
{
protected:
  NyGsTestRuntime runtime;
  std::vector<std::string> log;
  // The reactors outlive the module, which releases them when it goes.
  NyStaticRxObject<Recorder> a{log, "a"}, b{log, "b"}, c{log, "c"};
  NyStaticRxObject<TestModule> module;
};
} // namespace

TEST_F(ModuleTest, DevicesComeBackToTheModuleForViews)
{
  NySmartPtr<NyGsDevice> device = module.createDevice();
  ASSERT_TRUE(device);
  NyGsBaseVectorizeDevice* base = NyGsBaseVectorizeDevice::cast(device.get());
  ASSERT_NE(nullptr, base);
  EXPECT_EQ(&module, base->module());
  NySmartPtr<NyGsView> view = device->createView();
  ASSERT_TRUE(view);
  EXPECT_EQ(device.get(), view->device());
  EXPECT_EQ(&module, NyGsViewImpl::cast(view.get())->module());
  EXPECT_FALSE(module.createBitmapDevice()) << "the base module has no bitmap device";

  // A device that no module made cannot create views by itself.
  NySmartPtr<NyGsBaseVectorizeDevice> orphan =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  EXPECT_THROW(orphan->createView(), NyError);
}

TEST_F(ModuleTest, ReactorsAreKeptOnceAndToldInOrder)
{
  module.addReactor(&a);
  module.addReactor(&a);
  module.addReactor(&b);
  EXPECT_EQ(2u, module.numReactors());
  module.removeReactor(reinterpret_cast<NyGsReactor*>(&log)); // not registered: nothing
  EXPECT_EQ(2u, module.numReactors());

  NySmartPtr<NyGsDevice> device = module.createDevice();
  NySmartPtr<NyGsView> view = device->createView();
  view->setView(NyGePoint3d(0, 0, 5), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 1, 1);
  view->zoom(0); // nothing changes, the reactors are still told
  view.release();
  EXPECT_EQ("a created; b created; a to change 1; b to change 1; a changed 1; b changed 1; "
            "a to change 1; b to change 1; a changed 1; b changed 1; a destroyed; b destroyed; ",
            joined(log));
}

TEST_F(ModuleTest, ChangesToTheListDuringANotification)
{
  a.m_module = &module;
  a.m_toRemove = &b; // b comes later: not called in this notification
  a.m_toAdd = &c;    // added during the notification: called from the next one on
  module.addReactor(&a);
  module.addReactor(&b);
  NySmartPtr<NyGsViewImpl> first = module.createView();
  EXPECT_EQ("a created; ", joined(log));
  log.clear();
  NySmartPtr<NyGsViewImpl> second = module.createView();
  EXPECT_EQ("a created; c created; ", joined(log));
}

// NyGsTestSupport: what the graphics-system tests share: the runtime with the graphics classes,
// and a drawable that draws a few known primitives.
#ifndef NY_GS_TEST_SUPPORT_H
#define NY_GS_TEST_SUPPORT_H

#include "../Kernel/NyTestServices.h"
#include "Gi/NyGiDrawable.h"
#include "Gs/NyGsInit.h"

#include <gtest/gtest.h>

// Starts the runtime and registers the graphics-system classes for the life of the object.
class NyGsTestRuntime
{
public:
  NyGsTestRuntime()
  {
    EXPECT_TRUE(nyRxInitialize(&m_services));
    nyGsInitialize();
  }
  ~NyGsTestRuntime()
  {
    nyGsUninitialize();
    nyRxUninitialize();
  }
  NyGsTestRuntime(const NyGsTestRuntime&) = delete;
  NyGsTestRuntime& operator=(const NyGsTestRuntime&) = delete;

private:
  NyStaticTestServices m_services;
};

// A drawable without a database id; it draws nothing unless a test gives it a draw function.
class TestDrawable : public NyGiDrawable
{
public:
  static NySmartPtr<TestDrawable> create() { return NyRxObjectImpl<TestDrawable>::createObject(); }

  bool isPersistent() const override { return m_id != nullptr; }
  NyDbStub* id() const override { return m_id; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    ++m_worldDraws;
    return m_draw ? m_draw(worldDraw) : true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}

  NyDbStub* m_id = nullptr;
  bool (*m_draw)(NyGiWorldDraw*) = nullptr;
  mutable int m_worldDraws = 0;
};

#endif

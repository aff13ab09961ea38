// Tests of the singleton registry stub: singletons released with their registry entries, and the
// stub class registered and unregistered around them.
#include "../Kernel/NyTestServices.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NySingletonRegistryStub.h"

#include <gtest/gtest.h>

namespace
{
struct Counted
{
  static int alive;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;

void destroyCounted(void* p)
{
  delete static_cast<Counted*>(p);
}

class NySingletonRegistryStubTest : public NyRuntimeTest
{
};

TEST_F(NySingletonRegistryStubTest, RemovingTheKeyDestroysTheSingleton)
{
  NySingletonHolder holder = {nullptr, nullptr, nullptr};
  void* instance = new Counted();
  NySingletonHolder::registerInstance(&holder, &instance, &destroyCounted, "TestSingleton");
  EXPECT_TRUE(NySingletonRegistryStub::desc() != nullptr);
  EXPECT_EQ(Counted::alive, 1);
  NySingletonHolder::removeFromRegistry(&holder);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(holder.name, nullptr);
  EXPECT_TRUE(NySingletonRegistryStub::desc() == nullptr)
      << "releasing a stub unregisters the class";
  NySingletonHolder::removeFromRegistry(&holder); // an empty holder: nothing happens
}

TEST_F(NySingletonRegistryStubTest, TwoSingletonsAndReRegistration)
{
  NySingletonHolder a = {nullptr, nullptr, nullptr}, b = {nullptr, nullptr, nullptr};
  void* ia = new Counted();
  void* ib = new Counted();
  NySingletonHolder::registerInstance(&a, &ia, &destroyCounted, "First");
  NySingletonHolder::registerInstance(&b, &ib, &destroyCounted, "Second");
  EXPECT_EQ(Counted::alive, 2);
  NySingletonHolder::removeFromRegistry(&a);
  EXPECT_EQ(Counted::alive, 1);
  // the class was unregistered with the first stub; registering again works
  void* ic = new Counted();
  NySingletonHolder c = {nullptr, nullptr, nullptr};
  NySingletonHolder::registerInstance(&c, &ic, &destroyCounted, "Third");
  EXPECT_TRUE(NySingletonRegistryStub::desc() != nullptr);
  // a name already present: the stub that was there goes, with its singleton
  void* id = new Counted();
  NySingletonHolder d = {nullptr, nullptr, nullptr};
  NySingletonHolder::registerInstance(&d, &id, &destroyCounted, "Second");
  EXPECT_EQ(ib, nullptr);
  EXPECT_EQ(Counted::alive, 2);
  NySingletonHolder::removeFromRegistry(&c);
  NySingletonHolder::removeFromRegistry(&d);
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(NySingletonRegistryStubTest, ShutDownReleasesEverySingleton)
{
  static NySingletonHolder holder = {nullptr, nullptr, nullptr};
  static void* instance = nullptr;
  instance = new Counted();
  NySingletonHolder::registerInstance(&holder, &instance, &destroyCounted, "UntilShutDown");
  nyRxUninitialize();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(instance, nullptr);
  ASSERT_TRUE(nyRxInitialize(&m_services));       // the fixture shuts down again
  NySingletonHolder::removeFromRegistry(&holder); // the runtime already dropped it
}
} // namespace

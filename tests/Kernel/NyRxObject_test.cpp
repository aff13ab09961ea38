// Tests of reference counting, protocol queries, smart pointers and the class pattern.
#include "NyRxObject.h"

#include "NyError.h"
#include "NyRxClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A small family: Base <- Derived, and an unrelated protocol class Protocol.
class Base : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Base);
  int value = 0;
};
class Derived : public Base
{
public:
  NY_DECLARE_MEMBERS(Derived);
};
class Protocol : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Protocol);
  virtual int answer() const { return 1; }
};
class Protocol2 : public Protocol
{
public:
  int answer() const override { return 2; }
};
} // namespace

NY_CONS_DEFINE_MEMBERS(Base, NyRxObject)
NY_CONS_DEFINE_MEMBERS(Derived, Base)
NY_NO_CONS_DEFINE_MEMBERS(Protocol, NyRxObject)

namespace
{
std::vector<const void*> g_destroyed;
void recordDestroy(NyRxObject* object)
{
  g_destroyed.push_back(object);
}

// Registers the runtime classes and the test family for each test, in parent-first order.
class NyRxObjectTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_ownsRoot = NyRxObject::desc() == nullptr;
    if (m_ownsRoot)
    {
      NyRxObject::rxInit();
      NyRxClass::rxInit();
    }
    Base::rxInit();
    Derived::rxInit();
    Protocol::rxInit();
  }
  void TearDown() override
  {
    Protocol::rxUninit();
    Derived::rxUninit();
    Base::rxUninit();
    if (m_ownsRoot)
    {
      NyRxClass::rxUninit();
      NyRxObject::rxUninit();
    }
  }
  bool m_ownsRoot = false;
};
} // namespace

TEST_F(NyRxObjectTest, CountingAndTheDestroyHook)
{
  g_destroyed.clear();
  nyRxSetDestroyHook(recordDestroy);
  NySmartPtr<Base> p = NyRxObjectImpl<Base>::createObject();
  const void* address = p.get();
  EXPECT_EQ(1, p->numRefs());
  p->addRef();
  EXPECT_EQ(2, p->numRefs());
  p->release();
  EXPECT_TRUE(g_destroyed.empty());
  p = nullptr;
  nyRxResetDestroyHook();
  ASSERT_EQ(1u, g_destroyed.size());
  EXPECT_EQ(address, g_destroyed[0]);

  NyStaticRxObject<Base> fixed;
  for (int i = 0; i < 5; ++i)
    fixed.addRef();
  fixed.release();
  EXPECT_EQ(1, fixed.numRefs());
  {
    NySmartPtr<Base> holder(&fixed);
  }
  EXPECT_EQ(1, fixed.numRefs());
}

TEST_F(NyRxObjectTest, ClassPatternAndDerivation)
{
  EXPECT_THROW(Base::rxInit(), NyError);
  try
  {
    Base::rxInit();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eExtendedError, e.code());
  }
  EXPECT_EQ(NyString(L"Derived"), Derived::desc()->name());
  EXPECT_EQ(Base::desc(), Derived::desc()->parent());
  EXPECT_TRUE(Derived::desc()->isDerivedFrom(NyRxObject::desc()));
  EXPECT_TRUE(Base::desc()->isDerivedFrom(Base::desc()));
  EXPECT_FALSE(Base::desc()->isDerivedFrom(nullptr));
  EXPECT_FALSE(NyRxObject::desc()->isDerivedFrom(Base::desc()));
  EXPECT_EQ(NyString(L"NyRxObject"), NyRxObject::desc()->name());

  NyRxObjectPtr made = Derived::desc()->create();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(Derived::desc(), made->isA());
  EXPECT_TRUE(made->isKindOf(Base::desc()));
  EXPECT_FALSE(made->isKindOf(Protocol::desc()));
  EXPECT_EQ(nullptr, Protocol::cast(made.get()));
  EXPECT_EQ(made.get(), Base::cast(made.get()));
  try
  {
    Protocol::desc()->create();
    FAIL() << "an abstract class was created";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
}

TEST_F(NyRxObjectTest, DefaultOperations)
{
  NySmartPtr<Base> a = NyRxObjectImpl<Base>::createObject();
  NySmartPtr<Base> b = NyRxObjectImpl<Base>::createObject();
  EXPECT_FALSE(a->isEqualTo(b.get()));
  EXPECT_TRUE(a->isEqualTo(a.get()));
  EXPECT_EQ(NyRx::kNotOrderable, a->comparedTo(b.get()));
  try
  {
    a->clone(); // copyFrom is not overridden
    FAIL() << "clone without copyFrom succeeded";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  EXPECT_EQ(nullptr, a->queryX(nullptr));
  EXPECT_THROW(a->x(nullptr), NyError);
}

TEST_F(NyRxObjectTest, ProtocolQueriesFollowTheClassChain)
{
  NySmartPtr<Derived> d = NyRxObjectImpl<Derived>::createObject();
  // Every object answers itself for the root and for each of its ancestors.
  NyRxObject* self = d->queryX(NyRxObject::desc());
  EXPECT_EQ(d.get(), self);
  self->release();
  EXPECT_EQ(1, d->numRefs());

  NyStaticRxObject<Protocol> onBase;
  NyStaticRxObject<Protocol2> onDerived;
  EXPECT_TRUE(Base::desc()->addProtocolExtension(Protocol::desc(), &onBase).isNull());
  // Registered on the parent: found for the derived class through queryX, not getX.
  EXPECT_TRUE(Derived::desc()->getProtocolExtension(Protocol::desc()).isNull());
  NySmartPtr<Protocol> viaBase(d.get());
  EXPECT_EQ(1, viaBase->answer());
  // One on the derived class takes precedence.
  Derived::desc()->addProtocolExtension(Protocol::desc(), &onDerived);
  NySmartPtr<Protocol> viaDerived(d.get());
  EXPECT_EQ(2, viaDerived->answer());

  // Adding twice, replacing and removing.
  EXPECT_EQ(&onBase, Base::desc()->addProtocolExtension(Protocol::desc(), &onBase).get());
  EXPECT_EQ(&onBase, Base::desc()->addProtocolExtension(Protocol::desc(), &onDerived).get());
  EXPECT_EQ(&onDerived, Base::desc()->addProtocolExtension(Protocol::desc(), nullptr).get());
  EXPECT_TRUE(Base::desc()->getProtocolExtension(Protocol::desc()).isNull());
  EXPECT_EQ(&onDerived, Derived::desc()->removeProtocolExtension(Protocol::desc()).get());
}

TEST_F(NyRxObjectTest, SmartPointerQueryFailures)
{
  NySmartPtr<Base> b = NyRxObjectImpl<Base>::createObject();
  try
  {
    NySmartPtr<Protocol> p(b.get());
    FAIL() << "the query did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
    EXPECT_EQ(NyString(L"Object of class Base can't be cast to Protocol."), e.description());
  }
  EXPECT_EQ(1, b->numRefs()); // a failed query leaves no reference behind
  EXPECT_TRUE(NySmartPtr<Protocol>::cast(b.get()).isNull());
  try
  {
    b->x(Protocol::desc());
    FAIL() << "x did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  // Downcasts by query, upcasts directly; a null object gives a null pointer.
  NyRxObjectPtr any(b);
  NySmartPtr<Base> back(any);
  EXPECT_EQ(b.get(), back.get());
  EXPECT_EQ(3, b->numRefs());
  EXPECT_THROW(NySmartPtr<Derived> down(any), NyError);
  NySmartPtr<Derived> none(static_cast<NyRxObject*>(nullptr));
  EXPECT_TRUE(none.isNull());
}

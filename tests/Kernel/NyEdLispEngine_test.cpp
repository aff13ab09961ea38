// Tests of the command-language interfaces: registration, protocol queries, the reactor's
// defaults, and an engine module built on them.
#include "NyEdLispEngine.h"

#include "NyError.h"
#include "NyRxClass.h"
#include "NyString.h"

#include "NyRxRootScope.h"

#include <gtest/gtest.h>

#include <memory>

#include <vector>

namespace
{
// A reactor that hears only the end of evaluations.
class EndCounter : public NyEdLispEngineReactor
{
public:
  void lispEnded() override { ++ended; }
  int ended = 0;
};

// An engine that echoes its expression and tells its reactors.
class EchoEngine : public NyEdLispEngine
{
public:
  bool evaluate(const NyString& expression, NyString& result) override
  {
    for (auto& reactor : reactors)
      reactor->lispWillStart(expression);
    result = expression;
    for (auto& reactor : reactors)
      reactor->lispEnded();
    return true;
  }
  void addReactor(NyEdLispEngineReactor* reactor) override { reactors.push_back(reactor); }
  void removeReactor(NyEdLispEngineReactor*) override { reactors.clear(); }
  std::vector<NySmartPtr<NyEdLispEngineReactor>> reactors;
};

class EchoModule : public NyEdLispModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
  NyEdLispEnginePtr createLispEngine() override
  {
    return NyRxObjectImpl<EchoEngine, NyEdLispEngine>::createObject();
  }
};

class NyEdLispEngineTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_rxRoot = std::make_unique<NyRxRootScope>();
    NyEdLispEngineReactor::rxInit();
    NyEdLispEngine::rxInit();
    NyEdLispModule::rxInit();
  }
  void TearDown() override
  {
    NyEdLispEngineReactor::rxUninit();
    NyEdLispEngine::rxUninit();
    NyEdLispModule::rxUninit();
    m_rxRoot.reset();
  }
  std::unique_ptr<NyRxRootScope> m_rxRoot;
};

NyResult codeOf(void (*action)())
{
  try
  {
    action();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}
} // namespace

TEST_F(NyEdLispEngineTest, ClassesRegisterWithoutConstructors)
{
  struct Case
  {
    NyRxClass* cls;
    const wchar_t* name;
    NyRxClass* parent;
  } cases[] = {
      {NyEdLispEngineReactor::desc(), L"NyEdLispEngineReactor", NyRxObject::desc()},
      {NyEdLispEngine::desc(), L"NyEdLispEngine", NyRxObject::desc()},
      {NyEdLispModule::desc(), L"NyEdLispModule", NyRxModule::desc()},
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(nullptr, c.cls) << c.name;
    EXPECT_EQ(0, c.cls->name().compare(c.name)) << c.name;
    EXPECT_EQ(c.parent, c.cls->parent()) << c.name;
    EXPECT_THROW(c.cls->create(), NyError) << c.name;
  }
  EXPECT_EQ(eExtendedError, codeOf([] { NyEdLispEngine::rxInit(); }));
  NyEdLispModule::rxUninit();
  EXPECT_EQ(eNotInitializedYet, codeOf([] { NyEdLispModule::rxUninit(); }));
  NyEdLispModule::rxInit();
}

TEST_F(NyEdLispEngineTest, AModuleProvidesEnginesThatTellTheirReactors)
{
  NyRxStaticModule<EchoModule> module(L"QS_Lisp");
  EXPECT_EQ(NyEdLispModule::desc(), module.isA());
  EXPECT_TRUE(module.isKindOf(NyRxModule::desc()));
  EXPECT_EQ(&module, NySmartPtr<NyRxModule>(&module).get()); // answers for its base class

  NyEdLispEnginePtr engine = module.createLispEngine();
  ASSERT_FALSE(engine.isNull());
  EXPECT_EQ(NyEdLispEngine::desc(), engine->isA());
  NySmartPtr<NyEdLispEngine> queried(static_cast<NyRxObject*>(engine.get()));
  EXPECT_EQ(engine.get(), queried.get());
  EXPECT_EQ(2, engine->numRefs()); // the query's reference belongs to `queried`
  queried = nullptr;

  // A reactor that overrides only the end: the other notifications fall to the defaults.
  NySmartPtr<EndCounter> reactor(new NyRxObjectImpl<EndCounter>(), kNyRxObjAttach);
  engine->addReactor(reactor);
  NyString result;
  EXPECT_TRUE(engine->evaluate(L"(+ 1 2)", result));
  EXPECT_EQ(0, result.compare(L"(+ 1 2)"));
  EXPECT_EQ(1, reactor->ended);
  reactor->lispCancelled();
  EXPECT_EQ(1, reactor->ended);
  EXPECT_EQ(NyEdLispEngineReactor::desc(), reactor->isA());
}

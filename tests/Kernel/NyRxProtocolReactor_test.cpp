// Tests of protocol reactors: the factory service, one manager per subject class, one list per
// reactor class, reactor order and refusal of unrelated reactors.
#include "NyRxProtocolReactor.h"

#include "NyRxClass.h"
#include "NyRxRegistry.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class Subject : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Subject);
};
class SubSubject : public Subject
{
public:
  NY_DECLARE_MEMBERS(SubSubject);
};

// Two reactor classes and a reactor of neither.
class SaveReactor : public NyRxProtocolReactor
{
public:
  NY_DECLARE_MEMBERS(SaveReactor);
  int id = 0;
};
class OpenReactor : public NyRxProtocolReactor
{
public:
  NY_DECLARE_MEMBERS(OpenReactor);
};
} // namespace

NY_NO_CONS_DEFINE_MEMBERS(Subject, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(SubSubject, Subject)
NY_NO_CONS_DEFINE_MEMBERS(SaveReactor, NyRxProtocolReactor)
NY_NO_CONS_DEFINE_MEMBERS(OpenReactor, NyRxProtocolReactor)

namespace
{
class NyRxProtocolReactorTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    Subject::rxInit();
    SubSubject::rxInit();
    SaveReactor::rxInit();
    OpenReactor::rxInit();
    NyRxObjectPtr service = nyRxServiceDictionary()->getAt(L"ProtocolReactorManager");
    factory = NySmartPtr<NyRxProtocolReactorManagerFactory>(service.get());
  }
  void TearDown() override
  {
    factory = nullptr;
    OpenReactor::rxUninit();
    SaveReactor::rxUninit();
    SubSubject::rxUninit();
    Subject::rxUninit();
    NyRuntimeTest::TearDown();
  }

  std::vector<int> ids(NyRxProtocolReactorList* list)
  {
    std::vector<int> result;
    NyRxProtocolReactorIteratorPtr it = list->newIterator();
    for (; !it->done(); it->next())
      result.push_back(static_cast<SaveReactor*>(it->object())->id);
    return result;
  }

  NySmartPtr<NyRxProtocolReactorManagerFactory> factory;
};
} // namespace

TEST_F(NyRxProtocolReactorTest, OneManagerPerSubjectClass)
{
  ASSERT_FALSE(factory.isNull());
  NyRxProtocolReactorManager* manager = factory->createReactorManager(Subject::desc());
  ASSERT_NE(nullptr, manager);
  EXPECT_EQ(manager, factory->createReactorManager(Subject::desc()));
  NyRxProtocolReactorManager* sub = factory->createReactorManager(SubSubject::desc());
  EXPECT_NE(manager, sub) << "a subclass has a manager of its own";
  EXPECT_EQ(1, manager->numRefs()) << "held by the subject class alone";
}

TEST_F(NyRxProtocolReactorTest, ListsPerReactorClassKeepOrder)
{
  NyRxProtocolReactorManager* manager = factory->createReactorManager(Subject::desc());
  NyRxProtocolReactorList* saves = manager->createReactorList(SaveReactor::desc());
  EXPECT_EQ(saves, manager->createReactorList(SaveReactor::desc()));
  EXPECT_EQ(SaveReactor::desc(), saves->reactorClass());

  NyRxProtocolReactorIteratorPtr empty = saves->newIterator();
  EXPECT_TRUE(empty->done());
  EXPECT_EQ(nullptr, empty->object());
  EXPECT_EQ(SaveReactor::desc(), empty->reactorClass());

  NyStaticRxObject<SaveReactor> a, b, c;
  a.id = 1;
  b.id = 2;
  c.id = 3;
  NyStaticRxObject<OpenReactor> stranger;
  EXPECT_TRUE(saves->addReactor(&a));
  EXPECT_TRUE(saves->addReactor(&b));
  EXPECT_TRUE(saves->addReactor(&c));
  EXPECT_FALSE(saves->addReactor(&stranger)) << "not derived from the list's reactor class";
  EXPECT_FALSE(saves->addReactor(nullptr));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), ids(saves));
  saves->removeReactor(&b);
  saves->removeReactor(&stranger); // not listed: nothing changes
  EXPECT_EQ((std::vector<int>{1, 3}), ids(saves));
  saves->addReactor(&a);
  EXPECT_EQ((std::vector<int>{1, 3, 1}), ids(saves)) << "listed twice";

  NyRxProtocolReactorList* opens = manager->createReactorList(OpenReactor::desc());
  EXPECT_NE(saves, opens);
  int lists = 0;
  bool sawSaves = false, sawOpens = false;
  for (NyRxProtocolReactorListIteratorPtr it = manager->newIterator(); !it->done(); it->next())
  {
    ++lists;
    sawSaves |= it->object() == saves;
    sawOpens |= it->object() == opens;
  }
  EXPECT_EQ(2, lists);
  EXPECT_TRUE(sawSaves && sawOpens);
}

// Tests of the asynchronous I/O switchboard: identifiers, dispatch, references, the
// process-wide instance.
#include "NyAsyncIOService.h"

#include "NyError.h"
#include "NyRxClass.h"

#include "NyRxRootScope.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace
{
// Records every response it receives as text, and optionally throws from responseC.
class RecordingReceiver : public NyAsyncIOResponseReceiver
{
public:
  void responseA(void* first, void* second, NyUInt32 value) override
  {
    calls.push_back("A " + ptr(first) + " " + ptr(second) + " " + std::to_string(value));
  }
  void responseB(void* first, void* second, NyUInt32 value1, NyUInt32 value2) override
  {
    calls.push_back("B " + ptr(first) + " " + ptr(second) + " " + std::to_string(value1) + " " +
                    std::to_string(value2));
  }
  void responseC(void* first, NyUInt32 value) override
  {
    if (throwOnC) throw NyError(eInvalidInput);
    calls.push_back("C " + ptr(first) + " " + std::to_string(value));
  }
  static std::string ptr(void* p) { return p ? std::to_string(*static_cast<int*>(p)) : "null"; }

  std::vector<std::string> calls;
  bool throwOnC = false;
};

// A receiver that drops its own registration while it answers.
class SelfRemovingReceiver : public NyAsyncIOResponseReceiver
{
public:
  void responseA(void*, void*, NyUInt32) override
  {
    service->unregisterReceiver(id);
    refsDuringCall = numRefs();
  }
  void responseB(void*, void*, NyUInt32, NyUInt32) override {}
  void responseC(void*, NyUInt32) override {}

  NyAsyncIOService* service = nullptr;
  NyUInt64 id = 0;
  NyInt32 refsDuringCall = 0;
};

class Handler : public NyAsyncIORequestHandler
{
};

class NyAsyncIOServiceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_rxRoot = std::make_unique<NyRxRootScope>();
    NyAsyncIOResponseReceiver::rxInit();
    NyAsyncIORequestHandler::rxInit();
    NyAsyncIOService::rxInit();
    NyAsyncIOServiceImpl::rxInit();
    m_service = NyAsyncIOServiceImpl::desc()->create();
  }
  void TearDown() override
  {
    m_service = nullptr;
    nyAsyncIOServiceUninitialize();
    NyAsyncIOServiceImpl::rxUninit();
    NyAsyncIOService::rxUninit();
    NyAsyncIORequestHandler::rxUninit();
    NyAsyncIOResponseReceiver::rxUninit();
    m_rxRoot.reset();
  }
  template <class T> static NySmartPtr<T> make()
  {
    return NySmartPtr<T>(new NyRxObjectImpl<T>(), kNyRxObjAttach);
  }

  NySmartPtr<NyAsyncIOServiceImpl> m_service;
  std::unique_ptr<NyRxRootScope> m_rxRoot;
};
} // namespace

TEST_F(NyAsyncIOServiceTest, ClassesRegisterUnderTheirNamesAndParents)
{
  struct Case
  {
    NyRxClass* cls;
    const wchar_t* name;
    NyRxClass* parent;
    bool creatable;
  } cases[] = {
      {NyAsyncIOResponseReceiver::desc(), L"NyAsyncIOResponseReceiver", NyRxObject::desc(), false},
      {NyAsyncIORequestHandler::desc(), L"NyAsyncIORequestHandler", NyRxObject::desc(), false},
      {NyAsyncIOService::desc(), L"NyAsyncIOService", NyRxObject::desc(), false},
      {NyAsyncIOServiceImpl::desc(), L"NyAsyncIOServiceImpl", NyAsyncIOService::desc(), true},
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(nullptr, c.cls) << c.name;
    EXPECT_EQ(0, c.cls->name().compare(c.name)) << c.name;
    EXPECT_EQ(c.parent, c.cls->parent()) << c.name;
    if (c.creatable)
      EXPECT_FALSE(c.cls->create().isNull()) << c.name;
    else
      EXPECT_THROW(c.cls->create(), NyError) << c.name; // interfaces have no constructor
  }
  EXPECT_THROW(NyAsyncIOServiceImpl::rxInit(), NyError);
  EXPECT_EQ(1, m_service->numRefs());
  EXPECT_TRUE(m_service->isKindOf(NyAsyncIOService::desc()));
}

TEST_F(NyAsyncIOServiceTest, RxUninitWithoutRegistrationIsNotInitializedYet)
{
  NyAsyncIOServiceImpl::rxUninit();
  try
  {
    NyAsyncIOServiceImpl::rxUninit();
    FAIL() << "second rxUninit did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  NyAsyncIOServiceImpl::rxInit();
}

TEST_F(NyAsyncIOServiceTest, IdentifiersCountUpAndAreNeverReused)
{
  auto receiver = make<RecordingReceiver>();
  EXPECT_EQ(1u, m_service->registerReceiver(receiver));
  m_service->unregisterReceiver(1);
  EXPECT_EQ(2u, m_service->registerReceiver(receiver));
  EXPECT_EQ(3u, m_service->registerReceiver(receiver));
  EXPECT_EQ(3, receiver->numRefs()); // ours and two registrations
  m_service->unregisterReceiver(2);
  m_service->unregisterReceiver(2); // already gone: nothing happens
  m_service->unregisterReceiver(99);
  EXPECT_EQ(2, receiver->numRefs());
}

TEST_F(NyAsyncIOServiceTest, DispatchForwardsArgumentsUnchangedAndKeepsTheEntry)
{
  auto first = make<RecordingReceiver>();
  auto second = make<RecordingReceiver>();
  NyUInt64 id1 = m_service->registerReceiver(first);
  NyUInt64 id2 = m_service->registerReceiver(second);
  int a = 7, b = 8;
  m_service->dispatchA(id1, &a, &b, 3);
  m_service->dispatchB(id2, &b, nullptr, 4, 0xFFFFFFFFu);
  m_service->dispatchC(id1, nullptr, 5);
  m_service->dispatchA(id1, &a, &a, 6); // still registered after a dispatch
  EXPECT_EQ((std::vector<std::string>{"A 7 8 3", "C null 5", "A 7 7 6"}), first->calls);
  EXPECT_EQ((std::vector<std::string>{"B 8 null 4 4294967295"}), second->calls);
  EXPECT_EQ(2, first->numRefs()); // the dispatch's own reference is gone again
}

TEST_F(NyAsyncIOServiceTest, DispatchToUnknownIdentifiersCallsNothing)
{
  auto receiver = make<RecordingReceiver>();
  NyUInt64 id = m_service->registerReceiver(receiver);
  m_service->dispatchA(id + 1, nullptr, nullptr, 1); // never registered
  m_service->unregisterReceiver(id);
  m_service->dispatchB(id, nullptr, nullptr, 1, 2); // unregistered
  m_service->dispatchC(0, nullptr, 3);
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(NyAsyncIOServiceTest, ReceiverExceptionsPassAndTheTemporaryReferenceIsReleased)
{
  auto receiver = make<RecordingReceiver>();
  receiver->throwOnC = true;
  NyUInt64 id = m_service->registerReceiver(receiver);
  EXPECT_THROW(m_service->dispatchC(id, nullptr, 1), NyError);
  EXPECT_EQ(2, receiver->numRefs());
}

TEST_F(NyAsyncIOServiceTest, AReceiverMayUnregisterItselfWhileItAnswers)
{
  auto receiver = make<SelfRemovingReceiver>();
  receiver->service = m_service;
  receiver->id = m_service->registerReceiver(receiver);
  m_service->dispatchA(receiver->id, nullptr, nullptr, 0);
  EXPECT_EQ(2, receiver->refsDuringCall); // ours and the dispatch's
  EXPECT_EQ(1, receiver->numRefs());
}

TEST_F(NyAsyncIOServiceTest, HandlerIsHeldOnceAndReplaced)
{
  auto handler = make<Handler>();
  auto other = make<Handler>();
  EXPECT_TRUE(m_service->requestHandler().isNull());
  m_service->setRequestHandler(handler);
  m_service->setRequestHandler(handler);
  EXPECT_EQ(2, handler->numRefs());
  EXPECT_EQ(handler.get(), m_service->requestHandler().get());
  m_service->setRequestHandler(other);
  EXPECT_EQ(1, handler->numRefs());
  EXPECT_EQ(2, other->numRefs());
  m_service->setRequestHandler(nullptr);
  EXPECT_EQ(1, other->numRefs());
}

TEST_F(NyAsyncIOServiceTest, DestroyingTheServiceReleasesReceiversAndHandler)
{
  auto r1 = make<RecordingReceiver>();
  auto r2 = make<RecordingReceiver>();
  auto handler = make<Handler>();
  m_service->registerReceiver(r1);
  m_service->registerReceiver(r2);
  m_service->setRequestHandler(handler);
  m_service = nullptr;
  EXPECT_EQ(1, r1->numRefs());
  EXPECT_EQ(1, r2->numRefs());
  EXPECT_EQ(1, handler->numRefs());
}

TEST_F(NyAsyncIOServiceTest, ProcessWideInstanceIsMadeOnceWithTheFirstHandler)
{
  auto handler = make<Handler>();
  auto other = make<Handler>();
  EXPECT_TRUE(nyAsyncIOService().isNull());
  NyAsyncIOServiceImplPtr first = nyAsyncIOServiceInitialize(handler);
  ASSERT_FALSE(first.isNull());
  NyAsyncIOServiceImplPtr second = nyAsyncIOServiceInitialize(other);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(handler.get(), first->requestHandler().get());
  EXPECT_EQ(first.get(), nyAsyncIOService().get());
  nyAsyncIOServiceUninitialize();
  EXPECT_TRUE(nyAsyncIOService().isNull());
  EXPECT_EQ(2, first->numRefs()); // ours and the second answer's
}

TEST_F(NyAsyncIOServiceTest, ProcessWideInstanceNeedsTheRegisteredClass)
{
  NyAsyncIOServiceImpl::rxUninit();
  try
  {
    nyAsyncIOServiceInitialize(nullptr);
    ADD_FAILURE() << "no error without the registered class";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  EXPECT_TRUE(nyAsyncIOService().isNull());
  NyAsyncIOServiceImpl::rxInit();
}

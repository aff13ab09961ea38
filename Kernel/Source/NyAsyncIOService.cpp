// NyAsyncIOService: the interface descriptors, the service implementation and the process-wide
// instance.
#include "NyAsyncIOService.h"

#include "NyError.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyAsyncIOResponseReceiver, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyAsyncIORequestHandler, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyAsyncIOService, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyAsyncIOServiceImpl, NyAsyncIOService)

namespace
{
NyAsyncIOServiceImplPtr g_pAsyncIOService;
} // namespace

NyAsyncIOServiceImpl::~NyAsyncIOServiceImpl()
{
  // Receivers first, then the handler: a receiver may still refer to the handler.
  m_receivers.clear();
  m_pRequestHandler = nullptr;
}

NyAsyncIORequestHandlerPtr NyAsyncIOServiceImpl::requestHandler() const
{
  return m_pRequestHandler;
}

NyUInt64 NyAsyncIOServiceImpl::registerReceiver(NyAsyncIOResponseReceiver* receiver)
{
  const NyUInt64 requestId = ++m_nLastRequestId;
  m_receivers[requestId] = receiver;
  return requestId;
}

void NyAsyncIOServiceImpl::unregisterReceiver(NyUInt64 requestId)
{
  m_receivers.erase(requestId);
}

NyAsyncIOResponseReceiverPtr NyAsyncIOServiceImpl::receiver(NyUInt64 requestId) const
{
  auto entry = m_receivers.find(requestId);
  return entry == m_receivers.end() ? NyAsyncIOResponseReceiverPtr() : entry->second;
}

// Each dispatch holds its own reference for the call, so a receiver that unregisters itself
// while it answers stays alive until it returns.
void NyAsyncIOServiceImpl::dispatchA(NyUInt64 requestId, void* first, void* second, NyUInt32 value)
{
  if (NyAsyncIOResponseReceiverPtr target = receiver(requestId))
    target->responseA(first, second, value);
}

void NyAsyncIOServiceImpl::dispatchB(NyUInt64 requestId, void* first, void* second, NyUInt32 value1,
                                     NyUInt32 value2)
{
  if (NyAsyncIOResponseReceiverPtr target = receiver(requestId))
    target->responseB(first, second, value1, value2);
}

void NyAsyncIOServiceImpl::dispatchC(NyUInt64 requestId, void* first, NyUInt32 value)
{
  if (NyAsyncIOResponseReceiverPtr target = receiver(requestId)) target->responseC(first, value);
}

void NyAsyncIOServiceImpl::setRequestHandler(NyAsyncIORequestHandler* handler)
{
  if (m_pRequestHandler.get() != handler) m_pRequestHandler = handler;
}

NyAsyncIOServiceImplPtr nyAsyncIOServiceInitialize(NyAsyncIORequestHandler* handler)
{
  if (g_pAsyncIOService.isNull())
  {
    NyRxClass* cls = NyAsyncIOServiceImpl::desc();
    if (!cls) throw NyError(eNotInitializedYet);
    NyRxObjectPtr made = cls->create();
    if (made.isNull()) throw NyError_NotThatKindOfClass(nullptr, cls);
    NyAsyncIOServiceImplPtr service(made.get()); // throws when it is not the service
    service->setRequestHandler(handler);
    g_pAsyncIOService = service;
  }
  return g_pAsyncIOService;
}

NyAsyncIOServiceImplPtr nyAsyncIOService()
{
  return g_pAsyncIOService;
}

void nyAsyncIOServiceUninitialize()
{
  g_pAsyncIOService = nullptr;
}

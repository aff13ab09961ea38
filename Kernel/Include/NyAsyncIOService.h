// NyAsyncIOService: the switchboard between one request handler and the receivers of responses.
//
// A client registers a response receiver and gets a request identifier (1, 2, 3 ... never
// reused while the service lives). Whoever carries out the work reports through dispatchA/B/C
// under that identifier, and the service forwards the report to the receiver registered under
// it; unknown identifiers are ignored. The service holds one reference to each registered
// receiver and one to its request handler, and drops them all when it is destroyed.
//
// Nothing here is locked: a service is used from one thread at a time (or its users serialise
// their calls). Exceptions thrown by a receiver pass through the dispatch call.
//
// Registration: NyAsyncIOResponseReceiver, NyAsyncIORequestHandler, NyAsyncIOService and then
// NyAsyncIOServiceImpl register with rxInit at runtime start-up and leave with rxUninit in the
// reverse order. Only NyAsyncIOServiceImpl can be created by name.
#ifndef NY_ASYNC_IO_SERVICE_H
#define NY_ASYNC_IO_SERVICE_H

#include "NyRxObject.h"
#include "NyTypes.h"

#include <map>

// Receives the reports of the requests registered for it; clients implement all three.
class NyAsyncIOResponseReceiver : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyAsyncIOResponseReceiver);

  virtual void responseA(void* first, void* second, NyUInt32 value) = 0;
  virtual void responseB(void* first, void* second, NyUInt32 value1, NyUInt32 value2) = 0;
  virtual void responseC(void* first, NyUInt32 value) = 0;
};

// Carries out the requests. The service only holds it; its operations belong to the module
// that supplies it.
class NyAsyncIORequestHandler : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyAsyncIORequestHandler);
};

typedef NySmartPtr<NyAsyncIOResponseReceiver> NyAsyncIOResponseReceiverPtr;
typedef NySmartPtr<NyAsyncIORequestHandler> NyAsyncIORequestHandlerPtr;

class NyAsyncIOService : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyAsyncIOService);

  // The current handler with a reference of its own, or null.
  virtual NyAsyncIORequestHandlerPtr requestHandler() const = 0;
  // Holds the receiver and answers its new identifier.
  virtual NyUInt64 registerReceiver(NyAsyncIOResponseReceiver* receiver) = 0;
  // Drops the receiver registered under the identifier; unknown identifiers do nothing.
  virtual void unregisterReceiver(NyUInt64 requestId) = 0;
  // Forward to responseA/B/C of the receiver registered under the identifier, if any; the
  // receiver stays registered.
  virtual void dispatchA(NyUInt64 requestId, void* first, void* second, NyUInt32 value) = 0;
  virtual void dispatchB(NyUInt64 requestId, void* first, void* second, NyUInt32 value1,
                         NyUInt32 value2) = 0;
  virtual void dispatchC(NyUInt64 requestId, void* first, NyUInt32 value) = 0;
};

class NyAsyncIOServiceImpl : public NyAsyncIOService
{
public:
  NY_DECLARE_MEMBERS(NyAsyncIOServiceImpl);

  NyAsyncIORequestHandlerPtr requestHandler() const override;
  NyUInt64 registerReceiver(NyAsyncIOResponseReceiver* receiver) override;
  void unregisterReceiver(NyUInt64 requestId) override;
  void dispatchA(NyUInt64 requestId, void* first, void* second, NyUInt32 value) override;
  void dispatchB(NyUInt64 requestId, void* first, void* second, NyUInt32 value1,
                 NyUInt32 value2) override;
  void dispatchC(NyUInt64 requestId, void* first, NyUInt32 value) override;
  // Holds the handler (null allowed) in place of the current one.
  virtual void setRequestHandler(NyAsyncIORequestHandler* handler);

protected:
  NyAsyncIOServiceImpl() = default;
  ~NyAsyncIOServiceImpl() override;

private:
  // The registered receiver, with a reference for the caller, or null.
  NyAsyncIOResponseReceiverPtr receiver(NyUInt64 requestId) const;

  NyAsyncIORequestHandlerPtr m_pRequestHandler;
  NyUInt64 m_nLastRequestId = 0;
  std::map<NyUInt64, NyAsyncIOResponseReceiverPtr> m_receivers;
};

typedef NySmartPtr<NyAsyncIOServiceImpl> NyAsyncIOServiceImplPtr;

// The process-wide service. The first call makes it (NyError(eNotInitializedYet) while
// NyAsyncIOServiceImpl is not registered) and gives it the handler; later calls answer it
// unchanged, whatever handler they pass.
NyAsyncIOServiceImplPtr nyAsyncIOServiceInitialize(NyAsyncIORequestHandler* handler);
// The process-wide service, or null.
NyAsyncIOServiceImplPtr nyAsyncIOService();
// Drops the process-wide service; the next nyAsyncIOServiceInitialize makes a new one.
void nyAsyncIOServiceUninitialize();

#endif

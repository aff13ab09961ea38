// NyRxThreadPoolService: the thread-pool service as far as the runtime core calls it.
//
// The service itself (module "ThreadPool") runs units of work on its threads; the threads
// counter only needs its main-thread operation, through which a worker has a task run on the
// main thread once a host installs the service in the counter (setThreadPoolService).
#ifndef NY_RX_THREAD_POOL_SERVICE_H
#define NY_RX_THREAD_POOL_SERVICE_H

#include "NyRxObject.h"
#include "NyThreadsCounter.h"

class NyRxThreadPoolService : public NyRxObject
{
public:
  // Runs the task with its argument on the main thread on behalf of the calling worker.
  virtual void runOnMainThread(NyMainThreadTask task, void* argument) = 0;
};

#endif

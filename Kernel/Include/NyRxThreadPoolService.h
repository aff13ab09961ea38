// NyRxThreadPoolService: the interface of the optional module "ThreadPool" that runs units of
// work in parallel.
//
// The runtime registers the class at start-up; the module supplies the service. The threads
// counter only needs its main-thread operation, through which a worker has a task run on the
// main thread once a host installs the service in the counter (setThreadPoolService).
#ifndef NY_RX_THREAD_POOL_SERVICE_H
#define NY_RX_THREAD_POOL_SERVICE_H

#include "NyRxModule.h"
#include "NyThreadsCounter.h"

class NyRxThreadPoolService : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyRxThreadPoolService);

  // Runs the task with its argument on the main thread on behalf of the calling worker.
  virtual void runOnMainThread(NyMainThreadTask task, void* argument) = 0;
};

#endif

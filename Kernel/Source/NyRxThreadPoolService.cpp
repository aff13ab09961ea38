// NyRxThreadPoolService: the run-time class of the thread-pool service interface.
#include "NyRxThreadPoolService.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyRxThreadPoolService, NyRxModule)

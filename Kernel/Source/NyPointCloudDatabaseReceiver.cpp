// NyPointCloudDatabaseReceiver: the run-time class of the point-cloud receiver interface.
#include "NyPointCloudDatabaseReceiver.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyPointCloudDatabaseReceiver, NyRxObject)

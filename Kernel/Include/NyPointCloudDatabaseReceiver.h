// NyPointCloudDatabaseReceiver: the interface that receives point-cloud data as a database
// delivers it. The runtime registers the class at start-up.
#ifndef NY_POINT_CLOUD_DATABASE_RECEIVER_H
#define NY_POINT_CLOUD_DATABASE_RECEIVER_H

#include "NyRxObject.h"

class NyPointCloudDatabaseReceiver : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyPointCloudDatabaseReceiver);
};

#endif

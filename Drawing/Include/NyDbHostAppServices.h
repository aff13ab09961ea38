// NyDbHostAppServices: the drawing database's host services: the base services (support files,
// progress, messages and warnings) that every database asks of its host.
#ifndef NY_DB_HOST_APP_SERVICES_H
#define NY_DB_HOST_APP_SERVICES_H

#include "NyDbBaseHostAppServices.h"

class NyDbHostAppServices : public NyDbBaseHostAppServices
{
};

#endif

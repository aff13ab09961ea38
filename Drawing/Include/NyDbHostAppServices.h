// NyDbHostAppServices: the drawing database's host services: the base services (support files,
// progress, messages and warnings) that every database asks of its host.
#ifndef NY_DB_HOST_APP_SERVICES_H
#define NY_DB_HOST_APP_SERVICES_H

#include "NyDbBaseHostAppServices.h"

class NyDbPageController;

class NyDbHostAppServices : public NyDbBaseHostAppServices
{
public:
  // The page controller a new database pages its objects with; none by default (no paging).
  // The database takes a reference on what it gets.
  virtual NyDbPageController* pageController() { return nullptr; }
};

#endif

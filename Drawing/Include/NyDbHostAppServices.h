// NyDbHostAppServices: the drawing database's host services: the base services (support files,
// progress, messages and warnings) that every database asks of its host.
#ifndef NY_DB_HOST_APP_SERVICES_H
#define NY_DB_HOST_APP_SERVICES_H

#include "NyDbBaseHostAppServices.h"

class NyDbPageController;
class NyStreamBuf;

class NyDbHostAppServices : public NyDbBaseHostAppServices
{
public:
  // The page controller a new database pages its objects with; none by default (no paging).
  // The database takes a reference on what it gets.
  virtual NyDbPageController* pageController() { return nullptr; }

  // Reads the drawing held by the stream into a new database served by these services (the
  // external-reference loader reads the files it names through this). No drawing reader is
  // linked in yet: the default throws NyError(eNotImplementedYet); a host with a reader
  // answers the database.
  virtual NySmartPtr<NyDbDatabase> readFile(NyStreamBuf* stream);
};

#endif

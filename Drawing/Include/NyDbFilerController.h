// NyDbFilerController: what a file loader or writer attached to a database answers its filers:
// the database, the file version and the audit information of the load.
#ifndef NY_DB_FILER_CONTROLLER_H
#define NY_DB_FILER_CONTROLLER_H

#include "NyRxObject.h"

class NyDbDatabase;
class NyAuditInfo;

class NyDbFilerController : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbFilerController);

  virtual NyDbDatabase* database() const = 0;
  // The file version; its maintenance release goes through the pointer when it is not null.
  virtual int dwgVersion(int* maintenanceVersion = nullptr) const = 0;
  // The audit information of a recovering load, or null.
  virtual NyAuditInfo* auditInfo() const { return nullptr; }

protected:
  NyDbFilerController() = default;
};

#endif

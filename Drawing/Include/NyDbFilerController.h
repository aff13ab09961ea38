// NyDbFilerController: what a file loader or writer attached to a database answers its filers:
// the database, the file version, the audit information of the load and the object being read.
#ifndef NY_DB_FILER_CONTROLLER_H
#define NY_DB_FILER_CONTROLLER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"

class NyDbDatabase;
class NyDbObject;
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
  // The id of the object whose data is being read, or null (the DWG loaders set it).
  virtual NyDbObjectId objectBeingLoaded() const { return NyDbObjectId(); }
  // True while the loader reads only part of the drawing and can read the rest on demand.
  virtual bool isPartialLoad() const { return false; }
  // Reads one object again by the index the loader registered it under with the pager. The
  // caller receives one reference; null when the loader cannot read it. The base reads nothing.
  virtual NyDbObject* loadObject(int loadIndex);
  // Told when its database enters multithreaded loading; the base has nothing to ready.
  virtual void prepareForMultithreadedLoading() {}

protected:
  NyDbFilerController() = default;
};

#endif

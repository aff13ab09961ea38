// NyDbFilerController: what a file loader or writer attached to a database answers its filers:
// the database, the file version, the audit information of the load and the object being read.
#ifndef NY_DB_FILER_CONTROLLER_H
#define NY_DB_FILER_CONTROLLER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbDatabase;
class NyDbDxfFiler;
class NyDbObject;
class NyAuditInfo;
class DxfLoadResolver;
class NyStreamBuf;
class NyDbHostAppProgressMeter;

class NyDbFilerController : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbFilerController);

  virtual NyDbDatabase* database() const = 0;
  // The file version; its maintenance release goes through the pointer when it is not null.
  virtual int dwgVersion(int* maintenanceVersion = nullptr) const = 0;
  // The audit information of a recovering load, or null.
  virtual NyAuditInfo* auditInfo() const { return m_pAuditInfo; }
  // The id of the object whose data is being read, or null (the DWG loaders set it).
  virtual NyDbObjectId objectBeingLoaded() const { return NyDbObjectId(); }
  // True while the loader reads only part of the drawing and can read the rest on demand.
  virtual bool isPartialLoad() const { return m_partialLoad; }
  // Reads one object again by the index the loader registered it under with the pager. The
  // caller receives one reference; null when the loader cannot read it. The base reads nothing.
  virtual NyDbObject* loadObject(int loadIndex);
  // Told when its database enters multithreaded loading; the base has nothing to ready.
  virtual void prepareForMultithreadedLoading() {}
  // Reads the next whole object of a DXF stream (its type name at group 0 comes first) into the
  // database. The caller receives one reference; null when no object could be read. The base
  // reads none.
  virtual NyDbObject* readDxfObject(NyDbDxfFiler* filer)
  {
    (void)filer;
    return nullptr;
  }

  // The deferred work of a DXF read: resolvers wait here, newest first, and run once the whole
  // file has been read; each is released after it ran. An error of a resolver ends the run
  // and leaves the rest waiting.
  void pushResolver(DxfLoadResolver* resolver);
  void runResolvers();
  bool hasResolvers() const { return m_pResolvers != nullptr; }

  // ----- Reading a drawing from a stream -----
  // The file controllers keep the stream, the database and the version; the base keeps none
  // (no stream, binding and version changes are ignored).
  virtual NyStreamBuf* stream() const { return nullptr; }
  virtual void setStream(NyStreamBuf*) {}
  virtual void setDatabase(NyDbDatabase*) {}
  virtual void setDwgVersion(int, int = 0) {}
  virtual void setAuditInfo(NyAuditInfo* info) { m_pAuditInfo = info; }
  virtual void setPassword(const NyString& password) { m_password = password; }
  // True for the DWG loaders that read the file structure in beginLoad and objects on demand.
  virtual bool isDwgLoader() const { return false; }
  void setPartialLoad(bool partial) { m_partialLoad = partial; }
  void setMultithreadedLoad(bool on, int threadCount)
  {
    m_multithreadedLoad = on;
    m_threadCount = threadCount;
  }
  bool isMultithreadedLoad() const { return m_multithreadedLoad; }
  int threadCount() const { return m_threadCount; }
  // Binds the controller to the database (setDatabase; the database then holds it as its
  // loader) and keeps the meter.
  virtual void beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter);
  // Reads whatever the load left unread; the base opens every object still unloaded.
  virtual void endLoad();
  // The object-loading driver: opens every id that still waits for its object, in handle order
  // (an id erased for good is skipped).
  void loadAllObjects();
  // The progress meter of the load (may be null); these do nothing without one.
  NyDbHostAppProgressMeter* progressMeter() const { return m_pMeter; }
  void startProgress(const NyString& text);
  void setProgressLimit(int limit);
  void stepProgress();
  void stopProgress();
  // Stops the meter and hands it back to the database's host services.
  void endProgress();

protected:
  NyDbFilerController() = default;
  ~NyDbFilerController() override;

  NyAuditInfo* m_pAuditInfo = nullptr;
  NyString m_password;
  bool m_partialLoad = false;
  bool m_multithreadedLoad = false;
  int m_threadCount = 0;

private:
  DxfLoadResolver* m_pResolvers = nullptr;
  NyDbHostAppProgressMeter* m_pMeter = nullptr;
};

#endif

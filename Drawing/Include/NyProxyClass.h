// NyProxyClass: the run-time class that stands for a class known only from a drawing's class
// list: its names, flags and versions as the file gives them, whether its objects are entities,
// and how many objects of it the file holds.
//
// A proxy class lives in one database's class dictionary and never enters the run-time class
// dictionary; it has no pseudo-constructor and no parent.
#ifndef NY_PROXY_CLASS_H
#define NY_PROXY_CLASS_H

#include "NyRxClass.h"

class NyProxyClass : public NyRxClass
{
public:
  NY_DECLARE_MEMBERS(NyProxyClass);

  NyProxyClass();

  void setProxyFlags(NyUInt32 proxyFlags);
  void setAppName(const NyString& appName);
  void setClassName(const NyString& className);
  void setDxfName(const NyString& dxfName);
  void setDwgVersion(int dwgVersion, int maintenanceVersion);

  // Whether the file said the class was already a proxy when it was saved.
  bool wasProxy() const { return m_bWasProxy; }
  void setWasProxy(bool wasProxy) { m_bWasProxy = wasProxy; }
  // Whether its objects are entities (item class id 498).
  bool isEntity() const { return m_bIsEntity; }
  void setIsEntity(bool isEntity) { m_bIsEntity = isEntity; }
  NyUInt32 instanceCount() const { return m_nInstanceCount; }
  void setInstanceCount(NyUInt32 count) { m_nInstanceCount = count; }

private:
  // Refills the descriptor's facts with one of them changed.
  void refill(const NyString& name, const NyString& dxfName, const NyString& appName,
              int dwgVersion, int maintenanceVersion, NyUInt32 proxyFlags);

  bool m_bWasProxy = false;
  bool m_bIsEntity = false;
  NyUInt32 m_nInstanceCount = 0;
};

typedef NySmartPtr<NyProxyClass> NyProxyClassPtr;

#endif

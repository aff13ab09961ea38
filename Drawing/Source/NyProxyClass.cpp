// NyProxyClass: the facts of a class known only from a drawing's class list.
#include "NyProxyClass.h"

NY_DEFINE_RTTI_MEMBERS(NyProxyClass, NyRxClass)

NyRxObjectPtr NyProxyClass::pseudoConstructor()
{
  return NyRxObjectPtr(NyRxObjectImpl<NyProxyClass>::createObject());
}

NY_DEFINE_INIT_MEMBERS(NyProxyClass, NyRxClass, &NyProxyClass::pseudoConstructor, 0, 0, 0, L"", L"",
                       0)

NyProxyClass::NyProxyClass() = default;

void NyProxyClass::refill(const NyString& name, const NyString& dxfName, const NyString& appName,
                          int dwgVersion, int maintenanceVersion, NyUInt32 proxyFlags)
{
  nyRxInitStaticClass(this, name, nullptr, nullptr, dwgVersion, maintenanceVersion,
                      static_cast<int>(proxyFlags), dxfName, appName, nullptr, 0);
}

void NyProxyClass::setProxyFlags(NyUInt32 proxyFlags)
{
  int maintenance = 0;
  const int version = classVersion(&maintenance);
  refill(name(), dxfName(), appName(), version, maintenance, proxyFlags);
}

void NyProxyClass::setAppName(const NyString& appName)
{
  int maintenance = 0;
  const int version = classVersion(&maintenance);
  refill(name(), dxfName(), appName, version, maintenance, proxyFlags());
}

void NyProxyClass::setClassName(const NyString& className)
{
  int maintenance = 0;
  const int version = classVersion(&maintenance);
  refill(className, dxfName(), appName(), version, maintenance, proxyFlags());
}

void NyProxyClass::setDxfName(const NyString& dxfName)
{
  int maintenance = 0;
  const int version = classVersion(&maintenance);
  refill(name(), dxfName, appName(), version, maintenance, proxyFlags());
}

void NyProxyClass::setDwgVersion(int dwgVersion, int maintenanceVersion)
{
  refill(name(), dxfName(), appName(), dwgVersion, maintenanceVersion, proxyFlags());
}

// NyDbProxyEntityWrapper, NyDbProxyObjectWrapper, NyDbDxfZombieEntity, NyDbDxfZombieObject: the
// classes that drawings name for objects of unavailable classes (wrappers that other applications
// write around a proxy; zombies, the names older DXF files store proxies under).
//
// None of them is ever instantiated: the pseudo-constructor of each registered descriptor makes a
// proxy entity or proxy object and marks its data block as wrapper or zombie, so isA of the
// object is the proxy class. When the proxy class is not registered the constructor throws
// "NyDbNyDbProxyEntityis not loaded" (or the object form). The drawing-file module registers the
// descriptors (rxInit) and removes them (rxUninit).
#ifndef NY_DB_PROXY_CLASSES_H
#define NY_DB_PROXY_CLASSES_H

#include "NyDbEntity.h"

class NyDbProxyEntityWrapper : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbProxyEntityWrapper);
};

class NyDbProxyObjectWrapper : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbProxyObjectWrapper);
};

class NyDbDxfZombieEntity : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfZombieEntity);
};

class NyDbDxfZombieObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfZombieObject);
};

#endif

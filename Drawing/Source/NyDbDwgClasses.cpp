// NyDbDwgClasses: the database's class list by DWG class number, and the DWG classes section.
#include "NyDbDwgClasses.h"

#include "NyDb.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyProxyClass.h"
#include "NyRxRegistry.h"

namespace
{
// Class numbers start at 500; 498 and 499 are the types of proxy entities and proxy objects.
const int kFirstClassNumber = 500;
const int kProxyEntityType = 498;
const int kProxyObjectType = 499;
// The highest class number a record can carry (a 16-bit field).
const int kMaxClassNumber = 0x7FFF;
// From R13 files on the proxy flags field keeps 15 bits.
const NyUInt32 kProxyFlagsMask = 0x7FFF;

bool hasClassCounts(int version)
{
  return version >= NyDb::kDHL_1800a;
}
} // namespace

NyRxClass* NyDbDatabaseImpl::classAt(int typeNumber) const
{
  // Numbers below 500 wrap to ids past any list.
  const NyUInt32 id = static_cast<NyUInt32>(typeNumber - kFirstClassNumber);
  return static_cast<NyRxClass*>(m_classDictionary.getAt(id).get());
}

NyUInt32 NyDbDatabaseImpl::numClasses() const
{
  return m_classDictionary.numEntries();
}

bool NyDbDatabaseImpl::isClassUnregistered(const NyRxClass* desc)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  return !classes || !classes->getAt(desc->name());
}

int NyDbDatabaseImpl::proxyTypeNumber(const NyRxClass* desc)
{
  if (const NyProxyClass* proxy = NyProxyClass::cast(desc))
    return proxy->isEntity() ? kProxyEntityType : kProxyObjectType;
  return desc->isDerivedFrom(NyDbEntity::desc()) ? kProxyEntityType : kProxyObjectType;
}

void writeDwgClasses(NyDbDwgFiler* filer)
{
  const NyDbDatabaseImpl* db = NyDbDatabaseImpl::getImpl(filer->database());
  const int version = filer->dwgVersion();
  int last = static_cast<int>(db->numClasses()) + kFirstClassNumber - 1;
  if (hasClassCounts(version))
  {
    while (last >= kFirstClassNumber && !db->classAt(last))
      --last;
    filer->wrInt32(last);
    filer->wrBool(true);
  }
  NyRxDictionaryPtr registry = nyRxClassDictionary();
  for (int number = kFirstClassNumber; number <= last; ++number)
  {
    const NyRxClass* desc = db->classAt(number);
    if (!desc) continue;
    const NyProxyClass* proxy = NyProxyClass::cast(desc);
    // A class loaded as a proxy and registered since is written as the registered class, with
    // the proxy's instance count.
    NyRxObjectPtr registered = registry ? registry->getAt(desc->name()) : NyRxObjectPtr();
    if (registered) desc = static_cast<const NyRxClass*>(registered.get());

    NyUInt32 proxyFlags = desc->proxyFlags();
    if (version >= NyDb::kDHL_1013) proxyFlags &= kProxyFlagsMask;
    NyString appName = desc->appName();
    if (NyAppNameChangeFuncPtr callback = desc->appNameCallback()) callback(desc, appName, version);

    filer->wrInt16(static_cast<NyInt16>(number));
    filer->wrInt16(static_cast<NyInt16>(proxyFlags));
    filer->wrString(appName);
    filer->wrString(desc->name());
    filer->wrString(desc->dxfName());
    filer->wrBool(!registered);
    filer->wrInt16(static_cast<NyInt16>(NyDbDatabaseImpl::proxyTypeNumber(desc)));
    if (hasClassCounts(version))
    {
      int maintenance = 0;
      const int dwgVersion = desc->classVersion(&maintenance);
      filer->wrInt32(proxy ? static_cast<NyInt32>(proxy->instanceCount()) : 1);
      filer->wrInt32(dwgVersion);
      filer->wrInt32(maintenance);
      filer->wrInt32(0);
      filer->wrInt32(0);
    }
  }
}

void readDwgClasses(NyDwgClassesLoader* loader, NyDbDwgFiler* filer, NyUInt64 endPosition)
{
  const int version = filer->dwgVersion();
  int maxNumber = kMaxClassNumber;
  if (hasClassCounts(version))
  {
    maxNumber = filer->rdInt32();
    filer->rdBool();
  }
  while (filer->tell() < endPosition)
  {
    const int number = filer->rdInt16();
    NySmartPtr<NyProxyClass> record = NyRxObjectImpl<NyProxyClass>::createObject();
    record->setProxyFlags(static_cast<NyUInt16>(filer->rdInt16()));
    record->setAppName(filer->rdString());
    record->setClassName(filer->rdString());
    record->setDxfName(filer->rdString());
    record->setWasProxy(filer->rdBool());
    record->setIsEntity(filer->rdInt16() == kProxyEntityType);
    if (hasClassCounts(version))
    {
      record->setInstanceCount(static_cast<NyUInt32>(filer->rdInt32()));
      const int dwgVersion = filer->rdInt32();
      const int maintenance = filer->rdInt32();
      record->setDwgVersion(dwgVersion, maintenance);
      filer->rdInt32();
      filer->rdInt32();
    }
    loader->addClass(record.get(), number);
    if (number == maxNumber) break;
  }
}

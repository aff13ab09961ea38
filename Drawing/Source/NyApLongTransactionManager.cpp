// NyApLongTransactionManager: the registry lookup of the long-transaction service.
#include "NyApLongTransactionManager.h"

#include "NyDbDatabase.h"
#include "NyRxRegistry.h"

NY_NO_CONS_DEFINE_MEMBERS(NyApLongTransactionManager, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyApLongTransactionManagerImpl, NyApLongTransactionManager)

NyDbObjectId
NyApLongTransactionManagerImpl::currentLongTransactionFor(const NyDbDatabase* database) const
{
  return database ? database->currentLongTransaction() : NyDbObjectId();
}

NyApLongTransactionManagerPtr nyApLongTransactionManager()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyApLongTransactionManagerPtr();
  NyRxObjectPtr entry = registry->getAt(NyString(kNyApLongTransactionManagerKey));
  return NyApLongTransactionManagerPtr(NyApLongTransactionManager::cast(entry.get()));
}

// NyApLongTransactionManager: the service that knows the long transaction (a reference edited
// in place) active on each database; the core module publishes one in the system registry.
#ifndef NY_AP_LONG_TRANSACTION_MANAGER_H
#define NY_AP_LONG_TRANSACTION_MANAGER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"

class NyDbDatabase;

// The registry key of the manager.
constexpr const wchar_t kNyApLongTransactionManagerKey[] = L"NyApLongTransactionManager";

class NyApLongTransactionManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyApLongTransactionManager);

  // The id of the long transaction active on the database; null when there is none.
  virtual NyDbObjectId currentLongTransactionFor(const NyDbDatabase* database) const = 0;
};
typedef NySmartPtr<NyApLongTransactionManager> NyApLongTransactionManagerPtr;

// The published manager: it answers from the transaction that each database records as its
// current one.
class NyApLongTransactionManagerImpl : public NyApLongTransactionManager
{
public:
  NY_DECLARE_MEMBERS(NyApLongTransactionManagerImpl);

  NyDbObjectId currentLongTransactionFor(const NyDbDatabase* database) const override;
};

// The manager of the system registry; null when none is published.
NyApLongTransactionManagerPtr nyApLongTransactionManager();

#endif

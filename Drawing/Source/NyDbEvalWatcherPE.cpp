// NyDbEvalWatcherPE: evaluation watcher notifications, the annotative mark in extended data
// and the owner repair of extension dictionaries.
#include "NyDbEvalWatcherPE.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectImpl.h"
#include "NyResBuf.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbEvalWatcherPE, NyRxObject)

void NyDbEvalWatcherPE::openedForModify(NyDbObject*, const NyDbObject*) {}

namespace
{
NyDbEvalWatcherPE* watcherOf(NyDbObject* object)
{
  if (!object || !NyDbEvalWatcherPE::desc()) return nullptr;
  NyRxObjectPtr extension(object->queryX(NyDbEvalWatcherPE::desc()), kNyRxObjAttach);
  return extension.isNull() ? nullptr : static_cast<NyDbEvalWatcherPE*>(extension.get());
}
} // namespace

bool isAnnotativeInXData(const NyDbObjectImpl* record)
{
  if (!record || !record->m_pXData) return false;
  NyResBufPtr chain = record->xData(NyString(NyDbNames::kAcadAnnotative));
  if (chain.isNull()) chain = record->xData(NyString(NyDbNames::kAcadAnnotativeDecomposition));
  if (chain.isNull()) return false;
  // The first item after the application is passed over whatever it holds.
  NyResBufPtr item = chain->next();
  if (item.isNull()) return false;
  item = item->next();
  while (!item.isNull() && item->restype() != 1002)
    item = item->next();
  for (int steps = 0; steps < 2 && !item.isNull(); ++steps)
    item = item->next();
  return !item.isNull() && item->restype() == 1070 && item->getInt16() == 1;
}

void nyNotifyEvalWatcherModified(NyDbObject* object, const NyDbObject* notifier)
{
  if (NyDbEvalWatcherPE* watcher = watcherOf(object)) watcher->modified(object, notifier);
}

void nyNotifyEvalWatcherOpened(NyDbObject* object, const NyDbObject* notifier)
{
  if (NyDbEvalWatcherPE* watcher = watcherOf(object)) watcher->openedForModify(object, notifier);
}

NyDbDictionaryPtr nyOpenExtensionDictionaryRepairingOwner(const NyDbObjectImpl* record,
                                                          NyAuditInfo* auditInfo)
{
  if (!record || record->m_extDictId.isNull()) return NyDbDictionaryPtr();
  NyDbObjectPtr object = record->m_extDictId.openObject(NyDb::kForRead);
  if (object.isNull() || !object->isKindOf(NyDbDictionary::desc())) return NyDbDictionaryPtr();
  NyDbDictionaryPtr dict(object.get());
  const NyDbObjectId owner = dict->ownerId();
  if (owner != record->m_id)
  {
    if (auditInfo)
    {
      auditInfo->errorsFound(1);
      auditInfo->errorsFixed(1);
      NyDbHostAppServices* services =
          record->m_pDatabase ? record->m_pDatabase->appServices() : nullptr;
      NyString value, validation, repair;
      if (services)
      {
        try
        {
          value = services->formatMessage(595, nyDbIdDescription(owner).c_str());
          validation = services->formatMessage(554);
          repair = services->formatMessage(561, nyDbIdDescription(record->m_id).c_str());
        }
        catch (const NyError&)
        {
        }
      }
      auditInfo->printError(nyDbObjectDescription(dict.get()), value, validation, repair);
    }
    dict->upgradeOpen();
    dict->setOwnerId(record->m_id);
    dict->downgradeOpen();
  }
  return dict;
}

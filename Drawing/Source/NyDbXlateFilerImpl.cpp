// NyDbXlateFilerImpl: translation of the ids inside clones through their id mapping.
#include "NyDbXlateFilerImpl.h"

#include "NyDbIdMapping.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbXlateFilerImpl, NyDbDwgFiler)

NyDbObjectId NyDbXlateFilerImpl::untranslatedId(const NyDbObjectId& id) const
{
  return (!id.isNull() && id.database() == database()) ? id : NyDbObjectId();
}

NyDbObjectId NyDbXlateFilerImpl::translate(const NyDbObjectId& id) const
{
  if (!id.isNull() && m_pMapping)
  {
    NyDbIdPair pair(id);
    if (m_pMapping->findPair(pair)) return pair.value;
  }
  return untranslatedId(id);
}

NyDbObjectId NyDbXlateFilerImpl::rdSoftOwnershipId()
{
  return translate(NyDbDwgCopyFiler::rdSoftOwnershipId());
}
NyDbObjectId NyDbXlateFilerImpl::rdHardOwnershipId()
{
  return translate(NyDbDwgCopyFiler::rdHardOwnershipId());
}
NyDbObjectId NyDbXlateFilerImpl::rdSoftPointerId()
{
  return translate(NyDbDwgCopyFiler::rdSoftPointerId());
}
NyDbObjectId NyDbXlateFilerImpl::rdHardPointerId()
{
  return translate(NyDbDwgCopyFiler::rdHardPointerId());
}

void NyDbXlateFilerImpl::translateObject(NyDbObject* object)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyDbObjectImpl* impl = object->impl();
  if (m_pendingOnly && !impl->isSet(NyDbObjectImpl::kAwaitingTranslation)) return;
  const bool transactionMark = impl->isSet(NyDbObjectImpl::kInModifiedList);

  seek(0, 0);
  setDatabase(m_pMapping ? m_pMapping->originDatabase() : nullptr);
  object->dwgOut(this);
  seek(0, 0);
  if (m_pMapping && m_pMapping->destinationDatabase())
    setDatabase(m_pMapping->destinationDatabase());
  object->dwgIn(this);
  if (m_pMapping) nyDbTranslateXDataHandles(object, *m_pMapping);

  impl->setFlag(NyDbObjectImpl::kAwaitingTranslation, false);
  impl->setFlag(NyDbObjectImpl::kInModifiedList, transactionMark);
}

void NyDbXlateFilerImpl::translateClones(NyDbIdMapping* mapping)
{
  m_pMapping = mapping;
  if (!mapping) return;
  for (NyDbIdMappingIterPtr it = mapping->newIterator(); !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    if (!pair.cloned) continue;
    NyDbObjectPtr clone = pair.value.safeOpenObject(NyDb::kForWrite);
    translateObject(clone.get());
    NyDbObjectPtr source = pair.key.safeOpenObject(NyDb::kForRead, true);
    nyDbNotifyCopied(source.get(), clone.get());
  }
}

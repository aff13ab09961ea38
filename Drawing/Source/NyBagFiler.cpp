// NyBagFiler: a DXF filer over a result-buffer chain.
#include "NyBagFiler.h"

#include "NyDb.h"

NY_CONS_DEFINE_MEMBERS(NyBagFiler, NyDbDxfFiler)

int NyBagFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = 0;
  return m_version;
}

void NyBagFiler::init(NyDbDatabase* database, int version, NyResBuf* chain)
{
  setDatabase(database);
  m_version = version;
  NyResBufPtr head(chain);
  NyResBufPtr current = head;
  if (!current.isNull() && current->restype() == -1 && !current->next().isNull())
    current = current->next();
  continueWritten(head, current);
  setReadItems(current.get());
}

NyResBufPtr NyBagFiler::head() const
{
  return writtenHead();
}

void NyBagFiler::appendCopy(const NyResBuf* item)
{
  NyResBufPtr copy = append(item->restype());
  copy->copyFrom(item);
  copy->setNext(nullptr);
}

void NyBagFiler::link(NyResBuf* chain)
{
  if (!chain) return;
  NyResBufPtr head = writtenHead();
  NyResBufPtr last = lastWritten();
  if (last.isNull())
    head = chain;
  else
    last->setNext(chain);
  continueWritten(head, NyResBufPtr(chain)->last());
}

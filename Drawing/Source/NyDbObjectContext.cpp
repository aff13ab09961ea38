// NyDbObjectContext: class registration of the context interfaces and the context manager.
#include "NyDbObjectContext.h"

#include "NyError.h"
#include "NyRxClass.h"

#include <cwchar>

NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectContext, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectContextCollection, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectContextCollectionIterator, NyRxObject)

NY_CONS_DEFINE_MEMBERS(NyDbObjectContextManager, NyRxObject)

bool NyDbObjectContextManager::Less::operator()(const NyString& a, const NyString& b) const
{
  return std::wcscmp(a.c_str(), b.c_str()) < 0;
}

NyResult
NyDbObjectContextManager::registerContextCollection(const NyString& name,
                                                    NyDbObjectContextCollection* collection)
{
  if (name.isEmpty() || !collection) return eInvalidInput;
  m_collections.emplace(name, NyDbObjectContextCollectionPtr(collection));
  return eOk;
}

NyResult NyDbObjectContextManager::unregisterContextCollection(const NyString& name)
{
  return m_collections.erase(name) ? eOk : eKeyNotFound;
}

NyDbObjectContextCollection* NyDbObjectContextManager::contextCollection(const NyString& name) const
{
  auto it = m_collections.find(name);
  return it == m_collections.end() ? nullptr : it->second.get();
}

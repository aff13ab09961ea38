// NyHandleTree: stubs by handle, made and freed through the database's stub factory.
#include "NyHandleTree.h"

#include "NyDbStub.h"
#include "NyError.h"

NyHandleTree::NyHandleTree(const NySharedPtr<NyDbStubFactory>& factory)
    : m_nextHandle(1), m_factory(factory)
{
}

NyHandleTree::~NyHandleTree()
{
  // Freeing a stub may release the last reference to an object whose destruction looks at other
  // stubs; take the stubs out of the map first so that lookups during the teardown see none.
  std::map<NyUInt64, NyDbStub*> stubs;
  stubs.swap(m_stubs);
  for (auto& entry : stubs)
    m_factory->freeStub(entry.second);
}

NyDbStub* NyHandleTree::lookup(const NyDbHandle& handle) const
{
  auto found = m_stubs.find(handle.value());
  return found == m_stubs.end() ? nullptr : found->second;
}

NyDbStub* NyHandleTree::insert(NyDbDatabase* database, const NyDbHandle& handle)
{
  NyDbStub* stub = m_factory->createStub(database, handle);
  if (!m_stubs.emplace(handle.value(), stub).second)
  {
    m_factory->freeStub(stub);
    throw NyError(eDuplicateHandle);
  }
  if (handle.value() >= m_nextHandle.value()) m_nextHandle = handle.value() + 1;
  return stub;
}

NyDbStub* NyHandleTree::insertNew(NyDbDatabase* database)
{
  return insert(database, m_nextHandle);
}

// NyHandleTree: a database's map from handle to stub, ordered by handle.
//
// The tree makes its stubs through the database's stub factory and frees every one of them
// through the same factory when it is destroyed (which releases the objects still held). It
// keeps the next free handle one above the largest handle inserted. The factory is shared by
// count with whoever else holds it and deleted with its last holder.
#ifndef NY_HANDLE_TREE_H
#define NY_HANDLE_TREE_H

#include "NyDbHandle.h"
#include "NySharedPtr.h"

#include <map>

class NyDbStub;
class NyDbStubFactory;
class NyDbDatabase;

class NyHandleTree
{
public:
  explicit NyHandleTree(const NySharedPtr<NyDbStubFactory>& factory);
  ~NyHandleTree();
  NyHandleTree(const NyHandleTree&) = delete;
  NyHandleTree& operator=(const NyHandleTree&) = delete;

  // The stub of the handle, or null.
  NyDbStub* lookup(const NyDbHandle& handle) const;
  // A new stub for the handle: NyError(eDuplicateHandle) when the handle is present (the new
  // stub is freed again).
  NyDbStub* insert(NyDbDatabase* database, const NyDbHandle& handle);
  // A new stub under the next free handle.
  NyDbStub* insertNew(NyDbDatabase* database);
  // One above the largest handle inserted (1 for an empty tree).
  NyDbHandle nextHandle() const { return m_nextHandle; }
  NyDbStubFactory* factory() const { return m_factory.get(); }
  const NySharedPtr<NyDbStubFactory>& sharedFactory() const { return m_factory; }
  size_t size() const { return m_stubs.size(); }

  // Visits every stub in handle order.
  template <class F> void forEach(F visit) const
  {
    for (const auto& entry : m_stubs)
      visit(entry.second);
  }

private:
  std::map<NyUInt64, NyDbStub*> m_stubs;
  NyDbHandle m_nextHandle;
  NySharedPtr<NyDbStubFactory> m_factory;
};

#endif

// NyDbObjectContext: the named states in which annotative objects are shown (contexts), their
// collections and collection iterators, and the context manager that keeps the collections of
// one database by name.
#ifndef NY_DB_OBJECT_CONTEXT_H
#define NY_DB_OBJECT_CONTEXT_H

#include "NyRxObject.h"
#include "NyString.h"

#include <cstdint>
#include <map>

class NyDbObject;

class NyDbObjectContext : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContext);

  virtual NyString name() const = 0;
  virtual NyResult setName(const NyString& name) = 0;
  // Identifies the context within its collection and across objects.
  virtual std::intptr_t uniqueIdentifier() const = 0;
  virtual NyString collectionName() const = 0;

protected:
  NyDbObjectContext() = default;
};
typedef NySmartPtr<NyDbObjectContext> NyDbObjectContextPtr;

class NyDbObjectContextCollectionIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextCollectionIterator);

  virtual NyResult start() = 0;
  virtual bool next() = 0;
  virtual bool done() const = 0;
  virtual NyDbObjectContextPtr getContext() const = 0;

protected:
  NyDbObjectContextCollectionIterator() = default;
};
typedef NySmartPtr<NyDbObjectContextCollectionIterator> NyDbObjectContextCollectionIteratorPtr;

class NyDbObjectContextCollection : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextCollection);

  virtual NyString name() const = 0;
  virtual NyDbObjectContextPtr currentContext(const NyDbObject* requestingObject) const = 0;
  virtual NyResult setCurrentContext(const NyDbObjectContext* context) = 0;
  virtual NyResult addContext(const NyDbObjectContext* context) = 0;
  virtual NyResult removeContext(const NyString& contextName) = 0;
  virtual NyResult lockContext(const NyDbObjectContext* context) = 0;
  virtual NyResult unlockContext() = 0;
  virtual bool locked() const = 0;
  virtual NyDbObjectContextPtr getContext(const NyString& contextName) const = 0;
  virtual bool hasContext(const NyString& contextName) const = 0;
  virtual NyDbObjectContextCollectionIteratorPtr newIterator() const = 0;

protected:
  NyDbObjectContextCollection() = default;
};
typedef NySmartPtr<NyDbObjectContextCollection> NyDbObjectContextCollectionPtr;

// The collections of one database by name (compared with letter case).
class NyDbObjectContextManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectContextManager);

  // eInvalidInput for an empty name or a null collection; a name already registered keeps its
  // first collection (eOk).
  NyResult registerContextCollection(const NyString& name, NyDbObjectContextCollection* collection);
  // eKeyNotFound when nothing is registered under the name.
  NyResult unregisterContextCollection(const NyString& name);
  // The collection registered under the name (no new reference), or null.
  NyDbObjectContextCollection* contextCollection(const NyString& name) const;

protected:
  NyDbObjectContextManager() = default;

private:
  struct Less
  {
    bool operator()(const NyString& a, const NyString& b) const;
  };
  std::map<NyString, NyDbObjectContextCollectionPtr, Less> m_collections;
};
typedef NySmartPtr<NyDbObjectContextManager> NyDbObjectContextManagerPtr;

#endif

// NyDbObjectIterator: walks over entity lists held in pages, over non-resident entity objects,
// and over lists chained through the entities themselves.
#include "NyDbObjectIterator.h"

#include "NyDbEntity.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectIterator, NyRxObject)

namespace
{
// A position in a paged list: a page and an index into it; done without a page or when the
// index is not below the page's count (an index that went below 0 wraps and is done).
struct Position
{
  NyDbEntityList::Page* page = nullptr;
  NyUInt32 index = 0;

  bool done() const { return !page || index >= page->count; }
  void advance(NyUInt32 n)
  {
    if (!page) return;
    index += n;
    while (page->next && index >= page->count)
    {
      index -= page->count;
      page = page->next;
    }
  }
  void retreat(NyUInt32 n)
  {
    if (!page) return;
    while (page->previous && index < n)
    {
      page = page->previous;
      index += page->count;
    }
    index -= n;
  }
};

class ObjectIteratorImpl : public NyDbObjectIterator
{
public:
  explicit ObjectIteratorImpl(NyDbEntityList* list) : m_list(list) {}

  void start(bool atBeginning, bool skipErased) override
  {
    if (m_list->count() == 0) return;
    if (atBeginning)
    {
      m_position.page = m_list->firstPage();
      m_position.index = 0;
    }
    else
    {
      m_position.page = m_list->lastPage();
      m_position.index = m_list->lastPage()->count;
      m_position.retreat(1);
    }
    if (skipErased) skipErasedEntries(atBeginning);
  }
  bool done() const override { return m_position.done(); }
  NyDbObjectId objectId() const override
  {
    return done() ? NyDbObjectId() : m_position.page->at(m_position.index);
  }
  NyDbEntityPtr entity(NyDb::OpenMode openMode, bool openErased) override
  {
    NyDbObjectPtr object = objectId().openObject(openMode, openErased);
    return NyDbEntityPtr::cast(object.get());
  }
  void step(bool forward, bool skipErased) override
  {
    if (done()) return;
    if (forward)
      m_position.advance(1);
    else
      m_position.retreat(1);
    if (skipErased) skipErasedEntries(forward);
  }
  bool seek(const NyDbObjectId& id) override
  {
    m_position = Position{m_list->firstPage(), 0};
    for (; !m_position.done(); m_position.advance(1))
      if (matches(m_position.page->at(m_position.index), id)) return true;
    m_position.page = m_list->lastPage();
    m_position.index = m_position.page ? m_position.page->count : 0;
    return false;
  }
  bool seek(const NyDbEntity* entity) override
  {
    return seek(entity ? entity->objectId() : NyDbObjectId());
  }
  NyRxObjectPtr clone() const override
  {
    ObjectIteratorImpl* copy = newLike();
    copy->m_position = m_position;
    return NyRxObjectPtr(copy, kNyRxObjAttach);
  }
  virtual void skipErasedEntries(bool forward)
  {
    while (!done() && objectId().isErased())
    {
      if (forward)
        m_position.advance(1);
      else
        m_position.retreat(1);
    }
  }

protected:
  virtual bool matches(const NyDbObjectId& entry, const NyDbObjectId& id) const
  {
    return entry == id;
  }
  virtual ObjectIteratorImpl* newLike() const
  {
    return new NyRxObjectImpl<ObjectIteratorImpl, NyDbObjectIterator>(m_list);
  }

  NyDbEntityList* m_list;
  Position m_position;
};

// The entries are the entity objects themselves, stored in the id items.
class NonResidentIteratorImpl : public ObjectIteratorImpl
{
public:
  using ObjectIteratorImpl::ObjectIteratorImpl;

  NyDbObjectId objectId() const override { throw NyError(eNotApplicable); }
  NyDbEntityPtr entity(NyDb::OpenMode, bool) override
  {
    if (done()) return NyDbEntityPtr();
    return NyDbEntityPtr::cast(reinterpret_cast<NyDbObject*>(current().stub()));
  }
  bool seek(const NyDbEntity* entity) override
  {
    return ObjectIteratorImpl::seek(NyDbObjectId(reinterpret_cast<NyDbStub*>(
        const_cast<NyDbObject*>(static_cast<const NyDbObject*>(entity)))));
  }
  using ObjectIteratorImpl::seek;
  void skipErasedEntries(bool) override {}

protected:
  NyDbObjectId current() const { return m_position.page->at(m_position.index); }
  bool matches(const NyDbObjectId& entry, const NyDbObjectId& id) const override
  {
    return entry.stub() == id.stub();
  }
  ObjectIteratorImpl* newLike() const override
  {
    return new NyRxObjectImpl<NonResidentIteratorImpl, NyDbObjectIterator>(m_list);
  }
};

// A list known by its first and last entity; each entity names its neighbours.
class ListIteratorImpl : public NyDbObjectIterator
{
public:
  ListIteratorImpl(const NyDbObjectId& first, const NyDbObjectId& last)
      : m_first(first), m_last(last)
  {
  }

  void start(bool atBeginning, bool skipErased) override
  {
    m_current = atBeginning ? m_first : m_last;
    if (skipErased) skipErasedEntries(atBeginning);
  }
  bool done() const override { return m_current.isNull(); }
  NyDbObjectId objectId() const override { return m_current; }
  NyDbEntityPtr entity(NyDb::OpenMode openMode, bool openErased) override
  {
    NyDbObjectPtr object = m_current.openObject(openMode, openErased);
    return NyDbEntityPtr::cast(object.get());
  }
  void step(bool forward, bool skipErased) override
  {
    if (m_current.isNull()) return;
    NyDbEntityPtr current(m_current.safeOpenObject(NyDb::kForRead, true).get());
    m_current = forward ? current->nextEntityId() : current->previousEntityId();
    if (skipErased) skipErasedEntries(forward);
  }
  bool seek(const NyDbObjectId& id) override
  {
    start(true, true);
    while (!m_current.isNull() && m_current != id)
    {
      NyDbEntityPtr current(m_current.safeOpenObject(NyDb::kForRead, true).get());
      m_current = current->nextEntityId();
    }
    return !m_current.isNull();
  }
  bool seek(const NyDbEntity* entity) override
  {
    return seek(entity ? entity->objectId() : NyDbObjectId());
  }
  NyRxObjectPtr clone() const override
  {
    auto* copy = new NyRxObjectImpl<ListIteratorImpl, NyDbObjectIterator>(m_first, m_last);
    copy->m_current = m_current;
    return NyRxObjectPtr(copy, kNyRxObjAttach);
  }

private:
  void skipErasedEntries(bool forward)
  {
    while (!m_current.isNull() && m_current.isErased())
    {
      NyDbObjectPtr object = m_current.openObject(NyDb::kForRead, true);
      if (object.isNull())
      {
        m_current = NyDbObjectId();
        return;
      }
      NyDbEntityPtr current(object.get());
      m_current = forward ? current->nextEntityId() : current->previousEntityId();
    }
  }

  NyDbObjectId m_first;
  NyDbObjectId m_last;
  NyDbObjectId m_current;
};
} // namespace

NyDbObjectIteratorPtr NyDbObjectIterator::newIterator(NyDbEntityList* list)
{
  if (!list) throw NyError(eNullObjectPointer);
  return NyDbObjectIteratorPtr(new NyRxObjectImpl<ObjectIteratorImpl, NyDbObjectIterator>(list),
                               kNyRxObjAttach);
}

NyDbObjectIteratorPtr NyDbObjectIterator::newNonResidentIterator(NyDbEntityList* list)
{
  if (!list) throw NyError(eNullObjectPointer);
  return NyDbObjectIteratorPtr(
      new NyRxObjectImpl<NonResidentIteratorImpl, NyDbObjectIterator>(list), kNyRxObjAttach);
}

NyDbObjectIteratorPtr NyDbObjectIterator::newListIterator(const NyDbObjectId& first,
                                                          const NyDbObjectId& last)
{
  return NyDbObjectIteratorPtr(
      new NyRxObjectImpl<ListIteratorImpl, NyDbObjectIterator>(first, last), kNyRxObjAttach);
}

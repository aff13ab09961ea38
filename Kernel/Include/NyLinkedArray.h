// NyLinkedArray: an ordered list of plain items kept in a doubly linked chain of fixed-size
// pages, so that long lists grow and shrink without moving everything.
//
// A page holds its links, its item count and room for the capacity given at construction (0 is
// refused with NyError(eInvalidInput)); a page that cannot be allocated throws
// NyError(eOutOfMemory). Positions are (page, index) pairs: begin is (first page, 0), end is
// (last page, its count). Items are moved as bytes (plain data only). Not synchronised.
#ifndef NY_LINKED_ARRAY_H
#define NY_LINKED_ARRAY_H

#include "NyArray.h"
#include "NyError.h"
#include "NyMemory.h"

#include <cstring>

template <class T, class A = NyMemoryAllocator<T>> class NyLinkedArray
{
public:
  struct Page
  {
    Page* next;
    Page* previous;
    NyUInt32 count;
    T* items() { return reinterpret_cast<T*>(this + 1); }
    // Reading an item checks the index against the page's count.
    T& at(NyUInt32 index)
    {
      if (index >= count) throw NyError(eInvalidIndex);
      return items()[index];
    }
  };

  class iterator
  {
  public:
    iterator(Page* page = nullptr, NyUInt32 index = 0) : m_page(page), m_index(index) {}
    T& operator*() const { return m_page->items()[m_index]; }
    T* operator->() const { return &m_page->items()[m_index]; }
    iterator& operator++()
    {
      if (++m_index >= m_page->count && m_page->next)
      {
        m_page = m_page->next;
        m_index = 0;
      }
      return *this;
    }
    iterator& operator--()
    {
      if (m_index == 0 && m_page->previous)
      {
        m_page = m_page->previous;
        m_index = m_page->count;
      }
      --m_index;
      return *this;
    }
    bool operator==(const iterator& other) const
    {
      return m_page == other.m_page && m_index == other.m_index;
    }
    bool operator!=(const iterator& other) const { return !(*this == other); }
    Page* page() const { return m_page; }
    NyUInt32 index() const { return m_index; }

  private:
    Page* m_page;
    NyUInt32 m_index;
  };

  explicit NyLinkedArray(NyUInt32 pageCapacity = 16)
      : m_first(nullptr), m_last(nullptr), m_pageCount(0), m_capacity(pageCapacity), m_count(0)
  {
    if (pageCapacity == 0) throw NyError(eInvalidInput);
  }
  ~NyLinkedArray() { clear(); }
  NyLinkedArray(const NyLinkedArray&) = delete;
  NyLinkedArray& operator=(const NyLinkedArray&) = delete;

  Page* firstPage() const { return m_first; }
  Page* lastPage() const { return m_last; }
  NyUInt32 pageCapacity() const { return m_capacity; }
  NyUInt32 count() const { return m_count; }
  bool isEmpty() const { return m_count == 0; }

  iterator begin() const { return iterator(m_first, 0); }
  iterator end() const { return iterator(m_last, m_last ? m_last->count : 0); }

  void clear()
  {
    Page* page = m_first;
    while (page)
    {
      Page* next = page->next;
      nyFree(page);
      page = next;
    }
    m_first = m_last = nullptr;
    m_pageCount = 0;
    m_count = 0;
  }

  void push_back(const T& item)
  {
    if (!m_last || m_last->count >= m_capacity) linkPage(m_last, nullptr);
    m_last->items()[m_last->count++] = item;
    ++m_count;
  }

  iterator find(const T& item) const
  {
    for (iterator it = begin(); it != end(); ++it)
      if (*it == item) return it;
    return end();
  }

  // Inserts in front of the position and answers the new item's position.
  iterator insert(iterator position, const T& item)
  {
    if (position == end())
    {
      push_back(item);
      return iterator(m_last, m_last->count - 1);
    }
    Page* page = position.page();
    NyUInt32 index = position.index();
    if (page->count < m_capacity)
    {
      std::memmove(page->items() + index + 1, page->items() + index,
                   (page->count - index) * sizeof(T));
      page->items()[index] = item;
      ++page->count;
      ++m_count;
      return iterator(page, index);
    }
    // A full page: the items in front of the position move to the previous page when it has
    // room for them and the new item, else to a new page linked in front.
    Page* previous = page->previous;
    if (!previous || previous->count + index + 1 > m_capacity)
      previous = linkPage(page->previous, page);
    std::memcpy(previous->items() + previous->count, page->items(), index * sizeof(T));
    previous->count += index;
    previous->items()[previous->count] = item;
    const NyUInt32 newIndex = previous->count++;
    std::memmove(page->items(), page->items() + index, (page->count - index) * sizeof(T));
    page->count -= index;
    ++m_count;
    if (page->count == 0) unlinkPage(page);
    return iterator(previous, newIndex);
  }

  // Removes the item at the position and answers it.
  T removeAt(iterator position)
  {
    Page* page = position.page();
    const NyUInt32 index = position.index();
    T item = page->at(index);
    std::memmove(page->items() + index, page->items() + index + 1,
                 (page->count - index - 1) * sizeof(T));
    --page->count;
    --m_count;
    if (page->count == 0) unlinkPage(page);
    return item;
  }

  void resize(NyUInt32 n)
  {
    while (m_count > n)
    {
      const NyUInt32 drop = m_count - n < m_last->count ? m_count - n : m_last->count;
      m_last->count -= drop;
      m_count -= drop;
      if (m_last->count == 0) unlinkPage(m_last);
    }
    while (m_count < n)
      push_back(T());
  }

private:
  // Links a new empty page between the two pages (either may be null).
  Page* linkPage(Page* previous, Page* next)
  {
    Page* page = static_cast<Page*>(nyMalloc(sizeof(Page) + m_capacity * sizeof(T)));
    if (!page) throw NyError(eOutOfMemory);
    page->next = next;
    page->previous = previous;
    page->count = 0;
    if (previous)
      previous->next = page;
    else
      m_first = page;
    if (next)
      next->previous = page;
    else
      m_last = page;
    ++m_pageCount;
    return page;
  }
  void unlinkPage(Page* page)
  {
    if (page->previous)
      page->previous->next = page->next;
    else
      m_first = page->next;
    if (page->next)
      page->next->previous = page->previous;
    else
      m_last = page->previous;
    nyFree(page);
    --m_pageCount;
  }

  Page* m_first;
  Page* m_last;
  NyUInt32 m_pageCount;
  NyUInt32 m_capacity;
  NyUInt32 m_count;
};

#endif

// NySharedPtr: a counted pointer to an object that is not a kit object (geometry handles, for
// example), with a separately allocated counter.
//
// The counter is a plain signed 32-bit integer (not atomic): a shared pointer and its copies
// are used by one thread at a time. The last release deletes the object through its destructor
// and frees the counter.
#ifndef NY_SHARED_PTR_H
#define NY_SHARED_PTR_H

#include "NyMemory.h"
#include "NyTypes.h"

#include <new>

template <class T> class NySharedPtr
{
public:
  NySharedPtr() : m_pObject(nullptr), m_pRefCounter(nullptr) {}
  // Takes ownership of the object (null allowed: no counter then).
  explicit NySharedPtr(T* object) : m_pObject(object), m_pRefCounter(nullptr)
  {
    if (m_pObject)
    {
      m_pRefCounter = static_cast<NyInt32*>(nyMalloc(sizeof(NyInt32)));
      if (!m_pRefCounter)
      {
        delete m_pObject;
        throw std::bad_alloc();
      }
      *m_pRefCounter = 1;
    }
  }
  NySharedPtr(const NySharedPtr& other)
      : m_pObject(other.m_pObject), m_pRefCounter(other.m_pRefCounter)
  {
    if (m_pRefCounter) ++*m_pRefCounter;
  }
  ~NySharedPtr() { release(); }

  NySharedPtr& operator=(const NySharedPtr& other)
  {
    if (m_pRefCounter != other.m_pRefCounter || m_pObject != other.m_pObject)
    {
      if (other.m_pRefCounter) ++*other.m_pRefCounter;
      release();
      m_pObject = other.m_pObject;
      m_pRefCounter = other.m_pRefCounter;
    }
    return *this;
  }
  NySharedPtr& operator=(T* object) { return *this = NySharedPtr(object); }

  T* get() const { return m_pObject; }
  T* operator->() const { return m_pObject; }
  T& operator*() const { return *m_pObject; }
  bool isNull() const { return m_pObject == nullptr; }
  explicit operator bool() const { return m_pObject != nullptr; }
  NyInt32 refCount() const { return m_pRefCounter ? *m_pRefCounter : 0; }

private:
  void release()
  {
    if (m_pRefCounter && --*m_pRefCounter == 0)
    {
      delete m_pObject;
      nyFree(m_pRefCounter);
    }
    m_pObject = nullptr;
    m_pRefCounter = nullptr;
  }

  T* m_pObject;
  NyInt32* m_pRefCounter;
};

#endif

// NyGeHeap: the per-class object pools of the geometry implementation classes and the library's
// global mutex.
//
// Blocks of destroyed objects go onto a free list and are handed out again (last freed first);
// they return to the heap only through releaseFreeBlocks (module unload, exit). Pools are made
// lazily under the global mutex; NY_GEHEAP_DISABLE ("true" or "1", any case) read through the
// system services when the first pool is made switches them off for the whole process. A pooled
// class declares NY_GE_DECLARE_HEAP in its body and NY_GE_DEFINE_HEAP in its source; every
// pooled class needs its own, since a pool only serves objects of one size.
#ifndef NY_GE_HEAP_H
#define NY_GE_HEAP_H

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <new>

class NyGeHeap
{
public:
  NyGeHeap();
  ~NyGeHeap();
  NyGeHeap(const NyGeHeap&) = delete;
  NyGeHeap& operator=(const NyGeHeap&) = delete;

  // Memory for one object; NyError(eOutOfMemory) when none can be had (the pool is unchanged).
  void* alloc(std::size_t size);
  // Puts the object's block on the free list; null does nothing.
  void free(void* object);
  // Gives every free block back to the heap; blocks in use stay valid.
  void releaseFreeBlocks();

  int inUseCount() const { return m_inUseCount; }
  int freeCount() const { return m_freeCount; }

private:
  struct Block
  {
    Block* prev;
    Block* next;
  };
  static_assert(sizeof(Block) == 16, "objects follow a 16-byte block header");

  Block* m_inUse = nullptr;
  Block* m_free = nullptr;
  int m_inUseCount = 0;
  int m_freeCount = 0;
  std::size_t m_objectSize = 0;
  pthread_mutex_t m_mutex;
};

// Gives the free blocks of every pool back to the heap (the database root module's last step).
void nyGeHeapReleaseAll();
// -1 not decided yet, 0 pools in use, 1 pools off.
int nyGeHeapDisabledState();
// The pool switch that a value of NY_GEHEAP_DISABLE asks for: "true" or "1" after lower-casing.
bool nyGeHeapSwitchOffValue(const char* value);
// The global lock: does nothing outside the library's lifetime (before its static
// initialisation, after its exit handlers).
void nyGeLockGlobalMutex();
void nyGeUnlockGlobalMutex();

// Holds the global mutex for a scope.
class NyGeGlobalLock
{
public:
  NyGeGlobalLock() { nyGeLockGlobalMutex(); }
  ~NyGeGlobalLock() { nyGeUnlockGlobalMutex(); }
  NyGeGlobalLock(const NyGeGlobalLock&) = delete;
  NyGeGlobalLock& operator=(const NyGeGlobalLock&) = delete;
};

// The lazily made pool of one class: after the first use, finding it costs one atomic read.
template <class T> class NyGeHeapOf
{
public:
  static NyGeHeap* get()
  {
    if (s_ready.fetch_add(0) != 0) return s_pool;
    NyGeGlobalLock lock;
    if (s_ready.load() == 0)
    {
      // The pool pointer is published before the counter, which readers read first.
      s_pool = make();
      s_ready.fetch_add(1);
    }
    return s_pool;
  }

private:
  static NyGeHeap* make();
  static void destroy() { s_pool->~NyGeHeap(); }

  static std::atomic<int> s_ready;
  static NyGeHeap* s_pool;
  alignas(NyGeHeap) static unsigned char s_storage[sizeof(NyGeHeap)];
};

void nyGeRegisterHeapExitHandler(void (*handler)());

template <class T> std::atomic<int> NyGeHeapOf<T>::s_ready(0);
template <class T> NyGeHeap* NyGeHeapOf<T>::s_pool = nullptr;
template <class T> alignas(NyGeHeap) unsigned char NyGeHeapOf<T>::s_storage[sizeof(NyGeHeap)];

template <class T> NyGeHeap* NyGeHeapOf<T>::make()
{
  NyGeHeap* pool = new (s_storage) NyGeHeap();
  s_pool = pool;
  nyGeRegisterHeapExitHandler(&destroy);
  return pool;
}

#define NY_GE_DECLARE_HEAP(ClassName)                                                              \
public:                                                                                            \
  static NyGeHeap* heap();                                                                         \
  static void* operator new(std::size_t size)                                                      \
  {                                                                                                \
    return heap()->alloc(size);                                                                    \
  }                                                                                                \
  static void operator delete(void* object)                                                        \
  {                                                                                                \
    heap()->free(object);                                                                          \
  }                                                                                                \
  static void* operator new(std::size_t, void* place) noexcept                                     \
  {                                                                                                \
    return place;                                                                                  \
  }                                                                                                \
  static void operator delete(void*, void*) noexcept {}

#define NY_GE_DEFINE_HEAP(ClassName)                                                               \
  NyGeHeap* ClassName::heap()                                                                      \
  {                                                                                                \
    return NyGeHeapOf<ClassName>::get();                                                           \
  }

#endif

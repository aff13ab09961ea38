// NyMutexArray: an array of recursive mutexes, one of its own in every slot.
//
// Work split into entries locks each entry with the mutex of the same index, so that work on
// different entries never waits for each other. The array owns its mutexes and is therefore
// not copied. It is not synchronised itself: the thread that prepares the work resizes it
// before the workers use the mutexes.
#ifndef NY_MUTEX_ARRAY_H
#define NY_MUTEX_ARRAY_H

#include "NyArray.h"

class NyMutex;

class NyMutexArray : public NyArray<NyMutex*, NyMemoryAllocator<NyMutex*>>
{
  typedef NyArray<NyMutex*, NyMemoryAllocator<NyMutex*>> Base;

public:
  NyMutexArray() = default;
  ~NyMutexArray();
  NyMutexArray(const NyMutexArray&) = delete;
  NyMutexArray& operator=(const NyMutexArray&) = delete;

  // Makes the length n, creating a mutex for every new slot and destroying the mutexes of the
  // slots that go. NyError(eOutOfMemory) when the buffer cannot grow.
  NyMutexArray& resize(size_type n);
  // The mutex at the index; NyError_InvalidIndex at or beyond the length.
  NyMutex* at(size_type index) const { return Base::at(index); }
  NyMutex* at(size_type index) { return Base::at(index); }
};

#endif

// NyMutex: the kit's recursive mutex, and a scoped lock for it.
//
// A thread may lock an NyMutex again while it holds it; each lock needs its unlock.
// Dictionaries, the dynamic linker, the code-page table and the threads counter
// guard themselves with it.
#ifndef NY_MUTEX_H
#define NY_MUTEX_H

#include <pthread.h>

class NyMutex
{
public:
  NyMutex()
  {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
  }
  ~NyMutex() { pthread_mutex_destroy(&m_mutex); }
  NyMutex(const NyMutex&) = delete;
  NyMutex& operator=(const NyMutex&) = delete;

  void lock() { pthread_mutex_lock(&m_mutex); }
  void unlock() { pthread_mutex_unlock(&m_mutex); }

private:
  pthread_mutex_t m_mutex;
};

// Holds a mutex for the lifetime of the scope; a null mutex is allowed and does nothing.
class NyMutexAutoLock
{
public:
  explicit NyMutexAutoLock(NyMutex& mutex) : m_pMutex(&mutex) { m_pMutex->lock(); }
  explicit NyMutexAutoLock(NyMutex* mutex) : m_pMutex(mutex)
  {
    if (m_pMutex)
      m_pMutex->lock();
  }
  ~NyMutexAutoLock()
  {
    if (m_pMutex)
      m_pMutex->unlock();
  }
  NyMutexAutoLock(const NyMutexAutoLock&) = delete;
  NyMutexAutoLock& operator=(const NyMutexAutoLock&) = delete;

private:
  NyMutex* m_pMutex;
};

#endif

// NyMutexArray: creating and destroying the mutexes as the array's length changes.
#include "NyMutexArray.h"

#include "NyMutex.h"

NyMutexArray::~NyMutexArray()
{
  resize(0);
}

NyMutexArray& NyMutexArray::resize(size_type n)
{
  size_type m = length();
  if (n < m)
  {
    for (size_type i = n; i < m; ++i)
    {
      NyMutex*& slot = Base::at(i); // detaches a shared buffer first
      delete slot;
      slot = nullptr;
    }
    Base::resize(n);
  }
  else if (n > m)
  {
    Base::resize(n, nullptr);
    for (size_type i = m; i < n; ++i)
      Base::at(i) = new NyMutex;
  }
  return *this;
}

// NyRefCounter: the atomic 32-bit reference count shared by objects, strings and array buffers.
//
// Every change is a locked, sequentially consistent read-modify-write, so copies that share
// one buffer or object may be made and dropped on any thread. The counter holds no policy:
// what a negative value or the drop to zero means is the owner's affair.
#ifndef NY_REF_COUNTER_H
#define NY_REF_COUNTER_H

#include "NyTypes.h"

#include <atomic>

class NyRefCounter
{
public:
  constexpr NyRefCounter(NyInt32 value = 0) noexcept : m_value(value) {}
  NyRefCounter(const NyRefCounter&) = delete;
  NyRefCounter& operator=(const NyRefCounter&) = delete;

  // Adds one and answers the new value.
  NyInt32 increment() noexcept { return m_value.fetch_add(1) + 1; }
  // Takes one away and answers the value it had before.
  NyInt32 decrementFrom() noexcept { return m_value.fetch_sub(1); }
  // Takes one away and answers the new value.
  NyInt32 decrement() noexcept { return m_value.fetch_sub(1) - 1; }

  NyInt32 value() const noexcept { return m_value.load(); }
  void set(NyInt32 value) noexcept { m_value.store(value); }
  operator NyInt32() const noexcept { return m_value.load(); }
  NyRefCounter& operator=(NyInt32 value) noexcept
  {
    m_value.store(value);
    return *this;
  }

private:
  std::atomic<NyInt32> m_value;
};

#endif

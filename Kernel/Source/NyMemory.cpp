// NyMemory: nyMalloc, nyRealloc and nyFree on the C library heap.
#include "NyMemory.h"

#include <cstdlib>

void* nyMalloc(std::size_t size)
{
  if (size == 0)
    return nullptr;
  return std::malloc(size);
}

void* nyRealloc(void* block, std::size_t size, std::size_t /*oldSize*/)
{
  if (size == 0)
  {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, size);
}

void nyFree(void* block)
{
  std::free(block);
}

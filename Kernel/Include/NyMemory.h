// NyMemory: the three allocation entry points through which every kit heap block passes.
//
// They sit directly on the C library heap and add no header, bookkeeping or lock, so
// blocks from any of them may be freed by the others. Failure is only ever a null
// result; callers turn it into their own error (NyError with eOutOfMemory for kit
// buffers, std::bad_alloc for objects).
#ifndef NY_MEMORY_H
#define NY_MEMORY_H

#include <cstddef>

// A block of at least `size` bytes, or null. A size of 0 gives null without touching the heap.
void* nyMalloc(std::size_t size);

// Resizes `block` (null allowed: then it allocates). A size of 0 frees the block and gives
// null. On failure gives null and leaves the old block valid. `oldSize` is not used.
void* nyRealloc(void* block, std::size_t size, std::size_t oldSize = 0);

// Gives a block back to the heap; null does nothing.
void nyFree(void* block);

#endif

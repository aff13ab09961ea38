// MtAllocator: chunk and size-bin pools, choosing a thread's pool, attaching and detaching
// threads, allocator sets and the registry.
#include "MtAllocator.h"

#include "NyMemory.h"
#include "NyThreadsCounter.h"

#include <cstdint>
#include <new>

namespace
{
NyUInt64 roundUp8(NyUInt64 n)
{
  return (n + 7) & ~NyUInt64(7);
}

void* systemBlock(NyUInt64 size)
{
  void* block = nyMalloc(static_cast<std::size_t>(size));
  if (!block) throw std::bad_alloc();
  return block;
}

// The 8-byte word in front of every block: its chunk or page.
void*& blockHeader(void* block)
{
  return *reinterpret_cast<void**>(static_cast<char*>(block) - 8);
}

// The registry of live allocators, newest first.
IAllocatorImp* g_registryHead = nullptr;
NyMutex& registryMutex()
{
  static NyMutex g_registryMutex;
  return g_registryMutex;
}
} // namespace

// --- Chunk pools --------------------------------------------------------------------------

struct AllocChunk
{
  ChunkAllocator* pool;
  AllocChunk* next; // older
  AllocChunk* prev; // newer
  char* cursor;     // header slot of the next block; null when closed
  NyInt64 remaining;
  NyInt32 capacity;
  NyInt32 allocated;
  NyInt32 released;

  char* data() { return reinterpret_cast<char*>(this + 1); }
};

class ChunkAllocator
{
public:
  // A standard chunk and its header fill one 102400-byte system block.
  static const NyUInt64 kStandardChunkSize = 102400 - sizeof(AllocChunk);

  ChunkAllocator() : threadId(0), chunks(nullptr), chunkSize(kStandardChunkSize) {}
  ~ChunkAllocator()
  {
    NyOnDemandLock lock(mutex);
    while (AllocChunk* chunk = chunks)
    {
      chunks = chunk->next;
      nyFree(chunk);
    }
  }

  void* allocate(int size);
  void release(AllocChunk* chunk);
  bool holdsMemory()
  {
    NyOnDemandLock lock(mutex);
    return chunks != nullptr;
  }

  NyUInt32 threadId;
  NyOnDemandMutex mutex;
  AllocChunk* chunks; // the current (newest) chunk
  NyUInt64 chunkSize;

private:
  AllocChunk* newChunk(NyUInt64 dataSize)
  {
    AllocChunk* chunk = static_cast<AllocChunk*>(systemBlock(sizeof(AllocChunk) + dataSize));
    chunk->pool = this;
    chunk->next = chunks;
    chunk->prev = nullptr;
    chunk->cursor = chunk->data();
    chunk->remaining = static_cast<NyInt64>(dataSize) - 8;
    chunk->capacity = static_cast<NyInt32>(dataSize);
    chunk->allocated = 0;
    chunk->released = 0;
    *reinterpret_cast<AllocChunk**>(chunk->cursor) = chunk;
    if (chunks) chunks->prev = chunk;
    chunks = chunk;
    return chunk;
  }

  // Cuts a block of e bytes at the cursor, then opens the next header slot or closes the chunk.
  static void* cut(AllocChunk* chunk, NyUInt64 e)
  {
    ++chunk->allocated;
    char* block = chunk->cursor + 8;
    if (chunk->remaining > static_cast<NyInt64>(e + 8))
    {
      chunk->cursor = block + e;
      *reinterpret_cast<AllocChunk**>(chunk->cursor) = chunk;
      chunk->remaining -= static_cast<NyInt64>(e + 8);
    }
    else
    {
      chunk->cursor = nullptr;
      chunk->remaining = 0;
    }
    return block;
  }
};

void* ChunkAllocator::allocate(int size)
{
  NyUInt64 e = roundUp8(static_cast<NyUInt64>(size));
  if (e > chunkSize)
  {
    // A dedicated chunk holding exactly this block, closed at once.
    AllocChunk* chunk = newChunk(e + 8);
    return cut(chunk, e);
  }
  AllocChunk* current = chunks;
  if (current && current->cursor && static_cast<NyInt64>(e) <= current->remaining)
    return cut(current, e);
  NyUInt64 dataSize = roundUp8(e + 8 > chunkSize ? e + 8 : chunkSize);
  return cut(newChunk(dataSize), e);
}

void ChunkAllocator::release(AllocChunk* chunk)
{
  if (++chunk->released != chunk->allocated) return;
  // Every block is back: the chunk goes, open or not.
  if (chunk->prev)
    chunk->prev->next = chunk->next;
  else
    chunks = chunk->next;
  if (chunk->next) chunk->next->prev = chunk->prev;
  nyFree(chunk);
}

// --- Size-bin pools -----------------------------------------------------------------------

struct EnhSizeBin;

struct EnhPage
{
  NyUInt32 stride; // bytes per block, header included
  NyUInt32 capacity;
  EnhSizeBin* bin;
  NyUInt32 freeCount; // free blocks plus blocks not carved yet
  char* freeHead;     // header of the first free block; null when none is left
  EnhPage* next;
  EnhPage* prev;

  char* data() { return reinterpret_cast<char*>(this + 1); }
};

struct EnhSizeBin
{
  EnhPage* partial; // pages with a free or uncarved block; allocation uses the first
  EnhPage* full;
  EnhAllocator* pool;
};

namespace
{
// A free block's first caller bytes link to the next free block's header; null marks the
// end of the chain, which is also the carving frontier when blocks remain uncarved.
char*& freeLink(char* header)
{
  return *reinterpret_cast<char**>(header + 8);
}

void pushFront(EnhPage*& list, EnhPage* page)
{
  page->prev = nullptr;
  page->next = list;
  if (list) list->prev = page;
  list = page;
}

void unlink(EnhPage*& list, EnhPage* page)
{
  if (page->prev)
    page->prev->next = page->next;
  else
    list = page->next;
  if (page->next) page->next->prev = page->prev;
  page->next = page->prev = nullptr;
}

void freePages(EnhPage* page)
{
  while (page)
  {
    EnhPage* next = page->next;
    nyFree(page);
    page = next;
  }
}
} // namespace

class EnhAllocator
{
public:
  static const NyUInt32 kPageDataSize = 102400;

  EnhAllocator() : threadId(0) {}
  ~EnhAllocator()
  {
    for (auto& entry : bins)
    {
      freePages(entry.second->partial);
      freePages(entry.second->full);
      delete entry.second;
    }
  }

  void* allocate(int size);
  static void release(void* block);
  bool holdsMemory()
  {
    NyOnDemandLock lock(mutex);
    for (auto& entry : bins)
      if (entry.second->partial || entry.second->full) return true;
    return false;
  }

  NyUInt32 threadId;
  NyOnDemandMutex mutex;
  std::map<NyUInt32, EnhSizeBin*> bins; // by the exact requested size
};

void* EnhAllocator::allocate(int size)
{
  NyUInt32 key = static_cast<NyUInt32>(size);
  EnhSizeBin*& slot = bins[key];
  if (!slot) slot = new EnhSizeBin{nullptr, nullptr, this};
  EnhSizeBin* bin = slot;
  if (!bin->partial)
  {
    NyUInt32 stride = static_cast<NyUInt32>(roundUp8(key) + 8);
    NyUInt32 dataSize = stride > kPageDataSize ? stride : kPageDataSize;
    EnhPage* page = static_cast<EnhPage*>(systemBlock(NyUInt64(sizeof(EnhPage)) + dataSize));
    page->stride = stride;
    page->capacity = dataSize / stride;
    page->freeCount = page->capacity;
    page->bin = bin;
    page->freeHead = page->data();
    *reinterpret_cast<EnhPage**>(page->freeHead) = page;
    freeLink(page->freeHead) = nullptr;
    pushFront(bin->partial, page);
  }
  EnhPage* page = bin->partial;
  char* header = page->freeHead;
  char* link = freeLink(header);
  if (--page->freeCount == 0)
    page->freeHead = nullptr;
  else if (link)
    page->freeHead = link;
  else
  {
    // Carve the next block lazily.
    char* carved = header + page->stride;
    *reinterpret_cast<EnhPage**>(carved) = page;
    freeLink(carved) = nullptr;
    page->freeHead = carved;
  }
  if (!page->freeHead)
  {
    unlink(bin->partial, page);
    pushFront(bin->full, page);
  }
  return header + 8;
}

void EnhAllocator::release(void* block)
{
  char* header = static_cast<char*>(block) - 8;
  EnhPage* page = static_cast<EnhPage*>(blockHeader(block));
  EnhSizeBin* bin = page->bin;
  NyOnDemandLock lock(bin->pool->mutex);
  if (page->freeHead)
  {
    ++page->freeCount;
    freeLink(header) = page->freeHead;
    page->freeHead = header;
    // A wholly free page goes back to the system, except the first of the partial list:
    // each bin keeps one empty page.
    if (page->freeCount == page->capacity && bin->partial != page)
    {
      unlink(bin->partial, page);
      nyFree(page);
    }
    return;
  }
  unlink(bin->full, page);
  ++page->freeCount;
  freeLink(header) = nullptr;
  page->freeHead = header;
  if (page->freeCount == page->capacity && bin->partial)
    nyFree(page);
  else
    pushFront(bin->partial, page);
}

// --- Allocators ---------------------------------------------------------------------------

IAllocatorImp::IAllocatorImp() : m_next(nullptr), m_enrolled(true)
{
  NyMutexAutoLock lock(registryMutex());
  m_next = g_registryHead;
  g_registryHead = this;
}

IAllocatorImp::~IAllocatorImp()
{
  unenrol();
}

void IAllocatorImp::unenrol()
{
  NyMutexAutoLock lock(registryMutex());
  if (!m_enrolled) return;
  for (IAllocatorImp** link = &g_registryHead; *link; link = &(*link)->m_next)
    if (*link == this)
    {
      *link = m_next;
      break;
    }
  m_enrolled = false;
}

void IAllocatorImp::attachThreads(NyUInt32, const NyUInt32*) {}
void IAllocatorImp::detachThreads(NyUInt32, const NyUInt32*) {}

template <class Pool>
TMtAllocator<Pool>::TMtAllocator() : m_defaultPool(nullptr), m_hasThreadPools(0)
{
  try
  {
    m_defaultPool = new Pool;
    m_pools.append(m_defaultPool);
  }
  catch (...)
  {
    delete m_defaultPool;
    unenrol();
    throw;
  }
}

template <class Pool> TMtAllocator<Pool>::~TMtAllocator()
{
  // Out of the registry first, so that no notification reaches a half-destroyed allocator.
  unenrol();
  for (NyUInt32 i = 0; i < m_pools.length(); ++i)
    delete m_pools.getAt(i);
  m_pools.setPhysicalLength(0);
  m_threadPools.clear();
  m_hasThreadPools.exchange(0);
}

template <class Pool> void* TMtAllocator<Pool>::allocateBlock(int size)
{
  if (m_hasThreadPools.load())
  {
    Pool* own = nullptr;
    {
      NyMutexAutoLock lock(m_mutex);
      auto it = m_threadPools.find(nyCurrentThreadId32());
      if (it != m_threadPools.end()) own = it->second;
    }
    if (own)
    {
      // A thread's own pool is locked whatever the count.
      NyMutexAutoLock lock(own->mutex.create());
      return own->allocate(size);
    }
  }
  NyOnDemandLock lock(m_defaultPool->mutex);
  return m_defaultPool->allocate(size);
}

template <class Pool>
void TMtAllocator<Pool>::attachThreads(NyUInt32 count, const NyUInt32* threadIds)
{
  NyMutexAutoLock lock(m_mutex);
  NyUInt32 given = 0;
  NyUInt32 position = 0;
  // Unowned pools first, the default pool included.
  for (; position < m_pools.length() && given < count; ++position)
  {
    Pool* pool = m_pools.getAt(position);
    if (pool->threadId != 0) continue;
    pool->threadId = threadIds[given];
    m_threadPools[threadIds[given]] = pool;
    m_hasThreadPools.exchange(1);
    ++given;
  }
  if (given == count)
  {
    // Everyone was served: unowned pools past those examined that hold nothing go.
    for (NyUInt32 i = m_pools.length(); i-- > position;)
    {
      Pool* pool = m_pools.getAt(i);
      if (pool == m_defaultPool || pool->threadId != 0 || pool->holdsMemory()) continue;
      m_pools.removeAt(i);
      delete pool;
    }
    return;
  }
  for (; given < count; ++given)
  {
    Pool* pool = new Pool;
    try
    {
      m_pools.append(pool);
    }
    catch (...)
    {
      delete pool;
      throw;
    }
    pool->threadId = threadIds[given];
    m_threadPools[threadIds[given]] = pool;
    m_hasThreadPools.exchange(1);
  }
}

template <class Pool>
void TMtAllocator<Pool>::detachThreads(NyUInt32 count, const NyUInt32* threadIds)
{
  NyMutexAutoLock lock(m_mutex);
  for (NyUInt32 i = 0; i < count; ++i)
  {
    auto it = m_threadPools.find(threadIds[i]);
    if (it == m_threadPools.end()) continue;
    // The pool keeps its memory and waits for a later thread.
    it->second->threadId = 0;
    m_threadPools.erase(it);
    if (m_threadPools.empty()) m_hasThreadPools.exchange(0);
  }
}

template class TMtAllocator<ChunkAllocator>;
template class TMtAllocator<EnhAllocator>;

void MtAllocator::releaseBlock(void* block)
{
  if (!block) return;
  AllocChunk* chunk = static_cast<AllocChunk*>(blockHeader(block));
  ChunkAllocator* pool = chunk->pool;
  NyOnDemandLock lock(pool->mutex);
  pool->release(chunk);
}

void MtEnhAllocator::releaseBlock(void* block)
{
  if (!block) return;
  EnhAllocator::release(block);
}

// --- Sets and the registry ----------------------------------------------------------------

AllocatorSet::AllocatorSet(NyUInt32 count, NyUInt32 enhancedMask)
    : m_allocators(new IAllocator*[count]()), m_count(count)
{
  try
  {
    for (NyUInt32 i = 0; i < count; ++i)
    {
      bool enhanced = i < 32 && (enhancedMask >> i & 1) != 0;
      m_allocators[i] = enhanced ? static_cast<IAllocator*>(new MtEnhAllocator)
                                 : static_cast<IAllocator*>(new MtAllocator);
    }
  }
  catch (...)
  {
    destroyAll();
    throw;
  }
}

AllocatorSet::~AllocatorSet()
{
  destroyAll();
}

void AllocatorSet::destroyAll()
{
  // Every element is an IAllocatorImp, whose destructor is the virtual one.
  for (NyUInt32 i = m_count; i-- > 0;)
    delete static_cast<IAllocatorImp*>(m_allocators[i]);
  delete[] m_allocators;
  m_allocators = nullptr;
  m_count = 0;
}

void nyAllocatorsAttachThreads(NyUInt32 count, const NyUInt32* threadIds)
{
  NyMutexAutoLock lock(registryMutex());
  for (IAllocatorImp* a = g_registryHead; a; a = a->m_next)
    a->attachThreads(count, threadIds);
}

void nyAllocatorsDetachThreads(NyUInt32 count, const NyUInt32* threadIds)
{
  NyMutexAutoLock lock(registryMutex());
  for (IAllocatorImp* a = g_registryHead; a; a = a->m_next)
    a->detachThreads(count, threadIds);
}

// MtAllocator: the thread-aware small-block allocators of the graphics code (chunk and
// size-bin allocators), their sets and their process-wide registry.
//
// MtAllocator cuts blocks one after the other from chunks of 102400 bytes and returns a chunk
// to the system once every block cut from it is released; nothing is reused inside a chunk.
// MtEnhAllocator keeps one bin per exact request size, each with pages of equal blocks and a
// free list, so released blocks are reused. Every block carries an 8-byte header that leads
// to its chunk or page and from there to its pool, so any thread may release any block
// through any allocator. Blocks are 8-byte aligned.
//
// A worker thread may be given a pool of its own (attachThreads); other threads use the
// allocator's default pool. The default pool is locked only while the threads counter reads 2
// or more; a thread's own pool is always locked. Lock order: the allocator's mutex, then a
// pool's, never the reverse. Chunks and pages come from nyMalloc; the allocator objects, pools,
// bins and map nodes from the ordinary heap. Exhausted memory raises std::bad_alloc.
//
// Every allocator enrols in a registry on construction and leaves it on destruction, so that
// nyAllocatorsAttachThreads and nyAllocatorsDetachThreads reach them all.
#ifndef MT_ALLOCATOR_H
#define MT_ALLOCATOR_H

#include "NyArray.h"
#include "NyMutex.h"
#include "NyTypes.h"

#include <atomic>
#include <map>

class IAllocator
{
public:
  // A block of at least `size` bytes; `size` is positive.
  virtual void* allocateBlock(int size) = 0;
  // Gives a block back; null does nothing.
  virtual void releaseBlock(void* block) = 0;

protected:
  ~IAllocator() = default;
};

class IAllocatorImp : public IAllocator
{
public:
  virtual ~IAllocatorImp();
  // Give each listed thread a pool of its own, or take it back. The defaults do nothing.
  virtual void attachThreads(NyUInt32 count, const NyUInt32* threadIds);
  virtual void detachThreads(NyUInt32 count, const NyUInt32* threadIds);

protected:
  IAllocatorImp();
  // Leaves the registry (also for an allocator whose construction fails half-way).
  void unenrol();

private:
  friend void nyAllocatorsAttachThreads(NyUInt32, const NyUInt32*);
  friend void nyAllocatorsDetachThreads(NyUInt32, const NyUInt32*);
  IAllocatorImp(const IAllocatorImp&) = delete;
  IAllocatorImp& operator=(const IAllocatorImp&) = delete;

  IAllocatorImp* m_next;
  bool m_enrolled;
};

class ChunkAllocator;
class EnhAllocator;

// The pool management shared by both kinds; Pool is ChunkAllocator or EnhAllocator.
template <class Pool> class TMtAllocator : public IAllocatorImp
{
public:
  void* allocateBlock(int size) override;
  ~TMtAllocator() override;
  void attachThreads(NyUInt32 count, const NyUInt32* threadIds) override;
  void detachThreads(NyUInt32 count, const NyUInt32* threadIds) override;

protected:
  TMtAllocator();

  NyArray<Pool*> m_pools; // every pool; element 0 is the default pool
  std::map<NyUInt32, Pool*> m_threadPools;
  Pool* m_defaultPool;
  NyMutex m_mutex; // guards m_pools, m_threadPools and changes of m_hasThreadPools
  std::atomic<NyUInt32> m_hasThreadPools;
};

class MtAllocator : public TMtAllocator<ChunkAllocator>
{
public:
  MtAllocator() = default;
  void releaseBlock(void* block) override;
};

class MtEnhAllocator : public TMtAllocator<EnhAllocator>
{
public:
  MtEnhAllocator() = default;
  void releaseBlock(void* block) override;
};

// A fixed set of allocators: allocator i is an MtEnhAllocator when bit i of the mask is set,
// else an MtAllocator. Destruction deletes them from the last to the first.
class AllocatorSet
{
public:
  AllocatorSet(NyUInt32 count, NyUInt32 enhancedMask);
  ~AllocatorSet();
  AllocatorSet(const AllocatorSet&) = delete;
  AllocatorSet& operator=(const AllocatorSet&) = delete;

  NyUInt32 count() const { return m_count; }
  IAllocator* allocator(NyUInt32 index) const { return m_allocators[index]; }

private:
  void destroyAll();

  IAllocator** m_allocators;
  NyUInt32 m_count;
};

// Call attachThreads (detachThreads) on every live allocator, newest first.
void nyAllocatorsAttachThreads(NyUInt32 count, const NyUInt32* threadIds);
void nyAllocatorsDetachThreads(NyUInt32 count, const NyUInt32* threadIds);

#endif

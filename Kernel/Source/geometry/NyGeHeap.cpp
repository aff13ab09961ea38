// NyGeHeap: per-class pools of geometry implementation objects, the pool registry and the
// library's global mutex.
#include "NyGeHeap.h"

#include "NyAssert.h"
#include "NyError.h"
#include "NyMemory.h"
#include "NyRxSystemServices.h"
#include "NyString.h"

#include <cstdlib>
#include <cstring>

namespace
{
// -1 until the first pool decides it.
int g_heapDisabled = -1;

NyGeHeap* g_registry[128];
int g_registryCount = 0;

pthread_mutex_t g_globalMutex = PTHREAD_MUTEX_INITIALIZER;
bool g_globalMutexAvailable = false;

void clearGlobalMutexFlag()
{
  g_globalMutexAvailable = false;
}
void destroyGlobalMutex()
{
  pthread_mutex_destroy(&g_globalMutex);
}

// The library's static initialisation: the flag, then the mutex, each with its exit handler, so
// that at exit the mutex is destroyed first and the flag cleared last.
struct GlobalMutexInit
{
  GlobalMutexInit()
  {
    g_globalMutexAvailable = true;
    std::atexit(&clearGlobalMutexFlag);
    pthread_mutex_init(&g_globalMutex, nullptr);
    std::atexit(&destroyGlobalMutex);
  }
} g_globalMutexInit;

// The environment answers through the runtime's system services; a pool made before they are
// installed leaves the pools on for the whole run.
void decideSwitch()
{
  g_heapDisabled = 0;
  NyRxSystemServices* services = nyrxSystemServices();
  if (!services) return;
  NyString value;
  if (services->getEnvVar(NyString("NY_GEHEAP_DISABLE", CP_CURRENT), value) == eOk &&
      nyGeHeapSwitchOffValue(static_cast<const char*>(value)))
    g_heapDisabled = 1;
}

class MutexLock
{
public:
  explicit MutexLock(pthread_mutex_t* m) : m_mutex(m) { pthread_mutex_lock(m_mutex); }
  ~MutexLock() { pthread_mutex_unlock(m_mutex); }

private:
  pthread_mutex_t* m_mutex;
};
} // namespace

bool nyGeHeapSwitchOffValue(const char* value)
{
  char lower[8];
  const std::size_t n = std::strlen(value);
  if (n >= sizeof(lower)) return false;
  for (std::size_t i = 0; i <= n; ++i)
    lower[i] =
        (value[i] >= 'A' && value[i] <= 'Z') ? static_cast<char>(value[i] - 'A' + 'a') : value[i];
  return std::strcmp(lower, "true") == 0 || std::strcmp(lower, "1") == 0;
}

int nyGeHeapDisabledState()
{
  return g_heapDisabled;
}

void nyGeLockGlobalMutex()
{
  if (g_globalMutexAvailable) pthread_mutex_lock(&g_globalMutex);
}

void nyGeUnlockGlobalMutex()
{
  if (g_globalMutexAvailable) pthread_mutex_unlock(&g_globalMutex);
}

void nyGeRegisterHeapExitHandler(void (*handler)())
{
  std::atexit(handler);
}

NyGeHeap::NyGeHeap()
{
  pthread_mutex_init(&m_mutex, nullptr);
  if (g_registryCount < 128)
    g_registry[g_registryCount++] = this;
  else
    nyAssert("g_registryCount < 128", __FILE__, __LINE__);
  if (g_heapDisabled == -1) decideSwitch();
}

NyGeHeap::~NyGeHeap()
{
  releaseFreeBlocks();
  pthread_mutex_destroy(&m_mutex);
  // A destroyed pool leaves the registry, so that releasing all pools never reaches it.
  for (int i = 0; i < g_registryCount; ++i)
    if (g_registry[i] == this)
    {
      for (int j = i + 1; j < g_registryCount; ++j)
        g_registry[j - 1] = g_registry[j];
      --g_registryCount;
      break;
    }
}

void* NyGeHeap::alloc(std::size_t size)
{
  if (g_heapDisabled != 0)
  {
    void* p = nyMalloc(size);
    if (!p) throw NyError(eOutOfMemory);
    return p;
  }
  MutexLock lock(&m_mutex);
  // A pool serves one object size: a block handed out again must fit.
  if (m_objectSize == 0)
    m_objectSize = size;
  else if (size != m_objectSize)
  {
    nyAssert("size == m_objectSize", __FILE__, __LINE__);
    throw NyError(eInvalidInput);
  }
  Block* block = m_free;
  if (block)
  {
    m_free = block->next;
    if (m_free) m_free->prev = nullptr;
    --m_freeCount;
  }
  else
  {
    block = static_cast<Block*>(nyMalloc(size + sizeof(Block)));
    if (!block) throw NyError(eOutOfMemory);
  }
  block->prev = nullptr;
  block->next = m_inUse;
  if (m_inUse) m_inUse->prev = block;
  m_inUse = block;
  ++m_inUseCount;
  return block + 1;
}

void NyGeHeap::free(void* object)
{
  if (g_heapDisabled != 0)
  {
    nyFree(object);
    return;
  }
  if (!object) return;
  MutexLock lock(&m_mutex);
  Block* block = static_cast<Block*>(object) - 1;
  if (block->prev)
    block->prev->next = block->next;
  else
    m_inUse = block->next;
  if (block->next) block->next->prev = block->prev;
  block->prev = nullptr;
  block->next = m_free;
  if (m_free) m_free->prev = block;
  m_free = block;
  --m_inUseCount;
  ++m_freeCount;
}

void NyGeHeap::releaseFreeBlocks()
{
  while (m_free)
  {
    Block* block = m_free;
    m_free = block->next;
    nyFree(block);
    --m_freeCount;
  }
}

void nyGeHeapReleaseAll()
{
  for (int i = 0; i < g_registryCount; ++i)
    g_registry[i]->releaseFreeBlocks();
}

// NyArray: the kit's copy-on-write dynamic array and its allocator policies.
//
// An array is one pointer to its first element; a 16-byte header (NyArrayBuffer) lies right in
// front of the elements: reference count, grow length, physical and logical length. Copies
// share the buffer; every writable accessor first makes the buffer private (copy on write),
// read-only accessors never copy. Empty arrays point at one static shared empty buffer, so
// they cost no allocation. The allocator policy says how elements move: NyMemoryAllocator
// moves plain data as bytes and may grow in place, NyObjectsAllocator constructs, copies and
// destroys element by element. Only the reference count is atomic: arrays sharing a buffer
// may live on different threads, but one array object is not for concurrent writers.
//
// Growth: a positive grow length rounds capacities up to a multiple of it; zero or negative
// grows by (minus grow length) percent of the logical length. The shared empty buffer has
// -200 and a new buffer inherits the grow length of the one it replaces, so an array that
// started empty triples its capacity as it grows (1, 3, 9, 27 ...).
//
// Errors: a bad index reports "Invalid Execution." to nyAssert and throws NyError_InvalidIndex;
// allocation failure throws NyError with eOutOfMemory and keeps the old buffer.
#ifndef NY_ARRAY_H
#define NY_ARRAY_H

#include "NyAssert.h"
#include "NyMemory.h"
#include "NyRefCounter.h"
#include "NyTypes.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Error helpers kept out of line so that this header stays light.
[[noreturn]] void nyArrayThrowInvalidIndex();
[[noreturn]] void nyArrayThrowResult(int resultCode);
[[noreturn]] void nyArrayThrowText(const wchar_t* text);
// Reports a bad iterator position of insert; only the first report in the process is passed on.
void nyArrayReportInsertPosition();

#define NY_ARRAY_HEADER_FILE "Kernel/Include/NyArray.h"

// Plain data: moved and copied as bytes, never constructed or destroyed one by one.
template <class T> class NyMemoryAllocator
{
public:
  static constexpr bool useRealloc = true;
  static void copy(T* dst, const T* src, size_t n)
  {
    if (n) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
  }
  static void move(T* dst, T* src, size_t n) { copy(dst, src, n); }
  static void moveOverlapping(T* dst, const T* src, size_t n)
  {
    if (n) std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
  }
  static void constructn(T*, size_t) {}
  static void constructn(T* dst, size_t n, const T& value)
  {
    for (size_t i = 0; i < n; ++i)
      dst[i] = value;
  }
  static void construct(T* dst, const T& value) { *dst = value; }
  static void destroy(T*, size_t) {}
};

// Objects: constructed from their sources first to last, destroyed last to first.
template <class T> class NyObjectsAllocator
{
public:
  static constexpr bool useRealloc = false;
  static void copy(T* dst, const T* src, size_t n)
  {
    for (size_t i = 0; i < n; ++i)
      ::new (static_cast<void*>(dst + i)) T(src[i]);
  }
  static void move(T* dst, T* src, size_t n)
  {
    for (size_t i = 0; i < n; ++i)
      ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
  }
  // Moves n live elements to a possibly overlapping place among live elements.
  static void moveOverlapping(T* dst, T* src, size_t n)
  {
    if (dst < src)
      for (size_t i = 0; i < n; ++i)
        dst[i] = std::move(src[i]);
    else
      for (size_t i = n; i-- > 0;)
        dst[i] = std::move(src[i]);
  }
  static void constructn(T* dst, size_t n)
  {
    for (size_t i = 0; i < n; ++i)
      ::new (static_cast<void*>(dst + i)) T();
  }
  static void constructn(T* dst, size_t n, const T& value)
  {
    for (size_t i = 0; i < n; ++i)
      ::new (static_cast<void*>(dst + i)) T(value);
  }
  static void construct(T* dst, const T& value) { ::new (static_cast<void*>(dst)) T(value); }
  static void destroy(T* p, size_t n)
  {
    while (n--)
      p[n].~T();
  }
};

// Plain data gets the memory policy, everything else the objects policy.
template <class T>
using NyDefaultAllocator =
    typename std::conditional<std::is_trivially_copyable<T>::value, NyMemoryAllocator<T>,
                              NyObjectsAllocator<T>>::type;

// The header in front of every array's elements.
struct NyArrayBuffer
{
  NyRefCounter m_nRefCounter;
  NyInt32 m_nGrowBy;
  NyUInt32 m_nAllocated;
  NyUInt32 m_nLength;

  constexpr NyArrayBuffer(NyInt32 refs, NyInt32 growBy, NyUInt32 allocated, NyUInt32 length)
      : m_nRefCounter(refs), m_nGrowBy(growBy), m_nAllocated(allocated), m_nLength(length)
  {
  }

  // The one empty buffer of all arrays of all element types; never freed.
  static NyArrayBuffer g_empty_array_buffer;

  template <class T> T* data() { return reinterpret_cast<T*>(this + 1); }

  // A new buffer of capacity n with count 1 and logical length 0.
  template <class T> static NyArrayBuffer* allocate(NyUInt32 n, NyInt32 growLength)
  {
    NyUInt64 nLength2Allocate = n;
    NyUInt64 nBytes2Allocate = sizeof(NyArrayBuffer) + nLength2Allocate * sizeof(T);
    if (!(nBytes2Allocate > nLength2Allocate))
    {
      nyAssert("nBytes2Allocate > nLength2Allocate", NY_ARRAY_HEADER_FILE, 766);
      nyArrayThrowResult(9); // eOutOfMemory
    }
    void* block = nyMalloc(static_cast<size_t>(nBytes2Allocate));
    if (!block) nyArrayThrowResult(9);
    return ::new (block) NyArrayBuffer(1, growLength, n, 0);
  }

  // Drops one reference; the last one destroys the elements and frees the block.
  template <class T, class A> void release()
  {
    if (m_nRefCounter.value() == 0) nyAssert("m_nRefCounter", NY_ARRAY_HEADER_FILE, 788);
    if (m_nRefCounter.decrement() == 0 && this != &g_empty_array_buffer)
    {
      A::destroy(data<T>(), m_nLength);
      nyFree(this);
    }
  }
};

template <class T, class A = NyDefaultAllocator<T>> class NyArray
{
public:
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef NyUInt32 size_type;

  NyArray() : m_pData(emptyData()) { buffer()->m_nRefCounter.increment(); }
  // An empty array with its first buffer of the given capacity and grow length.
  explicit NyArray(size_type physicalLength, int growLength = 8)
      : m_pData(NyArrayBuffer::allocate<T>(physicalLength, growLength)->template data<T>())
  {
  }
  NyArray(const NyArray& source) : m_pData(source.m_pData) { buffer()->m_nRefCounter.increment(); }
  NyArray(NyArray&& source) noexcept : m_pData(source.m_pData)
  {
    source.m_pData = emptyData();
    source.buffer()->m_nRefCounter.increment();
  }
  ~NyArray() { buffer()->template release<T, A>(); }

  NyArray& operator=(const NyArray& source)
  {
    if (m_pData != source.m_pData)
    {
      source.buffer()->m_nRefCounter.increment();
      NyArrayBuffer* old = buffer();
      m_pData = source.m_pData;
      old->template release<T, A>();
    }
    return *this;
  }
  NyArray& operator=(NyArray&& source) noexcept
  {
    if (this != &source)
    {
      buffer()->template release<T, A>();
      m_pData = source.m_pData;
      source.m_pData = emptyData();
      source.buffer()->m_nRefCounter.increment();
    }
    return *this;
  }

  // Sizes and state.
  size_type length() const { return buffer()->m_nLength; }
  size_type size() const { return buffer()->m_nLength; }
  size_type logicalLength() const { return buffer()->m_nLength; }
  size_type physicalLength() const { return buffer()->m_nAllocated; }
  int growLength() const { return buffer()->m_nGrowBy; }
  bool isEmpty() const { return length() == 0; }
  bool empty() const { return isEmpty(); }
  bool isShared() const { return buffer()->m_nRefCounter.value() > 1; }
  bool isValid(size_type i) const { return i < length(); }
  void assertValid(size_type i) const
  {
    if (!isValid(i))
    {
      nyAssert("Invalid Execution.", NY_ARRAY_HEADER_FILE, 919);
      nyArrayThrowInvalidIndex();
    }
  }

  // Element access: writable forms copy before write, read-only forms never copy.
  T& operator[](size_type i)
  {
    assertValid(i);
    copyBeforeWrite();
    return m_pData[i];
  }
  const T& operator[](size_type i) const
  {
    assertValid(i);
    return m_pData[i];
  }
  T& at(size_type i) { return (*this)[i]; }
  const T& at(size_type i) const
  {
    assertValid(i);
    return m_pData[i];
  }
  const T& getAt(size_type i) const { return at(i); }
  NyArray& setAt(size_type i, const T& value)
  {
    assertValid(i);
    if (&m_pData[i] != &value)
    {
      T copy(value);
      copyBeforeWrite();
      m_pData[i] = std::move(copy);
    }
    return *this;
  }
  const T& first() const { return at(0); }
  T& first() { return at(0); }
  const T& last() const { return at(length() - 1); }
  T& last() { return at(length() - 1); }

  const T* getPtr() const { return isEmpty() ? nullptr : m_pData; }
  const T* asArrayPtr() const { return getPtr(); }
  T* data()
  {
    if (isEmpty()) return nullptr;
    copyBeforeWrite();
    return m_pData;
  }
  const T* data() const { return getPtr(); }
  iterator begin() { return data(); }
  iterator end()
  {
    if (isEmpty()) return nullptr;
    copyBeforeWrite();
    return m_pData + length();
  }
  const_iterator begin() const { return getPtr(); }
  const_iterator end() const { return isEmpty() ? nullptr : m_pData + length(); }

  // Buffer management.
  void copyBeforeWrite()
  {
    if (isShared()) copyBuffer(physicalLength(), false, false, true);
  }
  NyArray& clear()
  {
    copyBeforeWrite();
    A::destroy(m_pData, length());
    buffer()->m_nLength = 0;
    return *this;
  }
  NyArray& setPhysicalLength(size_type n)
  {
    if (n == 0)
    {
      NyArrayBuffer* old = buffer();
      m_pData = emptyData();
      buffer()->m_nRefCounter.increment();
      old->template release<T, A>();
    }
    else if (n != physicalLength())
      copyBuffer(n, !isShared(), true, true);
    return *this;
  }
  NyArray& reserve(size_type n)
  {
    if (physicalLength() < n) setPhysicalLength(n);
    return *this;
  }
  NyArray& setGrowLength(int growLength)
  {
    if (buffer() != &NyArrayBuffer::g_empty_array_buffer)
    {
      copyBeforeWrite();
      buffer()->m_nGrowBy = growLength;
    }
    return *this;
  }
  NyArray& resize(size_type n)
  {
    size_type len = length();
    if (n > len)
    {
      makeRoom(n);
      A::constructn(m_pData + len, n - len);
    }
    else if (n < len)
      shrinkTo(n);
    buffer()->m_nLength = n;
    return *this;
  }
  NyArray& resize(size_type n, const T& value)
  {
    size_type len = length();
    if (n > len)
    {
      T copy(value);
      makeRoom(n);
      A::constructn(m_pData + len, n - len, copy);
    }
    else if (n < len)
      shrinkTo(n);
    buffer()->m_nLength = n;
    return *this;
  }
  NyArray& setLogicalLength(size_type n) { return resize(n); }

  // Adding elements.
  void push_back(const T& value)
  {
    size_type n = length();
    if (isShared() || n == physicalLength())
    {
      T copy(value); // the value may be an element of this very array
      copyBuffer(n + 1, !isShared(), false, true);
      A::construct(m_pData + n, copy);
    }
    else
      A::construct(m_pData + n, value);
    buffer()->m_nLength = n + 1;
  }
  size_type append(const T& value)
  {
    push_back(value);
    return length() - 1;
  }
  NyArray& append(const NyArray& other)
  {
    if (!other.isEmpty()) insert(end(), other.begin(), other.end());
    return *this;
  }
  NyArray& insertAt(size_type i, const T& value)
  {
    size_type len = length();
    if (i == len)
    {
      push_back(value);
      return *this;
    }
    if (i > len)
    {
      nyAssert("Invalid Execution.", NY_ARRAY_HEADER_FILE, 925);
      nyArrayThrowResult(28); // eInvalidIndex
    }
    insertOne(i, value);
    return *this;
  }
  iterator insert(iterator before, const T& value)
  {
    size_type i = before ? static_cast<size_type>(before - m_pData) : length();
    if (i > length())
    {
      nyArrayReportInsertPosition();
      return end();
    }
    if (i == length())
      push_back(value);
    else
      insertOne(i, value);
    return m_pData + i;
  }
  void insert(iterator before, const_iterator first, const_iterator last)
  {
    bool inside = first >= m_pData && first < m_pData + length();
    if (inside && before < last)
      nyArrayThrowText(L"Inserted iterator range will become invalid while inserting.");
    size_type len = length();
    size_type i = before ? static_cast<size_type>(before - m_pData) : len;
    if (i > len || last < first)
    {
      nyAssert("Invalid Execution.", NY_ARRAY_HEADER_FILE, 925);
      nyArrayThrowResult(5); // eInvalidInput
    }
    if (first == last) return;
    size_type k = static_cast<size_type>(last - first);
    Reallocator realloc(!inside);
    realloc.reallocate(this, len + k);
    if (i == len)
      A::copy(m_pData + len, first, k);
    else
    {
      // Open a gap of k elements at i: the tail moves up, the gap is filled from the range.
      size_type tail = len - i;
      if (tail > k)
      {
        A::move(m_pData + len, m_pData + len - k, k);
        A::moveOverlapping(m_pData + i + k, m_pData + i, tail - k);
        for (size_type j = 0; j < k; ++j)
          m_pData[i + j] = first[j];
      }
      else
      {
        A::move(m_pData + i + k, m_pData + i, tail);
        for (size_type j = 0; j < tail; ++j)
          m_pData[i + j] = first[j];
        A::copy(m_pData + len, first + tail, k - tail);
      }
    }
    buffer()->m_nLength = len + k;
  }

  // Searching.
  bool find(const T& value, size_type& index, size_type start = 0) const
  {
    if (isEmpty()) return false;
    assertValid(start);
    for (size_type i = start, n = length(); i < n; ++i)
      if (m_pData[i] == value)
      {
        index = i;
        return true;
      }
    return false;
  }
  bool contains(const T& value, size_type start = 0) const
  {
    size_type index;
    return find(value, index, start);
  }

  // Removing elements.
  NyArray& removeAt(size_type i)
  {
    assertValid(i);
    return removeSubArray(i, i);
  }
  // Removes the elements from start to end, both included.
  NyArray& removeSubArray(size_type start, size_type endIndex)
  {
    assertValid(start);
    assertValid(endIndex);
    if (endIndex < start) return *this;
    copyBeforeWrite();
    size_type len = length();
    size_type k = endIndex - start + 1;
    A::moveOverlapping(m_pData + start, m_pData + start + k, len - start - k);
    A::destroy(m_pData + len - k, k);
    buffer()->m_nLength = len - k;
    return *this;
  }
  NyArray& removeFirst() { return removeAt(0); }
  NyArray& removeLast() { return removeAt(length() - 1); }
  bool remove(const T& value, size_type start = 0)
  {
    size_type i;
    if (!find(value, i, start)) return false;
    removeAt(i);
    return true;
  }
  iterator erase(iterator where)
  {
    size_type i = static_cast<size_type>(where - m_pData);
    removeAt(i);
    return m_pData + i;
  }
  NyArray& reverse()
  {
    size_type n = length();
    if (n > 1)
    {
      copyBeforeWrite();
      for (size_type i = 0, j = n - 1; i < j; ++i, --j)
        std::swap(m_pData[i], m_pData[j]);
    }
    return *this;
  }
  bool operator==(const NyArray& other) const
  {
    if (length() != other.length()) return false;
    for (size_type i = 0, n = length(); i < n; ++i)
      if (!(m_pData[i] == other.m_pData[i])) return false;
    return true;
  }
  bool operator!=(const NyArray& other) const { return !(*this == other); }

private:
  // Holds one extra reference to a buffer while an insert may still read the old elements.
  class Reallocator
  {
  public:
    explicit Reallocator(bool mayRealloc) : m_bMayRealloc(mayRealloc), m_pHeld(nullptr) {}
    ~Reallocator()
    {
      if (m_pHeld) m_pHeld->template release<T, A>();
    }
    void reallocate(NyArray* array, size_type n)
    {
      if (array->isShared())
        array->copyBuffer(n, false, false, true);
      else if (array->physicalLength() >= n)
        return;
      else if (!m_bMayRealloc)
      {
        if (m_pHeld) m_pHeld->template release<T, A>();
        m_pHeld = array->buffer();
        m_pHeld->m_nRefCounter.increment();
        array->copyBuffer(n, false, false, true);
      }
      else
        array->copyBuffer(n, true, false, true);
    }

  private:
    bool m_bMayRealloc;
    NyArrayBuffer* m_pHeld;
  };

  static T* emptyData() { return NyArrayBuffer::g_empty_array_buffer.data<T>(); }
  NyArrayBuffer* buffer() const
  {
    return reinterpret_cast<NyArrayBuffer*>(const_cast<T*>(m_pData)) - 1;
  }

  void makeRoom(size_type n)
  {
    if (isShared())
      copyBuffer(n, false, false, true);
    else if (physicalLength() < n)
      copyBuffer(n, true, false, true);
  }

  void shrinkTo(size_type n)
  {
    if (isShared())
      copyBuffer(n, false, false, true);
    else
      A::destroy(m_pData + n, length() - n);
  }

  void insertOne(size_type i, const T& value)
  {
    T copy(value);
    size_type len = length();
    Reallocator realloc(true); // the value was copied aside: the old elements may move
    realloc.reallocate(this, len + 1);
    A::move(m_pData + len, m_pData + len - 1, 1);
    A::moveOverlapping(m_pData + i + 1, m_pData + i, len - 1 - i);
    buffer()->m_nLength = len + 1;
    m_pData[i] = std::move(copy);
  }

  // The one routine that changes a buffer's capacity.
  void copyBuffer(size_type len, bool mayUseRealloc, bool forceSize, bool releaseOld)
  {
    NyArrayBuffer* old = buffer();
    NyInt32 g = old->m_nGrowBy;
    size_type logical = old->m_nLength;
    size_type c;
    if (forceSize)
      c = len;
    else if (g > 0)
      c = static_cast<size_type>(g) * ((len + static_cast<size_type>(g) - 1) / g);
    else
    {
      c = logical + (static_cast<size_type>(-g) * logical) / 100;
      if (c < len) c = len;
    }
    size_type n = logical < len ? logical : len;
    if (mayUseRealloc && A::useRealloc && logical != 0)
    {
      NyUInt64 bytes = sizeof(NyArrayBuffer) + static_cast<NyUInt64>(c) * sizeof(T);
      void* block = nyRealloc(old, static_cast<size_t>(bytes),
                              sizeof(NyArrayBuffer) + NyUInt64(old->m_nAllocated) * sizeof(T));
      if (!block) nyArrayThrowResult(9);
      NyArrayBuffer* grown = static_cast<NyArrayBuffer*>(block);
      grown->m_nAllocated = c;
      grown->m_nLength = n;
      m_pData = grown->data<T>();
      return;
    }
    NyArrayBuffer* fresh = NyArrayBuffer::allocate<T>(c, g);
    if (mayUseRealloc)
      A::move(fresh->data<T>(), m_pData, n);
    else
    {
      try
      {
        A::copy(fresh->data<T>(), m_pData, n);
      }
      catch (...)
      {
        nyFree(fresh);
        throw;
      }
    }
    fresh->m_nLength = n;
    m_pData = fresh->data<T>();
    if (releaseOld) old->template release<T, A>();
  }

  T* m_pData;
};

#endif

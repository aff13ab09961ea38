// NyAnsiString: buffers, sharing and copy-on-write of the kit's narrow string.
#include "NyAnsiString.h"

#include "NyArray.h"
#include "NyCharConverter.h"
#include "NyError.h"
#include "NyFormatLength.h"
#include "NyMemory.h"
#include "NyString.h"

#include <cstdio>
#include <cstring>

// The empty buffer carries -1 from the start, so copying from it always takes the path of a
// locked source, which for an empty source gives the empty buffer again.
NyAnsiStringEmpty g_nyEmptyAnsiString = {NyAnsiStringData(-1, 0, 0, 0), {0}};

namespace
{
char upperAscii(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char lowerAscii(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
int safeLength(const char* text)
{
  return text ? static_cast<int>(std::strlen(text)) : 0;
}
} // namespace

// ----- basic buffer operations -----

void NyAnsiString::allocBuffer(int length)
{
  if (length < 0) throw NyError(eInvalidInput);
  if (length == 0)
  {
    init();
    return;
  }
  void* block = nyMalloc(sizeof(NyAnsiStringData) + static_cast<size_t>(length) + 1);
  if (!block) throw NyError(eOutOfMemory);
  NyAnsiStringData* data = ::new (block) NyAnsiStringData(1, length, length, 0);
  data->data()[length] = 0;
  m_pchData = data->data();
}

void NyAnsiString::release(NyAnsiStringData* data)
{
  if (data == &g_nyEmptyAnsiString.header) return;
  if (data->nRefCount.decrementFrom() <= 1) nyFree(data);
}

void NyAnsiString::release()
{
  if (!usesEmpty()) release(getData());
  init();
}

void NyAnsiString::copyBeforeWrite()
{
  NyAnsiStringData* data = getData();
  if (data->nRefCount.value() > 1)
  {
    NyAnsiString copy;
    copy.allocBuffer(data->nDataLength);
    std::memcpy(copy.m_pchData, m_pchData, static_cast<size_t>(data->nDataLength) + 1);
    copy.getData()->codePage = data->codePage;
    release(data);
    m_pchData = copy.m_pchData;
    copy.init();
  }
}

void NyAnsiString::allocBeforeWrite(int length)
{
  NyAnsiStringData* data = getData();
  if (data->nRefCount.value() > 1 || length > data->nCapacity)
  {
    release();
    allocBuffer(length);
  }
}

void NyAnsiString::assignCopy(int length, const char* bytes)
{
  allocBeforeWrite(length);
  if (length == 0 && usesEmpty()) return;
  std::memcpy(m_pchData, bytes, static_cast<size_t>(length));
  getData()->nDataLength = length;
  m_pchData[length] = 0;
}

void NyAnsiString::concatCopy(int len1, const char* bytes1, int len2, const char* bytes2)
{
  int total = len1 + len2;
  if (total == 0) return;
  allocBuffer(total);
  std::memcpy(m_pchData, bytes1, static_cast<size_t>(len1));
  std::memcpy(m_pchData + len1, bytes2, static_cast<size_t>(len2));
}

void NyAnsiString::concatInPlace(int length, const char* bytes)
{
  if (length == 0) return;
  NyAnsiStringData* data = getData();
  if (data->nRefCount.value() > 1 || usesEmpty() || data->nDataLength + length > data->nCapacity)
  {
    NyAnsiString joined;
    joined.concatCopy(data->nDataLength, m_pchData, length, bytes);
    release(data);
    m_pchData = joined.m_pchData;
    joined.init();
  }
  else
  {
    std::memcpy(m_pchData + data->nDataLength, bytes, static_cast<size_t>(length));
    data->nDataLength += length;
    m_pchData[data->nDataLength] = 0;
  }
}

void NyAnsiString::allocCopy(NyAnsiString& dest, int count, int start, int extra) const
{
  int total = count + extra;
  if (total == 0)
  {
    dest.release();
    return;
  }
  NyAnsiString fresh;
  fresh.allocBuffer(total);
  std::memcpy(fresh.m_pchData, m_pchData + start, static_cast<size_t>(count));
  fresh.getData()->nDataLength = count;
  fresh.m_pchData[count] = 0;
  fresh.getData()->codePage = getData()->codePage;
  dest = static_cast<NyAnsiString&&>(fresh);
}

// ----- construction and assignment -----

NyAnsiString::NyAnsiString(const char* text) : NyAnsiString(text, safeLength(text)) {}

NyAnsiString::NyAnsiString(char ch, int count) : m_pchData(g_nyEmptyAnsiString.zero)
{
  if (count > 0)
  {
    allocBuffer(count);
    std::memset(m_pchData, ch, static_cast<size_t>(count));
  }
}

NyAnsiString::NyAnsiString(const char* bytes, int length) : m_pchData(g_nyEmptyAnsiString.zero)
{
  if (length > 0 && bytes)
  {
    allocBuffer(length);
    std::memcpy(m_pchData, bytes, static_cast<size_t>(length));
  }
  else if (length < 0)
    throw NyError(eInvalidInput);
}

NyAnsiString::NyAnsiString(const char* text, NyCodePageId codePage)
    : NyAnsiString(text, safeLength(text), codePage)
{
}

NyAnsiString::NyAnsiString(const char* bytes, int length, NyCodePageId codePage)
    : NyAnsiString(bytes, length)
{
  if (!usesEmpty()) getData()->codePage = codePage;
}

NyAnsiString::NyAnsiString(const NyAnsiString& source) : m_pchData(g_nyEmptyAnsiString.zero)
{
  NyAnsiStringData* data = source.getData();
  if (data->nRefCount.value() >= 0)
  {
    data->nRefCount.increment();
    m_pchData = source.m_pchData;
  }
  else if (data->nDataLength > 0)
  {
    allocBuffer(data->nDataLength);
    std::memcpy(m_pchData, source.m_pchData, static_cast<size_t>(data->nDataLength));
  }
}

NyAnsiString::NyAnsiString(NyAnsiString&& source) noexcept : m_pchData(source.m_pchData)
{
  source.init();
}

NyAnsiString::NyAnsiString(const NyString& text, NyCodePageId codePage)
    : m_pchData(g_nyEmptyAnsiString.zero)
{
  const NyAnsiString& cached = text.narrowCopy();
  if (!cached.isEmpty() &&
      (cached.codePage() == 0 || cached.codePage() == codePage || codePage == 0))
  {
    *this = cached;
    return;
  }
  int length = text.getLength();
  if (length == 0) return;
  NyArray<char> bytes(static_cast<NyUInt32>(2 * length + 2), 8);
  nyWideToMultiByte(codePage, text.c_str(), length, bytes);
  const char* p = bytes.getPtr();
  int n = p ? static_cast<int>(std::strlen(p)) : 0;
  if (n)
  {
    allocBuffer(n);
    std::memcpy(m_pchData, p, static_cast<size_t>(n));
    getData()->codePage = codePage;
  }
}

NyAnsiString::~NyAnsiString()
{
  if (!usesEmpty()) release(getData());
}

NyAnsiString& NyAnsiString::operator=(const NyAnsiString& source)
{
  if (m_pchData == source.m_pchData) return *this;
  NyAnsiStringData* own = getData();
  NyAnsiStringData* other = source.getData();
  if ((own->nRefCount.value() < 0 && !usesEmpty()) || other->nRefCount.value() < 0)
    assignCopy(other->nDataLength, source.m_pchData);
  else
  {
    other->nRefCount.increment();
    release();
    m_pchData = source.m_pchData;
  }
  return *this;
}

NyAnsiString& NyAnsiString::operator=(NyAnsiString&& source) noexcept
{
  if (this != &source)
  {
    if (getData()->nRefCount.value() < 0 && !usesEmpty())
    {
      // A locked buffer keeps its identity: take the bytes.
      *this = static_cast<const NyAnsiString&>(source);
      return *this;
    }
    release();
    m_pchData = source.m_pchData;
    source.init();
  }
  return *this;
}

NyAnsiString& NyAnsiString::operator=(const char* text)
{
  assignCopy(safeLength(text), text ? text : "");
  return *this;
}

NyAnsiString& NyAnsiString::operator=(char ch)
{
  assignCopy(1, &ch);
  return *this;
}

NyAnsiString& NyAnsiString::operator=(const NyString& text)
{
  const NyAnsiString& cached = text.narrowCopy();
  if (!cached.isEmpty())
  {
    if (&cached != this) *this = cached;
    return *this;
  }
  int length = text.getLength();
  NyArray<char> bytes(static_cast<NyUInt32>(2 * length + 2), 8);
  nyWideToMultiByte(CP_CURRENT, text.c_str(), length, bytes);
  const char* p = bytes.getPtr();
  int n = p ? static_cast<int>(std::strlen(p)) : 0;
  assignCopy(n, p ? p : "");
  return *this;
}

void NyAnsiString::setCodePage(NyCodePageId codePage)
{
  if (usesEmpty())
  {
    allocBuffer(1);
    getData()->nDataLength = 0;
    m_pchData[0] = 0;
  }
  getData()->codePage = codePage;
}

int NyAnsiString::compare(const char* text) const
{
  return std::strcmp(m_pchData, text ? text : "");
}

int NyAnsiString::iCompare(const char* text) const
{
  return nyStricmp(m_pchData, text ? text : "");
}

// ----- appending -----

NyAnsiString& NyAnsiString::operator+=(const char* text)
{
  concatInPlace(safeLength(text), text);
  return *this;
}

NyAnsiString& NyAnsiString::operator+=(const NyAnsiString& text)
{
  if (&text == this)
  {
    NyAnsiString copy(text);
    concatInPlace(copy.getLength(), copy.m_pchData);
  }
  else
    concatInPlace(text.getLength(), text.m_pchData);
  return *this;
}

NyAnsiString& NyAnsiString::operator+=(char ch)
{
  NyAnsiStringData* data = getData();
  if (!usesEmpty() && data->nRefCount.value() <= 1 && data->nDataLength < data->nCapacity)
  {
    m_pchData[data->nDataLength++] = ch;
    m_pchData[data->nDataLength] = 0;
    return *this;
  }
  NyInt32 codePage = data->codePage;
  NyAnsiString joined;
  joined.concatCopy(data->nDataLength, m_pchData, 1, &ch);
  joined.getData()->codePage = codePage;
  *this = static_cast<NyAnsiString&&>(joined);
  return *this;
}

NyAnsiString operator+(const NyAnsiString& a, const NyAnsiString& b)
{
  NyAnsiString s;
  s.concatCopy(a.getLength(), a.m_pchData, b.getLength(), b.m_pchData);
  return s;
}

NyAnsiString operator+(const NyAnsiString& a, char ch)
{
  NyAnsiString s;
  s.concatCopy(a.getLength(), a.m_pchData, 1, &ch);
  return s;
}

NyAnsiString operator+(char ch, const NyAnsiString& b)
{
  NyAnsiString s;
  s.concatCopy(1, &ch, b.getLength(), b.m_pchData);
  return s;
}

NyAnsiString operator+(const NyAnsiString& a, const char* b)
{
  NyAnsiString s;
  s.concatCopy(a.getLength(), a.m_pchData, safeLength(b), b);
  return s;
}

NyAnsiString operator+(const char* a, const NyAnsiString& b)
{
  NyAnsiString s;
  s.concatCopy(safeLength(a), a, b.getLength(), b.m_pchData);
  return s;
}

// ----- searching -----

int NyAnsiString::find(char ch, int start) const
{
  int length = getLength();
  if (start < 0) start = 0;
  if (start >= length) return -1;
  const void* hit = std::memchr(m_pchData + start, ch, static_cast<size_t>(length - start));
  return hit ? static_cast<int>(static_cast<const char*>(hit) - m_pchData) : -1;
}

int NyAnsiString::find(const char* text, int start) const
{
  if (start < 0) start = 0;
  if (start > getLength()) return -1;
  const char* hit = std::strstr(m_pchData + start, text ? text : "");
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int NyAnsiString::reverseFind(char ch) const
{
  const char* hit = std::strrchr(m_pchData, ch);
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int NyAnsiString::findOneOf(const char* set) const
{
  const char* hit = std::strpbrk(m_pchData, set ? set : "");
  return hit ? static_cast<int>(hit - m_pchData) : -1;
}

// ----- extraction -----

NyAnsiString NyAnsiString::mid(int first, int count) const
{
  int length = getLength();
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first > length) return NyAnsiString();
  if (count > length - first) count = length - first;
  if (first == 0 && count == length) return *this;
  NyAnsiString result;
  allocCopy(result, count, first, 0);
  return result;
}

NyAnsiString NyAnsiString::mid(int first) const
{
  return mid(first, getLength() - first);
}

NyAnsiString NyAnsiString::left(int count) const
{
  if (count < 0) count = 0;
  if (count >= getLength()) return *this;
  NyAnsiString result;
  allocCopy(result, count, 0, 0);
  return result;
}

NyAnsiString NyAnsiString::right(int count) const
{
  if (count < 0) count = 0;
  int length = getLength();
  if (count >= length) return *this;
  NyAnsiString result;
  allocCopy(result, count, length - count, 0);
  return result;
}

NyAnsiString NyAnsiString::spanIncluding(const char* set) const
{
  return left(static_cast<int>(std::strspn(m_pchData, set ? set : "")));
}

NyAnsiString NyAnsiString::spanExcluding(const char* set) const
{
  return left(static_cast<int>(std::strcspn(m_pchData, set ? set : "")));
}

// ----- changing in place -----

void NyAnsiString::empty()
{
  if (isEmpty() && usesEmpty()) return;
  if (getData()->nRefCount.value() < 0)
    *this = "";
  else
    release();
}

void NyAnsiString::setAt(int index, char ch)
{
  copyBeforeWrite();
  m_pchData[index] = ch;
}

int NyAnsiString::insert(int index, char ch)
{
  return insert(index, NyAnsiString(&ch, 1).c_str());
}

int NyAnsiString::insert(int index, const char* text)
{
  int add = safeLength(text);
  if (add == 0) return getLength();
  copyBeforeWrite();
  NyAnsiStringData* data = getData();
  int length = data->nDataLength;
  if (index < 0) index = 0;
  if (index > length) index = length;
  int total = length + add;
  if (usesEmpty() || total > data->nCapacity)
  {
    NyAnsiString grown;
    grown.allocBuffer(total);
    std::memcpy(grown.m_pchData, m_pchData, static_cast<size_t>(length) + 1);
    grown.getData()->codePage = data->codePage;
    grown.getData()->nDataLength = length;
    *this = static_cast<NyAnsiString&&>(grown);
    data = getData();
  }
  std::memmove(m_pchData + index + add, m_pchData + index, static_cast<size_t>(length - index) + 1);
  std::memcpy(m_pchData + index, text, static_cast<size_t>(add));
  data->nDataLength = total;
  return total;
}

int NyAnsiString::deleteChars(int index, int count)
{
  if (index < 0) index = 0;
  int length = getLength();
  if (count <= 0 || index >= length) return length;
  if (count > length - index) count = length - index;
  copyBeforeWrite();
  std::memmove(m_pchData + index, m_pchData + index + count,
               static_cast<size_t>(length - index - count) + 1);
  getData()->nDataLength = length - count;
  return length - count;
}

int NyAnsiString::replace(char oldCh, char newCh)
{
  if (oldCh == newCh) return 0;
  int count = 0;
  for (int i = 0, n = getLength(); i < n; ++i)
    if (m_pchData[i] == oldCh)
    {
      if (count++ == 0) copyBeforeWrite();
      m_pchData[i] = newCh;
    }
  return count;
}

int NyAnsiString::replace(const char* oldText, const char* newText)
{
  int oldLen = safeLength(oldText);
  if (oldLen == 0) return 0;
  int newLen = safeLength(newText);
  int length = getLength();
  int count = 0;
  for (const char* p = std::strstr(m_pchData, oldText); p; p = std::strstr(p + oldLen, oldText))
    ++count;
  if (count == 0) return 0;
  int total = length + (newLen - oldLen) * count;
  NyAnsiString result;
  result.allocBuffer(total);
  char* out = result.m_pchData;
  const char* in = m_pchData;
  for (const char* p = std::strstr(in, oldText); p; p = std::strstr(in, oldText))
  {
    std::memcpy(out, in, static_cast<size_t>(p - in));
    out += p - in;
    if (newLen) std::memcpy(out, newText, static_cast<size_t>(newLen));
    out += newLen;
    in = p + oldLen;
  }
  std::memcpy(out, in, static_cast<size_t>(m_pchData + length - in));
  if (!result.usesEmpty())
  {
    result.m_pchData[total] = 0;
    result.getData()->codePage = getData()->codePage;
  }
  if (getData()->nRefCount.value() == 1 && total <= getData()->nCapacity)
  {
    std::memcpy(m_pchData, result.m_pchData, static_cast<size_t>(total) + 1);
    getData()->nDataLength = total;
  }
  else
    *this = static_cast<NyAnsiString&&>(result);
  return count;
}

void NyAnsiString::remove(char ch)
{
  if (find(ch) < 0) return;
  copyBeforeWrite();
  char* out = m_pchData;
  int length = getLength();
  for (int i = 0; i < length; ++i)
    if (m_pchData[i] != ch) *out++ = m_pchData[i];
  *out = 0;
  getData()->nDataLength = static_cast<int>(out - m_pchData);
}

NyAnsiString& NyAnsiString::trimRight()
{
  return trimRight(' ');
}

NyAnsiString& NyAnsiString::trimLeft()
{
  return trimLeft(' ');
}

NyAnsiString& NyAnsiString::trimRight(char ch)
{
  char set[2] = {ch, 0};
  if (ch == 0) return *this;
  return trimRight(set);
}

NyAnsiString& NyAnsiString::trimLeft(char ch)
{
  char set[2] = {ch, 0};
  if (ch == 0) return *this;
  return trimLeft(set);
}

NyAnsiString& NyAnsiString::trimRight(const char* set)
{
  if (!set || !*set) return *this;
  int length = getLength();
  int n = length;
  while (n > 0 && std::strchr(set, m_pchData[n - 1]))
    --n;
  if (n != length)
  {
    copyBeforeWrite();
    m_pchData[n] = 0;
    getData()->nDataLength = n;
  }
  return *this;
}

NyAnsiString& NyAnsiString::trimLeft(const char* set)
{
  if (!set || !*set) return *this;
  int length = getLength();
  int n = 0;
  while (n < length && std::strchr(set, m_pchData[n]))
    ++n;
  if (n)
  {
    copyBeforeWrite();
    std::memmove(m_pchData, m_pchData + n, static_cast<size_t>(length - n) + 1);
    getData()->nDataLength = length - n;
  }
  return *this;
}

NyAnsiString& NyAnsiString::makeUpper()
{
  copyBeforeWrite();
  for (int i = 0, n = getLength(); i < n; ++i)
    m_pchData[i] = upperAscii(m_pchData[i]);
  return *this;
}

NyAnsiString& NyAnsiString::makeLower()
{
  copyBeforeWrite();
  for (int i = 0, n = getLength(); i < n; ++i)
    m_pchData[i] = lowerAscii(m_pchData[i]);
  return *this;
}

NyAnsiString& NyAnsiString::makeReverse()
{
  copyBeforeWrite();
  for (int i = 0, j = getLength() - 1; i < j; ++i, --j)
  {
    char c = m_pchData[i];
    m_pchData[i] = m_pchData[j];
    m_pchData[j] = c;
  }
  return *this;
}

// ----- direct buffer access -----

char* NyAnsiString::getBuffer(int minLength)
{
  NyAnsiStringData* data = getData();
  if (data->nRefCount.value() > 1 || minLength > data->nCapacity || usesEmpty())
  {
    int length = data->nDataLength;
    int capacity = minLength > length ? minLength : length;
    if (capacity == 0) capacity = 1; // the empty buffer is never written through
    NyAnsiString fresh;
    fresh.allocBuffer(capacity);
    std::memcpy(fresh.m_pchData, m_pchData, static_cast<size_t>(length) + 1);
    fresh.getData()->nDataLength = length;
    fresh.getData()->codePage = data->codePage;
    release(data);
    m_pchData = fresh.m_pchData;
    fresh.init();
  }
  return m_pchData;
}

char* NyAnsiString::getBufferSetLength(int length)
{
  getBuffer(length);
  getData()->nDataLength = length;
  getData()->codePage = 0;
  m_pchData[length] = 0;
  return m_pchData;
}

void NyAnsiString::releaseBuffer(int newLength)
{
  if (usesEmpty()) return;
  copyBeforeWrite();
  int zeroAt = static_cast<int>(std::strlen(m_pchData));
  if (newLength == -1 || newLength > zeroAt) newLength = zeroAt;
  getData()->nDataLength = newLength;
  m_pchData[newLength] = 0;
}

char* NyAnsiString::lockBuffer()
{
  char* p = getBuffer(0);
  getData()->nRefCount = -1;
  return p;
}

void NyAnsiString::unlockBuffer()
{
  if (!usesEmpty()) getData()->nRefCount = 1;
}

void NyAnsiString::freeExtra()
{
  NyAnsiStringData* data = getData();
  if (usesEmpty() || data->nCapacity <= data->nDataLength) return;
  NyAnsiString exact;
  allocCopy(exact, data->nDataLength, 0, 0);
  *this = static_cast<NyAnsiString&&>(exact);
}

// ----- formatting -----

NyAnsiString& NyAnsiString::format(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

NyAnsiString& NyAnsiString::formatV(const char* fmt, va_list args)
{
  int estimate = nyFormatLengthNarrow(fmt, args, 1);
  NyInt32 codePage = getData()->codePage;
  char* buffer = getBuffer(estimate);
  va_list copy;
  va_copy(copy, args);
  int written = std::vsnprintf(buffer, static_cast<size_t>(estimate) + 1, fmt ? fmt : "", copy);
  va_end(copy);
  if (written < 0) buffer[0] = 0;
  releaseBuffer(-1);
  if (!usesEmpty()) getData()->codePage = codePage;
  return *this;
}

// ----- ASCII-only case-insensitive comparisons -----

int nyChrICmp(char a, char b)
{
  unsigned char x = static_cast<unsigned char>(upperAscii(a));
  unsigned char y = static_cast<unsigned char>(upperAscii(b));
  return x < y ? -1 : (x > y ? 1 : 0);
}

int nyWchrICmp(wchar_t a, wchar_t b)
{
  if (a >= L'a' && a <= L'z') a = a - L'a' + L'A';
  if (b >= L'a' && b <= L'z') b = b - L'a' + L'A';
  return a < b ? -1 : (a > b ? 1 : 0);
}

int nyStricmp(const char* a, const char* b)
{
  for (;; ++a, ++b)
  {
    int r = nyChrICmp(*a, *b);
    if (r != 0 || *a == 0) return r;
  }
}

int nyWcsicmp(const wchar_t* a, const wchar_t* b)
{
  for (;; ++a, ++b)
  {
    int r = nyWchrICmp(*a, *b);
    if (r != 0 || *a == 0) return r;
  }
}

int nyWcsnicmp(const wchar_t* a, const wchar_t* b, int count)
{
  for (; count > 0; --count, ++a, ++b)
  {
    int r = nyWchrICmp(*a, *b);
    if (r != 0 || *a == 0) return r;
  }
  return 0;
}

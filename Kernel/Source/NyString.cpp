// NyString: blocks, sharing, copy-on-write and the operations of the kit's wide string.
#include "NyString.h"

#include "NyArray.h"
#include "NyAssert.h"
#include "NyCaseMap.h"
#include "NyCharConverter.h"
#include "NyError.h"
#include "NyFormatLength.h"
#include "NyMemory.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>

namespace
{
wchar_t g_emptyWide[1] = {0};
wchar_t g_emptyLiteral[1] = {0};

int wideLength(const wchar_t* text)
{
  return text ? static_cast<int>(std::wcslen(text)) : 0;
}

// A block of `length` characters (a buffer of length + 1) with count 1.
NyStringData* newBlock(int length)
{
  if (length < 0) throw NyError(eInvalidInput);
  wchar_t* buffer =
      static_cast<wchar_t*>(nyMalloc((static_cast<size_t>(length) + 1) * sizeof(wchar_t)));
  if (!buffer) throw NyError(eOutOfMemory);
  NyStringData* data;
  try
  {
    data = new NyStringData(1, length, length, buffer);
  }
  catch (...)
  {
    nyFree(buffer);
    throw;
  }
  buffer[length] = 0;
  return data;
}
} // namespace

NyStringData g_nyEmptyStringData(-1, 0, 0, g_emptyWide);
const NyString NyString::emptyString;

// ----- blocks -----

void NyString::allocBuffer(int length, bool force)
{
  if (length < 0) throw NyError(eInvalidInput);
  if (length == 0 && !force)
  {
    m_pData = &g_nyEmptyStringData;
    return;
  }
  if (length == 0)
  {
    m_pData = new NyStringData(1, 0, 0, nullptr);
    return;
  }
  m_pData = newBlock(length);
}

void NyString::release(NyStringData* data)
{
  if (data == &g_nyEmptyStringData || data->nRefCount.value() == -2) return;
  if (data->nRefCount.decrementFrom() <= 1)
  {
    nyFree(data->pWideText);
    delete data;
  }
}

void NyString::release()
{
  release(m_pData);
  m_pData = &g_nyEmptyStringData;
}

void NyString::moveTo(NyStringData* data)
{
  NyStringData* old = m_pData;
  m_pData = data;
  release(old);
}

void NyString::syncWide() const
{
  NyStringData* data = m_pData;
  if (data->pWideText) return;
  const NyAnsiString& narrow = data->pNarrowCopy;
  NyArray<wchar_t> wide;
  nyMultiByteToWide(narrow.codePage(), narrow.c_str(), narrow.getLength(), wide);
  int count = wide.length() ? static_cast<int>(wide.length()) - 1 : 0;
  wchar_t* buffer =
      static_cast<wchar_t*>(nyMalloc((static_cast<size_t>(count) + 1) * sizeof(wchar_t)));
  if (!buffer) throw NyError(eOutOfMemory);
  if (count) std::wmemcpy(buffer, wide.getPtr(), static_cast<size_t>(count));
  buffer[count] = 0;
  data->nDataLength = count;
  data->nCapacity = count;
  data->pWideText = buffer;
}

void NyString::copyBeforeWrite()
{
  if (isStatic())
  {
    NyStringData* fresh = newBlock(m_pData->nDataLength);
    std::wmemcpy(fresh->pWideText, m_pData->pWideText, static_cast<size_t>(m_pData->nDataLength));
    m_pData = fresh; // static data is never released
    return;
  }
  syncWide();
  if (m_pData->nRefCount.value() > 1)
  {
    int length = m_pData->nDataLength;
    NyStringData* fresh = newBlock(length);
    std::wmemcpy(fresh->pWideText, m_pData->pWideText, static_cast<size_t>(length));
    moveTo(fresh);
  }
  else if (!usesEmpty())
    m_pData->pNarrowCopy.empty();
}

void NyString::assignCopy(int length, const wchar_t* text)
{
  NyStringData* data = m_pData;
  bool owned = !usesEmpty() && !isStatic() &&
               (data->nRefCount.value() == 1 || data->nRefCount.value() == -1);
  if (owned && data->pWideText && data->nCapacity >= length)
  {
    std::wmemmove(data->pWideText, text, static_cast<size_t>(length));
    data->pWideText[length] = 0;
    data->nDataLength = length;
    data->pNarrowCopy.empty();
    return;
  }
  if (length == 0)
  {
    if (!isStatic()) release(data);
    m_pData = &g_nyEmptyStringData;
    return;
  }
  NyStringData* fresh = newBlock(length);
  std::wmemcpy(fresh->pWideText, text, static_cast<size_t>(length));
  m_pData = fresh;
  release(data);
}

void NyString::concatCopy(int len1, const wchar_t* text1, int len2, const wchar_t* text2)
{
  int total = len1 + len2;
  NyStringData* data = total ? newBlock(total) : &g_nyEmptyStringData;
  if (total)
  {
    if (len1) std::wmemcpy(data->pWideText, text1, static_cast<size_t>(len1));
    if (len2) std::wmemcpy(data->pWideText + len1, text2, static_cast<size_t>(len2));
  }
  moveTo(data);
}

void NyString::appendChars(int n, const wchar_t* text)
{
  if (n == 0) return;
  syncWide();
  NyStringData* data = m_pData;
  int length = data->nDataLength;
  if (!usesEmpty() && !isStatic() && data->nRefCount.value() <= 1 && data->nCapacity >= length + n)
  {
    std::wmemmove(data->pWideText + length, text, static_cast<size_t>(n));
    data->nDataLength = length + n;
    data->pWideText[length + n] = 0;
    data->pNarrowCopy.empty();
    return;
  }
  NyStringData* fresh = newBlock(length + n);
  std::wmemcpy(fresh->pWideText, data->pWideText, static_cast<size_t>(length));
  std::wmemcpy(fresh->pWideText + length, text, static_cast<size_t>(n));
  if (isStatic())
    m_pData = fresh;
  else
    moveTo(fresh);
}

void NyString::takeNarrow(const NyAnsiString& text)
{
  allocBuffer(0, true);
  m_pData->pNarrowCopy = text;
}

// ----- construction and assignment -----

NyString::NyString(const wchar_t* text) : m_pData(&g_nyEmptyStringData)
{
  int length = wideLength(text);
  if (length)
  {
    allocBuffer(length);
    std::wmemcpy(m_pData->pWideText, text, static_cast<size_t>(length));
  }
}

NyString::NyString(const wchar_t* text, int length) : m_pData(&g_nyEmptyStringData)
{
  if (length < 0) throw NyError(eInvalidInput);
  if (length)
  {
    allocBuffer(length);
    std::wmemcpy(m_pData->pWideText, text, static_cast<size_t>(length));
  }
}

NyString::NyString(wchar_t ch, int count) : m_pData(&g_nyEmptyStringData)
{
  if (count > 0)
  {
    allocBuffer(count);
    std::wmemset(m_pData->pWideText, ch, static_cast<size_t>(count));
  }
}

NyString::NyString(const char* text, NyCodePageId codePage) : m_pData(&g_nyEmptyStringData)
{
  if (text) takeNarrow(NyAnsiString(text, codePage));
}

NyString::NyString(const char* text, int length, NyCodePageId codePage)
    : m_pData(&g_nyEmptyStringData)
{
  if (text) takeNarrow(NyAnsiString(text, length, codePage));
}

NyString::NyString(const NyAnsiString& text) : m_pData(&g_nyEmptyStringData)
{
  if (!text.isEmpty()) takeNarrow(text);
}

NyString::NyString(const char16_t* text) : m_pData(&g_nyEmptyStringData)
{
  *this = text;
}

NyString::NyString(const NyString& other) : m_pData(&g_nyEmptyStringData)
{
  NyStringData* data = other.m_pData;
  if (data->nRefCount.value() >= 0)
  {
    data->nRefCount.increment();
    m_pData = data;
  }
  else if (!other.isEmpty())
  {
    other.syncWide();
    assignCopy(data->nDataLength, data->pWideText);
  }
}

NyString::NyString(NyString&& other) noexcept : m_pData(&g_nyEmptyStringData)
{
  if (other.m_pData->nRefCount.value() >= 0)
  {
    m_pData = other.m_pData;
    other.m_pData = &g_nyEmptyStringData;
  }
  else if (other.m_pData->nDataLength > 0 || other.m_pData->pWideText == nullptr)
  {
    // Static or locked data is never handed over: copy it (may throw only on exhaustion).
    other.syncWide();
    assignCopy(other.m_pData->nDataLength, other.m_pData->pWideText);
  }
}

NyString::~NyString()
{
  release(m_pData);
}

NyString& NyString::operator=(const NyString& other)
{
  if (m_pData == other.m_pData) return *this;
  NyStringData* source = other.m_pData;
  if (isStatic()) m_pData = &g_nyEmptyStringData;
  NyInt32 targetCount = m_pData->nRefCount.value();
  NyInt32 sourceCount = source->nRefCount.value();
  if ((targetCount == -1 && !usesEmpty()) || sourceCount < 0)
  {
    other.syncWide();
    assignCopy(source->nDataLength, source->pWideText);
    return *this;
  }
  source->nRefCount.increment();
  moveTo(source);
  return *this;
}

NyString& NyString::operator=(NyString&& other) noexcept
{
  if (this == &other || m_pData == other.m_pData) return *this;
  bool targetLocked = m_pData->nRefCount.value() == -1 && !usesEmpty();
  if (isStatic() || targetLocked || other.m_pData->nRefCount.value() < 0)
    return *this = static_cast<const NyString&>(other);
  moveTo(other.m_pData);
  other.m_pData = &g_nyEmptyStringData;
  return *this;
}

NyString& NyString::operator=(const wchar_t* text)
{
  if (isStatic())
  {
    // Static data is re-pointed, not copied: the caller keeps the text alive.
    m_pData->pWideText = text ? const_cast<wchar_t*>(text) : g_emptyLiteral;
    m_pData->nDataLength = wideLength(text);
    return *this;
  }
  assignCopy(wideLength(text), text ? text : L"");
  return *this;
}

NyString& NyString::operator=(wchar_t ch)
{
  if (isStatic()) m_pData = &g_nyEmptyStringData;
  assignCopy(1, &ch);
  return *this;
}

NyString& NyString::operator=(const char* text)
{
  return *this = NyString(text, CP_CURRENT);
}

NyString& NyString::operator=(const NyAnsiString& text)
{
  return *this = NyString(text);
}

NyString& NyString::operator=(const char16_t* text)
{
  int length = 0;
  if (text)
    while (text[length])
      ++length;
  NyString result;
  if (length)
  {
    result.allocBuffer(length);
    for (int i = 0; i < length; ++i)
      result.m_pData->pWideText[i] = static_cast<wchar_t>(text[i]);
  }
  return *this = result;
}

// ----- reading -----

NyStringData* NyString::getData() const
{
  if (m_pData == nullptr) nyAssert("m_pData!= NULL", "Kernel/Include/NyString", 1116);
  syncWide();
  return m_pData;
}

int NyString::getLength() const
{
  syncWide();
  return m_pData->nDataLength;
}

bool NyString::isEmpty() const
{
  if (m_pData->pWideText) return m_pData->nDataLength == 0;
  return m_pData->pNarrowCopy.isEmpty();
}

const wchar_t* NyString::c_str() const
{
  syncWide();
  return m_pData->pWideText;
}

wchar_t NyString::getAt(int charIndex) const
{
  syncWide();
  if (!(charIndex >= 0)) nyAssert("charIndex >= 0", "Kernel/Include/NyString", 165);
  if (!(charIndex < getData()->nDataLength))
    nyAssert("charIndex < getData()->nDataLength", "Kernel/Include/NyString", 166);
  return m_pData->pWideText[charIndex];
}

NyString::operator const char*() const
{
  syncWide();
  if (m_pData->nDataLength == 0) return "";
  NyAnsiString& cached = m_pData->pNarrowCopy;
  NyCodePageId current = nyResolveCodePage(CP_CURRENT);
  if (!cached.isEmpty() &&
      (cached.codePage() == 0 || cached.codePage() == CP_CURRENT || cached.codePage() == current))
    return cached.c_str();
  cached = NyAnsiString(*this, CP_CURRENT);
  return cached.c_str();
}

int NyString::getAnsiLength() const
{
  const char* narrow = *this;
  return static_cast<int>(std::strlen(narrow));
}

int NyString::compare(const wchar_t* text) const
{
  return std::wcscmp(c_str(), text ? text : L"");
}

int NyString::compare(const char* text) const
{
  const char* narrow = *this;
  return std::strcmp(narrow, text ? text : "");
}

int NyString::iCompare(const wchar_t* text) const
{
  return wcscasecmp(c_str(), text ? text : L"");
}

// ----- substrings -----

NyString NyString::mid(int first, int count) const
{
  int length = getLength();
  bool fromStart = first <= 0;
  if (first < 0) first = 0;
  if (first > length) return emptyString;
  if (count < 0) count = 0;
  if (count > length - first) count = length - first;
  if (fromStart && count == length) return *this;
  return NyString(m_pData->pWideText + first, count);
}

NyString NyString::mid(int first) const
{
  return mid(first, getLength() - first);
}

NyString NyString::left(int count) const
{
  if (count < 0) count = 0;
  if (count < getLength()) return NyString(m_pData->pWideText, count);
  return *this;
}

NyString NyString::right(int count) const
{
  if (count < 0) count = 0;
  int length = getLength();
  if (count < length) return NyString(m_pData->pWideText + length - count, count);
  return *this;
}

NyString NyString::spanIncluding(const wchar_t* set) const
{
  return left(static_cast<int>(std::wcsspn(c_str(), set ? set : L"")));
}

NyString NyString::spanExcluding(const wchar_t* set) const
{
  return left(static_cast<int>(std::wcscspn(c_str(), set ? set : L"")));
}

// ----- searching -----

int NyString::find(wchar_t ch, int start) const
{
  int length = getLength();
  if (start < 0) start = 0;
  if (start >= length) return -1;
  const wchar_t* hit = std::wcschr(m_pData->pWideText + start, ch);
  return hit ? static_cast<int>(hit - m_pData->pWideText) : -1;
}

int NyString::find(const wchar_t* sub, int start) const
{
  int length = getLength();
  if (start < 0) start = 0;
  if (start > length) return -1;
  const wchar_t* hit = std::wcsstr(m_pData->pWideText + start, sub ? sub : L"");
  return hit ? static_cast<int>(hit - m_pData->pWideText) : -1;
}

int NyString::reverseFind(wchar_t ch) const
{
  const wchar_t* hit = std::wcsrchr(c_str(), ch);
  return hit ? static_cast<int>(hit - m_pData->pWideText) : -1;
}

int NyString::reverseFind(wchar_t ch, int start) const
{
  if (start < 0) return -1;
  const wchar_t* text = c_str();
  for (int i = start; i >= 0; --i)
    if (text[i] == ch) return i;
  return -1;
}

int NyString::findOneOf(const wchar_t* set) const
{
  const wchar_t* hit = std::wcspbrk(c_str(), set ? set : L"");
  return hit ? static_cast<int>(hit - m_pData->pWideText) : -1;
}

// ----- changing in place -----

void NyString::setAt(int index, wchar_t ch)
{
  copyBeforeWrite();
  m_pData->pWideText[index] = ch;
}

int NyString::insert(int index, wchar_t ch)
{
  int length = getLength();
  if (index < 0) index = 0;
  if (index > length) index = length;
  NyStringData* fresh = newBlock(length + 1);
  std::wmemcpy(fresh->pWideText, m_pData->pWideText, static_cast<size_t>(index));
  fresh->pWideText[index] = ch;
  std::wmemcpy(fresh->pWideText + index + 1, m_pData->pWideText + index,
               static_cast<size_t>(length - index));
  if (isStatic())
    m_pData = fresh;
  else
    moveTo(fresh);
  return length + 1;
}

int NyString::insert(int index, const wchar_t* text)
{
  int add = wideLength(text);
  int length = getLength();
  if (add == 0) return length;
  if (index < 0) index = 0;
  if (index > length) index = length;
  NyStringData* fresh = newBlock(length + add);
  std::wmemcpy(fresh->pWideText, m_pData->pWideText, static_cast<size_t>(index));
  std::wmemcpy(fresh->pWideText + index, text, static_cast<size_t>(add));
  std::wmemcpy(fresh->pWideText + index + add, m_pData->pWideText + index,
               static_cast<size_t>(length - index));
  if (isStatic())
    m_pData = fresh;
  else
    moveTo(fresh);
  return length + add;
}

int NyString::deleteChars(int index, int count)
{
  int length = getLength();
  if (index < 0) index = 0;
  if (count <= 0 || index >= length) return length;
  if (count > length - index) count = length - index;
  copyBeforeWrite();
  wchar_t* p = m_pData->pWideText;
  std::wmemmove(p + index, p + index + count, static_cast<size_t>(length - index - count) + 1);
  m_pData->nDataLength = length - count;
  return length - count;
}

int NyString::replace(wchar_t oldCh, wchar_t newCh)
{
  int length = getLength();
  if (oldCh == newCh || length == 0) return 0;
  copyBeforeWrite();
  int count = 0;
  wchar_t* p = m_pData->pWideText;
  for (int i = 0; i < length; ++i)
    if (p[i] == oldCh)
    {
      p[i] = newCh;
      ++count;
    }
  return count;
}

int NyString::replace(const wchar_t* oldText, const wchar_t* newText)
{
  int oldLen = wideLength(oldText);
  if (oldLen == 0) return 0;
  int newLen = wideLength(newText);
  int length = getLength();
  const wchar_t* p = m_pData->pWideText;
  // Occurrences are counted over all characters, embedded zeros included, without overlap.
  int count = 0;
  for (int i = 0; i + oldLen <= length;)
  {
    if (std::wmemcmp(p + i, oldText, static_cast<size_t>(oldLen)) == 0)
    {
      ++count;
      i += oldLen;
    }
    else
      ++i;
  }
  if (count == 0) return 0;
  int total = length + (newLen - oldLen) * count;
  NyStringData* fresh = total ? newBlock(total) : &g_nyEmptyStringData;
  wchar_t* out = fresh->pWideText;
  for (int i = 0; i < length;)
  {
    if (i + oldLen <= length && std::wmemcmp(p + i, oldText, static_cast<size_t>(oldLen)) == 0)
    {
      std::wmemcpy(out, newText, static_cast<size_t>(newLen));
      out += newLen;
      i += oldLen;
    }
    else
      *out++ = p[i++];
  }
  if (isStatic())
    m_pData = fresh;
  else
    moveTo(fresh);
  return count;
}

int NyString::remove(wchar_t ch)
{
  int length = getLength();
  if (length == 0 || find(ch) < 0) return 0;
  copyBeforeWrite();
  wchar_t* p = m_pData->pWideText;
  int kept = 0;
  for (int i = 0; i < length; ++i)
    if (p[i] != ch) p[kept++] = p[i];
  p[kept] = 0;
  m_pData->nDataLength = kept;
  return length - kept;
}

NyString& NyString::makeUpper()
{
  if (getLength() == 0) return *this;
  copyBeforeWrite();
  nyWcsUpr(m_pData->pWideText);
  return *this;
}

NyString& NyString::makeLower()
{
  if (getLength() == 0) return *this;
  copyBeforeWrite();
  nyWcsLwr(m_pData->pWideText);
  return *this;
}

NyString& NyString::makeReverse()
{
  if (getLength() == 0) return *this;
  copyBeforeWrite();
  nyWcsRev(m_pData->pWideText);
  return *this;
}

namespace
{
bool isSpace(wchar_t ch, const wchar_t*)
{
  return std::iswspace(static_cast<wint_t>(ch)) != 0;
}
bool isChar(wchar_t ch, const wchar_t* set)
{
  return ch == *set;
}
bool inSet(wchar_t ch, const wchar_t* set)
{
  return ch != 0 && std::wcschr(set, ch) != nullptr;
}
} // namespace

#define NY_TRIM_LEFT(test, arg)                                                                    \
  int length = getLength();                                                                        \
  const wchar_t* p = m_pData->pWideText;                                                           \
  int n = 0;                                                                                       \
  while (n < length && test(p[n], arg))                                                            \
    ++n;                                                                                           \
  if (n) deleteChars(0, n);                                                                        \
  return *this;

#define NY_TRIM_RIGHT(test, arg)                                                                   \
  int length = getLength();                                                                        \
  const wchar_t* p = m_pData->pWideText;                                                           \
  int n = length;                                                                                  \
  while (n > 0 && test(p[n - 1], arg))                                                             \
    --n;                                                                                           \
  if (n != length) deleteChars(n, length - n);                                                     \
  return *this;

NyString& NyString::trimLeft(){NY_TRIM_LEFT(isSpace, nullptr)}

NyString& NyString::trimRight(){NY_TRIM_RIGHT(isSpace, nullptr)}

NyString& NyString::trimLeft(wchar_t ch){NY_TRIM_LEFT(isChar, &ch)}

NyString& NyString::trimRight(wchar_t ch){NY_TRIM_RIGHT(isChar, &ch)}

NyString& NyString::trimLeft(const wchar_t* set)
{
  if (!set || !*set) return *this;
  NY_TRIM_LEFT(inSet, set)
}

NyString& NyString::trimRight(const wchar_t* set)
{
  if (!set || !*set) return *this;
  NY_TRIM_RIGHT(inSet, set)
}

#undef NY_TRIM_LEFT
#undef NY_TRIM_RIGHT

void NyString::empty()
{
  if (m_pData->pWideText && m_pData->nDataLength == 0 && m_pData->pNarrowCopy.isEmpty()) return;
  if (isStatic() || usesEmpty() || m_pData->nRefCount.value() == -1)
    *this = L"";
  else
    release();
}

// ----- appending and joining -----

NyString& NyString::operator+=(const NyString& text)
{
  if (&text == this)
  {
    NyString copy(text);
    appendChars(copy.getLength(), copy.c_str());
  }
  else
    appendChars(text.getLength(), text.c_str());
  return *this;
}

NyString& NyString::operator+=(const wchar_t* text)
{
  appendChars(wideLength(text), text);
  return *this;
}

NyString& NyString::operator+=(wchar_t ch)
{
  if (ch) appendChars(1, &ch);
  return *this;
}

NyString& NyString::operator+=(const char* text)
{
  if (text && *text) *this += NyString(text, CP_CURRENT);
  return *this;
}

NyString operator+(const NyString& a, const NyString& b)
{
  NyString s;
  s.concatCopy(a.getLength(), a.c_str(), b.getLength(), b.c_str());
  return s;
}

NyString operator+(const NyString& a, const wchar_t* b)
{
  NyString s;
  s.concatCopy(a.getLength(), a.c_str(), wideLength(b), b);
  return s;
}

NyString operator+(const wchar_t* a, const NyString& b)
{
  NyString s;
  s.concatCopy(wideLength(a), a, b.getLength(), b.c_str());
  return s;
}

NyString operator+(const NyString& a, wchar_t ch)
{
  NyString s;
  s.concatCopy(a.getLength(), a.c_str(), 1, &ch);
  return s;
}

NyString operator+(wchar_t ch, const NyString& b)
{
  NyString s;
  s.concatCopy(1, &ch, b.getLength(), b.c_str());
  return s;
}

// ----- direct buffer access -----

wchar_t* NyString::getBuffer(int minLength)
{
  syncWide();
  NyStringData* data = m_pData;
  if (!usesEmpty() && !isStatic()) data->pNarrowCopy.empty();
  if (usesEmpty() || isStatic() || data->nRefCount.value() > 1 || data->nCapacity < minLength)
  {
    int length = data->nDataLength;
    NyStringData* fresh = newBlock(minLength > length ? minLength : length);
    std::wmemcpy(fresh->pWideText, data->pWideText, static_cast<size_t>(length) + 1);
    fresh->nDataLength = length;
    if (isStatic())
      m_pData = fresh;
    else
      moveTo(fresh);
  }
  return m_pData->pWideText;
}

void NyString::releaseBuffer(int newLength)
{
  if (usesEmpty() || isStatic()) return;
  NyStringData* data = m_pData;
  int zeroAt = static_cast<int>(std::wcslen(data->pWideText));
  if (newLength < 0 || newLength > zeroAt) newLength = zeroAt;
  data->nDataLength = newLength;
  data->pWideText[newLength] = 0;
}

wchar_t* NyString::getBufferSetLength(int length)
{
  wchar_t* p = getBuffer(length);
  m_pData->nDataLength = length;
  p[length] = 0;
  return p;
}

wchar_t* NyString::lockBuffer()
{
  wchar_t* p = getBuffer(0);
  m_pData->nRefCount = -1;
  return p;
}

void NyString::unlockBuffer()
{
  if (!usesEmpty() && m_pData->nRefCount.value() == -1) m_pData->nRefCount = 1;
}

void NyString::freeExtra()
{
  syncWide();
  if (usesEmpty() || isStatic()) return;
  m_pData->pNarrowCopy.empty();
  int length = m_pData->nDataLength;
  if (m_pData->nCapacity > length)
  {
    NyStringData* exact = newBlock(length);
    std::wmemcpy(exact->pWideText, m_pData->pWideText, static_cast<size_t>(length));
    if (length == 0)
    {
      release(exact);
      exact = &g_nyEmptyStringData;
    }
    moveTo(exact);
  }
}

// ----- formatting -----

NyString& NyString::format(const wchar_t* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  try
  {
    formatV(fmt, args);
  }
  catch (...)
  {
    va_end(args);
    throw;
  }
  va_end(args);
  return *this;
}

NyString& NyString::formatV(const wchar_t* fmt, va_list args)
{
  int estimate = nyFormatLengthWide(fmt, args, 2);
  wchar_t* buffer = getBuffer(estimate + 1);
  buffer[0] = 0;
  va_list copy;
  va_copy(copy, args);
  int written = std::vswprintf(buffer, static_cast<size_t>(estimate) + 2, fmt ? fmt : L"", copy);
  va_end(copy);
  if (written < 0) buffer[estimate + 1] = 0; // keep what was written, always terminated
  releaseBuffer(-1);
  return *this;
}

// ----- static strings -----

NyStaticString::NyStaticString(const wchar_t* literal) noexcept
    : NyString(&m_data),
      m_data(-2, wideLength(literal), 0, literal ? const_cast<wchar_t*>(literal) : g_emptyLiteral)
{
}

NyStaticString::~NyStaticString()
{
  if (m_pData == &m_data) m_pData = &g_nyEmptyStringData;
}

// NyString: the kit's copy-on-write wide string, its shared data block and NyStaticString.
//
// A string is one pointer to an NyStringData block; copies share the block (one atomic
// increment) and a writer takes a private block first. Characters are 4-byte wchar_t, each one
// UTF-16 code unit (characters above U+FFFF are surrogate pairs). A block may also cache a
// narrow copy of the text (NyAnsiString) with its code page: text that arrives narrow is
// converted to wide characters only when somebody reads it, and text asked for narrow is
// converted once and kept. Any change drops the narrow copy.
//
// Counts: 1 or more for shared blocks; -1 for a locked block and for the shared empty block;
// -2 for the static data of an NyStaticString. A negative count is never shared: copies take
// the characters. Only the count is atomic: the lazy caches are filled without a lock, so read
// a string once (in the form wanted) before handing it to other threads, and never change one
// string object from two threads at once.
//
// Errors: a negative length is NyError(eInvalidInput); no memory for characters is
// NyError(eOutOfMemory); no memory for a block is std::bad_alloc. Bad indexes of getAt are
// reported to nyAssert only.
#ifndef NY_STRING_H
#define NY_STRING_H

#include "NyAnsiString.h"
#include "NyRefCounter.h"

#include <cstdarg>

// The shared block of an NyString.
struct NyStringData
{
  NyRefCounter nRefCount;
  NyInt32 nDataLength;
  NyInt32 nCapacity;
  wchar_t* pWideText;       // null while only the narrow copy exists
  NyAnsiString pNarrowCopy; // empty when there is none

  constexpr NyStringData(NyInt32 refs, NyInt32 length, NyInt32 capacity, wchar_t* text) noexcept
      : nRefCount(refs), nDataLength(length), nCapacity(capacity), pWideText(text), pNarrowCopy()
  {
  }
};

// The shared empty block: count -1, no characters, never freed or written.
extern NyStringData g_nyEmptyStringData;

class NyString
{
public:
  constexpr NyString() noexcept : m_pData(&g_nyEmptyStringData) {}
  NyString(const wchar_t* text);
  NyString(const wchar_t* text, int length);
  NyString(wchar_t ch, int count);
  // Narrow text in a code page; it is converted to wide characters on first read.
  NyString(const char* text, NyCodePageId codePage);
  NyString(const char* text, int length, NyCodePageId codePage);
  explicit NyString(const NyAnsiString& text);
  // Zero-terminated UTF-16 text.
  explicit NyString(const char16_t* text);
  NyString(const NyString& other);
  NyString(NyString&& other) noexcept;
  ~NyString();

  NyString& operator=(const NyString& other);
  NyString& operator=(NyString&& other) noexcept;
  NyString& operator=(const wchar_t* text);
  NyString& operator=(wchar_t ch);
  NyString& operator=(const char* text);
  NyString& operator=(const NyAnsiString& text);
  NyString& operator=(const char16_t* text);

  // The global empty string.
  static const NyString emptyString;

  // Reading.
  int getLength() const;
  int length() const { return getLength(); }
  bool isEmpty() const;
  const wchar_t* c_str() const;
  operator const wchar_t*() const { return c_str(); }
  wchar_t getAt(int charIndex) const;
  wchar_t operator[](int charIndex) const { return getAt(charIndex); }
  NyStringData* getData() const;
  // The narrow copy in the current code page, made on first use and kept in the block.
  operator const char*() const;
  int getAnsiLength() const;
  // The cached narrow copy (empty when there is none); it is not made here.
  const NyAnsiString& narrowCopy() const { return m_pData->pNarrowCopy; }

  int compare(const wchar_t* text) const;
  int compare(const NyString& text) const { return compare(text.c_str()); }
  int compare(const char* text) const;
  int iCompare(const wchar_t* text) const;
  int iCompare(const NyString& text) const { return iCompare(text.c_str()); }
  bool operator==(const NyString& text) const { return compare(text) == 0; }
  bool operator!=(const NyString& text) const { return compare(text) != 0; }
  bool operator==(const wchar_t* text) const { return compare(text) == 0; }
  bool operator!=(const wchar_t* text) const { return compare(text) != 0; }
  bool operator==(const char* text) const { return compare(text) == 0; }
  bool operator!=(const char* text) const { return compare(text) != 0; }
  bool operator<(const NyString& text) const { return compare(text) < 0; }
  bool operator>(const NyString& text) const { return compare(text) > 0; }

  // The key order that ignores letter case (iCompare below 0), for maps keyed by names.
  struct lessnocase
  {
    bool operator()(const NyString& a, const NyString& b) const { return a.iCompare(b) < 0; }
  };

  // Substrings.
  NyString mid(int first, int count) const;
  NyString mid(int first) const;
  NyString left(int count) const;
  NyString right(int count) const;
  NyString spanIncluding(const wchar_t* set) const;
  NyString spanExcluding(const wchar_t* set) const;

  // Searching: an index or -1.
  int find(wchar_t ch, int start = 0) const;
  int find(const wchar_t* sub, int start = 0) const;
  int reverseFind(wchar_t ch) const;
  int reverseFind(wchar_t ch, int start) const;
  int findOneOf(const wchar_t* set) const;

  // Changing in place.
  void setAt(int index, wchar_t ch);
  int insert(int index, wchar_t ch);
  int insert(int index, const wchar_t* text);
  int deleteChars(int index, int count = 1);
  int replace(wchar_t oldCh, wchar_t newCh);
  int replace(const wchar_t* oldText, const wchar_t* newText);
  int remove(wchar_t ch);
  NyString& makeUpper();
  NyString& makeLower();
  NyString& makeReverse();
  NyString& trimLeft();
  NyString& trimRight();
  NyString& trimLeft(wchar_t ch);
  NyString& trimRight(wchar_t ch);
  NyString& trimLeft(const wchar_t* set);
  NyString& trimRight(const wchar_t* set);
  void empty();

  // Appending and joining.
  NyString& operator+=(const NyString& text);
  NyString& operator+=(const wchar_t* text);
  NyString& operator+=(wchar_t ch);
  NyString& operator+=(const char* text);
  friend NyString operator+(const NyString& a, const NyString& b);
  friend NyString operator+(const NyString& a, const wchar_t* b);
  friend NyString operator+(const wchar_t* a, const NyString& b);
  friend NyString operator+(const NyString& a, wchar_t ch);
  friend NyString operator+(wchar_t ch, const NyString& b);

  // Direct buffer access.
  wchar_t* getBuffer(int minLength);
  void releaseBuffer(int newLength = -1);
  wchar_t* getBufferSetLength(int length);
  // Locks the block: it is never shared again until unlocked; copies take the characters.
  wchar_t* lockBuffer();
  void unlockBuffer();
  void freeExtra();

  // printf-style formatting with the C library's wide conventions ("%ls" wide, "%s" narrow).
  NyString& format(const wchar_t* format, ...);
  NyString& formatV(const wchar_t* format, va_list args);

protected:
  explicit constexpr NyString(NyStringData* data) noexcept : m_pData(data) {}
  bool usesEmpty() const { return m_pData == &g_nyEmptyStringData; }
  bool isStatic() const { return m_pData->nRefCount.value() == -2; }

  NyStringData* m_pData;

private:
  // Points the string at a new block of `length` characters; 0 gives the empty block unless
  // `force` asks for a block of its own (with no buffer).
  void allocBuffer(int length, bool force = false);
  void release();
  static void release(NyStringData* data);
  // Fills the wide text from the narrow copy when the buffer is missing.
  void syncWide() const;
  void copyBeforeWrite();
  void assignCopy(int length, const wchar_t* text);
  void concatCopy(int len1, const wchar_t* text1, int len2, const wchar_t* text2);
  void appendChars(int n, const wchar_t* text);
  void takeNarrow(const NyAnsiString& text);
  void moveTo(NyStringData* data);
};

// A global string constant that wraps a literal without allocating; the literal must live
// as long as the constant. Changing it first gives it its own copy of the text.
class NyStaticString : public NyString
{
public:
  explicit NyStaticString(const wchar_t* literal) noexcept;
  NyStaticString(const NyStaticString&) = delete;
  NyStaticString& operator=(const NyStaticString&) = delete;
  ~NyStaticString();
  // Assigning a wide C string re-points the static data at it (kept alive by the caller).
  using NyString::operator=;

private:
  NyStringData m_data;
};

#endif

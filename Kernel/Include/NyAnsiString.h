// NyAnsiString: the kit's reference-counted 8-bit string, tagged with its code page.
//
// One pointer to zero-terminated bytes; a 16-byte header in front holds the atomic count, the
// length, the capacity and the code page (NyCodePageId, 0 when not set). Copies share the
// buffer and a writer copies first. A count of -1 marks a locked buffer (and the static empty
// buffer): it is never shared, copies take its bytes. Case conversion touches ASCII letters
// only. Allocation failure raises NyError with eOutOfMemory.
#ifndef NY_ANSI_STRING_H
#define NY_ANSI_STRING_H

#include "NyCodePage.h"
#include "NyRefCounter.h"

#include <cstdarg>

class NyString;

// The header in front of an NyAnsiString's bytes.
struct NyAnsiStringData
{
  NyRefCounter nRefCount;
  NyInt32 nDataLength;
  NyInt32 nCapacity;
  NyInt32 codePage;

  constexpr NyAnsiStringData(NyInt32 refs, NyInt32 length, NyInt32 capacity, NyInt32 cp)
      : nRefCount(refs), nDataLength(length), nCapacity(capacity), codePage(cp)
  {
  }
  char* data() { return reinterpret_cast<char*>(this + 1); }
};

// The static empty buffer: a header with count -1 followed by a zero byte.
struct NyAnsiStringEmpty
{
  NyAnsiStringData header;
  char zero[8];
};
extern NyAnsiStringEmpty g_nyEmptyAnsiString;

class NyAnsiString
{
public:
  constexpr NyAnsiString() noexcept : m_pchData(g_nyEmptyAnsiString.zero) {}
  NyAnsiString(const char* text);
  NyAnsiString(char ch, int count);
  NyAnsiString(const char* bytes, int length);
  NyAnsiString(const char* text, NyCodePageId codePage);
  NyAnsiString(const char* bytes, int length, NyCodePageId codePage);
  NyAnsiString(const NyAnsiString& source);
  NyAnsiString(NyAnsiString&& source) noexcept;
  // The wide text in the code page: the string's cached narrow copy when its code page fits.
  NyAnsiString(const NyString& text, NyCodePageId codePage);
  ~NyAnsiString();

  NyAnsiString& operator=(const NyAnsiString& source);
  NyAnsiString& operator=(NyAnsiString&& source) noexcept;
  NyAnsiString& operator=(const char* text);
  NyAnsiString& operator=(char ch);
  NyAnsiString& operator=(const NyString& text);

  // Reading.
  int getLength() const { return getData()->nDataLength; }
  int length() const { return getLength(); }
  bool isEmpty() const { return getData()->nDataLength == 0; }
  const char* c_str() const { return m_pchData; }
  operator const char*() const { return m_pchData; }
  char getAt(int index) const { return m_pchData[index]; }
  char operator[](int index) const { return m_pchData[index]; }
  NyCodePageId codePage() const { return static_cast<NyCodePageId>(getData()->codePage); }
  // Writes the code page into the shared header: every sharer sees it.
  void setCodePage(NyCodePageId codePage);
  NyAnsiStringData* getData() const { return reinterpret_cast<NyAnsiStringData*>(m_pchData) - 1; }

  int compare(const char* text) const;
  int iCompare(const char* text) const;
  bool operator==(const char* text) const { return compare(text) == 0; }
  bool operator!=(const char* text) const { return compare(text) != 0; }
  bool operator==(const NyAnsiString& text) const { return compare(text.c_str()) == 0; }
  bool operator!=(const NyAnsiString& text) const { return compare(text.c_str()) != 0; }
  bool operator<(const NyAnsiString& text) const { return compare(text.c_str()) < 0; }

  // Appending.
  NyAnsiString& operator+=(const char* text);
  NyAnsiString& operator+=(const NyAnsiString& text);
  NyAnsiString& operator+=(char ch);
  friend NyAnsiString operator+(const NyAnsiString& a, const NyAnsiString& b);
  friend NyAnsiString operator+(const NyAnsiString& a, char ch);
  friend NyAnsiString operator+(char ch, const NyAnsiString& b);
  friend NyAnsiString operator+(const NyAnsiString& a, const char* b);
  friend NyAnsiString operator+(const char* a, const NyAnsiString& b);

  // Searching: indexes from 0, -1 when not found.
  int find(char ch) const { return find(ch, 0); }
  int find(char ch, int start) const;
  int find(const char* text) const { return find(text, 0); }
  int find(const char* text, int start) const;
  int reverseFind(char ch) const;
  int findOneOf(const char* set) const;

  // Extraction: a result that is the whole string shares the buffer.
  NyAnsiString mid(int first, int count) const;
  NyAnsiString mid(int first) const;
  NyAnsiString left(int count) const;
  NyAnsiString right(int count) const;
  NyAnsiString spanIncluding(const char* set) const;
  NyAnsiString spanExcluding(const char* set) const;

  // Changing in place.
  void empty();
  void setAt(int index, char ch);
  int insert(int index, char ch);
  int insert(int index, const char* text);
  int deleteChars(int index, int count = 1);
  int replace(char oldCh, char newCh);
  int replace(const char* oldText, const char* newText);
  void remove(char ch);
  NyAnsiString& trimRight();
  NyAnsiString& trimLeft();
  NyAnsiString& trimRight(char ch);
  NyAnsiString& trimLeft(char ch);
  NyAnsiString& trimRight(const char* set);
  NyAnsiString& trimLeft(const char* set);
  NyAnsiString& makeUpper();
  NyAnsiString& makeLower();
  NyAnsiString& makeReverse();

  // Direct buffer access.
  char* getBuffer(int minLength);
  char* getBufferSetLength(int length);
  void releaseBuffer(int newLength = -1);
  char* lockBuffer();
  void unlockBuffer();
  void freeExtra();

  // Formatting with the C library's narrow printf conventions; the code page stays.
  NyAnsiString& format(const char* fmt, ...);
  NyAnsiString& formatV(const char* fmt, va_list args);

private:
  bool usesEmpty() const { return m_pchData == g_nyEmptyAnsiString.zero; }
  void init() { m_pchData = g_nyEmptyAnsiString.zero; }
  void allocBuffer(int length);
  void release();
  static void release(NyAnsiStringData* data);
  void copyBeforeWrite();
  void allocBeforeWrite(int length);
  void assignCopy(int length, const char* bytes);
  void concatCopy(int len1, const char* bytes1, int len2, const char* bytes2);
  void concatInPlace(int length, const char* bytes);
  void allocCopy(NyAnsiString& dest, int count, int start, int extra) const;

  char* m_pchData;
};

// ASCII-only case-insensitive comparisons ("a"-"z" folded to "A"-"Z"): -1, 0 or 1.
int nyChrICmp(char a, char b);
int nyWchrICmp(wchar_t a, wchar_t b);
int nyStricmp(const char* a, const char* b);
int nyWcsicmp(const wchar_t* a, const wchar_t* b);
int nyWcsnicmp(const wchar_t* a, const wchar_t* b, int count);

#endif

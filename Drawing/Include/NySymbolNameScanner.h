// NySymbolNameScanner: a read-only view of a symbol name with the code page it must fit, the
// substring and case helpers that name checks use, and the name's legacy (short-format) form.
//
// The scanner points into the name's own buffer, which must outlive it and stay unchanged. A
// walk delivers one character at a time; nextChecked also tells whether the code page can
// represent it.
#ifndef NY_SYMBOL_NAME_SCANNER_H
#define NY_SYMBOL_NAME_SCANNER_H

#include "NyCodePage.h"
#include "NyString.h"

class NySymbolNameScanner
{
public:
  // NyError(eInvalidInput) for a name of 65535 characters or more.
  NySymbolNameScanner(const NyString& name, NyCodePageId codePage);

  int length() const { return m_length; }
  // Index of the first occurrence, or -1.
  int find(wchar_t ch) const;
  // Index of the first character that is in the set, or -1 (also for an empty set).
  int findOneOf(const wchar_t* set) const;
  // The first (last) n characters, n clamped to 0..length.
  NyString left(int n) const;
  NyString right(int n) const;
  // Copies: upper-cased by the kit's case table; with one character replaced; with a text
  // appended; with its end replaced by a text (the text alone when it is as long as the name).
  NyString upper() const;
  NyString replaceChar(wchar_t from, wchar_t to) const;
  NyString append(const NyString& text) const;
  NyString withTail(const NyString& text) const;

  // Back to the first character, nothing walked.
  void reset();
  // The next character, 0 at the end.
  wchar_t advance();
  // The last character walked, walking once first when nothing was walked yet.
  wchar_t currentChar();
  // The next character, 0 at the end (representable then untouched); representable tells
  // whether the code page holds it (every character below 128 does).
  wchar_t nextChecked(bool& representable);

  // Upper case, with "_" for every character the code page cannot hold and for space, ".",
  // "(", ")", "[", "]", "+" and "&"; a leading "*" (anonymous names) stays.
  NyString toLegacyName();

private:
  bool atEnd() const;

  const wchar_t* m_pStart;
  const wchar_t* m_pCursor;
  int m_length;
  NyCodePageId m_codePage;
  wchar_t m_current;
  bool m_walked;
};

#endif

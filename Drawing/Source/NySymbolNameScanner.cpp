// NySymbolNameScanner: substring helpers, the checked character walk and the legacy name form.
#include "NySymbolNameScanner.h"

#include "NyError.h"

#include <cwchar>

NySymbolNameScanner::NySymbolNameScanner(const NyString& name, NyCodePageId codePage)
    : m_pStart(name.c_str()), m_pCursor(name.c_str()), m_length(name.getLength()),
      m_codePage(codePage), m_current(0), m_walked(false)
{
  // Names are filed with 16-bit lengths.
  if (m_length >= 65535) throw NyError(eInvalidInput);
}

int NySymbolNameScanner::find(wchar_t ch) const
{
  for (int i = 0; i < m_length; ++i)
    if (m_pStart[i] == ch) return i;
  return -1;
}

int NySymbolNameScanner::findOneOf(const wchar_t* set) const
{
  if (!set) return -1;
  for (int i = 0; i < m_length; ++i)
    if (std::wcschr(set, m_pStart[i]) && m_pStart[i] != 0) return i;
  return -1;
}

NyString NySymbolNameScanner::left(int n) const
{
  n = n < 0 ? 0 : (n > m_length ? m_length : n);
  return NyString(m_pStart, n);
}

NyString NySymbolNameScanner::right(int n) const
{
  n = n < 0 ? 0 : (n > m_length ? m_length : n);
  return NyString(m_pStart + m_length - n, n);
}

NyString NySymbolNameScanner::upper() const
{
  NyString copy(m_pStart, m_length);
  copy.makeUpper();
  return copy;
}

NyString NySymbolNameScanner::replaceChar(wchar_t from, wchar_t to) const
{
  NyString copy(m_pStart, m_length);
  copy.replace(from, to);
  return copy;
}

NyString NySymbolNameScanner::append(const NyString& text) const
{
  NyString copy(m_pStart, m_length);
  copy += text;
  return copy;
}

NyString NySymbolNameScanner::withTail(const NyString& text) const
{
  const int tail = text.getLength();
  if (tail >= m_length) return text;
  return left(m_length - tail) + text;
}

void NySymbolNameScanner::reset()
{
  m_pCursor = m_pStart;
  m_current = 0;
  m_walked = false;
}

bool NySymbolNameScanner::atEnd() const
{
  return *m_pCursor == 0 || (m_length != -1 && m_pCursor >= m_pStart + m_length);
}

wchar_t NySymbolNameScanner::advance()
{
  m_current = 0;
  if (!atEnd())
  {
    m_current = *m_pCursor++;
    m_walked = true;
  }
  return m_current;
}

wchar_t NySymbolNameScanner::currentChar()
{
  if (!m_walked) advance();
  return m_current;
}

wchar_t NySymbolNameScanner::nextChecked(bool& representable)
{
  m_current = 0;
  if (atEnd()) return 0;
  representable = false;
  m_current = *m_pCursor++;
  if (m_current < 128)
  {
    representable = true;
  }
  else
  {
    unsigned int code = 0;
    representable = nyUnicodeToCodePage(m_current, m_codePage, code) == eOk;
  }
  return m_current;
}

NyString NySymbolNameScanner::toLegacyName()
{
  reset();
  NyString result;
  wchar_t* out = result.getBuffer(m_length + 1);
  int n = 0;
  bool representable = false;
  wchar_t ch = nextChecked(representable);
  if (ch == L'*')
  {
    out[n++] = ch;
    ch = nextChecked(representable);
  }
  static const wchar_t kReplaced[] = L" .()[]+&";
  while (ch != 0)
  {
    const bool keep = representable && !std::wcschr(kReplaced, ch);
    out[n++] = keep ? ch : L'_';
    ch = nextChecked(representable);
  }
  out[n] = 0;
  result.releaseBuffer(n);
  result.makeUpper();
  return result;
}

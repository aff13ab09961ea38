// NyDbHandle: the 64-bit handle that names an object inside its drawing, written in hexadecimal.
#ifndef NY_DB_HANDLE_H
#define NY_DB_HANDLE_H

#include "NyTypes.h"

class NyString;

class NyDbHandle
{
public:
  constexpr NyDbHandle() : m_value(0) {}
  constexpr NyDbHandle(NyUInt64 value) : m_value(value) {}
  // Parsed from hexadecimal text (either letter case); parsing stops at the first character
  // that is no hexadecimal digit, so an empty or non-hexadecimal text gives the null handle.
  explicit NyDbHandle(const wchar_t* hexText);
  explicit NyDbHandle(const NyString& hexText);

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  NyUInt64 value() const { return m_value; }
  operator NyUInt64() const { return m_value; }
  NyDbHandle& operator=(NyUInt64 value)
  {
    m_value = value;
    return *this;
  }
  NyDbHandle& operator++()
  {
    ++m_value;
    return *this;
  }
  NyDbHandle operator+(NyUInt64 n) const { return NyDbHandle(m_value + n); }

  // Upper-case hexadecimal without leading zeros ("0" for the null handle).
  NyString ascii() const;
  // The same into a buffer of at least 17 characters; answers the buffer.
  wchar_t* getIntoAsciiBuffer(wchar_t* buffer) const;

private:
  NyUInt64 m_value;
};

#endif

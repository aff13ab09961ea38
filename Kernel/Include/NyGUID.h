// NyGUID: the kit's 16-byte globally unique identifier, its text forms and its order.
//
// The bytes are stored in one fixed order on every processor: data1 (32 bits) and data2,
// data3 (16 bits each) least significant byte first, then the 8 bytes of data4 in text order.
// The order compares those 16 bytes as unsigned bytes from the first to the last, so data1
// counts from its least significant byte; equality is byte equality. New identifiers come
// from the system services (createGuid), which draw on nyReadRandomBytes below.
#ifndef NY_GUID_H
#define NY_GUID_H

#include "NyTypes.h"

class NyString;
class NyAnsiString;

class NyGUID
{
public:
  // The null identifier, all zero.
  constexpr NyGUID() noexcept : m_bytes{} {}
  // From the fields; each byte argument is taken as its low 8 bits.
  NyGUID(NyUInt32 data1, NyUInt16 data2, NyUInt16 data3, unsigned b0, unsigned b1, unsigned b2,
         unsigned b3, unsigned b4, unsigned b5, unsigned b6, unsigned b7);
  NyGUID(NyUInt32 data1, NyUInt16 data2, NyUInt16 data3, const unsigned char data4[8]);
  // Parsed from text (see toString: forms 0 to 3 read back; the compressed form does not).
  // Dashes, braces and parentheses are ignored; fields the text does not supply are 0.
  // Wide text is parsed from its narrow copy in the current code page.
  explicit NyGUID(const char* text);
  explicit NyGUID(const NyAnsiString& text);
  explicit NyGUID(const NyString& text);
  NyGUID& operator=(const char* text);
  NyGUID& operator=(const NyAnsiString& text);
  NyGUID& operator=(const NyString& text);

  NyUInt32 data1() const;
  NyUInt16 data2() const;
  NyUInt16 data3() const;
  const unsigned char* data4() const { return m_bytes + 8; }
  // The 16 stored bytes (the platform's GUID record layout).
  const unsigned char* bytes() const { return m_bytes; }

  // Text forms, lower-case hexadecimal:
  //   0 "0123456789abcdef0123456789abcdef"
  //   1 "01234567-89ab-cdef-0123-456789abcdef"
  //   2 the same in braces, 3 in parentheses,
  //   4 as a C initializer "{0x..." without prefixes: "{01234567,89ab,cdef,{01,23,...}}"
  //   5 the 22-character compressed form (base 64, alphabet 0-9 A-Z a-z _ $).
  // Any other form: NyError(eNotHandled).
  NyString toString(int form) const;

  bool operator==(const NyGUID& other) const;
  bool operator!=(const NyGUID& other) const { return !(*this == other); }
  bool operator<(const NyGUID& other) const;
  bool operator>(const NyGUID& other) const { return other < *this; }
  bool operator<=(const NyGUID& other) const { return !(other < *this); }
  bool operator>=(const NyGUID& other) const { return !(*this < other); }

  static const NyGUID kNull;

private:
  void parse(const char* text);

  unsigned char m_bytes[16];
};

// Random bytes for new identifiers: fills up to `size` bytes from "/dev/urandom" (else
// "/dev/random", opened non-blocking), opened on first use and kept open. Short reads are
// continued; a read that gives nothing is retried, and eighteen such reads in a row give up.
// Answers the number of bytes read; bytes not read are left as they were.
NyUInt32 nyReadRandomBytes(void* buffer, NyUInt32 size);

#endif

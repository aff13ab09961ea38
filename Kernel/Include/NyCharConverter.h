// NyCharConverter: whole-text conversions between code pages, UTF-8 and wide characters.
//
// The wide side holds UTF-16 code units (a character above U+FFFF is a surrogate pair of two
// elements). What a code page cannot represent travels as an escape: "\U+XXXX" for a Unicode
// character, "\M+nXXXX" (n a big-font digit 1-5) for a double-byte character that did not
// decode. Every output array ends with a zero element that its logical length counts. The
// conversions never fail on content; only growing an output can throw (eOutOfMemory).
#ifndef NY_CHAR_CONVERTER_H
#define NY_CHAR_CONVERTER_H

#include "NyArray.h"
#include "NyCodePage.h"

class NyString;
class NyAnsiString;

// Narrow text in a code page to wide characters (stops at a zero byte or `length` bytes).
void nyMultiByteToWide(NyCodePageId id, const char* bytes, int length, NyArray<wchar_t>& out);
// Wide characters to narrow text in a code page (stops at a zero character or `length`).
void nyWideToMultiByte(NyCodePageId id, const wchar_t* chars, int length, NyArray<char>& out);
// UTF-8 to wide characters; false when the input was not valid UTF-8. A `length` of 0 reads
// up to the terminating zero.
bool nyUtf8ToWide(const char* bytes, int length, NyArray<wchar_t>& out);
// Appends the UTF-8 form of the wide characters and a zero byte to `out`. A `length` of 0
// reads up to the terminating zero.
void nyWideToUtf8(const wchar_t* chars, int length, NyArray<char>& out);

// Full-width forms to ASCII: U+FF01-U+FF5E in wide text; in narrow text the Shift-JIS pairs
// 0x82 0x4F-0x9A (full-width digits and letters). The narrow result has code page 0.
NyString nyFoldFullWidth(const NyString& text);
NyAnsiString nyFoldFullWidth(const NyAnsiString& text);

#endif

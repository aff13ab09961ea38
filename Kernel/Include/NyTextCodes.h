// NyTextCodes: drawing text control codes, the "\U+" and "\M+" escapes, big fonts, checksums.
//
// "%%" codes stand for special characters (%%c diameter, %%d degree, %%p plus-minus, %%nnn a
// character by number) or switch styles (%%u underline, %%o overline, %%k strike-through).
// Processing replaces them in place and records the style switches as runs: pairs of (position,
// bits) read as the bits in effect from that character on. Big fonts (SHX) name the Asian code
// page a text is written in: big-font codes 1 Japanese, 2 Traditional Chinese, 3 Korean
// (Wansung), 4 Korean (Johab), 5 Simplified Chinese; -1 is no big font. The big-font registry
// is read and extended without a lock: register at start-up.
#ifndef NY_TEXT_CODES_H
#define NY_TEXT_CODES_H

#include "NyArray.h"
#include "NyCodePage.h"
#include "NyString.h"

#include <cstddef>

class NyFont;
class NyStreamBuf;

// Style bits of the runs.
enum NyTextStyleBits
{
  kNyTextUnderline = 1,
  kNyTextOverline = 2,
  kNyTextStrikeThrough = 4
};

// Replaces the codes and escapes of `text` in place and records style runs in `runs`. Answers
// true when a "\M+" escape does not convert (processing stops there, the text keeps what was
// done so far). "%%c" asks `font` for U+2205 (a null font counts as lacking it).
bool nyProcessTextCodes(NyString& text, const NyFont* font, NyArray<int>& runs);
// Records that `bits` switch at character index `position`.
void nyToggleTextStyle(int position, NyArray<int>& runs, int bits);
// The inverse of the style part of processing: `text` with "%%k", "%%o", "%%u" codes at the
// runs' switches. The length and flag outputs are set when given (the flag to false).
NyString& nyComposeTextCodes(NyString& out, const NyString& text, const NyArray<int>& runs,
                             int* length = nullptr, bool* flag = nullptr);
// A copy of `text` with its "\U+" and "\M+" escapes decoded.
NyString nyDecodeTextEscapes(const NyString& text);

// Big fonts by path (folder and case ignored, ".shx" added to a name without a dot).
NyResult nyAddBigFont(const NyString& path, int code);
NyResult nyAddBigFontWithCodePage(const NyString& path, NyCodePageId codePage);
// Registers the fonts of a big-font map text: lines "name;code", "#" comments. Always eOk.
NyResult nyLoadBigFontMap(const char* bytes, std::size_t size);
// The same, reading the stream byte by byte up to its end.
NyResult nyLoadBigFontMap(NyStreamBuf* stream);
int nyBigFontCode(const NyString& path);
NyCodePageId nyBigFontCodePage(const NyString& path);
// Big-font code (the "\M+" digit) to its code page, CP_UNDEFINED for others; and back, 0 for
// a code page that no big font names (the double-byte aliases count as their pages).
NyCodePageId nyBigFontCodeToCodePage(int code);
int nyCodePageToBigFontCode(NyCodePageId id);
// The name of a big-font path in the form the registry compares.
NyString nyBigFontNormalName(const NyString& path);

// Sum of character x (index + 1); narrow bytes count as signed values.
double nyTextChecksum(const NyAnsiString& text);
double nyTextChecksum(const NyString& text);

#endif

// NyTextIterator: walks a text one character at a time and turns its control sequences into
// the codes a font draws: "%%d", "%%p", "%%c" (degree, plus/minus, diameter), "%%%", "%%nnn"
// (a code by number), the toggles "%%u", "%%o", "%%k", the box separator "%%v", the escapes
// "\U+XXXX" and "\M+nXXXX", and the pairing of characters into double-byte big-font codes.
// NyAnsiTextIterator walks 8-bit text, keeping a lead byte and its trail byte together.
#ifndef NY_TEXT_ITERATOR_H
#define NY_TEXT_ITERATOR_H

#include "NyAnsiString.h"
#include "NyArray.h"
#include "NyCodePage.h"
#include "NyString.h"

class NyFont;

// What the character last returned is like.
struct NyCharProperties
{
  bool underline = false;
  bool overline = false;
  bool strikethrough = false;
  // The character returned is the last one, or the text is exhausted.
  bool lastChar = false;
  // The code returned is a code of the big font.
  bool inBigFont = false;
  // An East Asian character before which a line may be broken.
  bool asianBreak = false;
  bool charRead = false;
  // Unicode value of the character (of the sign, for the special signs).
  int unicode = 0;
};

class NyTextIterator
{
public:
  // `length` -1 reads up to the terminating zero; `raw` switches the percent codes off (the
  // escapes are decoded in both modes). Either font may be null; a big font is an SHX big font.
  NyTextIterator(const wchar_t* text, int length, bool raw, NyCodePageId codePage,
                 const NyFont* font, const NyFont* bigFont);
  virtual ~NyTextIterator() = default;

  // The character at the position unchanged, read without interpreting anything.
  virtual int readRawChar();
  // The next code; 0 at the end of the text and for "%%v".
  int nextChar();
  // The code last returned, reading the first one when none was read.
  int currentChar();
  const wchar_t* position() const { return m_pCur; }
  const NyCharProperties& properties() const { return m_props; }
  // True when the last read met "%%v".
  bool isSeparator() const { return m_bSeparator; }
  void setAllowSeparator(bool allow) { m_bAllowSeparator = allow; }
  // Appends the current character and every following one up to the end; with `styles` and a
  // font, one style word each (4 underline, 8 overline, 0x200 strike-through). False when the
  // font lacks one of the codes.
  bool collectChars(NyArray<int>& chars, NyArray<NyUInt16>* styles = nullptr);
  // The next piece of the source text, never splitting a sequence: 3 for a piece the length
  // limit ended, 1 for the final piece, 0 when nothing is left.
  int nextChunk(int maxLength, NyString& chunk);

private:
  bool atEnd(const wchar_t* p) const;
  void readDigits(int count, bool hex);
  int countDigits() const;
  int fontPath(int ch);
  int finish();
  NyCodePageId bigFontCodePage();

  const wchar_t* m_pStart;
  int m_nLength;
  NyCharProperties m_props;
  NyCodePageId m_codePage;
  NyCodePageId m_bigFontCodePage = CP_UNDEFINED;
  int m_curChar = 0;
  bool m_bFetched = false;
  bool m_bSeparator = false;
  const NyFont* m_pBigFont;
  const NyFont* m_pFont;
  const wchar_t* m_pCur;
  bool m_bProcessCodes;
  bool m_bAllowSeparator = false;
  int m_unicode = 0;
};

// True for the double-byte code pages (the Windows ids and their older aliases).
bool nyIsDoubleByteCodePage(NyCodePageId id);
// The codes that draw the degree, plus/minus and diameter signs in a font (null: none).
int nyDegreeCode(const NyFont* font);
int nyPlusMinusCode(const NyFont* font);
int nyDiameterCode(const NyFont* font);
// Maps a Unicode sign to the font's code; `isSign` tells whether ch was one of the signs.
int nySpecialCharCode(const NyFont* font, int ch, bool& isSign);

class NyAnsiTextIterator
{
public:
  NyAnsiTextIterator(const NyAnsiString& text, NyCodePageId codePage);

  // One character (a lead byte and its trail byte together); 0 at the end.
  int nextChar();
  // The next piece of at most maxLength - 1 bytes (3), the final piece (1), or 0.
  int nextChunk(int maxLength, NyAnsiString& chunk);
  NyCodePageId codePage() const { return m_codePage; }

private:
  const unsigned char* m_pStart;
  const unsigned char* m_pCur;
  const unsigned char* m_pEnd;
  int m_nLength;
  NyCodePageId m_codePage;
  bool m_bDoubleByte;
  int m_curChar = 0;
  const unsigned char* m_pCharStart;
};

// True when the code page is single-byte and the text holds no backslash.
bool nyIsPlainAnsiText(const NyAnsiString& text, NyCodePageId codePage);
// The text from the iterator's position to its end in the target code page; characters the
// target cannot hold become "\U+XXXX". The iterator is left at the end of the text.
NyAnsiString nyWideToAnsiWithEscapes(NyTextIterator& iterator, NyCodePageId sourceCodePage,
                                     NyCodePageId target);

#endif

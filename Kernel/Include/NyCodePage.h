// NyCodePage: the code-page identifiers and the conversion of single characters.
//
// 46 identifiers name the code pages that drawing files and fonts use; CP_CURRENT (46) stands
// for the host's current code page wherever an identifier is taken. Single-byte pages map the
// bytes 0x80-0xFF through tables built into the program; the Asian double-byte pages map
// their pairs through tables loaded on first use.
#ifndef NY_CODE_PAGE_H
#define NY_CODE_PAGE_H

#include "NyResult.h"

class NyString;

enum NyCodePageId
{
  CP_UNDEFINED = 0,
  CP_ASCII = 1,
  CP_8859_1 = 2,
  CP_8859_2 = 3,
  CP_8859_3 = 4,
  CP_8859_4 = 5,
  CP_8859_5 = 6,
  CP_8859_6 = 7,
  CP_8859_7 = 8,
  CP_8859_8 = 9,
  CP_8859_9 = 10,
  CP_DOS437 = 11,
  CP_DOS850 = 12,
  CP_DOS852 = 13,
  CP_DOS855 = 14,
  CP_DOS857 = 15,
  CP_DOS860 = 16,
  CP_DOS861 = 17,
  CP_DOS863 = 18,
  CP_DOS864 = 19,
  CP_DOS865 = 20,
  CP_DOS869 = 21,
  CP_DOS932 = 22,
  CP_MACINTOSH = 23,
  CP_BIG5 = 24,
  CP_KSC5601 = 25,
  CP_JOHAB = 26,
  CP_DOS866 = 27,
  CP_ANSI_1250 = 28,
  CP_ANSI_1251 = 29,
  CP_ANSI_1252 = 30,
  CP_GB2312 = 31,
  CP_ANSI_1253 = 32,
  CP_ANSI_1254 = 33,
  CP_ANSI_1255 = 34,
  CP_ANSI_1256 = 35,
  CP_ANSI_1257 = 36,
  CP_ANSI_874 = 37,
  CP_ANSI_932 = 38,
  CP_ANSI_936 = 39,
  CP_ANSI_949 = 40,
  CP_ANSI_950 = 41,
  CP_ANSI_1361 = 42,
  CP_ANSI_1200 = 43,
  CP_ANSI_1258 = 44,
  CP_UTF_8 = 45,
  CP_CURRENT = 46
};

// The host's current code page. Until the system services install their own answer, the
// current code page is UTF-8.
typedef NyCodePageId (*NySystemCodePageFuncPtr)();
NyCodePageId nySystemCodePage();
// Installs the function that answers the current code page (null restores UTF-8) and answers
// the previous one.
NySystemCodePageFuncPtr nySetSystemCodePageFunc(NySystemCodePageFuncPtr func);
// CP_CURRENT resolved to the host's code page; every other identifier unchanged.
NyCodePageId nyResolveCodePage(NyCodePageId id);
// The Windows page that an older double-byte page stands for (CP_DOS932 is CP_ANSI_932, ...);
// any other page is itself.
NyCodePageId nyCodePageAlias(NyCodePageId id);

// Number of code-page identifiers (46).
int nyCodePageCount();
// The identifier of a descriptor name (case ignored); eCodepageNotFound when it is 0 (the
// identifier is stored anyway).
NyResult nyCodePageIdFromName(const NyString& name, NyCodePageId& id);
// The descriptor name; eCodepageNotFound when the descriptor's id is 0.
NyResult nyCodePageName(NyCodePageId id, NyString& name);
// Windows code-page number to identifier, and back (after the double-byte aliases).
NyCodePageId nyCodePageIdFromWindows(int windowsCodePage);
int nyWindowsCodePage(NyCodePageId id);
// Windows font character set to identifier (0 when there is none).
NyCodePageId nyCodePageIdFromCharset(int charset);
// 177 for Hebrew, 178 for Arabic characters, else 0.
int nyCharsetOfRightToLeftChar(wchar_t ch);

// Registers the code-page init file and reads its offsets; eIncorrectInitFileVersion when the
// path is empty, the file cannot be opened or its version mark is not "H". The double-byte
// tables come from that file when it holds them, else from the C library's converters.
NyResult nySetCodePageInitFile(const NyString& path);
// Makes sure a double-byte table is loaded; answers whether the code page is loaded.
bool nyLoadCodePage(NyCodePageId id);
// Builds the code-page table when it is not built; clears it (runtime shut-down).
void nyInitCodePages();
void nyUninitCodePages();

// Unicode to a code of the code page (a byte 0x00-0xFF or a double-byte code).
NyResult nyUnicodeToCodePage(wchar_t ch, NyCodePageId id, unsigned int& code);
// A byte or double-byte code of the code page to Unicode; a byte that maps to nothing gives 0.
NyResult nyCodePageToUnicode(unsigned int code, NyCodePageId id, wchar_t& ch);
// True when the byte starts a double-byte character in the code page (46 is not resolved).
bool nyIsLeadByte(unsigned char byte, NyCodePageId id);

#endif

// CommonRoutines: the driver's shared string, path, file, version and small helper routines.
//
// The driver, the vector writers and the parameter code keep file names, option values and
// JSON texts as byte strings (std::string) and work on them through these free functions.
// Every routine here works byte by byte: nothing decodes UTF-8, case conversion and white-space
// tests are the C library's under the process locale. None of them throws except on exhausted
// memory and `runCommand` (a command that cannot be started); failure is a false, -1, 0 or
// empty result. Messages go to the driver's log through CommonLog.h.
#ifndef QV_COMMON_ROUTINES_H
#define QV_COMMON_ROUTINES_H

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "NyArray.h"
#include "NyString.h"

class NyAnsiString;
class NyDbDatabase;
class NyDbObjectId;
class NyGePoint2d;

// ---------------------------------------------------------------------------------------
// ASCII letters. The char forms reduce the value to a signed char first, so bytes from 128
// up are never letters; the int forms compare the whole value.
bool isLetter(char c);
bool isLetter(int c);
bool isUpperLetter(char c);
bool isUpperLetter(int c);
bool isLowerLetter(char c);
bool isLowerLetter(int c);

// ---------------------------------------------------------------------------------------
// Case conversion through the C library's toupper/tolower, in place unless a copy is named.
char* upperCase(char* text);
std::string& upperCase(std::string& text);
char* lowerCase(char* text);
std::string& lowerCase(std::string& text);
std::wstring& lowerCase(std::wstring& text);
std::string lowerCaseCopy(std::string text);
std::wstring lowerCaseCopy(std::wstring text);

// Same length and every byte pair equal after tolower.
bool equalsIgnoreCase(const std::string& a, const std::string& b);
// The kit's case folding (NyString::iCompare); wide strings are compared as kit text.
bool equalsIgnoreCase(const NyString& a, const NyString& b);
bool equalsIgnoreCase(const std::wstring& a, const std::wstring& b);

// ---------------------------------------------------------------------------------------
// Numbers to text.
std::string intToText(int value);
// As printf "%g": six significant digits, exponent form below 1e-4 and from 1e6 up.
std::string doubleToText(double value);
// Writes `count` copies of c and a zero byte at buffer[count]; the caller gives count + 1 bytes.
void fillChars(char* buffer, int count, char c);

// ---------------------------------------------------------------------------------------
// Trimming. Each changes its argument in place and also returns the result.
std::string trimLeftSpaces(std::string& text);  // leading ' ' only
std::string trimRightSpaces(std::string& text); // trailing ' ' only
std::string trimSpaces(std::string& text);
std::wstring trimLeftWhite(std::wstring& text); // characters 9 to 13 and 32
std::wstring trimRightWhite(std::wstring& text);
std::wstring trimWhite(std::wstring& text);
NyString trimNyString(NyString& text); // white space as iswspace
// Every run of two or more white-space bytes (isspace) shrinks to the run's first byte.
std::string& collapseWhiteSpace(std::string& text);

// The first or last n bytes; the whole text when n is not below its length, empty for n < 0.
std::string leftChars(const std::string& text, int n);
std::string rightChars(const std::string& text, int n);

// ---------------------------------------------------------------------------------------
// Replacement.
std::string replaceChar(std::string& text, char from, char to);
// Replaces every occurrence of `what` from left to right; the search resumes after the
// inserted text, so `with` is never searched again. An empty `what` changes nothing.
std::string& replaceAll(std::string& text, const std::string& what, const std::string& with);
std::wstring replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with);
// Other names under which the driver's code calls the replace-all routine.
inline void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
  replaceAll(text, what, with);
}
inline void replaceAllInPlace(std::string& text, const std::string& what, const std::string& with)
{
  replaceAll(text, what, with);
}

// ---------------------------------------------------------------------------------------
// Splitting. The split routines append to `list` and never clear it first.

// Every piece between delimiters, empty ones too; "" gives one empty piece. Always true.
bool splitAtChar(const std::string& text, std::vector<std::string>& list, char delimiter);
// Every byte of `delimiters` separates; empty pieces kept. Returns the number appended.
int splitAtAnyOf(std::vector<std::string>& list, const std::string& text,
                 const std::string& delimiters);
// Splits at `separator` (not empty), drops empty pieces, then joins the pieces of a group that
// begins with a double quote and ends with one into one piece, with single spaces between.
// Returns the number of pieces in the list.
int splitQuoted(std::vector<std::string>& list, const std::string& text,
                const std::string& separator);

// Appends the pieces of `text` between separators (callers pass ";"), empty ones kept; an
// empty text gives no piece. Returns the number appended.
int splitNyString(NyArray<NyString>& list, const NyString& text, const wchar_t* separator);
// Appends the pieces between ";" last piece first (upper-cased when asked); a remaining
// empty first piece is not appended. The array is not cleared.
void SplitToArray(NyString text, NyArray<NyString>& list, bool upper);

// ---------------------------------------------------------------------------------------
// Look-ups.
bool containsValue(int value, const int* values, int count);
bool containsInt(const std::vector<int>& list, int value);
bool containsString(const std::vector<std::string>& list, const std::string& text);
bool findString(const std::vector<std::string>& list, const std::string& text,
                std::vector<std::string>::const_iterator& position);
bool containsIgnoreCase(const std::vector<std::string>& list, const std::string& text);
int indexOfIgnoreCase(const std::vector<std::string>& list, const std::string& text);
// The 1-based position of the first key equal to `key` by the kit's case folding, with its
// value; 0 and an empty value when there is none.
int lookupIgnoreCase(const std::map<NyString, NyString>& map, const NyString& key, NyString& value);
// Both upper-case `name` in place (visible to the caller), then look for it exactly in an
// array of upper-case names: found or not, and the 1-based position (0 when absent).
bool containsUpper(const NyArray<NyString>& names, NyString& name);
int positionOfUpper(const NyArray<NyString>& names, NyString& name);
bool IsInList(const std::vector<int>& list, int value);
bool IsInList(const std::vector<double>& list, double value);

// ---------------------------------------------------------------------------------------
// Wildcards over the whole text: '*' any run (also empty), '?' one character; case counts.
bool wildcardMatch(const char* pattern, const char* text);
// The same answer from a memo table (note the argument order: text first).
bool wildcardMatchTable(const std::string& text, const std::string& pattern);

// ---------------------------------------------------------------------------------------
// Environment.
const char* getEnv(const char* name); // "" when the variable is not set
bool getEnv(const char* name, std::string& value);

// ---------------------------------------------------------------------------------------
// Kit text and byte strings. A kit character travels through a byte string as "\u" and four
// upper-case hexadecimal digits; the kit's own "\U+" form reads the same.

// Set by the driver when the drawing's code page needs wide text everywhere.
extern bool g_WideCodePage;

// Every character above 127 (255 with keepLatin1) or below 32 becomes prefix, four hex digits
// and suffix; the rest as bytes of the current code page. With the prefix "&#x" the "\U+" and
// "\u" escapes already in the text become character references too.
std::string escapeText(const NyString& text, const NyString& prefix, const NyString& suffix,
                       bool keepLatin1);
std::string toEscapedText(const NyString& text); // prefix "\u", no suffix
// Decodes every "\u" (and "\U+", which is first rewritten in `text` itself) escape.
NyString unescapeText(std::string& text);
// The same decoding on kit text (its "\U+" rewritten in place); logs the result.
NyString fromUnicode(NyString& text);
// UTF-8 of the text after its escapes are decoded.
std::string toUtf8String(const NyString& text);
void recodeAsUtf8(NyString& text);
// UTF-8 of wide characters; a value above 0x10FFFF becomes '?'.
void wideToUtf8(std::string& out, const std::wstring& in);
std::string toUtf8(const std::wstring& text);
// UTF-8 of the kit characters as they stand (no escape is decoded).
std::string ToUtf8String(const NyString& text);
inline std::string nyStringToUtf8(const NyString& text)
{
  return ToUtf8String(text);
}
NyString utf8ToNyString(const std::string& bytes);
// Keeps ASCII and the two-byte forms of U+0080 to U+00FF; drops every other byte from 0x80.
std::string utf8ToLatin1(const std::string& bytes);
std::string latin1ToUtf8(const std::string& bytes);
// Every UTF-8 byte from 0x80 up as prefix and two lower-case hex digits ("%" gives URLs).
std::string escapeUtf8Bytes(const NyString& text, const NyAnsiString& prefix);
std::string narrowFromWide(const wchar_t* text); // bytes of the current code page
// Accented Latin letters to ASCII ("AE" for 0xC6, "ss" for 0xDF ...); true when changed.
bool foldAccents(std::string& latin1);
// The same for a kit string holding UTF-8 bytes one per character (0xC3 pairs).
bool foldAccentsUtf8(NyString& utf8Bytes);
std::string toHex(const std::string& bytes);  // two upper-case digits per byte
std::string toHex4(const std::string& bytes); // "00" and two digits per byte
std::string urlEncode(const std::string& bytes);
// True when the flag is set or a character lies above 255.
bool needsWideText(const NyString& text);

// ---------------------------------------------------------------------------------------
// Number texts.
bool IsNumber(const std::string& text); // not empty, only ".-0123456789"
inline bool isNumberText(const std::string& text)
{
  return IsNumber(text);
}
bool IsDigits(const std::string& text);   // not empty, only decimal digits
int DigitsToInt(const std::string& text); // 0 unless IsDigits
// Right-aligned in `width` with `fill`; plain decimal for a width of 0 or less.
std::string FormatInt(int value, int width, char fill);
// One of the 26 lower-case letters and 10 digits, from rand().
char RandomChar();

// True when (x, y) lies inside the polygon (even-odd crossings); points outside the vertices'
// bounding box are outside at once. An empty polygon holds no point.
bool PointInPolygon(std::vector<NyGePoint2d> vertices, double x, double y);

// The name of a text style; a null id, or an id that is not a text style, names the database's
// standard text style.
NyString GetTextStyleName(NyDbDatabase* database, const NyDbObjectId& textStyleId);

// ---------------------------------------------------------------------------------------
// Workspace variables: the process-wide list that the workspace reader fills from its
// "Variables" section (a name appears once, compared without regard to case).
struct WorkspaceVariable
{
  std::string Prefix;
  std::string Name;
  std::string Value;
  double Number = 0.0;

  // Puts the variable into g_WorkspaceVariables: replaces the entry of the same name (ignoring
  // case) and gives true, or appends it and gives false. Defined with the workspace reader.
  bool Merge();
};
extern std::vector<WorkspaceVariable> g_WorkspaceVariables;

// Copies the first variable whose name matches without regard to case; "/n" and "/P" in the
// copied prefix and value become the paragraph break "\P".
bool FindWorkspaceVariable(const std::string& name, WorkspaceVariable& variable);

// ---------------------------------------------------------------------------------------
// Files and folders (POSIX paths; "/" separates folders).

// True when stat() succeeds (files and folders). Verbose prints what the name is.
bool fileExists(const std::string& path, bool verbose = false);
bool fileExists(const NyString& path); // the path as toEscapedText gives it
bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
bool isDirectory(const std::string& path, int& error);
bool pathExists(const std::string& path, int& error);
// Opens the folder (after "//" became "/" and one trailing "/" went); prints why it failed.
bool folderExists(const std::string& path);
long long fileSize(const std::string& path); // -1 when stat() fails
long long fileSize(int descriptor);          // -1 when fstat() fails
// "rwxr-x---" from the permission bits, or strerror's text when stat() fails.
std::string permissionText(const char* path);

// Folder (with its trailing separator), name and extension (without the dot); true when the
// name part holds a dot. Both "/" and "\" separate.
bool splitPath(const std::string& path, std::string& folder, std::string& name,
               std::string& extension);
// The same for kit text; the backslash of a "\U+" or "\M+" escape is no separator.
bool splitPath(const NyString& path, NyString& folder, NyString& name, NyString& extension);
// The extension with its dot, lower-cased (".dwg"); "" without a dot.
std::string fileExtension(const std::string& name);

// Look-ups that ignore case (raster files named inside drawings rarely match the disk's case).
bool findSubfolder(const std::string& folder, const std::string& name, std::string& result);
bool resolveFolderCase(std::string& path);
bool findFileIgnoreCase(const std::string& path, std::string& result);

// True when `to` exists after the copy; false without touching `to` when `from` is missing.
bool copyFile(const std::string& from, const std::string& to, bool binaryMode);
bool moveFile(const std::string& from, const std::string& to);
bool moveFile(const NyString& from, const NyString& to);
// The whole file followed by one zero byte; the result is the size, 0 when it cannot be read.
int readWholeFile(const std::string& path, std::string& text);
int readWholeFile(const NyString& path, std::string& text);

// Paths held in kit text.
// Index of the later of the last "/" and "\", ignoring the backslash of "\U+" escapes; -1.
int LastSeparatorIndex(const NyString& path);
int LastSeparatorIndex(const std::string& path);
inline int lastSeparatorIndex(const NyString& path)
{
  return LastSeparatorIndex(path);
}
// The separator that occurs last ("/" or "\"): true; "/" and false when there is none.
bool GetPathSeparator(const NyString& path, char& separator);
inline bool pathSeparator(const NyString& path, char& separator)
{
  return GetPathSeparator(path, separator);
}
// The characters after a "." among the last five (one trailing '"' dropped); a short path
// without a dot whole; else empty.
NyString GetFileExtension(const NyString& path);
// The file name without folder and extension, when the extension rule above finds a dot.
NyString GetFileTitle(const NyString& path);

// Runs a program without a shell: args[0] is the program (searched on PATH), the rest its
// arguments, each passed as it stands. Returns everything it wrote to standard output; its
// exit status is not looked at. Throws std::runtime_error when it cannot be started.
std::string runCommand(const std::vector<std::string>& args);

// ---------------------------------------------------------------------------------------
// Drawing versions. The version of a .dwg (its first six bytes) or an ASCII .dxf ($ACADVER):
// 8, 9, 10, 11, 13, 14, 2000, 2004, 2007, 2010, 2013 or 2018; -2 when the name ends neither
// in dwg nor dxf, -10 when the file cannot be opened, -999 when no known version is found.
// `versionText` receives the tag as read.
int GetDwgVersion(const std::string& path, std::string& versionText);
// The same for a path in kit text (taken as UTF-8).
int getAutoCADVersion(const NyString& path);

// ---------------------------------------------------------------------------------------
// Colour, arc points, time and JSON text helpers.
bool rgbToCmyk(int red, int green, int blue, double& cyan, double& magenta, double& yellow,
               double& black);
// Point at `angle` degrees and `radius` from (x, y). Uses 0.017453 per degree, the factor
// the vector writers' arc end points have always carried.
void polarPoint(double x, double y, double radius, double angle, double& outX, double& outY);
std::string timeStamp(); // local time as "%Y-%m-%d-%H%M%S"
bool copyJsonText(const std::string& source, std::string& out);
// The workspace reader drops every character of a JSON text for which this answers true:
// tabs and line ends always, spaces outside quotes. Quote states carry over between calls.
bool isWorkspaceStripChar(char c);
// JSON true/false; an int is true when it is 1; "true", "yes", "on", "1" in any case are true.
bool jsonValueAsBool(const rapidjson::Value& value);
void traceText(const std::string& text, bool flag);
void traceText(const std::string& text);

// ---------------------------------------------------------------------------------------
// Base64 (RFC 4648) in lines of 72 characters, for images embedded as data URIs. One encoder
// per process: it writes to the stream chosen last, which must outlive the encoding.
int SetBase64Output(std::ostream& out); // 1
// 0 when encoded; 1 when the file cannot be opened (nothing written) or cannot be read to its end.
int EncodeFileBase64(const std::string& path);
int EncodeBufferBase64(const unsigned char* bytes, std::size_t count); // 0

#endif

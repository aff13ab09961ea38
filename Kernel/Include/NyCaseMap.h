// NyCaseMap: the kit's locale-free case mapping and small C-library-like text helpers.
//
// Wide text changes case through the kit's own tables, so the result never depends on the
// process locale; narrow text changes case for ASCII letters only.
#ifndef NY_CASE_MAP_H
#define NY_CASE_MAP_H

#include "NyTypes.h"

#include <cstddef>

// The difference to add to a character to get its upper (lower) case form; 0 leaves it.
NyInt16 nyUpperCaseDelta(wchar_t ch);
NyInt16 nyLowerCaseDelta(wchar_t ch);

// In-place conversions up to the first zero character; each answers its argument.
wchar_t* nyWcsUpr(wchar_t* text);
wchar_t* nyWcsLwr(wchar_t* text);
char* nyStrUpr(char* text);
char* nyStrLwr(char* text);
wchar_t* nyWcsRev(wchar_t* text);
char* nyStrRev(char* text);

// Compares at most `count` bytes after folding ASCII letters to upper case, as unsigned bytes:
// -1, 0 or 1. A count of 0 or less gives 0.
int nyStrnicmp(const char* a, const char* b, int count);

// Guarded copies: a null pointer is NyError(eNullObjectPointer), a destination smaller than
// `count` NyError(eBufferTooSmall). Each answers `dst`.
void* nyMemcpyS(void* dst, std::size_t dstSize, const void* src, std::size_t count);
void* nyMemmoveS(void* dst, std::size_t dstSize, const void* src, std::size_t count);
void* nyMemcpy(void* dst, const void* src, std::size_t count);
void* nyMemmove(void* dst, const void* src, std::size_t count);

#endif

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

#endif

// NyFormatLength: the upper bound of a printf-style output, shared by the wide and narrow strings.
#ifndef NY_FORMAT_LENGTH_H
#define NY_FORMAT_LENGTH_H

#include <cstdarg>

// Estimates how many characters formatting `format` with `args` can produce, without the
// terminating zero. Ordinary characters count `charWeight` each. The arguments are read from
// a copy, so the caller's list stays usable.
int nyFormatLengthWide(const wchar_t* format, va_list args, int charWeight);
int nyFormatLengthNarrow(const char* format, va_list args, int charWeight);

#endif

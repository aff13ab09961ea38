// NyPathHelpers: normalising a path and making one folder path relative to another, with "/" or
// "\" as the separator.
#ifndef NY_PATH_HELPERS_H
#define NY_PATH_HELPERS_H

#include "NyString.h"

// Drops "sep.sep" steps and folds "name/../" away in place; false when a ".." step is left (it
// has no folder before it).
bool nyNormalizePath(NyString& path, bool useBackslash);

// The path from `baseFolder` to `targetFolder` ("../../x/", "./"), ending with the separator;
// false when either is empty or the two share no first component.
bool nyMakeRelativePath(const NyString& baseFolder, const NyString& targetFolder, NyString& result,
                        bool useBackslash);

#endif

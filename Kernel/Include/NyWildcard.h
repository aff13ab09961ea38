// nyWildcardMatch: matches a text against a wildcard pattern.
//
// The pattern is a list of alternatives separated by commas (a comma after a backquote is
// literal); the text matches when any alternative matches, and an alternative that starts with
// "~" matches when the rest does not. Within an alternative: "*" matches any run of characters
// (a run of stars counts as one), "?" any one character, "#" a decimal digit, "@" a letter,
// "." a character that is neither letter nor digit, "[set]" one character of the set (ranges
// such as a-z; "[~set]" one character not in it), "`" takes the next character literally, and a
// blank matches a run of one or more blanks; every other character matches itself. Letter case
// is folded with the kit's own tables, never the process locale.
#ifndef NY_WILDCARD_H
#define NY_WILDCARD_H

#include "NyString.h"

// Ignores letter case.
bool nyWildcardMatch(const NyString& text, const NyString& pattern);
// With regard to case when `ignoreCase` is false.
bool nyWildcardMatch(const NyString& text, const NyString& pattern, bool ignoreCase);

#endif

// OptionHelpTable: the rows of the help listing of the command-line options.
#pragma once

// One row of the help listing. A section row has an empty key and the section's title as help; a
// continuation row has a key of one or two blanks and carries on the help of the row above; every
// other row documents one option. Keys are written as the user types them after "-", with
// optional letters in square brackets ("LAY[OUT]") and some with one particular value ("F=?").
struct OptionHelpRow
{
  const char* key;
  const char* mark; // "*R " on rows about raster output, three blanks otherwise
  const char* help;
};

extern const OptionHelpRow OptionHelpTable[];
extern const int OptionHelpTableSize;

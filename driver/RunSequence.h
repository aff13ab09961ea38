// RunSequence: the program's run: start-up, checks of the input and output, the PDF printing
// road or the controller road, shut-down and the exit status.
//
// Exit statuses: 0 when the requested output was written; 1 without arguments (usage printed)
// or when the parameters cannot be read; -10 and -999 when the version probe of a ".dwg" or
// ".dxf" input cannot open it or finds no known drawing version; -668 when the output exists
// and cannot be rewritten; -669 when the output folder is not writable; -666 when the input
// does not exist; -19 when a design-file input for PDF printing does not exist; -1 when the
// input could not be imported or read; -670 when the writer cannot begin its output.
#ifndef QV_RUN_SEQUENCE_H
#define QV_RUN_SEQUENCE_H

#include <string>

class NyString;

// The folder of the program with a trailing "/", as kit text and as narrow text; set once at
// the start of the run.
extern NyString programFolder;
extern std::string programFolderPath;
// "V" and the version number.
extern const std::string versionText;

// Runs one conversion with the program's arguments and answers the exit status.
int RunConversion(int argc, char** argv);

// The log file name of a run: the name given, else the output name (or the input name when
// there is no output name) with its short extension replaced by ".log". The answer is never
// the input or the output name itself.
NyString MakeLogFileName(const NyString& given, const NyString& inputName,
                         const NyString& outputName);

// Removes double quotes at both ends and reads "//" as "/".
NyString CleanFileName(const NyString& name);

#endif

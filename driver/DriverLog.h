// DriverLog: the driver's log unit: console lines with repeat suppression, verbose lines, and
// the critical-errors file.
//
// Every message of the driver is one line: the message, or the message, ": " and a value. The
// LogPrint family always prints, but a line whose key was printed before in this process is
// dropped (the key is the whole line, except for kit-text values, whose key is the escaped value
// alone); debug output switches the suppression off for the overloads that allow it. The
// LogVerbose family prints only in verbose mode and never suppresses. Lines go to standard
// output and are flushed one by one; while the controller has pointed standard output at a log
// file they land there.
//
// "critical_errors.log" collects one time-stamped line per fatal input error, in the folder
// given by SetLogPath (the output's folder); it is opened on the first critical error, for
// appending, and stays open until CloseLog. The unit keeps process-wide state and takes no lock:
// it is used from the main thread.
#ifndef QV_DRIVER_LOG_H
#define QV_DRIVER_LOG_H

#include <string>

class NyString;
class NyAnsiString;

// Verbose mode: off at start; VERBOSE and TRACE switch it on for the rest of the process.
void SetVerboseMode();
bool IsVerboseMode();

void LogPrint(const char* message);
void LogPrint(const char* message, const char* value);
void LogPrint(const char* message, int value);
void LogPrint(const char* message, long value);
void LogPrint(const char* message, double value);
void LogPrint(const char* message, const std::string& value);
void LogPrint(const char* message, const NyAnsiString& value); // suppressed even in debug mode
void LogPrint(const char* message, const NyString& value);     // key: the escaped value alone
void LogPrint(const char* message, const wchar_t* value);      // never suppressed

void LogVerbose(const char* message);
void LogVerbose(const char* message, const char* value);
void LogVerbose(const char* message, int value);
void LogVerbose(const char* message, long value);
void LogVerbose(const char* message, double value);
void LogVerbose(const char* message, const std::string& value);
void LogVerbose(const char* message, const NyAnsiString& value);
void LogVerbose(const char* message, const NyString& value);
void LogVerbose(const char* message, const wchar_t* value);

// The folder of the critical-errors file: the path's folder with its trailing separator, or
// "./" when the path has no separator after its first character.
void SetLogPath(const NyString& path);
// The folder that SetLogPath chose.
NyString GetLogFolder();
// 0 when the critical-errors file is open afterwards, 1 when it cannot be opened (reported).
int OpenCriticalErrorsLog();
// Closes the critical-errors file when it is open; a later critical error opens it again.
void CloseLog();
// The local time in asctime form (with its line feed).
std::string CurrentTimeText();

// Appends "time  message[ - detail]" to the critical-errors file and prints "message: detail"
// on standard output (never suppressed). 0 when written, 1 when the file cannot be opened (then
// nothing is written or printed).
int WriteCriticalError(const char* message, const NyAnsiString& detail);
int WriteCriticalError(const char* message, const char* detail);
int WriteCriticalError(const char* message, const NyString& detail);
int WriteCriticalError(const NyAnsiString& message, const NyString& detail);
// The name the run sequence uses for the same routine.
inline int LogCriticalError(const char* message, const NyString& detail)
{
  return WriteCriticalError(message, detail);
}

// Routes the log lines of the shared routines and of the parameter reader through this unit.
void InstallLogHooks();

// Forgets the printed lines and the modes (tests only).
void ResetLogForTesting();

#endif

// NyAssert: the kit's replaceable assertion, trace and console hooks.
//
// A failed internal check (a bad index, a null data pointer) is reported to the installed
// assertion function and the operation goes on: nothing here stops or ends the process.
// Trace messages are formatted only while a trace function is installed. The console
// functions write UTF-8 to standard output or error unless the host installs a print hook.
// The hook pointers are plain globals: install them before worker threads start.
#ifndef NY_ASSERT_H
#define NY_ASSERT_H

// (expression, source file, line): shown or ignored as the host likes.
typedef void (*NyAssertFuncPtr)(const char* expression, const char* fileName, int line);
// (group name) -> true to report assertions of that group.
typedef bool (*NyIgnoreAssertFuncPtr)(const char* group);
// Receives the formatted, zero-terminated trace message.
typedef void (*NyTraceFuncPtr)(const wchar_t* message);
// printf-like console hook: called with the format L"%ls" and the formatted message.
typedef void (*NyPrintConsoleFuncPtr)(const wchar_t* format, ...);

// Asks the ignore-assertion function with the group "" and, when it answers true, hands the
// three values to the assertion function. Never stops the caller.
void nyAssert(const char* expression, const char* fileName, int line);

// Install a function and answer the previous one; null installs the default again.
NyAssertFuncPtr nySetAssertFunc(NyAssertFuncPtr func);
NyIgnoreAssertFuncPtr nySetIgnoreAssertFunc(NyIgnoreAssertFuncPtr func);

// The defaults: the assertion function does nothing; the ignore function reports a null or
// empty group and ignores every named one.
void nyDefaultAssertFunc(const char* expression, const char* fileName, int line);
bool nyDefaultIgnoreAssertFunc(const char* group);

// Installs the trace function (null switches tracing off) and answers the previous one.
NyTraceFuncPtr nySetTraceFunc(NyTraceFuncPtr func);
// Formats the message and hands it to the trace function; without one the arguments are
// not even read.
void nyTrace(const wchar_t* format, ...);

// Installs the console print hook; null removes it.
void nySetConsolePrintHook(NyPrintConsoleFuncPtr func);
// Format a message and hand it to the print hook, or write it as UTF-8 (no newline added).
void nyPrintToStdout(const wchar_t* format, ...);
void nyPrintToStderr(const wchar_t* format, ...);

// Kit code checks its preconditions with this form: the expression text, file and line.
#define NY_ASSERT(expr)                                                                            \
  do                                                                                               \
  {                                                                                                \
    if (!(expr)) nyAssert(#expr, __FILE__, __LINE__);                                              \
  } while (false)

#endif

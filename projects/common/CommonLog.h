// CommonLog: how the driver's shared routines hand their messages to the driver's log unit.
//
// The routines in this folder never own a log. They format one line ("message" or
// "message: value") and pass it to the hook the driver installed at start-up: the print hook
// for lines that always go to the log (the driver drops repeats), the verbose hook for lines
// shown only in verbose mode (the driver's hook decides whether verbose output is on). A hook
// left null drops its lines, which is also the state before the driver installs anything.
#ifndef QV_COMMON_LOG_H
#define QV_COMMON_LOG_H

typedef void (*CommonLogLineFunc)(const char* line);

// Installs both hooks at once; null switches a kind of message off.
void setCommonLogHooks(CommonLogLineFunc print, CommonLogLineFunc verbose);

// A line for the log: the message alone, or "message: value".
void commonLogPrint(const char* message);
void commonLogPrint(const char* message, const char* value);
void commonLogPrint(const char* message, int value);

// A line shown only in verbose mode: the message alone (null value), or "message: value".
void commonLogVerbose(const char* message, const char* value = nullptr);

#endif

// DriverLog: console lines with repeat suppression, verbose lines and the critical-errors file.
#include "DriverLog.h"

#include "CommonLog.h"
#include "CommonRoutines.h"
#include "ParseCommandLine.h"
#include "SFILE.h"

#include "NyAnsiString.h"
#include "NyString.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_set>

namespace
{
bool g_verboseMode = false;
// Keys of the lines printed so far; never cleared during a run, so a line is printed once per
// process.
std::unordered_set<std::string> g_printedKeys;
NyString g_criticalFolder;
std::ofstream g_criticalStream;

void writeLine(const std::string& line)
{
  std::cout << line << '\n';
  std::cout.flush();
}

std::string joinLine(const char* message, const std::string& value)
{
  std::string line(message ? message : "");
  line += ": ";
  line += value;
  return line;
}

// Prints unless the key was printed before; debugBypass lets debug output print every time.
void printOnce(const std::string& line, const std::string& key, bool debugBypass)
{
  if (debugBypass && IsDebug())
  {
    writeLine(line);
    return;
  }
  if (!g_printedKeys.insert(key).second) return;
  writeLine(line);
}

void printLine(const std::string& line, bool debugBypass)
{
  printOnce(line, line, debugBypass);
}

// Wide values are written as UTF-8 on the narrow stream, so that they keep their place among
// the other lines whether standard output is the terminal or the log file.
std::string wideText(const wchar_t* value)
{
  return value ? toUtf8(std::wstring(value)) : std::string();
}

std::string removeLineFeeds(std::string text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\n') out += c;
  return out;
}

int lastSeparator(const NyString& text)
{
  return std::max(text.reverseFind(L'/'), text.reverseFind(L'\\'));
}

void commonPrintHook(const char* line)
{
  LogPrint(line);
}

void commonVerboseHook(const char* line)
{
  LogVerbose(line);
}
} // namespace

void SetVerboseMode()
{
  g_verboseMode = true;
}

bool IsVerboseMode()
{
  return g_verboseMode;
}

void LogPrint(const char* message)
{
  printLine(message ? message : "", true);
}

void LogPrint(const char* message, const char* value)
{
  printLine(joinLine(message, value ? value : ""), true);
}

void LogPrint(const char* message, int value)
{
  printLine(joinLine(message, std::to_string(value)), true);
}

void LogPrint(const char* message, long value)
{
  printLine(joinLine(message, std::to_string(value)), true);
}

void LogPrint(const char* message, double value)
{
  printLine(joinLine(message, doubleToText(value)), true);
}

void LogPrint(const char* message, const std::string& value)
{
  printLine(joinLine(message, value), true);
}

void LogPrint(const char* message, const NyAnsiString& value)
{
  printLine(joinLine(message, static_cast<const char*>(value)), false);
}

void LogPrint(const char* message, const NyString& value)
{
  const std::string escaped = toEscapedText(value);
  printOnce(joinLine(message, escaped), escaped, false);
}

void LogPrint(const char* message, const wchar_t* value)
{
  writeLine(joinLine(message, wideText(value)));
}

void LogVerbose(const char* message)
{
  if (g_verboseMode) writeLine(message ? message : "");
}

void LogVerbose(const char* message, const char* value)
{
  if (g_verboseMode) writeLine(joinLine(message, value ? value : ""));
}

void LogVerbose(const char* message, int value)
{
  if (g_verboseMode) writeLine(joinLine(message, std::to_string(value)));
}

void LogVerbose(const char* message, long value)
{
  if (g_verboseMode) writeLine(joinLine(message, std::to_string(value)));
}

void LogVerbose(const char* message, double value)
{
  if (g_verboseMode) writeLine(joinLine(message, doubleToText(value)));
}

void LogVerbose(const char* message, const std::string& value)
{
  if (g_verboseMode) writeLine(joinLine(message, value));
}

void LogVerbose(const char* message, const NyAnsiString& value)
{
  if (g_verboseMode) writeLine(joinLine(message, static_cast<const char*>(value)));
}

void LogVerbose(const char* message, const NyString& value)
{
  if (g_verboseMode) writeLine(joinLine(message, toEscapedText(value)));
}

void LogVerbose(const char* message, const wchar_t* value)
{
  if (g_verboseMode) writeLine(joinLine(message, wideText(value)));
}

void SetLogPath(const NyString& path)
{
  g_criticalFolder = path;
  const int p = lastSeparator(path);
  if (p > 0 && p < path.getLength())
    g_criticalFolder = path.left(p + 1);
  else
    g_criticalFolder = L"./";
}

NyString GetLogFolder()
{
  return g_criticalFolder;
}

int OpenCriticalErrorsLog()
{
  if (g_criticalStream.is_open()) return 0;
  NyString folder = g_criticalFolder.isEmpty() ? NyString(L"./") : g_criticalFolder;
  const int p = lastSeparator(folder);
  if (p > 0 && p < folder.getLength() - 1) folder = folder.left(p + 1);
  // The folder may carry "\u" escapes of non-ASCII names: open the real (UTF-8) path.
  std::string path = toUtf8String(folder);
  replaceAll(path, "\\", "/");
  if (path.empty() || path.back() != '/') path += '/';
  path += "critical_errors.log";
  g_criticalStream.clear();
  g_criticalStream.open(path, std::ios::out | std::ios::app);
  if (!g_criticalStream.is_open())
  {
    LogPrint("Unable to open Critical Errors Log", NyString(path.c_str(), CP_UTF_8));
    return 1;
  }
  return 0;
}

void CloseLog()
{
  if (g_criticalStream.is_open()) g_criticalStream.close();
}

std::string CurrentTimeText()
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  // asctime's layout, written without the C library's shared buffer.
  std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y\n", &local);
  return buffer;
}

int WriteCriticalError(const char* message, const NyAnsiString& detail)
{
  if (OpenCriticalErrorsLog() != 0) return 1;
  const std::string text(message ? message : "");
  const std::string detailText(static_cast<const char*>(detail));
  std::string fileLine = removeLineFeeds(CurrentTimeText()) + "  " + removeLineFeeds(text);
  if (!detailText.empty()) fileLine += " - " + detailText;
  g_criticalStream << fileLine << '\n';
  g_criticalStream.flush();
  writeLine(text + ": " + detailText);
  return 0;
}

int WriteCriticalError(const char* message, const char* detail)
{
  return WriteCriticalError(message, NyAnsiString(detail ? detail : ""));
}

int WriteCriticalError(const char* message, const NyString& detail)
{
  return WriteCriticalError(message, NyAnsiString(toEscapedText(detail).c_str()));
}

int WriteCriticalError(const NyAnsiString& message, const NyString& detail)
{
  return WriteCriticalError(static_cast<const char*>(message), detail);
}

void InstallLogHooks()
{
  setCommonLogHooks(commonPrintHook, commonVerboseHook);
  g_SetVerboseModeHook = SetVerboseMode;
}

void ResetLogForTesting()
{
  g_verboseMode = false;
  g_printedKeys.clear();
  CloseLog();
  g_criticalFolder.empty();
}

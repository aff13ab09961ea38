// NyAssert: the assertion, trace and console hooks and their defaults.
#include "NyAssert.h"

#include "NyArray.h"
#include "NyCharConverter.h"
#include "NyString.h"

#include <cstdarg>
#include <cstdio>

namespace
{
NyAssertFuncPtr g_assertFunc = nyDefaultAssertFunc;
NyIgnoreAssertFuncPtr g_ignoreAssertFunc = nyDefaultIgnoreAssertFunc;
NyTraceFuncPtr g_traceFunc = nullptr;
NyPrintConsoleFuncPtr g_printHook = nullptr;

void printTo(FILE* stream, const wchar_t* format, va_list args)
{
  NyString message;
  message.formatV(format, args);
  if (g_printHook)
  {
    g_printHook(L"%ls", message.c_str());
    return;
  }
  NyArray<char> bytes;
  bytes.reserve(static_cast<unsigned>(message.getLength()) * 4 + 1);
  nyWideToUtf8(message.c_str(), message.getLength(), bytes);
  if (stream == stdout)
    std::printf("%s", bytes.getPtr());
  else
    std::fputs(bytes.getPtr(), stream);
}
} // namespace

void nyDefaultAssertFunc(const char*, const char*, int) {}

bool nyDefaultIgnoreAssertFunc(const char* group)
{
  return !group || !*group;
}

void nyAssert(const char* expression, const char* fileName, int line)
{
  if (g_ignoreAssertFunc("")) g_assertFunc(expression, fileName, line);
}

NyAssertFuncPtr nySetAssertFunc(NyAssertFuncPtr func)
{
  NyAssertFuncPtr previous = g_assertFunc;
  g_assertFunc = func ? func : nyDefaultAssertFunc;
  return previous;
}

NyIgnoreAssertFuncPtr nySetIgnoreAssertFunc(NyIgnoreAssertFuncPtr func)
{
  NyIgnoreAssertFuncPtr previous = g_ignoreAssertFunc;
  g_ignoreAssertFunc = func ? func : nyDefaultIgnoreAssertFunc;
  return previous;
}

NyTraceFuncPtr nySetTraceFunc(NyTraceFuncPtr func)
{
  NyTraceFuncPtr previous = g_traceFunc;
  g_traceFunc = func;
  return previous;
}

void nyTrace(const wchar_t* format, ...)
{
  NyTraceFuncPtr func = g_traceFunc;
  if (!func) return;
  va_list args;
  va_start(args, format);
  NyString message;
  message.formatV(format, args);
  va_end(args);
  func(message.c_str());
}

void nySetConsolePrintHook(NyPrintConsoleFuncPtr func)
{
  g_printHook = func;
}

void nyPrintToStdout(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  printTo(stdout, format, args);
  va_end(args);
}

void nyPrintToStderr(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  printTo(stderr, format, args);
  va_end(args);
}

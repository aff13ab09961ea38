// CommonLog: forwards the shared routines' log lines to the hooks the driver installs.
#include "CommonLog.h"

#include <string>

namespace
{
CommonLogLineFunc g_printHook = nullptr;
CommonLogLineFunc g_verboseHook = nullptr;

void emit(CommonLogLineFunc hook, const char* message, const char* value)
{
  if (!hook) return;
  std::string line(message ? message : "");
  if (value)
  {
    line += ": ";
    line += value;
  }
  hook(line.c_str());
}
} // namespace

void setCommonLogHooks(CommonLogLineFunc print, CommonLogLineFunc verbose)
{
  g_printHook = print;
  g_verboseHook = verbose;
}

void commonLogPrint(const char* message)
{
  emit(g_printHook, message, nullptr);
}

void commonLogPrint(const char* message, const char* value)
{
  emit(g_printHook, message, value ? value : "");
}

void commonLogPrint(const char* message, int value)
{
  emit(g_printHook, message, std::to_string(value).c_str());
}

void commonLogVerbose(const char* message, const char* value)
{
  emit(g_verboseHook, message, value);
}

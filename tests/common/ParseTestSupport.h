// ParseTestSupport: argument vectors, log capture and settings reset for the command-line tests.
#pragma once

#include "CommonLog.h"
#include "CommonRoutines.h"
#include "ParseCommandLine.h"

#include <string>
#include <vector>

inline std::string str(const NyString& text)
{
  return static_cast<const char*>(text);
}
inline std::string str(const NyAnsiString& text)
{
  return static_cast<const char*>(text);
}

// Runs Parse on the program name followed by the given arguments.
inline long parseArgs(CParseCommandLine& record, const std::vector<std::string>& args)
{
  std::vector<std::string> items = {"qv2023"};
  items.insert(items.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& item : items)
    argv.push_back(&item[0]);
  argv.push_back(nullptr);
  return record.Parse(static_cast<int>(items.size()), argv.data());
}

// Collects the lines that the parameter code hands to the driver's log while it lives.
class LogCapture
{
public:
  LogCapture()
  {
    lines().clear();
    verboseOn() = false;
    setCommonLogHooks([](const char* line) { lines().push_back(line); },
                      [](const char* line) { lines().push_back(std::string("verbose: ") + line); });
    g_SetVerboseModeHook = [] { verboseOn() = true; };
  }
  ~LogCapture()
  {
    setCommonLogHooks(nullptr, nullptr);
    g_SetVerboseModeHook = nullptr;
  }
  static std::vector<std::string>& lines()
  {
    static std::vector<std::string> captured;
    return captured;
  }
  static bool& verboseOn()
  {
    static bool on = false;
    return on;
  }
  static bool has(const std::string& line)
  {
    for (const std::string& l : lines())
      if (l == line) return true;
    return false;
  }
};

// Process-wide settings back to their state at program start.
inline void resetProcessSettings()
{
  g_DebugOutput = false;
  g_CleanUnmappedFonts = true;
  g_TextToMText = false;
  g_DefaultShxFont = L"isocp.shx";
  g_DefaultBigFont = NyString();
  g_SvgColorAsClass = true;
  g_DuplicateNamePattern.clear();
  g_CompareAttributes = false;
  g_SameSize = false;
  g_WatermarkOnTop = true;
  g_PdfImportToDwg = false;
  g_SvgTolerance = 0.005;
  g_LineWeightText = true;
  g_UnicodeFileName = false;
  g_WorkspaceVariables.clear();
}

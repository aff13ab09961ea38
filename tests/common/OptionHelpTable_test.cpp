// Tests of the option help table, its listing, and that every option it documents is dispatched.
#include "OptionHelpTable.h"
#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

namespace
{
std::vector<std::string> splitLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

TEST(OptionHelpTable, HasItsRowsAndSections)
{
  ASSERT_EQ(OptionHelpTableSize, 246);
  int sections = 0, continuations = 0, raster = 0;
  size_t longestKey = 0, longestTitle = 0, longestHelp = 0;
  for (int i = 0; i < OptionHelpTableSize; ++i)
  {
    const OptionHelpRow& row = OptionHelpTable[i];
    const std::string key = row.key, mark = row.mark, help = row.help;
    ASSERT_EQ(mark.size(), 3u) << key;
    EXPECT_TRUE(mark == "*R " || mark == "   ") << key;
    for (char ch : key + help)
      EXPECT_TRUE(static_cast<unsigned char>(ch) < 128) << key;
    raster += mark == "*R ";
    longestHelp = std::max(longestHelp, help.size());
    if (key.empty())
    {
      ++sections;
      longestTitle = std::max(longestTitle, help.size());
    }
    else if (key.find_first_not_of(' ') == std::string::npos)
      ++continuations;
    longestKey = std::max(longestKey, key.size());
  }
  EXPECT_EQ(sections, 14);
  EXPECT_EQ(continuations, 3);
  EXPECT_EQ(raster, 28);
  EXPECT_EQ(longestKey, 16u);
  EXPECT_EQ(longestTitle, 35u);
  EXPECT_EQ(longestHelp, 60u);
  EXPECT_STREQ(OptionHelpTable[0].key, "");
  EXPECT_STREQ(OptionHelpTable[OptionHelpTableSize - 1].key, "Z");
}

TEST(OptionHelpTable, ListingIsAlignedAndClosedByTheNotices)
{
  testing::internal::CaptureStdout();
  EXPECT_EQ(CParseCommandLine::PrintParameters(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::vector<std::string> lines = splitLines(out);
  const std::string rule(75, '=');

  ASSERT_GT(lines.size(), 260u);
  EXPECT_EQ(lines[0], std::string(24, ' ') + "Parameters");
  EXPECT_EQ(lines[1], rule);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string(24, ' ') + "Input/Output Parameters");
  EXPECT_EQ(lines[4], std::string(24, ' ') + std::string(23, '-'));
  EXPECT_EQ(lines[5], "I" + std::string(23, ' ') + "Input File");

  auto find = [&lines](const std::string& start)
  {
    for (const std::string& line : lines)
      if (line.compare(0, start.size(), start) == 0) return line;
    return std::string();
  };
  EXPECT_EQ(find("JPG "),
            "JPG" + std::string(16, ' ') + "*R " + "  " + "Alias for JPEG Output (-F=JPG)");
  EXPECT_EQ(find("DENY=ED"), "DENY=ED" + std::string(12, ' ') + "     Prevent PDF Editing");
  EXPECT_NE(find("ASC[II]"), "");
  EXPECT_NE(find("VN=*ALL*"), "");
  EXPECT_EQ(find("BW "), "BW" + std::string(22, ' ') + "Force to Black & White ");
  EXPECT_EQ(find(std::string(24, ' ') + "            2:Paperspace)"),
            std::string(24, ' ') + "            2:Paperspace)");

  // Row by row: sections underlined, keys upper-cased in 19 columns, mark, 2 blanks, help.
  size_t at = 2;
  for (int i = 0; i < OptionHelpTableSize; ++i, ++at)
  {
    const OptionHelpRow& row = OptionHelpTable[i];
    ASSERT_LT(at + 2, lines.size());
    if (row.key[0] == '\0')
    {
      EXPECT_EQ(lines[at], "");
      EXPECT_EQ(lines[at + 1], std::string(24, ' ') + row.help);
      EXPECT_EQ(lines[at + 2], std::string(24, ' ') + std::string(strlen(row.help), '-'));
      at += 2;
      continue;
    }
    std::string key = row.key;
    upperCase(key);
    EXPECT_EQ(lines[at], key + std::string(19 - key.size(), ' ') + row.mark + "  " + row.help);
  }

  // The row "Z", three empty lines, the notices, the closing rule and one empty line.
  size_t z = 0;
  while (z < lines.size() && lines[z].compare(0, 2, "Z ") != 0)
    ++z;
  ASSERT_LT(z + 5, lines.size());
  EXPECT_EQ(lines[z + 1], "");
  EXPECT_EQ(lines[z + 2], "");
  EXPECT_EQ(lines[z + 3], "");
  EXPECT_EQ(lines[z + 4], std::string(28, ' ') + "License Notices");
  EXPECT_EQ(lines[z + 5], rule);
  EXPECT_EQ(lines.size(), z + 6 + 7 + 1 + 2 + 2);
  EXPECT_EQ(lines[lines.size() - 2], rule);
  EXPECT_EQ(lines.back(), "");
  EXPECT_NE(out.find("3.18.0"), std::string::npos);
  EXPECT_NE(out.find("FreeType"), std::string::npos);
}

// The keys that a row documents: "LAY[OUT]" stands for LAY and LAYOUT.
std::vector<std::string> spellings(const std::string& key)
{
  const size_t open = key.find('['), close = key.find(']');
  if (open == std::string::npos) return {key};
  const std::string before = key.substr(0, open), inside = key.substr(open + 1, close - open - 1),
                    after = key.substr(close + 1);
  return {before + after, before + inside + after};
}

// Everything an option can change: the record, the process-wide settings, the log and output.
std::string snapshot(const CParseCommandLine& r, const std::string& out)
{
  std::string text;
  for (const auto& entry : r.ListValues())
    text += entry.first + "=" + entry.second + "\n";
  text += "debug=" + std::to_string(g_DebugOutput) + std::to_string(g_CleanUnmappedFonts) +
          std::to_string(g_TextToMText) + str(g_DefaultShxFont) + str(g_DefaultBigFont) +
          std::to_string(g_SvgColorAsClass) + g_DuplicateNamePattern +
          std::to_string(g_CompareAttributes) + std::to_string(g_SameSize) +
          std::to_string(g_WatermarkOnTop) + std::to_string(g_PdfImportToDwg) +
          std::to_string(g_SvgTolerance) + std::to_string(g_LineWeightText) +
          std::to_string(g_UnicodeFileName) + std::to_string(LogCapture::verboseOn()) + "\n";
  for (const std::string& line : LogCapture::lines())
    text += "log: " + line + "\n";
  return text + out;
}

std::string run(const std::vector<std::string>& options)
{
  resetProcessSettings();
  LogCapture::lines().clear();
  LogCapture::verboseOn() = false;
  CParseCommandLine record;
  std::vector<std::string> args = {"in.dwg", "out.svg"};
  args.insert(args.end(), options.begin(), options.end());
  testing::internal::CaptureStdout();
  parseArgs(record, args);
  const std::string out = testing::internal::GetCapturedStdout();
  return snapshot(record, out);
}

TEST(OptionHelpTable, EveryDocumentedOptionIsDispatched)
{
  LogCapture capture;
  // Values that make a difference where "=7" would not, and options that first move a
  // setting away from the value the documented option sets.
  const std::map<std::string, std::string> values = {
      {"PREC", "LOW"},   {"LANG", "FR"},  {"DRAWSZ", "2"},    {"U", "B"},
      {"US", "B"},       {"RO", "90"},    {"ROT", "90"},      {"DENY", "Ed"},
      {"VIEW", "Front"}, {"WM_COL", "3"}, {"WM_COLOUR", "3"},
  };
  const std::map<std::string, std::string> before = {
      {"LAST", "-MODEL"}, {"HIGH", "-LOW"},      {"WHITE", "-BLACK"},
      {"ANSI", "-DIN"},   {"NOEXTENTS", "-EXT"},
  };
  std::vector<std::string> notDispatched;
  int checked = 0;
  for (int i = 0; i < OptionHelpTableSize; ++i)
  {
    const std::string documented = OptionHelpTable[i].key;
    if (documented.find_first_not_of(' ') == std::string::npos)
      continue; // section and continuation rows
    for (const std::string& spelling : spellings(documented))
    {
      const size_t eq = spelling.find('=');
      const std::string key = spelling.substr(0, eq);
      std::string option = "-" + spelling;
      if (eq == std::string::npos)
        option += "=" + (values.count(key) ? values.at(key) : std::string("7"));
      std::vector<std::string> baseline;
      if (before.count(key)) baseline.push_back(before.at(key));
      std::vector<std::string> probe = baseline;
      probe.push_back(option);
      ++checked;
      if (run(baseline) == run(probe)) notDispatched.push_back(option);
    }
  }
  EXPECT_EQ(checked, 257);
  EXPECT_TRUE(notDispatched.empty()) << [&]
  {
    std::string list;
    for (const std::string& option : notDispatched)
      list += option + " ";
    return "options without any effect: " + list;
  }();
}
} // namespace

// End-to-end tests of saving a drawing again as DXF or DWG with the real qv2023 program: the
// output name rules, the refusal to save a drawing in its own format, and files that keep the
// structure of their format and read again.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
std::string slurp(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shared(const char* name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

// A folder of its own for each case; the program runs there and its output is captured.
class SaveRun
{
public:
  SaveRun()
  {
    std::string pattern = (fs::temp_directory_path() / "qvsave-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
  }
  ~SaveRun()
  {
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }
  fs::path path(const std::string& name) const { return fs::path(m_dir) / name; }

  // Runs the program with the arguments; answers its exit status (-1000 when it did not exit).
  int run(std::vector<std::string> args)
  {
    args.insert(args.begin(), QV2023_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out = path("stdout.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1000;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    output = slurp(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
  }

  std::string output;

private:
  std::string m_dir;
};

// The structure rules of an ASCII DXF file: lines in pairs of an integer group code and a value,
// sections opened with 0 SECTION / 2 name and closed with 0 ENDSEC, tables, blocks and
// polylines closed, and 0 EOF last. Answers the first broken rule, empty when there is none;
// `sections` gets the section names in order.
std::string dxfStructureFault(const std::string& text, std::vector<std::string>& sections)
{
  std::istringstream in(text);
  std::string codeLine, value;
  std::string inSection, lastZero;
  int tables = 0, blocks = 0, pairs = 0;
  bool expectName = false;
  while (std::getline(in, codeLine))
  {
    if (!std::getline(in, value))
      return "a group code without a value at pair " + std::to_string(pairs);
    ++pairs;
    if (!codeLine.empty() && codeLine.back() == '\r') codeLine.pop_back();
    if (!value.empty() && value.back() == '\r') value.pop_back();
    char* end = nullptr;
    const long code = std::strtol(codeLine.c_str(), &end, 10);
    while (end && *end == ' ')
      ++end;
    if (codeLine.empty() || !end || *end || code < 0 || code > 1071)
      return "bad group code \"" + codeLine + "\" at pair " + std::to_string(pairs);
    if (expectName)
    {
      if (code != 2) return "a section without its name";
      inSection = value;
      sections.push_back(value);
      expectName = false;
      continue;
    }
    if (code != 0) continue;
    if (!lastZero.empty() && lastZero == "EOF") return "groups after EOF";
    lastZero = value;
    if (value == "SECTION")
    {
      if (!inSection.empty()) return "SECTION inside " + inSection;
      expectName = true;
    }
    else if (value == "ENDSEC")
    {
      if (inSection.empty()) return "ENDSEC outside a section";
      if (tables || blocks) return "section " + inSection + " ends inside a table or block";
      inSection.clear();
    }
    else if (value == "TABLE")
      ++tables;
    else if (value == "ENDTAB")
      --tables;
    else if (value == "BLOCK")
      ++blocks;
    else if (value == "ENDBLK")
      --blocks;
    else if (value == "EOF" && !inSection.empty())
      return "EOF inside " + inSection;
    if (tables < 0 || blocks < 0) return "an end without its start: " + value;
  }
  if (lastZero != "EOF") return "no EOF at the end";
  return std::string();
}
} // namespace

TEST(SaveOutput, ADwgSavedAsDxfTakesTheDxfNameAndKeepsTheFormatsRules)
{
  const std::string drawing = shared("example_2000.dwg");
  if (!fs::exists(drawing)) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  SaveRun run;
  const int status = run.run({drawing, "plan.out", "-F=DXF"});
  EXPECT_EQ(0, status) << run.output;
  EXPECT_FALSE(fs::exists(run.path("plan.out")));
  ASSERT_TRUE(fs::exists(run.path("plan.dxf"))) << run.output;
  std::vector<std::string> sections;
  EXPECT_EQ("", dxfStructureFault(slurp(run.path("plan.dxf")), sections));
  const std::vector<std::string> expected = {"HEADER", "CLASSES",  "TABLES",
                                             "BLOCKS", "ENTITIES", "OBJECTS"};
  EXPECT_EQ(expected, sections);
  EXPECT_NE(std::string::npos, slurp(run.path("plan.dxf")).find("AC1015"));
  // Nothing but the output and the log is left in the folder.
  for (const auto& entry : fs::directory_iterator(run.path("")))
  {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "plan.dxf" || name == "stdout.txt" || name == "plan.log") << name;
  }
}

TEST(SaveOutput, TheSavedDxfReadsAgainAndSavesAsDwg)
{
  const std::string drawing = shared("example_2000.dwg");
  if (!fs::exists(drawing)) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  SaveRun run;
  ASSERT_EQ(0, run.run({drawing, "plan.dxf", "DXF"})) << run.output;
  // The bare format word after the output name is the format option.
  EXPECT_FALSE(fs::exists(run.path("plan.dxf=DXF")));
  ASSERT_EQ(0, run.run({"plan.dxf", "copy", "-F=DWG"})) << run.output;
  const std::string bytes = slurp(run.path("copy.dwg"));
  ASSERT_GT(bytes.size(), 0x100u) << run.output;
  EXPECT_EQ("AC1015", bytes.substr(0, 6));
  // The DWG reads again: converting it back to DXF works.
  ASSERT_EQ(0, run.run({"copy.dwg", "again.dxf", "-F=DXF"})) << run.output;
  std::vector<std::string> sections;
  EXPECT_EQ("", dxfStructureFault(slurp(run.path("again.dxf")), sections));
}

TEST(SaveOutput, SavingADrawingInItsOwnFormatIsRefused)
{
  const std::string dwg = shared("example_2000.dwg");
  const std::string dxf = shared("example_2000.dxf");
  if (!fs::exists(dwg) || !fs::exists(dxf))
    GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  struct Case
  {
    std::string input;
    const char* format;
    const char* written;
  };
  for (const Case& c : {Case{dwg, "-F=DWG", "out.dwg"}, Case{dxf, "-F=DXF", "out.dxf"}})
  {
    SaveRun run;
    const int status = run.run({c.input, "out.x", c.format});
    EXPECT_NE(0, status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Input and Output Formats must differ"))
        << run.output;
    EXPECT_FALSE(fs::exists(run.path(c.written)));
  }
}

TEST(SaveOutput, AFailedSaveLeavesAnOlderFileAsItWas)
{
  // A release 12 drawing has no DWG layout this program writes: the save fails.
  SaveRun run;
  {
    std::ofstream(run.path("r12.dxf"), std::ios::binary)
        << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
           "0\nENDSEC\n0\nEOF\n";
    std::ofstream(run.path("old.dwg"), std::ios::binary) << "older file";
  }
  const int status = run.run({"r12.dxf", "old.dwg", "-F=DWG"});
  EXPECT_NE(0, status) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("Error  : ")) << run.output;
  EXPECT_EQ("older file", slurp(run.path("old.dwg")));
  // No temporary file stays behind.
  for (const auto& entry : fs::directory_iterator(run.path("")))
  {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "old.dwg" || name == "r12.dxf" || name == "stdout.txt") << name;
  }
}

// End-to-end tests of the qv2023 program: each case runs the real binary in a temporary folder
// and checks what it prints, its exit status and the files it leaves behind.
#include "OptionHelpTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
const char* const kUsage = "usage: qv2023 <input file> <output file> <format> <parameters>\n";

struct Result
{
  int status = -1000; // the exit status as the shell sees it (0 to 255); -1000: no normal exit
  std::string out;
  std::string err;
};

// The status that a run returning `code` from main leaves.
int exitCode(int code)
{
  return code & 0xFF;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

bool contains(const std::string& text, const std::string& part)
{
  return text.find(part) != std::string::npos;
}

// A folder for one run, removed afterwards. The program's output goes to files beside it.
class Workspace
{
public:
  Workspace()
  {
    std::string pattern = (fs::temp_directory_path() / "qve2e-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    m_dir = m_root + "/work";
    fs::create_directory(m_dir);
  }
  ~Workspace()
  {
    std::error_code ignored;
    // Folders made read-only by a test must be writable again to be removed.
    for (const auto& entry : fs::recursive_directory_iterator(m_root, ignored))
      if (entry.is_directory()) chmod(entry.path().c_str(), 0755);
    chmod(m_dir.c_str(), 0755);
    fs::remove_all(m_root, ignored);
  }
  const std::string& dir() const { return m_dir; }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }

  // Lets another user into the folders of this workspace and gives it its own copy of the
  // program (the build folder may be closed to other users). False when that user still cannot
  // run the program here.
  bool openToEveryone()
  {
    chmod(m_root.c_str(), 0755);
    chmod(m_dir.c_str(), 0777);
    if (geteuid() != 0) return true;
    m_program = m_root + "/qv2023";
    std::error_code error;
    fs::copy_file(QV2023_PROGRAM, m_program, fs::copy_options::overwrite_existing, error);
    chmod(m_program.c_str(), 0755);
    const Result probe = run({}, true);
    return !error && probe.status == 1 && probe.out == kUsage;
  }

  // Runs the program in the work folder with the given arguments. As root, `unprivileged`
  // runs it as the user "nobody", for whom file permissions hold.
  Result run(const std::vector<std::string>& args, bool unprivileged = false) const
  {
    std::vector<std::string> argv;
    if (unprivileged && geteuid() == 0)
      argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv.push_back(m_program);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
      raw.push_back(a.data());
    raw.push_back(nullptr);

    const std::string outFile = m_root + "/stdout.txt";
    const std::string errFile = m_root + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
    pid_t pid = 0;
    Result result;
    const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
      result.err = std::string("spawn failed: ") + std::strerror(spawned);
      return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    return result;
  }

private:
  std::string m_root;
  std::string m_dir;
  std::string m_program = QV2023_PROGRAM;
};

bool canRunUnprivileged()
{
  return geteuid() != 0 || access("/usr/bin/setpriv", X_OK) == 0;
}

const char* const kNoUnprivilegedRun = "the program cannot be run without root's rights here";

std::string sharedDrawing(const char* name)
{
  return std::string(QV_SHARED_DATA) + "/drawings/" + name;
}

// "LAY[OUT]" is typed as "LAY" or as "LAYOUT".
std::vector<std::string> spellings(const std::string& key)
{
  const std::size_t open = key.find('['), close = key.find(']');
  if (open == std::string::npos || close == std::string::npos) return {key};
  const std::string before = key.substr(0, open);
  const std::string after = key.substr(close + 1);
  return {before + after, before + key.substr(open + 1, close - open - 1) + after};
}
} // namespace

TEST(Program, WithoutArgumentsItPrintsTheUsage)
{
  Workspace ws;
  const Result r = ws.run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kUsage);
  EXPECT_EQ(r.err, "");
}

TEST(Program, AMissingInputStopsTheRun)
{
  Workspace ws;
  const Result r = ws.run({"missing.svg", "out.svg"});
  EXPECT_EQ(r.status, exitCode(-666)) << r.out;
  EXPECT_TRUE(contains(r.out, "Input File Does Not Exist: missing.svg\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "Directory Permissions: ")) << r.out;
  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(contains(r.out, std::string("Current User: ") + user->pw_name + "\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "Elapsed Time")) << r.out;
}

TEST(Program, TheVersionProbeOfDrawingsComesFirst)
{
  Workspace ws;
  writeFile(ws.path("text.dwg"), "this is no drawing\n");
  writeFile(ws.path("text.dxf"), "0\nSECTION\n2\nHEADER\n0\nENDSEC\n");
  struct Case
  {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"text.dwg", "out.svg"}, -999, "Input File is not a DWG File"},
      {{"text.dxf", "out.svg"}, -999, "Input File is not a DWG File"},
      {{"\"text.dwg\"", "out.svg"}, -999, "Input File is not a DWG File"},
      {{"missing.dwg", "out.svg"}, -10, "getAutoCADVersion"},
  };
  for (const Case& c : cases)
  {
    const Result r = ws.run(c.args);
    EXPECT_EQ(r.status, exitCode(c.status)) << c.args[0] << "\n" << r.out;
    EXPECT_TRUE(contains(r.out, c.message)) << c.args[0] << "\n" << r.out;
  }
}

TEST(Program, AnOutputThatCannotBeRewrittenStopsTheRun)
{
  if (!canRunUnprivileged()) GTEST_SKIP() << kNoUnprivilegedRun;
  Workspace ws;
  if (!ws.openToEveryone()) GTEST_SKIP() << kNoUnprivilegedRun;
  writeFile(ws.path("in.txt"), "input\n");
  chmod(ws.path("in.txt").c_str(), 0644);
  writeFile(ws.path("out.svg"), "keep me");
  chmod(ws.path("out.svg").c_str(), 0444);
  const Result r = ws.run({"in.txt", "out.svg"}, true);
  EXPECT_EQ(r.status, exitCode(-668)) << r.out << r.err;
  EXPECT_TRUE(contains(r.out, "Can not rewrite output file. Check if file is in use or directory "
                              "permissions don't allow write: out.svg"))
      << r.out;
  EXPECT_EQ(readFile(ws.path("out.svg")), "keep me");
}

TEST(Program, AnOutputFolderThatIsNotWritableStopsTheRun)
{
  if (!canRunUnprivileged()) GTEST_SKIP() << kNoUnprivilegedRun;
  Workspace ws;
  if (!ws.openToEveryone()) GTEST_SKIP() << kNoUnprivilegedRun;
  writeFile(ws.path("in.txt"), "input\n");
  chmod(ws.path("in.txt").c_str(), 0644);
  fs::create_directory(ws.path("locked"));
  chmod(ws.path("locked").c_str(), 0555);
  const Result r = ws.run({"in.txt", "locked/out.svg"}, true);
  EXPECT_EQ(r.status, exitCode(-669)) << r.out << r.err;
  EXPECT_TRUE(
      contains(r.out, "Can not write to output directory. Check directory permissions: locked\n"))
      << r.out;
}

TEST(Program, AnInputWithoutReaderEndsWithMinusOneAndNoOutput)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  fs::create_directory(ws.path("out"));
  const Result r = ws.run({"in.txt", "out/out.svg"});
  EXPECT_EQ(r.status, exitCode(-1)) << r.out;
  EXPECT_TRUE(contains(r.out, "File Not Successfully Imported: in.txt\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "ERROR: Input File Not Imported, stopping conversion: in.txt\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "\nElapsed Time: ")) << r.out;
  EXPECT_TRUE(contains(r.out, " seconds\n")) << r.out;
  EXPECT_FALSE(fs::exists(ws.path("out/out.svg")));
  // The critical error is written beside the output.
  const std::string critical = readFile(ws.path("out/critical_errors.log"));
  EXPECT_TRUE(contains(critical, "  File Not Successfully Imported - in.txt\n")) << critical;
  // Nothing else is left behind.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(ws.dir()))
    files.push_back(fs::relative(entry.path(), ws.dir()).string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"in.txt", "out", "out/critical_errors.log"}));
}

TEST(Program, AnOutputFormatWithoutARouteIsRefused)
{
  const std::string drawing = sharedDrawing("example_2000.dwg");
  const std::string dxf = sharedDrawing("example_2000.dxf");
  if (!fs::exists(drawing)) GTEST_SKIP() << "shared drawings not found at " << QV_SHARED_DATA;
  Workspace ws;
  struct Case
  {
    std::vector<std::string> args;
    const char* output;
    bool shutDown; // the PDF printing road ends at once
    bool imported; // the controller road read the drawing
    const char* expectedLine = "Conversion not started: no output device for the drawing";
  };
  const Case cases[] = {
      // SVG output of these drawings works now (VectorOutput_test.cpp), and so does PDF
      // output (PdfOutput_test.cpp).
      // A format no route writes is named with its code.
      {{dxf, "out.wmf", "-F=WMF"}, "out.wmf", true, true, "Unsupported Output Format: 1003"},
  };
  for (const Case& c : cases)
  {
    const Result r = ws.run(c.args);
    EXPECT_EQ(r.status, exitCode(-1)) << r.out;
    EXPECT_EQ(contains(r.out, "File Not Successfully Imported: " + c.args[0]), !c.imported)
        << r.out;
    if (c.imported)
      EXPECT_TRUE(contains(r.out, c.expectedLine)) << r.out;
    EXPECT_EQ(contains(r.out, "Elapsed Time: "), c.shutDown) << r.out;
    EXPECT_FALSE(fs::exists(ws.path(c.output))) << c.output;
    EXPECT_FALSE(fs::exists(ws.path("out.pdf=PDF")));
  }
}

TEST(Program, PdfPrintingOfInputsWithoutImporterEndsAtOnce)
{
  Workspace ws;
  writeFile(ws.path("plan.dgn"), "not yet readable\n");
  writeFile(ws.path("sheet.dwf"), "not yet readable\n");
  writeFile(ws.path("cells.pcf"), "not yet readable\n");
  struct Case
  {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {"plan.dgn", "Could not create DGN Importer\n"},
      {"cells.pcf", "Could not create DGN Importer\n"},
      {"sheet.dwf", "Could not create dwf importer\n"},
  };
  for (const Case& c : cases)
  {
    const Result r = ws.run({c.input, "out.pdf", "-F=PDF"});
    EXPECT_EQ(r.status, exitCode(-1)) << c.input << "\n" << r.out;
    EXPECT_TRUE(contains(r.out, c.message)) << r.out;
    EXPECT_TRUE(contains(r.out, std::string("File Not Successfully Imported: ") + c.input))
        << r.out;
    EXPECT_FALSE(contains(r.out, "Elapsed Time")) << r.out;
    EXPECT_FALSE(fs::exists(ws.path("out.pdf")));
  }
}

TEST(Program, TraceListsEveryArgumentWithPasswordsHidden)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  const Result r = ws.run({"in.txt", "out.svg", "-TRACE", "-UP=s3cret", "-MP", "t0psecret"});
  EXPECT_EQ(r.status, exitCode(-1)) << r.out;
  const char* expected[] = {"Parameter #1: in.txt\n", "Parameter #2: out.svg\n",
                            "Parameter #3: -TRACE\n", "Parameter #4: -UP=****\n",
                            "Parameter #5: -MP\n",    "Parameter #6: ****\n"};
  for (const char* line : expected)
    EXPECT_TRUE(contains(r.out, line)) << line << "\n" << r.out;
  EXPECT_FALSE(contains(r.out, "s3cret")) << r.out;
  EXPECT_FALSE(contains(r.out, "t0psecret")) << r.out;
  // The banner, then the shut-down lines in order.
  EXPECT_TRUE(contains(r.out, std::string(75, '=') + "\n")) << r.out;
  const std::size_t gs = r.out.find("Close GS Library\n");
  const std::size_t qg = r.out.find("Close QG Library\n");
  const std::size_t elapsed = r.out.find("Elapsed Time: ");
  const std::size_t done = r.out.find("\nDone.\n");
  ASSERT_NE(gs, std::string::npos) << r.out;
  EXPECT_LT(gs, qg);
  EXPECT_LT(qg, elapsed);
  EXPECT_LT(elapsed, done);
}

TEST(Program, QuietLeavesOutTheBanner)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  const Result r = ws.run({"in.txt", "out.svg", "-QUIET"});
  EXPECT_FALSE(contains(r.out, std::string(75, '='))) << r.out;
}

TEST(Program, TheLogFileIsNamedAfterTheOutputAndNeverReplacesAFile)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  fs::create_directory(ws.path("sub"));
  struct Case
  {
    std::vector<std::string> args;
    const char* log;
  };
  const Case cases[] = {
      {{"in.txt", "sub/out.svg", "-LOG"}, "sub/out.log"},
      {{"in.txt", "sub/noext", "-LOG"}, "sub/noext.log"},
      {{"in.txt", "sub/out.svg", "-LOG=named.txt"}, "named.txt"},
      {{"in.txt", "sub/out.svg", "-LOG=in.txt"}, "in.txt.log"},
  };
  for (const Case& c : cases)
  {
    const Result r = ws.run(c.args);
    EXPECT_EQ(r.status, exitCode(-1)) << r.out;
    const std::string log = readFile(ws.path(c.log));
    EXPECT_TRUE(contains(log, "File Not Successfully Imported: in.txt\n")) << c.log << ": " << log;
    // After the controller the terminal gets standard output back.
    EXPECT_TRUE(contains(r.out, "ERROR: Input File Not Imported")) << r.out;
    EXPECT_TRUE(contains(r.out, "Elapsed Time: ")) << r.out;
    EXPECT_EQ(readFile(ws.path("in.txt")), "input\n");
    EXPECT_FALSE(fs::exists(ws.path("sub/noext")));
  }
}

TEST(Program, TheHelpOptionListsTheOptionTable)
{
  Workspace ws;
  const Result r = ws.run({"-?"});
  int rows = 0;
  for (int i = 0; i < OptionHelpTableSize; ++i)
  {
    const OptionHelpRow& row = OptionHelpTable[i];
    if (*row.key == '\0' || *row.key == ' ') continue;
    ++rows;
    std::string key = row.key;
    for (char& ch : key)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(contains(r.out, key)) << key;
    EXPECT_TRUE(contains(r.out, row.help)) << row.help;
  }
  EXPECT_GT(rows, 100);
}

TEST(Program, WorkspaceSectionsReachTheConversion)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  writeFile(ws.path("ws.json"),
            R"({"General": {"Layout": "Sheet 7", "ItalicFont": "TIMESI"}, "Layers": {}})");
  const Result r = ws.run({"in.txt", "out.svg", "-TRACE", "-JSON=ws.json"});
  EXPECT_EQ(r.status, exitCode(-1)) << r.out;
  EXPECT_TRUE(contains(r.out, "GetLayoutName: Sheet 7\n")) << r.out;
}

TEST(Program, AMalformedWorkspaceIsReportedWithFileAndKey)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  struct Case
  {
    const char* json;
    const char* key;
  };
  const Case cases[] = {
      {R"({"General": {"Margin": "wide"}})", "Margin"},
      {R"({"General": )", ""},
  };
  for (const Case& c : cases)
  {
    writeFile(ws.path("bad.json"), c.json);
    const Result r = ws.run({"in.txt", "out.svg", "-JSON=bad.json"});
    EXPECT_NE(r.status, 0) << c.json;
    EXPECT_TRUE(contains(r.out, "bad.json")) << c.json << "\n" << r.out;
    if (*c.key) EXPECT_TRUE(contains(r.out, std::string("\"") + c.key + "\"")) << r.out;
    EXPECT_EQ(r.err, "") << c.json;
  }
}

TEST(Program, EveryDocumentedOptionRunsThroughTheProgram)
{
  Workspace ws;
  writeFile(ws.path("in.txt"), "input\n");
  int runs = 0;
  for (int i = 0; i < OptionHelpTableSize; ++i)
  {
    const std::string documented = OptionHelpTable[i].key;
    if (documented.find_first_not_of(' ') == std::string::npos) continue;
    for (const std::string& spelling : spellings(documented))
    {
      std::string option = "-" + spelling;
      if (spelling.find('=') == std::string::npos) option += "=7";
      const Result r = ws.run({"in.txt", "out.svg", option});
      ++runs;
      // Each run ends through the run sequence: no crash, and one of the designed statuses.
      EXPECT_EQ(r.err, "") << option;
      const int allowed[] = {exitCode(-1), exitCode(-666), exitCode(-669), 1, 0};
      EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), r.status), std::end(allowed))
          << option << " ended with " << r.status << "\n"
          << r.out;
    }
  }
  EXPECT_GT(runs, 200);
}

// Tests of the file, folder and command routines and the drawing-version probe.
#include "CommonLog.h"
#include "CommonRoutines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::vector<std::string> g_logged;
std::vector<std::string> g_verbose;
void capturePrint(const char* line)
{
  g_logged.push_back(line);
}
void captureVerbose(const char* line)
{
  g_verbose.push_back(line);
}

// A fresh folder below the temporary folder, removed with its files at the end.
class TempFolder : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/qv_common_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_dir = pattern;
    g_logged.clear();
    g_verbose.clear();
    setCommonLogHooks(capturePrint, captureVerbose);
  }
  void TearDown() override
  {
    setCommonLogHooks(nullptr, nullptr);
    runCommand({"rm", "-rf", m_dir});
  }
  std::string write(const std::string& name, const std::string& content)
  {
    std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string m_dir;
};

bool logged(const std::string& line)
{
  for (const std::string& l : g_logged)
    if (l == line) return true;
  return false;
}
} // namespace

using CommonFiles = TempFolder;

TEST_F(CommonFiles, ExistenceAndStatus)
{
  std::string file = write("a.txt", "0123456789");
  EXPECT_TRUE(fileExists(file));
  EXPECT_TRUE(fileExists(m_dir)); // folders count
  EXPECT_FALSE(fileExists(m_dir + "/missing"));
  EXPECT_TRUE(isFile(file));
  EXPECT_FALSE(isFile(m_dir));
  EXPECT_TRUE(isDirectory(m_dir));
  int error = 0;
  EXPECT_FALSE(isDirectory(m_dir + "/missing", error));
  EXPECT_EQ(ENOENT, error);
  error = 0;
  EXPECT_FALSE(pathExists(m_dir + "/missing", error));
  EXPECT_EQ(ENOENT, error);
  EXPECT_EQ(10, fileSize(file));
  EXPECT_EQ(-1, fileSize(m_dir + "/missing"));
  chmod(file.c_str(), 0640);
  EXPECT_EQ("rw-r-----", permissionText(file.c_str()));
  EXPECT_EQ(std::strerror(ENOENT), permissionText((m_dir + "/missing").c_str()));
}

TEST_F(CommonFiles, VerboseExistencePrintsWhatTheNameIs)
{
  testing::internal::CaptureStdout();
  fileExists(m_dir, true);
  fileExists(m_dir + "/x", true);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ("FileName \"" + m_dir + "\" is a directory\nFileName \"" + m_dir +
                "/x\" does not exist\n",
            out);
}

TEST_F(CommonFiles, FolderExistsCleansThePath)
{
  mkdir((m_dir + "/x").c_str(), 0755);
  EXPECT_TRUE(folderExists(m_dir + "//x/"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(folderExists(m_dir + "/nothing/"));
  EXPECT_EQ("Directory " + m_dir + "/nothing not found.\n", testing::internal::GetCapturedStdout());
  EXPECT_FALSE(folderExists(""));
}

TEST(CommonPaths, SplitPath)
{
  struct Case
  {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
    bool dot;
  } cases[] = {
      {"/a/b.c.dwg", "/a/", "b.c", "dwg", true},
      {"file", "", "file", "", false},
      {"dir\\file.DXF", "dir\\", "file", "DXF", true},
      {"/x/", "/x/", "", "", false},
  };
  for (const Case& c : cases)
  {
    std::string folder = "junk", name = "junk", extension = "junk";
    EXPECT_EQ(c.dot, splitPath(c.path, folder, name, extension)) << c.path;
    EXPECT_EQ(c.folder, folder) << c.path;
    EXPECT_EQ(c.name, name) << c.path;
    EXPECT_EQ(c.extension, extension) << c.path;
  }
  EXPECT_EQ(".dwg", fileExtension("Plan.DWG"));
  EXPECT_EQ("", fileExtension("noext"));
  EXPECT_EQ(".b/c", fileExtension("a.b/c"));
}

TEST_F(CommonFiles, FindFileIgnoringCase)
{
  mkdir((m_dir + "/img").c_str(), 0755);
  write("img/PHOTO.PNG", "x");
  write("README", "x");
  std::string result;
  EXPECT_TRUE(findFileIgnoreCase(m_dir + "/img/photo.png", result));
  EXPECT_EQ(m_dir + "/img//PHOTO.PNG", result);
  EXPECT_TRUE(findFileIgnoreCase(m_dir + "/readme", result));
  EXPECT_EQ(m_dir + "//README", result);
  EXPECT_TRUE(findFileIgnoreCase(m_dir + "/README", result)); // exists as given
  EXPECT_EQ(m_dir + "/README", result);

  write("a.png", "x");
  write("A.PNG", "x");
  EXPECT_FALSE(findFileIgnoreCase(m_dir + "/a.Png", result));
  EXPECT_EQ("", result);
  EXPECT_TRUE(logged("Multiple matching files found: " + m_dir + "/a.Png"));

  EXPECT_FALSE(findFileIgnoreCase(m_dir + "/nodir/x.png", result));
  EXPECT_TRUE(logged("Unable to open directory: " + m_dir + "/nodir/"));
}

TEST_F(CommonFiles, FindFileInTheCurrentFolder)
{
  char cwd[4096];
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  write("Photo.PNG", "x");
  ASSERT_EQ(0, chdir(m_dir.c_str()));
  std::string result;
  bool found = findFileIgnoreCase("photo.png", result);
  ASSERT_EQ(0, chdir(cwd));
  EXPECT_TRUE(found);
  EXPECT_EQ("./Photo.PNG", result);
}

TEST_F(CommonFiles, ResolveFolderCase)
{
  mkdir((m_dir + "/mydir").c_str(), 0755);
  mkdir((m_dir + "/mydir/Sub").c_str(), 0755);
  std::string path = m_dir + "/MYDIR/sub";
  EXPECT_TRUE(resolveFolderCase(path));
  EXPECT_EQ(m_dir + "/mydir/Sub", path);
  path = m_dir + "/nothere/sub";
  EXPECT_FALSE(resolveFolderCase(path));
  EXPECT_EQ(m_dir + "/nothere/sub", path);
  std::string found;
  EXPECT_TRUE(findSubfolder(m_dir, "MyDir", found));
  EXPECT_EQ(m_dir + "/mydir", found);
  write("file", "x");
  EXPECT_FALSE(findSubfolder(m_dir, "FILE", found)); // a file is not a folder
}

TEST_F(CommonFiles, CopyMoveAndRead)
{
  std::string from = write("from.bin", std::string("a\0b\r\n", 5));
  std::string to = write("to.bin", "old content that is longer");
  EXPECT_TRUE(copyFile(from, to, true));
  std::string text;
  EXPECT_EQ(5, readWholeFile(to, text));
  EXPECT_EQ(std::string("a\0b\r\n\0", 6), text);

  std::string empty = write("empty", "");
  EXPECT_TRUE(copyFile(empty, m_dir + "/empty2", false));
  EXPECT_EQ(0, readWholeFile(m_dir + "/empty2", text));
  EXPECT_EQ(std::string(1, '\0'), text);

  EXPECT_FALSE(copyFile(m_dir + "/missing", m_dir + "/target", true));
  EXPECT_FALSE(fileExists(m_dir + "/target"));

  EXPECT_TRUE(moveFile(from, m_dir + "/moved"));
  EXPECT_FALSE(fileExists(from));
  EXPECT_FALSE(moveFile(from, m_dir + "/moved2"));

  text = "unchanged";
  EXPECT_EQ(0, readWholeFile(m_dir + "/missing", text));
  EXPECT_EQ(0, readWholeFile(m_dir, text)); // a folder is not a file to read
  EXPECT_EQ("unchanged", text);
}

TEST_F(CommonFiles, MoveKeepsTheSourceWhenTheCopyFails)
{
  std::string from = write("keep.txt", "data");
  EXPECT_FALSE(moveFile(from, m_dir + "/no/such/folder/x"));
  EXPECT_TRUE(fileExists(from));
}

TEST(CommonCommands, RunCommandWithoutAShell)
{
  EXPECT_EQ("one\ntwo\n", runCommand({"printf", "one\\ntwo\\n"}));
  EXPECT_EQ("", runCommand({"true"}));
  // Shell syntax reaches the program as plain text: nothing is expanded or chained.
  EXPECT_EQ("$HOME; echo x\n", runCommand({"echo", "$HOME; echo x"}));
  EXPECT_THROW(runCommand({"/no/such/program"}), std::runtime_error);
  EXPECT_THROW(runCommand({}), std::runtime_error);
}

TEST_F(CommonFiles, DrawingVersionFromHeaderBytesAndDxfHeader)
{
  struct Case
  {
    const char* name;
    std::string content;
    int code;
    const char* version;
  } cases[] = {
      {"a.DWG", "AC1015 rest", 2000, "AC1015"},
      {"b.dwg", "AC1032", 2018, "AC1032"},
      {"c.dwg", "AC10", -999, "AC10"},
      {"d.dxf", "  0\r\nSECTION\r\n  9\r\n$acadver\r\n  1\r\nac1032\r\n", 2018, "AC1032"},
      {"e.dxf", "  0\nSECTION\n  0\nEOF\n", -999, ""},
      {"f.dwg", "AC1001", -999, "AC1001"},
  };
  for (const Case& c : cases)
  {
    std::string version = "junk";
    EXPECT_EQ(c.code, GetDwgVersion(write(c.name, c.content), version)) << c.name;
    EXPECT_EQ(c.version, version) << c.name;
  }
  EXPECT_TRUE(logged("Unsupported AutoCAD Version: AC1001"));
  EXPECT_TRUE(logged("Input File is not a DWG File: " + m_dir + "/e.dxf"));

  std::string version;
  EXPECT_EQ(-2, GetDwgVersion(m_dir + "/missing.dwf", version));
  EXPECT_EQ(-10, GetDwgVersion(m_dir + "/missing.dwg", version));
  EXPECT_TRUE(std::find(g_verbose.begin(), g_verbose.end(), "Unable to open file") !=
              g_verbose.end());
}

TEST_F(CommonFiles, DrawingVersionReleaseNameOnlyInVerboseMode)
{
  std::string version;
  setCommonLogHooks(capturePrint, nullptr);
  EXPECT_EQ(2000, GetDwgVersion(write("v.dwg", "AC1015"), version));
  EXPECT_TRUE(g_logged.empty());
  setCommonLogHooks(capturePrint, captureVerbose);
  EXPECT_EQ(2000, GetDwgVersion(write("v.dwg", "AC1015"), version));
  EXPECT_EQ(std::vector<std::string>{"AutoCAD 2000/2000i/2002"}, g_verbose);
  EXPECT_TRUE(g_logged.empty());
}

// Every drawing shipped with the project answers; the expected code follows from the
// folder that holds it (the version that wrote it) or from its own name.
TEST(CommonDrawings, EveryRealDrawingAnswersItsVersion)
{
  std::string root = std::string(QV_SHARED_DATA) + "/drawings";
  if (!isDirectory(root)) GTEST_SKIP() << "no real drawings at " << root;

  const std::pair<const char*, int> byFolder[] = {
      {"2000/", 2000}, {"2004/", 2004}, {"2010/", 2010},  {"r14/", 14},
      {"r13/", 13},    {"r12/", 11},    {"r11/", 11},     {"r10/", 10},
      {"r9/", 9},      {"r2.6/", 8},    {"r2.10/", -999}, {"r1.4/", -999},
  };
  const std::pair<const char*, int> byName[] = {
      {"_2000.", 2000}, {"_2004.", 2004}, {"_2007.", 2007}, {"_2010.", 2010}, {"_2013.", 2013},
      {"_2018.", 2018}, {"_r12.", 11},    {"_r13.", 13},    {"_r14.", 14},
  };

  int checked = 0;
  std::vector<std::string> stack{""};
  while (!stack.empty())
  {
    std::string rel = stack.back();
    stack.pop_back();
    DIR* dir = opendir((root + "/" + rel).c_str());
    ASSERT_NE(nullptr, dir);
    while (dirent* e = readdir(dir))
    {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string path = rel + name;
      if (isDirectory(root + "/" + path))
      {
        stack.push_back(path + "/");
        continue;
      }
      std::string ext = fileExtension(name);
      if (ext != ".dwg" && ext != ".dxf" && ext != ".dxfb") continue;
      std::string version;
      int code = GetDwgVersion(root + "/" + path, version);
      ++checked;
      if (ext == ".dxfb")
      {
        EXPECT_EQ(-2, code) << path;
        continue;
      }
      int expected = 0;
      for (const auto& f : byFolder)
        if (path.compare(0, std::strlen(f.first), f.first) == 0) expected = f.second;
      for (const auto& n : byName)
        if (path.find(n.first) != std::string::npos) expected = n.second;
      if (path.compare(0, 13, "dxf-features/") == 0)
      {
        // Files of many versions; only the one without a header variable has none.
        if (name == "Minimal_DXF_AC1009.dxf")
          EXPECT_EQ(-999, code) << path;
        else
          EXPECT_GT(code, 0) << path << " version " << version;
        continue;
      }
      ASSERT_NE(0, expected) << "no expectation for " << path;
      EXPECT_EQ(expected, code) << path << " version " << version;
    }
    closedir(dir);
  }
  EXPECT_GT(checked, 100);
}

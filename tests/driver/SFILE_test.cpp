// Tests of the driver's text file: line reading and opening.
#include "SFILE.h"

#include "DriverTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
void writeBytes(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> readLines(const std::string& path, int max)
{
  SFILE file;
  std::vector<std::string> lines;
  if (file.Open(path.c_str(), 1, 0) != 0) return lines;
  std::vector<char> buffer(static_cast<std::size_t>(max) + 1);
  while (file.ReadLine(buffer.data(), max) > 0)
    lines.emplace_back(buffer.data());
  return lines;
}
} // namespace

TEST(SFILE, LinesSkipEmptyLinesAndEveryKindOfLineEnd)
{
  TempFolder folder;
  struct Case
  {
    const char* bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\n\r\nbc", {"a", "bc"}},
      {"\n\nfirst\rsecond\n", {"first", "second"}},
      {"last line without end", {"last line without end"}},
  };
  for (const Case& c : cases)
  {
    writeBytes(folder.file("t.txt"), c.bytes);
    EXPECT_EQ(readLines(folder.file("t.txt"), 255), c.lines) << c.bytes;
  }
}

TEST(SFILE, ALongLineIsCutAtTheLimitAndGoesOnNextTime)
{
  TempFolder folder;
  writeBytes(folder.file("long.txt"), std::string(300, 'x') + "\n");
  const std::vector<std::string> lines = readLines(folder.file("long.txt"), 255);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[1].size(), 45u);
}

TEST(SFILE, OpeningMissingEmptyAndExistingFiles)
{
  TempFolder folder;
  SFILE file;
  EXPECT_EQ(file.Open(folder.file("missing.txt").c_str(), 0, 0), 1);
  EXPECT_FALSE(file.IsOpen());
  file.Close();

  writeBytes(folder.file("empty.txt"), "");
  EXPECT_EQ(file.Open(folder.file("empty.txt").c_str(), 0, 0), 1);

  writeBytes(folder.file("old.txt"), "old content");
  ASSERT_EQ(file.Open(folder.file("old.txt").c_str(), 0, 1), 0);
  file.Stream() << "new";
  file.Close();
  EXPECT_EQ(readLines(folder.file("old.txt"), 255), std::vector<std::string>{"new"});
}

// Tests of the common routines that take kit text: comparisons, splits, look-ups and paths.
#include "CommonRoutines.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
std::vector<std::string> toStd(const NyArray<NyString>& list)
{
  std::vector<std::string> out;
  for (int i = 0; i < static_cast<int>(list.length()); ++i)
    out.push_back(ToUtf8String(list[i]));
  return out;
}
} // namespace

TEST(CommonKitText, ComparisonsAndTrim)
{
  EXPECT_TRUE(equalsIgnoreCase(NyString(L"Layer1"), NyString(L"LAYER1")));
  EXPECT_FALSE(equalsIgnoreCase(NyString(L"Layer1"), NyString(L"Layer")));
  EXPECT_TRUE(equalsIgnoreCase(std::wstring(L"Walls"), std::wstring(L"wALLS")));
  EXPECT_FALSE(equalsIgnoreCase(std::wstring(L"a"), std::wstring(L"ab")));
  NyString t(L" \t walls \n");
  EXPECT_TRUE(NyString(L"walls") == trimNyString(t));
  EXPECT_TRUE(NyString(L"walls") == t);
}

TEST(CommonKitText, SplitNyString)
{
  NyArray<NyString> list;
  EXPECT_EQ(0, splitNyString(list, NyString(), L";"));
  EXPECT_EQ(0, static_cast<int>(list.length()));
  EXPECT_EQ(3, splitNyString(list, NyString(L"a;;b"), L";"));
  EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), toStd(list));
  EXPECT_EQ(2, splitNyString(list, NyString(L"c;"), L";"));
  EXPECT_EQ((std::vector<std::string>{"a", "", "b", "c", ""}), toStd(list));
}

TEST(CommonKitText, SplitToArrayLastPieceFirst)
{
  struct Case
  {
    const wchar_t* text;
    bool upper;
    std::vector<std::string> pieces;
  } cases[] = {
      {L"A;B;;C", false, {"C", "", "B", "A"}},
      {L";", false, {""}},
      {L"", false, {}},
      {L"walls;doors", true, {"DOORS", "WALLS"}},
  };
  for (const Case& c : cases)
  {
    NyArray<NyString> list;
    SplitToArray(NyString(c.text), list, c.upper);
    EXPECT_EQ(c.pieces, toStd(list)) << ToUtf8String(NyString(c.text));
  }
}

TEST(CommonKitText, LookUps)
{
  std::map<NyString, NyString> map{{NyString(L"Alpha"), NyString(L"1")},
                                   {NyString(L"beta"), NyString(L"2")}};
  NyString value(L"stale");
  EXPECT_EQ(2, lookupIgnoreCase(map, NyString(L"BETA"), value));
  EXPECT_TRUE(NyString(L"2") == value);
  EXPECT_EQ(0, lookupIgnoreCase(map, NyString(L"gamma"), value));
  EXPECT_TRUE(value.isEmpty());

  NyArray<NyString> names;
  names.push_back(NyString(L"LAYER0"));
  names.push_back(NyString(L"LAYER1"));
  NyString name(L"layer1");
  EXPECT_TRUE(containsUpper(names, name));
  EXPECT_TRUE(NyString(L"LAYER1") == name); // the caller sees the upper-cased name
  NyString other(L"Layer1");
  EXPECT_EQ(2, positionOfUpper(names, other));
  NyString missing(L"x");
  EXPECT_EQ(0, positionOfUpper(names, missing));
}

TEST(CommonKitText, PathParts)
{
  NyString folder, name, extension;
  EXPECT_TRUE(splitPath(NyString(L"x\\U+00E9y/z.txt"), folder, name, extension));
  EXPECT_TRUE(NyString(L"x\\U+00E9y/") == folder);
  EXPECT_TRUE(NyString(L"z") == name);
  EXPECT_TRUE(NyString(L"txt") == extension);
  EXPECT_TRUE(splitPath(NyString(L"a\\M+8140b.c"), folder, name, extension));
  EXPECT_TRUE(folder.isEmpty());
  EXPECT_FALSE(splitPath(NyString(L"dir\\file"), folder, name, extension));
  EXPECT_TRUE(NyString(L"dir\\") == folder);
  EXPECT_TRUE(NyString(L"file") == name);
  EXPECT_TRUE(extension.isEmpty());

  EXPECT_EQ(
      1, LastSeparatorIndex(NyString(L"a/b\\U+00E9c"))); // the escape's backslash is no separator
  EXPECT_EQ(1, LastSeparatorIndex(std::string("a/b\\U+00E9c")));
  EXPECT_EQ(3, LastSeparatorIndex(NyString(L"a/b\\c")));
  EXPECT_EQ(-1, LastSeparatorIndex(NyString(L"plain")));
  EXPECT_EQ(4, lastSeparatorIndex(NyString(L"a\\b//c")));

  char sep = 0;
  EXPECT_TRUE(GetPathSeparator(NyString(L"a/b\\c"), sep));
  EXPECT_EQ('\\', sep);
  EXPECT_TRUE(pathSeparator(NyString(L"a\\b/c"), sep));
  EXPECT_EQ('/', sep);
  EXPECT_FALSE(GetPathSeparator(NyString(L"abc"), sep));
  EXPECT_EQ('/', sep);
}

TEST(CommonKitText, FileExtensionAndTitle)
{
  struct Case
  {
    const wchar_t* path;
    const char* extension;
    const char* title;
  } cases[] = {
      {L"plan.dwg", "dwg", "plan"},
      {L"model.tiff", "tiff", "model"},
      {L"archive.jpeg2", "", ""},
      {L"/tmp/file", "", ""},
      {L"plan.", "", "plan"},
      {L"abc", "abc", ""},
      {L"/work/in/plan.dwg", "dwg", "plan"},
      {L"/plan.dwg", "dwg", "/plan"},
      {L"\"quoted.dwg\"", "dwg", "\"quoted"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.extension, ToUtf8String(GetFileExtension(NyString(c.path))))
        << ToUtf8String(NyString(c.path));
    EXPECT_EQ(c.title, ToUtf8String(GetFileTitle(NyString(c.path))))
        << ToUtf8String(NyString(c.path));
  }
}

TEST(CommonKitText, KitPathsReachTheFileSystemAsUtf8)
{
  char pattern[] = "/tmp/qv_kit_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  std::string dir = pattern;
  std::string utf8Name = dir + "/caf\xC3\xA9.dwg";
  std::ofstream(utf8Name) << "AC1018";

  NyString path = utf8ToNyString(utf8Name);
  EXPECT_TRUE(fileExists(path));
  std::string text;
  EXPECT_EQ(6, readWholeFile(path, text));
  EXPECT_EQ(2004, getAutoCADVersion(path));

  NyString moved = utf8ToNyString(dir + "/moved.dwg");
  EXPECT_TRUE(moveFile(path, moved));
  EXPECT_FALSE(fileExists(path));
  EXPECT_TRUE(fileExists(moved));
  runCommand({"rm", "-rf", dir});
}

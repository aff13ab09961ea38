// Tests of the narrow string: sharing, code pages, locking and editing.
#include "NyAnsiString.h"

#include "NyString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

TEST(NyAnsiString, CodePageTravelsWithTheBuffer)
{
  NyAnsiString empty;
  EXPECT_EQ(0, empty.codePage());
  empty.setCodePage(CP_ANSI_1252);
  EXPECT_EQ(CP_ANSI_1252, empty.codePage());
  EXPECT_EQ(1, empty.getData()->nCapacity);
  EXPECT_EQ(0, empty.getLength());

  NyAnsiString a("abc", CP_8859_1);
  NyAnsiString b(a);
  EXPECT_EQ(a.c_str(), b.c_str());
  b.setCodePage(CP_ANSI_1251);
  EXPECT_EQ(CP_ANSI_1251, a.codePage()); // written into the shared header

  NyAnsiString c = a.mid(1);
  EXPECT_EQ(CP_ANSI_1251, c.codePage()); // extraction keeps the code page
  NyAnsiString joined = a + "x";
  EXPECT_EQ(0, joined.codePage());
  a += 'd'; // a new buffer for a shared string keeps the code page for one character
  EXPECT_EQ(CP_ANSI_1251, a.codePage());
  EXPECT_STREQ("abc", b.c_str());
}

TEST(NyAnsiString, EditingTable)
{
  NyAnsiString s("abcdef");
  EXPECT_EQ(2, s.deleteChars(2, 100));
  EXPECT_STREQ("ab", s.c_str());
  NyAnsiString t("abcdef");
  EXPECT_EQ(6, t.deleteChars(6, 1));
  EXPECT_STREQ("cdef", t.mid(2, 100).c_str());
  EXPECT_TRUE(t.mid(10).isEmpty());
  EXPECT_TRUE(t.left(-1).isEmpty());
  EXPECT_EQ(t.c_str(), t.right(6).c_str());

  NyAnsiString r("abab");
  EXPECT_EQ(2, r.replace("ab", "xyz"));
  EXPECT_STREQ("xyzxyz", r.c_str());
  EXPECT_EQ(0, r.replace("", "x"));

  NyAnsiString tr("ab \t");
  tr.trimRight();
  EXPECT_STREQ("ab \t", tr.c_str()); // only blanks count
  NyAnsiString up("Mixed\xE9");
  up.makeUpper();
  EXPECT_STREQ("MIXED\xE9", up.c_str());
  EXPECT_EQ(8, up.insert(99, "!!"));
  EXPECT_EQ(3, up.find('E'));
  EXPECT_EQ(-1, up.find("E", 8));

  NyAnsiString buffer;
  char* p = buffer.getBuffer(10);
  std::strcpy(p, "abc");
  buffer.releaseBuffer(10);
  EXPECT_EQ(3, buffer.getLength());

  NyAnsiString f;
  f.format("%s-%d-%ls", "a", 5, L"w");
  EXPECT_STREQ("a-5-w", f.c_str());
  f.format("%s", static_cast<const char*>(nullptr));
  EXPECT_STREQ("(null)", f.c_str());

  EXPECT_EQ(-1, nyStricmp("abc", "ABD"));
  EXPECT_EQ(0, nyWcsnicmp(L"a", L"b", 0));
  EXPECT_EQ(0, nyWcsicmp(L"MiXeD", L"mIxEd"));
}

TEST(NyAnsiString, LockedBuffersAreCopied)
{
  NyAnsiString a("abc");
  NyAnsiString b(a);
  char* p = b.lockBuffer();
  EXPECT_NE(a.c_str(), b.c_str());
  p[0] = 'x';
  NyAnsiString c(b);
  EXPECT_NE(c.c_str(), b.c_str());
  EXPECT_STREQ("xbc", c.c_str());
  b.unlockBuffer();
  NyAnsiString d(b);
  EXPECT_EQ(d.c_str(), b.c_str());
}

TEST(NyAnsiString, FromWideStrings)
{
  NyString wide(L"caf\xE9");
  NyAnsiString latin(wide, CP_8859_1);
  EXPECT_STREQ("caf\xE9", latin.c_str());
  EXPECT_EQ(CP_8859_1, latin.codePage());
  NyAnsiString current;
  current = wide;
  EXPECT_STREQ("caf\xC3\xA9", current.c_str());
  // A narrow-born string hands over its own bytes.
  NyString narrowBorn("xyz", CP_ANSI_1252);
  NyAnsiString same(narrowBorn, CP_ANSI_1252);
  EXPECT_STREQ("xyz", same.c_str());
}

TEST(NyAnsiString, SharedAcrossThreads)
{
  NyAnsiString source("shared bytes");
  std::vector<std::thread> threads;
  std::atomic<int> failures(0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back(
        [&]
        {
          for (int i = 0; i < 2000; ++i)
          {
            NyAnsiString copy(source);
            copy += '!';
            if (std::string(copy.c_str()) != "shared bytes!") ++failures;
          }
        });
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(1, source.getData()->nRefCount.value());
}

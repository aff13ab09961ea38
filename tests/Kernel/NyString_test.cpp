// Tests of the wide string: sharing, copy-on-write, narrow caches, editing and formatting.
#include "NyString.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
NyInt32 refs(const NyString& s)
{
  return s.getData()->nRefCount.value();
}
// Looks at a string's block without making its wide text.
struct Peek : NyString
{
  static NyStringData* raw(const NyString& s) { return static_cast<const Peek&>(s).m_pData; }
};
std::wstring w(const NyString& s)
{
  return std::wstring(s.c_str(), static_cast<size_t>(s.getLength()));
}
} // namespace

TEST(NyString, EmptyStringsShareTheEmptyBlock)
{
  NyString a(L"");
  NyString b(static_cast<const wchar_t*>(nullptr));
  NyString c;
  EXPECT_EQ(a.getData(), b.getData());
  EXPECT_EQ(a.getData(), c.getData());
  EXPECT_EQ(-1, refs(a));
  NyString d(a);
  EXPECT_EQ(a.getData(), d.getData());
  EXPECT_EQ(-1, refs(a));
  EXPECT_TRUE(d.isEmpty());
  EXPECT_STREQ("", static_cast<const char*>(d));
}

TEST(NyString, CopiesShareAndWritersDetach)
{
  NyString a(L"hello");
  NyString b(a);
  EXPECT_EQ(a.getData(), b.getData());
  EXPECT_EQ(2, refs(a));
  b.makeUpper();
  EXPECT_EQ(L"hello", w(a));
  EXPECT_EQ(L"HELLO", w(b));
  EXPECT_EQ(1, refs(a));
  EXPECT_EQ(1, refs(b));

  NyString c;
  c = a;
  c += L" world";
  EXPECT_EQ(L"hello", w(a));
  EXPECT_EQ(L"hello world", w(c));
}

TEST(NyString, StaticStringsWrapTheLiteralAndCopyOnChange)
{
  static const wchar_t literal[] = L"OffsetDistance";
  NyStaticString s(literal);
  EXPECT_EQ(-2, refs(s));
  EXPECT_EQ(literal, s.c_str());
  NyString copy(s);
  EXPECT_NE(s.getData(), copy.getData()); // an ordinary block of its own
  EXPECT_EQ(1, refs(copy));
  EXPECT_EQ(L"OffsetDistance", w(copy));
  s.insert(0, L'X');
  EXPECT_EQ(L"XOffsetDistance", w(s));
  EXPECT_STREQ(L"OffsetDistance", literal);
}

TEST(NyString, NarrowTextIsConvertedOnFirstRead)
{
  NyString s("abc", CP_CURRENT);
  EXPECT_EQ(nullptr, Peek::raw(s)->pWideText); // no wide characters until read
  EXPECT_FALSE(s.isEmpty());
  EXPECT_EQ(3, s.getLength());
  EXPECT_EQ(L"abc", w(s));

  // UTF-8 (the current code page) decodes, surrogate pairs included.
  NyString u("\xC3\xA9\xF0\x9F\x98\x80", CP_CURRENT);
  EXPECT_EQ((std::wstring{L'\xE9', L'\xD83D', L'\xDE00'}), w(u));

  // The narrow copy of a wide string is made once and kept.
  NyString e(L"caf\xE9");
  const char* narrow = e;
  EXPECT_STREQ("caf\xC3\xA9", narrow);
  EXPECT_EQ(narrow, static_cast<const char*>(e));
  EXPECT_EQ(5, e.getAnsiLength());
  EXPECT_EQ(0, e.compare("caf\xC3\xA9"));

  // Latin-1 narrow text keeps its own code page.
  NyString l("caf\xE9", CP_8859_1);
  EXPECT_EQ(L"caf\xE9", w(l));
}

TEST(NyString, SubstringsTable)
{
  const NyString hello(L"hello");
  struct Case
  {
    const char* name;
    NyString got;
    const wchar_t* expected;
  } cases[] = {
      {"mid(-3,2)", hello.mid(-3, 2), L"he"},
      {"mid(5)", hello.mid(5), L""},
      {"mid(0,99)", hello.mid(0, 99), L"hello"},
      {"left(-1)", hello.left(-1), L""},
      {"mid(2,100)", hello.mid(2, 100), L"llo"},
      {"right(2)", hello.right(2), L"lo"},
      {"mid(9)", hello.mid(9), L""},
      {"spanIncluding", hello.spanIncluding(L"eh"), L"he"},
      {"spanExcluding", hello.spanExcluding(L"l"), L"he"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(c.expected), w(c.got)) << c.name;
  EXPECT_EQ(hello.getData(), hello.mid(0, 99).getData()); // the whole string is shared
  EXPECT_EQ(hello.getData(), hello.right(6).getData());
}

TEST(NyString, SearchTable)
{
  const NyString hello(L"hello");
  struct Case
  {
    const char* name;
    int got;
    int expected;
  } cases[] = {
      {"find empty from 5", hello.find(L"", 5), 5},
      {"find x from 6", hello.find(L"x", 6), -1},
      {"find 'l' from 5", hello.find(L'l', 5), -1},
      {"find 'l'", hello.find(L'l'), 2},
      {"find 'lo'", hello.find(L"lo"), 3},
      {"reverseFind 'l'", hello.reverseFind(L'l'), 3},
      {"reverseFind 'l' from 2", hello.reverseFind(L'l', 2), 2},
      {"reverseFind 'l' from -1", hello.reverseFind(L'l', -1), -1},
      {"findOneOf", hello.findOneOf(L"ol"), 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, c.got) << c.name;
}

TEST(NyString, EditingTable)
{
  NyString s(L"abab");
  EXPECT_EQ(2, s.replace(L"ab", L"x"));
  EXPECT_EQ(L"xx", w(s));
  EXPECT_EQ(0, s.replace(L"", L"y"));

  NyString t(L"hello");
  EXPECT_EQ(3, t.deleteChars(3, 10));
  EXPECT_EQ(L"hel", w(t));
  EXPECT_EQ(5, t.insert(99, L"lo"));
  EXPECT_EQ(L"hello", w(t));
  EXPECT_EQ(2, t.remove(L'l'));
  EXPECT_EQ(L"heo", w(t));
  EXPECT_EQ(1, t.replace(L'e', L'a'));
  EXPECT_EQ(L"hao", w(t));

  NyString r(L"abxyxy");
  r.trimRight(L"xy");
  EXPECT_EQ(L"ab", w(r));
  NyString l(L"  a ");
  l.trimLeft();
  EXPECT_EQ(L"a ", w(l));

  // Replacement counts text behind an embedded zero too.
  NyString z(L"ab\0ab", 5);
  EXPECT_EQ(2, z.replace(L"ab", L"c"));
  EXPECT_EQ(3, z.getLength());
}

TEST(NyString, AppendingTheZeroCharacter)
{
  NyString s(L"ab");
  s += L'\0';
  EXPECT_EQ(2, s.getLength());
  NyString t = s + L'\0';
  EXPECT_EQ(3, t.getLength());
  EXPECT_EQ(L'\0', t.c_str()[2]);
}

TEST(NyString, FormatEstimatesAndWrites)
{
  NyString s;
  s.format(L"%ls-%d", L"a", 5);
  EXPECT_EQ(L"a-5", w(s));
  s.format(L"%s|%5.2f|%lld|%c|%%|%*d", "narrow", 3.14159, 1234567890123LL, L'Z', 4, 7);
  EXPECT_EQ(L"narrow| 3.14|1234567890123|Z|%|   7", w(s));
  std::wstring longText(5000, L'q');
  s.format(L"<%ls>", longText.c_str());
  EXPECT_EQ(5002, s.getLength());
  s.format(L"%e", 1e300);
  EXPECT_EQ(L"1.000000e+300", w(s));
}

TEST(NyString, LockedBufferIsNeverShared)
{
  NyString a(L"abc");
  NyString b(a);
  wchar_t* p = b.lockBuffer();
  EXPECT_NE(a.getData(), b.getData()); // a private block first
  p[0] = L'x';
  NyString c(b);
  EXPECT_NE(c.getData(), b.getData());
  EXPECT_EQ(L"xbc", w(c));
  EXPECT_EQ(L"abc", w(a));
  b.unlockBuffer();
  NyString d(b);
  EXPECT_EQ(d.getData(), b.getData());
}

TEST(NyString, BufferAccess)
{
  NyString s;
  wchar_t* p = s.getBuffer(10);
  wcscpy(p, L"abc");
  s.releaseBuffer(10);
  EXPECT_EQ(3, s.getLength());
  s.getBufferSetLength(2);
  EXPECT_EQ(L"ab", w(s));
  s.freeExtra();
  EXPECT_EQ(2, s.getData()->nCapacity);
  EXPECT_THROW(NyString(L"x", -1), NyError);
}

TEST(NyString, SharedAcrossThreads)
{
  NyString source(L"shared text");
  NyString narrowSource("narrow text", CP_CURRENT);
  narrowSource.c_str(); // read once before the hand-over
  std::atomic<int> failures(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back(
        [&, t]
        {
          for (int i = 0; i < 2000; ++i)
          {
            NyString a(source);
            NyString b = narrowSource;
            if (i % 3 == t % 3) a += L"!";
            if (a.left(6) != L"shared" || b != L"narrow text") ++failures;
          }
        });
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(1, refs(source));
  EXPECT_EQ(1, refs(narrowSource));
}

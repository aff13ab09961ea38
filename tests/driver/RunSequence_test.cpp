// Tests of the run sequence's name rules: cleaned file names and the log file name.
#include "RunSequence.h"

#include "NyString.h"

#include <gtest/gtest.h>

namespace
{
std::wstring w(const NyString& s)
{
  return std::wstring(s.c_str());
}
} // namespace

TEST(RunSequence, FileNamesLoseQuotesAndDoubledSeparators)
{
  EXPECT_EQ(w(CleanFileName(NyString(L"\"\"/a//b.dwg\""))), L"/a/b.dwg");
  EXPECT_EQ(w(CleanFileName(NyString(L"plain.dwg"))), L"plain.dwg");
  EXPECT_EQ(w(CleanFileName(NyString(L"\""))), L"");
}

TEST(RunSequence, TheLogNameNeverTakesTheInputOrOutputName)
{
  struct Case
  {
    const wchar_t* given;
    const wchar_t* input;
    const wchar_t* output;
    const wchar_t* log;
  };
  const Case cases[] = {
      {L"", L"in.dwg", L"out/a.pdf", L"out/a.log"},
      {L"", L"in.dwg", L"", L"in.log"},
      {L"", L"in.dwg", L"a.pdf.pdf", L"a.log.log"},
      // An extension of five characters: every "." becomes ".log".
      {L"", L"in.dwg", L"a.b.svgzz", L"a.logb.logsvgzz"},
      // Names whose rule would give the output, or the input, back.
      {L"", L"in.dwg", L"out", L"out.log"},
      {L"", L"in.dwg", L"report.log", L"report.log.log"},
      {L"", L"a.log", L"a.pdf", L"a.log.log"},
      {L"run.txt", L"in.dwg", L"a.pdf", L"run.txt"},
      {L"a.pdf", L"in.dwg", L"a.pdf", L"a.pdf.log"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w(MakeLogFileName(NyString(c.given), NyString(c.input), NyString(c.output))), c.log)
        << static_cast<const char*>(NyString(c.given)) << " | "
        << static_cast<const char*>(NyString(c.input)) << " | "
        << static_cast<const char*>(NyString(c.output));
}

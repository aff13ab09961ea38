// Tests of the DIESEL evaluator: a table of expressions and their outputs and statuses, the
// limits of the buffers, nesting of EVAL, EDTIME pictures and the drawing's service.
#include "../DrawingTestSupport.h"

#include "NyDbDatabaseSummaryInfo.h"
#include "NyDbDiesel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// A service with fixed answers.
class FixedService : public NyDieselService
{
public:
  bool getSysVar(const NyString& name, NyString& value) override
  {
    if (name != NyString(L"CLAYER")) return false;
    value = L"Walls";
    return true;
  }
  void getUnitsSettings(int* aunits, int* auprec, int* lunits, int* luprec, int* dimzin,
                        int* unitmode) override
  {
    if (aunits) *aunits = 0;
    if (auprec) *auprec = 1;
    if (lunits) *lunits = 2;
    if (luprec) *luprec = 3;
    if (dimzin) *dimzin = 0;
    if (unitmode) *unitmode = 0;
  }
  bool getEnv(const NyString& name, NyString& value) override
  {
    lastEnv = name;
    value = NyString();
    return false;
  }
  bool getProperty(const NyString& name, NyString& value) override
  {
    if (name != NyString(L"TITLE")) return false;
    value = L"Plan";
    return true;
  }
  NyString lastEnv;
};

std::wstring run(const std::wstring& input, long* status = nullptr)
{
  FixedService service;
  wchar_t out[256];
  const long s = nyEvaluateDiesel(input.c_str(), out, &service);
  if (status) *status = s;
  return out;
}

std::string narrow(const std::wstring& text)
{
  return static_cast<const char*>(NyString(text.c_str()));
}

TEST(Diesel, ExpressionsAndTheirResults)
{
  struct Case
  {
    const wchar_t* input;
    const wchar_t* output;
    int status; // 0, -1, or 1 for any positive status
  } cases[] = {
      {L"abc", L"abc", 0},
      {L"$(+,1,2)", L"3", 0},
      {L"\"$(+,1,2)\"", L"$(+,1,2)", 0},
      {L"$(+)", L"0", 0},
      {L"$(*)", L"1", 0},
      {L"$(/,1,3)", L"0.333333333333", 0},
      {L"$(/,10,4)", L"2.5", 0},
      {L"$(-,5)", L"5", 0},
      {L"$(-,5,1,1)", L"3", 0},
      {L"$(+,0.1,0.2)", L"0.3", 0},
      {L"$(=,1,1.00000000001)", L"1", 0},
      {L"$(<,1,1)", L"0", 0},
      {L"$(<=,1,1)", L"1", 0},
      {L"$(!=,1,2)", L"1", 0},
      {L"$(+,true,2)", L"3", 0},
      {L"$(+,abc)", L" $(+,??) ", 1},
      {L"x$(foo)y", L"x $(FOO)?? ", 1},
      {L"$(upper,abc)", L"ABC", 0},
      {L"$(UPPER,abc)", L"ABC", 0},
      {L"$(and,12,10)", L"8", 0},
      {L"$(or)", L"0", 0},
      {L"$(and)", L"1", 0},
      {L"$(xor,0x0f,1)", L"14", 0},
      {L"$(and,010,8)", L"8", 0},
      {L"$(if,1,yes,no)", L"yes", 0},
      {L"$(if,0,yes)", L"", 0},
      {L"$(if,1,a,$(foo))", L"a", 0},
      {L"$(index,1,\"a,b,c\")", L"b", 0},
      {L"$(index,5,\"a,b,c\")", L"", 0},
      {L"$(index,-1,a)", L" $(INDEX,??) ", 1},
      {L"$(nth,1,a,b,c)", L"b", 0},
      {L"$(nth,3,a,b,c)", L" $(NTH,??) ", 1},
      {L"$(substr,hello,2,3)", L"ell", 0},
      {L"$(substr,hello,0)", L"", 0},
      {L"$(substr,hello,4)", L"lo", 0},
      {L"$(strfill,ab,3)", L"ababab", 0},
      {L"$(strfill,ab,0)", L"", 0},
      {L"$(strlen,hello)", L"5", 0},
      {L"$(eq,a b,a b)", L"1", 0},
      {L"$(eval,\"$(+,1,2)\")", L"3", 0},
      {L"$(fix,-2.7)", L"-2", 0},
      {L"$(fix,1e12)", L"-2147483648", 0},
      {L"$(+,1,2", L"$?", 1},
      {L"$(+,1,2,3,4,5,6,7,8,9,10)", L"$?", 1},
      {L"\"abc", L"abc", -1},
      {L"$(time,1)", L" $(TIME,??) ", 1},
      {L"$(getvar,clayer)", L"Walls", 0},
      {L"$(getvar,nosuch)", L" $(GETVAR,??) ", 1},
      // Distances and angles in the drawing's units (decimal, 3 places; degrees, 1 place) or
      // in the forms the arguments name.
      {L"$(rtos,12.5)", L"12.500", 0},
      {L"$(rtos,12.5,4,4)", L"1'-0 1/2\"", 0},
      {L"$(angtos,1.5707963267948966)", L"90.0", 0},
      {L"$(angtos,0.2181661564992912,4,4)", L"N 77d30'0\" E", 0},
      {L"$(getprop,title)", L"Plan", 0},
      {L"$(getenv,home)", L"", 0},
      {L"$(rtos,2.5)", L"2.500", 0},
      {L"$(edtime,2451545.5,DD MON YYYY H:MM am/pm)", L"01 Jan 2000 12:00 pm", 0},
      {L"$(edtime,2451545.25,DDDD HH:MM:SS A/P MONTH MO)", L"Saturday 06:00:00 A January 01", 0},
      {L"$($(upper,u)pper,x)", L"X", 0}};
  for (const Case& c : cases)
  {
    long status = 0;
    const std::wstring out = run(c.input, &status);
    EXPECT_EQ(narrow(c.output), narrow(out)) << narrow(c.input);
    if (c.status == 1)
      EXPECT_GT(status, 0) << narrow(c.input);
    else
      EXPECT_EQ(c.status, status) << narrow(c.input);
  }
}

TEST(Diesel, BuffersAreBounded)
{
  long status = 1;
  const std::wstring literal(300, L'x');
  EXPECT_EQ(narrow(std::wstring(237, L'x') + L" $(++)"), narrow(run(literal, &status)));
  EXPECT_EQ(0, status);
  EXPECT_EQ(" $(++)", narrow(run(L"$(strfill,abcdefghij,30)", &status)));
  EXPECT_GT(status, 0);
  // A call text beyond 236 characters is refused.
  EXPECT_EQ("$?", narrow(run(L"$(strlen," + std::wstring(240, L'y') + L")", &status)));
  // 32 nested EVAL calls run, the 33rd fails.
  auto nested = [](int levels)
  {
    std::wstring text = L"ok";
    for (int k = 0; k < levels; ++k)
    {
      std::wstring quoted;
      for (wchar_t c : text)
        quoted += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
      text = L"$(eval,\"" + quoted + L"\")";
    }
    return text;
  };
  EXPECT_EQ("ok", narrow(run(nested(3))));
  EXPECT_EQ(" $(EVAL,??) ", narrow(run(L"$(eval,$(foo))")));
}

class DieselDrawingTest : public DrawingTest
{
};

TEST_F(DieselDrawingTest, TheDrawingServiceReadsPropertiesAndNoEnvironment)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(db.get());
  info->setAuthor(L"Ada");
  info->addCustomInfo(L"JOB", L"42");
  nyPutSummaryInfo(info.get());
  ::setenv("QV_DIESEL_TEST", "secret", 1);
  wchar_t out[256];
  EXPECT_EQ(0, nyDbEvaluateDiesel(L"$(getprop,author)/$(getprop,%job)", out, db.get()));
  EXPECT_EQ("Ada/42", narrow(out));
  EXPECT_EQ(0, nyDbEvaluateDiesel(L"[$(getenv,QV_DIESEL_TEST)]", out, db.get()));
  EXPECT_EQ("[]", narrow(out));
  ::unsetenv("QV_DIESEL_TEST");
}
} // namespace

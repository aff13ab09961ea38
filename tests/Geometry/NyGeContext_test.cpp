// Tests of the geometry library context: kind names and the not-implemented report.
#include "GeTestSupport.h"
#include "NyErrorContext.h"
#include "NyGeNotImplemented.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace
{
std::string narrow(const NyString& s)
{
  return std::string(static_cast<const char*>(s));
}

TEST(NyGeContext, Tolerances)
{
  EXPECT_EQ(nyGeDefaultTol.equalVector(), 1e-10);
  EXPECT_EQ(nyGeDefaultTol.equalPoint(), 1e-10);
  EXPECT_EQ(nyGeZeroTol.equalPoint(), 0.0);
  EXPECT_EQ(nyGeFineTol.equalVector(), 1e-9);
}

TEST(NyGeContext, EntityKindNames)
{
  EXPECT_EQ(narrow(nyGeEntityKindName(NyGe::kNurbCurve3d)), "kNurbCurve3d");
  EXPECT_EQ(narrow(nyGeEntityKindName(NyGe::kSpunSurface)), "kSpunSurface");
  EXPECT_EQ(narrow(nyGeEntityKindName(NyGe::kEntity2d)), "kEntity2d");
  EXPECT_EQ(narrow(nyGeEntityKindName(static_cast<NyGe::EntityKind>(82))), "???");
  EXPECT_EQ(narrow(nyGeEntityKindName(static_cast<NyGe::EntityKind>(-1))), "???");
}

TEST(NyGeContext, NotImplementedReportNamesMethodAndKind)
{
  try
  {
    nyGeReportNotImplemented("evalPoint", NyGe::kExternalSurface);
    FAIL() << "the report did not raise with the default callback";
  }
  catch (const NyError_GeNotImplemted& e)
  {
    EXPECT_EQ(e.code(), eNotImplementedYet);
    const std::string text = narrow(e.description());
    const std::string expected = narrow(nyFormatMessage(eNotImplementedYet, nullptr)) +
                                 " method evalPoint for Ge type kExternalSurface";
    EXPECT_EQ(text, expected);
  }
}

NyString customFormatter(unsigned int code, va_list*)
{
  return code == eNotImplementedYet ? NyString(L"Missing") : NyString(L"other");
}

TEST(NyGeContext, ReportTextFollowsTheHostMessageTable)
{
  NyMessageFormatterFuncPtr previous = nySetMessageFormatter(&customFormatter);
  try
  {
    nyGeReportNotImplemented("isOn", NyGe::kBoundBlock3d);
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(narrow(e.description()), "Missing method isOn for Ge type kBoundBlock3d");
  }
  nySetMessageFormatter(previous);
}

TEST(NyGeContext, ReportWithReturningCallbackReturns)
{
  RecordingErrorFunc rec;
  nyGeReportNotImplemented("copy", NyGe::kCurve3d);
  ASSERT_EQ(rec.codes().size(), 1u);
  EXPECT_EQ(rec.codes()[0], eNotImplementedYet);
}

[[noreturn]] void raiseOther(NyResult)
{
  throw NyError(eInvalidInput);
}

TEST(NyGeContext, OtherErrorsOfTheCallbackPassUnchanged)
{
  NyGeErrorFuncType previous = nyGeErrorFunc;
  nyGeErrorFunc = &raiseOther;
  try
  {
    nyGeReportNotImplemented("copy", NyGe::kCurve3d);
    ADD_FAILURE() << "no error";
  }
  catch (const NyError_GeNotImplemted&)
  {
    ADD_FAILURE() << "an error of another code must pass unchanged";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  nyGeErrorFunc = previous;
}
} // namespace

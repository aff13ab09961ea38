// Tests of the driver's audit context: silent reports, counted errors.
#include "AppAuditInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(AppAuditInfo, ReportsNothingButStillCounts)
{
  CAppAuditInfo audit;
  audit.setFixErrors(true);
  NyAuditInfo& base = audit;

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  base.printError(L"LAYER", L"-3", L"Invalid colour", L"Set to 7");
  base.errorsFound(2);
  base.errorsFixed(1);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ("", out);
  EXPECT_EQ("", err);
  EXPECT_TRUE(audit.fixErrors());
  EXPECT_EQ(2, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
}

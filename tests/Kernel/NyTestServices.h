// NyTestServices: host services for tests that start the runtime, and a fixture that starts and
// stops it around each test.
#ifndef NY_TEST_SERVICES_H
#define NY_TEST_SERVICES_H

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyRxInit.h"
#include "NyRxSystemServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The defaults of the services with the kit's own message table; warnings are recorded.
class NyTestServices : public NyRxSystemServices
{
public:
  using NyRxSystemServices::formatMessage;
  using NyRxSystemServices::warning;

  NyInt64 getFileCTime(const NyString&) override { return 0; }
  NyInt64 getFileMTime(const NyString&) override { return 0; }
  NyInt64 getFileSize(const NyString&) override { return 0; }
  NyString formatMessage(unsigned int code, va_list* args) override
  {
    ++formatted;
    return nyDefaultFormatMessage(code, args);
  }
  NyCodePageId systemCodePage() const override { return CP_UTF_8; }
  NyResult getEnvVar(const NyString&, NyString&) override { return eKeyNotFound; }
  NyResult setEnvVar(const NyString&, const NyString&) override { return eNotApplicable; }
  void warning(const wchar_t* prefix, const NyString& message) override
  {
    warnings.push_back(std::string(prefix ? "prefix:" : "") + static_cast<const char*>(message));
  }

  int formatted = 0;
  std::vector<std::string> warnings;
};

typedef NyStaticRxObject<NyTestServices> NyStaticTestServices;

// Starts the runtime before each test and shuts it down after; a shut-down that fails (a
// module left locked) fails the test.
class NyRuntimeTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(nyRxInitialize(&m_services)); }
  void TearDown() override
  {
    try
    {
      nyRxUninitialize();
    }
    catch (const NyError& e)
    {
      ADD_FAILURE() << "shut-down failed: " << static_cast<const char*>(e.description());
    }
  }

  NyStaticTestServices m_services;
};

#endif

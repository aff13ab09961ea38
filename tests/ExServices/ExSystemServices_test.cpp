// Tests of the sample system services: files, file facts, message texts and the environment.
#include "ExSystemServices.h"

#include "NyError.h"
#include "NyFileBuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class SystemServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvsys-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  NyString path(const std::string& name) const
  {
    return NyString((m_dir + "/" + name).c_str(), CP_UTF_8);
  }

  std::string m_dir;
  NyStaticRxObject<ExSystemServices> services;
};

std::wstring w(const NyString& s)
{
  return std::wstring(s.c_str());
}
} // namespace

TEST_F(SystemServicesTest, MessagesComeFromTheMessageTable)
{
  EXPECT_EQ(w(services.formatMessage(909, nullptr)), L"null object id(s) found");
  EXPECT_EQ(w(services.formatMessage(51, nullptr)), L"No filename");
  EXPECT_EQ(w(services.formatMessage(910, nullptr)), L"Unknown message (code: 910)");
  EXPECT_EQ(w(services.formatMessage(509u, 12)), L"12 objects audited");
  EXPECT_EQ(services.systemCodePage(), CP_UTF_8);
}

TEST_F(SystemServicesTest, AccessIsForFilesOnly)
{
  std::ofstream(m_dir + "/data.bin") << "12345";
  EXPECT_TRUE(services.accessFile(path("data.bin"), 0));
  EXPECT_TRUE(services.accessFile(path("data.bin"), static_cast<int>(NyRx::kFileRead)));
  EXPECT_FALSE(services.accessFile(NyString(m_dir.c_str(), CP_UTF_8), 0));
  EXPECT_FALSE(services.accessFile(path("missing.bin"), 0));
  EXPECT_FALSE(services.accessFile(NyString(L"rx:data.bin"), 0));

  EXPECT_EQ(services.getFileSize(path("data.bin")), 5);
  EXPECT_EQ(services.getFileSize(path("missing.bin")), -1);
  EXPECT_EQ(services.getFileCTime(path("data.bin")), -1);
  EXPECT_EQ(services.getFileMTime(path("data.bin")), -1);
}

TEST_F(SystemServicesTest, FilesOpenAsReadOrWriteStreams)
{
  {
    NyStreamBufPtr out = services.createFile(path("new.bin"), 0xC0000000, 0x40, 2);
    ASSERT_FALSE(out.isNull());
    EXPECT_NE(dynamic_cast<NyWrFileBuf*>(out.get()), nullptr);
    out->putBytes("abc", 3);
  }
  NyStreamBufPtr in = services.createFile(path("new.bin"), NyRx::kFileRead, 0x40, 3);
  ASSERT_NE(dynamic_cast<NyRdFileBuf*>(in.get()), nullptr);
  EXPECT_EQ(in->length(), 3u);
  EXPECT_EQ(services.systemCodePage(), CP_UTF_8);

  try
  {
    services.createFile(NyString(), NyRx::kFileRead, 0x40, 3);
    FAIL() << "an empty path opened a stream";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(error.code(), eNoFileName);
  }
  EXPECT_THROW(services.createFile(path("missing.bin"), NyRx::kFileRead, 0x40, 3), NyError);
}

TEST_F(SystemServicesTest, EnvironmentVariablesInUtf8)
{
  NyString value(L"kept");
  EXPECT_EQ(services.getEnvVar(NyString(L"QV_TEST_UNSET_VARIABLE"), value), eKeyNotFound);
  EXPECT_EQ(w(value), L"kept");

  EXPECT_EQ(services.setEnvVar(NyString(L"QV_TEST_VARIABLE"), NyString(L"Gr\u00FC\u00DFe")), eOk);
  EXPECT_STREQ(std::getenv("QV_TEST_VARIABLE"), "Gr\xC3\xBC\xC3\x9F"
                                                "e");
  EXPECT_EQ(services.getEnvVar(NyString(L"QV_TEST_VARIABLE"), value), eOk);
  EXPECT_EQ(w(value), L"Gr\u00FC\u00DFe");
}

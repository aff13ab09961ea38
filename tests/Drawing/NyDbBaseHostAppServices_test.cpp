// Tests of the host services' default lookup of support files.
#include "NyDbBaseHostAppServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class DefaultLookupTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvfind-XXXXXX").string();
    m_dir = mkdtemp(pattern.data());
    std::ofstream(m_dir + "/romans.shx") << "x";
    std::ofstream(m_dir + "/arial.ttf") << "x";
    std::filesystem::create_directory(m_dir + "/folder.shx");
  }
  void TearDown() override
  {
    unsetenv("ZIRE");
    std::filesystem::remove_all(m_dir);
  }

  std::string find(const std::string& name, NyDbBaseHostAppServices::FindFileHint hint)
  {
    return static_cast<const char*>(
        services.findFile(NyString(name.c_str(), CP_UTF_8), nullptr, hint));
  }

  std::string m_dir;
  NyStaticRxObject<NyDbBaseHostAppServices> services;
};
} // namespace

TEST_F(DefaultLookupTest, NamesAndFontFolders)
{
  using H = NyDbBaseHostAppServices;
  EXPECT_EQ(find(m_dir + "/romans.shx", H::kDefault), m_dir + "/romans.shx");
  EXPECT_EQ(find(m_dir + "/romans", H::kShxFontFile), m_dir + "/romans.shx");
  EXPECT_EQ(find(m_dir + "/arial", H::kTrueTypeFontFile), m_dir + "/arial.ttf");
  EXPECT_EQ(find("romans", H::kShxFontFile), "");
  EXPECT_EQ(find(m_dir + "/folder.shx", H::kDefault), "");
  EXPECT_EQ(find("", H::kDefault), "");

  setenv("ZIRE", ("/nonexistent:" + m_dir).c_str(), 1);
  EXPECT_EQ(find("C:\\fonts\\romans", H::kShxFontFile), m_dir + "/romans.shx");
  // Only fonts and patterns are searched in those folders.
  EXPECT_EQ(find("romans.shx", H::kDefault), "");
}

// Test helpers of the driver: standard output captured into a string, and a temporary folder.
#ifndef QV_DRIVER_TEST_SUPPORT_H
#define QV_DRIVER_TEST_SUPPORT_H

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

// Points standard output at a string for its lifetime.
class CaptureStdout
{
public:
  CaptureStdout() : m_saved(std::cout.rdbuf(m_buffer.rdbuf())) {}
  ~CaptureStdout() { std::cout.rdbuf(m_saved); }
  std::string text() const { return m_buffer.str(); }

private:
  std::ostringstream m_buffer;
  std::streambuf* m_saved;
};

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder
{
public:
  TempFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvdrv-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

#endif

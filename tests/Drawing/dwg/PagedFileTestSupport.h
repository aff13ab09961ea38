// PagedFileTestSupport: what the tests of paged (AC1018-family) drawing files share: byte
// buffers, the error code of a step, and the real drawings of the shared data folder.
#ifndef PAGED_FILE_TEST_SUPPORT_H
#define PAGED_FILE_TEST_SUPPORT_H

#include "NyError.h"
#include "NyTypes.h"

#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace PagedFileTestSupport
{
typedef std::vector<NyUInt8> Bytes;

// The code of the kit error the step throws, eOk when it throws none.
inline NyResult errorOf(const std::function<void()>& step)
{
  try
  {
    step();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

// The whole file; empty when it cannot be read.
inline Bytes readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The paths of the AC1018-family drawings of the shared data folder that exist here.
inline std::vector<std::string> pagedDrawings()
{
  std::string root = std::string(QV_SHARED_DATA) + "/drawings/";
  std::vector<std::string> files = {"example_2004.dwg", "example_2010.dwg", "example_2013.dwg",
                                    "example_2018.dwg", "sample_2018.dwg"};
  for (const char* folder : {"2004", "2010"})
    if (DIR* dir = opendir((root + folder).c_str()))
    {
      while (dirent* e = readdir(dir))
      {
        std::string name = e->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dwg")
          files.push_back(std::string(folder) + "/" + name);
      }
      closedir(dir);
    }
  std::vector<std::string> result;
  for (const std::string& f : files)
    if (std::ifstream(root + f)) result.push_back(root + f);
  return result;
}
} // namespace PagedFileTestSupport

#endif

// NyDbBaseHostAppServices: what a database asks of its host: support files and progress meters.
//
// This holds the part the driver's services build on today: the file lookup by name with its
// hints and the progress-meter hand-out. The lookup answers the full path of an existing,
// readable file or an empty text; it never throws for a missing file.
#ifndef NY_DB_BASE_HOST_APP_SERVICES_H
#define NY_DB_BASE_HOST_APP_SERVICES_H

#include "NyDbHostAppProgressMeter.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

class NyDbDatabase;

class NyDbBaseHostAppServices : public NyRxObject
{
public:
  // What kind of file a lookup is for.
  enum FindFileHint
  {
    kDefault = 0,
    kFontFile = 1,         // a font of either kind
    kShxFontFile = 2,      // a compiled shape font: ".shx" is added to a bare name
    kTrueTypeFontFile = 3, // ".ttf" is added to a bare name
    kPatternFile = 6,
  };

  // The default lookup, in order: the name with "\" read as "/", a missing font extension added
  // for the font hints and a drive prefix ("C:") dropped; the name unchanged; the bare file
  // name; then, for the font and pattern hints, each folder of the environment variable ZIRE
  // (":"-separated); finally the folder of the running program.
  virtual NyString findFile(const NyString& fileName, NyDbDatabase* database = nullptr,
                            FindFileHint hint = kDefault)
  {
    if (fileName.isEmpty()) return NyString();
    std::string name(static_cast<const char*>(fileName));
    for (char& c : name)
      if (c == '\\') c = '/';
    std::string normalised = name;
    if (hint == kTrueTypeFontFile || hint == kShxFontFile)
    {
      if (normalised.size() < 4 || normalised[normalised.size() - 4] != '.')
        normalised += hint == kTrueTypeFontFile ? ".ttf" : ".shx";
    }
    if (normalised.size() > 2 && normalised[1] == ':') normalised.erase(0, 2);
    const std::string::size_type slash = normalised.rfind('/');
    const std::string bare = slash == std::string::npos ? normalised : normalised.substr(slash + 1);
    for (const std::string& candidate : {normalised, name, bare})
      if (readableFile(candidate)) return NyString(candidate.c_str(), CP_CURRENT);
    if (hint == kFontFile || hint == kShxFontFile || hint == kTrueTypeFontFile ||
        hint == kPatternFile)
    {
      const char* folders = std::getenv("ZIRE");
      const std::string list = folders ? folders : "";
      std::string::size_type start = 0;
      while (start < list.size())
      {
        std::string::size_type end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty())
        {
          if (folder.back() != '/') folder += '/';
          if (readableFile(folder + bare)) return NyString((folder + bare).c_str(), CP_CURRENT);
        }
        start = end + 1;
      }
    }
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0)
    {
      std::string folder(exe, static_cast<std::size_t>(n));
      folder.erase(folder.rfind('/') + 1);
      if (readableFile(folder + bare)) return NyString((folder + bare).c_str(), CP_CURRENT);
    }
    return NyString();
  }

  // The meter for a long task; the default has none. A meter handed out is given back through
  // releaseProgressMeter.
  virtual NyDbHostAppProgressMeter* newProgressMeter() { return nullptr; }
  virtual void releaseProgressMeter(NyDbHostAppProgressMeter* meter) {}

protected:
  // A file (not a folder) that this process may read.
  static bool readableFile(const std::string& path)
  {
    struct stat info;
    return !path.empty() && access(path.c_str(), R_OK) == 0 && stat(path.c_str(), &info) == 0 &&
           !S_ISDIR(info.st_mode);
  }
};

#endif

// NyDbBaseHostAppServices: the default support-file lookup and the host's drawing-reader hook.
#include "NyDbBaseHostAppServices.h"
#include "NyDbHostAppServices.h"

#include "NyDbDatabase.h"
#include "NyDbIOModule.h"
#include "NyError.h"

#include "NyErrorContext.h"
#include "NyFontMapper.h"
#include "NyRxSystemServices.h"

#include <cstdarg>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <sys/stat.h>
#include <unistd.h>

bool NyDbBaseHostAppServices::readableFile(const std::string& path)
{
  if (path.empty()) return false;
  if (NyRxSystemServices* services = nyrxSystemServices())
    return services->accessFile(NyString(path.c_str(), CP_UTF_8), NyRx::kFileRead);
  struct stat info;
  return access(path.c_str(), R_OK) == 0 && stat(path.c_str(), &info) == 0 &&
         !S_ISDIR(info.st_mode);
}

NyString NyDbBaseHostAppServices::findFile(const NyString& fileName, NyDbDatabase* database,
                                           FindFileHint hint)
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
  // A drive prefix ("C:") means nothing here.
  if (normalised.size() > 2 && normalised[1] == ':') normalised.erase(0, 2);
  const std::string::size_type slash = normalised.rfind('/');
  const std::string bare = slash == std::string::npos ? normalised : normalised.substr(slash + 1);
  for (const std::string& candidate : {normalised, name, bare})
    if (readableFile(candidate)) return NyString(candidate.c_str(), CP_UTF_8);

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
        if (readableFile(folder + bare)) return NyString((folder + bare).c_str(), CP_UTF_8);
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
    if (readableFile(folder + bare)) return NyString((folder + bare).c_str(), CP_UTF_8);
  }
  return NyString();
}

NyString NyDbBaseHostAppServices::formatMessage(unsigned int code, ...)
{
  va_list args;
  va_start(args, code);
  NyVaListEnd end{args};
  return nyFormatMessage(code, &args);
}

void NyDbBaseHostAppServices::warning(const NyString& message)
{
  if (NyRxSystemServices* services = nyrxSystemServices()) services->warning(message);
}

NyString NyDbBaseHostAppServices::getSubstituteFont(const NyString& name, int kind)
{
  if (kind == 3 || kind == 4) return NyString();
  if (kind == 1 && (name.iCompare(L"gdt") == 0 || name.iCompare(L"gdt.shx") == 0))
    return NyString();
  return getAlternateFontName();
}

NyString NyDbBaseHostAppServices::getPreferableSubstituteFont(const NyString& name, int kind)
{
  if (kind == 3) return NyString();
  return nyMapFont(name, this, true);
}

const char* dwgVersionHeaderName(NyDb::DwgVersion version)
{
  switch (static_cast<int>(version))
  {
  case 9:
    return "AC1002";
  case 10:
    return "AC1003";
  case 11:
    return "AC1004";
  case 13:
    return "AC1006";
  case 16:
    return "AC1009";
  case 19:
    return "AC1012";
  case 20:
    return "AC1013";
  case 21:
    return "AC1014";
  case 22:
    return "AC1500";
  case 23:
    return "AC1015";
  case 24:
  case 25:
    return "AC1018";
  case 26:
    return "AC701a";
  case 27:
    return "AC1021";
  case 29:
    return "AC1024";
  case 31:
    return "AC1027";
  case 33:
    return "AC1032";
  default:
    return "";
  }
}

NyDb::DwgVersion dwgVersionFromHeaderName(const char* name)
{
  struct Entry
  {
    const char* name;
    int version;
  };
  // The pre-release names of AC1018 and AC1021 files read as those versions' own codes.
  static const Entry kNames[] = {
      {"AC1.2", 0},     {"AC1.40", 0},    {"AC1.50", 0},    {"AC2.10", 5},    {"AC2.21", 6},
      {"AC2.22", 7},    {"AC1001", 8},    {"AC1002", 9},    {"AC1003", 10},   {"AC1004", 11},
      {"AC1005", 12},   {"AC1006", 13},   {"AC1007", 14},   {"AC1008", 15},   {"AC1009", 16},
      {"AC1010", 17},   {"AC1011", 18},   {"AC1012", 19},   {"AC1013", 20},   {"AC1014", 21},
      {"AC1500", 22},   {"AC1015", 23},   {"AC402b", 25},   {"AC1018", 25},   {"AC701a", 26},
      {"AC1021", 27},   {"AC1024", 29},   {"AC1027", 31},   {"AC1032", 33}};
  if (name)
    for (const Entry& entry : kNames)
      if (std::strcmp(entry.name, name) == 0) return static_cast<NyDb::DwgVersion>(entry.version);
  return NyDb::kDHL_Unknown;
}

NySmartPtr<NyDbDatabase> NyDbHostAppServices::readFile(NyStreamBuf* stream)
{
  NyDbIOModule* module = nyDbLoadIOModule();
  if (!module) throw NyError(eNotInitializedYet);
  NySmartPtr<NyDbDatabase> database = NyDbDatabase::createObject(this);
  module->readDrawing(database.get(), stream, false, nullptr, NyString(), false);
  return database;
}

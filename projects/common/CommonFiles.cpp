// CommonFiles: file, folder and path routines of the common routines, the shell-free command
// runner and the drawing-version probe.
#include "CommonRoutines.h"

#include "CommonLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Closes a directory stream on every way out.
struct DirCloser
{
  DIR* dir;
  ~DirCloser()
  {
    if (dir) closedir(dir);
  }
};

std::string upperCopy(std::string text)
{
  return upperCase(text);
}
} // namespace

bool fileExists(const std::string& path, bool verbose)
{
  struct stat info;
  bool found = stat(path.c_str(), &info) == 0;
  if (verbose)
  {
    std::cout << "FileName \"" << path << "\" "
              << (!found                  ? "does not exist"
                  : S_ISDIR(info.st_mode) ? "is a directory"
                                          : "is a file")
              << std::endl;
  }
  return found;
}

bool isFile(const std::string& path)
{
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool isDirectory(const std::string& path)
{
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isDirectory(const std::string& path, int& error)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
  {
    error = errno;
    return false;
  }
  return S_ISDIR(info.st_mode);
}

bool pathExists(const std::string& path, int& error)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
  {
    error = errno;
    return false;
  }
  return true;
}

bool folderExists(const std::string& path)
{
  if (path.empty()) return false;
  std::string clean = path;
  replaceAll(clean, "//", "/");
  if (!clean.empty() && clean.back() == '/') clean.pop_back();
  if (DIR* dir = opendir(clean.c_str()))
  {
    closedir(dir);
    return true;
  }
  int error = errno;
  if (error == ENOENT)
    std::printf("Directory %s not found.\n", clean.c_str());
  else if (error == EINVAL)
    std::printf("Invalid parameter to opendir.\n");
  else
    std::printf("Unexpected error in opendir.\n");
  std::fflush(stdout);
  return false;
}

long long fileSize(const std::string& path)
{
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

long long fileSize(int descriptor)
{
  struct stat info;
  return fstat(descriptor, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string permissionText(const char* path)
{
  struct stat info;
  if (!path || stat(path, &info) != 0) return std::strerror(errno);
  static const mode_t bits[9] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                                 S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
  static const char letters[] = "rwxrwxrwx";
  std::string text(9, '-');
  for (int i = 0; i < 9; ++i)
    if (info.st_mode & bits[i]) text[i] = letters[i];
  return text;
}

bool splitPath(const std::string& path, std::string& folder, std::string& name,
               std::string& extension)
{
  std::string::size_type separator = path.find_last_of("/\\");
  std::string rest;
  if (separator == std::string::npos)
  {
    folder.clear();
    rest = path;
  }
  else
  {
    folder = path.substr(0, separator + 1);
    rest = path.substr(separator + 1);
  }
  std::string::size_type dot = rest.rfind('.');
  if (dot == std::string::npos)
  {
    name = rest;
    extension.clear();
    return false;
  }
  name = rest.substr(0, dot);
  extension = rest.substr(dot + 1);
  return true;
}

std::string fileExtension(const std::string& name)
{
  std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string extension = name.substr(dot);
  return lowerCase(extension);
}

bool findSubfolder(const std::string& folder, const std::string& name, std::string& result)
{
  std::string searched = folder.empty() ? std::string("/") : folder;
  DirCloser dir{opendir(searched.c_str())};
  if (!dir.dir)
  {
    commonLogPrint("Unable to open directory", searched.c_str());
    return false;
  }
  std::string wanted = upperCopy(name);
  std::string match;
  int matches = 0;
  while (dirent* entry = readdir(dir.dir))
  {
    std::string candidate = searched + "/" + entry->d_name;
    if (upperCopy(entry->d_name) == wanted && isDirectory(candidate))
    {
      match = candidate;
      ++matches;
    }
  }
  if (matches == 1)
  {
    result = match;
    return true;
  }
  if (matches > 1) commonLogPrint("Multiple matching files found", name.c_str());
  return false;
}

bool resolveFolderCase(std::string& path)
{
  if (isDirectory(path)) return true;
  std::vector<std::string> parts;
  splitAtAnyOf(parts, path, "/\\");
  std::string rebuilt;
  for (const std::string& part : parts)
  {
    if (part.empty()) continue;
    std::string parent = rebuilt;
    rebuilt += "/" + part;
    if (!isDirectory(rebuilt) && !findSubfolder(parent, part, rebuilt)) return false;
  }
  path = rebuilt;
  return isDirectory(path);
}

bool findFileIgnoreCase(const std::string& path, std::string& result)
{
  result.clear();
  if (fileExists(path))
  {
    result = path;
    return true;
  }
  std::string folder, name, extension;
  bool hasDot = splitPath(path, folder, name, extension);
  std::string wanted = upperCopy(hasDot ? name + "." + extension : name);
  std::string searched = folder.empty() ? std::string(".") : folder;

  DirCloser dir{opendir(searched.c_str())};
  if (!dir.dir)
  {
    commonLogPrint("Unable to open directory", searched.c_str());
    return false;
  }
  std::string match;
  int matches = 0;
  while (dirent* entry = readdir(dir.dir))
  {
    if (upperCopy(entry->d_name) == wanted)
    {
      match = entry->d_name;
      ++matches;
    }
  }
  if (matches == 1)
  {
    bool root = searched == "/" || searched == "\\";
    result = searched + (root ? "" : "/") + match;
    return true;
  }
  if (matches > 1) commonLogPrint("Multiple matching files found", path.c_str());
  return false;
}

bool copyFile(const std::string& from, const std::string& to, bool binaryMode)
{
  if (!fileExists(from)) return false;
  std::ios::openmode mode = binaryMode ? std::ios::binary : std::ios::openmode();
  {
    std::ifstream in(from, std::ios::in | mode);
    if (!in) return false;
    std::ofstream out(to, std::ios::out | std::ios::trunc | mode);
    if (!out) return false;
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
  }
  return fileExists(to);
}

bool moveFile(const std::string& from, const std::string& to)
{
  if (!copyFile(from, to, false)) return false;
  std::remove(from.c_str());
  return true;
}

int readWholeFile(const std::string& path, std::string& text)
{
  // Only regular files: a folder opens as a stream on Linux and reports a nonsense size.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return 0;
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) return 0;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0)
    return 0; // a stream that cannot tell its size (a folder, a pipe) reads as unreadable
  in.seekg(0, std::ios::beg);
  std::string content(static_cast<std::string::size_type>(size) + 1, '\0');
  in.read(&content[0], size);
  text.swap(content);
  return static_cast<int>(size);
}

std::string runCommand(const std::vector<std::string>& args)
{
  if (args.empty() || args[0].empty()) throw std::runtime_error("posix_spawn() failed!");

  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("posix_spawn() failed!");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);

  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (started != 0)
  {
    close(fds[0]);
    throw std::runtime_error("posix_spawn() failed!");
  }

  std::string output;
  char buffer[128];
  for (;;)
  {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0)
      output.append(buffer, static_cast<std::string::size_type>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR)
  {
  }
  return output;
}

namespace
{
struct DrawingVersion
{
  const char* tag;
  const char* release;
  int code;
};

const DrawingVersion kDrawingVersions[] = {
    {"AC1003", "AutoCAD Release 2.22", 8},
    {"AC1004", "AutoCAD Release 9", 9},
    {"AC1006", "AutoCAD Release 10", 10},
    {"AC1009", "AutoCAD Release 11/12", 11},
    {"AC1012", "AutoCAD Release 13", 13},
    {"AC1014", "AutoCAD Release 14", 14},
    {"AC1015", "AutoCAD 2000/2000i/2002", 2000},
    {"AC1018", "AutoCAD 2004/2005/2006", 2004},
    {"AC1021", "AutoCAD 2007/2008/2009", 2007},
    {"AC1024", "AutoCAD 2010/2011/2012", 2010},
    {"AC1027", "AutoCAD 2013/2014/2015/2016/2017", 2013},
    {"AC1032", "AutoCAD 2018/2019/2020/2021/2022/2023", 2018},
};

// getline keeps the carriage return of a CR LF line end.
void dropCarriageReturn(std::string& line)
{
  if (!line.empty() && line.back() == '\r') line.pop_back();
}
} // namespace

int GetDwgVersion(const std::string& path, std::string& versionText)
{
  std::string extension = lowerCaseCopy(rightChars(path, 3));
  if (extension != "dwg" && extension != "dxf") return -2;

  errno = 0;
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (in.fail()) commonLogVerbose("Error", std::strerror(errno));
  if (!in.is_open())
  {
    commonLogVerbose("Unable to open file");
    return -10;
  }

  versionText.clear();
  if (extension == "dxf")
  {
    // The value of $ACADVER sits two lines below its name: the group code, then the value.
    std::string line;
    while (std::getline(in, line))
    {
      if (upperCase(line).find("$ACADVER") == std::string::npos) continue;
      std::string groupCode, value;
      if (std::getline(in, groupCode) && std::getline(in, value))
      {
        dropCarriageReturn(value);
        versionText = upperCase(value);
      }
      break;
    }
  }
  else
  {
    char tag[6];
    in.read(tag, sizeof tag);
    versionText.assign(tag, static_cast<std::string::size_type>(in.gcount()));
  }
  in.close();

  for (const DrawingVersion& version : kDrawingVersions)
  {
    if (versionText.find(version.tag) != std::string::npos)
    {
      commonLogVerbose(version.release);
      return version.code;
    }
  }
  if (versionText.find("AC10") != std::string::npos)
    commonLogPrint("Unsupported AutoCAD Version", versionText.c_str());
  else
    commonLogPrint("Input File is not a DWG File", path.c_str());
  return -999;
}

// ---------------------------------------------------------------------------------------
// Paths in kit text.

namespace
{
std::string currentCodePageBytes(const NyString& text)
{
  const char* bytes = text; // the narrow copy in the current code page
  return bytes ? std::string(bytes) : std::string();
}
} // namespace

// A kit path reaches the file system as UTF-8 with its "\u" escapes decoded: that is how the
// file system spells non-ASCII names, so a file named "Café.dwg" is found.
bool fileExists(const NyString& path)
{
  return fileExists(toUtf8String(path));
}

int readWholeFile(const NyString& path, std::string& text)
{
  return readWholeFile(toUtf8String(path), text);
}

bool splitPath(const NyString& path, NyString& folder, NyString& name, NyString& extension)
{
  // "\U+" and "\M+" escapes hold a backslash that must not split the path; masking them with
  // text of the same length keeps every index valid for the real path.
  NyString masked = path;
  masked.replace(L"\\U+", L"***");
  masked.replace(L"\\M+", L"***");
  int separator = std::max(masked.reverseFind(L'\\'), masked.reverseFind(L'/'));
  NyString rest;
  if (separator < 0)
  {
    folder.empty();
    rest = path;
  }
  else
  {
    folder = path.left(separator + 1);
    rest = path.mid(separator + 1);
  }
  int dot = rest.reverseFind(L'.');
  if (dot < 0)
  {
    name = rest;
    extension.empty();
    return false;
  }
  name = rest.left(dot);
  extension = rest.mid(dot + 1);
  return true;
}

bool moveFile(const NyString& from, const NyString& to)
{
  std::string fromBytes = currentCodePageBytes(from);
  if (!copyFile(fromBytes, currentCodePageBytes(to), false)) return false;
  commonLogVerbose("Delete From file", fromBytes.c_str());
  std::remove(fromBytes.c_str());
  return true;
}

int LastSeparatorIndex(const NyString& path)
{
  NyString masked = path;
  masked.replace(L"\\U+", L"UUU");
  return std::max(masked.reverseFind(L'\\'), masked.reverseFind(L'/'));
}

int LastSeparatorIndex(const std::string& path)
{
  std::string masked = path;
  replaceAll(masked, "\\U+", "UUU");
  std::string::size_type at = masked.find_last_of("/\\");
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool GetPathSeparator(const NyString& path, char& separator)
{
  int slash = path.reverseFind(L'/');
  int backslash = path.reverseFind(L'\\');
  separator = backslash > slash ? '\\' : '/';
  return slash >= 0 || backslash >= 0;
}

NyString GetFileExtension(const NyString& path)
{
  int dot = path.reverseFind(L'.');
  int length = path.getLength();
  NyString extension;
  if (dot >= 0 && dot >= length - 5)
  {
    extension = path.mid(dot + 1);
    if (!extension.isEmpty() && extension.getAt(extension.getLength() - 1) == L'"')
      extension = extension.left(extension.getLength() - 1);
  }
  else if (dot < 0 && length <= 4)
    extension = path;
  return extension;
}

NyString GetFileTitle(const NyString& path)
{
  int dot = path.reverseFind(L'.');
  if (dot < 0 || dot < path.getLength() - 5) return NyString();
  NyString title = path.left(dot);
  int separator = LastSeparatorIndex(title);
  if (separator >= 1) title = title.mid(separator + 1);
  return title;
}

int getAutoCADVersion(const NyString& path)
{
  std::string versionText;
  return GetDwgVersion(toUtf8String(path), versionText);
}

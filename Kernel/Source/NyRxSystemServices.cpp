// NyRxSystemServices: the default operations of the host services: identifiers, module look-up
// in the static module table, module file names, warnings, the temporary folder and the user.
#include "NyRxSystemServices.h"

#include "NyArray.h"
#include "NyError.h"
#include "NyGUID.h"
#include "NyRxDynamicLinker.h"
#include "NyStreamBuf.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
// The C library's generator is seeded once, on the first identifier.
bool g_bSeeded = false;

bool isFolder(const char* path)
{
  struct stat info;
  return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

NyStreamBufPtr NyRxSystemServices::createFile(const NyString&, NyUInt32, NyUInt32, NyUInt32)
{
  return NyStreamBufPtr();
}

bool NyRxSystemServices::accessFile(const NyString&, int)
{
  return false;
}

NyString NyRxSystemServices::formatMessage(unsigned int code, ...)
{
  va_list args;
  va_start(args, code);
  NyString text;
  try
  {
    text = formatMessage(code, &args);
  }
  catch (...)
  {
    va_end(args);
    throw;
  }
  va_end(args);
  return text;
}

NyString NyRxSystemServices::createGuidString()
{
  return createGuid().toString(2);
}

NyGUID NyRxSystemServices::createGuid()
{
  if (!g_bSeeded)
  {
    struct timeval now;
    gettimeofday(&now, nullptr);
    srand(static_cast<unsigned int>((getpid() << 16) ^ getuid() ^ now.tv_sec ^ now.tv_usec));
    g_bSeeded = true;
  }
  // Stir the C library's generator by a time-dependent number of draws.
  struct timeval now;
  gettimeofday(&now, nullptr);
  for (long n = (now.tv_sec ^ now.tv_usec) & 31; n > 0; --n)
    rand();

  // Without a random device the bytes stay zero and the generator alone makes them.
  unsigned char bytes[16] = {};
  nyReadRandomBytes(bytes, sizeof bytes);
  for (unsigned char& byte : bytes)
    byte ^= static_cast<unsigned char>(rand() >> 7);
  // Version 4 (random) in byte 6, the RFC 4122 variant in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  NyUInt32 data1 =
      bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<NyUInt32>(bytes[3]) << 24);
  NyUInt16 data2 = static_cast<NyUInt16>(bytes[4] | (bytes[5] << 8));
  NyUInt16 data3 = static_cast<NyUInt16>(bytes[6] | (bytes[7] << 8));
  return NyGUID(data1, data2, data3, bytes + 8);
}

NyRxModule* NyRxSystemServices::loadModuleLibrary(const NyString& fileName, bool silent)
{
  NyRxModule* module = nullptr;
  if (const NyRxStaticModuleEntry* table = nyRxStaticModuleTable())
  {
    for (const NyRxStaticModuleEntry* entry = table; entry->name; ++entry)
    {
      NyString name(entry->name);
      if (fileName == name || fileName == name + L".qx")
      {
        module = entry->entry(fileName);
        break;
      }
    }
  }
  if (!module && !silent) throw NyError_FileNotFound(fileName);
  return module;
}

void NyRxSystemServices::unloadModuleLibrary(NyRxModule* module)
{
  if (module) module->deleteModule();
}

NyString NyRxSystemServices::getModuleFileName(const NyString& appName)
{
  NyString name(appName);
  name.trimLeft();
  name.trimRight();
  int dot = name.reverseFind(L'.');
  if (dot >= 1)
  {
    NyString extension = name.mid(dot);
    extension.makeLower();
    if (extension == L".qx") return name;
  }
  return name + L".qx";
}

NyString NyRxSystemServices::getModuleFileName(const NyString& appName, int)
{
  return getModuleFileName(appName);
}

void NyRxSystemServices::warning(const NyString& message)
{
  warning(nullptr, message);
}

void NyRxSystemServices::warning(const wchar_t*, const NyString&) {}

NyString NyRxSystemServices::getTempPath()
{
  const char* tmpDir = getenv("TMPDIR");
  if (isFolder(tmpDir))
  {
    NyString path(tmpDir, CP_CURRENT);
    if (path.isEmpty() || path[path.getLength() - 1] != L'/') path += L'/';
    return path;
  }
  if (isFolder("/tmp/")) return NyString(L"/tmp/");
  if (isFolder("/var/tmp/")) return NyString(L"/var/tmp/");
  return NyString();
}

NyString NyRxSystemServices::getUserName(int kind)
{
  struct passwd entry;
  struct passwd* found = nullptr;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  NyArray<char> buffer;
  buffer.resize(static_cast<NyUInt32>(size > 0 ? size : 16384));
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.length(), &found) != 0 || !found)
    return NyString();
  const char* text = kind == NyRx::kLoginName ? found->pw_name : found->pw_gecos;
  return text ? NyString(text, CP_CURRENT) : NyString();
}

NyString NyRxSystemServices::createGuidText()
{
  return NyRxSystemServices::createGuid().toString(1);
}

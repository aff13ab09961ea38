// ExSystemServices: POSIX files, file facts, message texts and environment of the sample host.
#include "ExSystemServices.h"

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyFileBuf.h"
#include "NyRxObject.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The system code page is UTF-8, so a kit text's narrow copy is its UTF-8 form.
std::string utf8Of(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

bool beginsWithRx(const NyString& path)
{
  return path.getLength() >= 3 && path.left(3).compare(L"rx:") == 0;
}
} // namespace

NyStreamBufPtr RxSystemServicesImpl::createFile(const NyString& path, NyUInt32 accessMode,
                                                NyUInt32 shareMode, NyUInt32 creationDisposition)
{
  NyStreamBufPtr stream =
      NyRxSystemServices::createFile(path, accessMode, shareMode, creationDisposition);
  if (!stream.isNull()) return stream;
  if (path.isEmpty() || path.getAt(0) == L'\0') throw NyError(eNoFileName);
  if (accessMode & NyRx::kFileWrite)
  {
    NySmartPtr<NyWrFileBuf> file = NyRxObjectImpl<NyWrFileBuf>::createObject();
    file->open(path, shareMode, accessMode, creationDisposition);
    stream = file.get();
  }
  else
  {
    NySmartPtr<NyRdFileBuf> file = NyRxObjectImpl<NyRdFileBuf>::createObject();
    file->open(path, shareMode, accessMode, creationDisposition);
    stream = file.get();
  }
  return stream;
}

bool RxSystemServicesImpl::accessFile(const NyString& path, int mode)
{
  if (beginsWithRx(path)) return NyRxSystemServices::accessFile(path, mode);
  const std::string name = utf8Of(path);
  int how = F_OK;
  if (static_cast<NyUInt32>(mode) & NyRx::kFileRead) how |= R_OK;
  if (static_cast<NyUInt32>(mode) & NyRx::kFileWrite) how |= W_OK;
  if (access(name.c_str(), how) != 0) return false;
  struct stat info;
  return stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

NyInt64 RxSystemServicesImpl::getFileCTime(const NyString& path)
{
  return -1;
}

NyInt64 RxSystemServicesImpl::getFileMTime(const NyString& path)
{
  return -1;
}

NyInt64 RxSystemServicesImpl::getFileSize(const NyString& path)
{
  struct stat info;
  if (stat(static_cast<const char*>(path), &info) != 0) return -1;
  return static_cast<NyInt64>(info.st_size);
}

NyString RxSystemServicesImpl::formatMessage(unsigned int code, va_list* args)
{
  // The kit's message table: the result texts, then the host messages.
  return nyDefaultFormatMessage(code, args);
}

NyResult RxSystemServicesImpl::getEnvVar(const NyString& name, NyString& value)
{
  const char* found = std::getenv(utf8Of(name).c_str());
  if (!found) return eKeyNotFound;
  value = NyString(found, CP_UTF_8);
  return eOk;
}

NyResult RxSystemServicesImpl::setEnvVar(const NyString& name, const NyString& value)
{
  const std::string entry = utf8Of(name) + "=" + utf8Of(value);
  // putenv keeps the buffer as part of the environment: it is never freed.
  const std::size_t size = 4 * static_cast<std::size_t>((name + L"=" + value).getLength()) + 1;
  char* buffer = static_cast<char*>(std::calloc(size > entry.size() ? size : entry.size() + 1, 1));
  if (!buffer) return eOutOfMemory;
  std::memcpy(buffer, entry.c_str(), entry.size());
  return putenv(buffer) != 0 ? eCantSetEnvVar : eOk;
}

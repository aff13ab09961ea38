// ExSystemServices: the POSIX system services of the sample host: files, file facts, message
// texts, the environment and the system code page.
//
// RxSystemServicesImpl opens files as the kit's file streams (a write stream whenever write
// access is asked, a read stream otherwise), answers file facts from stat, formats the texts of
// the kit's message table and reads and writes the process environment in UTF-8. Its system code
// page is UTF-8 for the whole run. ExSystemServices adds nothing; the driver's host services
// derive from it. No operation takes a lock.
#ifndef EX_SYSTEM_SERVICES_H
#define EX_SYSTEM_SERVICES_H

#include "NyRxSystemServices.h"

class RxSystemServicesImpl : public NyRxSystemServices
{
public:
  RxSystemServicesImpl() = default;

  // Throws NyError(eNoFileName) for an empty path, and what the stream's open throws.
  NyStreamBufPtr createFile(const NyString& path, NyUInt32 accessMode, NyUInt32 shareMode,
                            NyUInt32 creationDisposition) override;
  // True when the path can be reached in the mode and is not a folder; "rx:" paths never.
  bool accessFile(const NyString& path, int mode) override;
  // File times are not kept: both answer -1.
  NyInt64 getFileCTime(const NyString& path) override;
  NyInt64 getFileMTime(const NyString& path) override;
  // The size in bytes, -1 when the path cannot be examined.
  NyInt64 getFileSize(const NyString& path) override;
  using NyRxSystemServices::formatMessage;
  NyString formatMessage(unsigned int code, va_list* args) override;
  NyCodePageId systemCodePage() const override { return m_systemCodePage; }
  // eKeyNotFound for an unset variable (the value is left as it was).
  NyResult getEnvVar(const NyString& name, NyString& value) override;
  // eCantSetEnvVar when the environment refuses the value.
  NyResult setEnvVar(const NyString& name, const NyString& value) override;

private:
  NyCodePageId m_systemCodePage = CP_UTF_8;
};

class ExSystemServices : public RxSystemServicesImpl
{
};

#endif

// NyRxSystemServices: what the runtime asks of its host (files, message texts, the system code
// page, new identifiers, module loading, warnings, the environment, the temporary folder and
// the user name), with the defaults that every host keeps.
//
// The host derives from this class, supplies the pure operations and hands one object to
// nyRxInitialize; the dynamic linker keeps a reference to it until the runtime shuts down.
// While the runtime runs, every error description and every narrow copy of a string goes
// through formatMessage and systemCodePage of that object. The defaults take no lock. The
// class has no descriptor of its own: isA and queryX are the root's.
//
// formatMessage has two forms: a derived class that overrides the va_list form should add
// `using NyRxSystemServices::formatMessage;` to keep the variadic form visible.
#ifndef NY_RX_SYSTEM_SERVICES_H
#define NY_RX_SYSTEM_SERVICES_H

#include "NyCodePage.h"
#include "NyResult.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <cstdarg>

class NyGUID;
class NyRxModule;
class NyStreamBuf;
typedef NySmartPtr<NyStreamBuf> NyStreamBufPtr;

namespace NyRx
{
// Access bits of createFile.
enum FileAccessMode : NyUInt32
{
  kFileRead = 0x80000000,
  kFileWrite = 0x40000000
};
// Kinds of getUserName.
enum UserNameKind
{
  kFullUserName = 0,
  kLoginName = 1
};
} // namespace NyRx

class NyRxSystemServices : public NyRxObject
{
public:
  // A stream on the file; the default has none.
  virtual NyStreamBufPtr createFile(const NyString& path, NyUInt32 accessMode, NyUInt32 shareMode,
                                    NyUInt32 creationDisposition);
  // Whether the file can be reached in the mode; the default answers false.
  virtual bool accessFile(const NyString& path, int mode);
  virtual NyInt64 getFileCTime(const NyString& path) = 0;
  virtual NyInt64 getFileMTime(const NyString& path) = 0;
  virtual NyInt64 getFileSize(const NyString& path) = 0;
  // The text of a result or message code, formatted with the arguments when a list is given;
  // a null list gives the table text unchanged.
  virtual NyString formatMessage(unsigned int code, va_list* args) = 0;
  // The same with the arguments written out; it calls the va_list form.
  virtual NyString formatMessage(unsigned int code, ...);
  virtual NyCodePageId systemCodePage() const = 0;
  // A new identifier in braces with dashes (38 characters).
  virtual NyString createGuidString();
  // A new random identifier (version 4 layout).
  virtual NyGUID createGuid();
  // A new module object of the host's static module table for the file name, or null; not
  // found and not silent: NyError_FileNotFound.
  virtual NyRxModule* loadModuleLibrary(const NyString& fileName, bool silent);
  // Destroys an unloaded module (its deleteModule).
  virtual void unloadModuleLibrary(NyRxModule* module);
  // The application name, trimmed, with ".qx" ensured.
  virtual NyString getModuleFileName(const NyString& appName);
  virtual NyString getModuleFileName(const NyString& appName, int variant);
  // Shows a warning; the one-argument form passes a null prefix to the other, which does
  // nothing by default.
  virtual void warning(const NyString& message);
  virtual void warning(const wchar_t* prefix, const NyString& message);
  virtual NyResult getEnvVar(const NyString& name, NyString& value) = 0;
  virtual NyResult setEnvVar(const NyString& name, const NyString& value) = 0;
  // The temporary folder with a trailing "/": TMPDIR when it names a folder, else "/tmp/",
  // else "/var/tmp/", else "".
  virtual NyString getTempPath();
  // The effective user's login name (kind NyRx::kLoginName) or full name (any other kind);
  // "" when the user has no password entry.
  virtual NyString getUserName(int kind);
  // A new identifier with dashes only (36 characters).
  virtual NyString createGuidText();

protected:
  NyRxSystemServices() = default;
};

typedef NySmartPtr<NyRxSystemServices> NyRxSystemServicesPtr;

// The services held by the dynamic linker, or null when the runtime is not started.
NyRxSystemServices* nyrxSystemServices();

#endif

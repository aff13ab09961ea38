// NyError: the kit's one exception type and its named forms.
//
// An NyError holds one counted pointer to an NyErrorContext and nothing else; copies share the
// context. The named errors (NyError_InvalidIndex, NyError_FileNotFound, ...) are NyError with a
// ready-made context, so that callers can catch one kind of failure by type. The full text of
// an error joins each previous context's own description with "\n Previous error: ".
// Describing a coded error asks the message formatter (NyErrorContext.h).
#ifndef NY_ERROR_H
#define NY_ERROR_H

#include "NyResult.h"
#include "NyString.h"

class NyErrorContext;
class NyRxClass;

class NyError
{
public:
  explicit NyError(NyResult code);
  explicit NyError(const NyString& text);
  NyError(const NyString& text, const NyError& previous);
  // Wraps an existing context (null allowed), adding a reference.
  explicit NyError(NyErrorContext* context);
  NyError(const NyError& other);
  NyError& operator=(const NyError& other);
  ~NyError();

  NyResult code() const;
  NyString description() const;
  // Makes the other error's context the previous error of this error's context.
  void setPreviousError(const NyError& previous);
  NyErrorContext* context() const { return m_pContext; }

protected:
  NyError() : m_pContext(nullptr) {}
  // Takes over a new context's first reference.
  void attach(NyErrorContext* context);

private:
  NyErrorContext* m_pContext;
};

class NyError_InvalidIndex : public NyError
{
public:
  NyError_InvalidIndex();
};

class NyError_InvalidKey : public NyError
{
public:
  NyError_InvalidKey();
};

class NyError_FileException : public NyError
{
public:
  NyError_FileException(NyResult code, const NyString& fileName,
                        const NyString& extraText = NyString());
  NyString getFileName() const;
};

class NyError_CantOpenFile : public NyError_FileException
{
public:
  explicit NyError_CantOpenFile(const NyString& fileName);
};

class NyError_FileWriteError : public NyError_FileException
{
public:
  explicit NyError_FileWriteError(const NyString& fileName);
};

class NyError_FileNotFound : public NyError_FileException
{
public:
  explicit NyError_FileNotFound(const NyString& fileName);
};

// Thrown when an object has no protocol for the requested class; a null class reads
// "uninitialized class".
class NyError_NotThatKindOfClass : public NyError
{
public:
  NyError_NotThatKindOfClass(const NyRxClass* objectClass, const NyRxClass* requestedClass);
};

#endif

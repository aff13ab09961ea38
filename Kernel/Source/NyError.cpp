// NyError: the exception's context sharing, its chained description and the named errors.
#include "NyError.h"

#include "NyErrorContext.h"
#include "NyRxClass.h"

namespace
{
NyString className(const NyRxClass* cls)
{
  return cls ? cls->name() : NyString("uninitialized class", CP_CURRENT);
}
} // namespace

NyError::NyError(NyResult code) : m_pContext(nullptr)
{
  attach(new NyRxObjectImpl<NyDefaultErrorContext>(code));
}

NyError::NyError(const NyString& text) : m_pContext(nullptr)
{
  attach(new NyRxObjectImpl<NyUserErrorContext>(text));
}

NyError::NyError(const NyString& text, const NyError& previous) : m_pContext(nullptr)
{
  attach(new NyRxObjectImpl<NyUserErrorContext>(text, previous.m_pContext));
}

NyError::NyError(NyErrorContext* context) : m_pContext(context)
{
  if (m_pContext) m_pContext->addRef();
}

NyError::NyError(const NyError& other) : m_pContext(other.m_pContext)
{
  if (m_pContext) m_pContext->addRef();
}

NyError& NyError::operator=(const NyError& other)
{
  if (other.m_pContext) other.m_pContext->addRef();
  if (m_pContext) m_pContext->release();
  m_pContext = other.m_pContext;
  return *this;
}

NyError::~NyError()
{
  if (m_pContext) m_pContext->release();
}

void NyError::attach(NyErrorContext* context)
{
  if (m_pContext) m_pContext->release();
  m_pContext = context;
}

NyResult NyError::code() const
{
  return m_pContext ? m_pContext->code() : eOk;
}

NyString NyError::description() const
{
  if (!m_pContext) return NyString();
  NyString text = m_pContext->description();
  for (NyErrorContext* previous = m_pContext->previousError(); previous;
       previous = previous->previousError())
  {
    text += L"\n Previous error: ";
    text += previous->description();
  }
  return text;
}

void NyError::setPreviousError(const NyError& previous)
{
  if (m_pContext) m_pContext->setPreviousError(previous.m_pContext);
}

NyError_InvalidIndex::NyError_InvalidIndex()
{
  attach(new NyRxObjectImpl<NyDefaultErrorContext>(eInvalidIndex));
}

NyError_InvalidKey::NyError_InvalidKey()
{
  attach(new NyRxObjectImpl<NyDefaultErrorContext>(eInvalidKey));
}

NyError_FileException::NyError_FileException(NyResult code, const NyString& fileName,
                                             const NyString& extraText)
{
  attach(new NyRxObjectImpl<NyFileExceptionContext>(code, fileName, extraText));
}

NyString NyError_FileException::getFileName() const
{
  return static_cast<NyFileExceptionContext*>(context())->fileName();
}

NyError_CantOpenFile::NyError_CantOpenFile(const NyString& fileName)
    : NyError_FileException(eCantOpenFile, fileName)
{
}

NyError_FileWriteError::NyError_FileWriteError(const NyString& fileName)
    : NyError_FileException(eFileWriteError, fileName)
{
}

NyError_FileNotFound::NyError_FileNotFound(const NyString& fileName)
    : NyError_FileException(eFileNotFound, fileName)
{
}

NyError_NotThatKindOfClass::NyError_NotThatKindOfClass(const NyRxClass* objectClass,
                                                       const NyRxClass* requestedClass)
{
  attach(new NyRxObjectImpl<NyError_NotThatKindOfClassContext>(className(objectClass),
                                                               className(requestedClass)));
}

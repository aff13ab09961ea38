// NyErrorContext: the error contexts, their descriptions and the replaceable message formatter.
#include "NyErrorContext.h"

namespace
{
NyMessageFormatterFuncPtr g_formatter = nyDefaultFormatMessage;
} // namespace

NyErrorContext::NyErrorContext(NyErrorContext* previous) : m_pPreviousError(previous)
{
  if (previous) previous->addRef();
}

NyErrorContext::~NyErrorContext()
{
  if (m_pPreviousError) m_pPreviousError->release();
}

void NyErrorContext::setPreviousError(NyErrorContext* previous)
{
  if (previous) previous->addRef();
  if (m_pPreviousError) m_pPreviousError->release();
  m_pPreviousError = previous;
}

NyDefaultErrorContext::NyDefaultErrorContext(NyResult code, NyErrorContext* previous)
    : NyErrorContext(previous), m_code(code)
{
}

NyString NyDefaultErrorContext::description() const
{
  return nyFormatMessage(static_cast<unsigned int>(m_code), nullptr);
}

NyUserErrorContext::NyUserErrorContext(const NyString& text, NyErrorContext* previous)
    : NyErrorContext(previous), m_text(text)
{
}

NyFileExceptionContext::NyFileExceptionContext(NyResult code, const NyString& fileName,
                                               const NyString& extraText)
    : NyDefaultErrorContext(code), m_fileName(fileName), m_extraText(extraText)
{
}

NyString NyFileExceptionContext::description() const
{
  NyString codeText = NyDefaultErrorContext::description();
  NyString text;
  text.format(L"%ls: \"%ls\". %ls", codeText.c_str(), m_fileName.c_str(), m_extraText.c_str());
  return text;
}

NyError_NotThatKindOfClassContext::NyError_NotThatKindOfClassContext(const NyString& objectClass,
                                                                     const NyString& requestedClass)
    : m_objectClass(objectClass), m_requestedClass(requestedClass)
{
}

NyString NyError_NotThatKindOfClassContext::description() const
{
  return nyFormatMessageArgs(859, m_objectClass.c_str(), m_requestedClass.c_str());
}

// ----- messages -----

// nyMessageText and the table itself live in NyMessageTable.cpp.

NyString nyDefaultFormatMessage(unsigned int code, va_list* args)
{
  const wchar_t* text = code < kNyMessageCount ? nyMessageText(code) : nullptr;
  NyString result;
  if (!text)
  {
    // Past the table, or a message this kit holds no text for.
    result.format(L"Unknown message (code: %d)", static_cast<int>(code));
    return result;
  }
  if (!args) return NyString(text);
  va_list copy;
  va_copy(copy, *args);
  result.formatV(text, copy);
  va_end(copy);
  return result;
}

NyString nyFormatMessage(unsigned int code, va_list* args)
{
  return g_formatter(code, args);
}

NyString nyFormatMessageArgs(unsigned int code, ...)
{
  va_list args;
  va_start(args, code);
  NyVaListEnd end{args};
  return nyFormatMessage(code, &args);
}

NyMessageFormatterFuncPtr nySetMessageFormatter(NyMessageFormatterFuncPtr formatter)
{
  NyMessageFormatterFuncPtr previous = g_formatter;
  g_formatter = formatter ? formatter : nyDefaultFormatMessage;
  return previous;
}

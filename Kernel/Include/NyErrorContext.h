// NyErrorContext: the counted contexts behind NyError, and the kit's message formatter.
//
// A context knows its result code, produces its text on demand (texts are never stored with
// the error, they come from the message formatter) and may point to a previous context, so a
// chain of errors keeps its history. Contexts are NyRxObjectImpl objects with count 1 at
// creation; they register no class of their own (their isA is the root's). Nothing but
// setPreviousError changes a context after construction.
#ifndef NY_ERROR_CONTEXT_H
#define NY_ERROR_CONTEXT_H

#include "NyResult.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <cstdarg>

class NyErrorContext : public NyRxObject
{
public:
  ~NyErrorContext() override;
  virtual NyString description() const = 0;
  virtual NyResult code() const = 0;
  // The previous context (no reference added), or null.
  NyErrorContext* previousError() const { return m_pPreviousError; }
  // References the new previous context (null allowed) and releases the old one.
  void setPreviousError(NyErrorContext* previous);

protected:
  explicit NyErrorContext(NyErrorContext* previous = nullptr);

private:
  NyErrorContext* m_pPreviousError;
};

// A result code; its description is the formatter's text of the code, unformatted.
class NyDefaultErrorContext : public NyErrorContext
{
public:
  explicit NyDefaultErrorContext(NyResult code, NyErrorContext* previous = nullptr);
  NyString description() const override;
  NyResult code() const override { return m_code; }

private:
  NyResult m_code;
};

// Free text; its code is always eExtendedError.
class NyUserErrorContext : public NyErrorContext
{
public:
  explicit NyUserErrorContext(const NyString& text, NyErrorContext* previous = nullptr);
  NyString description() const override { return m_text; }
  NyResult code() const override { return eExtendedError; }

private:
  NyString m_text;
};

// A file error: "<code text>: \"<file name>\". <extra text>".
class NyFileExceptionContext : public NyDefaultErrorContext
{
public:
  NyFileExceptionContext(NyResult code, const NyString& fileName, const NyString& extraText);
  NyString description() const override;
  NyString fileName() const { return m_fileName; }

private:
  NyString m_fileName;
  NyString m_extraText;
};

// A failed protocol conversion: message 859 with the two class names; code eNotThatKindOfClass.
class NyError_NotThatKindOfClassContext : public NyErrorContext
{
public:
  NyError_NotThatKindOfClassContext(const NyString& objectClass, const NyString& requestedClass);
  NyString description() const override;
  NyResult code() const override { return eNotThatKindOfClass; }

private:
  NyString m_objectClass;
  NyString m_requestedClass;
};

// The message formatter: the text of a result or message code, formatted with the arguments
// when a list is given (null gives the table text unchanged). Codes of 910 and above give
// "Unknown message (code: %d)". The system services install their own formatter here.
typedef NyString (*NyMessageFormatterFuncPtr)(unsigned int code, va_list* args);
NyString nyFormatMessage(unsigned int code, va_list* args);
// The variadic form: collects its arguments and calls the installed formatter.
NyString nyFormatMessageArgs(unsigned int code, ...);
// Ends a started va_list when it goes out of scope, also when formatting throws.
struct NyVaListEnd
{
  va_list& args;
  ~NyVaListEnd() { va_end(args); }
};
// Installs a formatter (null restores the kit's own) and answers the previous one.
NyMessageFormatterFuncPtr nySetMessageFormatter(NyMessageFormatterFuncPtr formatter);
// The kit's own formatter over its message table.
NyString nyDefaultFormatMessage(unsigned int code, va_list* args);
// The table text of a message code (0 to 909), or null when the kit holds none.
const wchar_t* nyMessageText(unsigned int code);

// Number of entries of the message table: the result texts, then further messages.
constexpr unsigned int kNyMessageCount = 910;

#endif

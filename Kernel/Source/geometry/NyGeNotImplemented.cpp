// NyGeNotImplemented: the not-implemented error, its context and the library's report.
#include "NyGeNotImplemented.h"

#include "NyGeContext.h"

NyString NyGeNotImplementedAtErrorContext::description() const
{
  const NyString message = nyFormatMessage(static_cast<unsigned int>(code()), nullptr);
  NyString text;
  text.format(m_pattern.c_str(), static_cast<const char*>(message));
  return text;
}

NyError_GeNotImplemted::NyError_GeNotImplemted(const NyString& description)
{
  // The error keeps the only reference: attach takes over the construction reference.
  attach(new NyRxObjectImpl<NyGeNotImplementedAtErrorContext>(description));
}

NyString nyGeEntityKindName(NyGe::EntityKind kind)
{
  return NyString(nyGeEntityKindNameA(kind), CP_CURRENT);
}

void nyGeReportNotImplemented(const char* method, NyGe::EntityKind kind)
{
  try
  {
    nyGeErrorFunc(eNotImplementedYet);
  }
  catch (const NyError& e)
  {
    if (e.code() != eNotImplementedYet) throw;
    // The first "%s" stays in the pattern for the message text.
    NyString pattern;
    pattern.format(L"%s method %s for Ge type %s", "%s", method, nyGeEntityKindNameA(kind));
    throw NyError_GeNotImplemted(pattern);
  }
}

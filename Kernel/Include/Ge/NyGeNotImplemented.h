// NyGeNotImplemented: the error raised when a kind of geometric entity does not implement an
// operation, and the error context that builds its text.
//
// The context stores the pattern "%s method <name> for Ge type <kind>"; its first "%s" is filled
// with the message text of eNotImplementedYet only when the description is read, so a host
// message table that changes that text changes the report too.
#ifndef NY_GE_NOT_IMPLEMENTED_H
#define NY_GE_NOT_IMPLEMENTED_H

#include "NyError.h"
#include "NyErrorContext.h"

class NyGeNotImplementedAtErrorContext : public NyErrorContext
{
public:
  explicit NyGeNotImplementedAtErrorContext(const NyString& pattern) : m_pattern(pattern) {}
  // The pattern filled with the message text of code().
  NyString description() const override;
  NyResult code() const override { return eNotImplementedYet; }
  const NyString& pattern() const { return m_pattern; }

private:
  NyString m_pattern;
};

class NyError_GeNotImplemted : public NyError
{
public:
  explicit NyError_GeNotImplemted(const NyString& description);
};

#endif

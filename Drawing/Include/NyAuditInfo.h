// NyAuditInfo: the context of one audit run: whether errors are repaired, the counts of errors
// found and fixed, and the report of each error to the host.
//
// Every audit step that finds an error reports it once as four texts (what is audited, which
// value, what is wrong, what the repair is), counts it as found and, only when fixErrors is
// true, repairs it and counts it as fixed. The base report does nothing; hosts override it.
#ifndef NY_AUDIT_INFO_H
#define NY_AUDIT_INFO_H

#include "NyString.h"

class NyAuditInfo
{
public:
  NyAuditInfo() = default;
  virtual ~NyAuditInfo() = default;

  bool fixErrors() const { return m_bFixErrors; }
  void setFixErrors(bool fix) { m_bFixErrors = fix; }

  int numErrors() const { return m_nErrorsFound; }
  int numFixes() const { return m_nErrorsFixed; }
  void errorsFound(int count) { m_nErrorsFound += count; }
  void errorsFixed(int count) { m_nErrorsFixed += count; }

  // One error: the name of what is audited, the bad value, what is wrong, the repair.
  virtual void printError(const NyString& name, const NyString& value, const NyString& validation,
                          const NyString& defaultValue)
  {
  }

private:
  bool m_bFixErrors = false;
  int m_nErrorsFound = 0;
  int m_nErrorsFixed = 0;
};

#endif

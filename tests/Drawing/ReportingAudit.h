// ReportingAudit: an audit that keeps what it is told, for tests that compare the four texts of
// each finding.
#ifndef REPORTING_AUDIT_H
#define REPORTING_AUDIT_H

#include "NyAuditInfo.h"

#include <string>
#include <vector>

class ReportingAudit : public NyAuditInfo
{
public:
  explicit ReportingAudit(bool fix) { setFixErrors(fix); }
  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& repair) override
  {
    const std::string text = std::string(static_cast<const char*>(value)) + " | " +
                             static_cast<const char*>(validation) + " | " +
                             static_cast<const char*>(repair);
    values.push_back(static_cast<const char*>(value));
    reports.push_back(text);
    named.push_back(std::string(static_cast<const char*>(name)) + " | " + text);
  }

  // Per finding: the value text; "value | validation | default"; the same behind the name.
  std::vector<std::string> values;
  std::vector<std::string> reports;
  std::vector<std::string> named;
};

#endif

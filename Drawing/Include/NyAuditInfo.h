// NyAuditInfo: the context of an audit or recovery: whether to repair, the counts of findings
// and repairs, and the reports of each finding.
//
// Every audit step tests a value, counts a finding (errorsFound), reports it with four texts
// (what was tested, the bad value, why it is bad, what it becomes) and, when fixErrors is on,
// repairs it and counts the repair (errorsFixed). The default reports print nothing; hosts
// override them. Counters only grow. The object is owned by whoever starts the audit.
#ifndef NY_AUDIT_INFO_H
#define NY_AUDIT_INFO_H

#include "NyString.h"

class NyRxObject;

class NyAuditInfo
{
public:
  struct MessageRecord
  {
    NyString name;
    NyString value;
    NyString validation;
    NyString defaultValue;
    bool isError = false;
  };

  NyAuditInfo();
  virtual ~NyAuditInfo();
  NyAuditInfo(const NyAuditInfo&) = delete;
  NyAuditInfo& operator=(const NyAuditInfo&) = delete;

  virtual void printError(const NyString& name, const NyString& value, const NyString& validation,
                          const NyString& defaultValue);
  // Reports with the name of the object's run-time class.
  virtual void printError(const NyRxObject* object, const NyString& value,
                          const NyString& validation, const NyString& defaultValue);
  virtual void printInfo(const NyString& text);
  virtual const MessageRecord& getLastInfo();
  virtual void setLastInfo(MessageRecord& record);

  bool fixErrors() const { return m_fixErrors; }
  void setFixErrors(bool fix) { m_fixErrors = fix; }
  void errorsFound(int count) { m_errorsFound += count; }
  void errorsFixed(int count) { m_errorsFixed += count; }
  void errorsExcluded(int count) { m_errorsExcluded += count; }
  int numErrors() const { return m_errorsFound - m_errorsExcluded; }
  int numFixes() const { return m_errorsFixed; }
  void incNumAuditedObjects() { ++m_auditedObjects; }
  int numAuditedObjects() const { return m_auditedObjects; }

private:
  bool m_fixErrors;
  int m_auditedObjects;
  int m_errorsFound;
  int m_errorsFixed;
  int m_errorsExcluded;
  MessageRecord m_lastInfo;
};

#endif

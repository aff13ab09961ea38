// NyAuditInfo: the default reports and the last message record of an audit.
#include "NyAuditInfo.h"

#include "NyRxClass.h"

NyAuditInfo::NyAuditInfo()
    : m_fixErrors(false), m_auditedObjects(0), m_errorsFound(0), m_errorsFixed(0),
      m_errorsExcluded(0)
{
}

NyAuditInfo::~NyAuditInfo() = default;

void NyAuditInfo::printError(const NyString&, const NyString&, const NyString&, const NyString&) {}

void NyAuditInfo::printError(const NyRxObject* object, const NyString& value,
                             const NyString& validation, const NyString& defaultValue)
{
  NyRxClass* cls = object ? object->isA() : nullptr;
  printError(cls ? cls->name() : NyString(), value, validation, defaultValue);
}

void NyAuditInfo::printInfo(const NyString&) {}

const NyAuditInfo::MessageRecord& NyAuditInfo::getLastInfo()
{
  return m_lastInfo;
}

void NyAuditInfo::setLastInfo(MessageRecord& record)
{
  m_lastInfo = record;
}

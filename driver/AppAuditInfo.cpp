// CAppAuditInfo: the audit context of a recovering read, which keeps every report to itself.
#include "AppAuditInfo.h"

CAppAuditInfo::~CAppAuditInfo() = default;

void CAppAuditInfo::printError(const NyString&, const NyString&, const NyString&, const NyString&)
{
}

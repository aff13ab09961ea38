// CAppAuditInfo: the silent audit context that the drawing opener hands to a recovering read.
//
// A recovery run through it reports nothing: every message operation does nothing, so the only
// lines a recovery prints are the driver's own log lines. The base still counts the errors
// found and fixed, and still honours the fix-errors flag the opener sets.
#ifndef QV_APP_AUDIT_INFO_H
#define QV_APP_AUDIT_INFO_H

#include "NyAuditInfo.h"

class CAppAuditInfo : public NyAuditInfo
{
public:
  CAppAuditInfo() = default;
  ~CAppAuditInfo() override;

  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override;
};

#endif

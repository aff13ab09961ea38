// NyDbXrecordImpl: the record of an xrecord: merge style and translate flag, and the stream.
#ifndef NY_DB_XRECORD_IMPL_H
#define NY_DB_XRECORD_IMPL_H

#include "NyDbObjectImpl.h"
#include "NyDbXrecord.h"

#include <vector>

class NyDbXrecordImpl : public NyDbObjectImpl
{
public:
  static constexpr NyUInt8 kXlateReferences = 0x80;

  // The common audit, then the merge style (0 to 5, else 1) and the items: a stream that
  // cannot be read to its end keeps the items before the fault when fixing.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  // Bits 0 to 6 the merge style, bit 7 translate references.
  NyUInt8 m_xrecFlags = 1 | kXlateReferences;
  // The stream's strings are in the narrow form of files up to AC1018.
  bool m_isPreR21Data = false;
  std::vector<NyUInt8> m_data;
};

#endif

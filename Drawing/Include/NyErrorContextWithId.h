// NyErrorContextWithId and NyError_WithId: errors about one drawing object, carrying its id,
// its handle as it was when the error was raised and an optional name.
//
// The text reads "<code text>: <name> (<handle>)", with "object" for an empty name, so a failed
// write check on a layer record with handle 2A reads "Not opened for write: <AcDbLayerTableRecord>
// (2A)".
#ifndef NY_ERROR_CONTEXT_WITH_ID_H
#define NY_ERROR_CONTEXT_WITH_ID_H

#include "NyDbObjectId.h"
#include "NyError.h"
#include "NyErrorContext.h"

class NyErrorContextWithId : public NyErrorContext
{
public:
  NyErrorContextWithId(NyResult code, const NyDbObjectId& id, const NyString& name);
  NyString description() const override;
  NyResult code() const override { return m_code; }
  NyDbObjectId objectId() const { return m_id; }
  const NyDbHandle& handle() const { return m_handle; }
  const NyString& name() const { return m_name; }

private:
  NyDbObjectId m_id;
  NyString m_name;
  NyDbHandle m_handle;
  NyResult m_code;
};

class NyError_WithId : public NyError
{
public:
  NyError_WithId(NyResult code, const NyDbObjectId& id, const NyString& name = NyString());
  // The id of the object concerned (null when the error is of another kind).
  NyDbObjectId objectId() const;
};

#endif

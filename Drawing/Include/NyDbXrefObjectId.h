// NyDbXrefObjectId: a reference to an object that may lie in an externally referenced drawing:
// an id of this database and, for an external object, the object's handle in the drawing that the
// id's external-reference block record loads.
#ifndef NY_DB_XREF_OBJECT_ID_H
#define NY_DB_XREF_OBJECT_ID_H

#include "NyDbHandle.h"
#include "NyDbObjectId.h"

class NyDbXrefObjectId
{
public:
  NyDbXrefObjectId() = default;

  // Empty when the id is null; external when the handle is not null.
  bool isNull() const { return m_id.isNull(); }
  bool isXref() const { return !m_handle.isNull(); }
  void setNull()
  {
    m_id.setNull();
    m_handle.setNull();
  }
  // An object of this database.
  void setLocalId(const NyDbObjectId& id)
  {
    m_id = id;
    m_handle.setNull();
  }
  // An object of the drawing that the block record loads, by its handle there.
  void setXrefId(const NyDbObjectId& xrefBlockId, const NyDbHandle& handle)
  {
    m_id = xrefBlockId;
    m_handle = handle;
  }
  const NyDbObjectId& id() const { return m_id; }
  const NyDbHandle& handle() const { return m_handle; }
  bool operator==(const NyDbXrefObjectId& other) const
  {
    return m_id == other.m_id && m_handle == other.m_handle;
  }
  bool operator!=(const NyDbXrefObjectId& other) const { return !(*this == other); }

private:
  NyDbObjectId m_id;
  NyDbHandle m_handle;
};

#endif

// NyDbEntity: the class registration and the list neighbours of entities.
#include "NyDbEntity.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbEntity, NyDbObject, L"AcDbEntity", NyDb::kDHL_1012, 0, 0, L"", L"",
                             0)

NyDbEntity::NyDbEntity() : NyDbObject(new NyDbEntityImpl()) {}

NyDbEntity::NyDbEntity(NyDbEntityImpl* impl) : NyDbObject(impl) {}

NyDbObjectId NyDbEntity::previousEntityId() const
{
  assertReadEnabled();
  return entityImpl()->m_previousId;
}

NyDbObjectId NyDbEntity::nextEntityId() const
{
  assertReadEnabled();
  return entityImpl()->m_nextId;
}

void NyDbEntity::setNeighbourIds(const NyDbObjectId& previous, const NyDbObjectId& next)
{
  assertWriteEnabled(false, false);
  entityImpl()->m_previousId = previous;
  entityImpl()->m_nextId = next;
}

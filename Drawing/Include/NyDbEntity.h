// NyDbEntity: the base of the database's graphical objects, and its implementation record.
//
// This holds what the database core relies on: the class ("AcDbEntity") and, for lists of
// entities read from older files, each entity's previous and next entity of its owner's list.
#ifndef NY_DB_ENTITY_H
#define NY_DB_ENTITY_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbEntityImpl : public NyDbObjectImpl
{
public:
  // The neighbours in the owner's list; null ids when the entity keeps none.
  NyDbObjectId m_previousId;
  NyDbObjectId m_nextId;
};

class NyDbEntity : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbEntity);

  // The neighbours in the owner's list (asserts read access).
  NyDbObjectId previousEntityId() const;
  NyDbObjectId nextEntityId() const;
  void setNeighbourIds(const NyDbObjectId& previous, const NyDbObjectId& next);

protected:
  NyDbEntity();
  explicit NyDbEntity(NyDbEntityImpl* impl);
  NyDbEntityImpl* entityImpl() const { return static_cast<NyDbEntityImpl*>(impl()); }
};

typedef NySmartPtr<NyDbEntity> NyDbEntityPtr;

#endif

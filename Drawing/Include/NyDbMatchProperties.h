// NyDbMatchProperties: the protocol for copying properties from one entity to another. Only the
// interface exists: nothing implements it and no class carries an object of it, so asking any
// object for it answers null.
#ifndef NY_DB_MATCH_PROPERTIES_H
#define NY_DB_MATCH_PROPERTIES_H

#include "NyRxObject.h"

class NyDbEntity;

class NyDbMatchProperties : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbMatchProperties);

  // Copies the properties that `flags` select from `source` to `target`.
  virtual void copyProperties(NyDbEntity* source, NyDbEntity* target, unsigned int flags) const = 0;

protected:
  NyDbMatchProperties() = default;
};

#endif

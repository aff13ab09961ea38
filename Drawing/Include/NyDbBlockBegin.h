// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: the marker entities that frame a block's
// entity list and close the list of sub-entities (attributes, vertices) of their owner.
//
// Markers have no geometry of their own: they take the common entity data only, draw nothing
// and have no extents.
#ifndef NY_DB_BLOCK_BEGIN_H
#define NY_DB_BLOCK_BEGIN_H

#include "NyDbEntity.h"

class NyDbBlockBegin : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockBegin);
  NyDbBlockBegin() = default;
};

class NyDbBlockEnd : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockEnd);
  NyDbBlockEnd() = default;
};

class NyDbSequenceEnd : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbSequenceEnd);
  NyDbSequenceEnd() = default;
};

#endif

// nyDwgSeekTarget: the absolute position a seek of the paged section streams asks for.
#ifndef NY_DWG_SEEK_H
#define NY_DWG_SEEK_H

#include "NyError.h"

// Origin 0 from the start, 1 from `position`, 2 from `length`; another origin throws
// NyError(eInvalidInput) and a target beyond `length` NyError(eEndOfFile).
inline NyUInt64 nyDwgSeekTarget(NyInt64 offset, int origin, NyUInt64 position, NyUInt64 length)
{
  NyUInt64 target;
  switch (origin)
  {
  case 0:
    target = NyUInt64(offset);
    break;
  case 1:
    target = position + NyUInt64(offset);
    break;
  case 2:
    target = length + NyUInt64(offset);
    break;
  default:
    throw NyError(eInvalidInput);
  }
  if (target > length) throw NyError(eEndOfFile);
  return target;
}

#endif

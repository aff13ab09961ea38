// NyDwgR21ChecksumOrder: the byte order in which AC1021 checksums and CRC-64s take their input.
#ifndef NY_DWG_R21_CHECKSUM_ORDER_H
#define NY_DWG_R21_CHECKSUM_ORDER_H

#include "NyTypes.h"

// Visits the bytes in checksum order: groups of 8 as 6, 7, 4, 5, 2, 3, 0, 1; a shorter tail of
// up to 3 bytes in order, one of 4 to 7 bytes as 2, 3, 0, 1, then the rest in order.
template <class F>
inline void nyDwgR21ForEachInChecksumOrder(const NyUInt8* p, NyUInt64 n, F&& visit)
{
  while (n >= 8)
  {
    visit(p[6]);
    visit(p[7]);
    visit(p[4]);
    visit(p[5]);
    visit(p[2]);
    visit(p[3]);
    visit(p[0]);
    visit(p[1]);
    p += 8;
    n -= 8;
  }
  if (n >= 4)
  {
    visit(p[2]);
    visit(p[3]);
    visit(p[0]);
    visit(p[1]);
    for (NyUInt64 i = 4; i < n; ++i)
      visit(p[i]);
  }
  else
    for (NyUInt64 i = 0; i < n; ++i)
      visit(p[i]);
}

#endif

// Dates and times in DWG streams: two 32-bit integers, the Julian day and the milliseconds.
#include "NyDbDwgFiler.h"
#include "NyTimeStamp.h"

namespace
{
const NyUInt32 kLastMillisecondOfDay = 86399999u;
}

void readTimeStamp(NyTimeStamp& timeStamp, NyDbDwgFiler* filer)
{
  const NyUInt32 day = static_cast<NyUInt32>(filer->rdInt32());
  NyUInt32 msecs = static_cast<NyUInt32>(filer->rdInt32());
  if (msecs > kLastMillisecondOfDay) msecs = kLastMillisecondOfDay;
  timeStamp.setJulianDate(day, msecs);
}

void writeTimeStamp(const NyTimeStamp& timeStamp, NyDbDwgFiler* filer)
{
  filer->wrInt32(static_cast<NyInt32>(timeStamp.julianDay()));
  filer->wrInt32(static_cast<NyInt32>(timeStamp.msecsPastMidnight()));
}

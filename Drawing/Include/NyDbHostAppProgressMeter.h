// NyDbHostAppProgressMeter: the progress meter interface that the kit drives during long tasks.
#ifndef NY_DB_HOST_APP_PROGRESS_METER_H
#define NY_DB_HOST_APP_PROGRESS_METER_H

#include "NyString.h"

// A task is announced with start, sized with setLimit, advanced one step per meterProgress and
// ended with stop. Implementations print, count or ignore these calls.
class NyDbHostAppProgressMeter
{
public:
  virtual ~NyDbHostAppProgressMeter() = default;

  virtual void start(const NyString& displayString = NyString()) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;
};

#endif

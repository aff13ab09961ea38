// NyPerfTimer: a timer of the process's processor time between a start and a stop.
//
// Readings come from the C library's processor clock, counted in microseconds. start and stop
// alternate; each ignores the call that does not fit the state. While running, the elapsed
// queries answer 0 and the current queries measure up to now; once stopped it is the other
// way round. A cleared timer (rate 0) answers 0 to every query.
#ifndef NY_PERF_TIMER_H
#define NY_PERF_TIMER_H

#include "NyTypes.h"

class NyPerfTimerBase
{
public:
  virtual ~NyPerfTimerBase();
  virtual void init() = 0;
  virtual void clear() = 0;
  virtual void reset() = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual double elapsedSeconds() const = 0;
  virtual NyInt64 elapsedMilliseconds() const = 0;
  virtual double currentSeconds() const = 0;
  virtual NyInt64 currentMilliseconds() const = 0;
  virtual bool isRunning() const = 0;

  // A new NyPerfTimer; destroy deletes a timer (null does nothing).
  static NyPerfTimerBase* create();
  static void destroy(NyPerfTimerBase* timer);
};

class NyPerfTimer : public NyPerfTimerBase
{
public:
  NyPerfTimer();
  ~NyPerfTimer() override;

  // Zero readings, rate 1000000 per second, not running.
  void init() override;
  // init, then rate 0.
  void clear() override;
  // Zero readings unless running.
  void reset() override;
  void start() override;
  void stop() override;
  double elapsedSeconds() const override;
  NyInt64 elapsedMilliseconds() const override;
  double currentSeconds() const override;
  NyInt64 currentMilliseconds() const override;
  bool isRunning() const override;

private:
  struct Data
  {
    NyInt64 startTicks;
    NyInt64 stopTicks;
    NyInt64 ticksPerSecond;
    NyUInt8 running;
    NyUInt8 flags[3];
  };

  Data m_data;
  Data* m_pData;
};

#endif

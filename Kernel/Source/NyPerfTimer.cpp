// NyPerfTimer: start, stop and the elapsed and current queries over the processor clock.
#include "NyPerfTimer.h"

#include <cstring>
#include <ctime>

namespace
{
NyInt64 processorTicks()
{
  return static_cast<NyInt64>(std::clock());
}
} // namespace

NyPerfTimerBase::~NyPerfTimerBase() = default;

NyPerfTimerBase* NyPerfTimerBase::create()
{
  return new NyPerfTimer;
}

void NyPerfTimerBase::destroy(NyPerfTimerBase* timer)
{
  delete timer;
}

NyPerfTimer::NyPerfTimer() : m_pData(&m_data)
{
  std::memset(&m_data, 0, sizeof(m_data));
  init();
}

NyPerfTimer::~NyPerfTimer()
{
  clear();
}

void NyPerfTimer::init()
{
  m_pData->startTicks = 0;
  m_pData->stopTicks = 0;
  m_pData->ticksPerSecond = 1000000;
  m_pData->running = 0;
  std::memset(m_pData->flags, 0, sizeof(m_pData->flags));
}

void NyPerfTimer::clear()
{
  init();
  m_pData->ticksPerSecond = 0;
}

void NyPerfTimer::reset()
{
  if (m_pData->running) return;
  m_pData->startTicks = 0;
  m_pData->stopTicks = 0;
}

void NyPerfTimer::start()
{
  if (m_pData->running) return;
  m_pData->startTicks = processorTicks();
  m_pData->running = 1;
}

void NyPerfTimer::stop()
{
  if (!m_pData->running) return;
  m_pData->stopTicks = processorTicks();
  m_pData->running = 0;
}

double NyPerfTimer::elapsedSeconds() const
{
  if (m_pData->running || m_pData->ticksPerSecond == 0) return 0.0;
  return double(m_pData->stopTicks - m_pData->startTicks) / double(m_pData->ticksPerSecond);
}

NyInt64 NyPerfTimer::elapsedMilliseconds() const
{
  NyInt64 perMillisecond = m_pData->ticksPerSecond / 1000;
  if (m_pData->running || perMillisecond == 0) return 0;
  return (m_pData->stopTicks - m_pData->startTicks) / perMillisecond;
}

double NyPerfTimer::currentSeconds() const
{
  if (!m_pData->running || m_pData->ticksPerSecond == 0) return 0.0;
  return double(processorTicks() - m_pData->startTicks) / double(m_pData->ticksPerSecond);
}

NyInt64 NyPerfTimer::currentMilliseconds() const
{
  NyInt64 perMillisecond = m_pData->ticksPerSecond / 1000;
  if (!m_pData->running || perMillisecond == 0) return 0;
  return (processorTicks() - m_pData->startTicks) / perMillisecond;
}

bool NyPerfTimer::isRunning() const
{
  return m_pData->running != 0;
}

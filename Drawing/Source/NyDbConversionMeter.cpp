// NyDbConversionMeter: forwarding a version conversion's progress to the host's meter.
#include "NyDbConversionMeter.h"

#include "NyDbDatabase.h"
#include "NyDbHostAppServices.h"

namespace
{
NyDbBaseHostAppServices* hostOf(NyDbDatabase* database)
{
  return database ? database->appServices() : nullptr;
}
} // namespace

NyDbConversionMeter::NyDbConversionMeter(NyDbDatabase* database) : m_pDatabase(database)
{
  NyDbBaseHostAppServices* host = hostOf(database);
  m_pHostMeter = host ? host->newProgressMeter() : nullptr;
}

NyDbConversionMeter::~NyDbConversionMeter()
{
  // The host owns its meters: it gets them back.
  NyDbBaseHostAppServices* host = hostOf(m_pDatabase);
  if (m_pHostMeter && host) host->releaseProgressMeter(m_pHostMeter);
}

void NyDbConversionMeter::start(const NyString& displayString)
{
  m_running = true;
  if (m_pHostMeter) m_pHostMeter->start(displayString);
}

void NyDbConversionMeter::stop()
{
  m_running = false;
  if (m_pHostMeter) m_pHostMeter->stop();
}

void NyDbConversionMeter::meterProgress()
{
  if (m_pHostMeter) m_pHostMeter->meterProgress();
}

void NyDbConversionMeter::setLimit(int max)
{
  if (m_pHostMeter) m_pHostMeter->setLimit(max);
}

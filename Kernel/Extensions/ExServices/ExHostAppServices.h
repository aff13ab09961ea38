// ExHostAppServices: the sample drawing host services with their built-in console progress meter.
//
// The services object is its own progress meter: newProgressMeter hands out the same meter to
// every caller and releaseProgressMeter does nothing. The meter prints one line per event
// through the kit's console print, each starting with the prefix: "------- Started <text>",
// "------- Stopped", "Meter Limit: <n>" and "Progress: <percent>%" whenever the percentage has
// grown by more than 0.7 since the last progress line. disableOutput silences every line; the
// steps are still counted. The meter is driven from one thread.
#ifndef EX_HOST_APP_SERVICES_H
#define EX_HOST_APP_SERVICES_H

#include "NyDbHostAppServices.h"
#include "NyDbHostAppProgressMeter.h"
#include "NyString.h"
#include "NyTypes.h"

class ExHostAppServices : public NyDbHostAppServices, public NyDbHostAppProgressMeter
{
public:
  ExHostAppServices() = default;

  NyDbHostAppProgressMeter* newProgressMeter() override { return this; }
  void releaseProgressMeter(NyDbHostAppProgressMeter* meter) override {}

  void start(const NyString& displayString = NyString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

  void disableOutput(bool disable) { m_outputDisabled = disable; }
  bool isOutputDisabled() const { return m_outputDisabled; }
  void setPrefix(const NyString& prefix) { m_prefix = prefix; }

protected:
  NyString m_prefix;
  NyInt64 m_limit = 0;
  NyInt64 m_current = 0;
  NyInt64 m_lastPrinted = 0;
  bool m_outputDisabled = false;
};

#endif

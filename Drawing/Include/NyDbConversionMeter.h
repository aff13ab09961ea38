// NyDbConversionMeter: the progress meter of a database while it is converted between file
// versions; it reports through a meter of the database's host services.
#ifndef NY_DB_CONVERSION_METER_H
#define NY_DB_CONVERSION_METER_H

#include "NyDbHostAppProgressMeter.h"

class NyDbDatabase;

class NyDbConversionMeter : public NyDbHostAppProgressMeter
{
public:
  // The meter reports to the host's meter, when the host gives one, and releases it at the end.
  explicit NyDbConversionMeter(NyDbDatabase* database);
  ~NyDbConversionMeter() override;
  NyDbConversionMeter(const NyDbConversionMeter&) = delete;
  NyDbConversionMeter& operator=(const NyDbConversionMeter&) = delete;

  void setDatabase(NyDbDatabase* database) { m_pDatabase = database; }
  NyDbDatabase* database() const { return m_pDatabase; }
  bool isRunning() const { return m_running; }

  void start(const NyString& displayString = NyString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

private:
  NyDbDatabase* m_pDatabase;
  NyDbHostAppProgressMeter* m_pHostMeter;
  bool m_running = false;
};

#endif

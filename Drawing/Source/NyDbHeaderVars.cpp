// NyDbHeaderVars: the initial and default values of the header variables.
#include "NyDbHeaderVars.h"

#include "NyRxSystemServices.h"

NyString nyDbNewGuidText()
{
  if (NyRxSystemServices* services = nyrxSystemServices()) return services->createGuidString();
  return NyString();
}

NyDbHeaderVars::NyDbHeaderVars()
{
  setDefaults(0);
  m_DWGCODEPAGE = 0;
}

void NyDbHeaderVars::setDefaults(int measurement)
{
  const bool metric = measurement != 0;
#define NY_DB_HEADER_DEFAULT(name, type, imperial, metricValue)                                    \
  m_##name = metric ? type(metricValue) : type(imperial);
  NY_DB_HEADER_VARIABLES(NY_DB_HEADER_DEFAULT)
#undef NY_DB_HEADER_DEFAULT
  m_FINGERPRINTGUID = nyDbNewGuidText();
}

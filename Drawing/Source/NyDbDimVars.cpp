// NyDbDimVars: defaults of the dimension variables and the fit and unit numbers of older files.
#include "NyDbDimVars.h"

#include "NyDbDimVarOverrides.h"

NyDbDimVars::NyDbDimVars() : m_flag(false)
{
  setDefaults(0);
}

void NyDbDimVars::setDefaults(int measurement)
{
  const bool metric = measurement != 0;
#define NY_DB_DIM_DEFAULT(name, code, type, imperial, metricValue)                                 \
  m_##name = metric ? type(metricValue) : type(imperial);
  NY_DB_DIMENSION_VARIABLES(NY_DB_DIM_DEFAULT)
#undef NY_DB_DIM_DEFAULT
}

NyInt16 NyDbDimVars::dimfit() const
{
  return static_cast<NyInt16>(nyDbPackDimfit(m_DIMATFIT, m_DIMTMOVE));
}

void NyDbDimVars::setDimfit(int fit)
{
  m_DIMATFIT = static_cast<NyInt16>(nyDbDimatfitFromDimfit(fit));
  m_DIMTMOVE = static_cast<NyInt16>(nyDbDimtmoveFromDimfit(fit));
}

NyInt16 NyDbDimVars::dimunit() const
{
  return static_cast<NyInt16>(nyDbPackDimunit(m_DIMLUNIT, m_DIMFRAC));
}

void NyDbDimVars::setDimunit(int unit)
{
  m_DIMLUNIT = static_cast<NyInt16>(nyDbDimlunitFromDimunit(unit));
  m_DIMFRAC = static_cast<NyInt16>(nyDbDimfracFromDimunit(unit));
}

// NyDbDimVars: defaults of the dimension variables and the fit and unit numbers of older files.
#include "NyDbDimVars.h"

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
  if (m_DIMATFIT < 0 || m_DIMATFIT > 3 || m_DIMTMOVE < 0 || m_DIMTMOVE > 2) return 3;
  if (m_DIMTMOVE == 1) return 4;
  if (m_DIMTMOVE == 2) return 5;
  return m_DIMATFIT;
}

void NyDbDimVars::setDimfit(int fit)
{
  static const NyInt16 atfit[6] = {0, 1, 2, 3, 3, 3};
  static const NyInt16 tmove[6] = {0, 0, 0, 0, 1, 2};
  const bool inRange = fit >= 0 && fit <= 5;
  m_DIMATFIT = inRange ? atfit[fit] : 3;
  m_DIMTMOVE = inRange ? tmove[fit] : 0;
}

NyInt16 NyDbDimVars::dimunit() const
{
  if (m_DIMLUNIT < 1 || m_DIMLUNIT > 6 || m_DIMFRAC < 0 || m_DIMFRAC > 2) return 2;
  if (m_DIMLUNIT == 6) return 8;
  if (m_DIMFRAC == 2 && (m_DIMLUNIT == 4 || m_DIMLUNIT == 5)) return m_DIMLUNIT + 2;
  return m_DIMLUNIT;
}

void NyDbDimVars::setDimunit(int unit)
{
  static const NyInt16 lunit[9] = {0, 1, 2, 3, 4, 5, 4, 5, 6};
  static const NyInt16 frac[9] = {0, 0, 0, 0, 0, 0, 2, 2, 0};
  const bool inRange = unit >= 1 && unit <= 8;
  m_DIMLUNIT = inRange ? lunit[unit] : 2;
  m_DIMFRAC = inRange ? frac[unit] : 2;
}

// ExHostAppServices: the console progress meter of the sample drawing host services.
#include "ExHostAppServices.h"

#include "NyAssert.h"

void ExHostAppServices::start(const NyString& displayString)
{
  if (!m_outputDisabled)
    nyPrintToStdout(L"%ls------- Started %ls\n", m_prefix.c_str(), displayString.c_str());
}

void ExHostAppServices::stop()
{
  if (!m_outputDisabled) nyPrintToStdout(L"%ls------- Stopped\n", m_prefix.c_str());
}

void ExHostAppServices::meterProgress()
{
  ++m_current;
  if (m_outputDisabled) return;
  // With a limit of 0 both quotients are not numbers and nothing is printed.
  const double percent = static_cast<double>(m_current) / static_cast<double>(m_limit) * 100.0;
  const double old = static_cast<double>(m_lastPrinted) / static_cast<double>(m_limit) * 100.0;
  if (percent - old > 0.7)
  {
    nyPrintToStdout(L"%lsProgress: %2.2lf%%\n", m_prefix.c_str(), percent);
    m_lastPrinted = m_current;
  }
}

void ExHostAppServices::setLimit(int max)
{
  m_limit = max;
  m_current = 0;
  m_lastPrinted = 0;
  if (!m_outputDisabled) nyPrintToStdout(L"%lsMeter Limit: %d\n", m_prefix.c_str(), max);
}

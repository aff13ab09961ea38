// NyGsPageParams: paper size and margins with the checks of their setter.
#include "Gs/NyGsPageParams.h"

#include "Ge/NyGeContext.h"
#include "NyAssert.h"

#include <atomic>

namespace
{
// Each refusal is reported once per process.
void reportOnce(std::atomic<bool>& reported)
{
  if (!reported.exchange(true)) nyAssert("Invalid Execution.", __FILE__, __LINE__);
}
std::atomic<bool> g_negativeReported{false};
std::atomic<bool> g_widthReported{false};
std::atomic<bool> g_heightReported{false};
} // namespace

NyGsPageParams::NyGsPageParams(double width, double height)
{
  setPaperSize(width, height);
}

bool NyGsPageParams::set(double width, double height, double left, double right, double bottom,
                         double top)
{
  const double values[6] = {width, height, left, right, bottom, top};
  for (double v : values)
  {
    if (v < -1e-10)
    {
      reportOnce(g_negativeReported);
      return false;
    }
  }
  const double tol = nyGeZeroTol.equalPoint();
  if (!(width - tol > left + right))
  {
    reportOnce(g_widthReported);
    return false;
  }
  if (!(height - tol > bottom + top))
  {
    reportOnce(g_heightReported);
    return false;
  }
  setRaw(width, height, left, right, bottom, top);
  return true;
}

bool NyGsPageParams::setPaperSize(double width, double height)
{
  return set(width, height, m_leftMargin, m_rightMargin, m_bottomMargin, m_topMargin);
}

void NyGsPageParams::scale(double factor)
{
  m_paperWidth *= factor;
  m_paperHeight *= factor;
  m_leftMargin *= factor;
  m_rightMargin *= factor;
  m_bottomMargin *= factor;
  m_topMargin *= factor;
}

void NyGsPageParams::setRaw(double width, double height, double left, double right, double bottom,
                            double top)
{
  m_paperWidth = width;
  m_paperHeight = height;
  m_leftMargin = left;
  m_rightMargin = right;
  m_bottomMargin = bottom;
  m_topMargin = top;
}

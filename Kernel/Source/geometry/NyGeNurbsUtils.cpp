// NyGeNurbsUtils: reduction of periodic parameters.
#include "NyGeNurbsUtils.h"

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyString.h"

#include <cmath>

namespace
{
// A modelling failure that carries its own text.
class ModelingErrorContext : public NyErrorContext
{
public:
  explicit ModelingErrorContext(const char* text) : m_text(text, CP_CURRENT) {}
  NyString description() const override { return m_text; }
  NyResult code() const override { return eGeneralModelingFailure; }

private:
  NyString m_text;
};
} // namespace

double nyGeReducePeriodicParam(double value, double centre, double period)
{
  if (!(period > 1e-50))
  {
    NyErrorContext* context = new NyRxObjectImpl<ModelingErrorContext>("Period must be positive");
    const NyError error(context); // adds its own reference
    context->release();
    throw error;
  }
  const double half = period * 0.5;
  // A far value is first brought near with fmod, so that the loops below stay short.
  if (std::fabs(value - centre) > 5.0 * period) value = centre + std::fmod(value - centre, period);
  while (value < centre - half)
    value += period;
  while (value >= centre + half)
    value -= period;
  return value;
}

double nyGeReducePeriodicParamToInterval(double value, double lower, double upper, double period)
{
  return nyGeReducePeriodicParam(value, (lower + upper) * 0.5, period);
}

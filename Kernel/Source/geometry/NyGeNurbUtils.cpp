// NyGeNurbUtils: periodic parameters, definition checks and normalisation, knot helpers,
// Hermite and ellipse forms, curve conversion and NURBS length.
#include "NyGeNurbUtils.h"

#include "NyRxObject.h"

#include <cmath>

NyGeMessageError::NyGeMessageError(NyResult code, const NyString& text)
{
  attach(new NyRxObjectImpl<NyGeMessageErrorContext>(code, text));
}

double nyGeReducePeriodicParam(double param, double centre, double period)
{
  if (period <= 1e-50)
    throw NyGeMessageError(eGeneralModelingFailure, NyString(L"Period must be positive"));
  const double lo = centre - 0.5 * period;
  double t = param - period * std::floor((param - lo) / period);
  // Rounding can land exactly on the upper end.
  if (t >= lo + period) t -= period;
  if (t < lo) t += period;
  return t;
}

double nyGeReducePeriodicParamToInterval(double param, double lower, double upper, double period)
{
  return nyGeReducePeriodicParam(param, 0.5 * (lower + upper), period);
}

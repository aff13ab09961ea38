// NyGeNurbUtils: the NURBS utilities the curve classes use: periodic parameter reduction,
// definition checks and normalisation, knot helpers, Hermite and ellipse forms, conversion of
// curves to NURBS and the length of a curve by subdivision of its Bezier pieces.
#ifndef NY_GE_NURB_UTILS_H
#define NY_GE_NURB_UTILS_H

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyGeArrays.h"
#include "NyGeKnotVector.h"
#include "NyGeTol.h"

class NyGeCurve3d;
class NyGeInterval;
class NyGeNurbCurve3d;

namespace NyGe
{
// How the parameters of fit points are chosen.
enum NyGeKnotParameterization
{
  kChord = 0,
  kSqrtChord = 1,
  kUniform = 2,
  kCustomParameterization = 15,
  kNotDefinedKnotParam = 16
};
} // namespace NyGe

// A result code with a text of its own: the checks and reductions below explain their refusals.
class NyGeMessageErrorContext : public NyErrorContext
{
public:
  NyGeMessageErrorContext(NyResult code, const NyString& text) : m_code(code), m_text(text) {}
  NyString description() const override { return m_text; }
  NyResult code() const override { return m_code; }

private:
  NyResult m_code;
  NyString m_text;
};

class NyGeMessageError : public NyError
{
public:
  NyGeMessageError(NyResult code, const NyString& text);
};

// param moved by whole periods into [centre - period/2, centre + period/2); a period at or below
// 1e-50 raises NyError(eGeneralModelingFailure) "Period must be positive".
double nyGeReducePeriodicParam(double param, double centre, double period);
// The same centred on the middle of [lower, upper].
double nyGeReducePeriodicParamToInterval(double param, double lower, double upper, double period);

#endif

// NyGeNurbUtils: the NURBS utilities the curve classes use: periodic parameter reduction,
// definition checks and normalisation, knot helpers, Hermite and ellipse forms, conversion of
// curves to NURBS and the length of a curve by subdivision of its Bezier pieces.
#ifndef NY_GE_NURB_UTILS_H
#define NY_GE_NURB_UTILS_H

#include "NyError.h"
#include "NyErrorContext.h"
#include "NyGeArrays.h"
#include "NyGeKnotVector.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeTol.h"

class NyGeCurve3d;
class NyGeInterval;
class NyGeNurbCurve3d;
class NyGePoint3d;
class NyGeSurface;
class NyGeVector3d;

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

// The checks of nyGeCheckNurbDefinition, selected by a mask: the counts, then the knots (with
// the knot tolerance) and the weights (with 1e-9).
enum
{
  kNyNurbCheckCounts = 0x1,
  kNyNurbCheckKnotOrder = 0x2,
  kNyNurbCheckKnotCount = 0x4,
  kNyNurbCheckWeights = 0x80
};

// Throws NyGeMessageError(eInvalidInput) with a message at the first failed check: "Knots are
// empty", "Control points are empty", "Degree is %d" (below 1), "Degree is too large: %d > %d"
// (above 100), "Number of points and weights is different: %d != %d", "Knots are not in
// ascending order", "Number of knots is wrong: %d", "Weight is not positive: %d".
void nyGeCheckNurbDefinition(const NyGePoint3d* controlPoints, int numControlPoints,
                             const double* weights, int numWeights, const double* knots,
                             int numKnots, double knotTol, int mask);

// Normalises a definition in place: a single clamped span narrower than the knot tolerance gets
// the tolerance halved to it; surplus end knots beyond multiplicity degree + 1 go with as many
// end points; interior knots above multiplicity degree go with a coincident control point (a
// gap there is reported as eDiscontinuousCurve when report is set).
void nyGeNormalizeNurbDefinition(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                                 NyGeDoubleArray& weights, bool report, int knotParam);
void nyGeReduceKnotMultiplicities(int degree, NyGeKnotVector& knots,
                                  NyGePoint3dArray& controlPoints, NyGeDoubleArray& weights,
                                  bool report, int knotParam);
// Cuts the definition to [knots[degree], knots[numControlPoints]] with clamped ends.
bool nyGeNurbClamp(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                   NyGeDoubleArray& weights);
// Cuts the definition to [from, to]; false when to - from is shorter than the knot tolerance or
// the range leaves the knot range.
bool nyGeNurbHardTrim(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                      NyGeDoubleArray& weights, bool periodic, double from, double to);
// Inserts each value counts[i] times.
void nyGeNurbRefine(int degree, NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                    NyGeDoubleArray& weights, const NyGeDoubleArray& newKnots,
                    const NyArray<int>& counts, double knotTol);
// The span of value (knots[span] <= value < knots[span + 1]) and the number of knots within
// tol of it.
void nyGeKnotMultiplicity(int degree, const NyGeKnotVector& knots, int& span, int& multiplicity,
                          double value, double tol);
// The first and the last knot value are each repeated degree + 1 times.
bool nyGeIsClampedKnots(const double* knots, int count, int degree, double knotTol);
// The cubic Hermite curve through the points with the tangents at the parameters: knots
// [u0 x4, u1 x2, .., u(n-2) x2, u(n-1) x4], control points Q0, then per span
// Q_i + du T_i / 3 and Q_(i+1) - du T_(i+1) / 3, and Q(n-1).
void nyGeHermiteToNurb(const double* params, const NyGePoint3d* points,
                       const NyGeVector3d* tangents, int count, NyGeKnotVector& knots,
                       NyGePoint3dArray& controlPoints);
// The exact rational quadratic of the arc center + cos a majorVector + sin a minorVector over
// [startAngle, endAngle]: one segment per started quarter turn, at least minSegments. The knots
// run over the angles. False when startAngle > endAngle.
bool nyGeEllipseToNurb(const NyGePoint3d& center, const NyGeVector3d& majorVector,
                       const NyGeVector3d& minorVector, int& degree, NyGeKnotVector& knots,
                       NyGePoint3dArray& controlPoints, double startAngle, double endAngle,
                       NyGeDoubleArray& weights, int minSegments);
// A new NURBS curve equal to the source over the range (its own interval when null), or null
// when the range is not bounded on both sides or misses the source's interval. Lines, arcs,
// polylines and NURBS curves convert exactly (a NURBS curve is copied and given the range);
// other curves through a cubic Hermite approximation within tol.
NyGeNurbCurve3d* nyGeCurveToNurbs(const NyGeCurve3d& source, const NyGeInterval* range,
                                  const NyGeTol& tol, bool flag);
// A C1 cubic through points of the curve with the curve's own derivatives at its own
// parameters, dense enough that the curve stays within tol of it.
void nyGeApproximateByCubic(const NyGeCurve3d& curve, const NyGeInterval& range, double tol,
                            NyGeKnotVector& knots, NyGePoint3dArray& controlPoints);
// The length of the curve over its knot range by subdivision of its Bezier pieces: a piece
// whose control polygon and chord agree to the relative tolerance counts its chord.
double nyGeNurbLength(int degree, const NyGeKnotVector& knots,
                      const NyGePoint3dArray& controlPoints, const NyGeDoubleArray& weights,
                      double tol, double knotTol);

// Whether the surface repeats itself in u (uDirection) or in v, and with which period. Planar
// surfaces never do; another surface does in a direction where its envelope is bounded and it
// is closed within tol, the period being the width of the envelope there.
bool nyGeSurfacePeriod(bool uDirection, const NyGeSurface& surface, double* period, double tol);
// The whole shifts k that move the values [a0, a1] onto the target [b0, b1]:
// kMin = ceil((b0 - a1 - tol) / period), kMax = floor((b1 - a0 + tol) / period), and whether
// there is one. Without a positive period both are 0 and the answer is whether the ranges
// overlap within tol.
bool nyGePeriodShiftRange(const NyGeInterval& values, const NyGeInterval& target, int* kMin,
                          int* kMax, double period, double tol);

// A parameter line of a surface that collapses to one point: its constant parameter value and
// that point.
struct NyGeCollapsedLine
{
  double value;
  NyGePoint3d point;
};

// The analysis of collapsed parameter lines of a surface: examining uv points records the lines
// of constant u and of constant v through them that collapse, at most four of each kind (a line
// is recorded once). A line collapses when its points sampled along the other parameter's
// bounded range lie within twice the tolerance of one another; on an unbounded range nothing
// is recorded. The analytic surfaces (bounded planes, planes, spheres, cylinders, tori, cones
// and elliptical cones and cylinders) answer from their own collapsed isolines (tolerance
// 1e-13), keeping those through the examined point.
class NyGeCollapseAnalysis
{
public:
  explicit NyGeCollapseAnalysis(const NyGeSurface& surface);
  // directions: bit 0 the line of constant u through the point, bit 1 that of constant v.
  void examine(const NyGePoint2d& uv, int directions, double tol);
  const NyArray<NyGeCollapsedLine>& constantULines() const { return m_byU; }
  const NyArray<NyGeCollapsedLine>& constantVLines() const { return m_byV; }

private:
  void record(bool constantU, double value, const NyGePoint3d& point, double tol);
  bool collapses(bool constantU, double value, double tol, NyGePoint3d& point) const;

  const NyGeSurface& m_surface;
  bool m_analytic = false;
  NyGeDoubleArray m_analyticU, m_analyticV;
  NyGePoint3dArray m_analyticUPoints, m_analyticVPoints;
  NyArray<NyGeCollapsedLine> m_byU, m_byV;
};

#endif

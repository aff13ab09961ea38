// NyGeExtremaUtils: small extrema helpers of the geometry library: boxes of point runs, range
// gaps and the guarded 2x2 solver.
#ifndef NY_GE_EXTREMA_UTILS_H
#define NY_GE_EXTREMA_UTILS_H

class NyGeCurve2d;
class NyGeCurve3d;
class NyGeSurface;
class NyGeSurfaceImpl;
class NyGeUvBox;
class NyGeExtents2d;
class NyGeMatrix2d;
class NyGePoint2d;
class NyGeVector2d;
class NyGeCurve3dImpl;
class NyGeExtents3d;
class NyGeInterval;
class NyGeMatrix3d;
class NyGePoint3d;
class NyGeTol;
class NyGeVector3d;

// The box of count points starting at points; without a frame it starts from the empty box
// and takes the component-wise minimum and maximum. With a frame the points are first taken
// into the frame's coordinates (its inverse).
NyGeExtents3d nyGeBoundingBoxOfPoints(int count, const NyGePoint3d* points,
                                      const NyGeMatrix3d* frame = nullptr);

// max(0, max(lo1, lo2) - min(hi1, hi2)).
double nyGeRangeGap(double lo1, double hi1, double lo2, double hi2);

// Solves H d = r for the 2x2 matrix H (rows h[0], h[1]). A near-zero matrix gives d = (0, 0);
// a nearly singular one gives the scaled transpose H^T r / |H|^2 instead of the inverse.
void nyGeSolve2x2(const double h[2][2], const double r[2], double d[2]);

// The point of the curve nearest to the point, by sampling the range (the curve's own interval
// when absent; missing ends count as -1e100 and 1e100, searched within 1e6 of the origin) and a
// Newton refinement of the best samples. Writes its parameter when a slot is given. mode 0 asks
// for the point, mode 1 for the parameter (a slightly looser bound).
NyGePoint3d nyGeNumericClosestPoint(const NyGeCurve3d& curve, const NyGePoint3d& point,
                                    double* parameter, const NyGeInterval* range, int mode,
                                    const NyGeTol& tol);

// The point of the surface nearest to the point, by a grid over the range (the envelope when
// absent; missing ends searched within 1e6 of the origin) and a Newton refinement of the best
// node. Asks the surface whether it is closed in u and in v first: in a closed direction the
// search may cross the seam. Writes the uv parameter when a slot is given; modes as for curves.
NyGePoint3d nyGeNumericClosestPoint(const NyGeSurface& surface, const NyGePoint3d& point,
                                    NyGePoint2d* uv, const NyGeUvBox* range, int mode,
                                    const NyGeTol& tol);

// The box of the surface's points over the bounded range (a 33 x 33 grid of parameters),
// transformed when a transform is given; the empty box for an unbounded range.
NyGeExtents3d nyGeSurfaceExtents(const NyGeSurfaceImpl& surface, const NyGeUvBox& range,
                                 const NyGeMatrix3d* transform);

// Whether the surface's evaluated normal points against Su x Sv: decided at the one of five
// relative positions of the envelope (mapped into it where bounded, around the origin where
// not) where the product of the squared lengths of both vectors is largest.
bool nyGeIsNormalOppositeToParameters(const NyGeSurfaceImpl& surface);

// The projection of the 3D curve over the range onto the surface as a new curve in the surface's
// parameter space, owned by the caller, with the curve's parameters: a polyline (a degree-1
// NURBS curve) through the uv parameters of samples of the curve, within tol's equalPoint of it
// at the samples, kept continuous across the seams of closed directions. Nothing is written when
// the range is not bounded on both sides. The second interval and the flags are not used here.
// Recorded as the replay operator "ProjectCurveOnSurface".
void nyGeProjectCurveOnSurface(const NyGeCurve3d& curve, const NyGeInterval& range,
                               const NyGeSurface& surface, NyGeCurve2d*& result,
                               const NyGeInterval& second, const NyGeTol& tol, int flags);

// The box of the curve over the range, transformed when a transform is given, from an adaptive
// sampling of the curve.
NyGeExtents3d nyGeCurveExtents(const NyGeCurve3dImpl& curve, const NyGeInterval& range,
                               const NyGeMatrix3d* transform);

// The exact box of the planar arc a -> center + r1 cos a axis1 + r2 sin a axis2 over
// [startAngle, endAngle] (end points and the per-coordinate extreme angles inside the range).
// With a frame the box is measured in it: the arc is first mapped by the frame's inverse.
NyGeExtents2d nyGeEllipArcExtents(const NyGePoint2d& center, const NyGeVector2d& axis1,
                                  const NyGeVector2d& axis2, const NyGeMatrix2d* frame, double r1,
                                  double r2, double startAngle, double endAngle);

// The principal axes of a planar point set (eigenvectors of the covariance about the centroid,
// the larger eigenvalue first); false for no points. Eigenvalues too close to tell apart give
// the unit X and Y axes.
bool nyGePrincipalAxes2d(const NyGePoint2d* points, int count, NyGeVector2d& axis1,
                         NyGeVector2d& axis2);

// The principal axes of a point set: the unit eigenvectors of the covariance matrix about the
// centroid, in order of decreasing spread, written to axes[0..2] (a right-handed frame). False
// for an empty set.
bool nyGePrincipalAxes(const NyGePoint3d* points, int count, NyGeVector3d axes[3]);

// The exact axis-aligned box of the elliptical arc a -> center + radius1 cos a axis1 +
// radius2 sin a axis2 over [startAngle, endAngle]: its end points and, per coordinate, the
// extreme angles inside the range. With a matrix the centre and the axes are transformed first.
NyGeExtents3d nyGeEllipArcExtents(const NyGePoint3d& center, const NyGeVector3d& axis1,
                                  const NyGeVector3d& axis2, const NyGeMatrix3d* matrix,
                                  double radius1, double radius2, double startAngle,
                                  double endAngle);

// An angle a in [a0, a1] whose ellipse point (radii[0] cos a, radii[1] sin a) is nearest to the
// 2D point; ties go to the smaller angle.
double nyGeEllipseClosestAngle(const double radii[2], const double point[2], double a0, double a1);

// Coefficients (s, r) with point ~ s column1 + r column2 in the least-squares sense; zeros for a
// pair of columns with squared norm at most 1e-40.
void nyGeSolve2x3(const NyGeVector3d& column1, const NyGeVector3d& column2,
                  const NyGeVector3d& point, double out[2]);

// The point and derivatives of S(u(t), v(t)) up to order: surfaceTable is the surface's
// (order + 1) x (order + 1) table of partial derivatives, entry i (order + 1) + j for i
// derivatives in u and j in v; curve holds the 2D point and its derivatives (curve[k] the k-th).
// out[0] = S, out[1] = u' Su + v' Sv, out[2] = u'^2 Suu + 2 u'v' Suv + v'^2 Svv + u'' Su + v'' Sv,
// out[3] the third-order expansion. An order above 3 writes the first three and raises
// NyError(eNotImplementedYet) "Derivative order too high".
void nyGeChainRuleDerivatives(int order, const NyGeVector3d* surfaceTable, const NyGePoint2d* curve,
                              NyGePoint3d* out);

#endif

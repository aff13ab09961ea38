// NyGeTessellationUtils: the adaptive curve sampler and the 2D polygon-box test of the
// tessellation code.
#ifndef NY_GE_TESSELLATION_UTILS_H
#define NY_GE_TESSELLATION_UTILS_H

#include "NyGeArrays.h"
#include "NyGeTol.h"

class NyGeCurve3dImpl;

// Appends the point at from, the inner points of a subdivision of [from, to] (halving while the
// curve's midpoint and its points at 0.3102637 and 0.6897363 of a piece stray from the chord by
// more than approxEps, at most 20 levels deep) and the point at to, with their parameters when
// an array is given. An approxEps of exactly 0 counts as 1e-15.
void nyGeAdaptiveSampleCurve(const NyGeCurve3dImpl& curve, NyGePoint3dArray& points,
                             NyGeDoubleArray* params, double from, double to, double approxEps);

// True when no side of the closed polygon meets a side of the box within the tolerance and no
// polygon vertex lies inside the box enlarged by equalPoint.
bool nyGePolygonBoxTest(const NyGePoint2d& boxMin, const NyGePoint2d& boxMax, int count,
                        const NyGePoint2d* polygon, const NyGeTol& tol);

// True when two non-adjacent edges of the closed 2D polygon of count points meet within the
// tolerance (a triangle never does).
bool isSelfIntersecting(const NyGePoint2d* points, int count, double tol);

// The integral of a speed function over [from, to] by adaptive 4-point Gauss-Legendre
// quadrature, halving an interval while the change of its estimate exceeds relTol times the
// running total; a depth beyond 30 or more than 500000 evaluations raise
// NyError(eNotImplementedYet).
double nyGeArcLengthIntegrate(double (*speed)(const void* context, double t), const void* context,
                              double from, double to, double relTol);

// Solves a tridiagonal system for point right-hand sides. The rows are given in band form, one
// after the other: the first row as (diagonal, super), the middle rows as (sub, diagonal,
// super), the last as (sub, diagonal); 3n - 2 values for n rows. False when a pivot lies within
// 1e-50 of zero.
bool nyGeSolveTridiagonal(const NyGeDoubleArray& system, const NyGePoint3dArray& rightHandSides,
                          NyGePoint3dArray& solution);

// A dense square matrix of doubles: element (column c, row r) at index c + r N.
class NyGeMatrix
{
public:
  explicit NyGeMatrix(int n = 0);
  virtual ~NyGeMatrix() = default;

  int size() const { return m_n; }
  NyGeMatrix& setToIdentity();
  // NyError_InvalidIndex outside the matrix.
  double& entry(int column, int row);
  double entry(int column, int row) const;
  // In place by Gauss-Jordan elimination with full pivoting; a largest remaining magnitude
  // below 1e-99 counts as singular and leaves the unsolved part filled with 1e300 (false).
  bool invert();
  // result_r = sum over c of entry (c, r) points_c; false when the sizes differ.
  bool multiply(const NyGePoint3dArray& points, NyGePoint3dArray& result) const;

private:
  NyArray<double> m_values;
  int m_n;
};

#endif

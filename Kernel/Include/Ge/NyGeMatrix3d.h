// NyGeMatrix3d: the 4x4 homogeneous transform: products, inverse, builders and classification.
//
// Stored row by row (entry[row][column]); points are column vectors, so columns 0 to 2 hold
// the images of the X, Y and Z axes and column 3 the translation. Row 3 is (0, 0, 0, 1) for
// every affine transform. The inverse treats the matrix as affine.
#ifndef NY_GE_MATRIX3D_H
#define NY_GE_MATRIX3D_H

#include "NyGeContext.h"
#include "NyGePoint3d.h"
#include "NyGeTol.h"
#include "NyGeVector3d.h"

class NyGeLinearEnt3d;
class NyGeMatrix2d;
class NyGePlanarEnt;
class NyGePlane;
class NyGeScale3d;

class NyGeMatrix3d
{
public:
  NyGeMatrix3d();

  static const NyGeMatrix3d identityMatrix;

  NyGeMatrix3d& setToIdentity();
  NyGeMatrix3d& setToProduct(const NyGeMatrix3d& a, const NyGeMatrix3d& b);
  NyGeMatrix3d operator*(const NyGeMatrix3d& b) const;
  NyGeMatrix3d& postMultBy(const NyGeMatrix3d& b);
  NyGeMatrix3d& operator*=(const NyGeMatrix3d& b) { return postMultBy(b); }
  NyGeMatrix3d& preMultBy(const NyGeMatrix3d& a);
  NyGeMatrix3d& transposeIt();
  NyGeMatrix3d transpose() const;
  // Determinant of the upper-left 3x3 part.
  double det() const;

  NyGeMatrix3d& setTranslation(const NyGeVector3d& v);
  NyGeVector3d translation() const;
  NyGeMatrix3d& setCoordSystem(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                               const NyGeVector3d& yAxis, const NyGeVector3d& zAxis);
  void getCoordSystem(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis,
                      NyGeVector3d& zAxis) const;
  NyGePoint3d getCsOrigin() const;
  NyGeVector3d getCsXAxis() const;
  NyGeVector3d getCsYAxis() const;
  NyGeVector3d getCsZAxis() const;
  // The largest length of the three axis columns.
  double scale() const;
  double maxAbsLinearEntry() const;

  bool isEqualTo(const NyGeMatrix3d& m, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeMatrix3d& m) const { return isEqualTo(m, nyGeDefaultTol); }
  bool operator!=(const NyGeMatrix3d& m) const { return !isEqualTo(m, nyGeDefaultTol); }
  void snapTinyEntriesToZero(const NyGeTol& tol = nyGeDefaultTol);

  NyGeMatrix3d& setToTranslation(const NyGeVector3d& v);
  static NyGeMatrix3d translation(const NyGeVector3d& v);
  NyGeMatrix3d& setToScaling(double factor, const NyGePoint3d& center = NyGePoint3d::originPoint);
  static NyGeMatrix3d scaling(double factor, const NyGePoint3d& center = NyGePoint3d::originPoint);
  NyGeMatrix3d& setToScaling(const NyGeScale3d& s,
                             const NyGePoint3d& center = NyGePoint3d::originPoint);
  static NyGeMatrix3d scaling(const NyGeScale3d& s,
                              const NyGePoint3d& center = NyGePoint3d::originPoint);
  // Angles below 2^-52 give the identity; above 1e10 report eInvalidInput and give the identity.
  NyGeMatrix3d& setToRotation(double angle, const NyGeVector3d& axis,
                              const NyGePoint3d& center = NyGePoint3d::originPoint);
  static NyGeMatrix3d rotation(double angle, const NyGeVector3d& axis,
                               const NyGePoint3d& center = NyGePoint3d::originPoint);
  NyGeMatrix3d& setToMirroring(const NyGePlane& plane);
  static NyGeMatrix3d mirroring(const NyGePlane& plane);
  NyGeMatrix3d& setToMirroring(const NyGePoint3d& point);
  static NyGeMatrix3d mirroring(const NyGePoint3d& point);
  NyGeMatrix3d& setToMirroring(const NyGeLinearEnt3d& line);
  static NyGeMatrix3d mirroring(const NyGeLinearEnt3d& line);
  // The frame of the plane through the origin with that normal (the arbitrary-axis rule).
  NyGeMatrix3d& setToPlaneToWorld(const NyGeVector3d& normal);
  static NyGeMatrix3d planeToWorld(const NyGeVector3d& normal);
  NyGeMatrix3d& setToWorldToPlane(const NyGeVector3d& normal);
  static NyGeMatrix3d worldToPlane(const NyGeVector3d& normal);
  NyGeMatrix3d& setToPlaneToWorld(const NyGePlanarEnt& plane);
  static NyGeMatrix3d planeToWorld(const NyGePlanarEnt& plane);
  NyGeMatrix3d& setToWorldToPlane(const NyGePlanarEnt& plane);
  static NyGeMatrix3d worldToPlane(const NyGePlanarEnt& plane);
  NyGeMatrix3d& setToCoordSystemChange(const NyGePoint3d& fromOrigin, const NyGeVector3d& fromX,
                                       const NyGeVector3d& fromY, const NyGeVector3d& fromZ,
                                       const NyGePoint3d& toOrigin, const NyGeVector3d& toX,
                                       const NyGeVector3d& toY, const NyGeVector3d& toZ);
  static NyGeMatrix3d coordSystemChange(const NyGePoint3d& fromOrigin, const NyGeVector3d& fromX,
                                        const NyGeVector3d& fromY, const NyGeVector3d& fromZ,
                                        const NyGePoint3d& toOrigin, const NyGeVector3d& toX,
                                        const NyGeVector3d& toY, const NyGeVector3d& toZ);
  // Projection onto the plane along the direction; a direction parallel to the plane is the
  // caller's to avoid.
  NyGeMatrix3d& setToParallelProjection(const NyGePlanarEnt& plane, const NyGeVector3d& direction);
  static NyGeMatrix3d parallelProjection(const NyGePlanarEnt& plane, const NyGeVector3d& direction);

  // False (result untouched) when |det| < tolerance; otherwise rows 0 to 2 of the result get
  // the affine inverse (its row 3 is left as it was).
  bool inverse(NyGeMatrix3d& result, double tolerance) const;
  // Singular (|det| < 1e-300): reports eDegenerateGeometry, gives the identity.
  NyGeMatrix3d inverse() const;
  // Singular (|det| < equalPoint): raises NyError(eInvalidInput) directly.
  NyGeMatrix3d inverse(const NyGeTol& tol) const;
  NyGeMatrix3d& invert();
  bool isSingular(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isUniScaledOrtho(const NyGeTol& tol = nyGeDefaultTol) const;
  bool hasOrthogonalAxes(const NyGeTol& tol = nyGeDefaultTol) const;
  bool hasProjectiveRow(const NyGeTol& tol = nyGeDefaultTol) const;
  // The 2D transform this matrix induces inside the plane of the normal; updates the normal
  // and the elevation in place.
  NyGeMatrix2d planeMatrix2d(NyGeVector3d& normal, double& elevation) const;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  double entry[4][4];
};

#endif

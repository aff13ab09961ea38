// NyGeMatrix2d: the 3x3 homogeneous transform of 2D geometry.
//
// Stored row by row; columns 0 and 1 hold the images of the X and Y axes, column 2 the
// translation. Its inverse fails at |det| <= 1e-100 with eInvalidInput (the 3D one uses
// eDegenerateGeometry), and it has no limits on rotation angles.
#ifndef NY_GE_MATRIX2D_H
#define NY_GE_MATRIX2D_H

#include "NyGeContext.h"
#include "NyGePoint2d.h"
#include "NyGeTol.h"
#include "NyGeVector2d.h"

class NyGeLine2d;

class NyGeMatrix2d
{
public:
  NyGeMatrix2d();

  static const NyGeMatrix2d identityMatrix;

  NyGeMatrix2d& setToIdentity();
  NyGeMatrix2d& setToProduct(const NyGeMatrix2d& a, const NyGeMatrix2d& b);
  NyGeMatrix2d operator*(const NyGeMatrix2d& b) const;
  NyGeMatrix2d& postMultBy(const NyGeMatrix2d& b);
  NyGeMatrix2d& operator*=(const NyGeMatrix2d& b) { return postMultBy(b); }
  NyGeMatrix2d& preMultBy(const NyGeMatrix2d& a);
  NyGeMatrix2d& transposeIt();
  NyGeMatrix2d transpose() const;
  double det() const;
  NyGeMatrix2d inverse() const;
  NyGeMatrix2d& invert();
  bool isSingular(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isEqualTo(const NyGeMatrix2d& m, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeMatrix2d& m) const { return isEqualTo(m, nyGeDefaultTol); }
  bool operator!=(const NyGeMatrix2d& m) const { return !isEqualTo(m, nyGeDefaultTol); }

  NyGeMatrix2d& setTranslation(const NyGeVector2d& v);
  NyGeVector2d translation() const;
  NyGeMatrix2d& setToTranslation(const NyGeVector2d& v);
  static NyGeMatrix2d translation(const NyGeVector2d& v);
  NyGeMatrix2d& setToRotation(double angle, const NyGePoint2d& center = NyGePoint2d::originPoint);
  static NyGeMatrix2d rotation(double angle, const NyGePoint2d& center = NyGePoint2d::originPoint);
  NyGeMatrix2d& setToScaling(double factor, const NyGePoint2d& center = NyGePoint2d::originPoint);
  static NyGeMatrix2d scaling(double factor, const NyGePoint2d& center = NyGePoint2d::originPoint);
  NyGeMatrix2d& setToMirroring(const NyGePoint2d& point);
  static NyGeMatrix2d mirroring(const NyGePoint2d& point);
  NyGeMatrix2d& setToMirroring(const NyGeLine2d& line);
  static NyGeMatrix2d mirroring(const NyGeLine2d& line);
  NyGeMatrix2d& setCoordSystem(const NyGePoint2d& origin, const NyGeVector2d& xAxis,
                               const NyGeVector2d& yAxis);
  void getCoordSystem(NyGePoint2d& origin, NyGeVector2d& xAxis, NyGeVector2d& yAxis) const;
  NyGeMatrix2d& setToCoordSystemChange(const NyGePoint2d& fromOrigin, const NyGeVector2d& fromX,
                                       const NyGeVector2d& fromY, const NyGePoint2d& toOrigin,
                                       const NyGeVector2d& toX, const NyGeVector2d& toY);
  static NyGeMatrix2d coordSystemChange(const NyGePoint2d& fromOrigin, const NyGeVector2d& fromX,
                                        const NyGeVector2d& fromY, const NyGePoint2d& toOrigin,
                                        const NyGeVector2d& toX, const NyGeVector2d& toY);
  double scale() const;
  bool hasOrthogonalAxes(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isUniScaledOrtho(const NyGeTol& tol = nyGeDefaultTol) const;
  // Writes the larger axis length when both axes are non-zero and orthogonal.
  bool isUniScaledOrtho(double& scale) const;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  double entry[3][3];
};

#endif

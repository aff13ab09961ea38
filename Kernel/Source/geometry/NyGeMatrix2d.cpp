// NyGeMatrix2d: products, inverse, builders and classification of 3x3 transforms.
#include "NyGeMatrix2d.h"

#include <cmath>
#include <cstring>

namespace
{
const double kIdentity3[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}

const NyGeMatrix2d NyGeMatrix2d::identityMatrix;

NyGeMatrix2d::NyGeMatrix2d()
{
  std::memcpy(entry, kIdentity3, sizeof(entry));
}

NyGeMatrix2d& NyGeMatrix2d::setToIdentity()
{
  std::memcpy(entry, kIdentity3, sizeof(entry));
  return *this;
}

NyGeMatrix2d& NyGeMatrix2d::setToProduct(const NyGeMatrix2d& a, const NyGeMatrix2d& b)
{
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] +
                a.entry[i][2] * b.entry[2][j];
  std::memcpy(entry, r, sizeof(entry));
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::operator*(const NyGeMatrix2d& b) const
{
  NyGeMatrix2d r;
  return r.setToProduct(*this, b);
}

NyGeMatrix2d& NyGeMatrix2d::postMultBy(const NyGeMatrix2d& b)
{
  return setToProduct(*this, b);
}
NyGeMatrix2d& NyGeMatrix2d::preMultBy(const NyGeMatrix2d& a)
{
  return setToProduct(a, *this);
}

NyGeMatrix2d& NyGeMatrix2d::transposeIt()
{
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
    {
      const double t = entry[i][j];
      entry[i][j] = entry[j][i];
      entry[j][i] = t;
    }
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::transpose() const
{
  NyGeMatrix2d r(*this);
  return r.transposeIt();
}

double NyGeMatrix2d::det() const
{
  return entry[0][0] * entry[1][1] - entry[1][0] * entry[0][1];
}

NyGeMatrix2d NyGeMatrix2d::inverse() const
{
  NyGeMatrix2d r;
  const double d = det();
  if (d >= -1e-100 && d <= 1e-100)
  {
    nyGeErrorFunc(eInvalidInput);
    return r;
  }
  const double(*m)[3] = entry;
  r.entry[0][0] = m[1][1] / d;
  r.entry[0][1] = -m[0][1] / d;
  r.entry[1][0] = -m[1][0] / d;
  r.entry[1][1] = m[0][0] / d;
  r.entry[0][2] = (m[0][1] * m[1][2] - m[1][1] * m[0][2]) / d;
  r.entry[1][2] = -(m[0][0] * m[1][2] - m[1][0] * m[0][2]) / d;
  return r;
}

NyGeMatrix2d& NyGeMatrix2d::invert()
{
  *this = inverse();
  return *this;
}

bool NyGeMatrix2d::isSingular(const NyGeTol& tol) const
{
  const double d = det();
  return -tol.equalPoint() <= d && d <= tol.equalPoint();
}

bool NyGeMatrix2d::isEqualTo(const NyGeMatrix2d& m, const NyGeTol& tol) const
{
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector())) return false;
  return true;
}

NyGeMatrix2d& NyGeMatrix2d::setTranslation(const NyGeVector2d& v)
{
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

NyGeVector2d NyGeMatrix2d::translation() const
{
  return NyGeVector2d(entry[0][2], entry[1][2]);
}

NyGeMatrix2d& NyGeMatrix2d::setToTranslation(const NyGeVector2d& v)
{
  setToIdentity();
  return setTranslation(v);
}

NyGeMatrix2d NyGeMatrix2d::translation(const NyGeVector2d& v)
{
  NyGeMatrix2d m;
  return m.setToTranslation(v);
}

NyGeMatrix2d& NyGeMatrix2d::setToRotation(double angle, const NyGePoint2d& center)
{
  const double c = std::cos(angle), s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[0][2] = center.x - center.x * c + s * center.y;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[1][2] = center.y - s * center.x - center.y * c;
  entry[2][0] = entry[2][1] = 0.0;
  entry[2][2] = 1.0;
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::rotation(double angle, const NyGePoint2d& center)
{
  NyGeMatrix2d m;
  return m.setToRotation(angle, center);
}

NyGeMatrix2d& NyGeMatrix2d::setToScaling(double factor, const NyGePoint2d& center)
{
  *this = identityMatrix;
  entry[0][0] = entry[1][1] = factor;
  entry[0][2] = center.x - center.x * factor;
  entry[1][2] = center.y - center.y * factor;
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::scaling(double factor, const NyGePoint2d& center)
{
  NyGeMatrix2d m;
  return m.setToScaling(factor, center);
}

NyGeMatrix2d& NyGeMatrix2d::setToMirroring(const NyGePoint2d& point)
{
  NyGeMatrix2d d;
  d.entry[0][0] = d.entry[1][1] = -1.0;
  const NyGeVector2d p = point.asVector();
  *this = translation(p) * d * translation(-p);
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::mirroring(const NyGePoint2d& point)
{
  NyGeMatrix2d m;
  return m.setToMirroring(point);
}

NyGeMatrix2d& NyGeMatrix2d::setCoordSystem(const NyGePoint2d& origin, const NyGeVector2d& xAxis,
                                           const NyGeVector2d& yAxis)
{
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void NyGeMatrix2d::getCoordSystem(NyGePoint2d& origin, NyGeVector2d& xAxis,
                                  NyGeVector2d& yAxis) const
{
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
}

NyGeMatrix2d& NyGeMatrix2d::setToCoordSystemChange(const NyGePoint2d& fromOrigin,
                                                   const NyGeVector2d& fromX,
                                                   const NyGeVector2d& fromY,
                                                   const NyGePoint2d& toOrigin,
                                                   const NyGeVector2d& toX, const NyGeVector2d& toY)
{
  NyGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY);
  to.setCoordSystem(toOrigin, toX, toY);
  from.invert();
  return setToProduct(to, from);
}

NyGeMatrix2d NyGeMatrix2d::coordSystemChange(const NyGePoint2d& fromOrigin,
                                             const NyGeVector2d& fromX, const NyGeVector2d& fromY,
                                             const NyGePoint2d& toOrigin, const NyGeVector2d& toX,
                                             const NyGeVector2d& toY)
{
  NyGeMatrix2d m;
  return m.setToCoordSystemChange(fromOrigin, fromX, fromY, toOrigin, toX, toY);
}

double NyGeMatrix2d::scale() const
{
  const double lx = NyGeVector2d(entry[0][0], entry[1][0]).length();
  const double ly = NyGeVector2d(entry[0][1], entry[1][1]).length();
  return lx > ly ? lx : ly;
}

bool NyGeMatrix2d::hasOrthogonalAxes(const NyGeTol& tol) const
{
  const NyGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  return std::fabs(x.dotProduct(y)) <= tol.equalVector();
}

bool NyGeMatrix2d::isUniScaledOrtho(const NyGeTol& tol) const
{
  const NyGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || !hasOrthogonalAxes(tol)) return false;
  return std::fabs(x.length() - y.length()) <= tol.equalVector();
}

bool NyGeMatrix2d::isUniScaledOrtho(double& scale) const
{
  const NyGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  if (x.isZeroLength(nyGeDefaultTol) || y.isZeroLength(nyGeDefaultTol) ||
      !hasOrthogonalAxes(nyGeDefaultTol))
    return false;
  const double lx = x.length(), ly = y.length();
  scale = lx > ly ? lx : ly;
  return std::fabs(lx - ly) <= 1e-10;
}

// ---------------------------------------------------------------------------------------------
// Mirroring in a line

#include "NyGeLine2d.h"

NyGeMatrix2d& NyGeMatrix2d::setToMirroring(const NyGeLine2d& line)
{
  NyGeMatrix2d s;
  s.entry[1][1] = -1.0;
  const NyGeVector2d dir = line.direction();
  const NyGeVector2d& x = NyGeVector2d::unitX;
  const double t = dir.x * x.y - dir.y * x.x;
  if (t >= -1e-10 && t <= 1e-10)
  {
    // Parallel to the X axis: reflect about the line's own height.
    const NyGeVector2d p = line.pointOnLine().asVector();
    *this = translation(p) * s * translation(-p);
    return *this;
  }
  NyGePoint2d p(0.0, 0.0);
  const NyGeLine2d xAxis(NyGePoint2d::originPoint, NyGeVector2d::unitX);
  xAxis.intersectWith(line, p, nyGeDefaultTol);
  const double a = std::atan2(x.x * dir.y - x.y * dir.x, x.x * dir.x + x.y * dir.y);
  const NyGeMatrix2d r = rotation(-a, p);
  *this = r.inverse() * s * r;
  return *this;
}

NyGeMatrix2d NyGeMatrix2d::mirroring(const NyGeLine2d& line)
{
  NyGeMatrix2d m;
  return m.setToMirroring(line);
}

// NyGeMatrix3d: products, affine inverse, builders and classification of 4x4 transforms.
#include "NyGeMatrix3d.h"

#include "NyError.h"
#include "NyGeMatrix2d.h"
#include "NyGeScale3d.h"

#include <cmath>
#include <cstring>

namespace
{
const double kIdentity4[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Determinant of the 3x3 matrix whose columns are a, b, c.
double det3(const double a[3], const double b[3], const double c[3])
{
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) +
         c[0] * (a[1] * b[2] - a[2] * b[1]);
}
} // namespace

const NyGeMatrix3d NyGeMatrix3d::identityMatrix;

NyGeMatrix3d::NyGeMatrix3d()
{
  std::memcpy(entry, kIdentity4, sizeof(entry));
}

NyGeMatrix3d& NyGeMatrix3d::setToIdentity()
{
  std::memcpy(entry, kIdentity4, sizeof(entry));
  return *this;
}

NyGeMatrix3d& NyGeMatrix3d::setToProduct(const NyGeMatrix3d& a, const NyGeMatrix3d& b)
{
  double r[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r[i][j] = a.entry[i][0] * b.entry[0][j] + a.entry[i][1] * b.entry[1][j] +
                a.entry[i][2] * b.entry[2][j] + a.entry[i][3] * b.entry[3][j];
  std::memcpy(entry, r, sizeof(entry));
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::operator*(const NyGeMatrix3d& b) const
{
  NyGeMatrix3d r;
  r.setToProduct(*this, b);
  return r;
}

NyGeMatrix3d& NyGeMatrix3d::postMultBy(const NyGeMatrix3d& b)
{
  return setToProduct(*this, b);
}

NyGeMatrix3d& NyGeMatrix3d::preMultBy(const NyGeMatrix3d& a)
{
  return setToProduct(a, *this);
}

NyGeMatrix3d& NyGeMatrix3d::transposeIt()
{
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
    {
      const double t = entry[i][j];
      entry[i][j] = entry[j][i];
      entry[j][i] = t;
    }
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::transpose() const
{
  NyGeMatrix3d r(*this);
  return r.transposeIt();
}

double NyGeMatrix3d::det() const
{
  const double(*m)[4] = entry;
  return m[0][0] * m[1][1] * m[2][2] + m[1][0] * m[2][1] * m[0][2] + m[2][0] * m[0][1] * m[1][2] -
         m[1][1] * m[2][0] * m[0][2] - m[1][0] * m[0][1] * m[2][2] - m[0][0] * m[2][1] * m[1][2];
}

NyGeMatrix3d& NyGeMatrix3d::setTranslation(const NyGeVector3d& v)
{
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

NyGeVector3d NyGeMatrix3d::translation() const
{
  return NyGeVector3d(entry[0][3], entry[1][3], entry[2][3]);
}

NyGeMatrix3d& NyGeMatrix3d::setCoordSystem(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                                           const NyGeVector3d& yAxis, const NyGeVector3d& zAxis)
{
  const NyGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int c = 0; c < 3; ++c)
  {
    entry[0][c] = axes[c]->x;
    entry[1][c] = axes[c]->y;
    entry[2][c] = axes[c]->z;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
  entry[3][3] = 1.0;
  return *this;
}

void NyGeMatrix3d::getCoordSystem(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis,
                                  NyGeVector3d& zAxis) const
{
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

NyGePoint3d NyGeMatrix3d::getCsOrigin() const
{
  return NyGePoint3d(entry[0][3], entry[1][3], entry[2][3]);
}
NyGeVector3d NyGeMatrix3d::getCsXAxis() const
{
  return NyGeVector3d(entry[0][0], entry[1][0], entry[2][0]);
}
NyGeVector3d NyGeMatrix3d::getCsYAxis() const
{
  return NyGeVector3d(entry[0][1], entry[1][1], entry[2][1]);
}
NyGeVector3d NyGeMatrix3d::getCsZAxis() const
{
  return NyGeVector3d(entry[0][2], entry[1][2], entry[2][2]);
}

double NyGeMatrix3d::scale() const
{
  double m = getCsXAxis().lengthSqrd();
  const double y = getCsYAxis().lengthSqrd();
  const double z = getCsZAxis().lengthSqrd();
  if (y > m) m = y;
  if (z > m) m = z;
  return std::sqrt(m);
}

double NyGeMatrix3d::maxAbsLinearEntry() const
{
  double m = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(entry[i][j]) > m) m = std::fabs(entry[i][j]);
  return m;
}

bool NyGeMatrix3d::isEqualTo(const NyGeMatrix3d& m, const NyGeTol& tol) const
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector())) return false;
  return true;
}

void NyGeMatrix3d::snapTinyEntriesToZero(const NyGeTol& tol)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(entry[i][j]) <= tol.equalPoint()) entry[i][j] = 0.0;
}

NyGeMatrix3d& NyGeMatrix3d::setToTranslation(const NyGeVector3d& v)
{
  setToIdentity();
  return setTranslation(v);
}

NyGeMatrix3d NyGeMatrix3d::translation(const NyGeVector3d& v)
{
  NyGeMatrix3d m;
  return m.setToTranslation(v);
}

NyGeMatrix3d& NyGeMatrix3d::setToScaling(double factor, const NyGePoint3d& center)
{
  *this = identityMatrix;
  entry[0][0] = entry[1][1] = entry[2][2] = factor;
  entry[0][3] = center.x - center.x * factor;
  entry[1][3] = center.y - center.y * factor;
  entry[2][3] = center.z - center.z * factor;
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::scaling(double factor, const NyGePoint3d& center)
{
  NyGeMatrix3d m;
  return m.setToScaling(factor, center);
}

NyGeMatrix3d& NyGeMatrix3d::setToScaling(const NyGeScale3d& s, const NyGePoint3d& center)
{
  *this = identityMatrix;
  entry[0][0] = s.sx;
  entry[1][1] = s.sy;
  entry[2][2] = s.sz;
  entry[0][3] = center.x - center.x * s.sx;
  entry[1][3] = center.y - center.y * s.sy;
  entry[2][3] = center.z - center.z * s.sz;
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::scaling(const NyGeScale3d& s, const NyGePoint3d& center)
{
  NyGeMatrix3d m;
  return m.setToScaling(s, center);
}

NyGeMatrix3d& NyGeMatrix3d::setToRotation(double angle, const NyGeVector3d& axis,
                                          const NyGePoint3d& center)
{
  setToIdentity();
  if (std::fabs(angle) < 2.220446049250313e-16) return *this;
  if (std::fabs(angle) > 1e10)
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  NyGeMatrix3d r;
  if (axis == NyGeVector3d::unitX)
  {
    r.entry[1][1] = r.entry[2][2] = c;
    r.entry[2][1] = s;
    r.entry[1][2] = -s;
  }
  else if (axis == NyGeVector3d::unitY)
  {
    r.entry[0][0] = r.entry[2][2] = c;
    r.entry[0][2] = s;
    r.entry[2][0] = -s;
  }
  else if (axis == NyGeVector3d::unitZ)
  {
    r.entry[0][0] = r.entry[1][1] = c;
    r.entry[1][0] = s;
    r.entry[0][1] = -s;
  }
  else
  {
    const NyGeVector3d k = axis.normal(nyGeDefaultTol);
    const double t = 1.0 - c;
    r.entry[0][0] = t * k.x * k.x + c;
    r.entry[0][1] = t * k.x * k.y - s * k.z;
    r.entry[0][2] = t * k.x * k.z + s * k.y;
    r.entry[1][0] = t * k.x * k.y + s * k.z;
    r.entry[1][1] = t * k.y * k.y + c;
    r.entry[1][2] = t * k.y * k.z - s * k.x;
    r.entry[2][0] = t * k.x * k.z - s * k.y;
    r.entry[2][1] = t * k.y * k.z + s * k.x;
    r.entry[2][2] = t * k.z * k.z + c;
  }
  const NyGeVector3d cv = center.asVector();
  *this = translation(cv) * r * translation(-cv);
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::rotation(double angle, const NyGeVector3d& axis,
                                    const NyGePoint3d& center)
{
  NyGeMatrix3d m;
  return m.setToRotation(angle, axis, center);
}

NyGeMatrix3d& NyGeMatrix3d::setToMirroring(const NyGePoint3d& point)
{
  NyGeMatrix3d d;
  d.entry[0][0] = d.entry[1][1] = d.entry[2][2] = -1.0;
  const NyGeVector3d p = point.asVector();
  *this = translation(p) * d * translation(-p);
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::mirroring(const NyGePoint3d& point)
{
  NyGeMatrix3d m;
  return m.setToMirroring(point);
}

NyGeMatrix3d& NyGeMatrix3d::setToPlaneToWorld(const NyGeVector3d& normal)
{
  const NyGeVector3d n = normal.normal(nyGeDefaultTol);
  // The arbitrary-axis rule of the drawing formats: X stays horizontal unless the normal is
  // within 1/64 of the Z axis.
  const NyGeVector3d& ref = (std::fabs(n.x) < 0.015625 && std::fabs(n.y) < 0.015625)
                                ? NyGeVector3d::unitY
                                : NyGeVector3d::unitZ;
  const NyGeVector3d xAxis = ref.crossProduct(n).normal(nyGeDefaultTol);
  const NyGeVector3d yAxis = n.crossProduct(xAxis);
  return setCoordSystem(NyGePoint3d::originPoint, xAxis, yAxis, n);
}

NyGeMatrix3d NyGeMatrix3d::planeToWorld(const NyGeVector3d& normal)
{
  NyGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}

NyGeMatrix3d& NyGeMatrix3d::setToWorldToPlane(const NyGeVector3d& normal)
{
  setToPlaneToWorld(normal);
  return transposeIt();
}

NyGeMatrix3d NyGeMatrix3d::worldToPlane(const NyGeVector3d& normal)
{
  NyGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}

NyGeMatrix3d&
NyGeMatrix3d::setToCoordSystemChange(const NyGePoint3d& fromOrigin, const NyGeVector3d& fromX,
                                     const NyGeVector3d& fromY, const NyGeVector3d& fromZ,
                                     const NyGePoint3d& toOrigin, const NyGeVector3d& toX,
                                     const NyGeVector3d& toY, const NyGeVector3d& toZ)
{
  NyGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  from.invert();
  return setToProduct(to, from);
}

NyGeMatrix3d NyGeMatrix3d::coordSystemChange(const NyGePoint3d& fromOrigin,
                                             const NyGeVector3d& fromX, const NyGeVector3d& fromY,
                                             const NyGeVector3d& fromZ, const NyGePoint3d& toOrigin,
                                             const NyGeVector3d& toX, const NyGeVector3d& toY,
                                             const NyGeVector3d& toZ)
{
  NyGeMatrix3d m;
  return m.setToCoordSystemChange(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}

bool NyGeMatrix3d::inverse(NyGeMatrix3d& result, double tolerance) const
{
  const double d = det();
  if (tolerance > std::fabs(d)) return false;
  const double(*m)[4] = entry;
  // Columns of the 3x4 block of rows 0 to 2.
  const double c0[3] = {m[0][0], m[1][0], m[2][0]};
  const double c1[3] = {m[0][1], m[1][1], m[2][1]};
  const double c2[3] = {m[0][2], m[1][2], m[2][2]};
  const double c3[3] = {m[0][3], m[1][3], m[2][3]};
  double r[3][4];
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
  r[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) / d;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  r[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) / d;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
  r[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) / d;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
  r[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) / d;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
  // -A^-1 t by Cramer's rule on the block without each column.
  r[0][3] = -det3(c1, c2, c3) / d;
  r[1][3] = det3(c0, c2, c3) / d;
  r[2][3] = -det3(c0, c1, c3) / d;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      result.entry[i][j] = r[i][j];
  return true;
}

NyGeMatrix3d NyGeMatrix3d::inverse() const
{
  NyGeMatrix3d r;
  if (!inverse(r, 1e-300))
  {
    nyGeErrorFunc(eDegenerateGeometry);
    return NyGeMatrix3d();
  }
  return r;
}

NyGeMatrix3d NyGeMatrix3d::inverse(const NyGeTol& tol) const
{
  NyGeMatrix3d r;
  if (!inverse(r, tol.equalPoint())) throw NyError(eInvalidInput);
  return r;
}

NyGeMatrix3d& NyGeMatrix3d::invert()
{
  *this = inverse();
  return *this;
}

bool NyGeMatrix3d::isSingular(const NyGeTol& tol) const
{
  const NyGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return true;
  return x.isParallelTo(y, tol) || y.isParallelTo(z, tol) || z.isParallelTo(x, tol);
}

bool NyGeMatrix3d::isUniScaledOrtho(const NyGeTol& tol) const
{
  const NyGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  const double lx = x.length(), ly = y.length(), lz = z.length();
  const double t = tol.equalVector();
  const double d1 = lx - ly, d2 = lx - lz, d3 = ly - lz;
  if (!(d1 >= -t && d1 <= t) || !(d2 >= -t && d2 <= t) || !(d3 >= -t && d3 <= t)) return false;
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool NyGeMatrix3d::hasOrthogonalAxes(const NyGeTol& tol) const
{
  const NyGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool NyGeMatrix3d::hasProjectiveRow(const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(entry[3][0]) > t || std::fabs(entry[3][1]) > t || std::fabs(entry[3][2]) > t;
}

NyGeMatrix2d NyGeMatrix3d::planeMatrix2d(NyGeVector3d& normal, double& elevation) const
{
  const NyGeVector3d oldNormal = normal;
  normal = (*this * normal).normal(nyGeDefaultTol);
  const NyGeMatrix3d m = worldToPlane(normal) * *this * planeToWorld(oldNormal);
  const NyGePoint3d p = m * NyGePoint3d(0.0, 0.0, elevation);
  elevation = p.z;
  NyGeMatrix2d r;
  r.entry[0][0] = m.entry[0][0];
  r.entry[0][1] = m.entry[0][1];
  r.entry[0][2] = p.x;
  r.entry[1][0] = m.entry[1][0];
  r.entry[1][1] = m.entry[1][1];
  r.entry[1][2] = p.y;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Builders from planes and lines

#include "NyGeLinearEnt3d.h"
#include "NyGePlane.h"

NyGeMatrix3d& NyGeMatrix3d::setToPlaneToWorld(const NyGePlanarEnt& plane)
{
  NyGePoint3d origin;
  NyGeVector3d u, v;
  plane.getUnitCoordSystem(origin, u, v);
  return setCoordSystem(origin, u, v, plane.normal());
}

NyGeMatrix3d NyGeMatrix3d::planeToWorld(const NyGePlanarEnt& plane)
{
  NyGeMatrix3d m;
  return m.setToPlaneToWorld(plane);
}

NyGeMatrix3d& NyGeMatrix3d::setToWorldToPlane(const NyGePlanarEnt& plane)
{
  setToPlaneToWorld(plane);
  return invert();
}

NyGeMatrix3d NyGeMatrix3d::worldToPlane(const NyGePlanarEnt& plane)
{
  NyGeMatrix3d m;
  return m.setToWorldToPlane(plane);
}

NyGeMatrix3d& NyGeMatrix3d::setToMirroring(const NyGePlane& plane)
{
  setToIdentity();
  // The library's constant planes are recognised by address.
  if (&plane == &nyGeYZPlane)
    entry[0][0] = -1.0;
  else if (&plane == &nyGeZXPlane)
    entry[1][1] = -1.0;
  else if (&plane == &nyGeXYPlane)
    entry[2][2] = -1.0;
  else
  {
    entry[2][2] = -1.0;
    preMultBy(planeToWorld(plane));
    *this *= worldToPlane(plane);
  }
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::mirroring(const NyGePlane& plane)
{
  NyGeMatrix3d m;
  return m.setToMirroring(plane);
}

NyGeMatrix3d& NyGeMatrix3d::setToMirroring(const NyGeLinearEnt3d& line)
{
  const NyGeVector3d d = line.direction();
  const NyGeVector3d u = d.perpVector();
  const NyGeVector3d w = d.crossProduct(u);
  NyGeMatrix3d frame;
  frame.setCoordSystem(line.pointOnLine(), d, u, w);
  NyGeMatrix3d halfTurn;
  halfTurn.entry[1][1] = halfTurn.entry[2][2] = -1.0;
  *this = frame * halfTurn * frame.inverse();
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::mirroring(const NyGeLinearEnt3d& line)
{
  NyGeMatrix3d m;
  return m.setToMirroring(line);
}

NyGeMatrix3d& NyGeMatrix3d::setToParallelProjection(const NyGePlanarEnt& plane,
                                                    const NyGeVector3d& direction)
{
  double a, b, c, e;
  plane.getCoefficients(a, b, c, e);
  const double dx = direction.x, dy = direction.y, dz = direction.z;
  const double k = dx * a + dy * b + dz * c;
  const double rows[3][4] = {{dy * b + dz * c, -dx * b, -dx * c, -dx * e},
                             {-dy * a, dx * a + dz * c, -dy * c, -dy * e},
                             {-dz * a, -dz * b, dx * a + dy * b, -dz * e}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      entry[i][j] = rows[i][j] / k;
  return *this;
}

NyGeMatrix3d NyGeMatrix3d::parallelProjection(const NyGePlanarEnt& plane,
                                              const NyGeVector3d& direction)
{
  NyGeMatrix3d m;
  return m.setToParallelProjection(plane, direction);
}

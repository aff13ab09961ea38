// NyGeVector2d: lengths, normalisation, angles, mirroring and the 2D tolerance tests.
#include "NyGeVector2d.h"

#include "NyGeMatrix2d.h"

#include <cmath>

const NyGeVector2d NyGeVector2d::zeroVector(0.0, 0.0);
const NyGeVector2d NyGeVector2d::unitX(1.0, 0.0);
const NyGeVector2d NyGeVector2d::unitY(0.0, 1.0);

NyGeVector2d operator*(const NyGeMatrix2d& m, const NyGeVector2d& v)
{
  return NyGeVector2d(m.entry[0][0] * v.x + m.entry[0][1] * v.y,
                      m.entry[1][0] * v.x + m.entry[1][1] * v.y);
}

NyGeVector2d& NyGeVector2d::setToProduct(const NyGeMatrix2d& m, const NyGeVector2d& v)
{
  *this = m * v;
  return *this;
}

NyGeVector2d& NyGeVector2d::transformBy(const NyGeMatrix2d& m)
{
  *this = m * *this;
  return *this;
}

NyGeVector2d& NyGeVector2d::rotateBy(double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  const double nx = x * c - y * s;
  const double ny = x * s + y * c;
  x = nx;
  y = ny;
  return *this;
}

double NyGeVector2d::angle() const
{
  const double a = std::atan2(y, x);
  return a < 0.0 ? a + 6.283185307179586 : a;
}

double NyGeVector2d::length() const
{
  const double s = x * x + y * y;
  if (s <= 1e300) return std::sqrt(s);
  const double m = std::fabs(x) > std::fabs(y) ? std::fabs(x) : std::fabs(y);
  if (m == 0.0) return 0.0;
  const double a = x / m, b = y / m;
  return m * std::sqrt(a * a + b * b);
}

NyGeVector2d& NyGeVector2d::normalizeWithStatus(const NyGeTol& tol, NyGe::ErrorCondition& status)
{
  const double len = length();
  if (len > tol.equalVector())
  {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    status = NyGe::kOk;
  }
  else
    status = NyGe::kThis;
  return *this;
}

NyGeVector2d& NyGeVector2d::normalize(const NyGeTol& tol)
{
  NyGe::ErrorCondition status;
  normalizeWithStatus(tol, status);
  if (status != NyGe::kOk) nyGeErrorFunc(eInvalidInput);
  return *this;
}

NyGeVector2d NyGeVector2d::normal(const NyGeTol& tol) const
{
  NyGeVector2d v(*this);
  v.normalize(tol);
  return v;
}

double NyGeVector2d::normalizeGetLength(double threshold)
{
  const double len = length();
  if (len > threshold)
  {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    return len;
  }
  return 0.0;
}

NyGeVector2d& NyGeVector2d::mirror(const NyGeVector2d& axis)
{
  const NyGeVector2d n = axis.normal(nyGeZeroTol);
  const double d = dotProduct(n);
  x = 2.0 * d * n.x - x;
  y = 2.0 * d * n.y - y;
  return *this;
}

double NyGeVector2d::angleTo(const NyGeVector2d& v) const
{
  NyGeVector2d a(*this), b(v);
  const double la = a.normalizeGetLength(1e-300);
  const double lb = b.normalizeGetLength(1e-300);
  if ((la >= -1e-10 && la <= 1e-10) || (lb >= -1e-10 && lb <= 1e-10)) return 0.0;
  return std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
}

bool NyGeVector2d::isUnitLength(const NyGeTol& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool NyGeVector2d::isZeroLength(const NyGeTol& tol) const
{
  return x * x + y * y <= tol.equalVector() * tol.equalVector();
}

bool NyGeVector2d::isEqualTo(const NyGeVector2d& v, const NyGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}

bool NyGeVector2d::isPerpendicularTo(const NyGeVector2d& v, const NyGeTol& tol) const
{
  return std::fabs(dotProduct(v)) <= tol.equalVector();
}

namespace
{
// The status forms: a zero-length vector on either side answers false with its status.
bool zeroLengthStatus(const NyGeVector2d& a, const NyGeVector2d& b, const NyGeTol& tol,
                      NyGe::ErrorCondition& status)
{
  status = a.isZeroLength(tol) ? NyGe::kThis : (b.isZeroLength(tol) ? NyGe::kArg1 : NyGe::kOk);
  return status == NyGe::kOk;
}
} // namespace

bool NyGeVector2d::isPerpendicularTo(const NyGeVector2d& v, const NyGeTol& tol,
                                     NyGe::ErrorCondition& status) const
{
  return zeroLengthStatus(*this, v, tol, status) && isPerpendicularTo(v, tol);
}

bool NyGeVector2d::isCodirectionalTo(const NyGeVector2d& v, const NyGeTol& tol) const
{
  return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool NyGeVector2d::isCodirectionalTo(const NyGeVector2d& v, const NyGeTol& tol,
                                     NyGe::ErrorCondition& status) const
{
  return zeroLengthStatus(*this, v, tol, status) && isCodirectionalTo(v, tol);
}

bool NyGeVector2d::isParallelTo(const NyGeVector2d& v, const NyGeTol& tol) const
{
  if (isZeroLength(tol) && v.isZeroLength(tol)) return true;
  const NyGeVector2d u = normal(tol);
  const NyGeVector2d w = v.normal(tol);
  if ((u - w).length() <= tol.equalVector()) return true;
  return (u + w).length() <= tol.equalVector();
}

bool NyGeVector2d::isParallelTo(const NyGeVector2d& v, const NyGeTol& tol,
                                NyGe::ErrorCondition& status) const
{
  return zeroLengthStatus(*this, v, tol, status) && isParallelTo(v, tol);
}

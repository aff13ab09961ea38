// NyGeTol: the tolerance pair (vector comparisons, point distances) that every geometric test
// takes.
#ifndef NY_GE_TOL_H
#define NY_GE_TOL_H

// equalVector bounds vector comparisons (component differences, the length below which a
// vector counts as zero, parallel and perpendicular tests on unit vectors); equalPoint bounds
// the distance between points that count as equal.
class NyGeTol
{
public:
  constexpr NyGeTol() : m_equalVector(1e-10), m_equalPoint(1e-10) {}
  constexpr explicit NyGeTol(double t) : m_equalVector(t), m_equalPoint(t) {}
  constexpr NyGeTol(double equalVector, double equalPoint)
      : m_equalVector(equalVector), m_equalPoint(equalPoint)
  {
  }

  constexpr double equalVector() const { return m_equalVector; }
  constexpr double equalPoint() const { return m_equalPoint; }
  void setEqualVector(double t) { m_equalVector = t; }
  void setEqualPoint(double t) { m_equalPoint = t; }

private:
  double m_equalVector;
  double m_equalPoint;
};

#endif

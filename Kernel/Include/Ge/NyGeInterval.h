// NyGeInterval: a closed parameter range whose ends may be missing, with its own tolerance.
//
// A bound value whose flag is clear keeps whatever was last stored there. Queries state which
// tolerance they read: the interval's own, the larger of two intervals', or a fixed constant.
// Operations that return bool leave their result arguments untouched when they return false.
#ifndef NY_GE_INTERVAL_H
#define NY_GE_INTERVAL_H

#include <type_traits>

class NyGeInterval
{
public:
  // The whole real line, tolerance 1e-12.
  NyGeInterval() = default;
  explicit NyGeInterval(double tol) : m_tolerance(tol) {}
  // Bounded on both sides.
  NyGeInterval(double lower, double upper, double tol = 1e-12);
  // false: (-inf, bound]; true: [bound, +inf). Only a real bool selects this form, so
  // NyGeInterval(0, 1) is always the bounded range.
  template <class B, class = typename std::enable_if<std::is_same<B, bool>::value>::type>
  NyGeInterval(B boundedBelow, double bound, double tol = 1e-12) : m_tolerance(tol)
  {
    setHalf(boundedBelow, bound);
  }

  double lowerBound() const { return m_lowerBound; }
  double upperBound() const { return m_upperBound; }
  double tolerance() const { return m_tolerance; }
  bool isBoundedBelow() const { return m_isBoundedBelow; }
  bool isBoundedAbove() const { return m_isBoundedAbove; }
  bool isBounded() const { return m_isBoundedBelow && m_isBoundedAbove; }
  bool isUnBounded() const { return !m_isBoundedBelow && !m_isBoundedAbove; }
  // upper - lower of a bounded interval; -1 otherwise.
  double length() const { return isBounded() ? m_upperBound - m_lowerBound : -1.0; }
  void getBounds(double& lower, double& upper) const
  {
    lower = m_lowerBound;
    upper = m_upperBound;
  }

  // Bounded on both sides.
  NyGeInterval& set(double lower, double upper);
  // upperBound = bound (and lowerBound too when boundedBelow); the flags follow the argument.
  template <class B, class = typename std::enable_if<std::is_same<B, bool>::value>::type>
  NyGeInterval& set(B boundedBelow, double bound)
  {
    return setHalf(boundedBelow, bound);
  }
  // Unbounded; bound values unchanged.
  NyGeInterval& set();
  NyGeInterval& setLower(double lower);
  NyGeInterval& setUpper(double upper);
  NyGeInterval& setTolerance(double tol)
  {
    m_tolerance = tol;
    return *this;
  }

  // Flags equal pairwise and both bound values within 1e-10, whatever the flags say.
  bool operator==(const NyGeInterval& other) const;
  bool operator!=(const NyGeInterval& other) const { return !(*this == other); }
  bool isSinglePoint() const;
  double anyBound() const;
  bool contains(const NyGeInterval& other) const;
  // The value lies within the interval widened by its own tolerance.
  bool contains(double value) const;
  bool isDisjoint(const NyGeInterval& other) const;
  bool intersectWith(const NyGeInterval& other, NyGeInterval& result) const;
  bool boundedIntersectWith(const NyGeInterval& other, NyGeInterval& result) const;
  void unionHull(const NyGeInterval& other, NyGeInterval& result) const;
  // The pieces of this interval outside the other: 0, 1 (in left) or 2 (left and right).
  // Pieces are closed and share their ends with the other interval; pieces no longer than
  // this interval's tolerance are dropped.
  int subtract(const NyGeInterval& other, NyGeInterval& left, NyGeInterval& right) const;
  bool isEqualAtUpperBound(const NyGeInterval& other) const;
  bool isEqualAtUpperBound(double value) const;
  bool isEqualAtLowerBound(const NyGeInterval& other) const;
  bool isEqualAtLowerBound(double value) const;
  bool endsAtStartOf(const NyGeInterval& other) const;
  bool overlapAtUpperEnd(const NyGeInterval& other, NyGeInterval& result) const;
  // Shifts the parameter by whole periods towards the interval; whether it then lies in it.
  bool shiftIntoByPeriod(double period, double& parameter) const;
  NyGeInterval& scaleBounds(double factor);
  NyGeInterval& swapBounds();

private:
  NyGeInterval& setHalf(bool boundedBelow, double bound);

  double m_tolerance = 1e-12;
  double m_upperBound = 0.0;
  double m_lowerBound = 0.0;
  bool m_isBoundedAbove = false;
  bool m_isBoundedBelow = false;
};

#endif

// NyGeKnotVector: the ordered knots of a B-spline with the tolerance within which two knots are
// the same knot: access, multiplicities, spans and editing.
//
// The knots share a copy-on-write buffer between copies; every writing operation detaches it
// first. The knots are expected in non-decreasing order: queries rely on it and every editing
// operation keeps it.
#ifndef NY_GE_KNOT_VECTOR_H
#define NY_GE_KNOT_VECTOR_H

#include "NyArray.h"

class NyGeInterval;

class NyGeKnotVector
{
public:
  explicit NyGeKnotVector(double tol);
  NyGeKnotVector(const NyGeKnotVector& other) = default;
  NyGeKnotVector(const NyArray<double>& knots, double tol);
  // Reserves room for size knots (none in use); a non-zero grow length becomes the buffer's.
  NyGeKnotVector(int size, int growLength, double tol);
  NyGeKnotVector(int size, const double* source, double tol);
  // Each knot of the other vector repeated repeatCount times.
  NyGeKnotVector(int repeatCount, const NyGeKnotVector& other);
  ~NyGeKnotVector() = default;

  NyGeKnotVector& operator=(const NyGeKnotVector& other);
  NyGeKnotVector& operator=(const NyArray<double>& knots);

  int length() const { return static_cast<int>(m_knots.length()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return m_knots.isEmpty(); }
  int physicalLength() const { return static_cast<int>(m_knots.physicalLength()); }
  int growLength() const { return m_knots.growLength(); }
  NyGeKnotVector& setLogicalLength(int count);
  NyGeKnotVector& setPhysicalLength(int count);
  NyGeKnotVector& setGrowLength(int count);
  double tolerance() const { return m_tolerance; }
  NyGeKnotVector& setTolerance(double tol)
  {
    m_tolerance = tol;
    return *this;
  }
  int append(double knot);

  // Checked access: an index outside the knots raises NyError_InvalidIndex.
  double& operator[](int i);
  double operator[](int i) const;
  double startParam() const;
  double endParam() const;
  double* getPtr();
  const double* getPtr() const;
  bool isValid(unsigned int i) const { return i < m_knots.length(); }
  NyArray<double>& asArray() { return m_knots; }
  const NyArray<double>& asArray() const { return m_knots; }

  // Exact comparison of the tolerances, the lengths and every knot.
  bool isEqualTo(const NyGeKnotVector& other) const;
  bool isOn(double x) const;
  bool contains(double x) const;
  int multiplicityAt(int index) const;
  int multiplicityAt(double x) const;
  int numIntervals() const;
  // Index of the span (from the one starting at order - 1) that holds x strictly inside,
  // counting non-degenerate spans; -1 when none. The interval gets the span's ends.
  int getInterval(int order, double x, NyGeInterval& interval) const;
  void getDistinctKnots(NyArray<double>& knots, NyArray<int>* multiplicities = nullptr) const;
  // Smallest index i in 1 .. n-1 with k[i] + offset >= x, or n; 0 when empty.
  int searchIndex(double x, double offset) const;

  // Inserts x where it keeps the knots in order.
  NyGeKnotVector& insert(double x);
  // As insert; raises "Insertion in empty NyGeKnotVector" on an empty vector.
  NyGeKnotVector& insertKnot(double x);
  NyGeKnotVector& insertAt(unsigned int index, double value, int count = 1);
  NyGeKnotVector& removeAt(int index);
  NyGeKnotVector& removeRange(int start, int end);
  NyGeKnotVector& set(int size, const double* source, double tol);
  // The knots of the same curve parametrised by -t.
  NyGeKnotVector& reverse();
  // Maps the knots linearly onto [lower, upper]; nothing when not lower < upper; equal end
  // knots raise eInvalidInput.
  NyGeKnotVector& setRange(double lower, double upper);
  // Splits at x into head and tail with the given multiplicities of x at the cut; returns the
  // number of knots below x. This vector is not changed.
  int split(double x, NyGeKnotVector* head, int headMultiplicity, NyGeKnotVector* tail,
            int tailMultiplicity) const;

private:
  NyArray<double> m_knots;
  double m_tolerance;
};

#endif

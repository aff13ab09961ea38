// NyGeKnotVector: knot storage, multiplicities, spans, distinct knots and knot editing.
#include "NyGeKnotVector.h"

#include "NyError.h"
#include "NyGeInterval.h"
#include "NyString.h"

#include <cmath>

NyGeKnotVector::NyGeKnotVector(double tol) : m_tolerance(tol) {}

NyGeKnotVector::NyGeKnotVector(const NyArray<double>& knots, double tol)
    : m_knots(knots), m_tolerance(tol)
{
}

NyGeKnotVector::NyGeKnotVector(int size, int growLength, double tol) : m_tolerance(tol)
{
  if (size > 0) m_knots.setPhysicalLength(static_cast<unsigned int>(size));
  if (growLength != 0) m_knots.setGrowLength(growLength);
}

NyGeKnotVector::NyGeKnotVector(int size, const double* source, double tol) : m_tolerance(tol)
{
  set(size, source, tol);
}

NyGeKnotVector::NyGeKnotVector(int repeatCount, const NyGeKnotVector& other)
    : m_tolerance(other.m_tolerance)
{
  if (repeatCount < 0) throw NyError(eInvalidInput);
  const int n = other.length();
  m_knots.reserve(static_cast<unsigned int>(n * repeatCount));
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < repeatCount; ++r)
      m_knots.append(other.m_knots[i]);
}

NyGeKnotVector& NyGeKnotVector::operator=(const NyGeKnotVector& other)
{
  if (this != &other)
  {
    m_knots = other.m_knots;
    m_tolerance = other.m_tolerance;
  }
  return *this;
}

NyGeKnotVector& NyGeKnotVector::operator=(const NyArray<double>& knots)
{
  m_knots = knots;
  return *this;
}

NyGeKnotVector& NyGeKnotVector::setLogicalLength(int count)
{
  m_knots.resize(static_cast<unsigned int>(count < 0 ? 0 : count));
  return *this;
}

NyGeKnotVector& NyGeKnotVector::setPhysicalLength(int count)
{
  if (count < 0) count = 0;
  if (static_cast<unsigned int>(count) != m_knots.physicalLength())
    m_knots.setPhysicalLength(static_cast<unsigned int>(count));
  return *this;
}

NyGeKnotVector& NyGeKnotVector::setGrowLength(int count)
{
  if (count != 0) m_knots.setGrowLength(count);
  return *this;
}

int NyGeKnotVector::append(double knot)
{
  m_knots.append(knot);
  return length();
}

double& NyGeKnotVector::operator[](int i)
{
  if (!isValid(static_cast<unsigned int>(i))) throw NyError_InvalidIndex();
  return m_knots[static_cast<unsigned int>(i)];
}

double NyGeKnotVector::operator[](int i) const
{
  if (!isValid(static_cast<unsigned int>(i))) throw NyError_InvalidIndex();
  return m_knots[static_cast<unsigned int>(i)];
}

double NyGeKnotVector::startParam() const
{
  if (isEmpty()) throw NyError_InvalidIndex();
  return m_knots[0];
}

double NyGeKnotVector::endParam() const
{
  if (isEmpty()) throw NyError_InvalidIndex();
  return m_knots[m_knots.length() - 1];
}

double* NyGeKnotVector::getPtr()
{
  return m_knots.data();
}

const double* NyGeKnotVector::getPtr() const
{
  return m_knots.begin();
}

bool NyGeKnotVector::isEqualTo(const NyGeKnotVector& other) const
{
  if (m_tolerance != other.m_tolerance || length() != other.length()) return false;
  for (unsigned int i = 0; i < m_knots.length(); ++i)
    if (m_knots[i] != other.m_knots[i]) return false;
  return true;
}

bool NyGeKnotVector::isOn(double x) const
{
  if (isEmpty()) return false;
  return m_knots[0] - m_tolerance <= x && x <= m_knots[m_knots.length() - 1] + m_tolerance;
}

bool NyGeKnotVector::contains(double x) const
{
  for (unsigned int i = 0; i < m_knots.length(); ++i)
    if (std::fabs(m_knots[i] - x) < m_tolerance) return true;
  return false;
}

int NyGeKnotVector::multiplicityAt(int index) const
{
  const int n = length();
  if (index < 0 || index >= n) return 0;
  const double k = m_knots[index];
  int count = 1;
  for (int j = index - 1; j >= 0 && std::fabs(k - m_knots[j]) <= m_tolerance; --j)
    ++count;
  for (int j = index + 1; j < n && std::fabs(k - m_knots[j]) <= m_tolerance; ++j)
    ++count;
  return count;
}

int NyGeKnotVector::multiplicityAt(double x) const
{
  const int n = length();
  if (n == 0 || m_knots[0] - m_tolerance > x || x - m_tolerance > m_knots[n - 1]) return 0;
  if (n == 1) return 1;
  const int idx = searchIndex(x, m_tolerance);
  int count = 0;
  for (int j = idx; j >= 0; --j)
  {
    if (std::fabs(x - m_knots[j]) <= m_tolerance)
      ++count;
    else if (!(idx == 1 && j == 1)) // the search never looks at k[0]; still test it
      break;
  }
  for (int j = idx + 1; j < n && std::fabs(x - m_knots[j]) <= m_tolerance; ++j)
    ++count;
  return count;
}

int NyGeKnotVector::numIntervals() const
{
  int count = 0;
  for (int i = 0; i + 1 < length(); ++i)
    if (std::fabs(m_knots[i] - m_knots[i + 1]) > m_tolerance) ++count;
  return count;
}

int NyGeKnotVector::getInterval(int order, double x, NyGeInterval& interval) const
{
  const int n = length();
  if (order <= 0 || 2 * order >= n || m_knots[order - 1] - m_tolerance > x) return -1;
  int count = 0;
  for (int i = order - 1; i < n - order; ++i)
  {
    if (m_knots[i] < x && x < m_knots[i + 1])
    {
      interval.set(m_knots[i], m_knots[i + 1]);
      return count;
    }
    if (std::fabs(m_knots[i] - m_knots[i + 1]) > m_tolerance) ++count;
  }
  return -1;
}

void NyGeKnotVector::getDistinctKnots(NyArray<double>& knots, NyArray<int>* multiplicities) const
{
  const int n = length();
  if (n == 0) return;
  knots.clear();
  if (multiplicities) multiplicities->clear();
  knots.append(m_knots[0]);
  int groupStart = 0;
  for (int j = 1; j < n; ++j)
  {
    if (std::fabs(m_knots[j] - knots[knots.length() - 1]) > m_tolerance)
    {
      knots.append(m_knots[j]);
      if (multiplicities) multiplicities->append(j - groupStart);
      groupStart = j;
    }
  }
  if (multiplicities) multiplicities->append(n - groupStart);
}

int NyGeKnotVector::searchIndex(double x, double offset) const
{
  int lo = 0, hi = length();
  while (hi - 1 > lo)
  {
    const int mid = (lo + hi) / 2;
    if (m_knots[mid] + offset >= x)
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

NyGeKnotVector& NyGeKnotVector::insert(double x)
{
  const int n = length();
  int idx = searchIndex(x, 0.0);
  // The search never looks at the first knot: a value below it goes in front.
  if (n > 0 && x < m_knots[0]) idx = 0;
  if (idx == n)
    m_knots.append(x);
  else
    m_knots.insertAt(static_cast<unsigned int>(idx), x);
  return *this;
}

NyGeKnotVector& NyGeKnotVector::insertKnot(double x)
{
  if (isEmpty()) throw NyError(NyString(L"Insertion in empty NyGeKnotVector"));
  return insert(x);
}

NyGeKnotVector& NyGeKnotVector::insertAt(unsigned int index, double value, int count)
{
  for (int c = 0; c < count; ++c)
  {
    if (index > m_knots.length()) throw NyError(eInvalidIndex);
    m_knots.insertAt(index, value);
  }
  return *this;
}

NyGeKnotVector& NyGeKnotVector::removeAt(int index)
{
  if (index >= 0 && index < length()) m_knots.removeAt(static_cast<unsigned int>(index));
  return *this;
}

NyGeKnotVector& NyGeKnotVector::removeRange(int start, int end)
{
  const int n = length();
  if (start < 0 || end < 0 || start >= n || end >= n) return *this;
  if (end < start) throw NyError(eInvalidIndex);
  m_knots.removeSubArray(static_cast<unsigned int>(start), static_cast<unsigned int>(end));
  return *this;
}

NyGeKnotVector& NyGeKnotVector::set(int size, const double* source, double tol)
{
  m_knots.clear();
  if (size < 0) throw NyError(eInvalidInput);
  m_knots.resize(static_cast<unsigned int>(size));
  for (int i = 0; i < size; ++i)
    m_knots[static_cast<unsigned int>(i)] = source[i];
  m_tolerance = tol;
  return *this;
}

NyGeKnotVector& NyGeKnotVector::reverse()
{
  const int n = length();
  if (n == 0) return *this;
  double* k = m_knots.data();
  for (int j = 0; j < n / 2; ++j)
  {
    const double t = k[j];
    k[j] = k[n - 1 - j];
    k[n - 1 - j] = t;
  }
  for (int j = 0; j < n; ++j)
    k[j] = -k[j];
  return *this;
}

NyGeKnotVector& NyGeKnotVector::setRange(double lower, double upper)
{
  if (!(lower < upper)) return *this;
  if (isEmpty()) throw NyError_InvalidIndex();
  const int n = length();
  const double first = m_knots[0], last = m_knots[n - 1];
  // Equal end knots have no range to map from.
  if (!(last - first != 0.0)) throw NyError(eInvalidInput);
  const double h = (upper - lower) / (last - first);
  const double base = lower - h * first;
  double* k = m_knots.data();
  for (int i = 0; i < n; ++i)
    k[i] = h * k[i] + base;
  return *this;
}

int NyGeKnotVector::split(double x, NyGeKnotVector* head, int headMultiplicity,
                          NyGeKnotVector* tail, int tailMultiplicity) const
{
  if (!head || !tail) return 0;
  head->m_knots.clear();
  tail->m_knots.clear();
  const int n = length();
  int count = 0;
  while (count < n && m_knots[count] < x)
  {
    head->m_knots.append(m_knots[count]);
    ++count;
  }
  head->insertAt(head->m_knots.length(), x, headMultiplicity);
  tail->insertAt(0, x, tailMultiplicity);
  for (int j = count; j < n; ++j)
    if (m_knots[j] > x) tail->m_knots.append(m_knots[j]);
  return count;
}

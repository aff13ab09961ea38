// Tests of NyGeKnotVector: multiplicities, spans, distinct knots, copy on write, and edits that
// keep the knots in order.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeInterval.h"
#include "NyGeKnotVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
NyGeKnotVector knots(std::initializer_list<double> values, double tol = 1e-9)
{
  std::vector<double> v(values);
  return NyGeKnotVector(static_cast<int>(v.size()), v.data(), tol);
}

std::vector<double> values(const NyGeKnotVector& k)
{
  std::vector<double> v;
  for (int i = 0; i < k.length(); ++i)
    v.push_back(k[i]);
  return v;
}

TEST(NyGeKnotVector, MultiplicitiesAndDistinctKnots)
{
  const NyGeKnotVector k = knots({0, 0, 0, 1, 2, 2, 3, 3, 3});
  NyArray<double> distinct;
  NyArray<int> mult;
  k.getDistinctKnots(distinct, &mult);
  ASSERT_EQ(distinct.length(), 4u);
  const double d[] = {0, 1, 2, 3};
  const int m[] = {3, 1, 2, 3};
  for (unsigned int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(distinct[i], d[i]);
    EXPECT_EQ(mult[i], m[i]) << "distinct knot " << d[i];
  }
  EXPECT_EQ(k.numIntervals(), 3);
  EXPECT_EQ(k.multiplicityAt(1), 3);
  EXPECT_EQ(k.multiplicityAt(2.0), 2);
  EXPECT_EQ(k.multiplicityAt(1.5), 0);
  EXPECT_EQ(k.multiplicityAt(0.0), 3);
  EXPECT_EQ(k.multiplicityAt(3.0), 3);
  EXPECT_EQ(k.multiplicityAt(-1), 0);
}

TEST(NyGeKnotVector, GroupsAreMeasuredFromTheirFirstKnot)
{
  const NyGeKnotVector k = knots({0, 1e-10, 2e-10}, 1.5e-10);
  NyArray<double> distinct;
  NyArray<int> mult;
  k.getDistinctKnots(distinct, &mult);
  ASSERT_EQ(distinct.length(), 2u);
  EXPECT_EQ(distinct[1], 2e-10);
  EXPECT_EQ(mult[0], 2);
  EXPECT_EQ(mult[1], 1);
}

TEST(NyGeKnotVector, Spans)
{
  const NyGeKnotVector k = knots({0, 0, 0, 1, 2, 2, 2});
  NyGeInterval span;
  EXPECT_EQ(k.getInterval(3, 0.5, span), 0);
  EXPECT_TRUE(span.lowerBound() == 0 && span.upperBound() == 1 && span.isBounded());
  EXPECT_EQ(k.getInterval(3, 1.0, span), -1);
  EXPECT_EQ(k.getInterval(3, 1.5, span), 1);
  EXPECT_TRUE(span.lowerBound() == 1 && span.upperBound() == 2);
  EXPECT_EQ(k.getInterval(0, 0.5, span), -1);
  EXPECT_EQ(k.getInterval(4, 0.5, span), -1);
}

TEST(NyGeKnotVector, ContainsIsOnAndEquality)
{
  const NyGeKnotVector k = knots({0, 1}, 0.25);
  EXPECT_FALSE(k.contains(0.25));
  EXPECT_TRUE(k.contains(0.2));
  EXPECT_TRUE(k.isOn(1.25));
  EXPECT_TRUE(k.isOn(-0.25));
  EXPECT_FALSE(k.isOn(1.3));
  EXPECT_FALSE(knots({0, 1}, 1e-9).isEqualTo(knots({0, 1}, 1e-10)));
  EXPECT_TRUE(knots({0, 1}).isEqualTo(knots({0, 1})));
  EXPECT_EQ(knots({4}, 0.5).multiplicityAt(4.4), 1);
  EXPECT_EQ(knots({4}, 0.5).multiplicityAt(4.6), 0);
}

TEST(NyGeKnotVector, IndexErrorsAndCopyOnWrite)
{
  NyGeKnotVector k = knots({0, 1, 2});
  EXPECT_THROW(k[-1], NyError_InvalidIndex);
  EXPECT_THROW(k[3], NyError_InvalidIndex);
  EXPECT_THROW(NyGeKnotVector(1e-9).endParam(), NyError_InvalidIndex);
  NyGeKnotVector copy(k);
  copy[0] = 5;
  EXPECT_EQ(k[0], 0);
  EXPECT_EQ(copy[0], 5);
  k.setGrowLength(0);
  EXPECT_EQ(k.length(), 3);
  k.setPhysicalLength(0);
  EXPECT_TRUE(k.isEmpty());
}

TEST(NyGeKnotVector, InsertKeepsOrder)
{
  struct Case
  {
    double x;
    std::vector<double> expected;
  } cases[] = {
      {1.5, {0, 1, 1.5, 2, 3}}, {4, {0, 1, 2, 3, 4}}, {1, {0, 1, 1, 2, 3}}, {-1, {-1, 0, 1, 2, 3}}};
  for (const Case& c : cases)
  {
    NyGeKnotVector k = knots({0, 1, 2, 3});
    k.insert(c.x);
    EXPECT_EQ(values(k), c.expected) << "insert " << c.x;
    NyGeKnotVector k2 = knots({0, 1, 2, 3});
    k2.insertKnot(c.x);
    EXPECT_EQ(values(k2), c.expected) << "insertKnot " << c.x;
  }
  NyGeKnotVector empty(1e-9);
  empty.insert(2);
  EXPECT_EQ(values(empty), std::vector<double>{2});
  NyGeKnotVector empty2(1e-9);
  try
  {
    empty2.insertKnot(2);
    FAIL() << "insertKnot into an empty vector did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eExtendedError);
  }
  EXPECT_TRUE(empty2.isEmpty());
}

TEST(NyGeKnotVector, InsertAtRemoveAndSet)
{
  NyGeKnotVector k = knots({0, 1, 2, 3});
  k.insertAt(4, 3, 3);
  EXPECT_EQ(values(k), (std::vector<double>{0, 1, 2, 3, 3, 3, 3}));
  EXPECT_THROW(k.insertAt(8, 3, 1), NyError);
  NyGeKnotVector r = knots({0, 1, 2, 3});
  r.removeRange(1, 2);
  EXPECT_EQ(values(r), (std::vector<double>{0, 3}));
  NyGeKnotVector r2 = knots({0, 1, 2, 3});
  try
  {
    r2.removeRange(2, 1);
    FAIL() << "a reversed range did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  r2.removeRange(0, 9);
  r2.removeAt(-1);
  r2.removeAt(4);
  EXPECT_EQ(r2.length(), 4);
  NyGeKnotVector s = knots({5, 6}, 0.5);
  EXPECT_THROW(s.set(-1, nullptr, 1e-3), NyError);
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.tolerance(), 0.5);
}

TEST(NyGeKnotVector, ReverseAndSetRange)
{
  NyGeKnotVector k = knots({0, 0, 1, 3, 3});
  k.reverse();
  EXPECT_EQ(values(k), (std::vector<double>{-3, -3, -1, 0, 0}));
  NyGeKnotVector r = knots({2, 2, 3, 4, 4});
  r.setRange(0, 1);
  EXPECT_EQ(values(r), (std::vector<double>{0, 0, 0.5, 1, 1}));
  r.setRange(1, 1);
  r.setRange(2, 1);
  EXPECT_EQ(values(r), (std::vector<double>{0, 0, 0.5, 1, 1}));
  NyGeKnotVector flat = knots({2, 2, 2});
  try
  {
    flat.setRange(0, 1);
    FAIL() << "setRange on equal end knots did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  EXPECT_EQ(values(flat), (std::vector<double>{2, 2, 2}));
  NyGeKnotVector empty(1e-9);
  EXPECT_THROW(empty.setRange(0, 1), NyError_InvalidIndex);
}

TEST(NyGeKnotVector, Split)
{
  const NyGeKnotVector k = knots({0, 0, 1, 2, 2});
  NyGeKnotVector head(1e-9), tail(1e-9);
  EXPECT_EQ(k.split(1, &head, 2, &tail, 2), 2);
  EXPECT_EQ(values(head), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(values(tail), (std::vector<double>{1, 1, 2, 2}));
  EXPECT_EQ(k.split(1.5, &head, 1, &tail, 1), 3);
  EXPECT_EQ(values(head), (std::vector<double>{0, 0, 1, 1.5}));
  EXPECT_EQ(values(tail), (std::vector<double>{1.5, 2, 2}));
  EXPECT_EQ(k.split(1.5, nullptr, 1, &tail, 1), 0);
}

// Random edit sequences: the knots stay in order and the distinct-knot multiplicities always
// agree with a direct count.
TEST(NyGeKnotVector, RandomEditsKeepOrderAndMultiplicity)
{
  RandomSource rnd(31);
  for (int trial = 0; trial < 200; ++trial)
  {
    NyGeKnotVector k(1e-9);
    const int n = rnd.integer(0, 8);
    std::vector<double> start;
    for (int i = 0; i < n; ++i)
      start.push_back(static_cast<double>(rnd.integer(0, 5)));
    std::sort(start.begin(), start.end());
    k.set(n, start.data(), 1e-9);
    for (int step = 0; step < 12; ++step)
    {
      const int op = rnd.integer(0, 5);
      const double x = static_cast<double>(rnd.integer(-3, 9)) * 0.5;
      if (op == 0)
        k.insert(x);
      else if (op == 1 && !k.isEmpty())
        k.insertKnot(x);
      else if (op == 2)
        k.removeAt(rnd.integer(-1, k.length()));
      else if (op == 3)
        k.reverse();
      else if (op == 4 && k.length() > 1 && k[0] < k[k.length() - 1])
        k.setRange(-2, 7);
      else if (op == 5)
      {
        NyGeKnotVector head(1e-9), tail(1e-9);
        const int below = k.split(x, &head, 2, &tail, 1);
        for (int i = 0; i < below; ++i)
          ASSERT_LT(head[i], x);
        k = rnd.integer(0, 1) ? head : tail;
      }
      for (int i = 1; i < k.length(); ++i)
        ASSERT_LE(k[i - 1], k[i]) << "trial " << trial << " step " << step << " op " << op;
      NyArray<double> distinct;
      NyArray<int> mult;
      k.getDistinctKnots(distinct, &mult);
      int sum = 0;
      for (unsigned int d = 0; d < distinct.length(); ++d)
      {
        int direct = 0;
        for (int i = 0; i < k.length(); ++i)
          direct += k[i] == distinct[d] ? 1 : 0;
        ASSERT_EQ(mult[d], direct) << "trial " << trial << " step " << step;
        ASSERT_EQ(k.multiplicityAt(distinct[d]), direct);
        sum += mult[d];
      }
      ASSERT_EQ(sum, k.length());
    }
  }
}
} // namespace

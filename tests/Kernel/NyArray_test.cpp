// Tests of the copy-on-write array: growth, sharing, index checks, inserts and threads.
#include "NyArray.h"
#include "NyError.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct AssertRecord
{
  std::string expression;
  int line = 0;
  int count = 0;
};
AssertRecord g_record;

void recordAssert(const char* expression, const char*, int line)
{
  g_record.expression = expression;
  g_record.line = line;
  ++g_record.count;
}

// Captures what the array reports to the assertion hook during one test.
class NyArrayTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_record = AssertRecord();
    m_previous = nySetAssertFunc(recordAssert);
  }
  void TearDown() override { nySetAssertFunc(m_previous); }
  NyAssertFuncPtr m_previous = nullptr;
};

// An element type that counts its live instances.
struct Counted
{
  static int live;
  int value;
  Counted(int v = 0) : value(v) { ++live; }
  Counted(const Counted& o) : value(o.value) { ++live; }
  Counted& operator=(const Counted& o) = default;
  ~Counted() { --live; }
  bool operator==(const Counted& o) const { return value == o.value; }
};
int Counted::live = 0;
} // namespace

TEST_F(NyArrayTest, EmptyArrayGrowsByTwoHundredPercent)
{
  NyArray<int> a;
  EXPECT_EQ(nullptr, a.getPtr());
  std::vector<unsigned> capacities;
  for (int i = 0; i < 27; ++i)
  {
    a.push_back(i);
    if (capacities.empty() || capacities.back() != a.physicalLength())
      capacities.push_back(a.physicalLength());
  }
  EXPECT_EQ((std::vector<unsigned>{1, 3, 9, 27}), capacities);
  for (int i = 0; i < 27; ++i)
    EXPECT_EQ(i, a[i]) << "element " << i;
}

TEST_F(NyArrayTest, PositiveGrowLengthRoundsUpToItsMultiple)
{
  NyArray<double> a(0, 8);
  for (int i = 0; i < 10; ++i)
    a.append(i * 0.5);
  EXPECT_EQ(16u, a.physicalLength());
  EXPECT_EQ(10u, a.length());
}

TEST_F(NyArrayTest, CopiesShareUntilOneWrites)
{
  NyArray<int> a;
  for (int i = 0; i < 5; ++i)
    a.push_back(i);
  unsigned capacity = a.physicalLength();
  NyArray<int> b(a);
  EXPECT_TRUE(a.isShared());
  EXPECT_EQ(a.getPtr(), b.getPtr());
  b[0] = 42;
  EXPECT_FALSE(a.isShared());
  EXPECT_NE(a.getPtr(), b.getPtr());
  EXPECT_EQ(0, a[0]);
  EXPECT_EQ(42, b[0]);
  EXPECT_GE(b.physicalLength(), capacity);

  // Read-only access never copies.
  NyArray<int> c(a);
  const NyArray<int>& cc = c;
  EXPECT_EQ(3, cc[3]);
  EXPECT_EQ(a.getPtr(), c.getPtr());

  // clear of a shared array copies first: the other sharer keeps its elements.
  c.clear();
  EXPECT_EQ(0u, c.length());
  EXPECT_EQ(5u, a.length());
}

TEST_F(NyArrayTest, BadIndexReportsAndThrowsInvalidIndex)
{
  NyArray<int> a;
  a.push_back(1);
  try
  {
    a[1] = 3;
    FAIL() << "operator[] at the length did not throw";
  }
  catch (const NyError_InvalidIndex& e)
  {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_EQ("Invalid Execution.", g_record.expression);
  EXPECT_EQ(919, g_record.line);

  const NyArray<int>& ca = a;
  EXPECT_THROW(ca.at(7), NyError_InvalidIndex);
  EXPECT_THROW(a.removeAt(1), NyError_InvalidIndex);
}

TEST_F(NyArrayTest, InsertAtPositions)
{
  NyArray<int> a;
  a.insertAt(0, 2); // at the length: appends
  a.insertAt(0, 0);
  a.insertAt(1, 1);
  a.insertAt(3, 3);
  ASSERT_EQ(4u, a.length());
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(i, a[i]);
  try
  {
    a.insertAt(5, 9);
    FAIL() << "insertAt beyond the end did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_EQ(925, g_record.line);

  // Inserting one of the array's own elements while it grows.
  NyArray<int> b;
  b.push_back(7);
  b.insertAt(0, b[0]);
  b.insertAt(1, b[1]);
  EXPECT_EQ(3u, b.length());
  EXPECT_EQ(7, b[0]);
  EXPECT_EQ(7, b[2]);
}

TEST_F(NyArrayTest, IteratorAndRangeInserts)
{
  NyArray<int> a;
  for (int i = 0; i < 4; ++i)
    a.push_back(i * 10);
  int extra[] = {1, 2, 3};
  a.insert(a.begin() + 1, extra, extra + 3);
  std::vector<int> got(a.begin(), a.end());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 10, 20, 30}), got);

  a.insert(a.begin(), 5);
  EXPECT_EQ(5, a[0]);

  // A range taken from the array itself, inserted before its end, would be invalidated.
  try
  {
    a.insert(a.begin(), a.begin() + 1, a.begin() + 3);
    FAIL() << "self range insert did not throw";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(std::wstring(L"Inserted iterator range will become invalid while inserting."),
              std::wstring(e.description().c_str()));
  }
  // Appending a copy of its own range at the end is fine.
  unsigned n = a.length();
  a.insert(a.end(), a.begin(), a.begin() + 2);
  EXPECT_EQ(n + 2, a.length());
  EXPECT_EQ(a[0], a[n]);
  EXPECT_EQ(a[1], a[n + 1]);
}

TEST_F(NyArrayTest, PhysicalLengthAndEmptyBuffer)
{
  NyArray<int> a;
  a.push_back(1);
  a.push_back(2);
  a.setPhysicalLength(0);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(0u, a.physicalLength());
  EXPECT_EQ(nullptr, a.getPtr());
  a.reserve(10);
  EXPECT_EQ(10u, a.physicalLength());
  a.resize(3, 4);
  a.setPhysicalLength(2); // elements beyond the capacity are dropped
  EXPECT_EQ(2u, a.length());
  EXPECT_EQ(4, a[1]);
  // Many arrays of many types come and go: the shared empty buffer stays.
  for (int i = 0; i < 1000; ++i)
  {
    NyArray<char> c;
    NyArray<NyString> s;
  }
  NyArray<double> d;
  EXPECT_EQ(0u, d.length());
  EXPECT_EQ(0, g_record.count);
}

TEST_F(NyArrayTest, ObjectsAreConstructedAndDestroyedOnce)
{
  Counted::live = 0;
  {
    NyArray<Counted> a;
    for (int i = 0; i < 20; ++i)
      a.push_back(Counted(i));
    EXPECT_EQ(20, Counted::live);
    NyArray<Counted> b(a);
    EXPECT_EQ(20, Counted::live); // shared, not copied
    b.removeAt(3);
    EXPECT_EQ(39, Counted::live);
    b.insertAt(0, Counted(-1));
    b.resize(5);
    EXPECT_EQ(25, Counted::live);
    unsigned index = 0;
    EXPECT_TRUE(a.find(Counted(7), index));
    EXPECT_EQ(7u, index);
    EXPECT_FALSE(b.find(Counted(7), index, 2));
  }
  EXPECT_EQ(0, Counted::live);
}

TEST_F(NyArrayTest, SharedBuffersAcrossThreads)
{
  NyArray<NyString> source;
  for (int i = 0; i < 100; ++i)
    source.push_back(NyString().format(L"item %d", i));
  std::atomic<int> failures(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back(
        [&source, &failures, t]
        {
          for (int round = 0; round < 200; ++round)
          {
            NyArray<NyString> copy(source);
            if (round % 2) copy[t] = L"changed"; // copies on write; the source must not see it
            const NyArray<NyString>& ro = copy;
            if (ro.length() != 100 || ro[50] != L"item 50") ++failures;
          }
        });
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_FALSE(source.isShared());
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(NyString().format(L"item %d", i), source[i]);
}

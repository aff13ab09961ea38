// Tests of the minimal standard generator, the draws combined from it and the processor timer.
#include "NyPerfTimer.h"
#include "NyRandomSource.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace
{
// Answers scripted 32-bit values; its maximum makes two outputs one 64-bit draw.
class ScriptedGen : public NyRandomGen
{
public:
  explicit ScriptedGen(std::vector<unsigned> values) : m_values(values) {}
  NyRandomGen* clone() const override { return new ScriptedGen(*this); }
  unsigned seed(unsigned) override { return 0; }
  unsigned state() const override { return 0; }
  void getMax(unsigned& max) const override { max = 0xFFFFFFFFu; }
  unsigned next() override { return m_values[m_next++ % m_values.size()]; }

private:
  std::vector<unsigned> m_values;
  size_t m_next = 0;
};

NyRandomSource scripted(NyUInt64 value)
{
  return NyRandomSource(
      new ScriptedGen({static_cast<unsigned>(value >> 32), static_cast<unsigned>(value)}));
}
} // namespace

TEST(NyRandomGenMinstd, SequenceAndSeeds)
{
  NyRandomGenMinstd gen(1);
  EXPECT_EQ(48271u, gen.next());
  EXPECT_EQ(unsigned(48271ull * 48271 % 2147483647), gen.next());
  struct Case
  {
    unsigned seed, state;
  } cases[] = {{0, 1000000000}, {2147483647, 1000000000}, {1, 1}, {2147483648u, 1}, {7, 7}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.state, gen.seed(c.seed)) << "seed " << c.seed;
    EXPECT_EQ(c.state, gen.state()) << "seed " << c.seed;
  }
}

TEST(NyRandomGenMinstd, ZeroStateNeverSticksAndMaxIsReached)
{
  NyRandomGenMinstd zero(0);
  EXPECT_EQ(1000000000u, zero.state()) << "a generator built from 0 must not stay at 0";
  EXPECT_NE(0u, zero.next());
  unsigned max = 0;
  zero.getMax(max);
  EXPECT_EQ(2147483646u, max) << "the largest output of x * 48271 mod (2^31 - 1)";
  NyRandomGenMinstd gen(2147483647u - 1);
  for (int i = 0; i < 100000; ++i)
  {
    unsigned v = gen.next();
    ASSERT_GE(v, 1u);
    ASSERT_LE(v, max);
  }
  NyRandomGenMinstd top(2147483647u - 1); // state p - 1: next is p - 48271
  EXPECT_EQ(2147483647u - 48271u, top.next());
}

TEST(NyRandomSource, CombinesThreeOutputs)
{
  NyRandomSource source;
  NyRandomGenMinstd gen(1);
  NyUInt64 base = 2147483647; // max + 1
  NyUInt64 expected = gen.next();
  expected = expected * base + gen.next();
  expected = expected * base + gen.next();
  EXPECT_EQ(expected, source.rand64());
}

TEST(NyRandomSource, CopiesContinueTheSameSequenceIndependently)
{
  NyRandomSource a, b;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(a.rand64(), b.rand64());
  NyRandomSource copy(a);
  NyUInt64 fromA = a.rand64();
  EXPECT_EQ(fromA, copy.rand64());
  EXPECT_EQ(a.rand64(), copy.rand64());
  NyRandomSource assigned(new NyRandomGenMinstd(99));
  assigned = a;
  EXPECT_EQ(a.rand64(), assigned.rand64());
  assigned = assigned; // self-assignment keeps the generator
  EXPECT_EQ(a.rand64(), assigned.rand64());
}

TEST(NyRandomSource, RangedDraws)
{
  NyRandomSource source;
  NyRandomSource twin;
  EXPECT_EQ(twin.rand64(), source.uniform64(0, ~NyUInt64(0))) << "the whole range";
  EXPECT_EQ(static_cast<NyUInt32>(twin.rand64()), source.uniform32(5, 4))
      << "empty range: like the whole range";
  bool seen[7] = {};
  for (int i = 0; i < 2000; ++i)
  {
    int v = source.uniformInt(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    seen[v + 3] = true;
    ASSERT_EQ(5, source.uniformInt(5, 5));
    NyUInt32 u = source.uniform32(10, 20);
    ASSERT_GE(u, 10u);
    ASSERT_LE(u, 20u);
    NyInt64 s = source.uniformSigned64(-1000000000000LL, -999999999990LL);
    ASSERT_GE(s, -1000000000000LL);
    ASSERT_LE(s, -999999999990LL);
    double r = source.uniformReal(2.0, 3.0);
    ASSERT_GE(r, 2.0);
    ASSERT_LE(r, 3.0);
  }
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(seen[i]) << "value " << i - 3 << " never drawn";
}

TEST(NyRandomSource, RealAndBooleanFromKnownBits)
{
  struct Case
  {
    NyUInt64 bits;
    double expected;
  } cases[] = {
      {0, 0.0},
      {NyUInt64(1) << 62, 0.5},
      {NyUInt64(1) << 63, 0.0}, // bit 63 is cleared
      {(NyUInt64(1) << 63) - 512, 1.0},
      {~NyUInt64(0), 1.0},
      {(NyUInt64(1) << 63) - 1024, 1.0 - 1.1102230246251565e-16},
  };
  for (const Case& c : cases)
  {
    NyRandomSource source = scripted(c.bits);
    EXPECT_EQ(c.expected, source.randomReal()) << std::hex << c.bits;
  }
  NyRandomSource withBit(new ScriptedGen({1024, 0}));
  EXPECT_TRUE(withBit.randomBool());
  EXPECT_FALSE(withBit.randomBool());
}

namespace
{
void burn(std::clock_t ticks)
{
  std::clock_t start = std::clock();
  volatile double sink = 0;
  while (std::clock() - start < ticks)
    sink = sink + 1;
}
} // namespace

TEST(NyPerfTimer, StartStopAndQueries)
{
  NyPerfTimerBase* timer = NyPerfTimerBase::create();
  EXPECT_FALSE(timer->isRunning());
  EXPECT_EQ(0.0, timer->currentSeconds());
  EXPECT_EQ(0, timer->currentMilliseconds());
  timer->start();
  EXPECT_TRUE(timer->isRunning());
  burn(3000);
  EXPECT_EQ(0.0, timer->elapsedSeconds()) << "while running";
  EXPECT_EQ(0, timer->elapsedMilliseconds());
  EXPECT_GE(timer->currentMilliseconds(), 3);
  timer->reset(); // ignored while running
  timer->start(); // ignored while running
  burn(3000);
  timer->stop();
  timer->stop(); // ignored when stopped
  EXPECT_FALSE(timer->isRunning());
  double seconds = timer->elapsedSeconds();
  EXPECT_GE(seconds, 0.006);
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(NyInt64(seconds * 1000), timer->elapsedMilliseconds());
  timer->reset();
  EXPECT_EQ(0.0, timer->elapsedSeconds());
  timer->clear();
  EXPECT_EQ(0, timer->elapsedMilliseconds()) << "a cleared timer answers 0";
  EXPECT_EQ(0.0, timer->elapsedSeconds());
  timer->start();
  EXPECT_EQ(0, timer->currentMilliseconds());
  NyPerfTimerBase::destroy(timer);
  NyPerfTimerBase::destroy(nullptr);
}

// NyRandomSource: the minimal standard generator and the draws combined from it.
#include "NyRandomSource.h"

namespace
{
const NyUInt32 kModulus = 2147483647; // 2^31 - 1
const NyUInt32 kMultiplier = 48271;
const NyUInt32 kZeroSeedState = 1000000000;

NyUInt32 reducedState(NyUInt32 s)
{
  NyUInt32 state = s % kModulus;
  return state == 0 ? kZeroSeedState : state;
}

// Outputs combined per 64-bit value: as many as fit as digits of base max + 1, at least 2.
NyUInt32 drawsFor(NyUInt32 maxOutput)
{
  NyUInt64 base = NyUInt64(maxOutput) + 1;
  NyUInt64 limit = ~NyUInt64(0) / base;
  NyUInt64 c = 0;
  NyUInt32 n = 2;
  for (;;)
  {
    c = c * base + maxOutput;
    if (c >= limit) break;
    ++n;
  }
  return n;
}
} // namespace

NyRandomGen::~NyRandomGen() = default;

NyRandomGenMinstd::NyRandomGenMinstd(unsigned state) : m_state(reducedState(state)) {}

NyRandomGen* NyRandomGenMinstd::clone() const
{
  return new NyRandomGenMinstd(m_state);
}

unsigned NyRandomGenMinstd::seed(unsigned s)
{
  m_state = reducedState(s);
  return m_state;
}

unsigned NyRandomGenMinstd::state() const
{
  return m_state;
}

void NyRandomGenMinstd::getMax(unsigned& max) const
{
  max = kModulus - 1;
}

unsigned NyRandomGenMinstd::next()
{
  m_state = static_cast<NyUInt32>(NyUInt64(m_state) * kMultiplier % kModulus);
  return m_state;
}

NyRandomSource::NyRandomSource(NyRandomGen* generator)
    : m_generator(generator ? generator : new NyRandomGenMinstd(1)), m_maxOutput(0), m_draws(0)
{
  unsigned max = 0;
  m_generator->getMax(max);
  m_maxOutput = max;
  m_draws = drawsFor(m_maxOutput);
}

NyRandomSource::NyRandomSource(const NyRandomSource& other)
    : m_generator(other.m_generator->clone()), m_maxOutput(other.m_maxOutput),
      m_draws(other.m_draws)
{
}

NyRandomSource& NyRandomSource::operator=(const NyRandomSource& other)
{
  if (this == &other) return *this;
  NyRandomGen* copy = other.m_generator->clone();
  delete m_generator;
  m_generator = copy;
  m_maxOutput = other.m_maxOutput;
  m_draws = other.m_draws;
  return *this;
}

NyRandomSource::~NyRandomSource()
{
  delete m_generator;
}

NyUInt64 NyRandomSource::rand64()
{
  NyUInt64 base = NyUInt64(m_maxOutput) + 1;
  NyUInt64 r = m_generator->next();
  for (NyUInt32 i = 1; i < m_draws; ++i)
    r = r * base + m_generator->next();
  return r;
}

NyUInt64 NyRandomSource::uniform64(NyUInt64 lo, NyUInt64 hi)
{
  NyUInt64 r = rand64();
  NyUInt64 size = hi - lo + 1;
  return size == 0 ? r : lo + r % size;
}

NyInt64 NyRandomSource::uniformSigned64(NyInt64 lo, NyInt64 hi)
{
  return static_cast<NyInt64>(uniform64(static_cast<NyUInt64>(lo), static_cast<NyUInt64>(hi)));
}

NyUInt32 NyRandomSource::uniform32(NyUInt32 lo, NyUInt32 hi)
{
  return static_cast<NyUInt32>(uniform64(lo, hi));
}

int NyRandomSource::uniformInt(int lo, int hi)
{
  NyUInt64 wideLo = static_cast<NyUInt64>(static_cast<NyInt64>(lo));
  NyUInt64 wideHi = static_cast<NyUInt64>(static_cast<NyInt64>(hi));
  return static_cast<int>(static_cast<NyUInt32>(uniform64(wideLo, wideHi)));
}

bool NyRandomSource::randomBool()
{
  return (m_generator->next() & 1024) != 0;
}

double NyRandomSource::randomReal()
{
  NyUInt64 r = rand64() & ~(NyUInt64(1) << 63);
  return static_cast<double>(r) * 1.0842021724855044e-19; // 2^-63
}

double NyRandomSource::uniformReal(double lo, double hi)
{
  return lo + randomReal() * (hi - lo);
}

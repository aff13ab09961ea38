// NyRandomSource: deterministic pseudo-random draws (64-bit, ranged, Boolean, real) over a
// 31-bit generator.
//
// NyRandomGenMinstd is the Park-Miller minimal standard generator (multiplier 48271, modulus
// 2^31 - 1). Its outputs lie in 1 to 2147483646, and getMax answers that largest output; a
// state of 0 would repeat 0 for ever, so every way of setting the state (constructor and seed)
// replaces a state that reduces to 0 by 1000000000. A source combines `draws` generator
// outputs into one 64-bit value, as digits of base getMax + 1. Neither class locks: an object
// belongs to one thread at a time.
#ifndef NY_RANDOM_SOURCE_H
#define NY_RANDOM_SOURCE_H

#include "NyTypes.h"

class NyRandomGen
{
public:
  virtual ~NyRandomGen();
  // A new generator in the same state.
  virtual NyRandomGen* clone() const = 0;
  // Sets the state from a seed and answers the new state.
  virtual unsigned seed(unsigned s) = 0;
  virtual unsigned state() const = 0;
  // The largest value next can answer.
  virtual void getMax(unsigned& max) const = 0;
  // Advances and answers the new state.
  virtual unsigned next() = 0;
};

class NyRandomGenMinstd : public NyRandomGen
{
public:
  explicit NyRandomGenMinstd(unsigned state = 1);
  NyRandomGen* clone() const override;
  // state = s mod 2147483647, and 1000000000 when that is 0.
  unsigned seed(unsigned s) override;
  unsigned state() const override;
  // 2147483646.
  void getMax(unsigned& max) const override;
  unsigned next() override;

private:
  NyUInt32 m_state;
};

class NyRandomSource
{
public:
  // Takes ownership of the generator; null makes a minimal standard generator in state 1.
  explicit NyRandomSource(NyRandomGen* generator = nullptr);
  // The copy draws from a clone of the other's generator: the same sequence, independently.
  NyRandomSource(const NyRandomSource& other);
  NyRandomSource& operator=(const NyRandomSource& other);
  ~NyRandomSource();

  const NyRandomGen* generator() const { return m_generator; }
  NyRandomGen* generator() { return m_generator; }

  NyUInt64 rand64();
  // lo + rand64() mod (hi - lo + 1) in 64-bit unsigned arithmetic; the whole range (hi + 1
  // equal to lo) answers rand64() itself.
  NyUInt64 uniform64(NyUInt64 lo, NyUInt64 hi);
  NyInt64 uniformSigned64(NyInt64 lo, NyInt64 hi);
  // The same with the bounds widened to 64 bits (unsigned, or with their sign), truncated to
  // 32 bits. A range whose widened size is 0 (hi one below lo) answers rand64() truncated, as
  // uniform64 does for its whole range.
  NyUInt32 uniform32(NyUInt32 lo, NyUInt32 hi);
  int uniformInt(int lo, int hi);
  // Bit 10 of one generator output.
  bool randomBool();
  // From 0 to 1 (1 included: the top 63-bit values round to it).
  double randomReal();
  double uniformReal(double lo, double hi);

private:
  NyRandomGen* m_generator;
  NyUInt32 m_maxOutput;
  NyUInt32 m_draws;
};

#endif

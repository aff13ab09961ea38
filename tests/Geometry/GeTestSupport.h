// GeTestSupport: helpers shared by the geometry tests: a recording error callback, the code of
// the error a call raises, and a seeded random source.
#ifndef GE_TEST_SUPPORT_H
#define GE_TEST_SUPPORT_H

#include "NyError.h"
#include "NyGeContext.h"

#include <random>
#include <vector>

// Installs an error callback that records the codes and returns, for the life of the scope.
class RecordingErrorFunc
{
public:
  RecordingErrorFunc() : m_previous(nyGeErrorFunc)
  {
    codes().clear();
    nyGeErrorFunc = &record;
  }
  ~RecordingErrorFunc() { nyGeErrorFunc = m_previous; }
  static std::vector<NyResult>& codes()
  {
    static std::vector<NyResult> s;
    return s;
  }

private:
  static void record(NyResult code) { codes().push_back(code); }
  NyGeErrorFuncType m_previous;
};

// The code of the NyError that f raises, eOk when it raises none.
template <class F> NyResult codeOf(F f)
{
  try
  {
    f();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

// Uniform doubles in [lo, hi) from a fixed seed, so failures reproduce.
class RandomSource
{
public:
  explicit RandomSource(unsigned int seed = 12345) : m_engine(seed) {}
  double operator()(double lo, double hi)
  {
    return std::uniform_real_distribution<double>(lo, hi)(m_engine);
  }
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }

private:
  std::mt19937 m_engine;
};

#endif

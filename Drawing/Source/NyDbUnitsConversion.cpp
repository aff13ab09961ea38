// NyDbUnitsConversion: metres per unit of every drawing units value.
#include "NyDbUnitsConversion.h"

namespace
{
constexpr double kMetersPerUnit[] = {1.0,
                                     0.0254,
                                     0.3048,
                                     1609.344,
                                     0.001,
                                     0.01,
                                     1.0,
                                     1000.0,
                                     2.54e-08,
                                     2.54e-05,
                                     0.9144,
                                     1e-10,
                                     1e-09,
                                     1e-06,
                                     0.1,
                                     10.0,
                                     100.0,
                                     1e9,
                                     1.49598e11,
                                     9.4605284e15,
                                     3.08568025e16,
                                     0.3048006096012192,
                                     0.0254000508001016,
                                     0.9144018288036575,
                                     1609.3472186944373};
} // namespace

double nyDbUnitsConversion(int from, int to)
{
  if (from < 1 || from > NyDb::kUnitsMax || to < 1 || to > NyDb::kUnitsMax) return 1.0;
  return kMetersPerUnit[from] / kMetersPerUnit[to];
}

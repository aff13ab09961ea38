// NyGeSampleWalk: the arc-length walks over sample points shared by the 3D and 2D curve defaults.
#ifndef NY_GE_SAMPLE_WALK_H
#define NY_GE_SAMPLE_WALK_H

#include "NyArray.h"

// The sum of the distances between consecutive points; 0 with fewer than two.
template <class Point> double nyGeChordLength(const NyArray<Point>& points)
{
  double sum = 0.0;
  for (unsigned int i = 1; i < points.length(); ++i)
    sum += points[i].distanceTo(points[i - 1]);
  return sum;
}

// Walks the samples from the first (forward) or from the last (backward) until the chord length
// passes the given length, and interpolates the parameter there. False, with the walked length
// in walked, when the samples are not that long.
template <class Point>
bool nyGeParamAtChordLength(const NyArray<Point>& points, const NyArray<double>& params,
                            double length, bool forward, double& result, double& walked)
{
  double acc = 0.0;
  const int n = static_cast<int>(points.length());
  if (forward)
  {
    for (int i = 1; i < n; ++i)
    {
      const double next = acc + points[i].distanceTo(points[i - 1]);
      if (next > length)
      {
        result = params[i - 1] + (length - acc) * (params[i] - params[i - 1]) / (next - acc);
        return true;
      }
      acc = next;
    }
  }
  else
  {
    for (int j = n - 2; j >= 0; --j)
    {
      const double next = acc + points[j].distanceTo(points[j + 1]);
      if (next > length)
      {
        result = params[j + 1] - (length - acc) * (params[j + 1] - params[j]) / (next - acc);
        return true;
      }
      acc = next;
    }
  }
  walked = acc;
  return false;
}

#endif

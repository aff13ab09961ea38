// NyGeTriangleSet: volume and closure of triangle sets.
#include "NyGeTriangleSet.h"

#include <cfloat>
#include <map>
#include <utility>
#include <vector>

double nyGeTetrahedronVolume(const NyGePoint3d& pa, const NyGePoint3d& pb, const NyGePoint3d& pc,
                             const NyGePoint3d* reference)
{
  NyGeVector3d a = pa.asVector(), b = pb.asVector(), c = pc.asVector();
  if (reference)
  {
    a -= reference->asVector();
    b -= reference->asVector();
    c -= reference->asVector();
  }
  return (a.x * b.y * c.z - a.x * b.z * c.y - a.y * b.x * c.z + a.y * b.z * c.x + a.z * b.x * c.y -
          a.z * b.y * c.x) /
         6.0;
}

NyGe::ErrorCondition nyGeCalculateVolume(const NyGePoint3dArray& triangles, double& volume,
                                         const NyGePoint3d* reference)
{
  const unsigned int n = triangles.length();
  if (n == 0 || n % 3 != 0) return NyGe::kDegenerateGeometry;
  volume = 0.0;
  for (unsigned int i = 0; i < n; i += 3)
    volume += nyGeTetrahedronVolume(triangles[i], triangles[i + 1], triangles[i + 2], reference);
  return NyGe::kOk;
}

void nyGePointsExtents(const NyGePoint3dArray& points, NyGePoint3d& minPoint, NyGePoint3d& maxPoint)
{
  minPoint.set(DBL_MAX, DBL_MAX, DBL_MAX);
  maxPoint.set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  for (unsigned int i = 0; i < points.length(); ++i)
    for (unsigned int k = 0; k < 3; ++k)
    {
      if (points[i][k] < minPoint[k]) minPoint[k] = points[i][k];
      if (points[i][k] > maxPoint[k]) maxPoint[k] = points[i][k];
    }
}

NyGe::ErrorCondition nyGeIsClosedTriangleSet(const NyGePoint3dArray& triangles, bool& closed,
                                             const NyGeTol& tol)
{
  const unsigned int n = triangles.length();
  if (n == 0 || n % 3 != 0) return NyGe::kDegenerateGeometry;
  const double eqP = tol.equalPoint();
  // Slabs along the longest axis of the box, about 100 points each; the middle 40 % halved.
  NyGePoint3d lo, hi;
  nyGePointsExtents(triangles, lo, hi);
  const double ex = hi.x - lo.x, ey = hi.y - lo.y, ez = hi.z - lo.z;
  const unsigned int axis = (ex >= ey && ex >= ez) ? 0 : (ey >= ez ? 1 : 2);
  const double extent = hi[axis] - lo[axis];
  int k = static_cast<int>(n / 100);
  if (k < 1) k = 1;
  double w = extent / k;
  if (!(w > eqP))
  {
    w = 2 * eqP;
    k = static_cast<int>(extent / w);
    if (k == 0) return NyGe::kDegenerateGeometry;
  }
  std::vector<double> bounds;
  const double base = lo[axis] + eqP;
  for (int i = 0; i < k; ++i)
  {
    if (i > k * 0.5 - k * 0.2 && i < k * 0.5 + k * 0.2) bounds.push_back(base + i * w + w * 0.5);
    bounds.push_back(base + (i + 1) * w);
  }
  std::vector<std::vector<unsigned int>> slabs(bounds.size());
  for (unsigned int i = 0; i < n; ++i)
  {
    const double c = triangles[i][axis];
    size_t s = 0;
    while (s + 1 < bounds.size() && bounds[s] < c)
      ++s;
    slabs[s].push_back(i);
  }
  // Merge coincident vertices, searching back as far as the previous slab. A match that is
  // itself merged leads to its representative, so a vertex shared by many triangles gets one
  // representative.
  std::vector<unsigned int> rep(n);
  std::vector<unsigned int> visited;
  size_t previousSlabStart = 0, slabStart = 0;
  const double e2 = eqP * eqP;
  for (const std::vector<unsigned int>& slab : slabs)
  {
    for (unsigned int i : slab)
    {
      rep[i] = i;
      for (size_t j = visited.size(); j-- > previousSlabStart;)
      {
        const unsigned int other = visited[j];
        if (triangles[i].distanceSqrdTo(triangles[other]) <= e2)
        {
          rep[i] = rep[other];
          break;
        }
      }
      visited.push_back(i);
    }
    previousSlabStart = slabStart;
    slabStart = visited.size();
  }
  std::map<std::pair<unsigned int, unsigned int>, int> edges;
  for (unsigned int t = 0; t < n; t += 3)
  {
    const unsigned int r[3] = {rep[t], rep[t + 1], rep[t + 2]};
    const unsigned int sides[3][2] = {{r[2], r[0]}, {r[0], r[1]}, {r[1], r[2]}};
    for (const auto& s : sides)
      ++edges[s[0] < s[1] ? std::make_pair(s[0], s[1]) : std::make_pair(s[1], s[0])];
  }
  closed = true;
  for (const auto& e : edges)
    if (e.second % 2 != 0) closed = false;
  return NyGe::kOk;
}

// NyGeNurbsKernel: span search, basis functions, knot insertion, splitting, Bezier decomposition
// and degree elevation on flat control nets.
#include "NyGeNurbsKernel.h"

#include <algorithm>
#include <cmath>

namespace NyGeNurbs
{
double binomial(int n, int k)
{
  if (k < 0 || k > n) return 0.0;
  if (k > n - k) k = n - k;
  double r = 1.0;
  for (int i = 1; i <= k; ++i)
    r = r * (n - k + i) / i;
  return r;
}

int findSpan(int degree, const double* knots, int numCtrl, double u, double knotTol)
{
  const int n = numCtrl - 1;
  const double v = u + knotTol;
  if (v >= knots[n + 1]) return n;
  if (v <= knots[degree]) return degree;
  int low = degree, high = n + 1;
  int mid = (low + high) / 2;
  while (v < knots[mid] || v >= knots[mid + 1])
  {
    if (v < knots[mid])
      high = mid;
    else
      low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}

void basisFunctions(int span, double u, int degree, const double* knots, double* values)
{
  std::vector<double> left(degree + 1), right(degree + 1);
  values[0] = 1.0;
  for (int j = 1; j <= degree; ++j)
  {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r)
    {
      const double temp = values[r] / (right[r + 1] + left[j - r]);
      values[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    values[j] = saved;
  }
}

void basisDerivatives(int span, double u, int p, int n, const double* knots, double* ders)
{
  const int w = p + 1;
  std::vector<double> ndu(static_cast<size_t>(w) * w), left(w), right(w);
  std::vector<double> a(static_cast<size_t>(2) * w);
  auto NDU = [&](int i, int j) -> double& { return ndu[static_cast<size_t>(i) * w + j]; };
  auto A = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * w + j]; };
  auto D = [&](int k, int j) -> double& { return ders[static_cast<size_t>(k) * w + j]; };
  NDU(0, 0) = 1.0;
  for (int j = 1; j <= p; ++j)
  {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r)
    {
      NDU(j, r) = right[r + 1] + left[j - r];
      const double temp = NDU(r, j - 1) / NDU(j, r);
      NDU(r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    NDU(j, j) = saved;
  }
  for (int j = 0; j <= p; ++j)
    D(0, j) = NDU(j, p);
  for (int k = 1; k <= n; ++k)
    for (int j = 0; j <= p; ++j)
      D(k, j) = 0.0;
  const int top = std::min(n, p);
  for (int r = 0; r <= p; ++r)
  {
    int s1 = 0, s2 = 1;
    A(0, 0) = 1.0;
    for (int k = 1; k <= top; ++k)
    {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k)
      {
        A(s2, 0) = A(s1, 0) / NDU(pk + 1, rk);
        d = A(s2, 0) * NDU(rk, pk);
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j)
      {
        A(s2, j) = (A(s1, j) - A(s1, j - 1)) / NDU(pk + 1, rk + j);
        d += A(s2, j) * NDU(rk + j, pk);
      }
      if (r <= pk)
      {
        A(s2, k) = -A(s1, k - 1) / NDU(pk + 1, r);
        d += A(s2, k) * NDU(r, pk);
      }
      D(k, r) = d;
      std::swap(s1, s2);
    }
  }
  double f = p;
  for (int k = 1; k <= top; ++k)
  {
    for (int j = 0; j <= p; ++j)
      D(k, j) *= f;
    f *= (p - k);
  }
}

int multiplicity(const double* knots, int numKnots, double u, double tol)
{
  int m = 0;
  for (int i = 0; i < numKnots; ++i)
    if (std::fabs(knots[i] - u) <= tol) ++m;
  return m;
}

void evaluateNet(int degree, const double* knots, const Net& net, double u, int n, double* out,
                 double knotTol)
{
  const int dim = net.dim;
  const int span = findSpan(degree, knots, net.count(), u, knotTol);
  std::vector<double> ders(static_cast<size_t>(n + 1) * (degree + 1));
  basisDerivatives(span, u, degree, n, knots, ders.data());
  std::fill(out, out + static_cast<size_t>(n + 1) * dim, 0.0);
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= degree; ++j)
    {
      const double b = ders[static_cast<size_t>(k) * (degree + 1) + j];
      const double* q = net.point(span - degree + j);
      for (int c = 0; c < dim; ++c)
        out[static_cast<size_t>(k) * dim + c] += b * q[c];
    }
}

void insertKnot(int degree, std::vector<double>& knots, Net& net, double u, int times,
                double knotTol)
{
  if (times <= 0) return;
  const int p = degree, dim = net.dim;
  const int numKnots = static_cast<int>(knots.size());
  // A value within the tolerance of an existing knot repeats that knot exactly.
  int s = 0;
  for (int i = 0; i < numKnots; ++i)
    if (std::fabs(knots[i] - u) <= knotTol)
    {
      u = knots[i];
      ++s;
    }
  const int np = net.count() - 1;
  // The span in the whole knot vector: the last knot not above u (below the last knot). At an
  // unclamped end of the knot range this lies beyond the spans that findSpan answers.
  int k = static_cast<int>(std::upper_bound(knots.begin(), knots.end(), u) - knots.begin()) - 1;
  if (k > numKnots - 2) k = numKnots - 2;
  if (k < p) k = p;
  const int r = times;
  std::vector<double> uq(static_cast<size_t>(numKnots + r));
  for (int i = 0; i <= k; ++i)
    uq[i] = knots[i];
  for (int i = 1; i <= r; ++i)
    uq[k + i] = u;
  for (int i = k + 1; i < numKnots; ++i)
    uq[i + r] = knots[i];
  Net q;
  q.dim = dim;
  q.coords.assign(static_cast<size_t>(np + 1 + r) * dim, 0.0);
  auto copyPoint = [dim](double* to, const double* from) { std::copy(from, from + dim, to); };
  for (int i = 0; i <= k - p; ++i)
    copyPoint(q.point(i), net.point(i));
  for (int i = k - s; i <= np; ++i)
    copyPoint(q.point(i + r), net.point(i));
  Net rw;
  rw.dim = dim;
  rw.coords.resize(static_cast<size_t>(p - s + 1) * dim);
  for (int i = 0; i <= p - s; ++i)
    copyPoint(rw.point(i), net.point(k - p + i));
  int l = k - p;
  for (int j = 1; j <= r; ++j)
  {
    l = k - p + j;
    for (int i = 0; i <= p - j - s; ++i)
    {
      const double alpha = (u - knots[l + i]) / (knots[i + k + 1] - knots[l + i]);
      double* a = rw.point(i);
      const double* b = rw.point(i + 1);
      for (int c = 0; c < dim; ++c)
        a[c] = alpha * b[c] + (1.0 - alpha) * a[c];
    }
    copyPoint(q.point(l), rw.point(0));
    copyPoint(q.point(k + r - j - s), rw.point(p - j - s));
  }
  for (int i = l + 1; i < k - s; ++i)
    copyPoint(q.point(i), rw.point(i - l));
  knots.swap(uq);
  net.coords.swap(q.coords);
}

void decomposeToBezier(int degree, std::vector<double>& knots, Net& net, double knotTol)
{
  const double lo = knots[degree], hi = knots[net.count()];
  // Distinct interior values first: insertion shifts the indices.
  std::vector<double> values;
  for (size_t i = degree + 1; i < knots.size(); ++i)
  {
    const double u = knots[i];
    if (u <= lo + knotTol || u >= hi - knotTol) continue;
    if (values.empty() || u - values.back() > knotTol) values.push_back(u);
  }
  for (double u : values)
  {
    const int s = multiplicity(knots.data(), static_cast<int>(knots.size()), u, knotTol);
    if (s < degree) insertKnot(degree, knots, net, u, degree - s, knotTol);
  }
}

bool split(int degree, const std::vector<double>& knots, const Net& net, double u, double knotTol,
           std::vector<double>& leftKnots, Net& left, std::vector<double>& rightKnots, Net& right)
{
  const int p = degree;
  const int n = net.count();
  if (!(u > knots[p] + knotTol && u < knots[n] - knotTol)) return false;
  std::vector<double> k = knots;
  Net q = net;
  int s = 0;
  for (double v : k)
    if (std::fabs(v - u) <= knotTol)
    {
      u = v;
      ++s;
    }
  if (s < p) insertKnot(p, k, q, u, p - s, knotTol);
  // The first of the p equal knots: the curve passes through point idx - 1 there.
  int idx = 0;
  while (idx < static_cast<int>(k.size()) && k[idx] < u)
    ++idx;
  const int dim = q.dim;
  leftKnots.assign(k.begin(), k.begin() + idx + p);
  leftKnots.push_back(u);
  left.dim = dim;
  left.coords.assign(q.coords.begin(), q.coords.begin() + static_cast<long>(idx) * dim);
  rightKnots.assign(1, u);
  rightKnots.insert(rightKnots.end(), k.begin() + idx, k.end());
  right.dim = dim;
  right.coords.assign(q.coords.begin() + static_cast<long>(idx - 1) * dim, q.coords.end());
  return true;
}

void clamp(int degree, std::vector<double>& knots, Net& net, double knotTol)
{
  const int p = degree;
  const int dim = net.dim;
  // The start: u = knots[p] brought to multiplicity p; the curve there is the point before the
  // first of those knots.
  {
    const double u = knots[p];
    const int s = multiplicity(knots.data(), static_cast<int>(knots.size()), u, knotTol);
    if (s < p + 1)
    {
      if (s < p) insertKnot(p, knots, net, u, p - s, knotTol);
      int idx = 0;
      while (knots[idx] < u && std::fabs(knots[idx] - u) > knotTol)
        ++idx;
      std::vector<double> k(1, u);
      k.insert(k.end(), knots.begin() + idx, knots.end());
      for (int i = 1; i <= p; ++i)
        k[i] = u;
      knots.swap(k);
      net.coords.erase(net.coords.begin(), net.coords.begin() + static_cast<long>(idx - 1) * dim);
    }
  }
  // The end, the same way from the other side.
  {
    const int n = net.count();
    const double u = knots[n];
    const int s = multiplicity(knots.data(), static_cast<int>(knots.size()), u, knotTol);
    if (s < p + 1)
    {
      if (s < p) insertKnot(p, knots, net, u, p - s, knotTol);
      int idx = static_cast<int>(knots.size()) - 1;
      while (knots[idx] > u && std::fabs(knots[idx] - u) > knotTol)
        --idx;
      // idx is the last of the p equal knots; the curve's end is point idx - p.
      std::vector<double> k(knots.begin(), knots.begin() + idx + 1);
      k.push_back(u);
      for (size_t i = k.size() - (p + 1); i < k.size(); ++i)
        k[i] = u;
      const int keep = idx - p + 1;
      knots.swap(k);
      net.coords.resize(static_cast<size_t>(keep) * dim);
    }
  }
}

bool trim(int degree, std::vector<double>& knots, Net& net, double a, double b, double knotTol)
{
  if (b - a <= knotTol) return false;
  const double lo = knots[degree], hi = knots[net.count()];
  if (a < lo - knotTol || b > hi + knotTol) return false;
  std::vector<double> lk, rk;
  Net l, r;
  if (a > lo + knotTol)
  {
    if (!split(degree, knots, net, a, knotTol, lk, l, rk, r)) return false;
    knots.swap(rk);
    net = r;
  }
  if (b < knots[net.count()] - knotTol)
  {
    if (!split(degree, knots, net, b, knotTol, lk, l, rk, r)) return false;
    knots.swap(lk);
    net = l;
  }
  return true;
}

void elevateDegree(int& degree, std::vector<double>& knots, Net& net, int t, double knotTol)
{
  if (t <= 0) return;
  const int p = degree, dim = net.dim;
  const int n = net.count() - 1;
  // Knots within the tolerance are one value: make them equal so that runs are exact.
  std::vector<double> U = knots;
  for (size_t i = 1; i < U.size(); ++i)
    if (std::fabs(U[i] - U[i - 1]) <= knotTol) U[i] = U[i - 1];
  const int m = n + p + 1;
  const int ph = p + t, ph2 = ph / 2;
  std::vector<double> bezalfs(static_cast<size_t>(ph + 1) * (p + 1), 0.0);
  auto BZ = [&](int i, int j) -> double& { return bezalfs[static_cast<size_t>(i) * (p + 1) + j]; };
  BZ(0, 0) = BZ(ph, p) = 1.0;
  for (int i = 1; i <= ph2; ++i)
  {
    const double inv = 1.0 / binomial(ph, i);
    const int mpi = std::min(p, i);
    for (int j = std::max(0, i - t); j <= mpi; ++j)
      BZ(i, j) = inv * binomial(p, j) * binomial(t, i - j);
  }
  for (int i = ph2 + 1; i <= ph - 1; ++i)
  {
    const int mpi = std::min(p, i);
    for (int j = std::max(0, i - t); j <= mpi; ++j)
      BZ(i, j) = BZ(ph - i, p - j);
  }
  // Upper bounds of the outputs: every distinct value gains t knots.
  int distinct = 1;
  for (int i = 1; i <= m; ++i)
    if (U[i] != U[i - 1]) ++distinct;
  const size_t maxKnots = U.size() + static_cast<size_t>(distinct) * t;
  std::vector<double> Uh(maxKnots, 0.0);
  Net Q;
  Q.dim = dim;
  Q.coords.assign(maxKnots * dim, 0.0);
  std::vector<double> bpts(static_cast<size_t>(p + 1) * dim),
      ebpts(static_cast<size_t>(ph + 1) * dim),
      nextbpts(static_cast<size_t>(std::max(p - 1, 1)) * dim), alfs(std::max(p - 1, 1));
  auto P = [&](int i) { return net.point(i); };
  auto B = [&](int i) { return &bpts[static_cast<size_t>(i) * dim]; };
  auto E = [&](int i) { return &ebpts[static_cast<size_t>(i) * dim]; };
  auto NB = [&](int i) { return &nextbpts[static_cast<size_t>(i) * dim]; };
  auto copyPoint = [dim](double* to, const double* from) { std::copy(from, from + dim, to); };
  auto blend = [dim](double* to, double f, const double* x, double g, const double* y)
  {
    for (int c = 0; c < dim; ++c)
      to[c] = f * x[c] + g * y[c];
  };

  int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
  double ua = U[0];
  copyPoint(Q.point(0), P(0));
  for (int i = 0; i <= ph; ++i)
    Uh[i] = ua;
  for (int i = 0; i <= p; ++i)
    copyPoint(B(i), P(i));
  while (b < m)
  {
    int i = b;
    while (b < m && U[b] == U[b + 1])
      ++b;
    const int mul = b - i + 1;
    mh += mul + t;
    const double ub = U[b];
    const int oldr = r;
    r = p - mul;
    const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
    const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
    if (r > 0)
    {
      const double numer = ub - ua;
      for (int k = p; k > mul; --k)
        alfs[k - mul - 1] = numer / (U[a + k] - ua);
      for (int j = 1; j <= r; ++j)
      {
        const int save = r - j, s = mul + j;
        for (int k = p; k >= s; --k)
          blend(B(k), alfs[k - s], B(k), 1.0 - alfs[k - s], B(k - 1));
        copyPoint(NB(save), B(p));
      }
    }
    for (int ii = lbz; ii <= ph; ++ii)
    {
      double* e = E(ii);
      std::fill(e, e + dim, 0.0);
      const int mpi = std::min(p, ii);
      for (int j = std::max(0, ii - t); j <= mpi; ++j)
        for (int c = 0; c < dim; ++c)
          e[c] += BZ(ii, j) * B(j)[c];
    }
    if (oldr > 1)
    {
      int first = kind - 2, last = kind;
      const double den = ub - ua;
      const double bet = (ub - Uh[kind - 1]) / den;
      for (int tr = 1; tr < oldr; ++tr)
      {
        int ii = first, j = last, kj = j - kind + 1;
        while (j - ii > tr)
        {
          if (ii < cind)
          {
            const double alf = (ub - Uh[ii]) / (ua - Uh[ii]);
            blend(Q.point(ii), alf, Q.point(ii), 1.0 - alf, Q.point(ii - 1));
          }
          if (j >= lbz)
          {
            if (j - tr <= kind - ph + oldr)
            {
              const double gam = (ub - Uh[j - tr]) / den;
              blend(E(kj), gam, E(kj), 1.0 - gam, E(kj + 1));
            }
            else
              blend(E(kj), bet, E(kj), 1.0 - bet, E(kj + 1));
          }
          ++ii;
          --j;
          --kj;
        }
        --first;
        ++last;
      }
    }
    if (a != p)
      for (int ii = 0; ii < ph - oldr; ++ii)
      {
        Uh[kind] = ua;
        ++kind;
      }
    for (int j = lbz; j <= rbz; ++j)
    {
      copyPoint(Q.point(cind), E(j));
      ++cind;
    }
    if (b < m)
    {
      for (int j = 0; j < r; ++j)
        copyPoint(B(j), NB(j));
      for (int j = r; j <= p; ++j)
        copyPoint(B(j), P(b - p + j));
      a = b;
      ++b;
      ua = ub;
    }
    else
      for (int ii = 0; ii <= ph; ++ii)
        Uh[kind + ii] = ub;
  }
  const int nh = mh - ph - 1;
  Uh.resize(static_cast<size_t>(nh + ph + 2));
  Q.coords.resize(static_cast<size_t>(nh + 1) * dim);
  knots.swap(Uh);
  net.coords.swap(Q.coords);
  degree = ph;
}
} // namespace NyGeNurbs

// NyGeNurbSurface: definition, tensor-product evaluation and direction properties.
#include "NyGeNurbSurface.h"

#include "NyError.h"
#include "NyGeNurbsKernel.h"

#include <cmath>
#include <vector>

NY_GE_DEFINE_HEAP(NyGeNurbSurfaceImpl)

bool NyGeNurbSurfaceImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kNurbSurface || NyGeSurfaceImpl::isKindOf(kind);
}

void NyGeNurbSurfaceImpl::set(int degreeU, int degreeV, int propsInU, int propsInV,
                              int numControlPointsInU, int numControlPointsInV,
                              const NyGePoint3dArray& points, const NyGeDoubleArray& weights,
                              const NyGeKnotVector& knotsU, const NyGeKnotVector& knotsV,
                              const NyGeTol& tol)
{
  if (numControlPointsInU <= degreeU || numControlPointsInV <= degreeV || degreeU < 1 ||
      degreeV < 1 ||
      points.length() != static_cast<unsigned int>(numControlPointsInU * numControlPointsInV) ||
      (!weights.isEmpty() && weights.length() != points.length()) ||
      knotsU.length() != numControlPointsInU + degreeU + 1 ||
      knotsV.length() != numControlPointsInV + degreeV + 1)
    throw NyError(eInvalidInput);
  m_degreeU = degreeU;
  m_degreeV = degreeV;
  m_propsInU = propsInU;
  m_propsInV = propsInV;
  m_numU = numControlPointsInU;
  m_numV = numControlPointsInV;
  m_controlPoints = points;
  m_weights = weights;
  m_uKnots = knotsU;
  m_vKnots = knotsV;
  m_tol = tol;
  m_uInterval = NyGeInterval(m_uKnots[degreeU], m_uKnots[numControlPointsInU]);
  m_vInterval = NyGeInterval(m_vKnots[degreeV], m_vKnots[numControlPointsInV]);
}

void NyGeNurbSurfaceImpl::getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const
{
  uRange = m_uInterval;
  vRange = m_vInterval;
}

namespace
{
bool closedAlong(int props, const NyGeInterval& range, const NyGeKnotVector& knots, int degree,
                 int count)
{
  if (!(props & NyGeNurbSurfaceImpl::kClosed) || knots.length() == 0) return false;
  const double length = range.isBounded() ? range.upperBound() - range.lowerBound() : -1.0;
  return std::fabs(length - (knots[count] - knots[degree])) <= knots.tolerance();
}
} // namespace

bool NyGeNurbSurfaceImpl::isClosedInU(const NyGeTol&) const
{
  return closedAlong(m_propsInU, m_uInterval, m_uKnots, m_degreeU, m_numU);
}

bool NyGeNurbSurfaceImpl::isClosedInV(const NyGeTol&) const
{
  return closedAlong(m_propsInV, m_vInterval, m_vKnots, m_degreeV, m_numV);
}

void NyGeNurbSurfaceImpl::evaluate(const NyGePoint2d& uv, int numDeriv, NyGeVector3d* values,
                                   NyGeVector3d* normal) const
{
  if (!isValid()) throw NyError(eNotInitializedYet);
  const int n = numDeriv < 1 ? (normal ? 1 : 0) : (numDeriv > 2 ? 2 : numDeriv);
  const double ktol = m_uKnots.tolerance();
  const int spanU = NyGeNurbs::findSpan(m_degreeU, m_uKnots.getPtr(), m_numU, uv.x, ktol);
  const int spanV = NyGeNurbs::findSpan(m_degreeV, m_vKnots.getPtr(), m_numV, uv.y, ktol);
  const int pu = m_degreeU + 1, pv = m_degreeV + 1;
  std::vector<double> du(static_cast<size_t>(n + 1) * pu), dv(static_cast<size_t>(n + 1) * pv);
  NyGeNurbs::basisDerivatives(spanU, uv.x, m_degreeU, n, m_uKnots.getPtr(), du.data());
  NyGeNurbs::basisDerivatives(spanV, uv.y, m_degreeV, n, m_vKnots.getPtr(), dv.data());
  // Homogeneous derivatives A[k][l] (coordinates times weight) and the weight's w[k][l].
  NyGeVector3d a[3][3];
  double w[3][3] = {{0}};
  const bool rational = !m_weights.isEmpty();
  for (int k = 0; k <= n; ++k)
    for (int l = 0; k + l <= n; ++l)
      for (int i = 0; i < pu; ++i)
        for (int j = 0; j < pv; ++j)
        {
          const int index = (spanU - m_degreeU + i) * m_numV + (spanV - m_degreeV + j);
          const double wt = rational ? m_weights[index] : 1.0;
          const double b =
              du[static_cast<size_t>(k) * pu + i] * dv[static_cast<size_t>(l) * pv + j];
          a[k][l] += m_controlPoints[index].asVector() * (b * wt);
          w[k][l] += b * wt;
        }
  // S[k][l] = (A[k][l] - sum of the weight's lower-order products) / w[0][0].
  NyGeVector3d s[3][3];
  double w0 = w[0][0];
  if (std::fabs(w0) < 1e-20) w0 = w0 < 0 ? -1e-20 : 1e-20;
  for (int k = 0; k <= n; ++k)
    for (int l = 0; k + l <= n; ++l)
    {
      NyGeVector3d v = a[k][l];
      if (rational)
        for (int i = 0; i <= k; ++i)
          for (int j = 0; j <= l; ++j)
            if (i + j > 0)
              v -= s[k - i][l - j] *
                   (NyGeNurbs::binomial(k, i) * NyGeNurbs::binomial(l, j) * w[i][j]);
      s[k][l] = v / w0;
    }
  if (values)
    for (int k = 0; k <= numDeriv && k <= n; ++k)
      for (int l = 0; k + l <= numDeriv && k + l <= n; ++l)
        values[k * (numDeriv + 1) + l] = s[k][l];
  if (normal) *normal = s[1][0].crossProduct(s[0][1]);
}

bool NyGeNurbSurfaceImpl::computeProps(int& propsInU, int& propsInV, const NyGeTol& tol) const
{
  // Weights that vary along a direction.
  int flagU = 0, flagV = 0;
  if (!m_weights.isEmpty())
  {
    for (int i = 0; i < m_numU && !flagV; ++i)
      for (int j = 1; j < m_numV; ++j)
        if (std::fabs(m_weights[i * m_numV + j] - m_weights[i * m_numV]) > 1e-10)
        {
          flagV = kRational;
          break;
        }
    for (int j = 0; j < m_numV && !flagU; ++j)
      for (int i = 1; i < m_numU; ++i)
        if (std::fabs(m_weights[i * m_numV + j] - m_weights[j]) > 1e-10)
        {
          flagU = kRational;
          break;
        }
  }
  NyGeInterval u, v;
  getEnvelope(u, v);
  if (!u.isBounded() || !v.isBounded()) return false;
  double us[6], vs[6];
  us[0] = u.lowerBound();
  vs[0] = v.lowerBound();
  for (int k = 1; k <= 4; ++k)
  {
    us[k] = us[k - 1] + (u.upperBound() - u.lowerBound()) / 5;
    vs[k] = vs[k - 1] + (v.upperBound() - v.lowerBound()) / 5;
  }
  us[5] = u.upperBound();
  vs[5] = v.upperBound();
  // Closure of one direction: the boundary curves at its two ends coincide at all six samples
  // of the other parameter; smooth when the derivatives across agree in direction.
  auto closure = [&](bool inV) -> int
  {
    bool smooth = true;
    for (int k = 0; k < 6; ++k)
    {
      const NyGePoint2d pa = inV ? NyGePoint2d(us[k], vs[0]) : NyGePoint2d(us[0], vs[k]);
      const NyGePoint2d pb = inV ? NyGePoint2d(us[k], vs[5]) : NyGePoint2d(us[5], vs[k]);
      NyGeVector3dArray da, db;
      const NyGePoint3d a = evalPoint(pa, 1, da), b = evalPoint(pb, 1, db);
      if (!a.isEqualTo(b, tol)) return kOpen;
      // The derivative array holds Su then Sv.
      const NyGeVector3d ta = inV ? da[1] : da[0], tb = inV ? db[1] : db[0];
      if (!(ta.isZeroLength(tol) || tb.isZeroLength(tol) ||
            ta.normal().isEqualTo(tb.normal(), NyGeTol(tol.equalVector(), tol.equalVector()))))
        smooth = false;
    }
    return kClosed | (smooth ? kPeriodic : 0);
  };
  int resultV = flagV | closure(true);
  int resultU = flagU | closure(false);
  // Poles: a boundary curve whose samples all meet its corner point.
  const NyGeTol poleTol(1e-10, 1e-10);
  const NyGePoint3d pa = evalPoint(NyGePoint2d(us[0], vs[0]));
  const NyGePoint3d pb = evalPoint(NyGePoint2d(us[5], vs[5]));
  auto poles = [&](bool inV) -> int
  {
    bool lower = true, upper = true;
    for (int m = 0; m < 6 && (lower || upper); ++m)
    {
      if (lower)
        lower = evalPoint(inV ? NyGePoint2d(us[m], vs[0]) : NyGePoint2d(us[0], vs[m]))
                    .isEqualTo(pa, poleTol);
      if (upper)
        upper = evalPoint(inV ? NyGePoint2d(us[m], vs[5]) : NyGePoint2d(us[5], vs[m]))
                    .isEqualTo(pb, poleTol);
    }
    return lower && upper ? kPolesAtBoth : upper ? kPoleAtMax : lower ? kPoleAtMin : kNoPoles;
  };
  resultV |= poles(true);
  resultU |= poles(false);
  propsInU = resultU;
  propsInV = resultV;
  return true;
}

NyGeNurbSurface::NyGeNurbSurface() : NyGeSurface(new NyGeNurbSurfaceImpl()) {}

NyGeNurbSurface::NyGeNurbSurface(const NyGeNurbSurface& other)
    : NyGeSurface(new NyGeNurbSurfaceImpl(*other.nurbImpl()))
{
}

NyGeNurbSurface::NyGeNurbSurface(int degreeU, int degreeV, int propsInU, int propsInV,
                                 int numControlPointsInU, int numControlPointsInV,
                                 const NyGePoint3dArray& points, const NyGeDoubleArray& weights,
                                 const NyGeKnotVector& knotsU, const NyGeKnotVector& knotsV,
                                 const NyGeTol& tol)
    : NyGeSurface(new NyGeNurbSurfaceImpl())
{
  nurbImpl()->set(degreeU, degreeV, propsInU, propsInV, numControlPointsInU, numControlPointsInV,
                  points, weights, knotsU, knotsV, tol);
}

bool NyGeNurbSurface::computeProps(int& propsInU, int& propsInV, const NyGeTol& tol) const
{
  return nurbImpl()->computeProps(propsInU, propsInV, tol);
}

// NyGeSurfaceCurve2dTo3d: curves on surfaces given in the surface's parameters.
#include "NyGeSurfaceCurve2dTo3d.h"

#include "NyError.h"
#include "NyGeCurve2d.h"
#include "NyGeSurface.h"

NY_GE_DEFINE_HEAP(NyGeSurfaceCurve2dTo3dImpl)

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(const NyGeCurve2d& curve,
                                                       const NyGeSurface& surface)
    : m_curve(static_cast<NyGeCurve2d*>(curve.copy())), m_surface(nullptr)
{
  try
  {
    m_surface = static_cast<NyGeSurface*>(surface.copy());
  }
  catch (...)
  {
    delete m_curve;
    throw;
  }
}

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(NyGeCurve2d* curve, NyGeSurface* surface)
    : m_curve(curve), m_surface(surface)
{
}

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(const NyGeSurfaceCurve2dTo3dImpl& other)
    : NyGeSurfaceCurve2dTo3dImpl(*other.m_curve, *other.m_surface)
{
}

NyGeSurfaceCurve2dTo3dImpl::~NyGeSurfaceCurve2dTo3dImpl()
{
  delete m_curve;
  delete m_surface;
}

bool NyGeSurfaceCurve2dTo3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSurfaceCurve2dTo3d || NyGeCurve3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl& NyGeSurfaceCurve2dTo3dImpl::transformBy(const NyGeMatrix3d& m)
{
  m_surface->transformBy(m);
  return *this;
}

void NyGeSurfaceCurve2dTo3dImpl::getInterval(NyGeInterval& range) const
{
  m_curve->getInterval(range);
}

void NyGeSurfaceCurve2dTo3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  const int n = numDeriv > 2 ? 2 : (numDeriv < 0 ? 0 : numDeriv);
  NyGeVector2dArray d;
  const NyGePoint2d uv = m_curve->evalPoint(parameter, n, d);
  NyGeVector3d s[9];
  m_surface->surfaceImpl()->evaluate(uv, n, s, nullptr);
  values[0].set(s[0].x, s[0].y, s[0].z);
  if (n >= 1)
  {
    // Grid of n + 1 columns: du at n + 1, dv at 1.
    const NyGeVector3d su = s[n + 1], sv = s[1];
    const NyGeVector2d d1 = d[0];
    const NyGeVector3d c1 = su * d1.x + sv * d1.y;
    values[1].set(c1.x, c1.y, c1.z);
    if (n >= 2)
    {
      const NyGeVector3d suu = s[6], suv = s[4], svv = s[2];
      const NyGeVector2d d2 = d[1];
      const NyGeVector3d c2 = suu * (d1.x * d1.x) + suv * (2 * d1.x * d1.y) + svv * (d1.y * d1.y) +
                              su * d2.x + sv * d2.y;
      values[2].set(c2.x, c2.y, c2.z);
    }
  }
  for (int i = n + 1; i <= numDeriv; ++i)
    values[i].set(0, 0, 0);
}

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d(const NyGeCurve2d& curve, const NyGeSurface& surface)
    : NyGeCurve3d(new NyGeSurfaceCurve2dTo3dImpl(curve, surface))
{
}

namespace
{
NyGeSurfaceCurve2dTo3dImpl* makeImpl(NyGeCurve2d* curve, NyGeSurface* surface, int flags)
{
  if (!curve || !surface) throw NyError(eNullPtr);
  const bool ownsCurve = (flags & 3) == 2, ownsSurface = (flags & 12) == 8;
  if (ownsCurve && ownsSurface) return new NyGeSurfaceCurve2dTo3dImpl(curve, surface);
  NyGeSurfaceCurve2dTo3dImpl* impl = new NyGeSurfaceCurve2dTo3dImpl(*curve, *surface);
  // Handles taken over but not kept are dropped.
  if (ownsCurve) delete curve;
  if (ownsSurface) delete surface;
  return impl;
}
} // namespace

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d(NyGeCurve2d* curve, NyGeSurface* surface, int flags)
    : NyGeCurve3d(makeImpl(curve, surface, flags))
{
}

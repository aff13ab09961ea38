// NyGeSurfaceCurve2dTo3d: the 3D curve traced on a surface by a 2D curve in its parameter space:
// handle and implementation. Its parameter interval is the 2D curve's.
#ifndef NY_GE_SURFACE_CURVE_2D_TO_3D_H
#define NY_GE_SURFACE_CURVE_2D_TO_3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"

class NyGeSurface;

class NyGeSurfaceCurve2dTo3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeSurfaceCurve2dTo3dImpl)
public:
  // Keeps its own copies of both.
  NyGeSurfaceCurve2dTo3dImpl(const NyGeCurve2d& curve, const NyGeSurface& surface);
  // Takes ownership of both (neither may be null).
  NyGeSurfaceCurve2dTo3dImpl(NyGeCurve2d* curve, NyGeSurface* surface);
  NyGeSurfaceCurve2dTo3dImpl(const NyGeSurfaceCurve2dTo3dImpl& other);
  ~NyGeSurfaceCurve2dTo3dImpl() override;
  NyGeSurfaceCurve2dTo3dImpl& operator=(const NyGeSurfaceCurve2dTo3dImpl&) = delete;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSurfaceCurve2dTo3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeSurfaceCurve2dTo3dImpl(*this); }
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  // The point and at most two derivatives, by the chain rule through the surface.
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;

  const NyGeCurve2d* curve() const { return m_curve; }
  const NyGeSurface* surface() const { return m_surface; }

private:
  NyGeCurve2d* m_curve;
  NyGeSurface* m_surface;
};

class NyGeSurfaceCurve2dTo3d : public NyGeCurve3d
{
public:
  NyGeSurfaceCurve2dTo3d(const NyGeCurve2d& curve, const NyGeSurface& surface);
  // flags 10 (bits 0-1 value 2: owns the curve, bits 2-3 value 8: owns the surface) take both
  // handles over; otherwise they are copied. A null handle raises NyError(eNullPtr).
  NyGeSurfaceCurve2dTo3d(NyGeCurve2d* curve, NyGeSurface* surface, int flags);
  NyGeSurfaceCurve2dTo3d(const NyGeSurfaceCurve2dTo3d& other) = default;
};

#endif

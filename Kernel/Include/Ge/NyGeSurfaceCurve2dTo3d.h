// NyGeSurfaceCurve2dTo3d: the 3D curve t -> S(c(t)) traced on a surface S by a 2D curve c drawn
// in the surface's (u, v) parameter space: handle and implementation. Its parameter and
// interval are the 2D curve's; evaluation composes the two, and points are found back through
// the surface's parameters, shifted by whole periods on periodic surfaces.
#ifndef NY_GE_SURFACE_CURVE_2D_TO_3D_H
#define NY_GE_SURFACE_CURVE_2D_TO_3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeHandleOps.h"

class NyGeSurface;

class NyGeSurfaceCurve2dTo3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeSurfaceCurve2dTo3dImpl)
public:
  // Ownership of the flag constructor: bits 0-1 for the 2D curve, bits 2-3 for the surface.
  enum
  {
    kCopyCurve = 1,
    kTakeCurve = 2,
    kReferCurve = 3,
    kCopySurface = 4,
    kTakeSurface = 8,
    kReferSurface = 12
  };

  // Neither curve nor surface.
  NyGeSurfaceCurve2dTo3dImpl() = default;
  // Owned copies of both.
  NyGeSurfaceCurve2dTo3dImpl(const NyGeCurve2d& curve, const NyGeSurface& surface);
  // Per the flags above. A null curve or surface raises NyError(eNullPtr), an ownership value
  // outside the table NyError(eInvalidInput); what was handed over (take) is deleted then.
  NyGeSurfaceCurve2dTo3dImpl(NyGeCurve2d* curve, NyGeSurface* surface, int flags);
  // Always owned copies of the other's parts, whatever it owns.
  NyGeSurfaceCurve2dTo3dImpl(const NyGeSurfaceCurve2dTo3dImpl& other);
  NyGeSurfaceCurve2dTo3dImpl& operator=(const NyGeSurfaceCurve2dTo3dImpl& other);
  ~NyGeSurfaceCurve2dTo3dImpl() override;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSurfaceCurve2dTo3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeSurfaceCurve2dTo3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // Moves the surface only (a referenced surface is changed in place); the 2D curve stays.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeCurve3dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  // The surface's extents over the uv box of the 2D curve's extents over the range: the patch
  // under the curve, not the curve alone. NyError(eNullObjectPointer) without curve or surface,
  // NyError(eInvalidInput) for empty 2D extents.
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  using NyGeCurve3dImpl::isOn;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
            const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  using NyGeCurve3dImpl::isDegenerate;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  // The point and up to three derivatives by the chain rule through the surface.
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  // A tolerance of magnitude at most 1e-10 is replaced by defaultApproxEps().
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  const NyGeCurve2d* uvcurve() const { return m_uvcurve; }
  const NyGeSurface* surface() const { return m_surface; }
  bool ownsUvcurve() const { return m_ownsUvcurve; }
  bool ownsSurface() const { return m_ownsSurface; }
  // The box of the points sampled over a bounded interval; the empty box otherwise.
  NyGeExtents3d sampledExtents() const;
  // A hundredth of the largest side of the box of ten sample points, at least 5e-10.
  double defaultApproxEps() const;

private:
  void release();
  // The parameter of the point, within the range when one is given, and whether it lies on
  // the curve.
  double searchParam(const NyGePoint3d& point, const NyGeInterval* range, bool* onCurve,
                     const NyGeTol& tol) const;

  NyGeCurve2d* m_uvcurve = nullptr;
  bool m_ownsUvcurve = false;
  NyGeSurface* m_surface = nullptr;
  bool m_ownsSurface = false;
};

class NyGeSurfaceCurve2dTo3d : public NyGeCurve3d
{
public:
  enum
  {
    kCopyCurve = NyGeSurfaceCurve2dTo3dImpl::kCopyCurve,
    kTakeCurve = NyGeSurfaceCurve2dTo3dImpl::kTakeCurve,
    kReferCurve = NyGeSurfaceCurve2dTo3dImpl::kReferCurve,
    kCopySurface = NyGeSurfaceCurve2dTo3dImpl::kCopySurface,
    kTakeSurface = NyGeSurfaceCurve2dTo3dImpl::kTakeSurface,
    kReferSurface = NyGeSurfaceCurve2dTo3dImpl::kReferSurface
  };

  NyGeSurfaceCurve2dTo3d();
  NyGeSurfaceCurve2dTo3d(const NyGeCurve2d& curve, const NyGeSurface& surface);
  NyGeSurfaceCurve2dTo3d(NyGeCurve2d* curve, NyGeSurface* surface, int flags);
  NyGeSurfaceCurve2dTo3d(const NyGeSurfaceCurve2dTo3d& other);
  NyGeSurfaceCurve2dTo3d& operator=(const NyGeSurfaceCurve2dTo3d& other);
  NY_GE_HANDLE_ENTITY_OPS(NyGeSurfaceCurve2dTo3d)

  const NyGeCurve2d* uvcurve() const { return surfaceCurveImpl()->uvcurve(); }
  const NyGeSurface* surface() const { return surfaceCurveImpl()->surface(); }
  NyGeExtents3d sampledExtents() const { return surfaceCurveImpl()->sampledExtents(); }

  NyGeSurfaceCurve2dTo3dImpl* surfaceCurveImpl() const
  {
    return static_cast<NyGeSurfaceCurve2dTo3dImpl*>(m_pImpl);
  }
};

#endif

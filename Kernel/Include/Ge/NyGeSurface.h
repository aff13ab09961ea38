// NyGeSurface: the public handle of every surface, and NyGeSurfaceImpl, the implementation base
// with its computed defaults (parameters and closest points by numeric search, point tests,
// evaluation with derivatives, isoparametric curves).
//
// A concrete surface overrides getEnvelope, isClosedInU, isClosedInV, evaluate and copy. The
// base keeps one flag: whether the normal is to be taken reversed (it never applies it itself).
#ifndef NY_GE_SURFACE_H
#define NY_GE_SURFACE_H

#include "NyGeArrays.h"
#include "NyGeEntity3d.h"
#include "NyGeExtents3d.h"
#include "NyGeHeap.h"
#include "NyGeInterval.h"
#include "NyGeUvBox.h"

class NyGeCurve3d;
class NyGePointOnSurface;
class NyGeSurface;

class NyGeSurfaceImpl : public NyGeEntity3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeSurfaceImpl)
public:
  NyGeSurfaceImpl() = default;
  NyGeSurfaceImpl(const NyGeSurfaceImpl&) = default;
  NyGeSurfaceImpl& operator=(const NyGeSurfaceImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSurface; }
  NyGeEntity3dImpl* copy() const override;
  bool isOn(const NyGeEntity3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const override;

  virtual bool isNormalOppositeToParameters() const;
  virtual NyGePoint2d paramOf(const NyGeSurface& owner, const NyGePoint3d& point,
                              const NyGeTol& tol) const;
  virtual NyGePoint2d paramOf(const NyGeSurface& owner, const NyGePoint3d& point,
                              const NyGeUvBox* range, const NyGeTol& tol) const;
  virtual bool isOn(const NyGePoint2d& uv, const NyGeTol& tol) const;
  virtual bool isOn(const NyGeSurface& owner, const NyGePoint3d& point, NyGePoint2d& uv,
                    const NyGeTol& tol) const;
  virtual NyGePoint3d closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                     NyGePoint2d* uv, const NyGeUvBox* range,
                                     const NyGeTol& tol) const;
  virtual NyGePoint3d closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                     const NyGeTol& tol) const;
  virtual void getClosestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                 NyGePointOnSurface& pointOnSurface, const NyGeTol& tol) const;
  virtual double distanceTo(const NyGeSurface& owner, const NyGePoint3d& point,
                            const NyGeTol& tol) const;
  virtual bool isNormalReversed() const { return m_isNormalReversed; }
  virtual NyGeSurfaceImpl& reverseNormal();
  virtual void getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const;
  virtual bool isClosedInU(const NyGeTol& tol) const;
  virtual bool isClosedInV(const NyGeTol& tol) const;
  virtual NyGePoint3d evalPoint(const NyGePoint2d& uv) const;
  virtual NyGePoint3d evalPoint(const NyGePoint2d& uv, int numDeriv,
                                NyGeVector3dArray& derivatives) const;
  virtual NyGePoint3d evalPoint(const NyGePoint2d& uv, int numDeriv, NyGeVector3dArray& derivatives,
                                NyGeVector3d& normal) const;
  // values: an (n + 1) x (n + 1) grid, entry i * (n + 1) + j for i derivatives in u and j in v
  // (only i + j <= n written); either output may be null.
  virtual void evaluate(const NyGePoint2d& uv, int numDeriv, NyGeVector3d* values,
                        NyGeVector3d* normal) const;
  virtual NyGeExtents3d getGeomExtents(const NyGeUvBox& range, const NyGeMatrix3d* transform) const;
  virtual bool isOn(const NyGeSurface& owner, const NyGePoint3d& point, const NyGeTol& tol) const;
  virtual bool closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                              NyGePoint3d& result, const NyGeTol& tol) const;
  virtual void setEnvelope(const NyGeInterval& uRange, const NyGeInterval& vRange);
  // A new curve of constant u (or v) over the range, owned by the caller; null when none.
  virtual NyGeCurve3d* makeIsoparamCurve(bool byU, const NyGeInterval& range,
                                         double parameter) const;
  virtual bool getCollapsedIsolines(const NyGeSurface& owner, NyGeDoubleArray* uValues,
                                    NyGeDoubleArray* vValues, NyGePoint3dArray* uPoints,
                                    NyGePoint3dArray* vPoints, double tol) const;

  void getEnvelope(NyGeUvBox& box) const { getEnvelope(box.u, box.v); }

protected:
  bool m_isNormalReversed = false;
};

class NyGeSurface : public NyGeEntity3d
{
public:
  explicit NyGeSurface(NyGeSurfaceImpl* impl) : NyGeEntity3d(impl) {}
  NyGeSurface(const NyGeSurface& other) = default;
  // Both plain surfaces: the flag only; otherwise a copy of the other's implementation.
  NyGeSurface& operator=(const NyGeSurface& other);

  bool isNormalReversed() const;
  NyGeSurface& reverseNormal();
  bool isNormalOppositeToParameters() const;
  NyGePoint2d paramOf(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint2d paramOf(const NyGePoint3d& point, const NyGeUvBox* range,
                      const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGePoint3d& point, NyGePoint2d* uv, const NyGeUvBox* range,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  bool closestPointTo(const NyGePoint3d& point, NyGePoint3d& result, const NyGeTol& tol) const;
  void getClosestPointTo(const NyGePoint3d& point, NyGePointOnSurface& pointOnSurface,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  double distanceTo(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  using NyGeEntity3d::isOn;
  bool isOn(const NyGePoint3d& point, NyGePoint2d& uv, const NyGeTol& tol = nyGeDefaultTol) const;
  void getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const;
  void getEnvelope(NyGeUvBox& box) const;
  void setEnvelope(const NyGeInterval& uRange, const NyGeInterval& vRange);
  bool isClosedInU(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isClosedInV(const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d evalPoint(const NyGePoint2d& uv) const;
  NyGePoint3d evalPoint(const NyGePoint2d& uv, int numDeriv, NyGeVector3dArray& derivatives) const;
  NyGePoint3d evalPoint(const NyGePoint2d& uv, int numDeriv, NyGeVector3dArray& derivatives,
                        NyGeVector3d& normal) const;
  NyGeExtents3d getGeomExtents(const NyGeUvBox& range,
                               const NyGeMatrix3d* transform = nullptr) const;
  NyGeCurve3d* makeIsoparamCurve(bool byU, const NyGeInterval& range, double parameter) const;
  NyGeCurve3d* makeIsoparamCurve(bool byU, double parameter) const;
  bool getCollapsedIsolines(NyGeDoubleArray* uValues, NyGeDoubleArray* vValues,
                            NyGePoint3dArray* uPoints, NyGePoint3dArray* vPoints, double tol) const;

  NyGeSurfaceImpl* surfaceImpl() const { return static_cast<NyGeSurfaceImpl*>(m_pImpl); }

protected:
  NyGeSurface() = default;
};

// A point on a surface: the surface (referred to, not owned) and a uv parameter.
class NyGePointOnSurface
{
public:
  NyGePointOnSurface() = default;
  NyGePointOnSurface& setSurface(const NyGeSurface& surface)
  {
    m_surface = &surface;
    return *this;
  }
  const NyGeSurface* surface() const { return m_surface; }
  NyGePointOnSurface& setParameter(const NyGePoint2d& uv)
  {
    m_param = uv;
    return *this;
  }
  NyGePoint2d parameter() const { return m_param; }
  // eNotInitializedYet through the error callback while no surface is set.
  NyGePoint3d point() const;

private:
  const NyGeSurface* m_surface = nullptr;
  NyGePoint2d m_param;
};

#endif

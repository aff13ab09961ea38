// NyGeOffsetCurve3d: the curve at a constant signed distance from a base curve within the planes
// normal to a fixed vector: handle and implementation. Its parameter is the base curve's.
//
// The offset direction at t is normal x C'(t): for a curve along +X in the XY plane with the
// normal +Z a positive distance moves it towards +Y. The base curve is either an owned copy or
// the caller's curve, which must outlive the offset curve. setNormal stores the vector as given,
// so a non-unit normal scales the offset by its length.
#ifndef NY_GE_OFFSET_CURVE3D_H
#define NY_GE_OFFSET_CURVE3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeHandleOps.h"
#include "NyGeMatrix3d.h"

class NyGeOffsetCurve3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeOffsetCurve3dImpl)
public:
  NyGeOffsetCurve3dImpl() = default;
  NyGeOffsetCurve3dImpl(const NyGeCurve3d& baseCurve, const NyGeVector3d& normal,
                        double offsetDistance, bool makeCopy);
  NyGeOffsetCurve3dImpl(const NyGeOffsetCurve3dImpl& other);
  ~NyGeOffsetCurve3dImpl() override;
  // An owned base curve is copied, a referenced one shared.
  NyGeOffsetCurve3dImpl& operator=(const NyGeOffsetCurve3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kOffsetCurve3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeOffsetCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // A uniform scale with rotation, reflection and move only; other matrices change nothing.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeCurve3dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  // The point and up to three derivatives, exact from the base curve's derivatives.
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  // The base curve's sample parameters, evaluated on the offset.
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;

  const NyGeCurve3d* baseCurve() const { return m_base; }
  NyGeVector3d normal() const { return m_normal; }
  double offsetDistance() const { return m_offset; }
  bool paramReversed() const { return m_paramReversed; }
  NyGeMatrix3d transformation() const { return m_transformation; }
  NyGeOffsetCurve3dImpl& setBaseCurve(const NyGeCurve3d& curve, bool makeCopy);
  NyGeOffsetCurve3dImpl& setNormal(const NyGeVector3d& normal);
  NyGeOffsetCurve3dImpl& setOffsetDistance(double distance);
  void setParamReversed(bool reversed) { m_paramReversed = reversed; }
  void setTransformation(const NyGeMatrix3d& m) { m_transformation = m; }

private:
  // A referenced base curve becomes an owned copy before it is changed.
  void makeBaseCurvePrivate();
  void releaseBase();

  NyGeMatrix3d m_transformation;
  NyGeCurve3d* m_base = nullptr;
  bool m_ownsBase = true;
  NyGeVector3d m_normal;
  double m_offset = 0.0;
  NyGeInterval m_interval;
  bool m_paramReversed = false;
};

class NyGeOffsetCurve3d : public NyGeCurve3d
{
public:
  NyGeOffsetCurve3d();
  // The normal is normalised (a zero vector reports eInvalidInput); the interval is the base
  // curve's.
  NyGeOffsetCurve3d(const NyGeCurve3d& baseCurve, const NyGeVector3d& normal, double offsetDistance,
                    bool makeCopy = true);
  NyGeOffsetCurve3d(const NyGeOffsetCurve3d& other);
  NyGeOffsetCurve3d& operator=(const NyGeOffsetCurve3d& other);
  NY_GE_HANDLE_ENTITY_OPS(NyGeOffsetCurve3d)

  const NyGeCurve3d* baseCurve() const { return offsetImpl()->baseCurve(); }
  NyGeVector3d normal() const { return offsetImpl()->normal(); }
  double offsetDistance() const { return offsetImpl()->offsetDistance(); }
  bool paramReversed() const { return offsetImpl()->paramReversed(); }
  NyGeMatrix3d transformation() const { return offsetImpl()->transformation(); }
  NyGeOffsetCurve3d& setBaseCurve(const NyGeCurve3d& curve, bool makeCopy = true);
  NyGeOffsetCurve3d& setNormal(const NyGeVector3d& normal);
  NyGeOffsetCurve3d& setOffsetDistance(double distance);

  NyGeOffsetCurve3dImpl* offsetImpl() const { return static_cast<NyGeOffsetCurve3dImpl*>(m_pImpl); }
};

#endif

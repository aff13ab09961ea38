// NyGeExternalCurve3d: a wrapper around a curve this library does not represent itself, reached
// through NyIGeExternalCurve3d (an outside modelling kernel's curve), or around one of the
// library's own curves: handle, implementation and the interface.
//
// The stored definition kind says what the wrapped pointer is: 0 and 5 an NyIGeExternalCurve3d
// (only 5 may be transformed), 1 an NyGeCurve3d, 3 nothing. Operations pass to the wrapped
// curve; what the stored kind cannot serve is refused with NyError(eNotImplementedYet).
#ifndef NY_GE_EXTERNAL_CURVE3D_H
#define NY_GE_EXTERNAL_CURVE3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeHandleOps.h"

class NyGePointOnCurve3d;

// The curve of an outside modelling kernel as the geometry library sees it.
class NyIGeExternalCurve3d
{
public:
  virtual ~NyIGeExternalCurve3d() = default;

  virtual bool shapeQuery1() const = 0;
  virtual bool shapeQuery2() const = 0;
  virtual bool shapeQuery3() const = 0;
  virtual bool shapeQuery4() const = 0;
  virtual bool shapeQuery5() const = 0;
  virtual bool shapeQuery6() const = 0;
  virtual bool shapeQuery7() const { return false; }
  virtual bool hasDefinition() const = 0;
  // A new native copy owned by the caller, when there is one.
  virtual bool getNativeCurve(NyGeCurve3d*& curve) const = 0;
  virtual int definitionKind() const = 0;
  virtual void setDefinition(void* definition, int kind, bool makeCopy) = 0;
  virtual void set(const NyIGeExternalCurve3d& other) = 0;
  virtual bool ownsDefinition() const = 0;
  virtual void takeOwnCopy() = 0;
  virtual void getInterval(NyGeInterval& range) const = 0;
  virtual bool hasStartPoint(NyGePoint3d& point) const = 0;
  virtual bool hasEndPoint(NyGePoint3d& point) const = 0;
  virtual NyGePoint3d evalPoint(double param) const = 0;
  virtual NyGePoint3d evalPoint(double param, int numDeriv,
                                NyGeVector3dArray& derivatives) const = 0;
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray* params) const = 0;
  virtual double paramOf(const NyGePoint3d& point, const NyGeTol& tol) const = 0;
  virtual bool setInterval(const NyGeInterval& range) = 0;
  virtual void reverseParam() = 0;
  // A new object of the same interface, owned by the caller.
  virtual NyIGeExternalCurve3d* copy() const = 0;
  virtual bool isPeriodic(double& period) const = 0;
  virtual void transformBy(const NyGeMatrix3d& m) = 0;
  virtual double length(double fromParam, double toParam, double tol) const = 0;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir,
                               double tol) const = 0;
  virtual NyGePoint3d closestPointTo(const NyGePoint3d& point, const NyGeTol& tol) const = 0;
  virtual NyGePoint3d closestPointTo(const NyGeCurve3d& curve, NyGePoint3d& pointOnOther,
                                     const NyGeTol& tol) const = 0;
  virtual void getClosestPointTo(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                                 const NyGeTol& tol) const = 0;
  virtual void getClosestPointTo(const NyGeCurve3d& curve, NyGePointOnCurve3d& pointOnThis,
                                 NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const = 0;
  virtual void getProjClosestPointTo(const NyGePoint3d& point, const NyGeVector3d& direction,
                                     NyGePointOnCurve3d& pointOnCurve,
                                     const NyGeTol& tol) const = 0;
  virtual void getProjClosestPointTo(const NyGeCurve3d& curve, const NyGeVector3d& direction,
                                     NyGePointOnCurve3d& pointOnThis,
                                     NyGePointOnCurve3d& pointOnOther,
                                     const NyGeTol& tol) const = 0;
  virtual bool getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                              const NyGeTol& tol) const = 0;
  virtual NyGeBoundBlock3d boundBlock() const = 0;
  virtual NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const = 0;
  virtual NyGeBoundBlock3d orthoBoundBlock() const = 0;
  virtual NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const = 0;
  virtual double distanceTo(const NyGeCurve3d& curve, const NyGeTol& tol) const = 0;
  virtual NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                                const NyGeTol& tol) const = 0;
  virtual NyGeEntity3d* orthoProject(const NyGePlane& plane, const NyGeTol& tol) const = 0;
  virtual bool isOn(double param, const NyGeTol& tol) const = 0;
  virtual void getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                                NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves, int extensionType,
                                const NyGeTol& tol) const = 0;
  virtual bool isDegenerate(NyGe::EntityKind& kind, const NyGeTol& tol) const = 0;
  virtual bool isDegenerate(NyGeEntity3d*& entity, const NyGeTol& tol) const = 0;
  virtual void getSplitCurves(double param, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const = 0;
};

class NyGeExternalCurve3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeExternalCurve3dImpl)
public:
  enum
  {
    kExternalInterface = 0,
    kNativeCurve = 1,
    kNoDefinition = 3,
    kTransformableInterface = 5
  };

  NyGeExternalCurve3dImpl() = default;
  NyGeExternalCurve3dImpl(const NyGeExternalCurve3dImpl& other);
  ~NyGeExternalCurve3dImpl() override;
  // Another wrapper's definition: a fresh copy when it owns its curve, the same curve otherwise.
  NyGeExternalCurve3dImpl& operator=(const NyGeExternalCurve3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kExternalCurve3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeExternalCurve3dImpl(*this); }
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeCurve3dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  double distanceTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                    const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::distanceTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                             const NyGeTol& tol) const override;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                             NyGePoint3d& pointOnOther, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                         NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol) const override;
  void getProjClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                             const NyGeVector3d& direction, NyGePointOnCurve3d& pointOnCurve,
                             const NyGeTol& tol) const override;
  void getProjClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                             const NyGeVector3d& direction, NyGePointOnCurve3d& pointOnThis,
                             NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const override;
  bool getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                      const NyGeTol& tol) const override;
  NyGeBoundBlock3d boundBlock() const override;
  NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock3d orthoBoundBlock() const override;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  NyGeEntity3d* orthoProject(const NyGePlane& plane, const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  void getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                        NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves, int extensionType,
                        const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, double tol) const override;
  using NyGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  using NyGeCurve3dImpl::isDegenerate;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  bool isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  NyGePoint3d evalPoint(double parameter) const override;
  NyGePoint3d evalPoint(double parameter, int numDeriv,
                        NyGeVector3dArray& derivatives) const override;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  bool shapeQuery(int which) const;
  bool hasDefinition() const;
  bool getNativeCurve(NyGeCurve3d*& curve) const;
  void getCurveDefinition(void*& definition) const { definition = m_curveDefinition; }
  int definitionKind() const;
  // NyError(eInvalidInput) for a copy of an unknown kind; a native copy that gives nothing
  // raises NyError(eNotImplementedYet).
  void setDefinition(void* definition, int kind, bool makeCopy);
  bool ownsDefinition() const;
  void takeOwnCopy();

private:
  bool isInterface() const
  {
    return m_definitionKind == kExternalInterface || m_definitionKind == kTransformableInterface;
  }
  NyIGeExternalCurve3d* external() const
  {
    return static_cast<NyIGeExternalCurve3d*>(m_curveDefinition);
  }
  NyGeCurve3d* native() const { return static_cast<NyGeCurve3d*>(m_curveDefinition); }
  void release();

  void* m_curveDefinition = nullptr;
  int m_definitionKind = kNoDefinition;
  bool m_ownsDefinition = false;
};

class NyGeExternalCurve3d : public NyGeCurve3d
{
public:
  NyGeExternalCurve3d();
  NyGeExternalCurve3d(void* definition, int kind, bool makeCopy = true);
  NyGeExternalCurve3d(const NyGeExternalCurve3d& other);
  NyGeExternalCurve3d& operator=(const NyGeExternalCurve3d& other);
  NY_GE_HANDLE_ENTITY_OPS(NyGeExternalCurve3d)

  bool shapeQuery1() const { return externalImpl()->shapeQuery(1); }
  bool shapeQuery2() const { return externalImpl()->shapeQuery(2); }
  bool shapeQuery3() const { return externalImpl()->shapeQuery(3); }
  bool shapeQuery4() const { return externalImpl()->shapeQuery(4); }
  bool shapeQuery5() const { return externalImpl()->shapeQuery(5); }
  bool shapeQuery6() const { return externalImpl()->shapeQuery(6); }
  bool hasDefinition() const { return externalImpl()->hasDefinition(); }
  bool getNativeCurve(NyGeCurve3d*& curve) const { return externalImpl()->getNativeCurve(curve); }
  void getCurveDefinition(void*& definition) const
  {
    externalImpl()->getCurveDefinition(definition);
  }
  int definitionKind() const { return externalImpl()->definitionKind(); }
  bool ownsDefinition() const { return externalImpl()->ownsDefinition(); }
  NyGeExternalCurve3d& takeOwnCopy();

  NyGeExternalCurve3dImpl* externalImpl() const
  {
    return static_cast<NyGeExternalCurve3dImpl*>(m_pImpl);
  }
};

#endif

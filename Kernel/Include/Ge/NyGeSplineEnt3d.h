// NyGeSplineEnt3d: the public handle of 3D curves defined by control points over a knot vector,
// and NyGeSplineEnt3dImpl, their implementation base.
//
// The base keeps the knots, the parameter interval and the periodic flag, and answers what
// follows from them; what needs control points or weights is left to the derived curves (NURBS,
// polylines), and the base reports it as not implemented.
#ifndef NY_GE_SPLINE_ENT3D_H
#define NY_GE_SPLINE_ENT3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeKnotVector.h"

class NyGeSplineEnt3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeSplineEnt3dImpl)
public:
  // No knots (tolerance 1e-9), an unbounded interval, not periodic.
  NyGeSplineEnt3dImpl() : m_knotVector(1e-9), m_isPeriodic(false) {}
  NyGeSplineEnt3dImpl(const NyGeSplineEnt3dImpl& other) : NyGeCurve3dImpl(other), m_knotVector(1e-9)
  {
    *this = other;
  }
  NyGeSplineEnt3dImpl& operator=(const NyGeSplineEnt3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSplineEnt3d; }
  NyGeEntity3dImpl* copy() const override;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const override;
  bool isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;

  virtual bool isRational() const;
  virtual int degree() const;
  virtual int order() const { return degree() + 1; }
  virtual int numKnots() const { return m_knotVector.length(); }
  virtual const NyGeKnotVector& knots() const { return m_knotVector; }
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const NyGeTol& tol) const;
  // The stored bounds of the interval, whether or not it is bounded.
  virtual double startParam() const { return m_interval.lowerBound(); }
  virtual double endParam() const { return m_interval.upperBound(); }
  virtual NyGePoint3d startPoint() const { return evalPoint(startParam()); }
  virtual NyGePoint3d endPoint() const { return evalPoint(endParam()); }
  double rangeStartFromKnots() const;
  double rangeEndFromKnots() const;
  virtual bool hasFitData() const;
  // NyError_InvalidIndex outside 0 .. numKnots - 1.
  virtual double knotAt(int index) const;
  virtual NyGeSplineEnt3dImpl& setKnotAt(int index, double value);
  virtual NyGePoint3d controlPointAt(int index) const;
  virtual NyGeSplineEnt3dImpl& setControlPointAt(int index, const NyGePoint3d& point);

  bool periodicFlag() const { return m_isPeriodic; }
  void setPeriodicFlag(bool periodic) { m_isPeriodic = periodic; }

  NyGeKnotVector m_knotVector;
  NyGeInterval m_interval;
  bool m_isPeriodic;
};

class NyGeSplineEnt3d : public NyGeCurve3d
{
public:
  NyGeSplineEnt3d& operator=(const NyGeSplineEnt3d& other);

  bool isRational() const { return splineImpl()->isRational(); }
  int degree() const { return splineImpl()->degree(); }
  int order() const { return splineImpl()->order(); }
  int numKnots() const { return splineImpl()->numKnots(); }
  const NyGeKnotVector& knots() const { return splineImpl()->knots(); }
  int numControlPoints() const { return splineImpl()->numControlPoints(); }
  int continuityAtKnot(int index, const NyGeTol& tol = nyGeDefaultTol) const
  {
    return splineImpl()->continuityAtKnot(index, tol);
  }
  double startParam() const { return splineImpl()->startParam(); }
  double endParam() const { return splineImpl()->endParam(); }
  NyGePoint3d startPoint() const { return splineImpl()->startPoint(); }
  NyGePoint3d endPoint() const { return splineImpl()->endPoint(); }
  bool hasFitData() const { return splineImpl()->hasFitData(); }
  double knotAt(int index) const { return splineImpl()->knotAt(index); }
  NyGeSplineEnt3d& setKnotAt(int index, double value)
  {
    splineImpl()->setKnotAt(index, value);
    return *this;
  }
  NyGePoint3d controlPointAt(int index) const { return splineImpl()->controlPointAt(index); }
  NyGeSplineEnt3d& setControlPointAt(int index, const NyGePoint3d& point)
  {
    splineImpl()->setControlPointAt(index, point);
    return *this;
  }

  NyGeSplineEnt3dImpl* splineImpl() const { return static_cast<NyGeSplineEnt3dImpl*>(m_pImpl); }

protected:
  NyGeSplineEnt3d() = default;
  explicit NyGeSplineEnt3d(NyGeSplineEnt3dImpl* impl) : NyGeCurve3d(impl) {}
  NyGeSplineEnt3d(const NyGeSplineEnt3d&) = default;
};

#endif

// NyGeSplineEnt2d: the public handle of 2D curves defined by control points over a knot vector
// (polylines, segment chains, NURBS curves), and NyGeSplineEnt2dImpl, their implementation base.
//
// The base keeps the knots, the parameter interval and the periodic flag; what needs control
// points, a degree or fit data belongs to the derived curves and is reported as not implemented
// here.
#ifndef NY_GE_SPLINE_ENT2D_H
#define NY_GE_SPLINE_ENT2D_H

#include "NyGeCurve2d.h"
#include "NyGeKnotVector.h"

class NyGeSplineEnt2dImpl : public NyGeCurve2dImpl
{
public:
  // No knots (tolerance 1e-9), an unbounded interval [0, 0], not periodic.
  NyGeSplineEnt2dImpl() : m_knotVector(1e-9) {}
  NyGeSplineEnt2dImpl(const NyGeSplineEnt2dImpl& other) : NyGeCurve2dImpl(other), m_knotVector(1e-9)
  {
    *this = other;
  }
  // Shares the knot buffer; copies the interval whole and the periodic flag.
  NyGeSplineEnt2dImpl& operator=(const NyGeSplineEnt2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSplineEnt2d; }
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  bool isPeriodic(double& period) const override;
  // The control polygon is a line: its points all lie on the line from the first to the last.
  bool isLinear(NyGeLine2d& line, const NyGeTol& tol) const override;

  virtual bool isRational() const;
  virtual int degree() const;
  int order() const { return degree() + 1; }
  virtual int numKnots() const { return m_knotVector.length(); }
  virtual const NyGeKnotVector& knots() const { return m_knotVector; }
  virtual int numControlPoints() const;
  virtual int continuityAtKnot(int index, const NyGeTol& tol) const;
  // The stored bounds of the interval, whether or not it is bounded.
  virtual double startParam() const { return m_interval.lowerBound(); }
  virtual double endParam() const { return m_interval.upperBound(); }
  virtual NyGePoint2d startPoint() const { return evalPoint(startParam()); }
  virtual NyGePoint2d endPoint() const { return evalPoint(endParam()); }
  virtual bool hasFitData() const;
  // NyError_InvalidIndex outside 0 .. numKnots - 1.
  virtual double knotAt(int index) const;
  virtual NyGeSplineEnt2dImpl& setKnotAt(int index, double value);
  virtual NyGePoint2d controlPointAt(int index) const;
  virtual NyGeSplineEnt2dImpl& setControlPointAt(int index, const NyGePoint2d& point);

  NyGeKnotVector m_knotVector;
  NyGeInterval m_interval;
  bool m_isPeriodic = false;
};

class NyGeSplineEnt2d : public NyGeCurve2d
{
public:
  NyGeSplineEnt2d& operator=(const NyGeSplineEnt2d& other);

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
  NyGePoint2d startPoint() const { return splineImpl()->startPoint(); }
  NyGePoint2d endPoint() const { return splineImpl()->endPoint(); }
  bool hasFitData() const { return splineImpl()->hasFitData(); }
  double knotAt(int index) const { return splineImpl()->knotAt(index); }
  NyGeSplineEnt2d& setKnotAt(int index, double value)
  {
    splineImpl()->setKnotAt(index, value);
    return *this;
  }
  NyGePoint2d controlPointAt(int index) const { return splineImpl()->controlPointAt(index); }
  NyGeSplineEnt2d& setControlPointAt(int index, const NyGePoint2d& point)
  {
    splineImpl()->setControlPointAt(index, point);
    return *this;
  }

  NyGeSplineEnt2dImpl* splineImpl() const { return static_cast<NyGeSplineEnt2dImpl*>(m_pImpl); }

protected:
  NyGeSplineEnt2d() = default;
  explicit NyGeSplineEnt2d(NyGeSplineEnt2dImpl* impl) : NyGeCurve2d(impl) {}
  NyGeSplineEnt2d(const NyGeSplineEnt2d&) = default;
};

#endif

// NyGeCompositeCurve2d: a 2D curve made of a list of component curves (shared between copies of
// the list): handle and implementation with the mapping between composite and component
// parameters.
//
// The composite parameter runs over the components' parameter intervals laid end to end from 0:
// component i covers [offset_i, offset_i + length of its interval].
#ifndef NY_GE_COMPOSITE_CURVE2D_H
#define NY_GE_COMPOSITE_CURVE2D_H

#include "NyGeCurve2d.h"
#include "NySharedPtr.h"

typedef NyArray<NySharedPtr<NyGeCurve2d>> NyGeCurve2dPtrArray;

class NyGeCompositeCurve2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCompositeCurve2dImpl)
public:
  // One segment from (0, 0) to (1, 0).
  NyGeCompositeCurve2dImpl();
  explicit NyGeCompositeCurve2dImpl(const NyGeCurve2dPtrArray& curves);
  NyGeCompositeCurve2dImpl(const NyGeCompositeCurve2dImpl& other) = default;
  NyGeCompositeCurve2dImpl& operator=(const NyGeCompositeCurve2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCompositeCrv2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeCompositeCurve2dImpl(*this); }
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;

  void getCurveList(NyGeCurve2dPtrArray& curves) const { curves = m_curves; }
  const NyGeCurve2dPtrArray& curveList() const { return m_curves; }
  NyGeCompositeCurve2dImpl& setCurveList(const NyGeCurve2dPtrArray& curves);
  // The parameter on the component that holds the composite parameter; index -1 when empty.
  double globalToLocalParam(double param, int& segment) const;
  // eInvalidInput through the error callback (and 0) for an index outside the components.
  double localToGlobalParam(double param, int segment) const;

private:
  void computeOffsets();

  NyGeCurve2dPtrArray m_curves;
  NyArray<double> m_offsets; // composite parameter where each component starts; one more at the end
};

class NyGeCompositeCurve2d : public NyGeCurve2d
{
public:
  NyGeCompositeCurve2d();
  explicit NyGeCompositeCurve2d(const NyGeCurve2dPtrArray& curves);
  NyGeCompositeCurve2d(const NyGeCompositeCurve2d& other);
  // In place when both are composite curves.
  NyGeCompositeCurve2d& operator=(const NyGeCompositeCurve2d& other);

  void getCurveList(NyGeCurve2dPtrArray& curves) const { compositeImpl()->getCurveList(curves); }
  const NyGeCurve2dPtrArray& curveList() const { return compositeImpl()->curveList(); }
  NyGeCompositeCurve2d& setCurveList(const NyGeCurve2dPtrArray& curves);
  double globalToLocalParam(double param, int& segment) const
  {
    return compositeImpl()->globalToLocalParam(param, segment);
  }
  double localToGlobalParam(double param, int segment) const
  {
    return compositeImpl()->localToGlobalParam(param, segment);
  }

  NyGeCompositeCurve2dImpl* compositeImpl() const
  {
    return static_cast<NyGeCompositeCurve2dImpl*>(m_pImpl);
  }
};

#endif

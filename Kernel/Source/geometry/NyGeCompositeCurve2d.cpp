// NyGeCompositeCurve2d: component lists and the mapping between composite and component
// parameters.
#include "NyGeCompositeCurve2d.h"

#include "NyGeLine2d.h"

NY_GE_DEFINE_HEAP(NyGeCompositeCurve2dImpl)

NyGeCompositeCurve2dImpl::NyGeCompositeCurve2dImpl()
{
  NyGeCurve2dPtrArray one;
  one.append(NySharedPtr<NyGeCurve2d>(new NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0))));
  setCurveList(one);
}

NyGeCompositeCurve2dImpl::NyGeCompositeCurve2dImpl(const NyGeCurve2dPtrArray& curves)
{
  setCurveList(curves);
}

NyGeCompositeCurve2dImpl& NyGeCompositeCurve2dImpl::operator=(const NyGeCompositeCurve2dImpl& other)
{
  if (this != &other)
  {
    m_curves = other.m_curves;
    m_offsets = other.m_offsets;
  }
  return *this;
}

bool NyGeCompositeCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCompositeCrv2d || NyGeCurve2dImpl::isKindOf(kind);
}

NyGeCompositeCurve2dImpl& NyGeCompositeCurve2dImpl::setCurveList(const NyGeCurve2dPtrArray& curves)
{
  m_curves = curves;
  computeOffsets();
  return *this;
}

void NyGeCompositeCurve2dImpl::computeOffsets()
{
  m_offsets.clear();
  double offset = 0.0;
  m_offsets.append(offset);
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    NyGeInterval r;
    m_curves[i]->getInterval(r);
    offset += r.isBounded() ? r.upperBound() - r.lowerBound() : 0.0;
    m_offsets.append(offset);
  }
}

void NyGeCompositeCurve2dImpl::getInterval(NyGeInterval& range) const
{
  range.set(0.0, m_offsets[m_offsets.length() - 1]);
}

double NyGeCompositeCurve2dImpl::globalToLocalParam(double param, int& segment) const
{
  const unsigned int n = m_curves.length();
  if (n == 0)
  {
    segment = -1;
    return param;
  }
  unsigned int i = 0;
  while (i + 1 < n && param > m_offsets[i + 1])
    ++i;
  segment = static_cast<int>(i);
  NyGeInterval r;
  m_curves[i]->getInterval(r);
  return r.lowerBound() + (param - m_offsets[i]);
}

double NyGeCompositeCurve2dImpl::localToGlobalParam(double param, int segment) const
{
  if (segment < 0 || static_cast<unsigned int>(segment) >= m_curves.length())
  {
    nyGeErrorFunc(eInvalidInput);
    return 0.0;
  }
  NyGeInterval r;
  m_curves[segment]->getInterval(r);
  return m_offsets[segment] + (param - r.lowerBound());
}

void NyGeCompositeCurve2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  int segment = -1;
  const double local = globalToLocalParam(parameter, segment);
  if (segment < 0 || !values) return;
  m_curves[segment]->curveImpl()->evaluate(local, numDeriv, values);
}

NyGeCompositeCurve2d::NyGeCompositeCurve2d() : NyGeCurve2d(new NyGeCompositeCurve2dImpl()) {}

NyGeCompositeCurve2d::NyGeCompositeCurve2d(const NyGeCurve2dPtrArray& curves)
    : NyGeCurve2d(new NyGeCompositeCurve2dImpl(curves))
{
}

NyGeCompositeCurve2d::NyGeCompositeCurve2d(const NyGeCompositeCurve2d& other) : NyGeCurve2d(other)
{
}

NyGeCompositeCurve2d& NyGeCompositeCurve2d::operator=(const NyGeCompositeCurve2d& other)
{
  if (type() == NyGe::kCompositeCrv2d && other.type() == NyGe::kCompositeCrv2d)
    *compositeImpl() = *other.compositeImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeCompositeCurve2d& NyGeCompositeCurve2d::setCurveList(const NyGeCurve2dPtrArray& curves)
{
  compositeImpl()->setCurveList(curves);
  return *this;
}

// NyGiLinetypeApplierImpl: lays a linetype pattern along a curve by arc length and hands the
// dashes, dots and embedded elements to a receiver.
#include <cmath>

#include "Ge/NyGeCurve3d.h"
#include "Ge/NyGeInterval.h"
#include "Gi/NyGiLinetype.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
const double kTol = 1e-10;
// A finer pattern than this many repetitions is drawn solid.
const NyInt32 kMaxRepetitions = 10000;

// The pattern of one dot that an empty pattern becomes.
const NyGiLinetypeDashArray& singleDotPattern()
{
  static const NyGiLinetypeDashArray g_dot = []
  {
    NyGiLinetypeDashArray dashes;
    dashes.append(NyGiLinetypeDash());
    return dashes;
  }();
  return g_dot;
}
} // namespace

class NyGiLinetypeApplierImpl : public NyGiLinetypeApplier
{
public:
  void setTolerance(double tolerance) override { m_tolerance = tolerance; }
  void setLinetype(const NyGiLinetype& linetype, double scale) override;
  bool apply(const NyGeCurve3d& curve, SegTaker& taker, int mode) override;
  void linetype(NyGiLinetype& linetype) const override { linetype = m_linetype; }
  double scale() const override { return m_scale; }
  void setLinetypeRaw(const NyGiLinetype& linetype, double scale) override
  {
    m_linetype = linetype;
    m_scale = scale;
    m_stats.valid = false;
  }
  double scaledDashSum() const override { return stats().dashSum * m_scale; }
  bool hasPositiveDash() const override
  {
    for (NyUInt32 i = 0; i < m_linetype.dashes.length(); ++i)
      if (m_linetype.dashes[i].length > nyGeDefaultTol.equalPoint()) return true;
    return false;
  }

private:
  struct PatternStats
  {
    bool valid = false;
    double dashSum = 0.0;
    double length = 0.0;
    bool hasBreaks = false;
    bool lengthDiffers = false;
  };

  const PatternStats& stats() const
  {
    if (m_stats.valid) return m_stats;
    PatternStats s;
    const NyGiLinetypeDashArray& d = m_linetype.dashes;
    for (NyUInt32 i = 0; i < d.length(); ++i)
    {
      s.dashSum += std::fabs(d[i].length);
      if (d[i].length < 0.0 || d[i].isEmbedded()) s.hasBreaks = true;
    }
    s.length =
        (m_linetype.flags & NyGiLinetype::kLengthValid) ? m_linetype.patternLength : s.dashSum;
    if (std::fabs(s.length) <= kTol) s.length = s.dashSum;
    s.lengthDiffers = std::fabs(s.length - s.dashSum) > kTol;
    s.valid = true;
    m_stats = s;
    return m_stats;
  }
  double advance(double from, double length) const
  {
    return m_pCurve->paramAtLength(from, length, true, m_tolerance);
  }
  const NyGiLinetypeDash& element(NyUInt32 j) const { return m_linetype.dashes.at(j); }
  int prepare();
  // One pass of the repetitions and the tail; false when the receiver aborted.
  bool walk(double& cur, double end, bool& again);

  NyGiLinetype m_linetype;
  double m_scale = 0.0;
  double m_tolerance = 0.0;
  bool m_fit = false;
  const NyGeCurve3d* m_pCurve = nullptr;
  NyGeInterval m_interval;
  double m_effScale = 0.0;
  NyInt32 m_count = 0;
  double m_offset = 0.0;
  SegTaker* m_pTaker = nullptr;
  mutable PatternStats m_stats;
};

void NyGiLinetypeApplierImpl::setLinetype(const NyGiLinetype& linetype, double scale)
{
  m_linetype = linetype;
  m_scale = scale;
  m_stats.valid = false;
  NyGiLinetypeDashArray& d = m_linetype.dashes;
  if (d.isEmpty())
  {
    d = singleDotPattern();
    m_linetype.flags &= ~NyUInt32(NyGiLinetype::kLengthValid);
    return;
  }
  for (NyUInt32 i = 0; i < d.length(); ++i)
  {
    const NyGiLinetypeDash& e = d[i];
    const bool zeroShape = (e.flags & NyGiLinetypeDash::kShape) && std::fabs(e.length) <= kTol;
    if (e.length >= 0.0 && !zeroShape) return;
  }
  // Only gaps and zero-length shapes: every repetition begins with a dot.
  d.insertAt(0, NyGiLinetypeDash());
  m_linetype.flags &= ~NyUInt32(NyGiLinetype::kLengthValid);
}

int NyGiLinetypeApplierImpl::prepare()
{
  const double lower = m_interval.lowerBound();
  const double upper = m_interval.upperBound();
  const double tol = nyGeDefaultTol.equalPoint();
  if (lower > upper - tol) return 0;
  const PatternStats& s = stats();
  if (!s.hasBreaks) return 0;
  const double l = m_pCurve->length(lower, upper, m_tolerance);
  m_effScale = m_scale;
  m_count = 0;
  const double p = m_scale * s.length;
  if (std::fabs(p) <= kTol || l < p) return 0;
  if (m_fit)
  {
    double n = std::floor(l / p + 0.5);
    if (n == 1.0 && m_linetype.dashes.length() == 2)
      n = 2.0;
    else if (n > kMaxRepetitions)
      return -1;
    m_effScale = l / (p * n) * m_scale;
    m_offset = 0.0;
    m_count = NyInt32(n);
    return 1;
  }
  const double n = std::floor(l / p + tol);
  if (n > kMaxRepetitions) return -1;
  const double h = m_scale * element(0).length;
  if (h > 0.0)
    m_offset = (l - (n * p - h)) / 2.0;
  else if (h == 0.0)
  {
    const double g = std::fabs(m_scale * element(1).length);
    m_offset = -(l - n * p + 2.0 * g) / 2.0;
  }
  else
  {
    // A pattern that starts with a gap: the remainder is left at the end, where the walk's
    // repeat pass lays what fits of one more repetition.
    m_offset = 0.0;
  }
  m_count = NyInt32(n);
  return 1;
}

bool NyGiLinetypeApplierImpl::walk(double& cur, double end, bool& again)
{
  const NyUInt32 k = m_linetype.dashes.length();
  const double s = m_effScale;
  const NyInt32 n = m_count;
  const bool firstIsGap = element(0).length < 0.0;
  again = stats().lengthDiffers && (m_fit || !firstIsGap);
  int counter = 10;
  bool done = false;
  for (NyInt32 i = 0; i < n && !done; ++i)
  {
    for (NyUInt32 j = 0; j < k; ++j)
    {
      if (--counter == 0)
      {
        if (m_pTaker->isAborted()) return false;
        counter = 10;
      }
      const NyGiLinetypeDash& e = element(j);
      double next = cur;
      bool special = false;
      if (i == 0 && j == 0 && m_offset > 0.0)
      {
        next = std::min(advance(cur, m_offset), end);
        m_pTaker->addSegment(cur, next);
        special = true;
      }
      else if (i == n - 1 && j == k - 1 && m_offset < 0.0)
        break;
      else if (i == 0 && j == 1 && m_offset < 0.0)
      {
        next = advance(cur, -m_offset);
        special = true;
      }
      if (!special)
      {
        const double len = s * e.length;
        if (len > 0.0)
        {
          next = std::min(advance(cur, len), end);
          if (!(next > cur + kTol)) next = end;
          if (next > cur) m_pTaker->addSegment(cur, next);
        }
        else if (len < 0.0)
        {
          const double p = advance(cur, -len);
          next = (p > cur + kTol) ? p : end;
        }
        else
        {
          const NyGiLinetypeDash& before = element(j == 0 ? k - 1 : j - 1);
          const bool first = i == 0 && j == 0;
          const bool afterDash = !first && s * before.length > kTol;
          if (!afterDash && !(cur > end + kTol)) m_pTaker->addDot(cur);
        }
      }
      if (e.isEmbedded() && !(next > end))
      {
        NyGiLinetypeDash scaled = e;
        scaled.shapeScale *= s;
        scaled.shapeOffsetX *= s;
        scaled.shapeOffsetY *= s;
        m_pTaker->addElement(scaled, next);
      }
      cur = next;
      if (cur >= end)
      {
        done = true;
        again = false;
        break;
      }
    }
  }
  // The tail shares the remainder with the start.
  if (m_offset > 0.0)
  {
    const double t = std::min(advance(cur, m_offset), end);
    if (t > cur) m_pTaker->addSegment(cur, t);
    cur = t;
  }
  else if (m_offset < 0.0)
  {
    const double t = std::min(advance(cur, -m_offset), end);
    m_pTaker->addDot(t);
    cur = t;
  }
  return true;
}

bool NyGiLinetypeApplierImpl::apply(const NyGeCurve3d& curve, SegTaker& taker, int mode)
{
  curve.getInterval(m_interval);
  if (!m_interval.isBounded()) throw NyError(eDegenerateGeometry);
  m_pCurve = &curve;
  m_pTaker = &taker;
  if (mode == 1)
    m_fit = true;
  else if (mode == 2)
    m_fit = false;
  else if (mode == 0)
    m_fit = curve.isClosed();
  const int prepared = prepare();
  const double lower = m_interval.lowerBound();
  const double upper = m_interval.upperBound();
  if (prepared == 1)
  {
    double cur = lower;
    bool again = true;
    // A declared length longer than the elements keeps the pattern going to the end of the
    // curve; a pass that makes no progress ends the walk.
    while (again)
    {
      const double before = cur;
      if (!walk(cur, upper, again)) break;
      if (cur >= upper || !(cur > before)) break;
    }
    return true;
  }
  if (prepared == -1 || hasPositiveDash())
  {
    if (upper - lower > kTol)
      taker.addSegment(lower, upper);
    else
      taker.addDot(lower);
    return true;
  }
  return false;
}

NY_DEFINE_RTTI_MEMBERS(NyGiLinetypeApplier, NyRxObject)
NyRxObjectPtr NyGiLinetypeApplier::pseudoConstructor()
{
  return NyRxObjectPtr(
      static_cast<NyGiLinetypeApplier*>(new NyRxObjectImpl<NyGiLinetypeApplierImpl>()),
      kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiLinetypeApplier, NyRxObject, &NyGiLinetypeApplier::pseudoConstructor, 0,
                       0, 0, L"", L"", 0)

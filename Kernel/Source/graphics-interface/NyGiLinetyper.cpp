// NyGiLinetyperImpl: the conveyor node that draws curves in their linetype: the linetype
// set-up, the primitives it linetypes, and the pieces the applier hands back (dashes, dots,
// shapes and texts) drawn as ordinary primitives on the destination.
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePolyline3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiLinetype.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiViewport.h"
#include "NyError.h"
#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiLinetypeTraits, NyGiDrawableTraits)
NY_NO_CONS_DEFINE_MEMBERS(NyGiTextStyleTraits, NyGiDrawableTraits)

namespace
{
const double kTol = 1e-10;
const NyUInt32 kResultMask = ~NyUInt32(NyGiLinetyper::kDisabled | NyGiLinetyper::kCacheOn);
} // namespace

class NyGiLinetyperImpl : public NyGiConveyorNodeImpl<NyGiLinetyperImpl, NyGiLinetyper>,
                          public NyGiConveyorGeometry,
                          public NyGiLinetypeApplier::SegTaker
{
public:
  NyGiLinetyperImpl()
  {
    NyRxClass* pClass = NyGiLinetypeApplier::desc();
    if (!pClass) throw NyError(eNotInitializedYet);
    NyRxObjectPtr object = pClass->create();
    NyRxObject* applier = object.get() ? object->queryX(pClass) : nullptr;
    if (!applier) throw NyError(eNotThatKindOfClass);
    m_pApplier.attach(static_cast<NyGiLinetypeApplier*>(applier));
  }

  NyGiConveyorGeometry& effectiveInput()
  {
    NyGiConveyorGeometry* g = linetypedGeometry();
    return g ? *g : *m_pDestGeometry;
  }

  // NyGiLinetyper.
  void setDrawContext(NyGiConveyorContext* drawContext) override { m_pCtx = drawContext; }
  void setDeviation(const NyArray<double>& deviations) override
  {
    m_deviations = deviations;
    m_pDeviation = nullptr;
  }
  void setDeviation(const NyGiDeviation* deviation) override { m_pDeviation = deviation; }
  NyUInt32 setLinetype(NyDbStub* linetypeId, double scale, double minPatternLength) override;
  NyGiLinetypeTraits& linetypeTraits() override { return m_linetypeTraits; }
  void enable() override
  {
    if (!(m_flags & kDisabled)) return;
    m_flags &= ~NyUInt32(kDisabled);
    updateLinks();
  }
  bool isEnabled() const override { return !(m_flags & kDisabled); }
  void disable() override
  {
    if (m_flags & kDisabled) return;
    m_flags |= kDisabled;
    updateLinks();
  }
  void setAnalyticCircles(bool analytic) override { m_analyticCircles = analytic; }
  bool isAnalyticCircles() const override { return m_analyticCircles; }
  void setAnalyticCurves(bool analytic) override { m_analyticCurves = analytic; }
  bool isAnalyticCurves() const override { return m_analyticCurves; }
  NyGiConveyorGeometry* linetypedGeometry() override
  {
    return (m_flags & (kDisabled | kNothingToLinetype)) ? nullptr : this;
  }
  void enableCache() override
  {
    if (m_flags & kCacheOn) return;
    m_flags |= kCacheOn;
    clearCache();
  }
  void disableCache() override
  {
    if (!(m_flags & kCacheOn)) return;
    m_flags &= ~NyUInt32(kCacheOn);
    clearCache();
  }
  bool isCacheEnabled() const override { return (m_flags & kCacheOn) != 0; }
  void clearCache() override
  {
    m_cache.clear();
    m_linetypeId = nullptr;
    m_inputScale = 1.0;
  }

  // The linetype traits a linetype record reports its pattern through.
  double patternLength()
  {
    if (!(m_linetype.flags & NyGiLinetype::kLengthValid))
    {
      double sum = 0.0;
      for (NyUInt32 i = 0; i < m_linetype.dashes.length(); ++i)
        sum += std::fabs(m_linetype.dashes[i].length);
      m_linetype.patternLength = sum;
      m_linetype.flags |= NyGiLinetype::kLengthValid;
    }
    return m_linetype.patternLength;
  }

  // The pieces.
  void addDot(double param) override;
  void addSegment(double fromParam, double toParam) override;
  void addElement(const NyGiLinetypeDash& dash, double param) override;
  bool isAborted() const override { return m_pCtx && m_pCtx->regenAbort(); }

  // The primitives.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override;
  void polylineProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker marker) override;
  void polygonProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override
  {
    if (idle()) return dest().circleProc(center, radius, normal, extrusion);
    NyGeCircArc3d arc(center, normal, radius);
    circleCommon(arc, normal, extrusion, true);
  }
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, const NyGeVector3d* extrusion) override
  {
    if (idle()) return dest().circleProc2(center, radius, normal, startVector, extrusion);
    NyGeCircArc3d arc(center, normal, startVector.normal(), radius, 0.0, 2.0 * M_PI);
    circleCommon(arc, normal, extrusion, true);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* extrusion) override
  {
    if (idle()) return dest().circleProc(a, b, c, extrusion);
    NyGeCircArc3d arc;
    int status = 0;
    arc.set(a, b, c, status);
    if (status != 0)
    {
      const NyGePoint3d pts[4] = {a, b, c, a};
      polylineProc(4, pts, nullptr, extrusion, -1);
      return;
    }
    arc.setAngles(0.0, 2.0 * M_PI);
    circleCommon(arc, arc.normal(), extrusion, true);
  }
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override
  {
    if (idle())
      return dest().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                    extrusion);
    NyGeCircArc3d arc(center, normal, startVector.normal(), radius, 0.0, sweepAngle);
    circleCommon(arc, normal, extrusion, false);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    if (idle()) return dest().circularArcProc(a, b, c, arcType, extrusion);
    NyGeCircArc3d arc;
    int status = 0;
    arc.set(a, b, c, status);
    if (status != 0)
    {
      polylineProc(1, &a, nullptr, extrusion, -1);
      return;
    }
    circleCommon(arc, arc.normal(), extrusion, false);
  }
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    if (idle()) return dest().ellipArcProc(ellipArc, endPointOverrides, arcType, extrusion);
    const NyGeVector3d normal = ellipArc.normal();
    if (m_analyticCurves)
    {
      linetype(ellipArc, &normal, extrusion, curveMode());
      return;
    }
    tessellate(ellipArc, deviation(1, ellipArc.center()), &normal, extrusion);
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    if (idle()) return dest().nurbsProc(nurbs);
    if (m_analyticCurves)
    {
      linetype(nurbs, nullptr, nullptr, curveMode());
      return;
    }
    // The tessellated pieces keep the view's direction as their normal.
    NyGeVector3d normal(0, 0, 1);
    if (m_pCtx) normal = m_pCtx->giViewport().getWorldToEyeTransform().getCsZAxis();
    tessellate(nurbs, deviation(1, NyGePoint3d::originPoint), &normal, nullptr);
  }

  // Passed on unchanged.
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override { dest().xlineProc(a, b); }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override { dest().rayProc(a, b); }
  void xlineProc2(const NyGePoint3d& a, const NyGeVector3d& d) override { dest().xlineProc2(a, d); }
  void rayProc2(const NyGePoint3d& a, const NyGeVector3d& d) override { dest().rayProc2(a, d); }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* v, const NyGiEdgeData* e,
                const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    dest().meshProc(rows, columns, v, e, f, vd);
  }
  void shellProc(NyInt32 nv, const NyGePoint3d* v, NyInt32 fs, const NyInt32* fl,
                 const NyGiEdgeData* e, const NyGiFaceData* f, const NyGiVertexData* vd) override
  {
    dest().shellProc(nv, v, fs, fl, e, f, vd);
  }
  void textProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u,
                const wchar_t* m, NyInt32 l, bool r, const NyGiTextStyle* s,
                const NyGeVector3d* e) override
  {
    dest().textProc(p, d, u, m, l, r, s, e);
  }
  void shapeProc(const NyGePoint3d& p, const NyGeVector3d& d, const NyGeVector3d& u, int n,
                 const NyGiTextStyle* s, const NyGeVector3d* e) override
  {
    dest().shapeProc(p, d, u, n, s, e);
  }
  void rasterImageProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* img, const NyGePoint2d* b, NyUInt32 nb, bool t,
                       double br, double c, double f) override
  {
    dest().rasterImageProc(o, u, v, img, b, nb, t, br, c, f);
  }
  void metafileProc(const NyGePoint3d& o, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* m, bool a, bool b) override
  {
    dest().metafileProc(o, u, v, m, a, b);
  }
  void setExtentsProc(const NyGePoint3d* p, bool t) override { dest().setExtentsProc(p, t); }
  NyInt32 boundingBlockProc(int k, bool f, const NyGePoint3d* p, const NyGeBoundBlock3d* b) override
  {
    return dest().boundingBlockProc(k, f, p, b);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* p, const NyCmEntityColor* c,
                     const NyCmTransparency* t, const NyGeVector3d* nn, const NyGeVector3d* e,
                     const NyGsMarker* m, NyInt32 s) override
  {
    dest().polypointProc(n, p, c, t, nn, e, m, s);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& s, const NyGeVector3d& d) override
  {
    dest().rowOfDotsProc(n, s, d);
  }
  void pointCloudProc(const NyGiPointCloud& c, const NyGiPointCloudFilter* f) override
  {
    dest().pointCloudProc(c, f);
  }
  void edgeProc(const NyGiEdge2dArray& e, const NyGeMatrix3d* x) override { dest().edgeProc(e, x); }

private:
  // The linetype traits face handed to linetype records.
  class LinetypeTraits : public NyStaticRxObject<NyGiLinetypeTraits>
  {
  public:
    explicit LinetypeTraits(NyGiLinetyperImpl& owner) : m_owner(owner) {}
    double patternLength() const override { return m_owner.patternLength(); }
    void dashes(NyGiLinetypeDashArray& dashes) override { dashes = m_owner.m_linetype.dashes; }
    double scale() const override { return m_owner.m_scale; }
    void setDashes(const NyGiLinetypeDashArray& dashes) override
    {
      m_owner.m_linetype.dashes = dashes;
      m_owner.m_linetype.flags &= ~NyUInt32(NyGiLinetype::kLengthValid);
      m_owner.m_linetypeId = nullptr;
    }
    void setScale(double scale) override { m_owner.m_scale = scale; }
    void setPatternLength(double length) override
    {
      m_owner.m_linetype.patternLength = length;
      if (std::fabs(length) > kTol)
        m_owner.m_linetype.flags |= NyGiLinetype::kLengthValid;
      else
        m_owner.m_linetype.flags &= ~NyUInt32(NyGiLinetype::kLengthValid);
    }

  private:
    NyGiLinetyperImpl& m_owner;
  };

  // The text style traits face handed to the style records of embedded texts and shapes.
  class TextStyleTraits : public NyStaticRxObject<NyGiTextStyleTraits>
  {
  public:
    explicit TextStyleTraits(NyGiLinetyperImpl& owner) : m_owner(owner) {}
    void textStyle(NyGiTextStyle& style) const override { style = m_owner.m_loadedStyle; }
    void setTextStyle(const NyGiTextStyle& style) override { m_owner.m_loadedStyle = style; }

  private:
    NyGiLinetyperImpl& m_owner;
  };

  struct CacheEntry
  {
    NyUInt32 flags = 0;
    double scaleRatio = 1.0;
    NyGiLinetype nodePattern;
    NyGiLinetype applierPattern;
  };

  NyGiConveyorGeometry& dest() const { return *m_pDestGeometry; }
  bool idle() const { return (m_flags & kNothingToLinetype) != 0; }
  double deviation(int kind, const NyGePoint3d& point) const
  {
    if (m_pDeviation) return m_pDeviation->deviation(kind, point);
    return NyUInt32(kind) < m_deviations.length() ? m_deviations[NyUInt32(kind)] : 0.0;
  }
  // The applier's mode for polylines and for curves.
  int polylineMode() const { return (m_fitMode == 2 && (m_flags & kScaleToFit)) ? 1 : m_fitMode; }
  int curveMode() const { return m_fitMode == 2 ? int((m_flags >> 20) & 1) : m_fitMode; }
  bool loadLinetype(NyDbStub* linetypeId);
  bool linetype(const NyGeCurve3d& curve, const NyGeVector3d* normal, const NyGeVector3d* extrusion,
                int mode)
  {
    m_pCurve = &curve;
    m_normalIsZero = !normal || normal->isZeroLength();
    m_normal = m_normalIsZero ? NyGeVector3d() : *normal;
    m_pExtrusion = extrusion;
    m_segmentBase = -1;
    const bool drawn = m_pApplier->apply(curve, *this, mode);
    m_pCurve = nullptr;
    return drawn;
  }
  void circleCommon(NyGeCircArc3d& arc, const NyGeVector3d& normal, const NyGeVector3d* extrusion,
                    bool fullCircle)
  {
    if (m_analyticCircles)
    {
      m_pApplier->setTolerance(deviation(0, arc.center()));
      linetype(arc, &normal, extrusion, curveMode());
      return;
    }
    // The tessellated circle comes back as a polyline; a full circle fits the pattern.
    const int savedMode = m_fitMode;
    if (fullCircle) m_fitMode = 1;
    NyGePoint3dArray samples;
    arc.getSamplePoints(arc.startAng(), arc.endAng(), deviation(0, arc.center()), samples, nullptr);
    if (fullCircle && samples.length() > 1) samples[samples.length() - 1] = samples[0];
    polylineProc(NyInt32(samples.length()), samples.getPtr(), &normal, extrusion, -1);
    m_fitMode = savedMode;
  }
  void tessellate(const NyGeCurve3d& curve, double dev, const NyGeVector3d* normal,
                  const NyGeVector3d* extrusion)
  {
    NyGeInterval range;
    curve.getInterval(range);
    NyGePoint3dArray samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), dev, samples, nullptr);
    const bool keep = m_keepNormal;
    m_keepNormal = normal != nullptr;
    polylineProc(NyInt32(samples.length()), samples.getPtr(), normal, extrusion, -1);
    m_keepNormal = keep;
  }
  // Dots at the two points of a segment too short for its dots-only pattern.
  void dotsAt(const NyGePoint3d& a, const NyGePoint3d& b, const NyGeVector3d* normal,
              const NyGeVector3d* extrusion, NyGsMarker marker)
  {
    dest().polylineProc(1, &a, normal, extrusion, marker);
    if (a.distanceTo(b) >= nyGeDefaultTol.equalPoint())
      dest().polylineProc(1, &b, normal, extrusion, marker);
  }
  // The normal of a polyline: the largest running sum of vertex cross products.
  static NyGeVector3d polylineNormal(NyInt32 n, const NyGePoint3d* p)
  {
    NyGeVector3d sum, best;
    double bestLength = 0.0;
    for (NyInt32 i = 0; i + 2 < n; ++i)
    {
      sum += (p[i + 1] - p[i]).crossProduct(p[i + 2] - p[i + 1]);
      const double l = sum.length();
      if (l > bestLength)
      {
        bestLength = l;
        best = sum;
      }
    }
    return bestLength > 0.0 ? best / bestLength : NyGeVector3d();
  }
  void linetypePolyline(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                        const NyGeVector3d* extrusion, NyGsMarker marker, bool computeNormal,
                        bool dotsWhenNothing);

  NyGiLinetype m_linetype;
  NyDbStub* m_linetypeId = nullptr;
  double m_inputScale = 1.0;
  double m_scale = 1.0;
  NyGiTextStyle m_loadedStyle;
  NyGiTextStyle m_outStyle;
  NyDbStub* m_styleId = nullptr;
  bool m_styleLoaded = false;
  const NyGeVector3d* m_pExtrusion = nullptr;
  bool m_normalIsZero = true;
  NyGeVector3d m_normal;
  NyInt32 m_segmentBase = -1;
  NyUInt32 m_flags = kContinuous;
  bool m_analyticCircles = false;
  bool m_analyticCurves = false;
  int m_fitMode = 2;
  bool m_keepNormal = false;
  NyGiLinetypeApplierPtr m_pApplier;
  const NyGeCurve3d* m_pCurve = nullptr;
  std::map<NyDbStub*, CacheEntry> m_cache;
  NyGiConveyorContext* m_pCtx = nullptr;
  NyArray<double> m_deviations;
  const NyGiDeviation* m_pDeviation = nullptr;
  LinetypeTraits m_linetypeTraits{*this};
  TextStyleTraits m_textStyleTraits{*this};
};

bool NyGiLinetyperImpl::loadLinetype(NyDbStub* linetypeId)
{
  NyRxObjectPtr object;
  if (m_pCtx && linetypeId) object = m_pCtx->giContext().openDrawable(linetypeId);
  NyGiDrawable* record = NyGiDrawable::cast(object.get());
  if (!record)
  {
    m_flags = kContinuous;
    m_linetype = NyGiLinetype();
    return false;
  }
  m_flags = nyGiSetAttributesOverruled(record, &m_linetypeTraits);
  if (!(m_flags & (kByBlock | kByLayer | kContinuous)) && m_linetype.dashes.isEmpty())
    m_flags |= kContinuous;
  return true;
}

NyUInt32 NyGiLinetyperImpl::setLinetype(NyDbStub* linetypeId, double scale, double minPatternLength)
{
  const NyUInt32 kept = m_flags & (kDisabled | kCacheOn);
  const NyUInt32 oldFlags = m_flags;
  if (linetypeId != m_linetypeId || scale != m_inputScale)
  {
    m_inputScale = scale;
    m_scale = scale;
    if (kept & kCacheOn)
    {
      auto found = m_cache.find(linetypeId);
      if (found != m_cache.end())
      {
        const CacheEntry& entry = found->second;
        m_flags = entry.flags;
        if (std::fabs(entry.scaleRatio - 1.0) > kTol) m_scale = scale * entry.scaleRatio;
        if (!(m_flags & kSelfManaged))
        {
          if (!(m_flags & kContinuous)) m_linetype = entry.nodePattern;
          m_pApplier->setLinetypeRaw(entry.applierPattern, m_scale);
        }
      }
      else
      {
        loadLinetype(linetypeId);
        CacheEntry entry;
        if (!(m_flags & kSelfManaged))
        {
          m_pApplier->setLinetype(m_linetype, m_scale);
          m_pApplier->linetype(entry.applierPattern);
        }
        entry.flags = m_flags;
        entry.scaleRatio = std::fabs(m_scale - m_inputScale) <= kTol ? 1.0 : m_scale / m_inputScale;
        if (!(m_flags & kContinuous)) entry.nodePattern = m_linetype;
        m_cache[linetypeId] = entry;
      }
    }
    else
      loadLinetype(linetypeId);
    m_linetypeId = linetypeId;
    m_flags |= kept;
  }
  if (!(m_flags & kSelfManaged))
  {
    if (m_flags & kContinuous)
      m_flags |= kTooSmall;
    else if (minPatternLength > m_scale * patternLength())
      m_flags |= kTooSmall;
    else
      m_flags &= ~NyUInt32(kTooSmall);
    if (!(m_flags & kCacheOn))
    {
      if (!(m_flags & kNothingToLinetype)) m_pApplier->setLinetype(m_linetype, m_scale);
      updateLinks();
    }
    else if (!(oldFlags & kNothingToLinetype) || !(m_flags & kNothingToLinetype))
      updateLinks();
  }
  return m_flags & kResultMask;
}

void NyGiLinetyperImpl::linetypePolyline(NyInt32 n, const NyGePoint3d* points,
                                         const NyGeVector3d* normal, const NyGeVector3d* extrusion,
                                         NyGsMarker marker, bool computeNormal,
                                         bool dotsWhenNothing)
{
  if (n == 2)
  {
    const double l = points[0].distanceTo(points[1]);
    if (m_pApplier->scaledDashSum() > l)
    {
      if (m_pApplier->hasPositiveDash())
        dest().polylineProc(2, points, normal, extrusion, marker);
      else
        dotsAt(points[0], points[1], normal, extrusion, marker);
      return;
    }
    NyGeLineSeg3d segment(points[0], points[1]);
    if (!linetype(segment, normal, extrusion, polylineMode()) && dotsWhenNothing)
      dotsAt(points[0], points[1], normal, extrusion, marker);
    return;
  }
  NyGePolyline3d polyline(n, points);
  NyGeVector3d computed;
  const NyGeVector3d* usedNormal = normal;
  if (!normal && computeNormal)
  {
    computed = polylineNormal(n, points);
    usedNormal = &computed;
  }
  if (!normal && !computeNormal && m_keepNormal && !m_normalIsZero)
  {
    computed = m_normal;
    usedNormal = &computed;
  }
  if (linetype(polyline, usedNormal, extrusion, polylineMode()) || !dotsWhenNothing) return;
  // Nothing was drawn: dots where the pattern would have nothing to show.
  if (m_fitMode == 2)
  {
    for (NyInt32 i = 0; i < n; ++i)
      dest().polylineProc(1, points + i, usedNormal, extrusion, marker);
  }
  else
  {
    dest().polylineProc(1, points, usedNormal, extrusion, marker);
    dest().polylineProc(1, points + n - 1, usedNormal, extrusion, marker);
  }
}

void NyGiLinetyperImpl::polylineProc(NyInt32 n, const NyGePoint3d* points,
                                     const NyGeVector3d* normal, const NyGeVector3d* extrusion,
                                     NyGsMarker marker)
{
  if (idle() || n <= 1 || !points)
  {
    dest().polylineProc(n, points, normal, extrusion, marker);
    return;
  }
  linetypePolyline(n, points, normal, extrusion, marker, !m_keepNormal, true);
}

void NyGiLinetyperImpl::polygonProc(NyInt32 n, const NyGePoint3d* points,
                                    const NyGeVector3d* normal, const NyGeVector3d* extrusion)
{
  if (idle() || n <= 1 || !points)
  {
    dest().polygonProc(n, points, normal, extrusion);
    return;
  }
  if (m_pCtx)
  {
    const NyGiSubEntityTraitsData& traits = m_pCtx->effectiveTraits();
    const bool filled = traits.fillType == kNyGiFillAlways && m_pCtx->giContext().fillMode();
    if (filled)
    {
      if (!(traits.drawFlags & 0x8000))
      {
        dest().polygonProc(n, points, normal, extrusion);
        return;
      }
      // Filled in the secondary colour, then the linetyped outline.
      NyGiSubEntityTraits& t = m_pCtx->subEntityTraits();
      const NyCmEntityColor colour = traits.trueColor;
      const NyInt32 weight = t.lineWeight();
      t.setTrueColor(traits.secondaryTrueColor);
      t.setLineWeight(0);
      m_pCtx->onTraitsModified();
      dest().polygonProc(n, points, normal, extrusion);
      t.setTrueColor(colour);
      t.setLineWeight(weight);
      m_pCtx->onTraitsModified();
    }
  }
  std::vector<NyGePoint3d> outline(points, points + n);
  if (n > 2 && !outline.back().isEqualTo(outline.front())) outline.push_back(outline.front());
  linetypePolyline(NyInt32(outline.size()), outline.data(), normal, extrusion, -1, true, false);
}

void NyGiLinetyperImpl::plineProc(const NyGiPolyline& pl, const NyGeMatrix3d* xform,
                                  NyUInt32 fromIndex, NyUInt32 numSegs)
{
  if (idle())
  {
    dest().plineProc(pl, xform, fromIndex, numSegs);
    return;
  }
  // The polyline's segments in its plane, arcs tessellated; with continuous generation the
  // pattern runs on across the vertices, otherwise it starts again on every segment.
  const NyUInt32 n = pl.numVerts();
  const NyUInt32 end = numSegs ? fromIndex + numSegs : (pl.isClosed() ? n : (n ? n - 1 : 0));
  NyGeMatrix3d w = NyGeMatrix3d::planeToWorld(pl.normal());
  if (xform) w.preMultBy(*xform);
  NyGeVector3d normal = xform ? (*xform * pl.normal()) : pl.normal();
  const double z = pl.elevation();
  const double t = pl.thickness();
  NyGeVector3d extrusionVector = normal * t;
  const NyGeVector3d* extrusion = std::fabs(t) > kTol ? &extrusionVector : nullptr;
  if (!normal.isZeroLength()) normal.normalize();
  std::vector<NyGePoint3d> run;
  auto flush = [&]()
  {
    if (run.size() > 1) polylineProc(NyInt32(run.size()), run.data(), &normal, extrusion, -1);
    run.clear();
  };
  const bool continuous = pl.hasPlinegen();
  for (NyUInt32 i = fromIndex; i < end; ++i)
  {
    const NyGiPolyline::SegType type = pl.segType(i);
    std::vector<NyGePoint3d> seg;
    if (type == NyGiPolyline::kLine)
    {
      NyGeLineSeg2d line;
      pl.getLineSegAt(i, line);
      seg.push_back(w * NyGePoint3d(line.startPoint().x, line.startPoint().y, z));
      seg.push_back(w * NyGePoint3d(line.endPoint().x, line.endPoint().y, z));
    }
    else if (type == NyGiPolyline::kArc)
    {
      NyGeCircArc2d arc2;
      pl.getArcSegAt(i, arc2);
      NyGePoint2dArray samples;
      arc2.getSamplePoints(arc2.startAng(), arc2.endAng(), deviation(0, NyGePoint3d::originPoint),
                           samples, nullptr);
      // Sampling runs counter-clockwise; a clockwise segment is walked the other way.
      if (arc2.isClockWise()) samples.reverse();
      for (NyUInt32 k = 0; k < samples.length(); ++k)
        seg.push_back(w * NyGePoint3d(samples[k].x, samples[k].y, z));
    }
    else
      continue;
    if (!continuous)
    {
      polylineProc(NyInt32(seg.size()), seg.data(), &normal, extrusion, -1);
      continue;
    }
    if (!run.empty() && !seg.empty() && run.back().isEqualTo(seg.front())) run.pop_back();
    run.insert(run.end(), seg.begin(), seg.end());
  }
  flush();
}

void NyGiLinetyperImpl::addDot(double param)
{
  const NyGePoint3d p = m_pCurve->evalPoint(param);
  dest().polylineProc(1, &p, m_normalIsZero ? nullptr : &m_normal, m_pExtrusion, -1);
}

void NyGiLinetyperImpl::addSegment(double a, double b)
{
  const NyGeVector3d* normal = m_normalIsZero ? nullptr : &m_normal;
  switch (m_pCurve->type())
  {
  case NyGe::kCircArc3d:
  {
    const NyGeCircArc3d& arc = static_cast<const NyGeCircArc3d&>(*m_pCurve);
    if (std::fabs((b - a) - 2.0 * M_PI) > kTol)
      dest().circularArcProc(arc.center(), arc.radius(), arc.normal(),
                             arc.evalPoint(a) - arc.center(), b - a, kNyGiArcSimple, m_pExtrusion);
    else
      dest().circleProc(arc.center(), arc.radius(), arc.normal(), m_pExtrusion);
    break;
  }
  case NyGe::kEllipArc3d:
  {
    NyGeEllipArc3d piece(static_cast<const NyGeEllipArc3d&>(*m_pCurve));
    piece.setAngles(a, b);
    dest().ellipArcProc(piece, nullptr, kNyGiArcSimple, m_pExtrusion);
    break;
  }
  case NyGe::kLineSeg3d:
  {
    const NyGePoint3d pts[2] = {m_pCurve->evalPoint(a), m_pCurve->evalPoint(b)};
    dest().polylineProc(2, pts, normal, m_pExtrusion, -1);
    break;
  }
  case NyGe::kPolyline3d:
  {
    const NyGePolyline3d& pl = static_cast<const NyGePolyline3d&>(*m_pCurve);
    NyGeInterval range;
    pl.getInterval(range);
    // The vertices inside the range, between the two ends.
    std::vector<NyGePoint3d> pts;
    pts.push_back(pl.evalPoint(a));
    NyGePoint3dArray vertices;
    NyGeDoubleArray params;
    pl.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, vertices, &params);
    for (NyUInt32 i = 0; i < params.length(); ++i)
      if (params[i] > a + kTol && params[i] < b - kTol) pts.push_back(vertices[i]);
    pts.push_back(pl.evalPoint(b));
    dest().polylineProc(NyInt32(pts.size()), pts.data(), normal, m_pExtrusion, -1);
    break;
  }
  case NyGe::kNurbCurve3d:
  {
    NyGePoint3dArray samples;
    m_pCurve->getSamplePoints(a, b, deviation(1, m_pCurve->evalPoint(a)), samples, nullptr);
    dest().polylineProc(NyInt32(samples.length()), samples.getPtr(), normal, m_pExtrusion, -1);
    break;
  }
  default:
    break;
  }
}

void NyGiLinetyperImpl::addElement(const NyGiLinetypeDash& e, double param)
{
  // The frame of the curve at the element: direction, normal and side.
  NyGeVector3dArray derivs;
  const NyGePoint3d p = m_pCurve->evalPoint(param, 1, derivs);
  NyGeVector3d d = derivs.length() > 0 ? derivs[0] : NyGeVector3d(1, 0, 0);
  if (!d.isZeroLength()) d.normalize();
  NyGeVector3d z = m_normalIsZero ? d.crossProduct(d.perpVector()) : m_normal;
  if (!z.isZeroLength()) z.normalize();
  const NyGeVector3d y = z.crossProduct(d);
  const NyGeVector3d offset = d * e.shapeOffsetX + y * e.shapeOffsetY;
  NyGeVector3d r = (e.flags & NyGiLinetypeDash::kOffsetRotation) ? NyGeVector3d(1, 0, 0) : d;
  if (!(e.flags & NyGiLinetypeDash::kUpright)) r.rotateBy(e.shapeRotation, z);
  const NyGeVector3d* normal = m_normalIsZero ? nullptr : &m_normal;
  if (e.styleId != m_styleId)
  {
    NyRxObjectPtr object;
    if (m_pCtx && e.styleId) object = m_pCtx->giContext().openDrawable(e.styleId);
    NyGiDrawable* record = NyGiDrawable::cast(object.get());
    if (record)
    {
      nyGiSetAttributesOverruled(record, &m_textStyleTraits);
      m_styleLoaded = true;
    }
    else
    {
      m_loadedStyle = NyGiTextStyle();
      m_styleLoaded = false;
    }
    m_styleId = e.styleId;
  }
  if (!m_styleLoaded)
  {
    dest().polylineProc(1, &p, normal, m_pExtrusion, -1);
    return;
  }
  m_outStyle = m_loadedStyle;
  m_outStyle.setTextSize(1.0);
  m_outStyle.setXScale(1.0);
  m_outStyle.setObliquingAngle(0.0);
  double f = e.shapeScale;
  if (!m_loadedStyle.isShapeFile())
  {
    const double h = m_loadedStyle.textSize();
    f *= std::fabs(h) <= kTol ? 1.0 : h;
  }
  if (std::fabs(f) <= kTol) f = 1.0;
  NyGeVector3d u = r.normal() * f;
  NyGeVector3d up = z.crossProduct(u);
  if (m_normalIsZero || up.isZeroLength()) up = u.perpVector();
  NyGeVector3d v = up.normal() * f;
  if (m_loadedStyle.isBackward())
  {
    u = -u;
    m_outStyle.setBackward(false);
  }
  if (m_loadedStyle.isUpsideDown())
  {
    v = -v;
    m_outStyle.setUpsideDown(false);
  }
  const NyGePoint3d at = p + offset;
  if (e.flags & NyGiLinetypeDash::kText)
    dest().textProc(at, u, v, e.text.c_str(), NyInt32(e.text.getLength()), false, &m_outStyle,
                    m_pExtrusion);
  else
    dest().shapeProc(at, u, v, e.shapeNumber, &m_outStyle, m_pExtrusion);
}

NY_DEFINE_RTTI_MEMBERS(NyGiLinetyper, NyGiConveyorNode)
NyRxObjectPtr NyGiLinetyper::pseudoConstructor()
{
  return NyRxObjectPtr(static_cast<NyGiLinetyper*>(new NyRxObjectImpl<NyGiLinetyperImpl>()),
                       kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiLinetyper, NyGiConveyorNode, &NyGiLinetyper::pseudoConstructor, 0, 0, 0,
                       L"", L"", 0)

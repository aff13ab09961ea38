// ClippingBoundaryBuilder: clip-entity outlines collected through a vectorizer.
#include "ClippingBoundaryBuilder.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiPolyline.h"
#include "NyDbViewport.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxSegmentsPerTurn = 256;
constexpr int kMinSegmentsPerTurn = 16;

// Chords for a sweep of a curve of the given radius: short enough for the deviation, never more
// than the cap per full turn.
int chordCount(double radius, double sweep, double deviation)
{
  const double turns = std::fabs(sweep) / kTwoPi;
  int perTurn = kMinSegmentsPerTurn * 4;
  if (deviation > 0.0 && radius > deviation)
  {
    const double step = 2.0 * std::acos(1.0 - deviation / radius);
    if (step > 0.0) perTurn = static_cast<int>(std::ceil(kTwoPi / step));
  }
  perTurn = std::min(std::max(perTurn, kMinSegmentsPerTurn), kMaxSegmentsPerTurn);
  return std::max(2, static_cast<int>(std::ceil(perTurn * turns)));
}

void sampleCurve(const NyGeCurve3d& curve, int chords, NyArray<NyGePoint3d>& points)
{
  NyGeInterval range;
  curve.getInterval(range);
  const double from = range.lowerBound(), to = range.upperBound();
  for (int i = 0; i <= chords; ++i)
    points.append(curve.evalPoint(from + (to - from) * i / chords));
}

// The end of the conveyor: every curve becomes a polyline for the builder.
class LoopCollector : public NyGiEmptyGeometry
{
public:
  explicit LoopCollector(ClippingBoundaryBuilder& builder) : m_builder(builder) {}

  void polylineProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
    m_builder.addPolyline(n, points);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d*,
                   const NyGeVector3d*) override
  {
    if (n < 2) return;
    NyArray<NyGePoint3d> closed;
    closed.insert(closed.end(), points, points + n);
    closed.append(points[0]);
    out(closed);
  }
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override
  {
    const unsigned int vertices = polyline.numVerts();
    unsigned int count = numSegs ? numSegs : (polyline.isClosed() ? vertices : vertices - 1);
    if (vertices < 2) return;
    for (unsigned int k = 0; k < count; ++k)
    {
      const unsigned int i = fromIndex + k;
      if (i >= vertices) break;
      NyArray<NyGePoint3d> points;
      switch (polyline.segType(i))
      {
      case NyGiPolyline::kLine:
      {
        NyGeLineSeg3d line;
        polyline.getLineSegAt(i, line);
        points.append(line.startPoint());
        points.append(line.endPoint());
        break;
      }
      case NyGiPolyline::kArc:
      {
        NyGeCircArc3d arc;
        polyline.getArcSegAt(i, arc);
        sampleCurve(arc, chordCount(arc.radius(), arc.endAng() - arc.startAng(), deviation()),
                    points);
        break;
      }
      default:
        continue;
      }
      if (xform)
        for (NyUInt32 p = 0; p < points.length(); ++p)
          points[p] = *xform * points[p];
      out(points);
    }
  }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* v, const NyGiEdgeData*,
                const NyGiFaceData*, const NyGiVertexData*) override
  {
    if (rows * columns < 4) return;
    const NyGePoint3d loop[5] = {v[0], v[1], v[3], v[2], v[0]};
    m_builder.addPolyline(5, loop);
  }
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData*, const NyGiFaceData*,
                 const NyGiVertexData*) override
  {
    for (NyInt32 i = 0; i < faceListSize;)
    {
      const NyInt32 n = std::abs(faceList[i++]);
      NyArray<NyGePoint3d> loop;
      for (NyInt32 k = 0; k < n && i < faceListSize; ++k, ++i)
        if (faceList[i] >= 0 && faceList[i] < numVertices) loop.append(vertices[faceList[i]]);
      if (!loop.isEmpty())
      {
        loop.append(loop[0]);
        out(loop);
      }
    }
  }
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d*) override
  {
    NyArray<NyGePoint3d> points;
    sampleCurve(NyGeCircArc3d(center, normal, radius), chordCount(radius, kTwoPi, deviation()),
                points);
    out(points);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d*) override
  {
    const NyGeCircArc3d arc(a, b, c);
    circleProc(arc.center(), arc.radius(), arc.normal(), nullptr);
  }
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweep, NyGiArcType,
                       const NyGeVector3d*) override
  {
    const double from = sweep >= 0 ? 0.0 : sweep, to = sweep >= 0 ? sweep : 0.0;
    NyGeCircArc3d arc(center, normal, startVector, radius, from, to);
    NyArray<NyGePoint3d> points;
    sampleCurve(arc, chordCount(radius, sweep, deviation()), points);
    if (sweep < 0) std::reverse(points.begin(), points.end());
    out(points);
  }
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType, const NyGeVector3d*) override
  {
    NyGeCircArc3d arc(start, point, end);
    NyArray<NyGePoint3d> points;
    sampleCurve(arc, chordCount(arc.radius(), arc.endAng() - arc.startAng(), deviation()), points);
    if (!points.isEmpty() && points[0].distanceTo(start) > points.last().distanceTo(start))
      std::reverse(points.begin(), points.end());
    out(points);
  }
  void ellipArcProc(const NyGeEllipArc3d& arc, const NyGePoint3d*, NyGiArcType,
                    const NyGeVector3d*) override
  {
    NyArray<NyGePoint3d> points;
    sampleCurve(arc, chordCount(arc.majorRadius(), arc.endAng() - arc.startAng(), deviation()),
                points);
    out(points);
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    NyArray<NyGePoint3d> points;
    sampleCurve(nurbs, std::max(16, nurbs.numControlPoints() * 8), points);
    out(points);
  }

private:
  double deviation() const { return m_builder.deviation(); }
  void out(const NyArray<NyGePoint3d>& points)
  {
    m_builder.addPolyline(static_cast<int>(points.length()), points.getPtr());
  }
  ClippingBoundaryBuilder& m_builder;
};
} // namespace

ClippingBoundaryBuilder::ClippingBoundaryBuilder(NyGiContext* context, double deviation)
    : m_pContext(context), m_deviation(deviation)
{
}

ClippingBoundaryBuilder::~ClippingBoundaryBuilder() = default;

void ClippingBoundaryBuilder::addPolyline(int count, const NyGePoint3d* points)
{
  if (count < 2 || !points) return;
  const bool closed = points[0].isEqualTo(points[count - 1]);
  if (!m_loopSizes.isEmpty() && !closed && points[0].isEqualTo(m_loopPoints.last()))
  {
    m_loopSizes.last() += count - 1;
    m_loopPoints.insert(m_loopPoints.end(), points + 1, points + count);
    return;
  }
  m_loopSizes.append(count);
  m_loopPoints.insert(m_loopPoints.end(), points, points + count);
}

bool ClippingBoundaryBuilder::build(const NyDbObjectId& entityId)
{
  m_loopSizes.clear();
  m_loopPoints.clear();
  NyDbObjectPtr entity = entityId.openObject();
  if (entity.isNull()) return false;
  NyStaticRxObject<NyGiBaseVectorizer> vectorizer;
  LoopCollector collector(*this);
  vectorizer.setContext(m_pContext);
  vectorizer.output().setDestGeometry(collector);
  vectorizer.setStateFlags(
      NyGiBaseVectorizer::kIgnoreLayerOff | NyGiBaseVectorizer::kIgnoreLayerFrozen, true);
  vectorizer.beginViewVectorization();
  try
  {
    vectorizer.draw(entity.get());
  }
  catch (const NyError&)
  {
    m_loopSizes.clear();
    m_loopPoints.clear();
  }
  vectorizer.endViewVectorization();
  vectorizer.output().setDestGeometry(NyGiEmptyGeometry::kVoid());
  return !m_loopSizes.isEmpty();
}

bool viewportClipBoundary(const NyDbViewport* viewport, NyArray<int>& loopSizes,
                          NyArray<NyGePoint3d>& loopPoints)
{
  if (!viewport) throw NyError(eInvalidInput);
  const NyDbObjectId clipId = viewport->getClipEntityId();
  if (viewport->getNonRectClipFlag() && !clipId.isErased())
  {
    NyStaticRxObject<NyGiContextForDbDatabase> context;
    context.setDatabase(viewport->database(), false);
    ClippingBoundaryBuilder builder(&context);
    if (builder.build(clipId))
    {
      loopSizes = builder.loopSizes();
      loopPoints = builder.loopPoints();
      return true;
    }
  }
  const NyGePoint3d c = viewport->getCenterPoint();
  const double w = viewport->getWidth() / 2, h = viewport->getHeight() / 2;
  loopSizes.clear();
  loopSizes.append(4);
  loopPoints.clear();
  loopPoints.append(NyGePoint3d(c.x - w, c.y - h, 0));
  loopPoints.append(NyGePoint3d(c.x - w, c.y + h, 0));
  loopPoints.append(NyGePoint3d(c.x + w, c.y + h, 0));
  loopPoints.append(NyGePoint3d(c.x + w, c.y - h, 0));
  return true;
}

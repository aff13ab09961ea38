// NyDbTraceDraw: how solids and traces draw: the outline shell, the split of a self-crossing
// outline into two triangles, the prism of a thickness with the edges of its silhouette, and the
// fill decision, which depends on the view direction.
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeLine2d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiViewport.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbTrace.h"

#include <cmath>

namespace
{
enum Crossing
{
  kNoCrossing,
  kDiagonalsCross, // c1-c3 crosses c2-c4: the outline is a ring
  kSidesCross      // c1-c2 crosses c3-c4
};

// The unit normal of four points by Newell's method; the Z axis when they span no plane.
NyGeVector3d normalOf(const NyGePoint3d* p)
{
  NyGeVector3d n(0.0, 0.0, 0.0);
  for (int i = 0; i < 4; ++i)
  {
    const NyGePoint3d& a = p[i];
    const NyGePoint3d& b = p[(i + 1) % 4];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (n.length() <= 1e-10) return NyGeVector3d(0.0, 0.0, 1.0);
  return n * (1.0 / n.length());
}

// Which edges of the outline P0..P3 (c1, c2, c4, c3) cross, with the crossing point.
Crossing findCrossing(const NyGePoint3d* p, NyGePoint3d& crossing)
{
  const NyGeVector3d n = normalOf(p);
  const NyGeVector3d u = n.perpVector();
  NyGeVector3d v = n.crossProduct(u);
  v.normalize();
  NyGePoint2d q[4];
  for (int i = 0; i < 4; ++i)
  {
    const NyGeVector3d w(p[i].x, p[i].y, p[i].z);
    q[i] = NyGePoint2d(u.dotProduct(w), v.dotProduct(w));
  }
  NyGePoint2d at;
  if (NyGeLineSeg2d(q[0], q[2]).intersectWith(NyGeLineSeg2d(q[1], q[3]), at)) return kNoCrossing;
  const NyGeLineSeg2d c1c3(q[0], q[3]);
  if (c1c3.intersectWith(NyGeLineSeg2d(q[1], q[2]), at))
  {
    crossing = p[0] + (p[3] - p[0]) * c1c3.paramOf(at);
    return kDiagonalsCross;
  }
  const NyGeLineSeg2d c1c2(q[0], q[1]);
  if (c1c2.intersectWith(NyGeLineSeg2d(q[3], q[2]), at))
  {
    crossing = p[0] + (p[1] - p[0]) * c1c2.paramOf(at);
    return kSidesCross;
  }
  return kNoCrossing;
}

void drawShell(NyGiGeometry& geometry, int count, const NyGePoint3d* vertices, int faceListSize,
               const NyInt32* faceList, const NyGsMarker* markers, const NyUInt8* visibility)
{
  NyGiEdgeData edges;
  edges.setSelectionMarkers(markers);
  edges.setVisibility(visibility);
  geometry.shell(count, vertices, faceListSize, faceList, &edges, nullptr, nullptr);
}

void drawFlat(NyGiGeometry& geometry, const NyGePoint3d* outline, int outlineCount)
{
  static const NyGsMarker kMarkers[6] = {1, 2, 3, 4, 0, 0};
  if (outlineCount == 3)
  {
    static const NyInt32 kFaces[] = {3, 1, 0, 2};
    static const NyUInt8 kVisible[] = {kNyGiVisible, kNyGiVisible, kNyGiInvisible};
    drawShell(geometry, 3, outline, 4, kFaces, kMarkers, kVisible);
    return;
  }
  const NyGePoint3d* p = outline; // c1, c2, c4, c3
  const bool simple =
      p[0].isEqualTo(p[3]) || p[1].isEqualTo(p[2]) || p[0].isEqualTo(p[1]) || p[3].isEqualTo(p[2]);
  NyGePoint3d crossing;
  const Crossing kind = simple ? kNoCrossing : findCrossing(p, crossing);
  if (kind == kNoCrossing)
  {
    static const NyInt32 kFaces[] = {4, 0, 1, 2, 3};
    drawShell(geometry, 4, outline, 5, kFaces, kMarkers, nullptr);
    return;
  }
  const NyGePoint3d vertices[5] = {p[0], p[1], p[2], p[3], crossing};
  if (kind == kDiagonalsCross)
  {
    static const NyInt32 kFaces[] = {3, 0, 1, 4, 3, 4, 2, 3};
    static const NyGsMarker kSplit[] = {1, 2, 3, 2, 4, 3};
    drawShell(geometry, 5, vertices, 8, kFaces, kSplit, nullptr);
  }
  else
  {
    static const NyInt32 kFaces[] = {3, 0, 4, 3, 3, 4, 1, 2};
    static const NyGsMarker kSplit[] = {1, 2, 3, 1, 4, 2};
    drawShell(geometry, 5, vertices, 8, kFaces, kSplit, nullptr);
  }
}

// One prism case: face list with its full and cap sizes and the edge data.
struct Prism
{
  const NyInt32* faces;
  int fullSize;
  int capSize;
  const NyGsMarker* markers;
  const NyUInt8* visible;
};

const NyInt32 kTriangleFaces[] = {3, 0, 1, 2, 4, 0, 1, 5, 4, 4, 0, 2, 6, 4, 3, 4, 5, 6};
const NyGsMarker kTriangleMarkers[14] = {1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const NyUInt8 kTriangleVisible[14] = {1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};

const NyInt32 kBoxFaces[] = {4, 0, 1, 2, 3, 4, 0, 1, 5, 4, 4, 4, 5, 6, 7,
                             4, 2, 3, 7, 6, 4, 0, 3, 7, 4, 4, 1, 2, 6, 5};
const NyGsMarker kBoxMarkers[24] = {1,  2,  3,  4,  -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const NyUInt8 kBoxVisible[24] = {1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1,
                                 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

const NyInt32 kRingFaces[] = {3, 0, 1, 8, 3, 8, 2, 3, 4, 0, 8, 9, 4, 4, 0, 1, 5, 4, 4, 1, 8, 9, 5,
                              4, 8, 2, 6, 9, 4, 2, 3, 7, 6, 4, 3, 8, 9, 7, 3, 4, 5, 9, 3, 6, 7, 9};
const NyGsMarker kRingMarkers[36] = {1,  2,  3,  -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, 2,  -1, -1, -1, 4,  -1,
                                     -1, -1, 3,  -1, -1, -1, -1, -1, -1, -1, -1, -1};
const NyUInt8 kRingVisible[36] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,
                                  1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0};

const NyInt32 kBowFaces[] = {3, 0, 8, 3, 3, 8, 1, 2, 4, 0, 8, 9, 4, 4, 8, 3, 7, 9, 4, 3, 0, 4, 7,
                             3, 4, 9, 7, 3, 9, 5, 6, 4, 8, 1, 5, 9, 4, 1, 2, 6, 5, 4, 2, 8, 9, 6};
const NyGsMarker kBowMarkers[36] = {2,  3,  1,  2,  4,  3,  -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, 3,  -1, -1, -1, -1, -1, -1, -1, -1, -1};
const NyUInt8 kBowVisible[36] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,
                                 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// Bottom faces first, filled, when filling; then the whole prism unfilled.
void nyDbDrawTracePrism(NyGiCommonDraw* draw, NyGiGeometry& geometry, const NyGePoint3d* vertices,
                        int count, const Prism& prism, bool filled)
{
  if (filled)
  {
    drawShell(geometry, count, vertices, prism.capSize, prism.faces, prism.markers, prism.visible);
    draw->subEntityTraits().setFillType(kNyGiFillNever);
  }
  drawShell(geometry, count, vertices, prism.fullSize, prism.faces, prism.markers, prism.visible);
}

// True when the entity sits in a block whose name begins with "*D".
bool inDimensionBlock(const NyDbEntity* entity)
{
  if (!entity->isDBRO()) return false;
  NyDbObjectPtr owner = entity->ownerId().openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(owner.get());
  if (!block) return false;
  NyString name = block->getName();
  if (name.getLength() < 2) return false;
  name = name.mid(0, 2);
  name.makeUpper();
  return name == NyString(L"*D");
}
} // namespace

bool NyDbTraceImpl::drawExtents(NyGiWorldDraw* worldDraw) const
{
  if (worldDraw->regenType() != kNyGiForExtents) return false;
  NyGeExtents3d box;
  const NyGeVector3d e = m_planar.m_normal * m_planar.m_thickness;
  for (const NyGePoint3d& corner : m_corners)
  {
    box.addPoint(corner);
    if (std::fabs(m_planar.m_thickness) > 1e-10) box.addPoint(corner + e);
  }
  const NyGePoint3d ends[2] = {box.minPoint(), box.maxPoint()};
  worldDraw->geometry().setExtents(ends);
  return true;
}

void NyDbTraceImpl::drawInViewport(const NyDbEntity* entity, NyGiViewportDraw* draw) const
{
  const NyGePoint3d* c = m_corners;
  NyGePoint3d outline[4] = {c[0], c[1], c[3], c[2]};
  int outlineCount = 4;
  if (c[3].isEqualTo(c[0]))
  {
    outline[2] = c[2];
    outlineCount = 3;
  }
  NyGiSubEntityTraits& traits = draw->subEntityTraits();
  NyDbDatabase* db = entity->database();
  if (!db && draw->context()) db = NyDbDatabase::cast(draw->context()->database());
  if (db) traits.setLineType(db->getLinetypeContinuousId().stub());

  bool filled = false;
  const bool dimension = inDimensionBlock(entity);
  if (db && !db->getFILLMODE())
    traits.setFillType(kNyGiFillNever);
  else
  {
    filled = dimension ||
             m_planar.m_normal.isParallelTo(draw->viewport().viewDir(), NyGeTol(1e-8, 1e-8));
    traits.setFillType(filled ? kNyGiFillAlways : kNyGiFillNever);
  }
  const NyUInt32 savedFlags = traits.drawFlags();
  if (filled) traits.setDrawFlags(savedFlags | (dimension ? 0x100010 : 0x10));

  NyGiGeometry& geometry = draw->geometry();
  if (std::fabs(m_planar.m_thickness) <= 1e-10)
    drawFlat(geometry, outline, outlineCount);
  else
  {
    const NyGeVector3d e = m_planar.m_normal * m_planar.m_thickness;
    NyGePoint3d vertices[10];
    for (int i = 0; i < outlineCount; ++i)
    {
      vertices[i] = outline[i];
      vertices[i + 4] = outline[i] + e;
    }
    if (outlineCount == 3)
      nyDbDrawTracePrism(draw, geometry, vertices, 8,
                         Prism{kTriangleFaces, 18, 4, kTriangleMarkers, kTriangleVisible}, filled);
    else
    {
      NyGePoint3d crossing;
      const Crossing kind = findCrossing(outline, crossing);
      vertices[8] = crossing;
      vertices[9] = crossing + e;
      if (kind == kDiagonalsCross)
        nyDbDrawTracePrism(draw, geometry, vertices, 10,
                           Prism{kRingFaces, 46, 8, kRingMarkers, kRingVisible}, filled);
      else if (kind == kSidesCross)
        nyDbDrawTracePrism(draw, geometry, vertices, 10,
                           Prism{kBowFaces, 46, 8, kBowMarkers, kBowVisible}, filled);
      else
        nyDbDrawTracePrism(draw, geometry, vertices, 8,
                           Prism{kBoxFaces, 30, 5, kBoxMarkers, kBoxVisible}, filled);
    }
  }
  if (filled) traits.setDrawFlags(savedFlags);
}

bool NyDbTrace::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  return traceImpl()->drawExtents(worldDraw);
}

void NyDbTrace::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  traceImpl()->drawInViewport(this, viewportDraw);
}

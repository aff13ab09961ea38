// NyDbFace: corners and hidden edges, drawing as a mesh, plane, transforms and DWG/DXF filing.
#include "NyDbFace.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDwgStream.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbFace, NyDbEntity, 28)

namespace
{
void checkIndex(NyUInt16 index)
{
  if (index > 3) throw NyError(eInvalidIndex);
}

// The DWG file stream of version 22 and later, which holds the compact form; null otherwise.
NyDwgStream* compactStream(NyDbDwgFiler* filer)
{
  if (filer->filerType() != NyDb::kFileFiler || filer->dwgVersion() < NyDb::kDHL_1500)
    return nullptr;
  return dynamic_cast<NyDwgStream*>(filer);
}

// The database of an entity, else that of the draw context.
NyDbDatabase* drawingDatabase(const NyDbEntity* entity, NyGiCommonDraw* draw)
{
  if (NyDbDatabase* db = entity->database()) return db;
  NyGiContext* context = draw->context();
  return context ? NyDbDatabase::cast(context->database()) : nullptr;
}
} // namespace

// ----- the record -----

void NyDbFaceImpl::dwgInFaceFields(NyDbDwgFiler* filer)
{
  if (NyDwgStream* stream = compactStream(filer))
  {
    const bool noFlags = stream->rdBool();
    const bool zIsZero = stream->rdBool();
    const NyGePoint2d first = stream->rdPoint2d();
    m_corners[0] = NyGePoint3d(first.x, first.y, zIsZero ? 0.0 : stream->rdRawDouble());
    for (int i = 1; i < 4; ++i)
      stream->rdDefaultPoint3d(m_corners[i], m_corners[i - 1]);
    if (!noFlags) m_invisibleEdges = static_cast<NyUInt8>(stream->rdInt16());
    return;
  }
  for (NyGePoint3d& corner : m_corners)
    corner = filer->rdPoint3d();
  m_invisibleEdges = static_cast<NyUInt8>(filer->rdInt16());
}

void NyDbFaceImpl::dwgOutFaceFields(NyDbDwgFiler* filer) const
{
  if (NyDwgStream* stream = compactStream(filer))
  {
    stream->wrBool(m_invisibleEdges == 0);
    stream->wrBool(m_corners[0].z == 0.0);
    stream->wrPoint2d(NyGePoint2d(m_corners[0].x, m_corners[0].y));
    if (m_corners[0].z != 0.0) stream->wrRawDouble(m_corners[0].z);
    for (int i = 1; i < 4; ++i)
      stream->wrDefaultPoint3d(m_corners[i], m_corners[i - 1]);
    if (m_invisibleEdges != 0) stream->wrInt16(m_invisibleEdges);
    return;
  }
  for (const NyGePoint3d& corner : m_corners)
    filer->wrPoint3d(corner);
  filer->wrInt16(m_invisibleEdges);
}

// ----- the entity -----

NyDbFace::NyDbFace() : NyDbEntity(new NyDbFaceImpl()) {}

void NyDbFace::getVertexAt(NyUInt16 index, NyGePoint3d& point) const
{
  assertReadEnabled();
  checkIndex(index);
  point = faceImpl()->m_corners[index];
}

void NyDbFace::setVertexAt(NyUInt16 index, const NyGePoint3d& point)
{
  assertWriteEnabled();
  checkIndex(index);
  faceImpl()->m_corners[index] = point;
}

bool NyDbFace::isEdgeVisibleAt(NyUInt16 index) const
{
  assertReadEnabled();
  checkIndex(index);
  return (faceImpl()->m_invisibleEdges & (1 << index)) == 0;
}

void NyDbFace::makeEdgeVisibleAt(NyUInt16 index)
{
  assertWriteEnabled();
  checkIndex(index);
  faceImpl()->m_invisibleEdges &= static_cast<NyUInt8>(~(1 << index));
}

void NyDbFace::makeEdgeInvisibleAt(NyUInt16 index)
{
  assertWriteEnabled();
  checkIndex(index);
  faceImpl()->m_invisibleEdges |= static_cast<NyUInt8>(1 << index);
}

bool NyDbFace::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbFaceImpl* face = faceImpl();
  if (worldDraw->regenType() == kNyGiForExtents)
  {
    NyGeExtents3d box;
    for (const NyGePoint3d& corner : face->m_corners)
      box.addPoint(corner);
    const NyGePoint3d ends[2] = {box.minPoint(), box.maxPoint()};
    worldDraw->geometry().setExtents(ends);
    return true;
  }
  bool applyVisibility = true;
  if (NyDbDatabase* db = drawingDatabase(this, worldDraw))
  {
    worldDraw->subEntityTraits().setLineType(db->getLinetypeContinuousId().stub());
    applyVisibility = !db->getSPLFRAME();
  }
  // The 2x2 mesh numbers its edges: corner 1-2, corner 4-3, corner 1-4, corner 2-3.
  static const NyGsMarker kMarkers[4] = {1, 2, 3, 4};
  const int edgeOfMeshEdge[4] = {0, 2, 3, 1};
  NyUInt8 visibility[4];
  for (int i = 0; i < 4; ++i)
    visibility[i] =
        (face->m_invisibleEdges & (1 << edgeOfMeshEdge[i])) ? kNyGiInvisible : kNyGiVisible;
  NyGiEdgeData edges;
  edges.setSelectionMarkers(kMarkers);
  if (applyVisibility) edges.setVisibility(visibility);
  const NyGePoint3d vertices[4] = {face->m_corners[0], face->m_corners[1], face->m_corners[3],
                                   face->m_corners[2]};
  worldDraw->geometry().mesh(2, 2, vertices, &edges, nullptr, nullptr);
  return true;
}

NyResult NyDbFace::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk) return result;
  faceImpl()->dwgInFaceFields(filer);
  return eOk;
}

void NyDbFace::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  faceImpl()->dwgOutFaceFields(filer);
}

NyResult NyDbFace::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbFace"))) return eOk;
  NyDbFaceImpl* face = faceImpl();
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code >= 10 && code <= 13)
      filer->rdPoint3d(face->m_corners[code - 10]);
    else if (code == 70)
      face->m_invisibleEdges = static_cast<NyUInt8>(filer->rdInt16());
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  return eOk;
}

void NyDbFace::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  const NyDbFaceImpl* face = faceImpl();
  filer->wrSubclassMarker(NyString(L"AcDbFace"));
  for (int i = 0; i < 4; ++i)
    filer->wrPoint3d(10 + i, face->m_corners[i]);
  if (filer->filerType() == NyDb::kBagFiler)
    filer->wrInt16(70, face->m_invisibleEdges);
  else
    filer->wrInt16Opt(70, face->m_invisibleEdges, 0);
}

NyResult NyDbFace::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbFaceImpl* face = faceImpl();
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    bool done = false;
    for (int i = 0; i < 4 && !done; ++i)
      done = nyDbReadR12Coordinate(filer, code, 10 + i, face->m_corners[i]);
    if (done) continue;
    if (code == 70)
      face->m_invisibleEdges = static_cast<NyUInt8>(filer->rdInt16());
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  return eOk;
}

void NyDbFace::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbFaceImpl* face = faceImpl();
  if (filer->dwgVersion() < NyDb::kDHL_1005)
  {
    for (int i = 0; i < 4; ++i)
      filer->wrPoint2d(10 + i, NyGePoint2d(face->m_corners[i].x, face->m_corners[i].y));
    return;
  }
  for (int i = 0; i < 4; ++i)
    filer->wrPoint3d(10 + i, face->m_corners[i]);
  filer->wrInt16Opt(70, face->m_invisibleEdges, 0);
}

NyResult NyDbFace::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  const NyGePoint3d* c = faceImpl()->m_corners;
  const NyGePoint3d center((c[0].x + c[1].x + c[2].x + c[3].x) / 4.0,
                           (c[0].y + c[1].y + c[2].y + c[3].y) / 4.0,
                           (c[0].z + c[1].z + c[2].z + c[3].z) / 4.0);
  const NyGeVector3d edges[3] = {c[1] - c[0], c[2] - c[1], c[3] - c[2]};
  int first = -1, second = -1;
  for (int i = 0; i < 2 && first < 0; ++i)
    if (!edges[i].isZeroLength()) first = i;
  if (first >= 0)
    for (int i = first + 1; i < 3 && second < 0; ++i)
      if (!edges[i].isZeroLength() && !edges[i].isParallelTo(edges[first])) second = i;
  planarity = NyDb::kLinear;
  if (second < 0) return eOk;
  NyGeVector3d n = edges[first].crossProduct(edges[second]);
  if (n.normalizeGetLength(1e-300) == 0.0) return eOk;
  NyGeVector3d u(1.0, 0.0, 0.0), v(0.0, 1.0, 0.0);
  if (!n.isParallelTo(NyGeVector3d(0.0, 0.0, 1.0)))
  {
    u = n.perpVector();
    v = n.crossProduct(u);
  }
  plane.set(center, u, v);
  planarity = NyDb::kPlanar;
  if (first == 0 && second == 1 && !plane.isOn(c[3], nyGeDefaultTol)) planarity = NyDb::kNonPlanar;
  return eOk;
}

NyResult NyDbFace::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  for (NyGePoint3d& corner : faceImpl()->m_corners)
    corner.transformBy(xform);
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbFace::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGeExtents3d box;
  for (const NyGePoint3d& corner : faceImpl()->m_corners)
    box.addPoint(corner);
  extents = box;
  return eOk;
}

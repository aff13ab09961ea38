// NyDbSpatialFilter: definition, clip boundary, clip volume and DWG/DXF filing of the spatial
// filter.
#include "NyDbSpatialFilter.h"

#include "NyDbBlockReference.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbSpatialIndex.h"

#include <algorithm>
#include <cmath>

NY_DB_CONS_DEFINE_MEMBERS(NyDbSpatialFilter, NyDbFilter, L"AcDbSpatialFilter", NyDb::kDHL_1013, 0,
                          0, L"SPATIAL_FILTER", L"VuduvuROZ Classes", 384)

namespace
{
constexpr double kSingular = 1e-300;
constexpr double kOpenVolume = 1e10;

// A singular matrix stands for the identity wherever it enters a computation.
NyGeMatrix3d usable(const NyGeMatrix3d& m)
{
  return m.isSingular(NyGeTol(kSingular)) ? NyGeMatrix3d() : m;
}

NyGeMatrix3d inverseOf(const NyGeMatrix3d& m)
{
  NyGeMatrix3d result;
  if (!usable(m).inverse(result, kSingular)) return NyGeMatrix3d();
  return result;
}

// The box of the transformed box.
NyGeExtents3d transformed(const NyGeExtents3d& box, const NyGeMatrix3d& m)
{
  NyGeExtents3d result = box;
  result.transformBy(m);
  return result;
}

// Rows 0 to 2 of a matrix, four columns each.
void writeMatrix(NyDbDwgFiler* filer, const NyGeMatrix3d& m)
{
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(m(row, column));
}

void readMatrix(NyDbDwgFiler* filer, NyGeMatrix3d& m)
{
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      m(row, column) = filer->rdDouble();
}
} // namespace

NyDbSpatialFilterImpl::NyDbSpatialFilterImpl()
{
  m_boundary.m_dFrontClipZ = NyDbSpatialFilter::kNoClip;
  m_boundary.m_dBackClipZ = NyDbSpatialFilter::kNoClip;
}

NyDbSpatialFilter::NyDbSpatialFilter() : NyDbFilter(new NyDbSpatialFilterImpl()) {}

void NyDbSpatialFilter::defineBoundary(const NyGePoint2dArray& points, const NyGeVector3d& normal,
                                       double elevation, bool enabled, double frontClip,
                                       double backClip)
{
  const NyGeMatrix3d toClipSpace = NyGeMatrix3d::translation(NyGeVector3d(0, 0, -elevation)) *
                                   NyGeMatrix3d::worldToPlane(normal);
  defineBoundary(points, toClipSpace, frontClip, backClip, enabled);
}

void NyDbSpatialFilter::defineBoundary(const NyGePoint2dArray& points,
                                       const NyGeMatrix3d& toClipSpace, double frontClip,
                                       double backClip, bool enabled)
{
  assertWriteEnabled();
  NyDbSpatialFilterImpl* f = filterImpl();
  NyGiClipBoundary& b = f->m_boundary;
  b.m_xToClipSpace = toClipSpace;
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  inverseOf(toClipSpace).getCoordSystem(origin, x, y, z);
  b.m_ptPoint = origin;
  b.m_vNormal = z;
  b.m_Points = points;
  b.m_dFrontClipZ = frontClip;
  b.m_bClippingFront = frontClip != kNoClip;
  b.m_dBackClipZ = backClip;
  b.m_bClippingBack = backClip != kNoClip;
  f->m_enabled = enabled;
  f->m_cacheValid = false;
  f->m_invertedPolygon.clear();
}

void NyDbSpatialFilter::getBoundaryDefinition(NyGePoint2dArray& points, NyGeVector3d& normal,
                                              double& elevation, double& frontClip,
                                              double& backClip, bool& enabled) const
{
  assertReadEnabled();
  const NyDbSpatialFilterImpl* f = filterImpl();
  const NyGiClipBoundary& b = f->m_boundary;
  points = b.m_Points;
  normal = b.m_vNormal;
  elevation = -b.m_xToClipSpace(2, 3);
  frontClip = b.m_dFrontClipZ;
  backClip = b.m_dBackClipZ;
  enabled = f->m_enabled;
}

void NyDbSpatialFilter::setClipBoundary(const NyGiClipBoundary& boundary, bool enabled)
{
  assertWriteEnabled();
  NyDbSpatialFilterImpl* f = filterImpl();
  const bool drawBoundary = f->m_boundary.m_bDrawBoundary;
  f->m_boundary = boundary;
  f->m_boundary.m_bDrawBoundary = drawBoundary;
  f->m_enabled = enabled;
  f->m_cacheValid = false;
  f->m_inverted = false;
  f->m_invertedPolygon.clear();
}

void NyDbSpatialFilter::getClipBoundary(NyGiClipBoundary& boundary, bool& enabled,
                                        bool forPlot) const
{
  assertReadEnabled();
  const NyDbSpatialFilterImpl* f = filterImpl();
  boundary = f->m_boundary;
  // The frame polygon of an inverted clip is not built here: the boundary is handed as it is.
  if (f->m_inverted && !f->m_invertedPolygon.isEmpty()) boundary.m_Points = f->m_invertedPolygon;
  boundary.m_xToClipSpace = usable(f->m_boundary.m_xToClipSpace);
  boundary.m_xInverseBlockRefXForm = usable(f->m_boundary.m_xInverseBlockRefXForm);
  boundary.m_bDrawBoundary = false;
  if (NyDbDatabase* db = database())
  {
    const int frame = db->getXCLIPFRAME();
    boundary.m_bDrawBoundary = forPlot ? frame == 1 : frame != 0;
  }
  enabled = f->m_enabled;
}

NyGePoint2dArray NyDbSpatialFilter::boundaryPoints() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_Points;
}

NyGeVector3d NyDbSpatialFilter::normal() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_vNormal;
}

NyGePoint3d NyDbSpatialFilter::origin() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_ptPoint;
}

bool NyDbSpatialFilter::frontClipEnabled() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_bClippingFront;
}

double NyDbSpatialFilter::frontClipDistance() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_dFrontClipZ;
}

bool NyDbSpatialFilter::backClipEnabled() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_bClippingBack;
}

double NyDbSpatialFilter::backClipDistance() const
{
  assertReadEnabled();
  return filterImpl()->m_boundary.m_dBackClipZ;
}

bool NyDbSpatialFilter::isEnabled() const
{
  assertReadEnabled();
  return filterImpl()->m_enabled;
}

bool NyDbSpatialFilter::isInverted() const
{
  assertReadEnabled();
  return filterImpl()->m_inverted;
}

void NyDbSpatialFilter::setInverted(bool inverted)
{
  assertWriteEnabled();
  filterImpl()->m_inverted = inverted;
  filterImpl()->m_invertedPolygon.clear();
}

void NyDbSpatialFilter::getTransforms(NyGeMatrix3d& inverseBlockRefXForm,
                                      NyGeMatrix3d& toClipSpace) const
{
  assertReadEnabled();
  inverseBlockRefXForm = filterImpl()->m_boundary.m_xInverseBlockRefXForm;
  toClipSpace = filterImpl()->m_boundary.m_xToClipSpace;
}

void NyDbSpatialFilter::setTransforms(const NyGeMatrix3d& inverseBlockRefXForm,
                                      const NyGeMatrix3d& toClipSpace)
{
  assertWriteEnabled();
  filterImpl()->m_boundary.m_xInverseBlockRefXForm = inverseBlockRefXForm;
  filterImpl()->m_boundary.m_xToClipSpace = toClipSpace;
}

void NyDbSpatialFilter::clipSpaceToWorld(NyGeMatrix3d& result) const
{
  assertReadEnabled();
  result = inverseOf(filterImpl()->m_boundary.m_xToClipSpace);
}

void NyDbSpatialFilter::setCameraPoint(const NyGePoint3d& point)
{
  assertWriteEnabled();
  filterImpl()->m_cameraPoint = point;
  filterImpl()->m_hasCamera = true;
}

bool NyDbSpatialFilter::hasCameraPoint() const
{
  assertReadEnabled();
  return filterImpl()->m_hasCamera;
}

NyGeExtents3d NyDbSpatialFilter::volumeExtents() const
{
  assertReadEnabled();
  NyDbSpatialFilterImpl* f = filterImpl();
  if (f->m_cacheValid) return f->m_volumeExtents;
  const NyGiClipBoundary& b = f->m_boundary;
  if (b.m_Points.length() < 2) throw NyError(eNotInitializedYet);
  NyGeExtents3d box;
  for (const NyGePoint2d& point : b.m_Points)
    box.addPoint(NyGePoint3d(point.x, point.y, 0.0));
  NyGePoint3d low = box.minPoint();
  NyGePoint3d high = box.maxPoint();
  high.z = b.m_bClippingFront ? b.m_dFrontClipZ : kNoClip;
  low.z = b.m_bClippingBack ? b.m_dBackClipZ : -kNoClip;
  f->m_volumeExtents.set(low, high);
  f->m_cacheValid = true;
  return f->m_volumeExtents;
}

NyGeMatrix3d NyDbSpatialFilter::owningBlockTransform() const
{
  // The filter's owner is the filter dictionary, owned by the extension dictionary, owned by
  // the block reference.
  NyDbObjectId id = ownerId();
  for (int step = 0; step < 2 && !id.isNull(); ++step)
  {
    NyDbObjectPtr owner = id.openObject(NyDb::kForRead);
    id = owner.isNull() ? NyDbObjectId() : owner->ownerId();
  }
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  const NyDbBlockReference* reference = NyDbBlockReference::cast(object.get());
  return reference ? reference->blockTransform() : NyGeMatrix3d();
}

void NyDbSpatialFilter::clipVolumeBounds(NyGeExtents3d& bounds) const
{
  const NyGeExtents3d volume = volumeExtents();
  const NyGiClipBoundary& b = filterImpl()->m_boundary;
  NyGePoint3d low = volume.minPoint();
  NyGePoint3d high = volume.maxPoint();
  high.z = b.m_bClippingFront ? b.m_dFrontClipZ : kOpenVolume;
  low.z = b.m_bClippingBack ? b.m_dBackClipZ : -kOpenVolume;
  NyGeExtents3d box(low, high);
  box = transformed(box, inverseOf(b.m_xToClipSpace));
  bounds = transformed(box, owningBlockTransform() * usable(b.m_xInverseBlockRefXForm));
}

bool NyDbSpatialFilter::volumeIntersectsExtents(const NyGeExtents3d& extents) const
{
  NyGeExtents3d volume = volumeExtents();
  volume.set(NyGePoint3d(volume.minPoint().x, volume.minPoint().y, -kNoClip),
             NyGePoint3d(volume.maxPoint().x, volume.maxPoint().y, kNoClip));
  const NyGiClipBoundary& b = filterImpl()->m_boundary;
  // Perspective views are not tested against their frustum: the box test stands for both.
  const NyGeMatrix3d toClip = usable(b.m_xToClipSpace) * inverseOf(b.m_xInverseBlockRefXForm);
  return !volume.isDisjointFrom(transformed(extents, toClip));
}

NyRxClass* NyDbSpatialFilter::requiredIndexClass() const
{
  return NyDbSpatialIndex::desc();
}

NyResult NyDbSpatialFilter::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbSpatialFilterImpl* f = filterImpl();
  NyGiClipBoundary& b = f->m_boundary;
  const NyInt16 count = filer->rdInt16();
  if (count < 0) throw NyError(eInvalidInput);
  b.m_Points.setLogicalLength(count);
  for (NyInt16 i = 0; i < count; ++i)
    b.m_Points[i] = filer->rdPoint2d();
  b.m_vNormal = filer->rdVector3d();
  b.m_ptPoint = filer->rdPoint3d();
  f->m_enabled = filer->rdInt16() != 0;
  b.m_bClippingFront = filer->rdInt16() != 0;
  b.m_dFrontClipZ = b.m_bClippingFront ? filer->rdDouble() : kNoClip;
  b.m_bClippingBack = filer->rdInt16() != 0;
  b.m_dBackClipZ = b.m_bClippingBack ? filer->rdDouble() : kNoClip;
  readMatrix(filer, b.m_xInverseBlockRefXForm);
  readMatrix(filer, b.m_xToClipSpace);
  if (filer->filerType() != NyDb::kFileFiler)
  {
    f->m_inverted = filer->rdBool();
    if (f->m_inverted)
    {
      const NyInt16 polygonCount = filer->rdInt16();
      if (polygonCount < 0) throw NyError(eInvalidInput);
      f->m_invertedPolygon.setLogicalLength(polygonCount);
      for (NyInt16 i = 0; i < polygonCount; ++i)
        f->m_invertedPolygon[i] = filer->rdPoint2d();
    }
  }
  f->m_cacheValid = false;
  return eOk;
}

void NyDbSpatialFilter::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbSpatialFilterImpl* f = filterImpl();
  const NyGiClipBoundary& b = f->m_boundary;
  filer->wrInt16(static_cast<NyInt16>(b.m_Points.length()));
  for (const NyGePoint2d& point : b.m_Points)
    filer->wrPoint2d(point);
  filer->wrVector3d(b.m_vNormal);
  filer->wrPoint3d(b.m_ptPoint);
  filer->wrInt16(f->m_enabled ? 1 : 0);
  filer->wrInt16(b.m_bClippingFront ? 1 : 0);
  if (b.m_bClippingFront) filer->wrDouble(b.m_dFrontClipZ);
  filer->wrInt16(b.m_bClippingBack ? 1 : 0);
  if (b.m_bClippingBack) filer->wrDouble(b.m_dBackClipZ);
  writeMatrix(filer, b.m_xInverseBlockRefXForm);
  writeMatrix(filer, b.m_xToClipSpace);
  if (filer->filerType() == NyDb::kFileFiler) return;
  filer->wrBool(f->m_inverted);
  if (!f->m_inverted) return;
  filer->wrInt16(static_cast<NyInt16>(f->m_invertedPolygon.length()));
  for (const NyGePoint2d& point : f->m_invertedPolygon)
    filer->wrPoint2d(point);
}

NyResult NyDbSpatialFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbSpatialFilter"))) return eOk;
  NyDbSpatialFilterImpl* f = filterImpl();
  NyGiClipBoundary& b = f->m_boundary;
  int clips = 0;
  unsigned int index = 0;
  // A point beyond the count given before it is refused.
  auto store = [&index](NyGePoint2dArray& points, const NyGePoint2d& point)
  {
    if (index >= points.length()) throw NyError(eInvalidIndex);
    points[index++] = point;
  };
  while (!filer->atEndOfSubclass())
  {
    NyGePoint2d point;
    NyGeVector3d vector;
    switch (filer->nextItem())
    {
    case 70:
      b.m_Points.setLogicalLength(std::max<NyInt16>(filer->rdInt16(), 0));
      break;
    case 10:
      filer->rdPoint2d(point);
      store(b.m_Points, point);
      break;
    case 11:
      filer->rdPoint3d(b.m_ptPoint);
      break;
    case 12:
      filer->rdPoint2d(point);
      store(f->m_invertedPolygon, point);
      break;
    case 40:
      if (clips == 0)
      {
        b.m_dFrontClipZ = filer->rdDouble();
        clips = 1;
        break;
      }
      // The two matrices follow as 24 values, each read without looking at its code.
      for (int i = 0; i < 24; ++i)
      {
        if (i > 0) filer->nextItem();
        NyGeMatrix3d& m = i < 12 ? b.m_xInverseBlockRefXForm : b.m_xToClipSpace;
        m((i % 12) / 4, i % 4) = filer->rdDouble();
      }
      break;
    case 41:
      b.m_dBackClipZ = filer->rdDouble();
      break;
    case 71:
      f->m_enabled = filer->rdInt16() != 0;
      break;
    case 72:
      b.m_bClippingFront = filer->rdInt16() != 0;
      break;
    case 73:
      b.m_bClippingBack = filer->rdInt16() != 0;
      ++clips;
      break;
    case 170:
      f->m_invertedPolygon.setLogicalLength(std::max<NyInt16>(filer->rdInt16(), 0));
      index = 0;
      break;
    case 210:
      filer->rdVector3d(vector);
      b.m_vNormal = vector;
      break;
    case 290:
      f->m_inverted = filer->rdBool();
      break;
    default:
      break;
    }
  }
  f->m_cacheValid = false;
  return eOk;
}

void NyDbSpatialFilter::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbFilter::dxfOutFields(filer);
  const NyDbSpatialFilterImpl* f = filterImpl();
  const NyGiClipBoundary& b = f->m_boundary;
  filer->wrSubclassMarker(NyString(L"AcDbSpatialFilter"));
  filer->wrInt16(70, static_cast<NyInt16>(b.m_Points.length()));
  for (const NyGePoint2d& point : b.m_Points)
    filer->wrPoint2d(10, point);
  filer->wrVector3d(210, b.m_vNormal);
  filer->wrPoint3d(11, b.m_ptPoint);
  filer->wrInt16(71, f->m_enabled ? 1 : 0);
  filer->wrInt16(72, b.m_bClippingFront ? 1 : 0);
  if (b.m_bClippingFront) filer->wrDouble(40, b.m_dFrontClipZ);
  filer->wrInt16(73, b.m_bClippingBack ? 1 : 0);
  if (b.m_bClippingBack) filer->wrDouble(41, b.m_dBackClipZ);
  for (const NyGeMatrix3d* m : {&b.m_xInverseBlockRefXForm, &b.m_xToClipSpace})
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column)
        filer->wrDouble(40, (*m)(row, column));
  if (filer->filerType() == NyDb::kFileFiler) return;
  filer->wrBool(290, f->m_inverted);
  if (!f->m_inverted) return;
  filer->wrInt16(170, static_cast<NyInt16>(f->m_invertedPolygon.length()));
  for (const NyGePoint2d& point : f->m_invertedPolygon)
    filer->wrPoint2d(12, point);
}

// NyDbSpatialFilter: definition, clip boundary, clip volume and DWG/DXF filing of the spatial
// filter.
#include "NyDbSpatialFilter.h"

#include "NyDbBlockReference.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbSpatialIndex.h"

#include <algorithm>
#include <cmath>

NY_DB_CONS_DEFINE_MEMBERS(NyDbSpatialFilter, NyDbFilter, NyDbNames::kSpatialFilterClass,
                          NyDb::kDHL_1013, 0, 0, NyDbNames::kSpatialFilterDxf, L"VuduvuROZ Classes",
                          384)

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

// The round-trip xrecord of an inverted filter: its own boundary, then the frame polygon that
// the file stores as the boundary, for the comparison on loading.
static void writeRoundTrip(NyDbSpatialFilter* filter, const NyGePoint2dArray& boundary,
                           const NyGePoint2dArray& polygon)
{
  NyResBufPtr head = NyResBuf::newRb(102);
  head->setString(NyString(NyDbNames::kInvertedClipRoundTrip));
  NyResBufPtr tail = head;
  auto append = [&tail](NyResBufPtr item)
  {
    tail->setNext(item.get());
    tail = item;
  };
  for (const NyGePoint2d& point : boundary)
  {
    NyResBufPtr item = NyResBuf::newRb(10);
    item->setPoint3d(NyGePoint3d(point.x, point.y, 0.0));
    append(item);
  }
  NyResBufPtr marker = NyResBuf::newRb(102);
  marker->setString(NyString(NyDbNames::kInvertedClipRoundTripCompare));
  append(marker);
  for (const NyGePoint2d& point : polygon)
  {
    NyResBufPtr item = NyResBuf::newRb(10);
    item->setPoint3d(NyGePoint3d(point.x, point.y, 0.0));
    append(item);
  }
  NySmartPtr<NyDbXrecord> record =
      filter->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  record->setFromRbChain(head.get(), filter->database());
}

// Reads and removes the round-trip xrecord: true with the boundary it holds when its comparison
// list equals `stored`.
static bool readRoundTrip(NyDbObject* object, const NyGePoint2dArray& stored,
                          NyGePoint2dArray& boundary)
{
  NyDbObjectPtr extObject = object->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (!ext) return false;
  NyDbObjectPtr recordObject = ext->getAt(NyString(NyDbNames::kXrecRoundTrip), NyDb::kForWrite);
  NyDbXrecord* record = NyDbXrecord::cast(recordObject.get());
  if (!record) return false;
  bool mismatch = true;
  boundary.setLogicalLength(0);
  NyResBufPtr item = record->rbChain(object->database());
  if (item && item->restype() == 102 &&
      item->getString() == NyString(NyDbNames::kInvertedClipRoundTrip))
  {
    for (item = item->next(); item && item->restype() == 10; item = item->next())
      boundary.append(NyGePoint2d(item->getPoint3d().x, item->getPoint3d().y));
    mismatch = boundary.isEmpty();
    if (item && item->restype() == 102 &&
        item->getString() == NyString(NyDbNames::kInvertedClipRoundTripCompare))
    {
      unsigned int index = 0;
      for (item = item->next(); item && item->restype() == 10; item = item->next(), ++index)
      {
        const NyGePoint2d point(item->getPoint3d().x, item->getPoint3d().y);
        if (index >= stored.length() || !point.isEqualTo(stored[index])) mismatch = true;
      }
      if (index != stored.length()) mismatch = true;
    }
  }
  record->erase(true);
  recordObject = nullptr;
  if (ext->numEntries() == 0) ext->erase(true);
  return !mismatch;
}

void NyDbSpatialFilterImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  NyDbSpatialFilter* filter = NyDbSpatialFilter::cast(object);
  if (!filter || version <= NyDb::kDHL_1009 || !m_inverted) return;
  NyDbDatabase* db = object->database();
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  if (services && !services->getSAVEROUNDTRIP()) return;
  const NyGePoint2dArray polygon = filter->invertedPolygon();
  if (m_boundary.m_Points.length() <= 1 || polygon.length() <= 2) return;
  if (!object->isWriteEnabled()) object->upgradeOpen();
  writeRoundTrip(filter, m_boundary.m_Points, polygon);
  m_boundary.m_Points = polygon;
}

void NyDbSpatialFilterImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                           NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  NyGePoint2dArray boundary;
  if (!object->isWriteEnabled()) object->upgradeOpen();
  if (!readRoundTrip(object, m_boundary.m_Points, boundary)) return;
  m_inverted = true;
  m_invertedPolygon = m_boundary.m_Points;
  m_boundary.m_Points = boundary;
  m_cacheValid = false;
  bool equal = boundary.length() == m_invertedPolygon.length();
  for (unsigned int i = 0; equal && i < boundary.length(); ++i)
    equal = boundary[i].isEqualTo(m_invertedPolygon[i]);
  if (equal) m_invertedPolygon.setLogicalLength(0);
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
  if (f->m_inverted) boundary.m_Points = invertedPolygon();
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

NyGeMatrix3d NyDbSpatialFilter::owningBlockTransform(NyDbObjectId* referenceId) const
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
  if (referenceId) *referenceId = reference ? id : NyDbObjectId();
  return reference ? reference->blockTransform() : NyGeMatrix3d();
}

NyGePoint2dArray NyDbSpatialFilter::invertedPolygon() const
{
  assertReadEnabled();
  NyDbSpatialFilterImpl* f = filterImpl();
  if (!f->m_invertedPolygon.isEmpty()) return f->m_invertedPolygon;
  const NyGiClipBoundary& b = f->m_boundary;
  if (b.m_Points.length() < 2) return b.m_Points;

  NyGeExtents3d box;
  NyDbObjectId referenceId;
  const NyGeMatrix3d blockTransform = owningBlockTransform(&referenceId);
  if (!referenceId.isNull())
  {
    // What the reference draws unclipped, brought into clip space.
    const bool enabled = f->m_enabled;
    const bool inverted = f->m_inverted;
    f->m_enabled = false;
    f->m_inverted = false;
    try
    {
      NyDbObjectPtr object = referenceId.openObject(NyDb::kForRead);
      const NyDbEntity* reference = NyDbEntity::cast(object.get());
      if (reference && reference->getGeomExtents(box) == eOk && box.isValidExtents())
        box = transformed(
            transformed(box, inverseOf(blockTransform * usable(b.m_xInverseBlockRefXForm))),
            usable(b.m_xToClipSpace));
      else
        box = NyGeExtents3d();
    }
    catch (const NyError&)
    {
      box = NyGeExtents3d();
    }
    f->m_enabled = enabled;
    f->m_inverted = inverted;
  }
  if (!box.isValidExtents()) box = volumeExtents();
  if (!box.isValidExtents() ||
      !nyDbBuildFramePolygon(b.m_Points, NyGePoint2d(box.minPoint().x, box.minPoint().y),
                             NyGePoint2d(box.maxPoint().x, box.maxPoint().y), f->m_invertedPolygon))
    f->m_invertedPolygon = b.m_Points;
  return f->m_invertedPolygon;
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
  const NyGePoint2dArray polygon = invertedPolygon();
  filer->wrInt16(static_cast<NyInt16>(polygon.length()));
  for (const NyGePoint2d& point : polygon)
    filer->wrPoint2d(point);
}

NyResult NyDbSpatialFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kSpatialFilterClass))) return eOk;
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
  filer->wrSubclassMarker(NyString(NyDbNames::kSpatialFilterClass));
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
  const NyGePoint2dArray polygon = invertedPolygon();
  filer->wrInt16(170, static_cast<NyInt16>(polygon.length()));
  for (const NyGePoint2d& point : polygon)
    filer->wrPoint2d(12, point);
}

// ---------------------------------------------------------------------------------------------
// Frame polygon of an inverted clip

namespace
{
constexpr double kSlitHalfWidth = 4e-5;

double distanceToLine(const NyGePoint2d& p, const NyGePoint2d& a, const NyGePoint2d& b)
{
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// The point where the segment p-q meets the infinite line through a with direction d.
bool segmentMeetsLine(const NyGePoint2d& p, const NyGePoint2d& q, const NyGePoint2d& a, double dx,
                      double dy, NyGePoint2d& at)
{
  const double ex = q.x - p.x;
  const double ey = q.y - p.y;
  const double denominator = ex * dy - ey * dx;
  if (denominator == 0.0) return false;
  const double t = ((a.x - p.x) * dy - (a.y - p.y) * dx) / denominator;
  if (t < 0.0 || t > 1.0) return false;
  at = NyGePoint2d(p.x + t * ex, p.y + t * ey);
  return true;
}

double cross(const NyGePoint2d& o, const NyGePoint2d& a, const NyGePoint2d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool onSegment(const NyGePoint2d& p, const NyGePoint2d& a, const NyGePoint2d& b)
{
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Whether two segments cross or touch.
bool segmentsIntersect(const NyGePoint2d& a, const NyGePoint2d& b, const NyGePoint2d& c,
                       const NyGePoint2d& d)
{
  const double d1 = cross(c, d, a);
  const double d2 = cross(c, d, b);
  const double d3 = cross(a, b, c);
  const double d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) ||
         (d3 == 0 && onSegment(c, a, b)) || (d4 == 0 && onSegment(d, a, b));
}

// More than two points (a closing repeat of the first dropped) and no two edges that are not
// neighbours crossing.
bool isSimplePolygon(NyGePoint2dArray points)
{
  const NyGeTol& tol = nyGeDefaultTol;
  if (points.length() > 1 && points[0].isEqualTo(points[points.length() - 1], tol))
    points.setLogicalLength(points.length() - 1);
  const unsigned int n = points.length();
  if (n <= 2) return false;
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int k = i + 2; k < n; ++k)
    {
      if (i == 0 && k == n - 1) continue;
      if (segmentsIntersect(points[i], points[(i + 1) % n], points[k], points[(k + 1) % n]))
        return false;
    }
  return true;
}
} // namespace

bool nyDbBuildFramePolygon(const NyGePoint2dArray& input, const NyGePoint2d& boxMin,
                           const NyGePoint2d& boxMax, NyGePoint2dArray& result)
{
  NyGePoint2dArray boundary = input;
  if (boundary.length() == 2)
  {
    const NyGePoint2d p0 = input[0];
    const NyGePoint2d p1 = input[1];
    boundary.setLogicalLength(0);
    boundary.append(NyGePoint2d(p0.x, p1.y));
    boundary.append(NyGePoint2d(p1.x, p1.y));
    boundary.append(NyGePoint2d(p1.x, p0.y));
    boundary.append(NyGePoint2d(p0.x, p0.y));
  }
  const unsigned int n = boundary.length();
  const NyGePoint2d corners[4] = {NyGePoint2d(boxMin.x, boxMin.y), NyGePoint2d(boxMin.x, boxMax.y),
                                  NyGePoint2d(boxMax.x, boxMax.y), NyGePoint2d(boxMax.x, boxMin.y)};
  // The boundary vertex nearest to an edge line of the box.
  int v = -1;
  int j = -1;
  double nearest = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    for (int edge = 0; edge < 4; ++edge)
    {
      const double d = distanceToLine(boundary[i], corners[edge], corners[(edge + 1) % 4]);
      if (v < 0 || d < nearest)
      {
        nearest = d;
        v = static_cast<int>(i);
        j = edge;
      }
    }
  if (v < 0) return false;
  const NyGePoint2d vertex = boundary[static_cast<unsigned int>(v)];
  const NyGePoint2d& c0 = corners[j];
  const NyGePoint2d& c1 = corners[(j + 1) % 4];
  const double edgeLength = std::hypot(c1.x - c0.x, c1.y - c0.y);
  if (edgeLength == 0.0) return false;
  const double ux = (c1.x - c0.x) / edgeLength;
  const double uy = (c1.y - c0.y) / edgeLength;
  // The foot of the perpendicular from the vertex on the edge line.
  const double along = (vertex.x - c0.x) * ux + (vertex.y - c0.y) * uy;
  const NyGePoint2d m(c0.x + along * ux, c0.y + along * uy);
  const double px = -uy;
  const double py = ux;
  const NyGePoint2d offset(kSlitHalfWidth * ux, kSlitHalfWidth * uy);

  // The crossing of a slit line with the boundary nearest to the vertex.
  int e = -1;
  NyGePoint2d hit;
  NyGePoint2d shift;
  double best = 0.0;
  for (unsigned int k = 0; k < n; ++k)
    for (double sign : {-1.0, 1.0})
    {
      const NyGePoint2d through(vertex.x + sign * offset.x, vertex.y + sign * offset.y);
      NyGePoint2d at;
      if (!segmentMeetsLine(boundary[k], boundary[(k + 1) % n], through, px, py, at)) continue;
      const double d = std::hypot(at.x - vertex.x, at.y - vertex.y);
      if (e < 0 || d < best)
      {
        best = d;
        e = static_cast<int>(k);
        hit = at;
        shift = NyGePoint2d(sign * offset.x, sign * offset.y);
      }
    }
  if (e < 0) return false;
  // A slit that meets the closing edge before the first vertex would cut the other vertices
  // off: the boundary is turned by one vertex, so that the edge comes first.
  if (e > v)
  {
    NyGePoint2dArray turned;
    turned.append(boundary[n - 1]);
    for (unsigned int i = 0; i + 1 < n; ++i)
      turned.append(boundary[i]);
    boundary = turned;
    e = (e + 1) % static_cast<int>(n);
    v = (v + 1) % static_cast<int>(n);
  }

  result.setLogicalLength(0);
  result.setPhysicalLength(n + 7);
  for (int i = 0; i <= std::min(e, v); ++i)
    result.append(boundary[static_cast<unsigned int>(i)]);
  const NyGePoint2d mShifted(m.x + shift.x, m.y + shift.y);
  if (e < v)
  {
    result.append(hit);
    result.append(mShifted);
  }
  else
    result.append(m);
  const unsigned int firstCorner = result.length();
  for (int step = 0; step < 4; ++step)
    result.append(corners[((j - step) % 4 + 4) % 4]);
  if (e < v)
  {
    result.append(m);
    result.append(vertex);
  }
  else
  {
    result.append(mShifted);
    result.append(hit);
  }
  // The corners run the short way round.
  const NyGePoint2d& before = result[firstCorner - 1];
  const NyGePoint2d& after = result[firstCorner + 4];
  const NyGePoint2d first = result[firstCorner];
  const NyGePoint2d fourth = result[firstCorner + 3];
  if (std::hypot(fourth.x - first.x, fourth.y - first.y) <
      std::hypot(first.x - before.x, first.y - before.y) +
          std::hypot(after.x - fourth.x, after.y - fourth.y))
  {
    std::swap(result[firstCorner], result[firstCorner + 3]);
    std::swap(result[firstCorner + 1], result[firstCorner + 2]);
  }
  for (unsigned int i = static_cast<unsigned int>(std::max(e, v)) + 1; i < n; ++i)
    result.append(boundary[i]);
  return isSimplePolygon(result);
}

// NyDbBlockReference: the block transform and its decomposition, the angle and scale rules,
// transforms, transformed copies, explode and extents, the attribute list and the filing.
#include "NyDbBlockReference.h"

#include "NyDbDwgClassMap.h"
#include "Ge/NyGeExtents3d.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockReferenceHelpers.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDwgStream.h"
#include "NyErrorContextWithId.h"
#include "Gi/NyGiWorldDraw.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockReference, NyDbEntity, 7)

NyDbObjectImpl* NyDbAttributeList::ownerImpl() const
{
  return m_pOwner;
}

bool NyDbAttributeList::acceptsClass(const NyRxClass* cls) const
{
  for (const NyRxClass* walk = cls; walk; walk = walk->myParent())
    if (walk->name() == L"AcDbAttribute") return true;
  return false;
}

void NyDbAttributeList::appendId(const NyDbObjectId& id)
{
  buildList(nullptr);
  m_resident = true;
  push_back(id);
  resetListState();
}

namespace
{
const double kTwoPi = 6.283185307179586;
const NyGeVector3d kZAxis(0.0, 0.0, 1.0);

NyDbBlockTableRecordPtr openBlock(const NyDbObjectId& blockId)
{
  NyDbObjectPtr object = blockId.openObject();
  return NyDbBlockTableRecordPtr(NyDbBlockTableRecord::cast(object.get()));
}

// World to the object coordinate system of `normal` (the identity for the z axis).
NyGeMatrix3d worldToOcs(const NyGeVector3d& normal)
{
  return normal.isEqualTo(kZAxis) ? NyGeMatrix3d() : NyGeMatrix3d::worldToPlane(normal);
}

NyGeMatrix3d ocsToWorld(const NyGeVector3d& normal)
{
  return normal.isEqualTo(kZAxis) ? NyGeMatrix3d() : NyGeMatrix3d::planeToWorld(normal);
}

bool uniformMagnitudes(const NyGeScale3d& s)
{
  return std::fabs(std::fabs(s.sx) - std::fabs(s.sy)) <= 1e-10 &&
         std::fabs(std::fabs(s.sy) - std::fabs(s.sz)) <= 1e-10;
}
} // namespace

double nyDbNormalizeRotation(double angle)
{
  nyDbNormalizeAngle(angle);
  return angle;
}

bool nyDbIsValidScaleFactor(double factor)
{
  double magnitude = std::fabs(factor);
  return magnitude > 1e-15 && magnitude < 1e99;
}

NyDbBlockReference::NyDbBlockReference() : NyDbEntity(new NyDbBlockReferenceImpl()) {}

NyDbBlockReference::NyDbBlockReference(const NyGePoint3d& position, const NyDbObjectId& blockId)
    : NyDbEntity(new NyDbBlockReferenceImpl())
{
  referenceImpl()->m_position = position;
  referenceImpl()->m_blockId = blockId;
}

NyDbBlockReference::NyDbBlockReference(NyDbBlockReferenceImpl* impl) : NyDbEntity(impl) {}

NyDbBlockReferenceImpl* NyDbBlockReference::referenceImpl() const
{
  return static_cast<NyDbBlockReferenceImpl*>(impl());
}

NyDbObjectId NyDbBlockReference::blockTableRecord() const
{
  assertReadEnabled();
  return referenceImpl()->m_blockId;
}

void NyDbBlockReference::setBlockTableRecord(const NyDbObjectId& blockId)
{
  assertWriteEnabled();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  if (ref->m_blockId == blockId) return;
  if (isDBRO() && !ref->m_blockId.isNull())
  {
    NyDbObjectPtr object = ref->m_blockId.openObject(NyDb::kForWrite, true);
    if (NyDbBlockTableRecord* old = NyDbBlockTableRecord::cast(object.get()))
      old->removeBlockReferenceId(objectId());
  }
  ref->m_blockId = blockId;
  NyDbObjectPtr object = blockId.openObject(NyDb::kForWrite);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (block && isDBRO()) ref->m_registered = block->addBlockReferenceId(objectId());
}

NyGePoint3d NyDbBlockReference::position() const
{
  assertReadEnabled();
  return referenceImpl()->m_position;
}

void NyDbBlockReference::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled();
  referenceImpl()->m_position = position;
}

NyGeScale3d NyDbBlockReference::scaleFactors() const
{
  assertReadEnabled();
  return referenceImpl()->m_scale;
}

void NyDbBlockReference::setScaleFactors(const NyGeScale3d& scale)
{
  assertWriteEnabled();
  if (!nyDbIsValidScaleFactor(scale.sx) || !nyDbIsValidScaleFactor(scale.sy) ||
      !nyDbIsValidScaleFactor(scale.sz))
    throw NyError(eInvalidInput);
  NyDbBlockTableRecordPtr block = openBlock(referenceImpl()->m_blockId);
  if (!block.isNull() && block->blockScaling() == 1 && !uniformMagnitudes(scale))
    throw NyError(eCannotScaleNonUniformly);
  referenceImpl()->m_scale = scale;
}

double NyDbBlockReference::rotation() const
{
  assertReadEnabled();
  return referenceImpl()->m_rotation;
}

void NyDbBlockReference::setRotation(double angle)
{
  assertWriteEnabled();
  referenceImpl()->m_rotation = nyDbNormalizeRotation(angle);
}

NyGeVector3d NyDbBlockReference::normal() const
{
  assertReadEnabled();
  return referenceImpl()->m_normal;
}

void NyDbBlockReference::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  NyGePoint3d ocs = worldToOcs(ref->m_normal) * ref->m_position;
  NyGeVector3d unit = normal;
  if (unit.isZeroLength()) throw NyError(eInvalidInput);
  unit.normalize();
  ref->m_normal = unit;
  ref->m_position = ocsToWorld(unit) * ocs;
}

NyGeMatrix3d NyDbBlockReference::blockTransform() const
{
  assertReadEnabled();
  const NyDbBlockReferenceImpl* ref = referenceImpl();
  NyGeMatrix3d m = NyGeMatrix3d::planeToWorld(ref->m_normal) * NyGeMatrix3d::scaling(ref->m_scale);
  m = NyGeMatrix3d::rotation(ref->m_rotation, ref->m_normal) * m;
  m.setTranslation(ref->m_position - NyGePoint3d::originPoint);
  NyDbBlockTableRecordPtr block = openBlock(ref->m_blockId);
  if (!block.isNull())
  {
    NyGePoint3d base = block->origin();
    if (!base.isEqualTo(NyGePoint3d::originPoint))
      m = m * NyGeMatrix3d::translation(NyGePoint3d::originPoint - base);
  }
  return m;
}

NyResult NyDbBlockReference::setBlockTransform(const NyGeMatrix3d& xform)
{
  if (!xform.hasOrthogonalAxes()) return eInvalidInput;
  assertWriteEnabled();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  NyDbBlockTableRecordPtr block = openBlock(ref->m_blockId);
  if (!block.isNull() && block->blockScaling() == 1 && !xform.isUniScaledOrtho())
    return eCannotScaleNonUniformly;
  NyGeMatrix3d m = xform;
  if (!block.isNull() && !block->origin().isEqualTo(NyGePoint3d::originPoint))
    m = m * NyGeMatrix3d::translation(block->origin() - NyGePoint3d::originPoint);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  double sx = x.length(), sy = y.length(), sz = z.length();
  if (m.det() <= 0.0) sx = -sx;
  x = x * (1.0 / sx);
  y = y * (1.0 / sy);
  z = z * (1.0 / sz);
  NyGeVector3d xOcs = NyGeMatrix3d::worldToPlane(z) * x;
  double angle = std::atan2(xOcs.y, xOcs.x);
  if (angle < 0.0) angle += kTwoPi;
  ref->m_position = origin;
  ref->m_scale = NyGeScale3d(sx, sy, sz);
  ref->m_rotation = angle;
  ref->m_normal = z;
  return eOk;
}

NyDbObjectId NyDbBlockReference::appendAttribute(NyDbEntity* attribute)
{
  if (!attribute) throw NyError(eNullObjectPointer);
  assertWriteEnabled();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  if (!isDBRO()) return NyDbObjectId();
  NyDbObjectId id = database()->addNyDbObject(attribute, objectId());
  attribute->entityImpl()->m_pDatabase = database();
  ref->m_attributes.appendId(id);
  if (ref->m_attributes.sequenceEndId().isNull())
  {
    NySmartPtr<NyDbSequenceEnd> end(new NyDbSequenceEnd(), kNyRxObjAttach);
    end->setPropertiesFrom(this);
    ref->m_attributes.setSequenceEndId(database()->addNyDbObject(end.get(), objectId()));
  }
  return id;
}

std::vector<NyDbObjectId> NyDbBlockReference::attributeIds() const
{
  assertReadEnabled();
  std::vector<NyDbObjectId> ids;
  for (const NyDbObjectId& id : referenceImpl()->m_attributes)
    if (!id.isErased()) ids.push_back(id);
  return ids;
}

NyDbObjectPtr NyDbBlockReference::openSequenceEnd(NyDb::OpenMode mode)
{
  assertReadEnabled();
  return referenceImpl()->m_attributes.sequenceEndId().openObject(mode);
}

NyResult NyDbBlockReference::subTransformBy(const NyGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  NyGeScale3d s = ref->m_scale;
  double a = ref->m_rotation;
  bool xPositive = s.sx > 0.0, yPositive = s.sy > 0.0, zPositive = s.sz > 0.0;
  NyGeVector3d X(s.sx, 0.0, 0.0), Y(0.0, s.sy, 0.0), Z(0.0, 0.0, s.sz);
  if (std::fabs(a) > 1e-10) X = NyGeVector3d(s.sx * std::cos(a), s.sx * std::sin(a), 0.0);
  NyGeMatrix3d w = xform * NyGeMatrix3d::planeToWorld(ref->m_normal);
  NyGeVector3d wx = w * X;
  auto snap = [](double v) { return std::fabs(v - 1.0) <= 1e-8 ? 1.0 : v; };
  double sx = snap(wx.length());
  double sy = snap((w * Y).length());
  double sz = snap((w * Z).length());
  if (!yPositive) sy = -sy;
  if (!zPositive) sz = -sz;
  ref->m_position.transformBy(xform);
  NyGeVector3d normal = ref->m_normal;
  normal.transformBy(xform);
  normal.normalize();
  ref->m_normal = normal;
  NyGeVector3d xOcs = NyGeMatrix3d::worldToPlane(normal) * wx;
  double rotation = std::atan2(xOcs.y, xOcs.x);
  double d = xform.det();
  if ((xPositive && d < 0.0) || (!xPositive && d >= 0.0))
  {
    rotation += M_PI;
    sx = -sx;
  }
  if (rotation < 0.0)
    rotation += kTwoPi;
  else if (rotation >= kTwoPi)
    rotation -= kTwoPi;
  ref->m_rotation = rotation;
  ref->m_scale = NyGeScale3d(sx, sy, sz);
  for (const NyDbObjectId& id : ref->m_attributes)
  {
    if (id.isErased()) continue;
    NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
    if (NyDbEntity* attribute = NyDbEntity::cast(object.get())) attribute->transformBy(xform);
  }
  return eOk;
}

NyResult NyDbBlockReference::subGetTransformedCopy(const NyGeMatrix3d& xform,
                                                   NyDbEntityPtr& copy) const
{
  if (!xform.hasOrthogonalAxes()) return eInvalidInput;
  if (!xform.isUniScaledOrtho()) return eCannotScaleNonUniformly;
  NyDbEntityPtr clone = cloneEntity();
  NyDbBlockReference* reference = NyDbBlockReference::cast(clone.get());
  if (!reference) return eNotApplicable;
  NyResult result = reference->setBlockTransform(xform * blockTransform());
  if (result == eOk) copy = clone;
  return result;
}

namespace
{
// Appends the pieces of `entity` under `xform`: its transformed copy when it can make one,
// else the transformed pieces of its own explode. False when it can follow neither way.
bool appendTransformed(const NyDbEntity* entity, const NyGeMatrix3d& xform,
                       NyRxObjectPtrArray& pieces, int depth)
{
  // Nesting in a drawing is finite, but a damaged block may refer to itself.
  if (depth > 64) return false;
  NyDbEntityPtr copy;
  if (entity->getTransformedCopy(xform, copy) == eOk && !copy.isNull())
  {
    pieces.append(NyRxObjectPtr(copy.get()));
    return true;
  }
  NyRxObjectPtrArray parts;
  if (entity->explode(parts) != eOk || parts.isEmpty()) return false;
  for (NyUInt32 i = 0; i < parts.length(); ++i)
  {
    NyDbEntity* part = NyDbEntity::cast(parts[i].get());
    if (!part || !appendTransformed(part, xform, pieces, depth + 1)) return false;
  }
  return true;
}
} // namespace

NyResult NyDbBlockReference::subExplode(NyRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  NyDbObjectPtr object = referenceImpl()->m_blockId.safeOpenObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return eNotThatKindOfClass;
  if (!block->explodable()) return eCannotExplodeEntity;
  NyGeMatrix3d xform = blockTransform();
  NyRxObjectPtrArray pieces;
  for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr item = it->entity();
    NyDbEntity* entity = NyDbEntity::cast(item.get());
    if (!entity) continue;
    if (!appendTransformed(entity, xform, pieces, 0)) return eCannotExplodeEntity;
  }
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
    entitySet.append(pieces[i]);
  return eOk;
}

NyResult NyDbBlockReference::explodeToOwnerSpace() const
{
  assertReadEnabled();
  if (!isDBRO()) return eNotInDatabase;
  if (!uniformMagnitudes(referenceImpl()->m_scale)) return eNotApplicable;
  NyDbObjectPtr owner = ownerId().openObject(NyDb::kForWrite);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(owner.get());
  if (!block) return eInvalidOwnerObject;
  NyRxObjectPtrArray pieces;
  NyResult result = explode(pieces);
  if (result != eOk) return result;
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
    if (NyDbEntity* piece = NyDbEntity::cast(pieces[i].get())) block->appendNyDbEntity(piece);
  return eOk;
}

NyResult NyDbBlockReference::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyResult result = eInvalidExtents;
  NyDbBlockTableRecordPtr block = openBlock(referenceImpl()->m_blockId);
  if (!block.isNull())
  {
    // Each entity's box is carried through the block transform on its own, so that a rotated
    // or sheared placement does not widen the result to the transformed box of the whole block.
    NyGeMatrix3d xform = blockTransform();
    for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      NyDbObjectPtr object = it->entity();
      NyDbEntity* entity = NyDbEntity::cast(object.get());
      NyGeExtents3d box;
      if (!entity || entity->visibility() == NyDb::kInvisible) continue;
      if (entity->getGeomExtents(box) != eOk || !box.isValidExtents()) continue;
      extents.addExt(box.transformBy(xform));
      result = eOk;
    }
  }
  for (const NyDbObjectId& id : referenceImpl()->m_attributes)
  {
    if (id.isErased()) continue;
    NyDbObjectPtr object = id.openObject();
    NyDbEntity* attribute = NyDbEntity::cast(object.get());
    NyGeExtents3d box;
    if (!attribute || attribute->visibility() == NyDb::kInvisible) continue;
    if (attribute->getGeomExtents(box) != eOk) continue;
    extents.addExt(box);
    result = eOk;
  }
  return result;
}

void NyDbBlockReference::subClose()
{
  NyDbEntity::subClose();
  NyDbBlockReferenceImpl* ref = referenceImpl();
  if (ref->m_registered || !isDBRO() || ref->m_blockId.isNull() || !isWriteEnabled()) return;
  NyDbObjectPtr object = ref->m_blockId.openObject(NyDb::kForWrite);
  if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get()))
    ref->m_registered = block->addBlockReferenceId(objectId());
}

namespace
{
// A normal whose x and y are exactly 0 is the z axis or its opposite.
NyGeVector3d snappedNormal(NyGeVector3d normal)
{
  if (normal.x == 0.0 && normal.y == 0.0) normal.z = normal.z > 0.0 ? 1.0 : -1.0;
  return normal;
}

// Files after AC1014 pack the scale: two bits, then only what the bits do not imply.
bool packsScale(NyDbDwgFiler* filer)
{
  return filer->filerType() == NyDb::kFileFiler && filer->dwgVersion() > NyDb::kDHL_1014 &&
         dynamic_cast<NyDwgStream*>(filer);
}

} // namespace

NyGeScale3d nyDbReadDwgScale(NyDbDwgFiler* filer)
{
  if (!packsScale(filer)) return filer->rdScale3d();
  NyDwgStream* stream = dynamic_cast<NyDwgStream*>(filer);
  switch (stream->rdBitPair())
  {
  case 3:
    return NyGeScale3d(1.0, 1.0, 1.0);
  case 1:
  {
    const double y = stream->rdDefaultDouble(1.0);
    return NyGeScale3d(1.0, y, stream->rdDefaultDouble(1.0));
  }
  case 2:
  {
    const double x = stream->rdRawDouble();
    return NyGeScale3d(x, x, x);
  }
  default:
  {
    const double x = stream->rdRawDouble();
    const double y = stream->rdDefaultDouble(x);
    return NyGeScale3d(x, y, stream->rdDefaultDouble(x));
  }
  }
}

void nyDbWriteDwgScale(NyDbDwgFiler* filer, const NyGeScale3d& scale)
{
  if (!packsScale(filer))
  {
    filer->wrScale3d(scale);
    return;
  }
  NyDwgStream* stream = dynamic_cast<NyDwgStream*>(filer);
  if (scale.sx == 1.0)
  {
    const bool ones = scale.sy == 1.0 && scale.sz == 1.0;
    stream->wrBitPair(ones ? 3 : 1);
    if (ones) return;
    stream->wrDefaultDouble(scale.sy, 1.0);
    stream->wrDefaultDouble(scale.sz, 1.0);
    return;
  }
  const bool uniform = scale.sy == scale.sz && scale.sz == scale.sx;
  stream->wrBitPair(uniform ? 2 : 0);
  stream->wrRawDouble(scale.sx);
  if (uniform) return;
  stream->wrDefaultDouble(scale.sy, scale.sx);
  stream->wrDefaultDouble(scale.sz, scale.sx);
}

NyResult NyDbBlockReference::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbBlockReferenceImpl* ref = referenceImpl();
  const NyGePoint3d ocsPosition = filer->rdPoint3d();
  NyGeScale3d scale = nyDbReadDwgScale(filer);
  // A damaged factor would collapse or blow up the block: it reads as 1.
  for (double* factor : {&scale.sx, &scale.sy, &scale.sz})
    if (!nyDbIsValidScaleFactor(*factor)) *factor = 1.0;
  ref->m_scale = scale;
  ref->m_rotation = nyDbNormalizeRotation(filer->rdDouble());
  ref->m_normal = snappedNormal(filer->rdVector3d());
  const NyDbObjectId blockId = filer->rdHardPointerId();
  if (blockId != ref->m_blockId)
  {
    ref->m_blockId = blockId;
    switch (filer->filerType())
    {
    case NyDb::kFileFiler:
      // Files before AC1015 keep no list of references in the block: the reference enters it.
      if (filer->dwgVersion() <= NyDb::kDHL_1014 && isDBRO())
        ref->m_registered = NyDbBlockTableRecord::addBlockReferenceId(blockId, objectId());
      break;
    case NyDb::kIdFiler:
    case NyDb::kFilerPurge:
      break;
    case NyDb::kCopyFiler:
    case NyDb::kFilerDeepClone:
      ref->m_registered = false;
      break;
    case NyDb::kFilerIdTranslation:
    {
      NyDbBlockTableRecordPtr block = openBlock(blockId);
      if (block && isDBRO())
      {
        bool listed = false;
        for (const NyDbObjectId& id : block->blockImpl()->m_references)
          listed = listed || id == objectId();
        if (!listed) ref->m_registered = false;
      }
      break;
    }
    default:
      ref->m_registered = isDBRO();
      break;
    }
  }
  if (filer->rdBool()) ref->m_attributes.dwgInSeqEnd(filer);
  ref->m_position = ocsToWorld(ref->m_normal) * ocsPosition;
  return eOk;
}

void NyDbBlockReference::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbEntity::dwgOutFields(filer);
  NyDbBlockReferenceImpl* ref = referenceImpl();
  const NyGeVector3d normal = snappedNormal(ref->m_normal);
  filer->wrPoint3d(worldToOcs(ref->m_normal) * ref->m_position);
  nyDbWriteDwgScale(filer, ref->m_scale);
  filer->wrDouble(ref->m_rotation);
  filer->wrVector3d(normal);
  filer->wrHardPointerId(ref->m_blockId);
  const bool attributes = ref->m_attributes.hasAttributes();
  filer->wrBool(attributes);
  if (attributes) ref->m_attributes.dwgOutSeqEnd(filer);
}

NyResult NyDbBlockReference::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbBlockReference")) return eOk;
  NyDbBlockReferenceImpl* ref = referenceImpl();
  NyGeScale3d scale(1.0, 1.0, 1.0);
  NyGePoint3d ocs = ref->m_position;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      NyDbDatabase* db = filer->database() ? filer->database() : entityImpl()->m_pDatabase;
      NyDbObjectPtr table = db ? db->getBlockTableId().openObject() : NyDbObjectPtr();
      NyDbSymbolTable* blocks = NyDbSymbolTable::cast(table.get());
      setBlockTableRecord(blocks ? blocks->getAt(name) : NyDbObjectId());
      break;
    }
    case 10:
      filer->rdPoint3d(ocs);
      break;
    case 41:
      scale.sx = filer->rdDouble();
      break;
    case 42:
      scale.sy = filer->rdDouble();
      break;
    case 43:
      scale.sz = filer->rdDouble();
      break;
    case 50:
      ref->m_rotation = filer->rdAngle();
      break;
    case 210:
    {
      NyGeVector3d normal;
      filer->rdVector3d(normal);
      ref->m_normal = nyDbAuditNormal(normal, nullptr, NyDbObjectId());
      break;
    }
    default:
      break;
    }
  }
  // Repairs of values read from a file, then the position back to world coordinates.
  for (double* factor : {&scale.sx, &scale.sy, &scale.sz})
    if (!nyDbIsValidScaleFactor(*factor)) *factor = 1.0;
  ref->m_scale = scale;
  ref->m_rotation = nyDbNormalizeRotation(ref->m_rotation);
  ref->m_position = ocsToWorld(ref->m_normal) * ocs;
  return eOk;
}

void NyDbBlockReference::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbBlockReference");
  const NyDbBlockReferenceImpl* ref = referenceImpl();
  if (ref->m_attributes.hasAttributes()) filer->wrInt16(66, 1);
  NyDbObjectPtr object = ref->m_blockId.openObject();
  NyDbSymbolTableRecord* block = NyDbSymbolTableRecord::cast(object.get());
  NyString name = block ? block->getName() : NyString();
  if (name.isEmpty() && filer->filerType() == NyDb::kFileFiler)
    throw NyError_WithId(eEmptyRecordName, isDBRO() ? objectId() : NyDbObjectId());
  filer->wrName(2, name);
  filer->wrPoint3d(10, worldToOcs(ref->m_normal) * ref->m_position);
  bool defaults = filer->includesDefaultValues();
  if (ref->m_scale.sx != 1.0 || defaults) filer->wrDouble(41, ref->m_scale.sx);
  if (ref->m_scale.sy != 1.0 || defaults) filer->wrDouble(42, ref->m_scale.sy);
  if (ref->m_scale.sz != 1.0 || defaults) filer->wrDouble(43, ref->m_scale.sz);
  if (ref->m_rotation != 0.0 || defaults) filer->wrAngle(50, ref->m_rotation);
  if (!ref->m_normal.isEqualTo(kZAxis) || defaults) filer->wrVector3d(210, ref->m_normal, 16);
}

namespace
{
// Depth of block references being drawn inside one another (drawing runs on one thread).
thread_local int drawNesting = 0;

struct NestingScope
{
  NestingScope() { ++drawNesting; }
  ~NestingScope() { --drawNesting; }
};
} // namespace

bool NyDbBlockReference::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  // A block that holds a reference to itself (directly or through others) would recurse forever.
  if (drawNesting >= kMaxDrawNesting) return true;
  NestingScope scope;
  NyDbBlockTableRecordPtr block = openBlock(referenceImpl()->m_blockId);
  NyGiWorldGeometry& geometry = worldDraw->geometry();
  if (!block.isNull())
  {
    geometry.pushModelTransform(blockTransform());
    try
    {
      for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      {
        NyDbObjectPtr object = it->entity();
        if (NyDbEntity* entity = NyDbEntity::cast(object.get())) geometry.draw(entity);
      }
    }
    catch (...)
    {
      geometry.popModelTransform();
      throw;
    }
    geometry.popModelTransform();
  }
  for (const NyDbObjectId& id : referenceImpl()->m_attributes)
  {
    if (id.isErased()) continue;
    NyDbObjectPtr object = id.openObject();
    if (NyDbEntity* attribute = NyDbEntity::cast(object.get())) geometry.draw(attribute);
  }
  return true;
}

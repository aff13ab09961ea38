// NyDbBlockReference: an insertion of a block definition under the block transform made of
// insertion point, scale factors, rotation, normal and the block's base point; it owns its
// attributes, closed by a sequence end.
//
// A block point x maps to P + R(rotation, normal) * planeToWorld(normal) * S * (x - B). The
// position is held in world coordinates. Rotations are kept in [0, 2pi] by the angle rule;
// scale factors must lie strictly between 1e-15 and 1e99 in magnitude.
#ifndef NY_DB_BLOCK_REFERENCE_H
#define NY_DB_BLOCK_REFERENCE_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbEntity.h"
#include "NyEntityContainer.h"

#include <vector>

class NyDbBlockTableRecord;
class NyDbBlockReferenceImpl;

// The attributes of a block reference, closed by their sequence end.
class NyDbAttributeList : public NyEntitySeqEndContainer
{
public:
  explicit NyDbAttributeList(NyDbBlockReferenceImpl* owner)
      : NyEntitySeqEndContainer(8), m_pOwner(owner)
  {
  }
  NyDbObjectImpl* ownerImpl() const override;
  // Attributes (classes named "AcDbAttribute" and their subclasses).
  bool acceptsClass(const NyRxClass* cls) const override;
  // A sequence end closes a list that holds attributes.
  bool needsSequenceEnd() const override { return !isEmpty(); }
  // Attributes follow the reference in files: a first attribute or a sequence end.
  bool hasAttributes() const { return !isEmpty() || !m_sequenceEndId.isNull(); }
  // Appends an id of a resident attribute.
  void appendId(const NyDbObjectId& id);
  void setSequenceEndId(const NyDbObjectId& id) { m_sequenceEndId = id; }

private:
  NyDbBlockReferenceImpl* m_pOwner;
};

class NyDbBlockReferenceImpl : public NyDbEntityImpl
{
public:
  NyGePoint3d m_position;
  NyGeScale3d m_scale;
  double m_rotation = 0.0;
  NyGeVector3d m_normal{0.0, 0.0, 1.0};
  NyDbObjectId m_blockId;
  bool m_registered = false;
  NyDbAttributeList m_attributes{this};
};

class NyDbBlockReference : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockReference);

  NyDbBlockReference();
  NyDbBlockReference(const NyGePoint3d& position, const NyDbObjectId& blockId);

  NyDbObjectId blockTableRecord() const;
  // Moves this reference from the old block's list of references to the new one's.
  virtual void setBlockTableRecord(const NyDbObjectId& blockId);
  virtual NyGePoint3d position() const;
  virtual void setPosition(const NyGePoint3d& position);
  NyGeScale3d scaleFactors() const;
  // NyError(eInvalidInput) for an invalid factor, NyError(eCannotScaleNonUniformly) for unequal
  // magnitudes when the block allows uniform scaling only.
  virtual void setScaleFactors(const NyGeScale3d& scale);
  double rotation() const;
  virtual void setRotation(double angle);
  NyGeVector3d normal() const;
  // Keeps the insertion point fixed in the object coordinate system.
  virtual void setNormal(const NyGeVector3d& normal);
  NyGeMatrix3d blockTransform() const;
  // eInvalidInput for axes that are not perpendicular; eCannotScaleNonUniformly as above.
  virtual NyResult setBlockTransform(const NyGeMatrix3d& xform);
  bool isPlanar() const override { return true; }

  // Attributes and the sequence end that closes them.
  NyDbObjectId appendAttribute(NyDbEntity* attribute);
  std::vector<NyDbObjectId> attributeIds() const;
  NyDbObjectPtr openSequenceEnd(NyDb::OpenMode mode = NyDb::kForRead);

  // eCannotScaleNonUniformly for a matrix that is not uniformly scaled and orthogonal.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // A copy whose block transform is xform * blockTransform().
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  // The block's entities transformed by the block transform (eCannotExplodeEntity for a block
  // that is not explodable or an entity that cannot follow the transform).
  NyResult subExplode(NyRxObjectPtrArray& entitySet) const override;
  // Appends the exploded entities to the block that owns this reference (the reference stays):
  // eNotInDatabase, eNotApplicable for scale factors of unequal magnitude, eInvalidOwnerObject
  // when the owner is no block.
  NyResult explodeToOwnerSpace() const;
  // The block's extents under the block transform with those of the visible attributes.
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
  // Draws the block's entities under the block transform, then the attributes (which are in
  // world coordinates already). References nested deeper than kMaxDrawNesting draw nothing.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  static constexpr int kMaxDrawNesting = 64;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbBlockReference": 66 when attributes follow, 2 block name, 10 OCS position, 41-43
  // scale, 50 rotation, 210 normal (optional groups only when not the default). Writing a file
  // with a block that has no name is NyError_WithId(eEmptyRecordName).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // A resident reference enters its block's list of references when it is first closed.
  void subClose() override;

  NyDbBlockReferenceImpl* referenceImpl() const;

protected:
  explicit NyDbBlockReference(NyDbBlockReferenceImpl* impl);
};

typedef NySmartPtr<NyDbBlockReference> NyDbBlockReferencePtr;

// The angle rule: magnitudes above 1e15 become 0, values above 2pi and negative values are
// brought into [0, 2pi); 2pi itself stays.
double nyDbNormalizeRotation(double angle);
// True when 1e-15 < |factor| < 1e99.
bool nyDbIsValidScaleFactor(double factor);
// Scale factors in DWG form: drawing files after AC1014 pack them at bit level (two bits, then
// what the bits do not imply), other filers and versions hold three doubles.
NyGeScale3d nyDbReadDwgScale(NyDbDwgFiler* filer);
void nyDbWriteDwgScale(NyDbDwgFiler* filer, const NyGeScale3d& scale);

#endif

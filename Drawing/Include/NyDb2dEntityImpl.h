// NyDb2dEntityImpl: the planar part (unit normal and thickness along it) embedded in the
// implementation records of the line, circle, arc, lightweight polyline, solid and trace, with
// its normal setters, its transform and the DXF groups 39 and 210 it shares.
//
// The normal is of unit length, except that a transform collapsing it leaves it as it was. The
// thickness may be negative.
#ifndef NY_DB_2D_ENTITY_IMPL_H
#define NY_DB_2D_ENTITY_IMPL_H

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbObjectId.h"

namespace NyDb
{
// How flat an entity is: getPlane answers the plane and this kind.
enum Planarity
{
  kNonPlanar = 0,
  kPlanar = 1,
  kLinear = 2
};
} // namespace NyDb

class NyAuditInfo;
class NyDbDxfFiler;
class NyDbEntity;
class NyDbFiler;
class NyDbObject;
class NyGeExtents3d;

class NyDb2dEntityImpl
{
public:
  virtual ~NyDb2dEntityImpl() = default;

  // The normal follows the matrix's 3x3 part and the thickness is multiplied by the length of
  // the transformed normal (a mirror reverses the normal and keeps the thickness's sign).
  virtual void transformBy(const NyGeMatrix3d& xform);

  // NyError(eInvalidInput) for a vector not longer than 1e-10; otherwise stores it normalised.
  void setNormal(const NyGeVector3d& normal);
  // A normal read from a file is never refused: it is repaired (unit vector, or the Z axis for a
  // near-zero one) and the repair reported to the audit or the host.
  void setNormalFromFile(const NyGeVector3d& normal, NyAuditInfo* audit, const NyDbObjectId& id);

  bool hasDefaultNormal() const;
  // The entity coordinate system of the normal (arbitrary-axis rule), and its inverse.
  NyGeMatrix3d ocsToWorld() const;
  NyGeMatrix3d worldToOcs() const;

  // Group 39 unless 0, group 210 (16 digits) unless (0,0,1); both also when the filer includes
  // default values, and the normal always for the result-buffer filer.
  void dxfOutThickness(NyDbDxfFiler* filer) const;
  void dxfOutNormal(NyDbDxfFiler* filer) const;

  NyGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};

// The audit information a filer's controller carries while recovering, else null.
NyAuditInfo* nyDbAuditInfoOrNull(NyDbFiler* filer);

// One group of the entity base met inside an entity's own group loop: the thickness (39) goes
// to the implementation's setThickness, the linetype scale (48) and visibility (60) to their
// fields; other codes are skipped.
void nyDbDxfInCommonGroup(NyDbEntity* entity, NyDbDxfFiler* filer, int groupCode);

// Transforms the object's extended data (which must be open for write when it has any): 1011
// as a point, 1012 as a vector, 1013 as a vector unless the axes are the unit X, Y and Z, and
// the distance and scale groups 1041 and 1042 by the cube root of the product of the
// transformed axis lengths (negated for a mirror).
void nyDbTransformXData(NyDbObject* object, const NyGeMatrix3d& xform);

// One coordinate group of an R12 record for the point whose x group is `xCode`: x at xCode (the
// whole point from the result-buffer filer), y at xCode + 10, z at xCode + 20 (setting *hasZ).
// False, reading nothing, for any other code.
bool nyDbReadR12Coordinate(NyDbDxfFiler* filer, int code, int xCode, NyGePoint3d& point,
                           bool* hasZ = nullptr);
// The same for the normal (210, 220, 230).
bool nyDbReadR12Normal(NyDbDxfFiler* filer, int code, NyGeVector3d& normal);

// Grows the box by its own corners moved by normal * thickness (nothing for a thickness within
// 1e-10 of 0).
void nyDbExtrudeExtents(NyGeExtents3d& extents, const NyDb2dEntityImpl& planar);

#endif

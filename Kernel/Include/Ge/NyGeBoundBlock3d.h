// NyGeBoundBlock3d: a 3D bounding block, either an axis-aligned box or a parallelepiped given by
// a base point and three side vectors.
#ifndef NY_GE_BOUND_BLOCK3D_H
#define NY_GE_BOUND_BLOCK3D_H

#include "NyGeEntity3d.h"
#include "NyGeHeap.h"
#include "NyGePoint3d.h"
#include "NyGeVector3d.h"

class NyGeBoundBlock3dImpl : public NyGeEntity3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeBoundBlock3dImpl)
public:
  NyGeBoundBlock3dImpl();
  NyGeBoundBlock3dImpl(const NyGePoint3d& p1, const NyGePoint3d& p2);
  NyGeBoundBlock3dImpl(const NyGePoint3d& base, const NyGeVector3d& side1,
                       const NyGeVector3d& side2, const NyGeVector3d& side3);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kBoundBlock3d; }
  NyGeEntity3dImpl* copy() const override;
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;

  bool m_isBox;
  NyGePoint3d m_base; // box form: the minimum corner
  NyGeVector3d m_sides[3];
};

class NyGeBoundBlock3d : public NyGeEntity3d
{
public:
  // An empty box.
  NyGeBoundBlock3d();
  // The box of the two corners' per-coordinate minimum and maximum.
  NyGeBoundBlock3d(const NyGePoint3d& p1, const NyGePoint3d& p2);
  NyGeBoundBlock3d(const NyGePoint3d& base, const NyGeVector3d& side1, const NyGeVector3d& side2,
                   const NyGeVector3d& side3);
  NyGeBoundBlock3d(const NyGeBoundBlock3d& other);
  NyGeBoundBlock3d& operator=(const NyGeBoundBlock3d& other);

  bool isBox() const;
  // true: the box form (the box around the block); false: the general form. Nothing happens
  // when the block already has that form.
  NyGeBoundBlock3d& setToBox(bool toBox);
  void get(NyGePoint3d& base, NyGeVector3d& side1, NyGeVector3d& side2, NyGeVector3d& side3) const;
  void getMinMaxPoints(NyGePoint3d& minPoint, NyGePoint3d& maxPoint) const;
  NyGeBoundBlock3d& set(const NyGePoint3d& p1, const NyGePoint3d& p2);
  // Every side moves outwards by the distance.
  NyGeBoundBlock3d& enlarge(double distance);
  // Grows the block to hold the point: the box form by its corners, the general form along its
  // own sides.
  NyGeBoundBlock3d& extend(const NyGePoint3d& point);
  bool contains(const NyGePoint3d& point) const;

private:
  NyGeBoundBlock3dImpl* blockImpl() const { return static_cast<NyGeBoundBlock3dImpl*>(m_pImpl); }
};

#endif

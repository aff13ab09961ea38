// NyGeBoundBlock2d: a 2D bounding block, either an axis-aligned box or a parallelogram given by
// a base point and two side vectors.
#ifndef NY_GE_BOUND_BLOCK2D_H
#define NY_GE_BOUND_BLOCK2D_H

#include "NyGeEntity2d.h"
#include "NyGeHeap.h"
#include "NyGePoint2d.h"
#include "NyGeVector2d.h"

class NyGeBoundBlock2dImpl : public NyGeEntity2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeBoundBlock2dImpl)
public:
  NyGeBoundBlock2dImpl(const NyGePoint2d& p1, const NyGePoint2d& p2);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kBoundBlock2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeBoundBlock2dImpl(*this); }
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;

  bool m_isBox = true;
  NyGePoint2d m_base; // box form: the minimum corner
  NyGeVector2d m_sides[2];
};

class NyGeBoundBlock2d : public NyGeEntity2d
{
public:
  // The axis-aligned box of the two corners.
  NyGeBoundBlock2d(const NyGePoint2d& p1, const NyGePoint2d& p2);
  // The parallelogram with the base point and the two side vectors.
  NyGeBoundBlock2d(const NyGePoint2d& base, const NyGeVector2d& side1, const NyGeVector2d& side2);
  NyGeBoundBlock2d(const NyGeBoundBlock2d& other);
  NyGeBoundBlock2d& operator=(const NyGeBoundBlock2d& other);

  bool isBox() const { return blockImpl()->m_isBox; }
  // true: the box around the block; false: the general form. Nothing when it has that form.
  NyGeBoundBlock2d& setToBox(bool toBox);
  void getMinMaxPoints(NyGePoint2d& minPoint, NyGePoint2d& maxPoint) const;
  void get(NyGePoint2d& base, NyGeVector2d& side1, NyGeVector2d& side2) const;
  // Every side moves outwards by the distance.
  NyGeBoundBlock2d& enlarge(double distance);
  NyGeBoundBlock2d& swell(double distance) { return enlarge(distance); }
  // Grows to contain the point: a box per coordinate, a parallelogram along its two sides.
  NyGeBoundBlock2d& extend(const NyGePoint2d& point);

private:
  NyGeBoundBlock2dImpl* blockImpl() const { return static_cast<NyGeBoundBlock2dImpl*>(m_pImpl); }
};

#endif

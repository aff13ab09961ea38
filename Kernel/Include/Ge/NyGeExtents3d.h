// NyGeExtents3d: the axis-aligned 3D bounding box: growth, transformation, relations, distances.
//
// The empty box has every minimum coordinate 1e20 and every maximum -1e20; a box is valid when
// max >= min in every coordinate (a single point is valid). transformBy gives the exact box of
// the transformed corners for affine matrices.
#ifndef NY_GE_EXTENTS3D_H
#define NY_GE_EXTENTS3D_H

#include "NyArray.h"
#include "NyGeContext.h"
#include "NyGePoint3d.h"
#include "NyGeTol.h"

class NyGeExtents2d;
class NyGeMatrix3d;

class NyGeExtents3d
{
public:
  NyGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
  NyGeExtents3d(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint)
      : m_min(minPoint), m_max(maxPoint)
  {
  }

  static const NyGeExtents3d emptyBox;

  const NyGePoint3d& minPoint() const { return m_min; }
  const NyGePoint3d& maxPoint() const { return m_max; }
  NyGeExtents3d& set(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint)
  {
    m_min = minPoint;
    m_max = maxPoint;
    return *this;
  }
  bool isValidExtents() const
  {
    return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z;
  }
  NyGePoint3d center() const { return m_min + (m_max - m_min) * 0.5; }

  NyGeExtents3d& addPoint(const NyGePoint3d& p);
  NyGeExtents3d& addExt(const NyGeExtents3d& extents);
  NyGeExtents3d& addPoints(const NyArray<NyGePoint3d>& points);
  // The box must be valid (callers test isValidExtents first).
  NyGeExtents3d& transformBy(const NyGeMatrix3d& m);
  bool isEqualTo(const NyGeExtents3d& other, const NyGeTol& tol = nyGeDefaultTol) const;

  enum IntersectionStatus
  {
    kIntersectNot = 0,   // with a result box: the boxes do not meet
    kIntersectSep = 1,   // disjoint
    kIntersectOpIn = 2,  // the other box lies inside this one
    kIntersectOpOut = 3, // this box lies inside the other
    kIntersectOk = 4     // they overlap
  };
  // Relation code; with a result box, the intersection box is always written and the code is
  // kIntersectOk or kIntersectNot.
  IntersectionStatus intersectWith(const NyGeExtents3d& other,
                                   NyGeExtents3d* result = nullptr) const;
  bool isDisjointFrom(const NyGeExtents3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isWithinDistance(const NyGePoint3d& p, double radius) const;
  double distanceTo(const NyGePoint3d& p) const;
  double distanceTo(const NyGeExtents3d& other) const;
  // Axis code: i = code & 3, j = (code >> 2) & 3.
  void projectToAxes2d(NyGeExtents2d& result, unsigned int axisCode) const;
  void setFromAxes2d(const NyGeExtents2d& extents, unsigned int axisCode);

private:
  NyGePoint3d m_min;
  NyGePoint3d m_max;
};

#endif

// NyGeExtents2d: the axis-aligned 2D bounding box: growth, transformation and relations.
#ifndef NY_GE_EXTENTS2D_H
#define NY_GE_EXTENTS2D_H

#include "NyArray.h"
#include "NyGeContext.h"
#include "NyGePoint2d.h"
#include "NyGeTol.h"

class NyGeMatrix2d;

class NyGeExtents2d
{
public:
  NyGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}
  NyGeExtents2d(const NyGePoint2d& minPoint, const NyGePoint2d& maxPoint)
      : m_min(minPoint), m_max(maxPoint)
  {
  }

  static const NyGeExtents2d emptyBox;

  const NyGePoint2d& minPoint() const { return m_min; }
  const NyGePoint2d& maxPoint() const { return m_max; }
  NyGeExtents2d& set(const NyGePoint2d& minPoint, const NyGePoint2d& maxPoint)
  {
    m_min = minPoint;
    m_max = maxPoint;
    return *this;
  }
  bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }

  NyGeExtents2d& addPoint(const NyGePoint2d& p);
  NyGeExtents2d& addExt(const NyGeExtents2d& extents);
  NyGeExtents2d& addPoints(const NyArray<NyGePoint2d>& points);
  // A valid box becomes the union of itself and itself moved by the vector.
  NyGeExtents2d& expandBy(const NyGeVector2d& v);
  NyGeExtents2d& transformBy(const NyGeMatrix2d& m);
  bool isEqualTo(const NyGeExtents2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  // Relation codes as NyGeExtents3d::IntersectionStatus.
  int intersectWith(const NyGeExtents2d& other, NyGeExtents2d* result = nullptr) const;

private:
  NyGePoint2d m_min;
  NyGePoint2d m_max;
};

#endif

// NyGiAbstractClipBoundary: extra clip-boundary data handed to the geometry interface with a
// plain clip boundary: inverted, extended (several loops) and complex boundaries.
#ifndef NY_GI_ABSTRACT_CLIP_BOUNDARY_H
#define NY_GI_ABSTRACT_CLIP_BOUNDARY_H

#include "Ge/NyGeArrays.h"
#include "NyArray.h"
#include "NyTypes.h"

class NyGiAbstractClipBoundary
{
public:
  enum BoundaryKind
  {
    kNormal = 0,
    kInverted = 1,
    kExtended = 2,
    kComplex = 3
  };

  virtual ~NyGiAbstractClipBoundary() = default;
  virtual BoundaryKind boundaryKind() const { return kNormal; }
  // A new copy of the same kind; the caller deletes it.
  virtual NyGiAbstractClipBoundary* duplicate() const
  {
    return new NyGiAbstractClipBoundary(*this);
  }
};

class NyGiInvertedClipBoundary : public NyGiAbstractClipBoundary
{
public:
  BoundaryKind boundaryKind() const override { return kInverted; }
  NyGiAbstractClipBoundary* duplicate() const override
  {
    return new NyGiInvertedClipBoundary(*this);
  }
};

// Several loops: the vertex count of each loop and the vertices of all loops, loop after loop,
// in the boundary's plane.
class NyGiExtendedClipBoundary : public NyGiAbstractClipBoundary
{
public:
  typedef NyArray<NyInt32, NyMemoryAllocator<NyInt32>> LoopCounts;

  BoundaryKind boundaryKind() const override { return kExtended; }
  NyGiAbstractClipBoundary* duplicate() const override
  {
    return new NyGiExtendedClipBoundary(*this);
  }

  const LoopCounts& loopCounts() const { return m_loopCounts; }
  const NyGePoint2dArray& loopPoints() const { return m_loopPoints; }
  void setLoopCounts(const LoopCounts& counts) { m_loopCounts = counts; }
  void setLoopPoints(const NyGePoint2dArray& points) { m_loopPoints = points; }

private:
  LoopCounts m_loopCounts;
  NyGePoint2dArray m_loopPoints;
};

class NyGiComplexClipBoundary : public NyGiExtendedClipBoundary
{
public:
  BoundaryKind boundaryKind() const override { return kComplex; }
  NyGiAbstractClipBoundary* duplicate() const override
  {
    return new NyGiComplexClipBoundary(*this);
  }
};

#endif

// NyGiMapper: how a material's texture is projected onto geometry: projection, tiling in u and
// v, automatic transform and the mapper transform.
#ifndef NY_GI_MAPPER_H
#define NY_GI_MAPPER_H

#include "Ge/NyGeMatrix3d.h"
#include "NyTypes.h"

class NyGiMapper
{
public:
  enum Projection
  {
    kInheritProjection = 0,
    kPlanar = 1,
    kBox = 2,
    kCylinder = 3,
    kSphere = 4,
    kDgnParametric = 50,
    kDgnPlanar = 51,
    kDgnCylinder = 52,
    kDgnCylinderCapped = 53,
    kDgnSphere = 54
  };
  enum Tiling
  {
    kInheritTiling = 0,
    kTile = 1,
    kCrop = 2,
    kClamp = 3,
    kMirror = 4
  };
  enum AutoTransform
  {
    kInheritAutoTransform = 0,
    kNone = 1,
    kObject = 2,
    kModel = 4
  };

  NyInt32 projection() const { return m_projection; }
  void setProjection(NyInt32 projection) { m_projection = projection; }
  NyInt32 uTiling() const { return m_uTiling; }
  void setUTiling(NyInt32 tiling) { m_uTiling = tiling; }
  NyInt32 vTiling() const { return m_vTiling; }
  void setVTiling(NyInt32 tiling) { m_vTiling = tiling; }
  NyInt32 autoTransform() const { return m_autoTransform; }
  void setAutoTransform(NyInt32 autoTransform) { m_autoTransform = autoTransform; }
  const NyGeMatrix3d& transform() const { return m_transform; }
  void setTransform(const NyGeMatrix3d& transform) { m_transform = transform; }

  bool operator==(const NyGiMapper& other) const
  {
    return m_projection == other.m_projection && m_uTiling == other.m_uTiling &&
           m_vTiling == other.m_vTiling && m_autoTransform == other.m_autoTransform &&
           m_transform == other.m_transform;
  }
  bool operator!=(const NyGiMapper& other) const { return !(*this == other); }

private:
  NyInt32 m_projection = kPlanar;
  NyInt32 m_uTiling = kTile;
  NyInt32 m_vTiling = kTile;
  NyInt32 m_autoTransform = kNone;
  NyGeMatrix3d m_transform;
};

#endif

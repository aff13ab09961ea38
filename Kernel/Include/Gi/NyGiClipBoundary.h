// NyGiClipBoundary: the clip boundary a drawable pushes into the geometry interface: a planar
// boundary in clip space with its transforms and optional front and back clipping planes.
#ifndef NY_GI_CLIP_BOUNDARY_H
#define NY_GI_CLIP_BOUNDARY_H

#include "Ge/NyGeArrays.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"

struct NyGiClipBoundary
{
  NyGeVector3d m_vNormal;
  NyGePoint3d m_ptPoint;
  NyGePoint2dArray m_Points;
  // From the coordinates the clip was made in to clip space (the boundary's plane at z 0).
  NyGeMatrix3d m_xToClipSpace;
  // The inverse of the block reference's transform when the clip was made.
  NyGeMatrix3d m_xInverseBlockRefXForm;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  bool m_bClippingFront = false;
  bool m_bClippingBack = false;
  bool m_bDrawBoundary = false;
};

#endif

// NyDbSpatialFilter: the clip definition of a block reference ("SPATIAL" in its "ACAD_FILTER"
// dictionary): a boundary polygon in clip space, optional front and back clipping planes and the
// transforms that tie the boundary to the block reference; its clip volume and filing.
#ifndef NY_DB_SPATIAL_FILTER_H
#define NY_DB_SPATIAL_FILTER_H

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiClipBoundary.h"
#include "NyDbIndex.h"

class NyDbSpatialFilterImpl : public NyDbObjectImpl
{
public:
  NyDbSpatialFilterImpl();

  // Files keep no inverted state: an inverted filter is saved with its frame polygon as the
  // boundary and its own boundary in round-trip data, which loading reads back.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  NyGiClipBoundary m_boundary;
  NyGeExtents3d m_volumeExtents;
  bool m_cacheValid = false;
  bool m_hasCamera = false;
  NyGePoint3d m_cameraPoint;
  bool m_inverted = false;
  NyGePoint2dArray m_invertedPolygon;
  bool m_enabled = true;
};

class NyDbSpatialFilter : public NyDbFilter
{
public:
  NY_DECLARE_MEMBERS(NyDbSpatialFilter);

  // 1e300 as a clip distance: no clipping plane.
  static constexpr double kNoClip = 1e300;

  NyDbSpatialFilter();

  // The plane of the normal at the elevation becomes clip space (z 0).
  void defineBoundary(const NyGePoint2dArray& points, const NyGeVector3d& normal, double elevation,
                      bool enabled = true, double frontClip = kNoClip, double backClip = kNoClip);
  void defineBoundary(const NyGePoint2dArray& points, const NyGeMatrix3d& toClipSpace,
                      double frontClip, double backClip, bool enabled);
  void getBoundaryDefinition(NyGePoint2dArray& points, NyGeVector3d& normal, double& elevation,
                             double& frontClip, double& backClip, bool& enabled) const;
  void setClipBoundary(const NyGiClipBoundary& boundary, bool enabled);
  // The boundary a block reference draws with (the frame drawn as XCLIPFRAME says).
  void getClipBoundary(NyGiClipBoundary& boundary, bool& enabled, bool forPlot = false) const;

  NyGePoint2dArray boundaryPoints() const;
  NyGeVector3d normal() const;
  NyGePoint3d origin() const;
  bool frontClipEnabled() const;
  double frontClipDistance() const;
  bool backClipEnabled() const;
  double backClipDistance() const;
  bool isEnabled() const;
  bool isInverted() const;
  void setInverted(bool inverted);
  // Raw copies of the two matrices.
  void getTransforms(NyGeMatrix3d& inverseBlockRefXForm, NyGeMatrix3d& toClipSpace) const;
  void setTransforms(const NyGeMatrix3d& inverseBlockRefXForm, const NyGeMatrix3d& toClipSpace);
  // The inverse of the clip-space transform (identity when singular).
  void clipSpaceToWorld(NyGeMatrix3d& result) const;
  void setCameraPoint(const NyGePoint3d& point);
  bool hasCameraPoint() const;

  // The clip volume in clip space: the box of the boundary, its z range the clipping planes
  // (1e300 without them). NyError(eNotInitializedYet) with fewer than 2 points.
  NyGeExtents3d volumeExtents() const;
  // The clip volume in the coordinates of the owning block reference's owner.
  void clipVolumeBounds(NyGeExtents3d& bounds) const;
  // Whether a box of block coordinates meets the volume (planes not tested).
  bool volumeIntersectsExtents(const NyGeExtents3d& extents) const;

  NyRxClass* requiredIndexClass() const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbSpatialFilterImpl* filterImpl() const { return static_cast<NyDbSpatialFilterImpl*>(impl()); }

  // The frame polygon of an inverted filter (cached): a frame around what the block reference
  // draws with the boundary as a hole; the boundary itself when no frame can be built.
  NyGePoint2dArray invertedPolygon() const;

private:
  // The transform of the block reference that owns the filter through its extension
  // dictionary; identity when there is none.
  NyGeMatrix3d owningBlockTransform(NyDbObjectId* referenceId = nullptr) const;
};

// One polygon running around the box and, through a narrow slit, around the boundary the other
// way, so that the area between them is inside. False when no valid simple polygon results.
bool nyDbBuildFramePolygon(const NyGePoint2dArray& boundary, const NyGePoint2d& boxMin,
                           const NyGePoint2d& boxMax, NyGePoint2dArray& result);
typedef NySmartPtr<NyDbSpatialFilter> NyDbSpatialFilterPtr;

#endif

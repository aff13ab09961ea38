// NyGsViewAbstractViewPE: the view protocol (NyAbstractViewPE) of graphics views and of viewport
// table records, so that layout helpers, plotting and zooming move view parameters between
// records, viewports and views alike.
//
// One stateless instance of each serves every object; an object of another kind raises
// NyError_NotThatKindOfClass.
#ifndef NY_GS_VIEW_ABSTRACT_VIEW_PE_H
#define NY_GS_VIEW_ABSTRACT_VIEW_PE_H

#include "NyAbstractViewPE.h"

class NyGsViewAbstractViewPE : public NyAbstractViewPE
{
public:
  NyGePoint3d target(const NyRxObject* view) const override;
  // From the target to the camera position.
  NyGeVector3d direction(const NyRxObject* view) const override;
  NyGeVector3d upVector(const NyRxObject* view) const override;
  double fieldWidth(const NyRxObject* view) const override;
  double fieldHeight(const NyRxObject* view) const override;
  bool isPerspective(const NyRxObject* view) const override;
  NyGeMatrix3d eyeToWorld(const NyRxObject* view) const override;
  NyGeMatrix3d worldToEye(const NyRxObject* view) const override;
  // The extents of the view's root drawables in eye coordinates, when the view measures them.
  bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  bool viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  // The camera stands at eyePosition(target, direction).
  void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
               const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
               bool perspective) override;
  void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) override;
  void setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                   const NyGePoint2d& upperRight) override;

  // The camera position for a target and direction: target + direction, except that a target
  // far along a tiny direction keeps the camera where the difference is still representable.
  static NyGePoint3d eyePosition(const NyGePoint3d& target, const NyGeVector3d& direction);

  static NyGsViewAbstractViewPE* instance();
};

// A viewport or view table record: its centre point is the view centre's offset from the target
// in view coordinates; the twist turns the up vector about the direction.
class NyDbAbstractViewTableRecordViewPE : public NyAbstractViewPE
{
public:
  NyGePoint3d target(const NyRxObject* view) const override;
  // (0, 0, 1) for a stored direction of zero length.
  NyGeVector3d direction(const NyRxObject* view) const override;
  NyGeVector3d upVector(const NyRxObject* view) const override;
  double fieldWidth(const NyRxObject* view) const override;
  double fieldHeight(const NyRxObject* view) const override;
  bool isPerspective(const NyRxObject* view) const override;
  NyGeMatrix3d eyeToWorld(const NyRxObject* view) const override;
  NyGeMatrix3d worldToEye(const NyRxObject* view) const override;
  // A record has no geometry of its own: false, extents untouched.
  bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  bool viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  // Stores the view with the target as the record's target and a zero centre offset; the
  // record must be open for write.
  void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
               const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
               bool perspective) override;
  void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) override;
  // Viewport records store the corners; other records have none.
  void setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                   const NyGePoint2d& upperRight) override;

  static NyDbAbstractViewTableRecordViewPE* instance();
};

// Attach the two to the view and record classes, and take them off again.
void nyGsViewProtocolsInit();
void nyGsViewProtocolsUninit();

#endif

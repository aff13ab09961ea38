// NyDbAbstractViewportDataForDbViewport: the view protocol (NyAbstractViewPE) of a viewport
// entity, mapping the abstract view (target, direction, up vector, field size) onto the
// viewport's stored view (view target, direction, centre offset, view height, twist).
//
// One stateless instance serves every viewport; each operation takes the viewport first and
// raises NyError_NotThatKindOfClass for anything else. Setters open a viewport that is open
// for read for write for the call and return it to read afterwards, also when an error passes.
#ifndef NY_DB_ABSTRACT_VIEWPORT_DATA_FOR_DB_VIEWPORT_H
#define NY_DB_ABSTRACT_VIEWPORT_DATA_FOR_DB_VIEWPORT_H

#include "NyAbstractViewPE.h"

class NyDbAbstractViewportDataForDbViewport : public NyAbstractViewPE
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractViewportDataForDbViewport);

  // The view centre offset, applied along the view's x axis and up vector.
  NyGePoint3d target(const NyRxObject* view) const override;
  // (0, 0, 1) for a stored direction of zero length.
  NyGeVector3d direction(const NyRxObject* view) const override;
  // The y axis of the direction's plane frame, turned about the direction by minus the twist.
  NyGeVector3d upVector(const NyRxObject* view) const override;
  // View height scaled by the viewport's shape; 0 for a viewport of no height.
  double fieldWidth(const NyRxObject* view) const override;
  double fieldHeight(const NyRxObject* view) const override;
  bool isPerspective(const NyRxObject* view) const override;
  NyGeMatrix3d eyeToWorld(const NyRxObject* view) const override;
  NyGeMatrix3d worldToEye(const NyRxObject* view) const override;
  // Measuring needs the graphics system, which is not here yet: false, extents untouched.
  bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  bool viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  // Stores the view; the field height grows until the field width fits the viewport's shape.
  void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
               const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
               bool perspective) override;
  // Centres the view on the world extents, enlarged by the factor.
  void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) override;
  // A viewport entity has no device corners of its own: nothing happens.
  void setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                   const NyGePoint2d& upperRight) override;

  // The instance the core module attaches to the viewport class.
  static NyDbAbstractViewportDataForDbViewport* instance();
};

#endif

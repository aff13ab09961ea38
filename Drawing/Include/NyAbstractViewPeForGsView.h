// NyAbstractViewPeForGsView: the view protocol answered by graphics-system views, so that
// layouts copy database viewports and views onto the views that draw them. The Gs view keeps an
// eye position where the protocol speaks of a direction from the target.
#ifndef NY_ABSTRACT_VIEW_PE_FOR_GS_VIEW_H
#define NY_ABSTRACT_VIEW_PE_FOR_GS_VIEW_H

#include "NyAbstractViewPE.h"

class NyAbstractViewPeForGsView : public NyAbstractViewPE
{
public:
  NY_DECLARE_MEMBERS(NyAbstractViewPeForGsView);

  NyGePoint3d target(const NyRxObject* view) const override;
  NyGeVector3d direction(const NyRxObject* view) const override;
  NyGeVector3d upVector(const NyRxObject* view) const override;
  double fieldWidth(const NyRxObject* view) const override;
  double fieldHeight(const NyRxObject* view) const override;
  bool isPerspective(const NyRxObject* view) const override;
  NyGeMatrix3d eyeToWorld(const NyRxObject* view) const override;
  NyGeMatrix3d worldToEye(const NyRxObject* view) const override;
  bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  // The extents of the view's geometry from its implementation (false without one).
  bool viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const override;
  // The eye goes along the direction from the target; a target far along a tiny direction keeps
  // the eye where the difference is still representable.
  void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
               const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
               bool perspective) override;
  void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) override;
  void setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                   const NyGePoint2d& upperRight) override;

  // The eye position setView stores for a target and direction.
  static NyGePoint3d eyePosition(const NyGePoint3d& target, const NyGeVector3d& direction);
  // The shared instance attached to the graphics-system view class.
  static NyAbstractViewPeForGsView& instance();
};

#endif

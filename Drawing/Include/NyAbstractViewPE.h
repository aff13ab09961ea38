// NyAbstractViewPE: the view protocol that views, viewport entities and view-like table records
// answer as a protocol extension, so that plotting and zooming code works on any of them.
//
// Every operation takes the view-like object as its first argument; the extension holds no
// state. View coordinates ("eye" coordinates) have the target at the origin, x to the right and
// y up on the screen; eyeToWorld maps them into world coordinates.
#ifndef NY_ABSTRACT_VIEW_PE_H
#define NY_ABSTRACT_VIEW_PE_H

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyRxObject.h"

class NyAbstractViewPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyAbstractViewPE);

  virtual NyGePoint3d target(const NyRxObject* view) const = 0;
  // From the target towards the eye.
  virtual NyGeVector3d direction(const NyRxObject* view) const = 0;
  virtual NyGeVector3d upVector(const NyRxObject* view) const = 0;
  virtual double fieldWidth(const NyRxObject* view) const = 0;
  virtual double fieldHeight(const NyRxObject* view) const = 0;
  virtual bool isPerspective(const NyRxObject* view) const = 0;
  virtual NyGeMatrix3d eyeToWorld(const NyRxObject* view) const = 0;
  virtual NyGeMatrix3d worldToEye(const NyRxObject* view) const = 0;
  // The extents of what the view plots, or of its geometry, in view coordinates; false when
  // there is nothing to measure.
  virtual bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const = 0;
  virtual bool viewExtents(const NyRxObject* view, NyGeExtents3d& extents) const = 0;
  virtual void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
                       const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
                       bool perspective) = 0;
  // Zooms the view so that the world extents, enlarged by the factor, fill it.
  virtual void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) = 0;
  // The part of the device the view takes, in normalised coordinates (0 to 1).
  virtual void setViewport(NyRxObject* view, const NyGePoint2d& lowerLeft,
                           const NyGePoint2d& upperRight) = 0;
};

typedef NySmartPtr<NyAbstractViewPE> NyAbstractViewPEPtr;

#endif

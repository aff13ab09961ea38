// NyGiExtAccum: the conveyor end node that measures geometry instead of drawing it. Every
// primitive that reaches its geometry grows one axis-aligned box, in the coordinates of the
// primitives as they arrive; nothing is passed on.
//
// Users plug its input behind a vectorizer's output (or any node), hand it their conveyor
// context, let drawables draw, and read the box back. Made through its run-time class, which
// the graphics-interface module registers.
#ifndef NY_GI_EXT_ACCUM_H
#define NY_GI_EXT_ACCUM_H

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiConveyorGeometry.h"

class NyGiExtAccum : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiExtAccum);

  // The context text, shapes, fills and meshes are measured with; null detaches.
  virtual void setDrawContext(NyGiConveyorContext* drawContext) = 0;
  // Deviations by kind (an index past the end raises eInvalidIndex), or an object asked for
  // each deviation.
  virtual void setDeviation(const NyArray<double>& deviations) = 0;
  virtual void setDeviation(const NyGiDeviation* deviation) = 0;
  // What is drawn into this geometry is measured.
  virtual NyGiConveyorGeometry& geometry() = 0;
  // False, with extents untouched, while nothing has been measured.
  virtual bool getExtents(NyGeExtents3d& extents) const = 0;
  // Starts over from the given box (an empty box to forget everything).
  virtual void resetExtents(const NyGeExtents3d& newExtents = NyGeExtents3d()) = 0;
  virtual void addExtents(const NyGeExtents3d& extents) = 0;
  // True when a lightweight polyline with an arc segment was measured since the last reset.
  virtual bool hasArcSegments() const = 0;

protected:
  NyGiExtAccum() = default;
};

typedef NySmartPtr<NyGiExtAccum> NyGiExtAccumPtr;

#endif

// NyGiXYProjector: a conveyor node that flattens every primitive onto the XY plane of the
// coordinates it arrives in, along Z. Circles and arcs seen face-on stay circles and arcs,
// others go on as elliptical arcs; normals snap to +Z or -Z; every call gives exactly one call
// downstream.
//
// Switched off after construction, when its sources feed its destination directly. Made
// through its run-time class.
#ifndef NY_GI_XY_PROJECTOR_H
#define NY_GI_XY_PROJECTOR_H

#include "Gi/NyGiConveyorGeometry.h"

class NyGiXYProjector : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiXYProjector);

  virtual void enable() = 0;
  virtual void disable() = 0;
  virtual bool enabled() const = 0;

protected:
  NyGiXYProjector() = default;
};

typedef NySmartPtr<NyGiXYProjector> NyGiXYProjectorPtr;

#endif

// NyGiConveyorEmbranchment: a conveyor node with one input and two outputs. Every primitive
// that reaches it goes, unchanged and in the same call, first to the destination of its
// ordinary output and then to that of its second output.
//
// While one output is not connected the node takes itself out of the chain and points its
// sources straight at the other destination. Made through its run-time class.
#ifndef NY_GI_CONVEYOR_EMBRANCHMENT_H
#define NY_GI_CONVEYOR_EMBRANCHMENT_H

#include "Gi/NyGiConveyorGeometry.h"

class NyGiConveyorEmbranchment : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiConveyorEmbranchment);

  virtual NyGiConveyorOutput& secondOutput() = 0;
  // False without a draw context; else whether its draw-context flags share a bit with mask.
  virtual bool hasDrawContextFlag(NyUInt32 mask) const = 0;
  virtual void setDrawContext(NyGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const NyArray<double>& deviations) = 0;
  virtual void setDeviation(const NyGiDeviation* deviation) = 0;

protected:
  NyGiConveyorEmbranchment() = default;
};

typedef NySmartPtr<NyGiConveyorEmbranchment> NyGiConveyorEmbranchmentPtr;

#endif

// NyGiModelToViewProc: the processor at the head of a vectorizer's conveyor. It keeps the
// stack of model transforms and the view's world-to-eye and eye-to-output transforms, carries
// geometry given in model or in eye coordinates into output coordinates through its transform
// nodes, and keeps the stack of clip boundaries.
//
// The vectorizer attaches one connector to modelInput, another to eyeInput and the processor's
// output to the rest of its chain. Model-transform and clip-boundary pushes and pops come in
// nested pairs.
#ifndef NY_GI_MODEL_TO_VIEW_PROC_H
#define NY_GI_MODEL_TO_VIEW_PROC_H

#include "Ge/NyGeMatrix3d.h"
#include "Gi/NyGiConveyorGeometry.h"

class NyGiAbstractClipBoundary;
struct NyGiClipBoundary;

class NyGiModelToViewProc : public NyGiConveyorNode
{
public:
  NY_DECLARE_MEMBERS(NyGiModelToViewProc);

  virtual void setDrawContext(NyGiConveyorContext* drawContext) = 0;
  // Sources attached here send geometry in model coordinates.
  virtual NyGiConveyorInput& modelInput() = 0;
  // Sources attached here send geometry in eye coordinates.
  virtual NyGiConveyorInput& eyeInput() = 0;

  virtual void setEyeToOutputTransform(const NyGeMatrix3d& xform) = 0;
  virtual const NyGeMatrix3d& eyeToOutputTransform() const = 0;
  virtual void setWorldToEyeTransform(const NyGeMatrix3d& xform) = 0;
  virtual const NyGeMatrix3d& worldToEyeTransform() const = 0;
  virtual NyGeMatrix3d eyeToWorldTransform() const = 0;
  virtual const NyGeMatrix3d& modelToEyeTransform() const = 0;
  virtual NyGeMatrix3d eyeToModelTransform() const = 0;

  // The new top is the previous top times the matrix.
  virtual void pushModelTransform(const NyGeMatrix3d& xform) = 0;
  // NyError(eInvalidIndex) when nothing is pushed.
  virtual void popModelTransform() = 0;
  virtual bool isModelTransformEmpty() const = 0;
  // The accumulated transform of the top level (the identity while nothing is pushed).
  virtual const NyGeMatrix3d& modelToWorldTransform() const = 0;
  virtual NyGeMatrix3d worldToModelTransform() const = 0;

  virtual void pushClipBoundary(NyGiClipBoundary* boundary) = 0;
  virtual void pushClipBoundary(NyGiClipBoundary* boundary,
                                NyGiAbstractClipBoundary* abstractBoundary) = 0;
  // NyError(eNotApplicable) when nothing is pushed.
  virtual void popClipBoundary() = 0;
  virtual bool hasClipBoundary() const = 0;
  // True while the boundaries in force clip everything away.
  virtual bool isClippedOut() const = 0;

  virtual const NyGiDeviation& modelDeviation() const = 0;
  virtual const NyGiDeviation& eyeDeviation() const = 0;

protected:
  NyGiModelToViewProc() = default;
};

typedef NySmartPtr<NyGiModelToViewProc> NyGiModelToViewProcPtr;

#endif

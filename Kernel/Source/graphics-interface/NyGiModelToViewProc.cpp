// NyGiModelToViewProcImpl: the processor at the head of a vectorizer's conveyor: the model
// transform stack, the view transforms, the two input transform nodes and the clip stack.
#include "Gi/NyGiModelToViewProc.h"

#include <vector>

#include "Gi/NyGiXform.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
// A deviation that leaves the choice to the consumer.
class ZeroDeviation : public NyGiDeviation
{
public:
  double deviation(int, const NyGePoint3d&) const override { return 0.0; }
};

NyGiXformPtr createXform()
{
  NyRxClass* pClass = NyGiXform::desc();
  if (!pClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = pClass->create();
  NyGiXformPtr xform(object.get());
  return xform;
}

bool isIdentityExactly(const NyGeMatrix3d& m)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.entry[r][c] != (r == c ? 1.0 : 0.0)) return false;
  return true;
}
} // namespace

class NyGiModelToViewProcImpl : public NyGiModelToViewProc,
                                public NyGiDeviation,
                                public NyGiConveyorOutput
{
public:
  enum Flags : NyUInt32
  {
    kEyeToWorldValid = 0x01,
    kEyeToModelValid = 0x02,
    kWorldToEyeSet = 0x04,
    kWorldToModelValid = 0x08
  };

  NyGiModelToViewProcImpl() : m_modelXform(createXform()), m_eyeXform(createXform()) {}

  NyGiConveyorInput& input() override { return modelInput(); }
  NyGiConveyorOutput& output() override { return *this; }
  double deviation(int, const NyGePoint3d&) const override { return 0.0; }

  void setDestGeometry(NyGiConveyorGeometry& dest) override
  {
    m_pDestGeom = &dest;
    m_modelXform->output().setDestGeometry(dest);
    m_eyeXform->output().setDestGeometry(dest);
  }
  NyGiConveyorGeometry& destGeometry() const override { return *m_pDestGeom; }

  void setDrawContext(NyGiConveyorContext* drawContext) override { m_pDrawCtx = drawContext; }
  NyGiConveyorInput& modelInput() override { return m_modelXform->input(); }
  NyGiConveyorInput& eyeInput() override { return m_eyeXform->input(); }

  void setEyeToOutputTransform(const NyGeMatrix3d& xform) override
  {
    m_eyeToOutput = xform;
    updateXforms();
  }
  const NyGeMatrix3d& eyeToOutputTransform() const override { return m_eyeToOutput; }
  void setWorldToEyeTransform(const NyGeMatrix3d& xform) override
  {
    m_worldToEye = xform;
    const bool wasSet = (m_flags & kWorldToEyeSet) != 0;
    if (isIdentityExactly(m_worldToEye))
    {
      m_flags &= ~kWorldToEyeSet;
      m_eyeToWorld = NyGeMatrix3d();
      m_flags |= kEyeToWorldValid;
    }
    else
    {
      m_flags |= kWorldToEyeSet;
      m_flags &= ~kEyeToWorldValid;
    }
    if (!wasSet && !(m_flags & kWorldToEyeSet)) return;
    m_flags &= ~kEyeToModelValid;
    updateXforms();
  }
  const NyGeMatrix3d& worldToEyeTransform() const override { return m_worldToEye; }
  NyGeMatrix3d eyeToWorldTransform() const override
  {
    if (!(m_flags & kEyeToWorldValid))
    {
      m_eyeToWorld = m_worldToEye.inverse();
      m_flags |= kEyeToWorldValid;
    }
    return m_eyeToWorld;
  }
  const NyGeMatrix3d& modelToEyeTransform() const override { return m_modelToEye; }
  NyGeMatrix3d eyeToModelTransform() const override
  {
    if (!(m_flags & kEyeToModelValid))
    {
      m_eyeToModel = m_modelToEye.inverse();
      m_flags |= kEyeToModelValid;
    }
    return m_eyeToModel;
  }

  void pushModelTransform(const NyGeMatrix3d& xform) override
  {
    m_modelTransforms.push_back(m_modelTransforms.empty() ? xform
                                                          : m_modelTransforms.back() * xform);
    m_flags &= ~(kEyeToModelValid | kWorldToModelValid);
    updateXforms();
  }
  void popModelTransform() override
  {
    if (m_modelTransforms.empty()) throw NyError(eInvalidIndex);
    m_modelTransforms.pop_back();
    m_flags &= ~(kEyeToModelValid | kWorldToModelValid);
    updateXforms();
  }
  bool isModelTransformEmpty() const override { return m_modelTransforms.empty(); }
  const NyGeMatrix3d& modelToWorldTransform() const override
  {
    return m_modelTransforms.empty() ? NyGeMatrix3d::identityMatrix : m_modelTransforms.back();
  }
  NyGeMatrix3d worldToModelTransform() const override
  {
    if (!(m_flags & kWorldToModelValid))
    {
      m_worldToModel =
          m_modelTransforms.empty() ? NyGeMatrix3d() : m_modelTransforms.back().inverse();
      m_flags |= kWorldToModelValid;
    }
    return m_worldToModel;
  }

  // Boundaries are kept in nesting order; geometry is not clipped by this processor.
  void pushClipBoundary(NyGiClipBoundary* boundary) override
  {
    pushClipBoundary(boundary, nullptr);
  }
  void pushClipBoundary(NyGiClipBoundary* boundary, NyGiAbstractClipBoundary*) override
  {
    m_clipStack.push_back(boundary);
  }
  void popClipBoundary() override
  {
    if (m_clipStack.empty()) throw NyError(eNotApplicable);
    m_clipStack.pop_back();
  }
  bool hasClipBoundary() const override { return !m_clipStack.empty(); }
  bool isClippedOut() const override { return false; }

  const NyGiDeviation& modelDeviation() const override { return m_modelDeviation; }
  const NyGiDeviation& eyeDeviation() const override { return m_eyeDeviation; }

private:
  void updateXforms()
  {
    const bool hasModel = !m_modelTransforms.empty();
    const bool viewSet = (m_flags & kWorldToEyeSet) != 0;
    if (hasModel && viewSet)
      m_modelToEye = m_worldToEye * m_modelTransforms.back();
    else if (hasModel)
      m_modelToEye = m_modelTransforms.back();
    else if (viewSet)
      m_modelToEye = m_worldToEye;
    else
      m_modelToEye.setToIdentity();
    m_modelXform->setTransform(m_eyeToOutput * m_modelToEye);
    m_eyeXform->setTransform(m_eyeToOutput);
  }

  ZeroDeviation m_modelDeviation;
  ZeroDeviation m_eyeDeviation;
  NyGiXformPtr m_modelXform;
  NyGiXformPtr m_eyeXform;
  NyGeMatrix3d m_eyeToOutput;
  NyGeMatrix3d m_worldToEye;
  mutable NyGeMatrix3d m_eyeToWorld;
  NyGeMatrix3d m_modelToEye;
  mutable NyGeMatrix3d m_eyeToModel;
  std::vector<NyGeMatrix3d> m_modelTransforms;
  mutable NyGeMatrix3d m_worldToModel;
  mutable NyUInt32 m_flags = kEyeToWorldValid | kEyeToModelValid | kWorldToModelValid;
  std::vector<NyGiClipBoundary*> m_clipStack;
  NyGiConveyorGeometry* m_pDestGeom = &NyGiEmptyGeometry::kVoid();
  NyGiConveyorContext* m_pDrawCtx = nullptr;
};

NY_DEFINE_RTTI_MEMBERS(NyGiModelToViewProc, NyGiConveyorNode)
NyRxObjectPtr NyGiModelToViewProc::pseudoConstructor()
{
  return NyRxObjectPtr(
      static_cast<NyGiModelToViewProc*>(new NyRxObjectImpl<NyGiModelToViewProcImpl>()),
      kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiModelToViewProc, NyGiConveyorNode,
                       &NyGiModelToViewProc::pseudoConstructor, 0, 0, 0, L"", L"", 0)

// NyGiConveyorContextWrapper: a conveyor context that forwards every operation to another one,
// for nodes that answer a few operations themselves (derived classes override those).
//
// The wrapper never owns the wrapped context, and checks nothing: the context must be set
// before any forwarded call.
#ifndef NY_GI_CONVEYOR_CONTEXT_WRAPPER_H
#define NY_GI_CONVEYOR_CONTEXT_WRAPPER_H

#include "Ge/NyGeMatrix3d.h"
#include "Gi/NyGiConveyorGeometry.h"

class NyGiConveyorContextWrapper : public NyGiConveyorContext
{
public:
  NyGiConveyorContext* wrappedContext() const { return m_pCtx; }
  void setWrappedContext(NyGiConveyorContext* context) { m_pCtx = context; }

  NyGiContext& giContext() const override { return m_pCtx->giContext(); }
  NyGiSubEntityTraits& subEntityTraits() const override { return m_pCtx->subEntityTraits(); }
  const NyGiSubEntityTraitsData& effectiveTraits() const override
  {
    return m_pCtx->effectiveTraits();
  }
  void setEffectiveTraits(const NyGiSubEntityTraitsData& traits,
                          const NyGeVector3d* fillNormal) override
  {
    m_pCtx->setEffectiveTraits(traits, fillNormal);
  }
  bool effectivelyVisible() const override { return m_pCtx->effectivelyVisible(); }
  const NyGiDrawableDesc* currentDrawableDesc() const override
  {
    return m_pCtx->currentDrawableDesc();
  }
  const NyGiDrawable* currentDrawable() const override { return m_pCtx->currentDrawable(); }
  const NyGiViewport& giViewport() const override { return m_pCtx->giViewport(); }
  const NyGsView* gsView() const override { return m_pCtx->gsView(); }
  void onTraitsModified() override { m_pCtx->onTraitsModified(); }
  void extraNotification(const void* first, const void* second, const void* third) override
  {
    m_pCtx->extraNotification(first, second, third);
  }
  bool regenAbort() const override { return m_pCtx->regenAbort(); }
  const NyGiPathNode* currentGiPath() const override { return m_pCtx->currentGiPath(); }
  const NyGiDeviation& worldDeviation() const override { return m_pCtx->worldDeviation(); }
  const NyGiDeviation& modelDeviation() const override { return m_pCtx->modelDeviation(); }
  const NyGiDeviation& eyeDeviation() const override { return m_pCtx->eyeDeviation(); }
  NyGeMatrix3d getModelToWorldTransform() const override
  {
    return m_pCtx->getModelToWorldTransform();
  }
  NyGeMatrix3d getWorldToModelTransform() const override
  {
    return m_pCtx->getWorldToModelTransform();
  }
  const NyRxObject* contextObject() const override { return m_pCtx->contextObject(); }
  NyUInt32 drawContextFlags() const override { return m_pCtx->drawContextFlags(); }
  // Not forwarded: the interface's 1.0.

protected:
  NyGiConveyorContext* m_pCtx = nullptr;
};

#endif

// NyGiExtCalc: the extents calculator vectorizer.
#include "Gi/NyGiExtCalc.h"

#include "Gi/NyGiDrawable.h"
#include "NyError.h"
#include "NyRxClass.h"

NyGiExtCalc::NyGiExtCalc()
{
  NyRxClass* pClass = NyGiExtAccum::desc();
  if (!pClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = pClass->create();
  NyRxObject* accumulator = object.get() ? object->queryX(NyGiExtAccum::desc()) : nullptr;
  if (!accumulator) throw NyError(eNotThatKindOfClass);
  m_pExtAccum.attach(static_cast<NyGiExtAccum*>(accumulator));
  // The processor's output now feeds the accumulator; eye and device geometry still reach the
  // output connector through transform node 1.
  m_pExtAccum->input().addSourceNode(m_pModelToViewProc->output());
  m_pModelToViewProc->setDrawContext(this);
  m_pExtAccum->setDrawContext(this);
}

NyGiExtCalc::~NyGiExtCalc()
{
  m_pModelToViewProc->setDrawContext(nullptr);
  m_pExtAccum->setDrawContext(nullptr);
}

void NyGiExtCalc::setContext(NyGiContext* context)
{
  NyGiBaseVectorizer::setContext(context);
  m_pModelToViewProc->setDrawContext(this);
  m_pExtAccum->setDrawContext(this);
}

void NyGiExtCalc::draw(const NyGiDrawable* drawable) const
{
  if (!drawable) return;
  NyGiExtCalc& self = const_cast<NyGiExtCalc&>(*this);
  m_bAbort = false;
  nyGiSetAttributesOverruled(drawable, static_cast<NyGiSubEntityTraits*>(&self));
  nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(&self));
  m_bAbort = false;
}

void NyGiExtCalc::setExtents(const NyGePoint3d* newExtents)
{
  if (!newExtents) return;
  polyline(2, newExtents, nullptr, -1);
  m_bAbort = true;
}

void NyGiExtCalc::resetExtents()
{
  m_pExtAccum->resetExtents(NyGeExtents3d());
}

bool NyGiExtCalc::getExtents(NyGeExtents3d& extents) const
{
  return m_pExtAccum->getExtents(extents);
}

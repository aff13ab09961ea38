// GsBaseInclude: the classes that join a vectorizing view with its vectorizer in one object,
// the view part first: the single-vectorizer joins and the multithreaded join that lends extra
// vectorizers through auxiliary views while a device regenerates on several threads.
//
// The joined object counts references once for both parts; releasing the last reference
// destroys the vectorizer part first, then the view part. Operations that both parts declare
// (visual style, linetype scale, pixel density, perspective) keep their own meaning in each
// part: the parts are separate bases.
#ifndef NY_GS_BASE_INCLUDE_H
#define NY_GS_BASE_INCLUDE_H

#include "Gs/NyGsBaseVectorizeView.h"
#include "Gs/NyGsBaseVectorizer.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "NyAssert.h"
#include "NyError.h"

// A view that lends its own vectorizer; the vectorizer is bound to the view at construction.
template <class Vectorizer>
class NyGsBaseVectorizeViewJoin : public NyGsBaseVectorizeView, public Vectorizer
{
public:
  NyGsBaseVectorizeViewJoin() { Vectorizer::bindToView(this); }

  NyRxObject* queryX(const NyRxClass* protocolClass) const override
  {
    NyRxObject* answer = NyGsBaseVectorizeView::queryX(protocolClass);
    return answer ? answer : Vectorizer::queryX(protocolClass);
  }
  NyRxClass* isA() const override { return NyGsBaseVectorizeView::isA(); }
  using NyGsBaseVectorizeView::operator new;
  using NyGsBaseVectorizeView::operator delete;
  // One counter for both parts (the counted form overrides these for both).
  using NyGsBaseVectorizeView::addRef;
  using NyGsBaseVectorizeView::numRefs;
  using NyGsBaseVectorizeView::release;

  unsigned maxVectorizers() const override { return 1; }
  NyGsBaseVectorizer* getVectorizer(bool) const override
  {
    return const_cast<NyGsBaseVectorizeViewJoin*>(this);
  }
  void releaseVectorizer(NyGsBaseVectorizer* pVect) const override
  {
    NY_ASSERT(pVect == (NyGsBaseVectorizer*)this);
  }
  void updateDeviceGeometry() override {}
  NyGeMatrix3d objectToDeviceMatrix() const override
  {
    return const_cast<NyGsBaseVectorizeViewJoin*>(this)->Vectorizer::objectToDeviceMatrix();
  }
  void clearLinetypeCache() override {}
};

// The base that hosts derive their views from.
class NyGsBaseVectorizeViewDef : public NyGsBaseVectorizeViewJoin<NyGsBaseVectorizer>
{
};

// The view made by the run-time class "NyGsViewImpl": like the join, but its geometry phase
// forwards to the device and it computes the object-to-device matrix as a plain view does.
class NyGsBaseViewVectorizer : public NyGsBaseVectorizeViewJoin<NyGsBaseVectorizer>
{
public:
  void updateDeviceGeometry() override { NyGsBaseVectorizeView::updateDeviceGeometry(); }
  void releaseVectorizer(NyGsBaseVectorizer*) const override {}
  NyGeMatrix3d objectToDeviceMatrix() const override
  {
    return NyGsBaseVectorizeView::worldToDeviceMatrix();
  }
};

// A view that lends extra vectorizers while the device regenerates on several threads: the
// first lease is its own vectorizer, each further one the vectorizer of an auxiliary view (made
// once, on demand) bound to this view. Leases end in the reverse order of their start.
template <class Vectorizer>
class NyGsBaseVectorizeViewJoinMT : public NyGsBaseVectorizeViewJoin<Vectorizer>
{
  typedef NyGsBaseVectorizeViewJoin<Vectorizer> Base;

public:
  ~NyGsBaseVectorizeViewJoinMT() override { m_auxViews.clear(); }

  unsigned maxVectorizers() const override
  {
    const NyGsBaseVectorizeDevice* device = this->baseDevice();
    if (!device || !(device->flags2() & NyGsBaseVectorizeDevice::kMtRegen)) return 1;
    double limit = 0.0;
    if (nyGsDeviceProperty(const_cast<NyGsBaseVectorizeDevice*>(device), L"MaxRegenThreads", limit))
      return static_cast<NyUInt16>(static_cast<NyInt64>(limit));
    return 4;
  }
  NyGsBaseVectorizer* getVectorizer(bool) const override
  {
    const NyUInt32 t = m_activeVectorizers++;
    if (t == 0) return const_cast<NyGsBaseVectorizeViewJoinMT*>(this);
    if (m_auxViews.length() < t)
    {
      NyGsBaseVectorizeViewJoinMT* self = const_cast<NyGsBaseVectorizeViewJoinMT*>(this);
      const NyUInt32 savedFlags = self->clientFlags();
      const NyInt64 savedId = self->clientInfo().clientId;
      self->setClientFlags(savedFlags | 8);
      self->clientInfo().clientId = self->localViewId();
      NySmartPtr<NyGsView> clone;
      try
      {
        clone = self->cloneView(false, false);
      }
      catch (...)
      {
        self->setClientFlags(savedFlags);
        self->clientInfo().clientId = savedId;
        --m_activeVectorizers;
        throw;
      }
      self->setClientFlags(savedFlags);
      self->clientInfo().clientId = savedId;
      Base* aux = clone ? dynamic_cast<Base*>(clone.get()) : nullptr;
      if (!aux)
      {
        --m_activeVectorizers;
        throw NyError(eNotThatKindOfClass);
      }
      // This view's context without a lease (a lease here would ask for another vectorizer).
      aux->setUserGiContext(self->m_pUserGiContext ? self->m_pUserGiContext.get()
                                                   : self->Vectorizer::context());
      aux->Vectorizer::bindToView(self);
      m_auxViews.append(clone);
    }
    if (t - 1 >= m_auxViews.length())
    {
      --m_activeVectorizers;
      throw NyError(eInvalidIndex);
    }
    return dynamic_cast<Base*>(m_auxViews[t - 1].get());
  }
  void releaseVectorizer(NyGsBaseVectorizer*) const override
  {
    if (m_activeVectorizers) --m_activeVectorizers;
  }
  NyUInt32 activeVectorizers() const { return m_activeVectorizers; }
  NyUInt32 numAuxViews() const { return m_auxViews.length(); }

private:
  mutable NyArray<NySmartPtr<NyGsView>> m_auxViews;
  mutable NyUInt32 m_activeVectorizers = 0;
};

// The base of the multithreaded export views.
class NyGsBaseVectorizeViewMT : public NyGsBaseVectorizeViewJoinMT<NyGsBaseVectorizer>
{
};

#endif

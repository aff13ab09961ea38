// NyDbGsLinkReactor: the link reactors between helper views and viewport objects.
#include "NyDbGsLinkReactor.h"

#include "NyDbViewport.h"
#include "NyError.h"
#include "NyGsLayoutHelperImpl.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbGsLinkReactorMS, NyDbObjectReactor)
NY_NO_CONS_DEFINE_MEMBERS(NyDbGsLinkReactor, NyDbGsLinkReactorMS)

NyGsView* nyDbGsViewOf(const NyDbObject* object)
{
  const NyDbViewport* viewport = NyDbViewport::cast(object);
  return viewport ? viewport->getGsView() : nullptr;
}

void nyDbGsSetViewOf(const NyDbObject* object, NyGsView* view)
{
  if (const NyDbViewport* viewport = NyDbViewport::cast(object))
    const_cast<NyDbViewport*>(viewport)->setGsView(view);
}

void NyDbGsLinkReactorMS::goodbye(const NyDbObject*)
{
  m_objectId = NyDbObjectId();
}

void NyDbGsLinkReactorMS::modified(const NyDbObject* object)
{
  if (object->isErased() || !m_pView) return;
  nyGsCopyViewParameters(object, m_pView);
}

NyGsView* NyDbGsLinkReactor::linkedView() const
{
  return m_pView ? m_pView : m_pKeptView.get();
}

void NyDbGsLinkReactor::modified(const NyDbObject* object)
{
  if (object->isErased() || !m_pHelper || !m_pView) return;
  if (const NyDbViewport* viewport = NyDbViewport::cast(object))
  {
    m_pHelper->linkViewToViewport(m_pView, viewport);
    if (nyGsViewLinkInfo(m_pView).viewportFlags & 1) m_pHelper->followLayout(false);
    return;
  }
  NyDbObjectPtr own = m_objectId.safeOpenObject();
  const NyDbViewport* viewport = NyDbViewport::cast(own.get());
  if (viewport && viewport->getNonRectClipFlag()) m_pHelper->linkViewToViewport(m_pView, viewport);
}

void NyDbGsLinkReactor::erased(const NyDbObject*, bool erasing)
{
  if (!m_pHelper) return;
  bool acted = false;
  if (erasing && m_pView)
  {
    NyGsDevice* device = m_pHelper->underlyingDevice().get();
    m_savedIndex = -1;
    for (int i = 0; device && i < device->numViews(); ++i)
      if (device->viewAt(i) == m_pView) m_savedIndex = i;
    m_savedFlags.clear();
    for (int i = 0; i < m_pHelper->recordCount(); ++i)
      m_savedFlags.append(m_pHelper->record(i).m_flags);
    m_pKeptView = m_pView;
    m_pView = nullptr;
    m_pHelper->eraseView(m_pKeptView.get());
    acted = true;
  }
  else if (!erasing && m_pKeptView)
  {
    m_pView = m_pKeptView.get();
    if (m_savedIndex < 0)
      m_pHelper->addView(m_pView);
    else
      m_pHelper->insertView(m_savedIndex, m_pView);
    const int n = std::min<int>(m_savedFlags.length(), m_pHelper->recordCount());
    for (int i = 0; i < n; ++i)
    {
      NyUInt32& flags = m_pHelper->recordFlags(i);
      flags = (m_savedFlags[i] & ~NyUInt32(0x40)) | (flags & 0x40);
    }
    m_pKeptView = nullptr;
    acted = true;
  }
  if (acted) m_pHelper->followLayout(false);
}

NyDbGsLinkReactorMSPtr nyDbGsAttachLink(NyGsView* view, NyDbObject* object,
                                        NyGsPaperLayoutHelperImpl* helper)
{
  if (!view || !object) throw NyError(eInvalidInput);
  NyDbGsLinkReactorMSPtr reactor;
  if (helper)
  {
    NySmartPtr<NyDbGsLinkReactor> paper = NyRxObjectImpl<NyDbGsLinkReactor>::createObject();
    paper->m_pHelper = helper;
    reactor = paper.get();
  }
  else
    reactor = NyRxObjectImpl<NyDbGsLinkReactorMS>::createObject();
  object->addReactor(reactor.get());
  reactor->m_pView = view;
  reactor->m_objectId = object->objectId();
  nyDbGsSetViewOf(object, view);
  return reactor;
}

void nyDbGsDetachLink(NyDbGsLinkReactorMS* reactor)
{
  if (reactor->m_objectId.isNull()) return;
  NyDbObjectPtr object = reactor->m_objectId.openObject(NyDb::kForRead, true);
  if (object.isNull()) return;
  object->removeReactor(reactor);
  if (nyDbGsViewOf(object.get()) == reactor->linkedView()) nyDbGsSetViewOf(object.get(), nullptr);
  const NyDbObjectReactorArray reactors = object->reactors();
  for (int i = static_cast<int>(reactors.length()) - 1; i >= 0; --i)
  {
    if (NyDbGsLinkReactorMS* other = NyDbGsLinkReactorMS::cast(reactors[i]))
      nyDbGsSetViewOf(object.get(), other->linkedView());
  }
}

void nyDbGsLinkView(NyArray<NyDbGsLinkReactorMSPtr>& links, NyGsView* view,
                    NyGsPaperLayoutHelperImpl* helper)
{
  for (NyUInt32 i = 0; i < links.length(); ++i)
    if (links[i]->m_pView == view) return;
  const NyDbObjectId id(nyGsViewLinkInfo(view).viewportObjectId);
  if (id.isNull()) return; // a view of no viewport object has nothing to follow
  NyDbObjectPtr object = id.safeOpenObject();
  links.append(nyDbGsAttachLink(view, object.get(), helper));
}

void nyDbGsUnlinkView(NyArray<NyDbGsLinkReactorMSPtr>& links, NyGsView* view)
{
  // The view the reactor links now: a reactor keeping the view of an erased viewport stays.
  for (NyUInt32 i = 0; i < links.length(); ++i)
  {
    if (links[i]->m_pView == view)
    {
      NyDbGsLinkReactorMSPtr reactor = links[i];
      nyDbGsDetachLink(reactor.get());
      links.removeAt(i);
      return;
    }
  }
}

void nyDbGsUnlinkAll(NyArray<NyDbGsLinkReactorMSPtr>& links)
{
  while (!links.isEmpty())
  {
    NyDbGsLinkReactorMSPtr reactor = links.last();
    nyDbGsDetachLink(reactor.get());
    links.removeLast();
  }
}

// NyGsStateBranch: the state-branch trees, their marker maps and the multimodule reactor.
#include "Gs/NyGsStateBranch.h"

#include "NyError.h"

#include <cstdint>
#include <vector>

namespace
{
bool lessKey(const void* a, const void* b)
{
  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}
} // namespace

// The multimodule reactor.

NyGsStateBranchMultimoduleReactorImpl::~NyGsStateBranchMultimoduleReactorImpl()
{
  for (auto& entry : m_reactors)
    entry.second->release();
}

template <class F> void NyGsStateBranchMultimoduleReactorImpl::forEach(F f)
{
  // A copy, each entry counted, so that a reactor may change the map from its notification.
  std::vector<NyGsStateBranchReactorPtr> reactors;
  for (auto& entry : m_reactors)
    reactors.push_back(NyGsStateBranchReactorPtr(entry.second));
  for (NyGsStateBranchReactorPtr& reactor : reactors)
    f(reactor.get());
}

void NyGsStateBranchMultimoduleReactorImpl::onChildAdded(NyGsStateBranch* parent,
                                                         NyGsStateBranch* child)
{
  if (child) child->ensureMultimoduleReactor();
  forEach([&](NyGsStateBranchReactor* r) { r->onChildAdded(parent, child); });
}

void NyGsStateBranchMultimoduleReactorImpl::onChildRemoved(NyGsStateBranch* parent,
                                                           NyGsStateBranch* child)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onChildRemoved(parent, child); });
}

void NyGsStateBranchMultimoduleReactorImpl::onMarkerAdded(NyGsStateBranch* branch, NyInt64 marker,
                                                          NyRxObject* data)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onMarkerAdded(branch, marker, data); });
}

void NyGsStateBranchMultimoduleReactorImpl::onMarkerRemoved(NyGsStateBranch* branch, NyInt64 marker)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onMarkerRemoved(branch, marker); });
}

void NyGsStateBranchMultimoduleReactorImpl::onMarkerModified(NyGsStateBranch* branch,
                                                             NyInt64 marker, NyRxObject* oldData,
                                                             NyRxObject* newData)
{
  forEach([&](NyGsStateBranchReactor* r)
          { r->onMarkerModified(branch, marker, oldData, newData); });
}

void NyGsStateBranchMultimoduleReactorImpl::onDataModified(NyGsStateBranch* branch,
                                                           NyRxObject* oldData, NyRxObject* newData)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onDataModified(branch, oldData, newData); });
}

void NyGsStateBranchMultimoduleReactorImpl::onExtraEvent(void* a, void* b, void* c, void* d)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onExtraEvent(a, b, c, d); });
}

void NyGsStateBranchMultimoduleReactorImpl::onRootRemoved(void* entityNode, NyGsStateBranch* branch)
{
  forEach([&](NyGsStateBranchReactor* r) { r->onRootRemoved(entityNode, branch); });
}

void NyGsStateBranchMultimoduleReactorImpl::setReactor(const void* moduleKey,
                                                       NyGsStateBranchReactor* reactor)
{
  auto found = m_reactors.find(moduleKey);
  if (found != m_reactors.end())
  {
    if (found->second == reactor) return;
    NyGsStateBranchReactor* old = found->second;
    if (reactor)
    {
      reactor->addRef();
      found->second = reactor;
    }
    else
    {
      m_reactors.erase(found);
    }
    old->release();
    return;
  }
  if (!reactor) return;
  reactor->addRef();
  m_reactors[moduleKey] = reactor;
}

NyGsStateBranchReactor* NyGsStateBranchMultimoduleReactorImpl::reactor(const void* moduleKey) const
{
  auto found = m_reactors.find(moduleKey);
  return found == m_reactors.end() ? nullptr : found->second;
}

void NyGsStateBranchMultimoduleReactorImpl::removeReactor(const void* moduleKey)
{
  setReactor(moduleKey, nullptr);
}

// Branches.

NyGsStateBranch::NyGsStateBranch(NyUInt16 flags, NyUInt16 type, const void* key)
    : m_flags(flags), m_type(type), m_key(key), m_children(0, 1)
{
}

NyGsStateBranch::~NyGsStateBranch()
{
  if (m_markers)
  {
    for (auto& entry : *m_markers)
      if (entry.second) entry.second->release();
    delete m_markers;
  }
}

void NyGsStateBranch::release()
{
  if (m_refCount.fetch_sub(1) != 1) return;
  // The reactor goes first; it may take a new reference on the branch while it goes.
  if (m_reactor)
  {
    m_refCount.fetch_add(1);
    NyGsStateBranchReactorPtr reactor = m_reactor;
    m_reactor = nullptr;
    reactor = nullptr;
    if (m_refCount.fetch_sub(1) != 1) return;
  }
  delete this;
}

void NyGsStateBranch::createById(Ptr& out, NyDbStub* key, NyUInt16 type, NyInt64 marker,
                                 NyRxObject* data)
{
  out = nullptr;
  if (!key) return;
  out.attach(new NyGsStateBranch(kPersistentKey, type, key));
  if (marker != 0)
    out->setMarkerData(marker, data, false);
  else
    out->m_data = data;
}

void NyGsStateBranch::createByDrawable(Ptr& out, const NyGiDrawable* key, NyUInt16 type,
                                       NyInt64 marker, NyRxObject* data)
{
  out = nullptr;
  if (!key) return;
  out.attach(new NyGsStateBranch(0, type, key));
  if (marker != 0)
    out->setMarkerData(marker, data, false);
  else
    out->m_data = data;
}

void NyGsStateBranch::setData(NyRxObject* data)
{
  if (data == m_data.get()) return;
  NyRxObjectPtr old = m_data;
  m_data = data;
  if (m_reactor) m_reactor->onDataModified(this, old.get(), data);
}

NyUInt32 NyGsStateBranch::lowerBound(const void* key, bool persistent)
{
  m_children.copyBeforeWrite();
  NyUInt32 firstPersistent = 0;
  while (firstPersistent < m_children.length() && !m_children[firstPersistent]->isPersistentKey())
    ++firstPersistent;
  NyUInt32 lo = persistent ? firstPersistent : 0;
  NyUInt32 hi = persistent ? m_children.length() : firstPersistent;
  while (lo < hi)
  {
    const NyUInt32 mid = lo + (hi - lo) / 2;
    if (lessKey(m_children[mid]->key(), key))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

NyGsStateBranch* NyGsStateBranch::findChild(const void* key, bool persistent)
{
  const NyUInt32 at = lowerBound(key, persistent);
  if (at < m_children.length() && m_children[at]->key() == key &&
      m_children[at]->isPersistentKey() == persistent)
    return m_children[at].get();
  return nullptr;
}

NyGsStateBranch* NyGsStateBranch::addChild(const void* key, bool persistent)
{
  const NyUInt32 at = lowerBound(key, persistent);
  if (at < m_children.length() && m_children[at]->key() == key &&
      m_children[at]->isPersistentKey() == persistent)
    return m_children[at].get();
  Ptr child;
  child.attach(new NyGsStateBranch(persistent ? kPersistentKey : 0, m_type, key));
  m_children.insertAt(at, child);
  if (m_reactor) m_reactor->onChildAdded(this, child.get());
  return child.get();
}

NyGsStateBranch* NyGsStateBranch::findChildById(NyDbStub* id)
{
  return findChild(id, true);
}

NyGsStateBranch* NyGsStateBranch::findChildByDrawable(const NyGiDrawable* drawable)
{
  return findChild(drawable, false);
}

NyGsStateBranch* NyGsStateBranch::addChildById(NyDbStub* id)
{
  return addChild(id, true);
}

NyGsStateBranch* NyGsStateBranch::addChildByDrawable(const NyGiDrawable* drawable)
{
  return addChild(drawable, false);
}

void NyGsStateBranch::removeChild(NyGsStateBranch* child)
{
  if (!child) return;
  const NyUInt32 at = lowerBound(child->key(), child->isPersistentKey());
  if (at >= m_children.length() || m_children[at].get() != child) return;
  if (m_reactor) m_reactor->onChildRemoved(this, child);
  m_children.removeAt(at);
}

bool NyGsStateBranch::setMarkerData(NyInt64 marker, NyRxObject* data, bool replace)
{
  if (!m_markers) m_markers = new MarkerMap();
  auto found = m_markers->find(marker);
  if (found == m_markers->end())
  {
    if (data) data->addRef();
    (*m_markers)[marker] = data;
    if (m_reactor) m_reactor->onMarkerAdded(this, marker, data);
    return true;
  }
  if (!replace || found->second == data) return false;
  NyRxObject* old = found->second;
  if (data) data->addRef();
  found->second = data;
  if (m_reactor) m_reactor->onMarkerModified(this, marker, old, data);
  if (old) old->release();
  return true;
}

bool NyGsStateBranch::removeMarker(NyInt64 marker)
{
  if (!m_markers) return false;
  auto found = m_markers->find(marker);
  if (found == m_markers->end()) return false;
  NyRxObject* data = found->second;
  m_markers->erase(found);
  if (data) data->release();
  if (m_markers->empty())
  {
    delete m_markers;
    m_markers = nullptr;
  }
  if (m_reactor) m_reactor->onMarkerRemoved(this, marker);
  return true;
}

bool NyGsStateBranch::hasMarker(NyInt64 marker) const
{
  return m_markers && m_markers->count(marker) != 0;
}

bool NyGsStateBranch::findMarker(NyInt64 marker, MarkerMap::const_iterator& position) const
{
  if (!m_markers) return false;
  position = m_markers->find(marker);
  return position != m_markers->end();
}

NyRxObject* NyGsStateBranch::markerData(NyInt64 marker,
                                        const MarkerMap::const_iterator* position) const
{
  if (position) return (*position)->second;
  MarkerMap::const_iterator found;
  return findMarker(marker, found) ? found->second : nullptr;
}

bool NyGsStateBranch::hasMarkerData(NyInt64 marker, const MarkerMap::const_iterator* position) const
{
  if (position) return (*position)->second != nullptr;
  MarkerMap::const_iterator found;
  return findMarker(marker, found) && found->second != nullptr;
}

NyGsStateBranchMultimoduleReactorImpl* NyGsStateBranch::multimoduleReactor() const
{
  return dynamic_cast<NyGsStateBranchMultimoduleReactorImpl*>(m_reactor.get());
}

void NyGsStateBranch::ensureMultimoduleReactor()
{
  if (m_reactor) return;
  NyGsStateBranchMultimoduleReactorImpl* reactor =
      new NyRxObjectImpl<NyGsStateBranchMultimoduleReactorImpl>();
  m_reactor.attach(reactor);
}

void NyGsStateBranch::initReactor(const void* moduleKey, NyGsStateBranchReactor* reactor)
{
  if (m_reactor) return;
  ensureMultimoduleReactor();
  if (reactor) multimoduleReactor()->setReactor(moduleKey, reactor);
  m_reactor->onChildAdded(nullptr, this);
}

void NyGsStateBranch::setModuleReactor(const void* moduleKey, NyGsStateBranchReactor* reactor)
{
  if (NyGsStateBranchMultimoduleReactorImpl* multi = multimoduleReactor())
    multi->setReactor(moduleKey, reactor);
}

NyGsStateBranchReactor* NyGsStateBranch::moduleReactor(const void* moduleKey) const
{
  NyGsStateBranchMultimoduleReactorImpl* multi = multimoduleReactor();
  return multi ? multi->reactor(moduleKey) : nullptr;
}

void NyGsStateBranch::removeModuleReactor(const void* moduleKey)
{
  if (!m_reactor) return;
  if (moduleKey)
  {
    if (NyGsStateBranchMultimoduleReactorImpl* multi = multimoduleReactor())
      multi->removeReactor(moduleKey);
    for (Ptr& child : m_children)
      child->removeModuleReactor(moduleKey);
    return;
  }
  for (Ptr& child : m_children)
    child->removeModuleReactor(nullptr);
  m_reactor = nullptr;
}

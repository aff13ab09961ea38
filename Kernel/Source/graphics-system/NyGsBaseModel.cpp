// NyGsBaseModel: the graphics model's nodes, change notifications and invalidation, reactors,
// shared settings, views and per-view records.
#include "Gs/NyGsBaseModel.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiExtCalc.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiMaterial.h"
#include "Gi/NyGiPathNode.h"
#include "Gs/NyGsDevice.h"
#include "Gs/NyGsEntityNode.h"
#include "Gs/NyGsLayerNode.h"
#include "Gs/NyGsViewImpl.h"
#include "NyError.h"

#include <algorithm>
#include <cmath>

NY_CONS_DEFINE_MEMBERS(NyGsBaseModel, NyGsModel)
NY_NO_CONS_DEFINE_MEMBERS(NyGsModelReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGsBaseModelReactor, NyGsModelReactor)

NyGsBaseModel::NyGsBaseModel() = default;

NyGsBaseModel::~NyGsBaseModel()
{
  clearNodes();
  delete m_pExtCalc;
}

// --- Settings ----------------------------------------------------------------------------

void NyGsBaseModel::setRenderType(NyInt32 renderType)
{
  if (renderType == m_renderType) return;
  if (static_cast<NyUInt32>(renderType + 3) > 12u) throw NyError(eInvalidInput);
  m_renderType = renderType;
  notifyPropertyChanged(kRenderTypeProperty);
}

void NyGsBaseModel::setTransform(const NyGeMatrix3d& xform)
{
  if (xform.isEqualTo(m_transform)) return;
  m_transform = xform;
  const bool identity = xform.isEqualTo(NyGeMatrix3d::identityMatrix);
  m_flags = identity ? (m_flags | kIdentityTransform) : (m_flags & ~kIdentityTransform);
  notifyPropertyChanged(kTransformProperty);
  for (const ViewUse& use : m_views)
    use.m_pView->invalidate();
}

void NyGsBaseModel::transformExtents(NyGeExtents3d& extents) const
{
  if (!isIdentityTransform()) extents.transformBy(m_transform);
}

void NyGsBaseModel::setBackground(NyDbStub* id)
{
  if (id == m_backgroundId) return;
  m_backgroundId = id;
  notifyPropertyChanged(kBackgroundProperty);
}

void NyGsBaseModel::setVisualStyle(NyDbStub* id)
{
  if (id == m_visualStyleId) return;
  m_visualStyleId = id;
  notifyPropertyChanged(kVisualStyleProperty);
}

namespace
{
double polylineLength(const NyArray<NyGePoint3d>& points)
{
  double length = 0.0;
  for (NyUInt32 i = 1; i < points.length(); ++i)
    length += points[i].distanceTo(points[i - 1]);
  return length;
}
} // namespace

void NyGsBaseModel::setSectioning(bool enable)
{
  if (enable == m_sectioningEnabled) return;
  m_sectioningEnabled = enable;
  notifyPropertyChanged(kSectioningProperty);
}

bool NyGsBaseModel::setSectioning(const NyArray<NyGePoint3d>& points, const NyGeVector3d& up)
{
  if (polylineLength(points) <= nyGeDefaultTol.equalPoint() || up.isZeroLength()) return false;
  m_sectionTopBottom = false;
  m_sectionPoints = points;
  m_sectionUp = up;
  notifyPropertyChanged(kSectioningProperty);
  return true;
}

bool NyGsBaseModel::setSectioning(const NyArray<NyGePoint3d>& points, const NyGeVector3d& up,
                                  double top, double bottom)
{
  if (polylineLength(points) <= nyGeDefaultTol.equalPoint() || up.isZeroLength()) return false;
  if (std::fabs(top - bottom) <= 1e-10) return false;
  m_sectionTopBottom = true;
  m_sectionPoints = points;
  m_sectionUp = up;
  m_sectionTop = top;
  m_sectionBottom = bottom;
  notifyPropertyChanged(kSectioningProperty);
  return true;
}

// --- Reactors ----------------------------------------------------------------------------

void NyGsBaseModel::addModelReactor(NyGsModelReactor* reactor)
{
  if (!reactor) return;
  for (NyGsModelReactor* r : m_reactors)
    if (r == reactor) return;
  m_reactors.append(reactor);
  if (NyGsBaseModelReactor* extended = dynamic_cast<NyGsBaseModelReactor*>(reactor))
    m_extReactors.append(extended);
}

void NyGsBaseModel::removeModelReactor(NyGsModelReactor* reactor)
{
  for (NyUInt32 i = 0; i < m_reactors.length(); ++i)
  {
    if (m_reactors[i] != reactor) continue;
    m_reactors.removeAt(i);
    break;
  }
  for (NyUInt32 i = 0; i < m_extReactors.length(); ++i)
  {
    if (m_extReactors[i] != reactor) continue;
    m_extReactors.removeAt(i);
    break;
  }
}

template <class Ask> bool NyGsBaseModel::askReactors(Ask ask)
{
  // A copy, so that a reactor may remove itself while it is asked.
  const NyArray<NyGsModelReactor*> reactors = m_reactors;
  for (NyGsModelReactor* reactor : reactors)
    if (!ask(reactor)) return false;
  return true;
}

bool NyGsBaseModel::notifyPropertyChanged(int kind)
{
  const NyArray<NyGsBaseModelReactor*> reactors = m_extReactors;
  for (NyGsBaseModelReactor* reactor : reactors)
    if (!reactor->onPropertyModified(this, kind)) return false;
  return true;
}

bool NyGsBaseModel::askBeforeHide(NyGsNode* node, bool& doIt, bool& wholeBranch)
{
  const NyArray<NyGsBaseModelReactor*> reactors = m_extReactors;
  for (NyGsBaseModelReactor* reactor : reactors)
    if (!reactor->beforeHide(this, node, doIt, wholeBranch)) return false;
  return true;
}

// --- Nodes -------------------------------------------------------------------------------

namespace
{
const void* keyOf(const NyGiDrawable* drawable)
{
  if (!drawable) return nullptr;
  return drawable->isPersistent() ? static_cast<const void*>(drawable->id())
                                  : static_cast<const void*>(drawable);
}

// Watches which traits classes a drawable asks its traits object for while it describes
// itself; bit i of the answer is the i-th class of the list.
class CheckDrawableTraits : public NyGiDrawableTraits
{
public:
  CheckDrawableTraits(const NyRxClass* const* classes, int count)
      : m_classes(classes), m_count(count)
  {
  }
  void addRef() override {}
  void release() override {}
  NyRxObject* queryX(const NyRxClass* protocolClass) const override
  {
    for (int i = 0; i < m_count; ++i)
      if (m_classes[i] && m_classes[i] == protocolClass) m_result |= 1u << i;
    return NyGiDrawableTraits::queryX(protocolClass);
  }
  NyUInt32 result() const { return m_result; }

private:
  const NyRxClass* const* m_classes;
  int m_count;
  mutable NyUInt32 m_result = 0;
};
} // namespace

NyGsNode* NyGsBaseModel::createNode(int kind, const NyGiDrawable* drawable, bool attach)
{
  switch (kind)
  {
  case kGsBlockNode:
    return new NyGsBlockNode(this, drawable, attach);
  case kGsContainerNode:
    return new NyGsContainerNode(this, drawable, attach);
  case kGsLayerNode:
    return new NyGsLayerNode(this, drawable, attach);
  case kGsEntityNode:
  case kGsBlockReferenceNode:
  case kGsMInsertBlockNode:
    return new NyGsEntityNode(this, drawable, attach);
  case kGsMaterialNode:
    return new NyGsMaterialNode(this, drawable, attach);
  case kGsLightNode:
    return new NyGsLightNode(this, drawable, attach);
  default:
    throw NyError(NyString(L"unexpected gs node type"));
  }
}

NyGsNode* NyGsBaseModel::nodeForDrawable(const NyGiDrawable* drawable)
{
  return makeNode(drawable, false);
}

NyGsNode* NyGsBaseModel::nodeForNested(const NyGiDrawable* drawable)
{
  return makeNode(drawable, true);
}

NyGsNode* NyGsBaseModel::makeNode(const NyGiDrawable* drawable, bool nested)
{
  if (!drawable) return nullptr;
  if (NyGsNode* node = nodeOfDrawable(drawable)) return node;
  const NyRxClass* watched[1] = {NyGiMaterialTraits::desc()};
  NyStaticRxObject<CheckDrawableTraits> check(watched, 1);
  NyGiDrawable* target = const_cast<NyGiDrawable*>(drawable);
  const NyUInt32 attributes = nyGiSetAttributesOverruled(target, &check);
  if (attributes & 0x4) return createNode(nested ? kGsBlockNode : kGsContainerNode, drawable, true);
  switch (drawable->drawableType())
  {
  case NyGiDrawable::kDistantLight:
  case NyGiDrawable::kPointLight:
  case NyGiDrawable::kSpotLight:
  case NyGiDrawable::kWebLight:
    return createNode(kGsLightNode, drawable, true);
  default:
    break;
  }
  if (check.result() & 1) return createNode(kGsMaterialNode, drawable, true);
  return createNode(kGsEntityNode, drawable, true);
}

NyGsNode* NyGsBaseModel::nodeOfDrawable(const NyGiDrawable* drawable) const
{
  NyGsNode* node = nodeOfKey(keyOf(drawable));
  // A transient drawable is known by its address, which a former drawable may have had: the
  // node is its own only when the drawable keeps a node (it was given one while attached). A
  // drawable that keeps none is recorded afresh whenever it is drawn.
  if (node && drawable && !drawable->isPersistent() && !drawable->gsNode()) return nullptr;
  return node;
}

NyGsNode* NyGsBaseModel::nodeOfKey(const void* key) const
{
  if (!key) return nullptr;
  auto it = m_registry.find(key);
  return it == m_registry.end() ? nullptr : it->second;
}

void NyGsBaseModel::setNodeOfDrawable(const NyGiDrawable* drawable, NyGsNode* node)
{
  const void* key = keyOf(drawable);
  if (!key) return;
  if (!node)
  {
    m_registry.erase(key);
    return;
  }
  auto it = m_registry.find(key);
  if (it != m_registry.end() && it->second != node)
  {
    // A stale node of a former drawable at this address is dropped.
    NyGsNode* old = it->second;
    old->forgetDrawable();
    old->setNodeFlags(NyGsNode::kAttached, false);
    m_registry.erase(it);
    deleteNode(old);
  }
  m_registry[key] = node;
  NyGiDrawable* target = const_cast<NyGiDrawable*>(drawable);
  if (!drawable->isPersistent() && !drawable->gsNode()) target->setGsNode(node);
}

void NyGsBaseModel::unregisterNode(const void* key, NyGsNode* node)
{
  auto it = m_registry.find(key);
  if (it != m_registry.end() && it->second == node) m_registry.erase(it);
}

void NyGsBaseModel::addNode(NyGsNode* node)
{
  const int type = node->nodeType();
  NyGsNode*& head = m_nodeLists[type];
  node->m_pPrevNode = nullptr;
  node->m_pNextNode = head;
  if (head) head->m_pPrevNode = node;
  head = node;
  ++m_nodeCounts[type];
}

void NyGsBaseModel::deleteNode(NyGsNode* node)
{
  if (!node) return;
  const int type = node->nodeType();
  const bool linked = node->m_pPrevNode || node->m_pNextNode || m_nodeLists[type] == node;
  if (linked)
  {
    if (node->m_pPrevNode)
      node->m_pPrevNode->m_pNextNode = node->m_pNextNode;
    else
      m_nodeLists[type] = node->m_pNextNode;
    if (node->m_pNextNode) node->m_pNextNode->m_pPrevNode = node->m_pPrevNode;
    --m_nodeCounts[type];
  }
  m_pendingLayers.erase(std::remove(m_pendingLayers.begin(), m_pendingLayers.end(), node),
                        m_pendingLayers.end());
  delete node;
}

void NyGsBaseModel::clearNodes()
{
  for (int type = 0; type < kGsNodeTypeCount; ++type)
  {
    NyGsNode* node = m_nodeLists[type];
    m_nodeLists[type] = nullptr;
    m_nodeCounts[type] = 0;
    while (node)
    {
      NyGsNode* next = node->m_pNextNode;
      delete node;
      node = next;
    }
  }
  m_registry.clear();
  m_pendingLayers.clear();
}

NyGsNode* NyGsBaseModel::firstNode(int type) const
{
  return (type >= 0 && type < kGsNodeTypeCount) ? m_nodeLists[type] : nullptr;
}

NyUInt32 NyGsBaseModel::numNodes(int type) const
{
  return (type >= 0 && type < kGsNodeTypeCount) ? m_nodeCounts[type] : 0;
}

NyGsLayerNode* NyGsBaseModel::layerNode(NyDbStub* layerId)
{
  if (!m_openDrawable || !layerId) return nullptr;
  if (NyGsLayerNode* node = dynamic_cast<NyGsLayerNode*>(nodeOfKey(layerId))) return node;
  NySmartPtr<NyGiDrawable> layer = m_openDrawable(layerId);
  if (!layer) return nullptr;
  if (NyGsLayerNode* node = dynamic_cast<NyGsLayerNode*>(nodeOfDrawable(layer.get()))) return node;
  NyGsLayerNode* node = static_cast<NyGsLayerNode*>(createNode(kGsLayerNode, layer.get(), true));
  node->updateTraits(layer.get());
  return node;
}

void NyGsBaseModel::setHighlightStyleEntry(const NyGsNode* node, NyUInt32 style)
{
  if (style == 0)
    m_highlightStyles.erase(node);
  else
    m_highlightStyles[node] = style;
}

NyUInt32 NyGsBaseModel::highlightStyleEntry(const NyGsNode* node) const
{
  auto it = m_highlightStyles.find(node);
  return it == m_highlightStyles.end() ? 0 : it->second;
}

NyGiExtCalc* NyGsBaseModel::extentsCalculator()
{
  if (!m_pExtCalc)
  {
    try
    {
      m_pExtCalc = new NyStaticRxObject<NyGiExtCalc>();
    }
    catch (const NyError&)
    {
      return nullptr; // the graphics interface is not initialised: nodes stay unmeasured
    }
  }
  return m_pExtCalc;
}

// --- Change notifications ----------------------------------------------------------------

NySmartPtr<NyGiDrawable> NyGsBaseModel::openParent(NyDbStub* parentId) const
{
  if (!parentId || !m_openDrawable) return NySmartPtr<NyGiDrawable>();
  return m_openDrawable(parentId);
}

void NyGsBaseModel::notifyAdded(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  if (askReactors([&](NyGsModelReactor* r) { return r->onAdded(this, drawable, parent); }))
    addedImpl(drawable, parent);
}

void NyGsBaseModel::notifyAdded(NyGiDrawable* drawable, NyDbStub* parentId)
{
  if (!askReactors([&](NyGsModelReactor* r) { return r->onAdded(this, drawable, parentId); }))
    return;
  NySmartPtr<NyGiDrawable> parent = openParent(parentId);
  addedImpl(drawable, parent.get());
}

void NyGsBaseModel::notifyUnerased(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  if (askReactors([&](NyGsModelReactor* r) { return r->onUnerased(this, drawable, parent); }))
    addedImpl(drawable, parent);
}

void NyGsBaseModel::notifyUnerased(NyGiDrawable* drawable, NyDbStub* parentId)
{
  if (!askReactors([&](NyGsModelReactor* r) { return r->onUnerased(this, drawable, parentId); }))
    return;
  NySmartPtr<NyGiDrawable> parent = openParent(parentId);
  addedImpl(drawable, parent.get());
}

void NyGsBaseModel::notifyModified(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  if (askReactors([&](NyGsModelReactor* r) { return r->onModified(this, drawable, parent); }))
    modifiedImpl(drawable, parent);
}

void NyGsBaseModel::notifyModified(NyGiDrawable* drawable, NyDbStub* parentId)
{
  if (!askReactors([&](NyGsModelReactor* r) { return r->onModified(this, drawable, parentId); }))
    return;
  NySmartPtr<NyGiDrawable> parent = openParent(parentId);
  modifiedImpl(drawable, parent.get());
}

void NyGsBaseModel::notifyErased(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  if (askReactors([&](NyGsModelReactor* r) { return r->onErased(this, drawable, parent); }))
    erasedImpl(drawable, parent);
}

void NyGsBaseModel::notifyErased(NyGiDrawable* drawable, NyDbStub* parentId)
{
  if (!askReactors([&](NyGsModelReactor* r) { return r->onErased(this, drawable, parentId); }))
    return;
  NySmartPtr<NyGiDrawable> parent = openParent(parentId);
  erasedImpl(drawable, parent.get());
}

void NyGsBaseModel::addedImpl(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  if (!parent)
  {
    m_flags |= kTopLevelAdded;
    return;
  }
  // The parent's drawing lists its children: it is recorded again, the children that have
  // records are played from them.
  NyGsNode* parentNode = nodeOfDrawable(parent);
  if (!parentNode) return;
  invalidateNodeRegion(parentNode);
  parentNode->invalidate(nullptr, nullptr, 0);
}

void NyGsBaseModel::modifiedImpl(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  NyGsNode* node = nodeOfDrawable(drawable);
  if (!node) return;
  if (node->nodeType() == kGsLayerNode)
  {
    if (!(node->nodeFlags() & NyGsLayerNode::kLayerQueued))
    {
      node->setNodeFlags(NyGsLayerNode::kLayerQueued, true);
      m_pendingLayers.push_back(static_cast<NyGsLayerNode*>(node));
    }
    for (ViewRecord& record : m_viewRecords)
      record.m_flags |= kViewRecordInvalid;
    return;
  }
  NyGsNode* parentNode = parent ? nodeOfDrawable(parent) : nullptr;
  // The old drawing's region, then the new drawing's once known (the drawable's bounds, else
  // the whole view).
  invalidateNodeRegion(node);
  node->invalidate(parentNode, nullptr, 0);
  NyGeExtents3d bounds;
  if (drawable && drawable->bounds(bounds) == eOk && bounds.isValidExtents() &&
      (!parentNode || parentNode->nodeType() == kGsContainerNode))
  {
    for (const ViewUse& use : m_views)
      use.m_pView->invalidateRegion(bounds, this, 0);
  }
  else
  {
    for (const ViewUse& use : m_views)
      use.m_pView->invalidate();
  }
}

void NyGsBaseModel::erasedImpl(NyGiDrawable* drawable, NyGiDrawable* parent)
{
  NyGsNode* node = nodeOfDrawable(drawable);
  if (!node)
  {
    if (!parent) m_flags &= ~kTopLevelAdded;
    return;
  }
  invalidateNodeRegion(node);
  // The parent's record no longer holds the erased drawable once it is recorded again.
  if (NyGsNode* parentNode = parent ? nodeOfDrawable(parent) : nullptr)
    parentNode->invalidate(nullptr, nullptr, 0);
  node->releaseUnloadedContent();
  unregisterNode(node->drawableRef(), node);
  node->forgetDrawable();
  node->setNodeFlags(NyGsNode::kAttached, false);
  deleteNode(node);
}

void NyGsBaseModel::invalidateNodeRegion(NyGsNode* node)
{
  if (!node) return;
  NyGeExtents3d extents;
  // A node inside a block is drawn by every reference to the block: its own box does not
  // say where.
  const bool boxed = node->nodeType() != kGsBlockNode && node->extents(extents) &&
                     extents.isValidExtents() && !(node->nodeFlags() & NyGsNode::kContainer) &&
                     !(node->nodeFlags() & NyGsEntityNode::kEntityInBlock);
  for (const ViewUse& use : m_views)
  {
    if (boxed)
      use.m_pView->invalidateRegion(extents, this, node->extentsWeight());
    else
      use.m_pView->invalidate();
  }
}

// --- Status along paths ------------------------------------------------------------------

NyGsNode* NyGsBaseModel::pathLeafNode(const NyGiPathNode& path) const
{
  const void* key = path.persistentDrawableId()
                        ? static_cast<const void*>(path.persistentDrawableId())
                        : static_cast<const void*>(path.transientDrawable());
  NyGsNode* node = nodeOfKey(key);
  if (!node || (node->nodeFlags() & NyGsEntityNode::kEntityInBlock)) return nullptr;
  return node;
}

void NyGsBaseModel::highlight(const NyGiPathNode& path, bool doIt, NyUInt32 style)
{
  const NyArray<NyGsBaseModelReactor*> reactors = m_extReactors;
  for (NyGsBaseModelReactor* reactor : reactors)
    if (!reactor->onHighlight(this, path, doIt, style)) return;
  NyGsNode* node = pathLeafNode(path);
  if (!node) return;
  const NyUInt32 before = node->nodeFlags();
  node->highlight(doIt, true, style);
  if (node->nodeFlags() != before) invalidateNodeRegion(node);
}

void NyGsBaseModel::hide(const NyGiPathNode& path, bool doIt, bool wholeBranch)
{
  NyGsNode* node = pathLeafNode(path);
  if (!node) return;
  const NyUInt32 before = node->nodeFlags();
  node->hide(doIt, wholeBranch, false);
  if (node->nodeFlags() != before) invalidateNodeRegion(node);
}

// --- Invalidation ------------------------------------------------------------------------

void NyGsBaseModel::invalidate(int kind)
{
  const NyArray<NyGsBaseModelReactor*> reactors = m_extReactors;
  for (NyGsBaseModelReactor* reactor : reactors)
    if (!reactor->onInvalidate(this, kind)) return;
  switch (kind)
  {
  case kInvalidateNothing:
    return;
  case kInvalidateViewProps:
    m_viewRecords.clear();
    return;
  case kInvalidateAll:
    for (int type = kGsBlockNode; type < kGsNodeTypeCount; ++type)
      for (NyGsNode* node = m_nodeLists[type]; node; node = node->nextNode())
        node->invalidate(nullptr, nullptr, 0);
    processPendingLayers();
    invalidate(kInvalidateViews);
    m_viewRecords.clear();
    return;
  case kInvalidateMaterials:
    return;
  case kInvalidateViews:
    for (const ViewUse& use : m_views)
      use.m_pView->invalidate();
    return;
  default:
    throw NyError(eInvalidInput);
  }
}

void NyGsBaseModel::invalidate(NyGsView* view)
{
  NyGsViewImpl* impl = nullptr;
  if (view)
  {
    impl = NyGsViewImpl::cast(view);
    if (!impl) throw NyError_NotThatKindOfClass(view->isA(), NyGsViewImpl::desc());
  }
  const NyArray<NyGsBaseModelReactor*> reactors = m_extReactors;
  for (NyGsBaseModelReactor* reactor : reactors)
    if (!reactor->onInvalidate(this, impl)) return;
  if (!impl)
  {
    const NyArray<ViewUse> views = m_views;
    for (const ViewUse& use : views)
      invalidate(static_cast<NyGsView*>(use.m_pView));
    return;
  }
  for (int type = kGsContainerNode; type < kGsNodeTypeCount; ++type)
    for (NyGsNode* node = m_nodeLists[type]; node; node = node->nextNode())
      node->invalidate(nullptr, impl, 0x3fffffff);
  impl->invalidate();
}

void NyGsBaseModel::processPendingLayers()
{
  for (NyGsLayerNode* node : m_pendingLayers)
  {
    node->invalidate(nullptr, nullptr, 0);
    node->setNodeFlags(NyGsLayerNode::kLayerQueued, false);
  }
  m_pendingLayers.clear();
}

void NyGsBaseModel::propagateLayerChanges(NyGsDevice* device)
{
  if (m_pendingLayers.empty()) return;
  bool changed = false;
  for (NyGsLayerNode* node : m_pendingLayers)
  {
    node->setNodeFlags(NyGsLayerNode::kLayerQueued, false);
    NySmartPtr<NyGiDrawable> layer;
    if (m_openDrawable && node->drawableId()) layer = m_openDrawable(node->drawableId());
    if (!layer)
    {
      changed = true;
      continue;
    }
    const NyGiLayerTraitsData before = node->traits();
    const bool had = node->hasTraits();
    node->updateTraits(layer.get());
    if (!had || NyGsLayerNode::compareTraits(before, node->traits()) != 0) changed = true;
  }
  m_pendingLayers.clear();
  // Records keep traits by layer: the views resolve them again when they draw, so a changed
  // layer needs a redraw and no new records.
  if (!changed) return;
  for (const ViewUse& use : m_views)
    use.m_pView->invalidate();
  if (device) device->invalidate();
}

void NyGsBaseModel::attachView(NyGsViewImpl* view)
{
  for (ViewUse& use : m_views)
  {
    if (use.m_pView == view)
    {
      ++use.m_nUses;
      return;
    }
  }
  ViewUse use;
  use.m_pView = view;
  use.m_nUses = 1;
  m_views.append(use);
}

void NyGsBaseModel::detachView(NyGsViewImpl* view)
{
  for (NyUInt32 i = 0; i < m_views.length(); ++i)
  {
    if (m_views[i].m_pView != view) continue;
    if (--m_views[i].m_nUses == 0)
    {
      m_views.removeAt(i);
      // The view's per-view state goes with its last use; its index may serve another view.
      for (NyUInt32 j = 0; j < m_viewIds.length(); ++j)
      {
        if (m_viewIds[j] == view)
        {
          m_viewIds[j] = nullptr;
          if (j < m_viewRecords.length()) m_viewRecords[j] = ViewRecord();
        }
      }
    }
    return;
  }
}

NyUInt32 NyGsBaseModel::viewUseCount(const NyGsViewImpl* view) const
{
  for (const ViewUse& use : m_views)
    if (use.m_pView == view) return use.m_nUses;
  return 0;
}

NyUInt32 NyGsBaseModel::viewIndex(const NyGsViewImpl* view)
{
  NyUInt32 free = m_viewIds.length();
  for (NyUInt32 i = 0; i < m_viewIds.length(); ++i)
  {
    if (m_viewIds[i] == view) return i;
    if (!m_viewIds[i] && free == m_viewIds.length()) free = i;
  }
  if (free == m_viewIds.length())
    m_viewIds.append(view);
  else
    m_viewIds[free] = view;
  return free;
}

NyGsBaseModel::ViewRecord& NyGsBaseModel::viewRecord(NyUInt32 index)
{
  if (index >= m_viewRecords.length()) throw NyError(eInvalidIndex);
  return m_viewRecords[index];
}

bool NyGsBaseModel::hasPendingViewChange(NyUInt32 index) const
{
  return index < m_viewRecords.length() && m_viewRecords[index].m_changes != 0;
}

void NyGsBaseModel::invalidateView(NyGsViewImpl* view, NyUInt32 mask)
{
  NyUInt32 index = viewIndex(view);
  if (index < m_viewRecords.length()) m_viewRecords[index].m_flags |= kViewRecordInvalid;
}

void NyGsBaseModel::updateViewProps(NyGsViewImpl* view)
{
  NyUInt32 index = viewIndex(view);
  if (m_viewRecords.length() <= index) m_viewRecords.resize(index + 1, ViewRecord());
  m_viewRecords[index].m_changes = 0;
}

// NyGsNode: construction, attachment to the drawable, highlight, hide and style entries of a
// graphics-cache node, and the allocator that every node comes from.
#include "Gs/NyGsNode.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiDrawable.h"
#include "Gs/NyGsBaseModel.h"
#include "MtAllocator.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGsNode, NyGsCache)

namespace
{
// Two enhanced allocators; the first serves every cache node.
IAllocator& nodeAllocator()
{
  static AllocatorSet s_allocators(2, 3);
  return *s_allocators.allocator(0);
}
} // namespace

void* NyGsNode::operator new(size_t size)
{
  return nodeAllocator().allocateBlock(static_cast<int>(size));
}

void NyGsNode::operator delete(void* p)
{
  nodeAllocator().releaseBlock(p);
}

NyGsNode::NyGsNode(NyGsBaseModel* model, const NyGiDrawable* drawable) : m_pOwnerModel(model)
{
  if (!drawable) return;
  if (drawable->isPersistent())
  {
    m_drawableRef = drawable->id();
    m_nodeFlags |= kPersistentRef;
  }
  else
  {
    m_drawableRef = drawable;
  }
}

NyGsNode::~NyGsNode()
{
  if (m_nodeFlags & kAttached) detachFromDrawable();
  if (m_pOwnerModel && (m_nodeFlags & kHasHighlightStyle))
    m_pOwnerModel->setHighlightStyleEntry(this, 0);
}

NyDbStub* NyGsNode::drawableId() const
{
  return (m_nodeFlags & kPersistentRef)
             ? const_cast<NyDbStub*>(static_cast<const NyDbStub*>(m_drawableRef))
             : nullptr;
}

void NyGsNode::attachToDrawable(const NyGiDrawable* drawable)
{
  m_nodeFlags |= kAttached;
  if (m_pOwnerModel) m_pOwnerModel->setNodeOfDrawable(drawable, this);
  if (drawable && !drawable->isPersistent()) m_nodeFlags |= kChanged;
  if (m_pOwnerModel) m_pOwnerModel->addNode(this);
}

void NyGsNode::detachFromDrawable()
{
  if (!m_drawableRef) return;
  // The registry is keyed by the id or the address the node holds, so the drawable need not be
  // opened to unregister it.
  if (m_pOwnerModel) m_pOwnerModel->unregisterNode(m_drawableRef, this);
  m_drawableRef = nullptr;
}

void NyGsNode::highlight(bool doIt, bool wholeBranch, NyUInt32 style)
{
  if (doIt)
  {
    m_nodeFlags |= kHighlighted;
    setNodeFlags(kHighlightedAll, wholeBranch);
    if (style != 0 || (m_nodeFlags & kHasHighlightStyle)) setHighlightStyle(style);
  }
  else
  {
    m_nodeFlags &= ~(kHighlighted | kHighlightedAll);
    if (m_nodeFlags & kHasHighlightStyle) setHighlightStyle(style);
  }
}

void NyGsNode::hide(bool doItIn, bool wholeBranchIn, bool third)
{
  bool doIt = doItIn;
  bool wholeBranch = wholeBranchIn;
  const bool hidden = (m_nodeFlags & kHidden) != 0;
  const bool whole = (m_nodeFlags & kHiddenAll) != 0;
  const bool change = doIt != hidden || (doIt && wholeBranch != whole);
  if (change && m_pOwnerModel && !m_pOwnerModel->askBeforeHide(this, doIt, wholeBranch)) return;
  setNodeFlags(kHidden, doIt);
  setNodeFlags(kHiddenAll, wholeBranch);
  setNodeFlags(kHiddenThird, doIt && third);
}

void NyGsNode::setHighlightStyle(NyUInt32 style)
{
  if (style != 0)
  {
    if (!m_pOwnerModel) return;
    m_pOwnerModel->setHighlightStyleEntry(this, style);
    m_nodeFlags |= kHasHighlightStyle;
    return;
  }
  if (!(m_nodeFlags & kHasHighlightStyle)) return;
  if (m_pOwnerModel) m_pOwnerModel->setHighlightStyleEntry(this, 0);
  m_nodeFlags &= ~kHasHighlightStyle;
}

NyUInt32 NyGsNode::highlightStyle() const
{
  return m_pOwnerModel ? m_pOwnerModel->highlightStyleEntry(this) : 0;
}

bool NyGsNode::extentsInView(NyGsViewImpl* view, NyGeExtents3d& ext) const
{
  if (view) return false;
  return extents(ext);
}

bool NyGsNode::worldExtents(NyGeExtents3d& ext, bool toWorld) const
{
  if (!extents(ext)) return false;
  if (toWorld && m_pOwnerModel) m_pOwnerModel->transformExtentsToWorld(ext);
  return true;
}

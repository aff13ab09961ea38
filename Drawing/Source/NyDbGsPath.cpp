// NyDbGsPath: building and freeing the node chain of a highlight path.
#include "NyDbGsPath.h"

#include "NyDbObject.h"

NyDbGsPath::Node::~Node()
{
  setDrawable(nullptr);
}

void NyDbGsPath::Node::setDrawable(const NyGiDrawable* drawable)
{
  if (drawable) const_cast<NyGiDrawable*>(drawable)->addRef();
  if (m_pDrawable) const_cast<NyGiDrawable*>(m_pDrawable)->release();
  m_pDrawable = drawable;
}

NyDbGsPath::NyDbGsPath(const NyDbFullSubentPath& path, NyGsMarker marker)
{
  set(path, marker);
}

NyDbGsPath::NyDbGsPath(const NyDbObjectId& ownerId, const NyGiDrawable* drawable)
{
  addNode(ownerId);
  addNode(NyDbObjectId());
  if (drawable && drawable->isPersistent())
    m_pLeaf->m_pId = drawable->id();
  else
    m_pLeaf->setDrawable(drawable);
}

NyDbGsPath::~NyDbGsPath()
{
  clear();
}

NyDbGsPath::Node* NyDbGsPath::newNode()
{
  if (!m_pLeaf) return &m_nodes[0];
  if (m_pLeaf == &m_nodes[0]) return &m_nodes[1];
  return new Node();
}

void NyDbGsPath::addNode(const NyDbObjectId& id, NyGsMarker marker)
{
  Node* node = newNode();
  node->m_pParent = m_pLeaf;
  node->setDrawable(nullptr);
  node->m_pId = id.stub();
  node->m_marker = marker;
  m_pLeaf = node;
}

void NyDbGsPath::setLeafMarker(NyGsMarker marker)
{
  if (m_pLeaf) m_pLeaf->m_marker = marker;
}

void NyDbGsPath::set(const NyDbFullSubentPath& path, NyGsMarker marker)
{
  clear();
  const NyDbObjectIdArray& ids = path.objectIds();
  if (ids.isEmpty()) throw NyError(eInvalidInput);
  {
    // The top node stands for the block that holds the outermost object.
    NyDbObjectPtr outermost = ids[0].safeOpenObject(NyDb::kForRead);
    addNode(outermost->ownerId());
  }
  const int last = static_cast<int>(ids.length()) - 1;
  for (int i = 0; i < last; ++i)
    addNode(ids[i]);
  addNode(ids[last], marker);
}

void NyDbGsPath::clear()
{
  while (m_pLeaf)
  {
    Node* node = m_pLeaf;
    m_pLeaf = const_cast<Node*>(static_cast<const Node*>(node->m_pParent));
    if (isBuiltIn(node))
    {
      node->setDrawable(nullptr);
      node->m_pParent = nullptr;
    }
    else
      delete node;
  }
}

int NyDbGsPath::length() const
{
  int count = 0;
  for (const NyGiPathNode* node = m_pLeaf; node; node = node->parent())
    ++count;
  return count;
}

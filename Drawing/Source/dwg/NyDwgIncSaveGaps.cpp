// IncSaveNamespace: page-list entries of paged drawing files and the gaps tree.
#include "NyDwgIncSaveGaps.h"

#include "NyStreamBuf.h"

namespace IncSaveNamespace
{
namespace
{
void putWord(NyStreamBuf* stream, NyUInt32 value)
{
  NyUInt8 b[4] = {NyUInt8(value), NyUInt8(value >> 8), NyUInt8(value >> 16), NyUInt8(value >> 24)};
  stream->putBytes(b, 4);
}

NyInt32 numberAt(GapsTreeNode* node)
{
  return node ? (*node->position)->number() : 0;
}

void freeSubtree(GapsTreeNode* node)
{
  // Iterative, children before their parent: a degenerate tree can be as deep as it is large.
  while (node)
  {
    if (node->left)
      node = node->left;
    else if (node->right)
      node = node->right;
    else
    {
      GapsTreeNode* parent = node->parent;
      if (parent) (parent->left == node ? parent->left : parent->right) = nullptr;
      delete node;
      node = parent;
    }
  }
}
} // namespace

void PagesMapEntry::write(NyStreamBuf* stream) const
{
  putWord(stream, NyUInt32(m_number));
  putWord(stream, m_size);
}

void GapsMapEntry::write(NyStreamBuf* stream) const
{
  PagesMapEntry::write(stream);
  putWord(stream, NyUInt32(numberAt(m_node ? m_node->parent : nullptr)));
  putWord(stream, NyUInt32(numberAt(m_node ? m_node->left : nullptr)));
  putWord(stream, NyUInt32(numberAt(m_node ? m_node->right : nullptr)));
  putWord(stream, 0);
}

GapsTree::~GapsTree()
{
  clear();
}

void GapsTree::clear()
{
  freeSubtree(m_root);
  m_root = nullptr;
  m_count = 0;
}

GapsTreeNode* GapsTree::insert(NyUInt32 size, PagesList::iterator position)
{
  GapsTreeNode* node = new GapsTreeNode{size, position, nullptr, nullptr, nullptr};
  if (!m_root)
    m_root = node;
  else
  {
    GapsTreeNode* at = m_root;
    for (;;)
    {
      GapsTreeNode*& child = size < at->key ? at->left : at->right;
      if (!child)
      {
        child = node;
        node->parent = at;
        break;
      }
      at = child;
    }
  }
  ++m_count;
  return node;
}

void GapsTree::remove(GapsTreeNode* node)
{
  if (!node) return;
  GapsTreeNode* replacement;
  if (!node->right)
    replacement = node->left;
  else
  {
    replacement = node->right;
    if (node->left)
    {
      GapsTreeNode* low = leftmost(node->right);
      low->left = node->left;
      node->left->parent = low;
    }
  }
  GapsTreeNode* p = node->parent;
  if (!p)
    m_root = replacement;
  else if (p->left == node)
    p->left = replacement;
  else
    p->right = replacement;
  if (replacement) replacement->parent = p;
  delete node;
  --m_count;
}

GapsTreeNode* GapsTree::findFit(NyUInt32 size) const
{
  for (GapsTreeNode* node = m_root; node; node = node->right)
    if (node->key >= size) return node;
  return nullptr;
}

NyUInt64 GapsTree::totalSize() const
{
  NyUInt64 total = 0;
  // In-order walk by parent links, without recursion.
  GapsTreeNode* node = m_root ? leftmost(m_root) : nullptr;
  while (node)
  {
    total += (*node->position)->size();
    if (node->right)
      node = leftmost(node->right);
    else
    {
      GapsTreeNode* child = node;
      node = node->parent;
      while (node && node->right == child)
      {
        child = node;
        node = node->parent;
      }
    }
  }
  return total;
}

GapsTreeNode* GapsTree::leftmost(GapsTreeNode* node)
{
  while (node && node->left)
    node = node->left;
  return node;
}

GapsTreeNode* GapsTree::rightmost(GapsTreeNode* node)
{
  while (node && node->right)
    node = node->right;
  return node;
}
} // namespace IncSaveNamespace

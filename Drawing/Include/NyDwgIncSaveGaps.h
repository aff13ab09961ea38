// IncSaveNamespace: the page list of a paged (AC1018-family) drawing file, its pages and free
// gaps in file order, and GapsTree, the search tree of those gaps keyed by size.
//
// The page list holds shared entries (NySharedPtr, non-atomic: one thread) in a std::list, so
// that a gap's tree node can point at the list element that holds it and elements stay put
// while others are inserted or erased. A gap entry does not own its node: whoever drops a gap
// from the list removes its node from the tree first. The tree is never rebalanced; files hold
// few gaps, and findFit walks only the right spine.
#ifndef NY_DWG_INC_SAVE_GAPS_H
#define NY_DWG_INC_SAVE_GAPS_H

#include "NySharedPtr.h"
#include "NyTypes.h"

#include <list>

class NyStreamBuf;

namespace IncSaveNamespace
{
struct GapsTreeNode;

// One page of the page list; a negative number marks a gap (GapsMapEntry).
class PagesMapEntry
{
public:
  PagesMapEntry(NyInt32 number = 0, NyUInt32 size = 0, NyUInt64 offset = 0)
      : m_number(number), m_size(size), m_offset(offset)
  {
  }
  virtual ~PagesMapEntry() = default;

  // Appends the entry's page-map record: number and size as 32-bit little-endian words.
  virtual void write(NyStreamBuf* stream) const;

  NyInt32 number() const { return m_number; }
  void setNumber(NyInt32 number) { m_number = number; }
  NyUInt32 size() const { return m_size; }
  void setSize(NyUInt32 size) { m_size = size; }
  NyUInt64 offset() const { return m_offset; }
  void setOffset(NyUInt64 offset) { m_offset = offset; }
  bool isGap() const { return m_number < 0; }

private:
  NyInt32 m_number;
  NyUInt32 m_size;
  NyUInt64 m_offset;
};

typedef NySharedPtr<PagesMapEntry> PagesMapEntryPtr;
typedef std::list<PagesMapEntryPtr> PagesList;

// A free gap: the entry and its node in the gaps tree (null until inserted).
class GapsMapEntry : public PagesMapEntry
{
public:
  GapsMapEntry(NyInt32 number = 0, NyUInt32 size = 0, NyUInt64 offset = 0,
               GapsTreeNode* node = nullptr)
      : PagesMapEntry(number, size, offset), m_node(node)
  {
  }
  // The page-map words, then the numbers of the gap's parent, left and right child in the tree
  // (0 for each that is missing) and a 0 word.
  void write(NyStreamBuf* stream) const override;

  GapsTreeNode* node() const { return m_node; }
  void setNode(GapsTreeNode* node) { m_node = node; }

private:
  GapsTreeNode* m_node;
};

struct GapsTreeNode
{
  NyUInt32 key; // the gap's size
  PagesList::iterator position;
  GapsTreeNode* left;
  GapsTreeNode* right;
  GapsTreeNode* parent;
};

// Binary search tree of gaps by size: smaller keys to the left, equal or larger to the right.
class GapsTree
{
public:
  GapsTree() = default;
  GapsTree(const GapsTree&) = delete;
  GapsTree& operator=(const GapsTree&) = delete;
  virtual ~GapsTree();

  GapsTreeNode* insert(NyUInt32 size, PagesList::iterator position);
  // Unlinks and frees the node; null is ignored.
  void remove(GapsTreeNode* node);
  // The root when it is large enough, else the first node of the right spine that is: not the
  // best fit, but null only when no gap is large enough.
  GapsTreeNode* findFit(NyUInt32 size) const;
  void clear();

  GapsTreeNode* root() const { return m_root; }
  NyUInt32 count() const { return m_count; }
  // Sum of the sizes of the entries the nodes point at.
  NyUInt64 totalSize() const;

  static GapsTreeNode* left(GapsTreeNode* node) { return node->left; }
  static GapsTreeNode* right(GapsTreeNode* node) { return node->right; }
  static GapsTreeNode* parent(GapsTreeNode* node) { return node->parent; }
  static PagesList::iterator position(GapsTreeNode* node) { return node->position; }
  static GapsTreeNode* leftmost(GapsTreeNode* node);
  static GapsTreeNode* rightmost(GapsTreeNode* node);

private:
  GapsTreeNode* m_root = nullptr;
  NyUInt32 m_count = 0;
};
} // namespace IncSaveNamespace

#endif

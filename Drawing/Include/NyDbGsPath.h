// NyDbGsPath: the chain of path nodes from an entity up to the block that holds it (through
// each block reference on the way) that the graphics system needs to highlight the entity or
// one subentity; and NyDbFullSubentPath, the ids of that chain with a subentity id.
//
// A path is a short-lived value: the first two nodes live inside it, later ones on the heap,
// all owned by the path.
#ifndef NY_DB_GS_PATH_H
#define NY_DB_GS_PATH_H

#include "Gi/NyGiPathNode.h"
#include "NyDbObjectId.h"

class NyGiDrawable;

// A subentity of an entity: its kind (0 none, 1 face, 2 edge, 3 vertex, ...) and index.
class NyDbSubentId
{
public:
  NyDbSubentId() = default;
  NyDbSubentId(int type, NyGsMarker index) : m_type(type), m_index(index) {}
  int type() const { return m_type; }
  NyGsMarker index() const { return m_index; }

private:
  int m_type = 0;
  NyGsMarker m_index = 0;
};

// The ids from the outermost container (a block reference or the entity itself) down to the
// entity, with the subentity.
class NyDbFullSubentPath
{
public:
  NyDbFullSubentPath() = default;
  NyDbFullSubentPath(const NyDbObjectIdArray& ids, const NyDbSubentId& subent)
      : m_objectIds(ids), m_subentId(subent)
  {
  }
  const NyDbObjectIdArray& objectIds() const { return m_objectIds; }
  NyDbObjectIdArray& objectIds() { return m_objectIds; }
  const NyDbSubentId& subentId() const { return m_subentId; }

private:
  NyDbObjectIdArray m_objectIds;
  NyDbSubentId m_subentId;
};

class NyDbGsPath
{
public:
  class Node : public NyGiPathNode
  {
  public:
    ~Node() override;
    const NyGiPathNode* parent() const override { return m_pParent; }
    NyDbStub* persistentDrawableId() const override { return m_pId; }
    const NyGiDrawable* transientDrawable() const override { return m_pDrawable; }
    NyGsMarker selectionMarker() const override { return m_marker; }

    // Takes a reference on the drawable (null allowed).
    void setDrawable(const NyGiDrawable* drawable);

    const NyGiPathNode* m_pParent = nullptr;
    NyDbStub* m_pId = nullptr;
    const NyGiDrawable* m_pDrawable = nullptr;
    NyGsMarker m_marker = 0;
  };

  NyDbGsPath() = default;
  // The chain for the path's ids, the subentity marker `marker` on the leaf. Raises
  // NyError(eInvalidInput) for no ids, and the open's error when the first object does not
  // open (the path is then empty).
  explicit NyDbGsPath(const NyDbFullSubentPath& path, NyGsMarker marker = 0);
  // Two nodes: the owner, then the drawable (by its id when it is persistent).
  NyDbGsPath(const NyDbObjectId& ownerId, const NyGiDrawable* drawable);
  ~NyDbGsPath();
  NyDbGsPath(const NyDbGsPath&) = delete;
  NyDbGsPath& operator=(const NyDbGsPath&) = delete;

  void set(const NyDbFullSubentPath& path, NyGsMarker marker = 0);
  void addNode(const NyDbObjectId& id, NyGsMarker marker = 0);
  void setLeafMarker(NyGsMarker marker);
  const Node* leaf() const { return m_pLeaf; }
  // Frees every node but the two built-in ones; the path is empty afterwards.
  void clear();
  // The number of nodes.
  int length() const;
  // Whether the node is one of the two built into the path.
  bool isBuiltIn(const Node* node) const { return node == &m_nodes[0] || node == &m_nodes[1]; }

private:
  Node* newNode();

  Node* m_pLeaf = nullptr;
  Node m_nodes[2];
};

#endif

// NyDbGraph and NyDbGraphNode: a directed graph of database things that finds the nodes lying
// on reference cycles (circular external references, blocks that insert themselves, objects
// ordered for cloning).
//
// The graph owns its nodes (one reference each); the first node is the root. Every edge change
// marks the graph dirty and the next findCycles recomputes everything, except delEdge on a clean
// graph, which updates the cycle data at once. After findCycles the nodes left with cycle
// references are those on a cycle or on a path between cycles. Flag bit 0x10 is the graph's own
// mark of the root's direct targets; 0x04 is the queued mark of the search (clear outside it).
// Not synchronised.
#ifndef NY_DB_GRAPH_H
#define NY_DB_GRAPH_H

#include "NyArray.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"

#include <utility>
#include <vector>

class NyDbGraph;
class NyDbGraphNode;
typedef NyArray<NyDbGraphNode*, NyMemoryAllocator<NyDbGraphNode*>> NyDbGraphNodeArray;

class NyDbGraphNode : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbGraphNode);

  enum Flags
  {
    kNone = 0x00,
    kVisited = 0x01,
    kOutsideRefed = 0x02,
    kSelected = 0x04,
    kInList = 0x08,
    kListAll = 0x0E,
    kFirstLevel = 0x10,
    kUnresTree = 0x20,
    kAll = 0x2F
  };

  NyDbGraphNode() = default;
  ~NyDbGraphNode() override;

  void* data() const { return m_pData; }
  void setData(void* data) { m_pData = data; }

  int numOut() const { return static_cast<int>(m_outRefs.length()); }
  int numIn() const { return static_cast<int>(m_inRefs.length()); }
  NyDbGraphNode* out(int index) const { return m_outRefs[index]; }
  NyDbGraphNode* in(int index) const { return m_inRefs[index]; }
  int numCycleOut() const { return static_cast<int>(m_cycleOut.length()); }
  int numCycleIn() const { return static_cast<int>(m_cycleIn.length()); }
  NyDbGraphNode* cycleOut(int index) const { return m_cycleOut[index]; }
  NyDbGraphNode* cycleIn(int index) const { return m_cycleIn[index]; }
  NyDbGraph* owner() const { return m_pOwner; }
  // NyError(eInvalidOwnerObject) when an owner is set already.
  void setOwner(NyDbGraph* owner);

  NyUInt8 flags() const { return m_flags; }
  // True when every given bit is set.
  bool isMarkedAs(NyUInt8 flags) const { return (m_flags & flags) == flags; }
  // NyError(eInvalidInput) for a value with bit 0x10, which only the graph sets.
  void markAs(NyUInt8 flags);
  void clear(NyUInt8 flags);
  bool isCycleNode() const { return !m_cycleOut.isEmpty() || !m_cycleIn.isEmpty(); }

  // An edge from this node through the owner's addEdge (NyError(eInvalidOwnerObject) without
  // owner).
  void addRefTo(NyDbGraphNode* other);
  // Takes the edge out of the reference lists only (both nodes must share the owner).
  void removeRefTo(NyDbGraphNode* other);
  // Removes every edge into and out of this node.
  void breakConnections();
  // Sets the bits on this node and everything it reaches, listing newly marked nodes when a list
  // is given; NyError(eInvalidInput) for bit 0x10 or a value of 48 or more.
  void markTree(NyUInt8 flags, NyDbGraphNodeArray* marked = nullptr);
  // One breadth-first step: marks the input 0x04 and lists their targets that carry neither
  // 0x04 nor 0x08 (marking them 0x08).
  static void collectNextLevel(NyDbGraphNodeArray& input, NyDbGraphNodeArray& output);

private:
  friend class NyDbGraph;

  void* m_pData = nullptr;
  NyUInt8 m_flags = 0;
  NyDbGraphNodeArray m_outRefs;
  NyDbGraphNodeArray m_inRefs;
  NyDbGraph* m_pOwner = nullptr;
  NyDbGraphNodeArray m_cycleOut;
  NyDbGraphNodeArray m_cycleIn;
};

class NyDbGraph
{
public:
  NyDbGraph();
  virtual ~NyDbGraph();
  NyDbGraph(const NyDbGraph&) = delete;
  NyDbGraph& operator=(const NyDbGraph&) = delete;

  // Takes a node (NyError(eInvalidOwnerObject) when it belongs to a graph already).
  void addNode(NyDbGraphNode* node);
  void delNode(NyDbGraphNode* node);
  void addEdge(NyDbGraphNode* from, NyDbGraphNode* to);
  void delEdge(NyDbGraphNode* from, NyDbGraphNode* to);

  NyDbGraphNode* rootNode() const { return m_nodes.isEmpty() ? nullptr : m_nodes[0]; }
  int numNodes() const { return static_cast<int>(m_nodes.length()); }
  NyDbGraphNode* node(int index) const { return m_nodes.at(index); }
  bool isDirty() const { return m_dirty != 0; }
  void setDirty() { m_dirty = 1; }
  int nonCycleCount() const { return m_nonCycleCount; }

  // Releases every node.
  void reset();
  void clearAll(NyUInt8 flags);
  void removeCycleData();
  // True when at least one node lies on a cycle; a clean graph answers its last result.
  virtual bool findCycles(NyDbGraphNode* start = nullptr);

private:
  void checkOwned(const NyDbGraphNode* node) const;
  void prepare(NyDbGraphNode* node, NyDbGraphNodeArray& work);
  void eliminate(NyDbGraphNodeArray& work);

  NyUInt8 m_dirty;
  NyInt32 m_nonCycleCount;
  NyDbGraphNodeArray m_nodes;
};

// A graph node that stands for one database object; its id is null when created.
class NyDbObjectIdGraphNode : public NyDbGraphNode
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectIdGraphNode);

  NyDbObjectIdGraphNode() = default;
  explicit NyDbObjectIdGraphNode(const NyDbObjectId& id) : m_id(id) {}

  const NyDbObjectId& id() const { return m_id; }
  void setId(const NyDbObjectId& id) { m_id = id; }

private:
  NyDbObjectId m_id;
};

// A graph of object-id nodes.
class NyDbObjectIdGraph : public NyDbGraph
{
public:
  // The first node, in node order, whose id equals `id` (redirected ids compare by their
  // target); null when none does. A linear scan: callers with many lookups keep their own map.
  NyDbObjectIdGraphNode* findNode(const NyDbObjectId& id) const;
};

class NyDbDatabase;
class NyDbStub;

// The external references of a drawing as a graph of block ids: the drawing is the root, each
// xref block of its block table a node; the root points at the xrefs the drawing references
// itself (they carry kFirstLevel) and each xref at the xrefs nested in it. NyError(eNoDatabase)
// without a drawing.
class NyDbXrefGraph : public NyDbObjectIdGraph
{
public:
  explicit NyDbXrefGraph(NyDbDatabase* database);
  ~NyDbXrefGraph() override;
  // The node of an xref block, or null (looked up in an index, not by a scan).
  NyDbObjectIdGraphNode* findNode(const NyDbObjectId& blockId) const;
  NyDbObjectId blockIdOf(const NyDbGraphNode* node) const;

private:
  NyDbObjectIdGraphNode* nodeOf(const NyDbObjectId& blockId);
  // Block stubs to nodes, in a sorted array of pairs.
  std::vector<std::pair<NyDbStub*, NyDbObjectIdGraphNode*>> m_index;
};

#endif

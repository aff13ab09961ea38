// NyDbGraph: nodes, edges, the cycle search and the graph of a drawing's external references.
//
// The search eliminates every node that lacks incoming or outgoing cycle references.
#include "NyDbGraph.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"

#include <algorithm>
#include "NyRxClass.h"

NY_CONS_DEFINE_MEMBERS(NyDbGraphNode, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyDbObjectIdGraphNode, NyDbGraphNode)

namespace
{
const NyUInt8 kQueued = NyDbGraphNode::kSelected;
} // namespace

// ---------------------------------------------------------------------------------------------
// NyDbGraphNode

NyDbGraphNode::~NyDbGraphNode() = default;

void NyDbGraphNode::setOwner(NyDbGraph* owner)
{
  if (m_pOwner) throw NyError(eInvalidOwnerObject);
  m_pOwner = owner;
}

void NyDbGraphNode::markAs(NyUInt8 flags)
{
  if (flags & kFirstLevel) throw NyError(eInvalidInput);
  m_flags |= flags;
}

void NyDbGraphNode::clear(NyUInt8 flags)
{
  if (flags & kFirstLevel) throw NyError(eInvalidInput);
  m_flags &= ~flags;
}

void NyDbGraphNode::addRefTo(NyDbGraphNode* other)
{
  if (!m_pOwner) throw NyError(eInvalidOwnerObject);
  m_pOwner->addEdge(this, other);
  m_pOwner->setDirty();
}

void NyDbGraphNode::removeRefTo(NyDbGraphNode* other)
{
  if (!other || !m_pOwner || other->m_pOwner != m_pOwner) throw NyError(eInvalidOwnerObject);
  m_outRefs.remove(other);
  other->m_inRefs.remove(this);
  if (!m_pOwner->isDirty() && isCycleNode() && other->isCycleNode()) m_pOwner->setDirty();
  if (m_pOwner->rootNode() == this) other->m_flags &= ~kFirstLevel;
}

void NyDbGraphNode::breakConnections()
{
  if (!m_pOwner) throw NyError(eInvalidOwnerObject);
  if (!m_pOwner->isDirty() && isCycleNode()) m_pOwner->setDirty();
  while (!m_inRefs.isEmpty())
  {
    NyDbGraphNode* source = m_inRefs.last();
    source->m_outRefs.remove(this);
    m_inRefs.removeLast();
  }
  while (!m_outRefs.isEmpty())
  {
    NyDbGraphNode* target = m_outRefs.last();
    target->m_inRefs.remove(this);
    m_outRefs.removeLast();
  }
}

void NyDbGraphNode::markTree(NyUInt8 flags, NyDbGraphNodeArray* marked)
{
  if ((flags & kFirstLevel) || flags >= 48) throw NyError(eInvalidInput);
  // Iterative, so that long chains do not exhaust the stack; a node already carrying the bits
  // is not entered again, which ends the walk on cycles.
  NyDbGraphNodeArray pending;
  pending.append(this);
  while (!pending.isEmpty())
  {
    NyDbGraphNode* node = pending.last();
    pending.removeLast();
    if (node->isMarkedAs(flags)) continue;
    node->m_flags |= flags;
    if (marked) marked->append(node);
    for (int i = node->numOut(); i-- > 0;)
      pending.append(node->m_outRefs[i]);
  }
}

void NyDbGraphNode::collectNextLevel(NyDbGraphNodeArray& input, NyDbGraphNodeArray& output)
{
  for (NyDbGraphNode* node : input)
    node->m_flags |= kSelected;
  for (NyDbGraphNode* node : input)
    for (NyDbGraphNode* target : node->m_outRefs)
      if (!(target->m_flags & (kSelected | kInList)))
      {
        target->m_flags |= kInList;
        output.append(target);
      }
}

// ---------------------------------------------------------------------------------------------
// NyDbGraph

NyDbGraph::NyDbGraph() : m_dirty(0), m_nonCycleCount(0) {}

NyDbGraph::~NyDbGraph()
{
  reset();
}

void NyDbGraph::checkOwned(const NyDbGraphNode* node) const
{
  if (!node) throw NyError(eNullObjectPointer);
  if (node->m_pOwner != this) throw NyError(eInvalidOwnerObject);
}

void NyDbGraph::addNode(NyDbGraphNode* node)
{
  if (!node) throw NyError(eNullObjectPointer);
  node->setOwner(this);
  m_nodes.append(node);
  node->addRef();
  ++m_nonCycleCount;
}

void NyDbGraph::delNode(NyDbGraphNode* node)
{
  if (!node) throw NyError(eNullObjectPointer);
  NyDbGraphNodeArray::size_type index = 0;
  if (!m_nodes.find(node, index)) throw NyError(eInvalidOwnerObject);
  m_nodes.removeAt(index);
  node->breakConnections();
  node->release();
  if (!m_dirty) --m_nonCycleCount;
}

void NyDbGraph::addEdge(NyDbGraphNode* from, NyDbGraphNode* to)
{
  checkOwned(from);
  checkOwned(to);
  if (from->m_outRefs.contains(to)) return;
  from->m_outRefs.append(to);
  if (from == rootNode()) to->m_flags |= NyDbGraphNode::kFirstLevel;
  // The two lists disagree: the in list already has the edge the out list lacked.
  if (to->m_inRefs.contains(from)) throw NyError(eOk);
  to->m_inRefs.append(from);
  m_dirty = 1;
}

void NyDbGraph::delEdge(NyDbGraphNode* from, NyDbGraphNode* to)
{
  checkOwned(from);
  checkOwned(to);
  from->m_outRefs.remove(to);
  to->m_inRefs.remove(from);
  from->m_cycleOut.remove(to);
  to->m_cycleIn.remove(from);
  if (m_dirty) return;
  // A clean graph keeps its cycle data current.
  NyDbGraphNodeArray work;
  for (NyDbGraphNode* node : {from, to})
  {
    node->m_cycleOut = node->m_outRefs;
    node->m_cycleIn = node->m_inRefs;
    node->m_cycleOut.copyBeforeWrite();
    node->m_cycleIn.copyBeforeWrite();
    if (!(node->m_flags & kQueued) && (node->m_cycleIn.isEmpty() || node->m_cycleOut.isEmpty()))
    {
      work.append(node);
      node->m_flags |= kQueued;
    }
  }
  eliminate(work);
}

void NyDbGraph::reset()
{
  for (NyDbGraphNode* node : m_nodes)
    node->release();
  m_nodes.clear();
}

void NyDbGraph::clearAll(NyUInt8 flags)
{
  for (NyDbGraphNode* node : m_nodes)
    node->m_flags &= ~flags;
}

void NyDbGraph::removeCycleData()
{
  for (NyDbGraphNode* node : m_nodes)
  {
    node->m_cycleOut.clear();
    node->m_cycleIn.clear();
  }
}

void NyDbGraph::prepare(NyDbGraphNode* node, NyDbGraphNodeArray& work)
{
  node->m_cycleIn = node->m_inRefs;
  node->m_cycleOut = node->m_outRefs;
  node->m_cycleIn.copyBeforeWrite();
  node->m_cycleOut.copyBeforeWrite();
  if (!(node->m_flags & kQueued) && (node->m_cycleIn.isEmpty() || node->m_cycleOut.isEmpty()))
  {
    work.append(node);
    node->m_flags |= kQueued;
  }
}

void NyDbGraph::eliminate(NyDbGraphNodeArray& work)
{
  while (!work.isEmpty())
  {
    ++m_nonCycleCount;
    NyDbGraphNode* node = work.last();
    work.removeLast();
    node->m_flags &= ~kQueued;
    while (!node->m_cycleIn.isEmpty())
    {
      NyDbGraphNode* source = node->m_cycleIn.last();
      source->m_cycleOut.remove(node);
      if (!(source->m_flags & kQueued) &&
          (source->m_cycleIn.isEmpty() || source->m_cycleOut.isEmpty()))
      {
        work.append(source);
        source->m_flags |= kQueued;
      }
      node->m_cycleIn.removeLast();
    }
    while (!node->m_cycleOut.isEmpty())
    {
      NyDbGraphNode* target = node->m_cycleOut.last();
      target->m_cycleIn.remove(node);
      if (!(target->m_flags & kQueued) &&
          (target->m_cycleIn.isEmpty() || target->m_cycleOut.isEmpty()))
      {
        work.append(target);
        target->m_flags |= kQueued;
      }
      node->m_cycleOut.removeLast();
    }
  }
}

bool NyDbGraph::findCycles(NyDbGraphNode* start)
{
  if (m_dirty)
  {
    NyDbGraphNodeArray work(static_cast<NyDbGraphNodeArray::size_type>(m_nodes.length()), 8);
    m_nonCycleCount = 0;
    removeCycleData();
    if (start)
    {
      checkOwned(start);
      prepare(start, work);
    }
    for (NyDbGraphNode* node : m_nodes)
      prepare(node, work);
    eliminate(work);
    m_dirty = 0;
  }
  return m_nonCycleCount < numNodes();
}

// ---------------------------------------------------------------------------------------------
// NyDbObjectIdGraph

NyDbObjectIdGraphNode* NyDbObjectIdGraph::findNode(const NyDbObjectId& id) const
{
  for (int i = 0; i < numNodes(); ++i)
  {
    NyDbObjectIdGraphNode* candidate = static_cast<NyDbObjectIdGraphNode*>(node(i));
    if (candidate->id() == id) return candidate;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// NyDbXrefGraph

NyDbXrefGraph::NyDbXrefGraph(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  // The root stands for the drawing itself: a node without id.
  NySmartPtr<NyDbObjectIdGraphNode> root(new NyRxObjectImpl<NyDbObjectIdGraphNode>(),
                                         kNyRxObjAttach);
  addNode(root.get());
  std::vector<NyDbObjectId> xrefs;
  NyDbObjectPtr tableObject = database->getBlockTableId().safeOpenObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr object = it->getRecordId().openObject();
    NyDbBlockTableRecord* block =
        object.isNull() ? nullptr : NyDbBlockTableRecord::cast(object.get());
    if (!block || !block->isFromExternalReference()) continue;
    nodeOf(it->getRecordId());
    xrefs.push_back(it->getRecordId());
  }
  for (const NyDbObjectId& id : xrefs)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    for (const NyDbObjectId& reference : block->getBlockReferenceIds())
      if (reference.ownDatabase() == database)
      {
        addEdge(root.get(), nodeOf(id));
        break;
      }
    for (const NyDbObjectId& nested : block->getXrefDependentIds())
      if (!nested.isErased()) addEdge(nodeOf(id), nodeOf(nested));
  }
}

NyDbXrefGraph::~NyDbXrefGraph() = default;

NyDbObjectIdGraphNode* NyDbXrefGraph::findNode(const NyDbObjectId& blockId) const
{
  auto it = std::lower_bound(m_index.begin(), m_index.end(), blockId.stub(),
                             [](const std::pair<NyDbStub*, NyDbObjectIdGraphNode*>& entry,
                                NyDbStub* stub) { return entry.first < stub; });
  return it != m_index.end() && it->first == blockId.stub() ? it->second : nullptr;
}

NyDbObjectId NyDbXrefGraph::blockIdOf(const NyDbGraphNode* node) const
{
  return static_cast<const NyDbObjectIdGraphNode*>(node)->id();
}

NyDbObjectIdGraphNode* NyDbXrefGraph::nodeOf(const NyDbObjectId& blockId)
{
  if (NyDbObjectIdGraphNode* node = findNode(blockId)) return node;
  NySmartPtr<NyDbObjectIdGraphNode> node(new NyRxObjectImpl<NyDbObjectIdGraphNode>(blockId),
                                         kNyRxObjAttach);
  addNode(node.get());
  auto it = std::lower_bound(m_index.begin(), m_index.end(), blockId.stub(),
                             [](const std::pair<NyDbStub*, NyDbObjectIdGraphNode*>& entry,
                                NyDbStub* stub) { return entry.first < stub; });
  m_index.insert(it, {blockId.stub(), node.get()});
  return node.get();
}

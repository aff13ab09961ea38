// NyDbPurgeFiler: the walk of a drawing's references for purge and count, the purge and count
// rules, and the database's purge and count operations.
#include "NyDbPurgeFiler.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbFileNames.h"
#include "NyDbGraph.h"
#include "NyDbStub.h"
#include "NyDbViewport.h"
#include "NyResBuf.h"

namespace
{
const NyUInt32 kQueuedMark = NyDbStub::kWrittenMark;
const NyUInt32 kReferencedMark = NyDbStub::kReferencedMark;

bool isOwnership(NyDb::ReferenceKind kind)
{
  return kind == NyDb::kSoftOwnership || kind == NyDb::kHardOwnership;
}

void declareHeaderId(NyIdFiler* filer, const NyDbObjectId& id)
{
  filer->wrHardPointerId(id);
}
template <class T> void declareHeaderId(NyIdFiler*, const T&) {}

// What the header holds: the tables and the named-objects dictionary own the drawing; the
// standard records, the standard dictionaries and the objects the header variables name must
// survive a purge.
void declareHeaderReferences(NyDbDatabaseImpl* db, NyIdFiler* filer)
{
  const NyDbObjectId roots[] = {
      db->m_blockTableId,    db->m_layerTableId, db->m_textStyleTableId,  db->m_linetypeTableId,
      db->m_viewTableId,     db->m_ucsTableId,   db->m_viewportTableId,   db->m_regAppTableId,
      db->m_dimStyleTableId, db->m_vxTableId,    db->m_namedObjectsDictId};
  for (const NyDbObjectId& id : roots)
    filer->wrHardOwnershipId(id);
  const NyDbObjectId kept[] = {
      db->m_modelSpaceId,          db->m_paperSpaceId,          db->m_layerZeroId,
      db->m_layerDefpointsId,      db->m_linetypeByLayerId,     db->m_linetypeByBlockId,
      db->m_linetypeContinuousId,  db->m_textStyleStandardId,   db->m_dimStyleStandardId,
      db->m_regAppAcadId,          db->m_currentVpEntHeaderId,  db->m_ucsOrthoRefId,
      db->m_paperUcsOrthoRefId,    db->m_groupDictId,           db->m_mlineStyleDictId,
      db->m_layoutDictId,          db->m_plotSettingsDictId,    db->m_colorDictId,
      db->m_materialDictId,        db->m_visualStyleDictId,     db->m_tableStyleDictId,
      db->m_mleaderStyleDictId,    db->m_plotStyleNameDictId,   db->m_scaleListDictId,
      db->m_detailViewStyleDictId, db->m_sectionViewStyleDictId};
  for (const NyDbObjectId& id : kept)
    filer->wrHardPointerId(id);
#define NY_DECLARE_HEADER_ID(name, type, imperial, metric) declareHeaderId(filer, db->m_##name);
  NY_DB_HEADER_VARIABLES(NY_DECLARE_HEADER_ID)
#undef NY_DECLARE_HEADER_ID
}

// Handles in extended data keep their objects, except those of the viewport data that the
// "ACAD" application carries.
void declareXDataHandles(const NyDbObject* object, NyDbDatabase* database, NyIdFiler* filer)
{
  const bool viewport = NyDbViewport::cast(object) != nullptr;
  const NyString acad(NyDbNames::kAcad);
  bool skip = false;
  for (NyResBufPtr item = object->xData(NyString()); !item.isNull(); item = item->next())
  {
    const int code = item->restype();
    if (code == 1001)
      skip = viewport && item->getString().iCompare(acad) == 0;
    else if (!skip && (code == 1003 || code == 1005))
    {
      const NyDbHandle handle(item->getString());
      if (!handle.isNull()) filer->wrHardPointerId(database->getNyDbObjectId(handle));
    }
  }
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Controller

NyDbPurgeController::~NyDbPurgeController()
{
  for (NyDbStub* stub : m_marked)
    stub->setFlags(0, kQueuedMark | kReferencedMark);
}

int NyDbPurgeController::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = NyDb::kMReleaseCurrent;
  return NyDb::kDHL_CURRENT;
}

void NyDbPurgeController::mark(NyDbStub* stub, NyUInt32 bits)
{
  if (!stub->flags(kQueuedMark | kReferencedMark)) m_marked.push_back(stub);
  stub->setFlags(bits, bits);
}

bool NyDbPurgeController::isMarked(const NyDbObjectId& id, NyUInt32 bits)
{
  return id.stub() && id.stub()->flags(bits) != 0;
}

void NyDbPurgeController::addReference(const NyDbObjectId& id, NyDb::ReferenceKind kind)
{
  if (id.isNull() || id.ownDatabase() != m_pDatabase) return;
  if (kind == NyDb::kHardPointer)
    mark(id.stub(), kReferencedMark);
  else if (isOwnership(kind))
  {
    if (id.isErased() || isMarked(id, kQueuedMark)) return;
    m_pending.emplace_back(id, kind);
    mark(id.stub(), kQueuedMark);
  }
}

void NyDbPurgeController::run(NyDbDatabase* database, NyDbPurgeFiler* filer)
{
  setDatabase(database);
  filer->setController(this);
  declareHeaderReferences(database->dbImpl(), filer);
  while (!m_pending.empty())
  {
    const NyDbObjectId id = m_pending.front().first;
    m_pending.pop_front();
    currentNode = filer->graph() ? filer->nodeFor(id) : nullptr;
    NyDbObjectPtr object = id.openObject(NyDb::kForRead, false);
    if (object.isNull()) continue;
    object->dwgOut(filer);
    if (NyDbDatabase* objectDatabase = object->database())
      declareXDataHandles(object.get(), objectDatabase, filer);
  }
  currentNode = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Purge filer

NyDbPurgeController* NyDbPurgeFiler::purgeController() const
{
  return static_cast<NyDbPurgeController*>(controller());
}

void NyDbPurgeFiler::setGraph(NyDbObjectIdGraph* graph)
{
  m_pGraph = graph;
  m_nodes.clear();
  for (int i = 0; i < graph->numNodes(); ++i)
  {
    NyDbObjectIdGraphNode* node = static_cast<NyDbObjectIdGraphNode*>(graph->node(i));
    m_nodes.emplace(node->id().stub(), node); // the first node of an id wins
  }
}

NyDbObjectIdGraphNode* NyDbPurgeFiler::nodeFor(const NyDbObjectId& id) const
{
  auto found = m_nodes.find(id.stub());
  return found == m_nodes.end() ? nullptr : found->second;
}

void NyDbPurgeFiler::recordGraphReference(NyDb::ReferenceKind kind, NyDbObjectIdGraphNode* node,
                                          const NyDbObjectId& id)
{
  NyDbPurgeController* control = purgeController();
  if (node == control->currentNode) return;
  if (kind == NyDb::kHardOwnership || kind == NyDb::kHardPointer)
  {
    bool present = false;
    for (int i = 0; i < control->currentNode->numOut() && !present; ++i)
      present = control->currentNode->out(i) == node;
    if (!present) m_pGraph->addEdge(control->currentNode, node);
  }
  if (isOwnership(kind)) control->addReference(id, kind);
}

void NyDbPurgeFiler::declareLocal(const NyDbObjectId& id, NyDb::ReferenceKind kind,
                                  bool compareOwnerNode)
{
  NyDbPurgeController* control = purgeController();
  if (m_pGraph && control->currentNode)
  {
    if (NyDbObjectIdGraphNode* node = nodeFor(id))
    {
      recordGraphReference(kind, node, id);
      return;
    }
    const NyDbObjectId owner = id.stub()->ownerId();
    NyDbObjectIdGraphNode* ownerNode = owner.isNull() ? nullptr : nodeFor(owner);
    if (ownerNode && (!compareOwnerNode || ownerNode != control->currentNode))
    {
      recordGraphReference(kind, ownerNode, owner);
      return;
    }
  }
  control->addReference(id, kind);
  if (kind == NyDb::kHardOwnership) control->mark(id.stub(), kReferencedMark);
}

void NyDbPurgeFiler::declareReference(const NyDbObjectId& id, int referenceKind)
{
  const NyDb::ReferenceKind kind = static_cast<NyDb::ReferenceKind>(referenceKind);
  if (id.isErased()) return; // also the null id
  NyDbPurgeController* control = purgeController();
  if (id.ownDatabase() == control->database())
  {
    declareLocal(id, kind, true);
    return;
  }
  if (isOwnership(kind))
    control->queue(id, kind);
  else if (kind != NyDb::kHardPointer)
    return;
  NyDbObjectId target = id;
  target.convertToRedirectedId();
  if (target.isNull() || target.ownDatabase() != control->database()) return;
  declareLocal(target, kind, false);
}

// ---------------------------------------------------------------------------------------------
// Count filer

void NyDbCountFiler::setCounters(const NyDbObjectIdArray& ids, NyUInt32* counters)
{
  for (NyUInt32 i = 0; i < ids.length(); ++i)
    if (!ids[i].isErased()) m_counters[ids[i]] = counters + i;
}

void NyDbCountFiler::count(const NyDbObjectId& id)
{
  auto found = m_counters.find(id);
  if (found != m_counters.end()) ++*found->second;
}

void NyDbCountFiler::declareReference(const NyDbObjectId& id, int referenceKind)
{
  const NyDb::ReferenceKind kind = static_cast<NyDb::ReferenceKind>(referenceKind);
  if (id.isErased()) return;
  NyDbPurgeController* control = purgeController();
  if (id.ownDatabase() == control->database())
  {
    control->addReference(id, kind);
    if (kind == NyDb::kHardOwnership || kind == NyDb::kHardPointer) count(id);
    return;
  }
  if (kind == NyDb::kSoftOwnership)
  {
    control->queue(id, kind);
    return;
  }
  if (kind == NyDb::kHardOwnership)
    control->queue(id, kind);
  else if (kind != NyDb::kHardPointer)
    return;
  NyDbObjectId target = id;
  target.convertToRedirectedId();
  if (!target.isNull() && target.ownDatabase() == control->database()) count(target);
}

// ---------------------------------------------------------------------------------------------
// The database's operations

void NyDbDatabase::purge(NyDbObjectIdArray& ids)
{
  if (ids.isEmpty()) return;
  NyStaticRxObject<NyDbPurgeFiler> filer;
  NyStaticRxObject<NyDbPurgeController> controller;
  controller.run(this, &filer);
  NyDbObjectIdArray kept;
  for (const NyDbObjectId& id : ids)
    if (!NyDbPurgeController::isMarked(id, kReferencedMark)) kept.append(id);
  ids = kept;
}

void NyDbDatabase::purge(NyDbObjectIdGraph& graph)
{
  if (graph.numNodes() == 0) return;
  NyStaticRxObject<NyDbPurgeFiler> filer;
  filer.setGraph(&graph);
  NyStaticRxObject<NyDbPurgeController> controller;
  controller.run(this, &filer);
  // A referenced candidate keeps everything it refers to; passes run downwards, so a mark set
  // on a lower index is handled in the same pass and one on a higher index in the next.
  bool changed = true;
  while (changed)
  {
    changed = false;
    for (int i = graph.numNodes(); i-- > 0;)
    {
      if (i >= graph.numNodes()) continue;
      NyDbObjectIdGraphNode* node = static_cast<NyDbObjectIdGraphNode*>(graph.node(i));
      if (!NyDbPurgeController::isMarked(node->id(), kReferencedMark)) continue;
      for (int k = 0; k < node->numOut(); ++k)
      {
        const NyDbObjectId target = static_cast<NyDbObjectIdGraphNode*>(node->out(k))->id();
        if (target.stub() && !NyDbPurgeController::isMarked(target, kReferencedMark))
        {
          controller.mark(target.stub(), kReferencedMark);
          changed = true;
        }
      }
      graph.delNode(node);
    }
  }
}

void NyDbDatabase::countHardReferences(const NyDbObjectIdArray& ids, NyUInt32* counters)
{
  if (!counters) return;
  NyStaticRxObject<NyDbCountFiler> filer;
  filer.setCounters(ids, counters);
  NyStaticRxObject<NyDbPurgeController> controller;
  controller.run(this, &filer);
}

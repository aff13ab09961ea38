// NyDbPurgeFiler: purging and counting references. The whole drawing writes itself, object by
// object from the header down its ownership references, into a filer that keeps no data and
// only marks or counts the targets of the references it sees.
//
// The purge controller queues every owned object once (stub mark 0x20) and marks the targets of
// hard references (0x40); it clears both marks on every stub it touched when it is destroyed,
// so they are valid only while it lives. The purge filer turns each reference into a mark, or,
// when it purges a graph of candidates, a reference between two candidates into an edge. The
// count filer adds one to a caller's counter for each hard reference to a counted id. All of
// them are used for one operation on the caller's stack; no other operation may use the marks
// of the same database meanwhile.
#ifndef NY_DB_PURGE_FILER_H
#define NY_DB_PURGE_FILER_H

#include "NyDbFilerController.h"
#include "NyIdFiler.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class NyDbObjectIdGraph;
class NyDbObjectIdGraphNode;
class NyDbStub;

class NyDbPurgeController : public NyDbFilerController
{
public:
  NyDbPurgeController() = default;
  ~NyDbPurgeController() override;
  NyDbPurgeController(const NyDbPurgeController&) = delete;
  NyDbPurgeController& operator=(const NyDbPurgeController&) = delete;

  NyDbDatabase* database() const override { return m_pDatabase; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  void setDatabase(NyDbDatabase* database) { m_pDatabase = database; }

  // Walks the database through the filer: the header first, then every queued object in the
  // order queued (breadth first). Objects that do not open are skipped.
  void run(NyDbDatabase* database, class NyDbPurgeFiler* filer);

  // Nothing for a null id or an id of another database; a hard pointer marks the target
  // referenced; an ownership reference queues an object that is neither erased nor queued yet.
  void addReference(const NyDbObjectId& id, NyDb::ReferenceKind kind);
  // Queues the reference as it is (an object of another database is written too).
  void queue(const NyDbObjectId& id, NyDb::ReferenceKind kind) { m_pending.emplace_back(id, kind); }
  void mark(NyDbStub* stub, NyUInt32 bits);
  static bool isMarked(const NyDbObjectId& id, NyUInt32 bits);

  // The graph node of the object being written, null when it is no candidate.
  NyDbObjectIdGraphNode* currentNode = nullptr;

private:
  NyDbDatabase* m_pDatabase = nullptr;
  std::deque<std::pair<NyDbObjectId, NyDb::ReferenceKind>> m_pending;
  std::vector<NyDbStub*> m_marked;
};

class NyDbPurgeFiler : public NyIdFiler
{
public:
  NyDb::FilerType filerType() const override { return NyDb::kFilerPurge; }
  // Soft pointers never keep an object.
  void wrSoftPointerId(const NyDbObjectId&) override {}
  void declareReference(const NyDbObjectId& id, int kind) override;

  // Purges a graph: indexes every node by its id.
  void setGraph(NyDbObjectIdGraph* graph);
  NyDbObjectIdGraph* graph() const { return m_pGraph; }
  NyDbObjectIdGraphNode* nodeFor(const NyDbObjectId& id) const;
  NyDbPurgeController* purgeController() const;

protected:
  // The reference seen in the controller's database: a graph edge, or a mark.
  void declareLocal(const NyDbObjectId& id, NyDb::ReferenceKind kind, bool compareOwnerNode);
  // A reference between two candidates: an edge for hard references; ownership still walks on.
  void recordGraphReference(NyDb::ReferenceKind kind, NyDbObjectIdGraphNode* node,
                            const NyDbObjectId& id);

private:
  NyDbObjectIdGraph* m_pGraph = nullptr;
  std::unordered_map<const NyDbStub*, NyDbObjectIdGraphNode*> m_nodes;
};

class NyDbCountFiler : public NyDbPurgeFiler
{
public:
  void declareReference(const NyDbObjectId& id, int kind) override;
  // Counts the ids that are not erased into the counters of the same index (an id given twice
  // keeps the counter of its last index).
  void setCounters(const NyDbObjectIdArray& ids, NyUInt32* counters);
  void count(const NyDbObjectId& id);

private:
  std::map<NyDbObjectId, NyUInt32*> m_counters;
};

#endif

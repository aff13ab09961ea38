// NyGsStateBranch: per-path state of the graphics cache (highlighting, hiding, per-marker
// transforms): a tree per state kind whose branches are keyed by the drawables along a path and
// carry state per selection marker, with reactors told of every change.
//
// Children are kept sorted: first those keyed by transient drawables, then those keyed by
// persistent ids, each part ascending by pointer value. A branch is a plain counted record.
#ifndef NY_GS_STATE_BRANCH_H
#define NY_GS_STATE_BRANCH_H

#include "NyArray.h"
#include "NyRxObject.h"

#include <atomic>
#include <map>

class NyDbStub;
class NyGiDrawable;
class NyGsStateBranch;
class NyGsStateBranchReactor;

typedef NySmartPtr<NyGsStateBranchReactor> NyGsStateBranchReactorPtr;

// Told about every change of a branch it is attached to.
class NyGsStateBranchReactor : public NyRxObject
{
public:
  virtual void onChildAdded(NyGsStateBranch* parent, NyGsStateBranch* child) = 0;
  // Raised before the child leaves its parent.
  virtual void onChildRemoved(NyGsStateBranch* parent, NyGsStateBranch* child) = 0;
  virtual void onMarkerAdded(NyGsStateBranch* branch, NyInt64 marker, NyRxObject* data) = 0;
  virtual void onMarkerRemoved(NyGsStateBranch* branch, NyInt64 marker) = 0;
  virtual void onMarkerModified(NyGsStateBranch* branch, NyInt64 marker, NyRxObject* oldData,
                                NyRxObject* newData) = 0;
  virtual void onDataModified(NyGsStateBranch* branch, NyRxObject* oldData,
                              NyRxObject* newData) = 0;
  virtual void onExtraEvent(void* a, void* b, void* c, void* d) = 0;
  // A root branch was unlinked from its entity node.
  virtual void onRootRemoved(void* entityNode, NyGsStateBranch* branch) = 0;
};

// Fans one branch's notifications out to the reactors of several users, keyed by module.
class NyGsStateBranchMultimoduleReactorImpl : public NyGsStateBranchReactor
{
public:
  ~NyGsStateBranchMultimoduleReactorImpl() override;

  void onChildAdded(NyGsStateBranch* parent, NyGsStateBranch* child) override;
  void onChildRemoved(NyGsStateBranch* parent, NyGsStateBranch* child) override;
  void onMarkerAdded(NyGsStateBranch* branch, NyInt64 marker, NyRxObject* data) override;
  void onMarkerRemoved(NyGsStateBranch* branch, NyInt64 marker) override;
  void onMarkerModified(NyGsStateBranch* branch, NyInt64 marker, NyRxObject* oldData,
                        NyRxObject* newData) override;
  void onDataModified(NyGsStateBranch* branch, NyRxObject* oldData, NyRxObject* newData) override;
  void onExtraEvent(void* a, void* b, void* c, void* d) override;
  void onRootRemoved(void* entityNode, NyGsStateBranch* branch) override;

  void setReactor(const void* moduleKey, NyGsStateBranchReactor* reactor);
  NyGsStateBranchReactor* reactor(const void* moduleKey) const;
  void removeReactor(const void* moduleKey);

private:
  template <class F> void forEach(F f);
  std::map<const void*, NyGsStateBranchReactor*> m_reactors; // each holds one reference
};

class NyGsStateBranch
{
public:
  typedef NySmartPtr<NyGsStateBranch> Ptr;
  typedef std::map<NyInt64, NyRxObject*> MarkerMap; // each data holds one reference

  enum Flags : NyUInt16
  {
    kPersistentKey = 0x1
  };

  void addRef() { m_refCount.fetch_add(1); }
  void release();
  NyInt32 numRefs() const { return m_refCount.load(); }

  // out receives a new root (held by out), or null for a null key; with a marker other than 0
  // the data goes to the marker, else to the branch.
  static void createById(Ptr& out, NyDbStub* key, NyUInt16 type, NyInt64 marker, NyRxObject* data);
  static void createByDrawable(Ptr& out, const NyGiDrawable* key, NyUInt16 type, NyInt64 marker,
                               NyRxObject* data);

  NyUInt16 flags() const { return m_flags; }
  NyUInt16 type() const { return m_type; }
  const void* key() const { return m_key; }
  bool isPersistentKey() const { return (m_flags & kPersistentKey) != 0; }
  NyRxObject* data() const { return m_data.get(); }
  void setData(NyRxObject* data);
  NyGsStateBranchReactor* reactor() const { return m_reactor.get(); }
  NyGsStateBranch* next() const { return m_next.get(); }
  void setNext(NyGsStateBranch* next) { m_next = next; }
  const NyArray<Ptr>& children() const { return m_children; }

  NyGsStateBranch* findChildById(NyDbStub* id);
  NyGsStateBranch* findChildByDrawable(const NyGiDrawable* drawable);
  NyGsStateBranch* addChildById(NyDbStub* id);
  NyGsStateBranch* addChildByDrawable(const NyGiDrawable* drawable);
  void removeChild(NyGsStateBranch* child);

  bool hasMarkers() const { return m_markers != nullptr; }
  const MarkerMap* markers() const { return m_markers; }
  bool setMarkerData(NyInt64 marker, NyRxObject* data, bool replace);
  bool removeMarker(NyInt64 marker);
  bool hasMarker(NyInt64 marker) const;
  bool findMarker(NyInt64 marker, MarkerMap::const_iterator& position) const;
  NyRxObject* markerData(NyInt64 marker, const MarkerMap::const_iterator* position = nullptr) const;
  bool hasMarkerData(NyInt64 marker, const MarkerMap::const_iterator* position = nullptr) const;

  void initReactor(const void* moduleKey, NyGsStateBranchReactor* reactor);
  void setModuleReactor(const void* moduleKey, NyGsStateBranchReactor* reactor);
  NyGsStateBranchReactor* moduleReactor(const void* moduleKey) const;
  void removeModuleReactor(const void* moduleKey);
  // Gives a child that has no reactor an empty multimodule reactor (used by the fan-out).
  void ensureMultimoduleReactor();

private:
  NyGsStateBranch(NyUInt16 flags, NyUInt16 type, const void* key);
  ~NyGsStateBranch();
  NyGsStateBranch(const NyGsStateBranch&) = delete;
  NyGsStateBranch& operator=(const NyGsStateBranch&) = delete;

  // The position of a key among the children of its key kind (lower bound).
  NyUInt32 lowerBound(const void* key, bool persistent);
  NyGsStateBranch* findChild(const void* key, bool persistent);
  NyGsStateBranch* addChild(const void* key, bool persistent);
  NyGsStateBranchMultimoduleReactorImpl* multimoduleReactor() const;

  std::atomic<NyInt32> m_refCount{1};
  NyUInt16 m_flags;
  NyUInt16 m_type;
  const void* m_key;
  NyRxObjectPtr m_data;
  NyGsStateBranchReactorPtr m_reactor;
  Ptr m_next;
  MarkerMap* m_markers = nullptr;
  NyArray<Ptr> m_children;
};

typedef NyGsStateBranch::Ptr NyGsStateBranchPtr;

#endif

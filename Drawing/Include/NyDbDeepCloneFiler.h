// NyDbDeepCloneFiler and NyDbWblockCloneFiler: the filers that copy one object into its clone
// and queue the referenced objects that must be copied with it.
//
// The source object writes itself into the filer, the clone reads the same bytes back (the copy
// filer's layout), and every id that passes is checked against the id mapping: a deep clone
// follows ownership references, a wblock clone follows hard references (hard ownership and hard
// pointers; the object base writes owners as hard pointers into it, so owner chains are copied
// too). Queued ids are cloned by cloneQueuedObjects, each through a filer of its own, so the copy
// proceeds depth first. A filer lives for the copy of one object, on one thread.
#ifndef NY_DB_DEEP_CLONE_FILER_H
#define NY_DB_DEEP_CLONE_FILER_H

#include "NyDbDwgFiler.h"

class NyDbIdMapping;
class NyDbDeepCloneFiler;
typedef NySmartPtr<NyDbDeepCloneFiler> NyDbDeepCloneFilerPtr;
class NyDbWblockCloneFiler;
typedef NySmartPtr<NyDbWblockCloneFiler> NyDbWblockCloneFilerPtr;

class NyDbDeepCloneFiler : public NyDbDwgFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbDeepCloneFiler);

  // Moves the queue's read position to its start.
  virtual void restartQueue() = 0;
  // The next queued id; false at the end of the queue.
  virtual bool nextQueuedId(NyDbObjectId& id) = 0;
  virtual NyDbIdMapping& idMapping() const = 0;
  // Clones every queued object (owner: the clone of its owner when the mapping has one).
  virtual void cloneQueuedObjects() = 0;

  // A new filer over the mapping; its database is the mapping's origin.
  static NyDbDeepCloneFilerPtr create(NyDbIdMapping* mapping);

protected:
  NyDbDeepCloneFiler() = default;
};

class NyDbWblockCloneFiler : public NyDbDeepCloneFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbWblockCloneFiler);

  static NyDbWblockCloneFilerPtr create(NyDbIdMapping* mapping);

protected:
  NyDbWblockCloneFiler() = default;
};

#endif

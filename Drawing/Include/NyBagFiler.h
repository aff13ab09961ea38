// NyBagFiler: a DXF filer whose output is a result-buffer chain instead of a file, and which reads
// back from such a chain.
//
// Written groups are appended after the current item as result buffers of their group codes; the
// chain's head and its current item (while writing, the last appended) can be taken at any time.
// Ids are kept as ids and resolved in the filer's database. The filer type is 3 (bag). Made by
// class (registered under "NyBagFiler"); used by one thread for one chain.
#ifndef NY_BAG_FILER_H
#define NY_BAG_FILER_H

#include "NyDbXrecDxfFiler.h"

class NyBagFiler : public NyDbXrecDxfFiler
{
public:
  NY_DECLARE_MEMBERS(NyBagFiler);

  NyBagFiler() : NyDbXrecDxfFiler(nullptr, nullptr) {}

  NyDb::FilerType filerType() const override { return static_cast<NyDb::FilerType>(3); }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;

  // Starts over the chain (may be null) with the database and file version: the chain is both
  // the head and the current item, the current item moves past a first group -1, and the first
  // read answers the current item without advancing.
  void init(NyDbDatabase* database, int version, NyResBuf* chain);
  // The first item of the chain, or null.
  NyResBufPtr head() const;
  // The current item: while writing, the last appended.
  NyResBufPtr current() const { return lastWritten(); }

  void appendId(int groupCode, const NyDbObjectId& id) { wrObjectId(groupCode, id); }
  void appendString(int groupCode, const NyString& text) { wrString(groupCode, text); }
  // The group -3 that extended data follows.
  void appendXDataMarker() { append(-3); }
  // A copy of the item (its value only; the copy's next is the chain's).
  void appendCopy(const NyResBuf* item);
  // Links a whole chain after the current item (not copied); its last item becomes current.
  void link(NyResBuf* chain);

private:
  int m_version = 0;
};

#endif

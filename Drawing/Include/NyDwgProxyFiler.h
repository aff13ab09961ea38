// NyDwgProxyFiler: the DWG filer that turns an object's fields into proxy data: the fields go
// into a bit stream in DWG form, the object ids into a separate list with the kind of each
// reference, and (for proxy data newer than AC1018) the texts into a string stream of their own.
//
// Objects file through it as into a file (filerType is kFileFiler). Ids are read back in the
// order they were written, whatever reader asks for them; reading more ids than were written
// throws NyError_InvalidIndex. One filer serves one object on one thread.
#ifndef NY_DWG_PROXY_FILER_H
#define NY_DWG_PROXY_FILER_H

#include "NyDwgStream.h"

#include <utility>
#include <vector>

class NyDwgProxyFiler : public NyDwgStream
{
public:
  NY_DECLARE_MEMBERS(NyDwgProxyFiler);

  NyDwgProxyFiler(NyDbDatabase* database, int version, int maintenanceVersion);

  NyDb::FilerType filerType() const override { return NyDb::kFileFiler; }
  NyDbDatabase* database() const override { return m_database; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  bool isProxyFiler() const override { return true; }

  NyString rdString() override;
  void wrString(const NyString& value) override;
  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
  NyDbObjectId rdSoftPointerId() override;
  NyDbObjectId rdHardPointerId() override;
  void wrSoftOwnershipId(const NyDbObjectId& value) override;
  void wrHardOwnershipId(const NyDbObjectId& value) override;
  void wrSoftPointerId(const NyDbObjectId& value) override;
  void wrHardPointerId(const NyDbObjectId& value) override;

  // Reading over the data bits; texts come from `strings` when it is given and not empty.
  void openForRead(NyBitData* data, NyBitData* strings);
  // Writing into `data` with an empty id list; texts go to `strings` when it is given.
  void openForWrite(NyBitData* data, NyBitData* strings);
  // Sets the data's bit count to the bits written, closes the streams and drops the string
  // stream.
  void close() override;

  // The pair at the read position; the position then advances.
  void nextId(NyDbObjectId& id, NyDb::ReferenceKind* kind);
  // The string stream's bit position; 0 without one.
  NyUInt64 stringStreamBits() const;
  // The (id, kind) pairs in the order they were written.
  const std::vector<std::pair<NyDbObjectId, NyDb::ReferenceKind>>& ids() const { return m_ids; }

private:
  NyDbObjectId takeId();

  NyDbDatabase* m_database;
  int m_version;
  int m_maintenanceVersion;
  std::vector<std::pair<NyDbObjectId, NyDb::ReferenceKind>> m_ids;
  long m_readPosition = -1;
  NyBitData* m_data = nullptr;
  NySmartPtr<NyDwgR21Stream> m_strings;
  NyBitData* m_stringData = nullptr;
};

typedef NySmartPtr<NyDwgProxyFiler> NyDwgProxyFilerPtr;

#endif

// NyDbXlateFilerImpl: the id-translation filer that rewrites the ids inside fresh clones through
// the id mapping of their copy.
//
// A clone writes its DWG data into the filer and reads it straight back; on the way back every
// id is replaced by its counterpart from the mapping. An id without a counterpart stays when it
// belongs to the filer's (destination) database and becomes null otherwise. The filer is a stack
// object of one operation (NyStaticRxObject<NyDbXlateFilerImpl>); its mapping is not counted
// and must outlive the filer's use of it.
#ifndef NY_DB_XLATE_FILER_IMPL_H
#define NY_DB_XLATE_FILER_IMPL_H

#include "NyDbDwgCopyFiler.h"

class NyDbIdMapping;
class NyDbObject;

class NyDbXlateFilerImpl : public NyDbDwgCopyFiler
{
public:
  NY_DECLARE_MEMBERS(NyDbXlateFilerImpl);

  NyDbXlateFilerImpl() = default;
  explicit NyDbXlateFilerImpl(NyDbIdMapping* mapping) : m_pMapping(mapping) {}

  NyDb::FilerType filerType() const override { return NyDb::kFilerIdTranslation; }
  bool collectsReferences() const override { return false; }

  void setIdMapping(NyDbIdMapping* mapping) { m_pMapping = mapping; }
  NyDbIdMapping* idMapping() const { return m_pMapping; }
  // While true (the default) translateObject touches only objects awaiting translation.
  void setPendingOnly(bool pendingOnly) { m_pendingOnly = pendingOnly; }
  bool pendingOnly() const { return m_pendingOnly; }

  // Rewrites the ids of an object open for write, then its extended-data handles; clears its
  // awaiting-translation mark and keeps its transaction mark as it was.
  void translateObject(NyDbObject* object);
  // Translates every clone the mapping records (pairs marked cloned) and tells each source's
  // reactors that it was copied. A clone or source that cannot be opened raises the open error.
  void translateClones(NyDbIdMapping* mapping);

  NyDbObjectId rdSoftOwnershipId() override;
  NyDbObjectId rdHardOwnershipId() override;
  NyDbObjectId rdSoftPointerId() override;
  NyDbObjectId rdHardPointerId() override;

  // The id itself when it belongs to the filer's database, else the null id.
  NyDbObjectId untranslatedId(const NyDbObjectId& id) const;

private:
  NyDbObjectId translate(const NyDbObjectId& id) const;

  bool m_pendingOnly = true;
  NyDbIdMapping* m_pMapping = nullptr;
};

#endif

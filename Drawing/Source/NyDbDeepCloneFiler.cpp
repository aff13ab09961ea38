// NyDbDeepCloneFiler and NyDbWblockCloneFiler: the clone filers over an in-memory copy stream,
// with the queue of referenced ids still to be cloned.
#include "NyDbDeepCloneFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbIdMapping.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyDbDeepCloneFiler, NyDbDwgFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyDbWblockCloneFiler, NyDbDeepCloneFiler)

namespace
{
// The data stream and the queue of one clone filer; `Wblock` chooses which references are
// followed. Every value goes through the copy filer's layout; ids are written first and then
// checked against the mapping.
template <class Interface, bool Wblock> class CloneFilerImpl : public Interface
{
public:
  explicit CloneFilerImpl(NyDbIdMapping* mapping) : m_pMapping(mapping)
  {
    m_data.setDatabase(mapping->originDatabase());
  }

  NyDb::FilerType filerType() const override
  {
    return Wblock ? NyDb::kFilerWblockClone : NyDb::kFilerDeepClone;
  }
  NyDbDatabase* database() const override { return m_data.database(); }
  int dwgVersion(int* maintenanceVersion) const override
  {
    return m_data.dwgVersion(maintenanceVersion);
  }

  void seek(NyInt64 offset, int origin) override { m_data.seek(offset, origin); }
  NyUInt64 tell() const override { return m_data.tell(); }

  bool rdBool() override { return m_data.rdBool(); }
  NyInt8 rdInt8() override { return m_data.rdInt8(); }
  NyUInt8 rdUInt8() override { return m_data.rdUInt8(); }
  NyInt16 rdInt16() override { return m_data.rdInt16(); }
  NyInt32 rdInt32() override { return m_data.rdInt32(); }
  NyInt64 rdInt64() override { return m_data.rdInt64(); }
  double rdDouble() override { return m_data.rdDouble(); }
  NyString rdString() override { return m_data.rdString(); }
  void rdBytes(void* buffer, NyUInt32 count) override { m_data.rdBytes(buffer, count); }
  void rdBinaryChunk(NyBinaryData& value) override { m_data.rdBinaryChunk(value); }
  void* rdAddress() override { return m_data.rdAddress(); }
  NyDbHandle rdDbHandle() override { return m_data.rdDbHandle(); }
  NyDbObjectId rdSoftOwnershipId() override { return m_data.rdSoftOwnershipId(); }
  NyDbObjectId rdHardOwnershipId() override { return m_data.rdHardOwnershipId(); }
  NyDbObjectId rdSoftPointerId() override { return m_data.rdSoftPointerId(); }
  NyDbObjectId rdHardPointerId() override { return m_data.rdHardPointerId(); }
  NyGePoint2d rdPoint2d() override { return m_data.rdPoint2d(); }
  NyGePoint3d rdPoint3d() override { return m_data.rdPoint3d(); }
  NyGeVector2d rdVector2d() override { return m_data.rdVector2d(); }
  NyGeVector3d rdVector3d() override { return m_data.rdVector3d(); }
  NyGeScale3d rdScale3d() override { return m_data.rdScale3d(); }

  void wrBool(bool value) override { m_data.wrBool(value); }
  void wrInt8(NyInt8 value) override { m_data.wrInt8(value); }
  void wrUInt8(NyUInt8 value) override { m_data.wrUInt8(value); }
  void wrInt16(NyInt16 value) override { m_data.wrInt16(value); }
  void wrInt32(NyInt32 value) override { m_data.wrInt32(value); }
  void wrInt64(NyInt64 value) override { m_data.wrInt64(value); }
  void wrDouble(double value) override { m_data.wrDouble(value); }
  void wrString(const NyString& value) override { m_data.wrString(value); }
  void wrBytes(const void* buffer, NyUInt32 count) override { m_data.wrBytes(buffer, count); }
  void wrBinaryChunk(const NyBinaryData& value) override { m_data.wrBinaryChunk(value); }
  void wrAddress(const void* value) override { m_data.wrAddress(value); }
  void wrDbHandle(const NyDbHandle& value) override { m_data.wrDbHandle(value); }
  void wrPoint2d(const NyGePoint2d& value) override { m_data.wrPoint2d(value); }
  void wrPoint3d(const NyGePoint3d& value) override { m_data.wrPoint3d(value); }
  void wrVector2d(const NyGeVector2d& value) override { m_data.wrVector2d(value); }
  void wrVector3d(const NyGeVector3d& value) override { m_data.wrVector3d(value); }
  void wrScale3d(const NyGeScale3d& value) override { m_data.wrScale3d(value); }

  void wrSoftOwnershipId(const NyDbObjectId& id) override
  {
    m_data.wrSoftOwnershipId(id);
    if (Wblock)
      markOwnerTranslated(id);
    else
      queueReference(id, true);
  }
  void wrHardOwnershipId(const NyDbObjectId& id) override
  {
    m_data.wrHardOwnershipId(id);
    queueReference(id, true);
  }
  void wrSoftPointerId(const NyDbObjectId& id) override { m_data.wrSoftPointerId(id); }
  void wrHardPointerId(const NyDbObjectId& id) override
  {
    m_data.wrHardPointerId(id);
    if (Wblock) queueReference(id, false);
  }
  void declareReference(const NyDbObjectId& id, int kind) override
  {
    if (kind == NyDb::kHardOwnership ||
        kind == (Wblock ? NyDb::kHardPointer : NyDb::kSoftOwnership))
      queueReference(id, false);
  }

  void restartQueue() override { m_queuePosition = 0; }
  bool nextQueuedId(NyDbObjectId& id) override
  {
    if (m_queuePosition >= m_queue.size()) return false;
    id = NyDbObjectId(m_queue[m_queuePosition++]);
    return true;
  }
  NyDbIdMapping& idMapping() const override { return *m_pMapping; }

  void cloneQueuedObjects() override
  {
    restartQueue();
    NyDbObjectId id;
    while (nextQueuedId(id))
    {
      NyDbObjectPtr object = id.openObject(NyDb::kForRead);
      if (object.isNull()) continue;
      NyDbIdPair ownerPair(object->ownerId());
      m_pMapping->findPair(ownerPair);
      NyDbObjectPtr owner = ownerPair.value.openObject(NyDb::kForRead);
      if (Wblock)
        nyDbWblockCloneInto(object.get(), *m_pMapping, owner.get(), false);
      else
        nyDbDeepCloneInto(object.get(), *m_pMapping, owner.get(), false);
    }
  }

private:
  // Queues an id that has no clone yet (a pair with a null value counts as none).
  void queueReference(const NyDbObjectId& id, bool ownerTranslated)
  {
    if (nyDbIsIdErased(id)) return;
    NyDbIdPair pair(id);
    if (!m_pMapping->findPair(pair) || pair.value.isNull())
    {
      m_queue.push_back(id.stub());
      if (ownerTranslated) pair.ownerTranslated = true;
      pair.primary = false;
      m_pMapping->setPair(pair);
    }
    else if (ownerTranslated && !pair.ownerTranslated)
    {
      pair.ownerTranslated = true;
      pair.primary = false;
      m_pMapping->setPair(pair);
    }
  }
  // A soft-owned id in a wblock clone: not copied, only marked as owner-translated.
  void markOwnerTranslated(const NyDbObjectId& id)
  {
    if (nyDbIsIdErased(id)) return;
    NyDbIdPair pair(id);
    m_pMapping->findPair(pair);
    if (!pair.ownerTranslated)
    {
      pair.ownerTranslated = true;
      m_pMapping->setPair(pair);
    }
  }

  NyStaticRxObject<NyDbDwgCopyFiler> m_data;
  NyDbIdMappingPtr m_pMapping;
  std::vector<NyDbStub*> m_queue;
  size_t m_queuePosition = 0;
};

typedef CloneFilerImpl<NyDbDeepCloneFiler, false> NyDbDeepCloneFilerImpl;
typedef CloneFilerImpl<NyDbWblockCloneFiler, true> NyDbWblockCloneFilerImpl;
} // namespace

NyDbDeepCloneFilerPtr NyDbDeepCloneFiler::create(NyDbIdMapping* mapping)
{
  if (!mapping) throw NyError(eNullObjectPointer);
  return NyRxObjectImpl<NyDbDeepCloneFilerImpl, NyDbDeepCloneFiler>::createObject(mapping);
}

NyDbWblockCloneFilerPtr NyDbWblockCloneFiler::create(NyDbIdMapping* mapping)
{
  if (!mapping) throw NyError(eNullObjectPointer);
  return NyRxObjectImpl<NyDbWblockCloneFilerImpl, NyDbWblockCloneFiler>::createObject(mapping);
}

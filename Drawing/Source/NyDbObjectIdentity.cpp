// NyDbObject identity exchange: handing an object's identity over to another object, swapping
// the ids of two objects, and replaying their undo records and the id-translation record.
#include "NyDbObject.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbEntity.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"
#include "NyXDataStore.h"

#include <map>
#include <utility>

namespace
{
// Filer kind of id translation filers.
constexpr int kIdXlateFilerType = 4;
constexpr NyInt16 kHandOverOpcode = 4;
constexpr NyInt16 kSwapOpcode = 5;
constexpr NyInt16 kXlateOpcode = 10;
constexpr NyInt16 kSubObjectOpcode = 11;

// An id filer that gives every object the filed object owns (soft or hard ownership) a new
// owner; everything else written goes to its memory stream and is forgotten.
class OwnerIdUpdateFiler : public NyStaticRxObject<NyDbDwgCopyFiler>
{
public:
  OwnerIdUpdateFiler(NyDbDatabase* database, const NyDbObjectId& owner) : m_owner(owner)
  {
    setDatabase(database);
  }
  NyDb::FilerType filerType() const override { return NyDb::kIdFiler; }
  void wrSoftOwnershipId(const NyDbObjectId& id) override { adopt(id); }
  void wrHardOwnershipId(const NyDbObjectId& id) override { adopt(id); }

  // Rewrites the owner of everything `object` owns.
  static void update(const NyDbObject* object, const NyDbObjectId& owner)
  {
    OwnerIdUpdateFiler filer(object->impl()->m_pDatabase, owner);
    object->dwgOutFields(&filer);
  }

private:
  void adopt(const NyDbObjectId& id)
  {
    if (NyDbStub* stub = id.stub()) stub->setOwnerId(m_owner);
  }
  NyDbObjectId m_owner;
};

// A copy filer that reads every id through a map (ids not in the map read as themselves).
class NyDbUndoXlateFiler : public NyStaticRxObject<NyDbDwgCopyFiler>
{
public:
  NyDb::FilerType filerType() const override
  {
    return static_cast<NyDb::FilerType>(kIdXlateFilerType);
  }
  NyDbObjectId rdSoftOwnershipId() override { return map(NyDbDwgCopyFiler::rdSoftOwnershipId()); }
  NyDbObjectId rdHardOwnershipId() override { return map(NyDbDwgCopyFiler::rdHardOwnershipId()); }
  NyDbObjectId rdSoftPointerId() override { return map(NyDbDwgCopyFiler::rdSoftPointerId()); }
  NyDbObjectId rdHardPointerId() override { return map(NyDbDwgCopyFiler::rdHardPointerId()); }

  std::map<NyDbObjectId, NyDbObjectId> m_map;

private:
  NyDbObjectId map(const NyDbObjectId& id) const
  {
    auto it = m_map.find(id);
    return it == m_map.end() ? id : it->second;
  }
};

NyDbUndoFiler* beginRecord(NyDbObject* object, NyInt16 opcode)
{
  NyDbUndoFiler* undo = object->beginPartialUndo();
  if (undo)
  {
    undo->wrClass(NyDbObject::desc());
    undo->wrInt16(opcode);
  }
  return undo;
}

// Moves the stub's slot from the object it holds to `object` without the close that a last
// release of a resident object would start.
void rebind(NyDbStub* stub, NyDbObject* object)
{
  NyRxObject* old = stub->slot();
  stub->forgetSlot();
  stub->setSlot(object);
  if (old) static_cast<NyDbObject*>(old)->impl()->m_nRefCounter.decrement();
}
} // namespace

void NyDbObject::subHandOverTo(NyDbObject*) {}

void NyDbObject::subSwapIdWith(const NyDbObjectId&, bool, bool) {}

void NyDbObject::handOverTo(NyDbObject* newObject, bool keepXData, bool keepExtDict)
{
  NyDbObjectImpl* impl = m_pImpl;
  if (!newObject || !impl->isDBRO() || newObject->impl()->isDBRO())
    throw NyError(eIllegalReplacement);
  NyRxClass* newClass = newObject->isA();
  if (newClass == NyDbObject::desc() || newClass == NyDbEntity::desc()) throw NyError(eNoClassId);
  NyDbObjectImpl* next = newObject->impl();
  NyDbDatabase* database = impl->m_pDatabase;
  NyDbStub* stub = impl->m_id.stub();

  if (NyDbUndoFiler* undo = beginRecord(this, kHandOverOpcode))
  {
    undo->wrClass(isA());
    dwgOut(undo);
    undo->wrInt64(static_cast<NyInt64>(impl->m_fileInfo1));
    undo->wrInt64(static_cast<NyInt64>(impl->m_fileInfo2));
  }
  subHandOverTo(newObject);

  if (keepXData)
  {
    delete next->m_pXData;
    next->m_pXData = impl->m_pXData;
    impl->m_pXData = nullptr;
  }
  const NyDbObjectId extDict = impl->m_extDictId;
  impl->m_extDictId = NyDbObjectId();
  for (const NyDbObjectId& id : impl->m_persistentReactors)
    next->m_persistentReactors.append(id);
  impl->m_persistentReactors.setLogicalLength(0);
  for (NyDbObjectReactor* reactor : impl->m_transientReactors)
    next->m_transientReactors.append(reactor);
  impl->m_transientReactors.setLogicalLength(0);

  // The objects this one owns belong to nothing while the exchange runs.
  OwnerIdUpdateFiler::update(this, NyDbObjectId());
  const NyDbObjectId id = impl->m_id;
  impl->m_id = NyDbObjectId();
  impl->m_pDatabase = nullptr;
  // The stub keeps its own reference to the new object; this object's holder keeps this one.
  newObject->addRef();
  rebind(stub, newObject);
  newObject->release();
  next->m_id = id;
  next->m_pDatabase = database;

  const NyUInt32 carried =
      NyDbObjectImpl::kNew | NyDbObjectImpl::kUndoing | NyDbObjectImpl::kErasedNotified;
  next->m_flags = (next->m_flags & ~carried) | (impl->m_flags & carried);
  newObject->assertWriteEnabled(false, true);
  next->m_nModifiedMark = impl->m_nModifiedMark;
  next->m_nUndoMark = impl->m_nUndoMark;
  impl->m_nModifiedMark = 0;
  impl->m_nUndoMark = 0;
  impl->setFlag(NyDbObjectImpl::kNew, true);
  impl->setFlag(NyDbObjectImpl::kInModifiedList, false);

  if (keepExtDict)
  {
    next->m_pRuntimeFields = nullptr;
    next->m_extDictId = extDict;
  }
  else
    next->moveFieldsToDatabase(newObject);
  OwnerIdUpdateFiler::update(newObject, id);

  if (NyGsCache* node = impl->m_pGsNode)
  {
    impl->m_pGsNode = nullptr;
    next->m_pGsNode = node;
  }
}

void NyDbObject::swapIdWith(const NyDbObjectId& otherId, bool swapXData, bool swapExtDict)
{
  NyDbObjectPtr other;
  if (otherId.openObject(other, NyDb::kForWrite, true) != eOk || other.isNull() ||
      !m_pImpl->isDBRO() || !other->impl()->isDBRO())
    throw NyError(eNoDatabase);
  NyDbObjectImpl* a = m_pImpl;
  NyDbObjectImpl* b = other->impl();
  if (a->m_pDatabase != b->m_pDatabase) throw NyError(eWrongDatabase);
  NyDbDatabase* database = a->m_pDatabase;

  assertWriteEnabled(false, false);
  subSwapIdWith(otherId, swapXData, swapExtDict);
  NyDbObjectPtr self(this);
  const NyInt16 opcode =
      static_cast<NyInt16>(kSwapOpcode + (swapXData ? 1 : 0) + (swapExtDict ? 2 : 0));
  if (NyDbUndoFiler* undo = beginRecord(this, opcode)) undo->wrSoftPointerId(otherId);
  other->assertWriteEnabled(false, false);
  b->setModified(true);

  if (swapXData) std::swap(a->m_pXData, b->m_pXData);
  if (swapExtDict) std::swap(a->m_extDictId, b->m_extDictId);
  NyDbStub* stubA = a->m_id.stub();
  NyDbStub* stubB = b->m_id.stub();
  // Each stub takes the other object; neither object loses its stub's reference on the way.
  addRef();
  other->addRef();
  rebind(stubA, other.get());
  rebind(stubB, this);
  release();
  other->release();
  std::swap(a->m_id, b->m_id);

  if (!a->isSet(NyDbObjectImpl::kAwaitingTranslation)) OwnerIdUpdateFiler::update(this, a->m_id);
  if (!b->isSet(NyDbObjectImpl::kAwaitingTranslation))
    OwnerIdUpdateFiler::update(other.get(), b->m_id);

  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_nActiveTransactions > 0)
  {
    NyDbTransactionReactorArray reactors = db->m_transactionReactors;
    for (NyDbTransactionReactor* reactor : reactors)
      if (db->m_transactionReactors.contains(reactor))
        reactor->objectIdSwapped(this, other.get(), database);
  }
  if (a->m_pGsNode != b->m_pGsNode) std::swap(a->m_pGsNode, b->m_pGsNode);
}

bool nyDbObjectApplyIdentityUndo(NyDbObject* object, NyDbDwgFiler* undoFiler, NyInt16 opcode)
{
  NyDbObjectImpl* impl = object->impl();
  switch (opcode)
  {
  case kHandOverOpcode:
  {
    NyDbUndoFiler* undo = static_cast<NyDbUndoFiler*>(undoFiler);
    NyRxClass* cls = undo->rdClass();
    NyRxObjectPtr created = cls ? cls->create() : NyRxObjectPtr();
    NyDbObject* previous = NyDbObject::cast(created.get());
    if (!previous) throw NyError(eNotThatKindOfClass);
    object->handOverTo(previous, false, false);
    previous->disableUndoRecording(true);
    previous->dwgIn(undoFiler);
    previous->impl()->m_fileInfo1 = static_cast<NyUInt64>(undoFiler->rdInt64());
    previous->impl()->m_fileInfo2 = static_cast<NyUInt64>(undoFiler->rdInt64());
    previous->disableUndoRecording(false);
    OwnerIdUpdateFiler::update(previous, previous->impl()->m_id);
    return true;
  }
  case 5:
  case 6:
  case 7:
  case 8:
  {
    const NyDbObjectId otherId = undoFiler->rdSoftPointerId();
    object->swapIdWith(otherId, ((opcode - kSwapOpcode) & 1) != 0,
                       ((opcode - kSwapOpcode) & 2) != 0);
    return true;
  }
  case kXlateOpcode:
  {
    NyDbUndoXlateFiler xlate;
    xlate.setDatabase(impl->m_pDatabase);
    for (NyDbObjectId a = undoFiler->rdSoftPointerId(); !a.isNull();
         a = undoFiler->rdSoftPointerId())
      xlate.m_map[a] = undoFiler->rdSoftPointerId();
    if (NyDbUndoFiler* redo = beginRecord(object, kXlateOpcode))
    {
      for (const auto& pair : xlate.m_map)
      {
        redo->wrSoftPointerId(pair.second);
        redo->wrSoftPointerId(pair.first);
      }
      redo->wrSoftPointerId(NyDbObjectId());
    }
    const bool graphics = impl->isSet(NyDbObjectImpl::kModifiedGraphics);
    object->dwgOut(&xlate);
    xlate.rewind();
    object->dwgIn(&xlate);
    impl->setFlag(NyDbObjectImpl::kModifiedGraphics, graphics);
    return true;
  }
  case kSubObjectOpcode:
    beginRecord(object, kSubObjectOpcode);
    return true;
  default:
    return false;
  }
}

void NyDbObject::erasePermanently()
{
  NyDbObjectImpl* impl = m_pImpl;
  NyDbStub* stub = impl->m_id.stub();
  downgradeOpen();
  impl->m_nUndoMark = 0;
  impl->m_nModifiedMark = 0;
  impl->m_nUndoDisable.set(0);
  impl->m_flags = NyDbObjectImpl::kNew | NyDbObjectImpl::kOpenForRead |
                  NyDbObjectImpl::kOpenForWrite | NyDbObjectImpl::kModified;
  impl->m_extDictId = NyDbObjectId();
  stub->setFlags(0, NyDbStub::kUnchangedSinceLoad);
  // The stub lets go of the object (and unbinds it) while a holder keeps it.
  stub->discardObject();
  impl->m_id = NyDbObjectId();
  impl->m_pDatabase = nullptr;
}

// NyDbSymbolTableRecord audit: usable names and xref dependence that agrees with the name and
// the xref block.
#include "NyDbSymbolTableRecord.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbHostAppServices.h"
#include "NyDbSymbolTable.h"

namespace
{
enum Message : unsigned int
{
  kMsgGenerated = 540,
  kMsgInvalid = 554,
  kMsgSetToTrue = 569,
  kMsgSetToNull = 570,
  kMsgCreated = 572,
  kMsgNameEmpty = 675,
  kMsgBadCharacter = 676,
  kMsgNoXrefBlock = 679,
  kMsgIdNotNull = 680,
  kMsgIdFound = 681,
  kMsgShouldDepend = 682,
  kMsgNoBar = 683,
  kMsgBarNotDependent = 687,
  kMsgRemovedDependence = 688
};

// Index of the first "|" when it stands after the first character, else -1.
int xrefBar(const NyString& name)
{
  const int bar = name.find(L'|');
  return bar >= 1 ? bar : -1;
}

NyDbBlockTableRecordPtr openBlock(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  return NyDbBlockTableRecordPtr(NyDbBlockTableRecord::cast(object.get()));
}

bool isXrefOrOverlay(const NyDbBlockTableRecord* block)
{
  return block && (block->recordImpl()->flag(NyDbSymbolTableRecord::kXrefBlock) ||
                   block->recordImpl()->flag(NyDbSymbolTableRecord::kXrefOverlay));
}

// The live block of that name in the record's database.
NyDbObjectId findBlock(NyDbDatabase* db, const NyString& name)
{
  if (!db || name.isEmpty()) return NyDbObjectId();
  NyDbObjectPtr object = db->getBlockTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* blocks = NyDbSymbolTable::cast(object.get());
  return blocks ? blocks->getAt(name) : NyDbObjectId();
}

void makeWritable(NyDbObject* object)
{
  if (!object->isWriteEnabled()) object->upgradeOpen();
}

// Renames without the table's checks and lets the owning table sort its index again.
void renameRaw(NyDbObject* object, NyDbSymbolTableRecordImpl* record, const NyString& name)
{
  makeWritable(object);
  record->setNameRaw(name);
  NyDbObjectPtr owner = object->ownerId().openObject(NyDb::kForRead, true);
  if (NyDbSymbolTable* table = NyDbSymbolTable::cast(owner.get()))
    table->tableImpl()->markUnsorted();
}

void count(NyAuditInfo* auditInfo, int errors)
{
  if (errors == 0) return;
  auditInfo->errorsFound(errors);
  if (auditInfo->fixErrors()) auditInfo->errorsFixed(errors);
}
} // namespace

NyString nyDbAuditGeneratedName(NyDbDatabase* database, const NyDbObjectId& id)
{
  const NyString handle = id.isNull() ? NyString(L"(0)") : id.getHandle().ascii();
  return nyDbHostMessage(database, kMsgGenerated) + L"_" + handle;
}

void NyDbSymbolTableRecordImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::audit(object, auditInfo);
  if (getName().isEmpty()) auditName(object, auditInfo);
}

void NyDbSymbolTableRecordImpl::auditName(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbDatabase* db = object->database();
  const NyString name = getName();
  NyString value;
  NyString repaired = nyDbAuditGeneratedName(db, m_id);
  if (name.isEmpty())
    value = nyDbHostMessage(db, kMsgNameEmpty);
  else
  {
    const int bad = verifyName(name, false);
    if (bad < 0) return;
    value = nyDbHostMessage(db, kMsgBadCharacter);
    // A damaged symbol part keeps the xref part in front of the generated name.
    const int bar = xrefBar(name);
    if (bar >= 0 && bad >= bar && repaired.find(L'|') < 0) repaired = name.left(bar + 1) + repaired;
  }
  auditInfo->printError(object, value, nyDbHostMessage(db, kMsgInvalid), repaired);
  if (auditInfo->fixErrors()) renameRaw(object, this, repaired);
  count(auditInfo, 1);
}

void NyDbSymbolTableRecordImpl::auditXrefDependence(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbDatabase* db = object->database();
  const bool fix = auditInfo->fixErrors();
  const NyString invalid = nyDbHostMessage(db, kMsgInvalid);
  int errors = 0;
  NyDbBlockTableRecordPtr block;

  if (flag(NyDbSymbolTableRecord::kDependent))
  {
    block = openBlock(m_xrefBlockId);
    if (block.isNull())
    {
      ++errors;
      const int bar = xrefBar(getName());
      const NyDbObjectId found = bar > 0 ? findBlock(db, getName().left(bar)) : NyDbObjectId();
      NyDbBlockTableRecordPtr candidate = openBlock(found);
      if (!candidate.isNull() && candidate->isFromExternalReference() &&
          !candidate->pathName().isEmpty())
      {
        auditInfo->printError(object,
                              nyDbHostMessage(db, kMsgIdFound, candidate->getName().c_str()),
                              invalid, nyDbHostMessage(db, kMsgCreated));
        if (fix)
        {
          makeWritable(object);
          m_xrefBlockId = found;
          block = candidate;
        }
      }
    }
    // The dependence goes when no xref block stands behind it; reported under the error
    // counted above, or not counted at all when the id opened a plain block.
    if (block.isNull() || !isXrefOrOverlay(block.get()) || block->pathName().isEmpty())
    {
      auditInfo->printError(
          object, nyDbHostMessage(db, kMsgNoXrefBlock, nyDbIdDescription(m_xrefBlockId).c_str()),
          invalid, nyDbHostMessage(db, kMsgRemovedDependence));
      if (fix)
      {
        makeWritable(object);
        setFlag(NyDbSymbolTableRecord::kDependent, false);
        setFlag(NyDbSymbolTableRecord::kResolved, false);
        m_xrefBlockId = NyDbObjectId();
        block = nullptr;
      }
    }
  }
  else if (!m_xrefBlockId.isNull())
  {
    ++errors;
    block = openBlock(m_xrefBlockId);
    const int bar = xrefBar(getName());
    if (!block.isNull() && bar > 0 && getName().left(bar).compare(block->getName()) == 0)
    {
      auditInfo->printError(
          object, nyDbHostMessage(db, kMsgShouldDepend, nyDbObjectDescription(block.get()).c_str()),
          invalid, nyDbHostMessage(db, kMsgSetToTrue));
      if (fix)
      {
        makeWritable(object);
        setFlag(NyDbSymbolTableRecord::kDependent, true);
      }
    }
    else
    {
      auditInfo->printError(
          object, nyDbHostMessage(db, kMsgIdNotNull, nyDbIdDescription(m_xrefBlockId).c_str()),
          invalid, nyDbHostMessage(db, kMsgSetToNull));
      if (fix)
      {
        makeWritable(object);
        m_xrefBlockId = NyDbObjectId();
      }
      block = nullptr;
    }
  }
  else if (const int bar = xrefBar(getName()); bar > 0)
  {
    const NyDbObjectId found = findBlock(db, getName().left(bar));
    NyDbBlockTableRecordPtr candidate = openBlock(found);
    ++errors;
    if (isXrefOrOverlay(candidate.get()))
    {
      auditInfo->printError(
          object,
          nyDbHostMessage(db, kMsgShouldDepend, nyDbObjectDescription(candidate.get()).c_str()),
          invalid, nyDbHostMessage(db, kMsgSetToTrue));
      if (fix)
      {
        makeWritable(object);
        setFlag(NyDbSymbolTableRecord::kDependent, true);
        setFlag(NyDbSymbolTableRecord::kResolved,
                candidate->recordImpl()->flag(NyDbSymbolTableRecord::kResolved));
        m_xrefBlockId = found;
        block = candidate;
      }
    }
  }

  const NyString name = getName();
  const bool dependent = flag(NyDbSymbolTableRecord::kDependent);
  if (dependent && name.find(L'|') < 0 && !block.isNull() && !name.isEmpty())
  {
    ++errors;
    const NyString repaired = block->getName() + L"|" + name;
    auditInfo->printError(object, nyDbHostMessage(db, kMsgNoBar, name.c_str()), invalid, repaired);
    if (fix) renameRaw(object, this, repaired);
  }
  else if (!dependent && xrefBar(name) > 0)
  {
    ++errors;
    const NyString repaired = nyDbAuditGeneratedName(db, m_id);
    auditInfo->printError(object, nyDbHostMessage(db, kMsgBarNotDependent), invalid, repaired);
    if (fix) renameRaw(object, this, repaired);
  }
  count(auditInfo, errors);
}

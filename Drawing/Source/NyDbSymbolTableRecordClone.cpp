// NyDbSymbolTableRecord cloning: placing a cloned record in its table, with the name rules of
// duplicate records and external references.
#include "NyDbDatabase.h"
#include "NyDbIdMapping.h"
#include "NyDbSymbolTable.h"

#include <cwchar>

namespace
{
constexpr int kContextXrefBind = 3;
constexpr int kContextXrefDependent = 4;
constexpr int kContextXrefKeepNames = 9;

NyString counterText(int n)
{
  wchar_t buffer[24];
  std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"$%d$", n);
  return NyString(buffer);
}

// The repair name of an id: the generated-name prefix, "_" and the handle ("(0)" for none).
NyString generatedName(const NyDbObjectId& id)
{
  return NyString(L"$QS_AUDIT_GENERATED_") +
         (id.isNull() ? NyString(L"(0)") : NyString(id.getHandle().ascii()));
}

// The clone maps onto the existing record and stays out of the table.
void keepExisting(NyDbIdPair& idPair, NyDbIdMapping& idMapping, const NyDbObjectId& existing,
                  NyDbSymbolTableRecord* clone)
{
  idPair.value = existing;
  idPair.cloned = false;
  idMapping.setPair(idPair);
  clone->setOwnerId(idMapping.destinationDatabase()->objectId());
}

enum AddOutcome
{
  kAdded,
  kNotAdded,
  kNameTaken
};

// One attempt to add the clone to the table, settling a clash by the duplicate-record mode.
// kNameTaken: the name is taken and the mode leaves the choice of another name to the caller.
AddOutcome addClonedRecord(NyDbIdPair& idPair, NyDbSymbolTable* table, NyDbIdMapping& idMapping,
                           NyDbSymbolTableRecord* clone)
{
  for (;;)
  {
    try
    {
      table->add(clone);
      return kAdded;
    }
    catch (const NyError_DuplicateRecordName& duplicate)
    {
      const NyDbObjectId existing = duplicate.objectId();
      switch (idMapping.duplicateRecordCloning())
      {
      case NyDb::kDrcXrefMangleName:
      case NyDb::kDrcMangleName:
        return kNameTaken;
      case NyDb::kDrcReplace:
        // The clone takes over the existing record's identity (and so its place in the table);
        // the former record keeps the clone's old id.
        idPair.value = existing;
        idMapping.setPair(idPair);
        clone->swapIdWith(existing, false, false);
        return kNotAdded;
      default:
        keepExisting(idPair, idMapping, existing, clone);
        return kNotAdded;
      }
    }
    catch (const NyError& error)
    {
      if (error.code() == eNotThatKindOfClass)
      {
        keepExisting(idPair, idMapping, NyDbObjectId(), clone);
        return kNotAdded;
      }
      if (error.code() != eEmptyRecordName) throw;
      const NyDbObjectId emptyNamed = table->getAt(NyString());
      if (!emptyNamed.isNull())
      {
        keepExisting(idPair, idMapping, emptyNamed, clone);
        return kAdded;
      }
      NyString name;
      if (idMapping.cloneContext() == kContextXrefDependent)
        name = generatedName(idPair.key) + NyString(L"_XREF");
      else
        name = generatedName(clone->objectId().isNull() ? idPair.key : clone->objectId());
      clone->setName(name);
    }
  }
}

// Tries `prefix` + "$n$" + `name` for n = 0, 1, ... while the name is taken.
void addWithCounter(NyDbIdPair& idPair, NyDbSymbolTable* table, NyDbIdMapping& idMapping,
                    NyDbSymbolTableRecord* clone, const NyString& prefix, const NyString& name)
{
  for (int n = 0;; ++n)
  {
    clone->recordImpl()->setNameRaw(prefix + counterText(n) + name);
    if (addClonedRecord(idPair, table, idMapping, clone) != kNameTaken) return;
  }
}

// "$0$X|NAME" -> "X|NAME" -> "NAME": a leading "$n$" and then an xref prefix are dropped.
NyString unmangledName(const NyString& name)
{
  NyString result = name;
  if (result.getLength() > 0 && result.c_str()[0] == L'$')
  {
    const int next = result.find(L'$', 1);
    if (next > 0) result = result.mid(next + 1);
  }
  const int bar = result.find(L'|', 1);
  if (bar > 0) result = result.mid(bar + 1);
  return result;
}
} // namespace

void NyDbSymbolTableRecord::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                                          NyDbIdMapping& idMapping)
{
  NyDbSymbolTable* table = NyDbSymbolTable::cast(ownerObject);
  if (!table)
  {
    NyDbObject::appendToOwner(idPair, ownerObject, idMapping);
    return;
  }
  assertWriteEnabled();
  const NyString name = getName();
  const NyDbObjectId xrefBlockId = idMapping.associatedId();
  if (!xrefBlockId.isNull())
  {
    NyString prefix;
    NyDbObjectPtr block = xrefBlockId.openObject(NyDb::kForRead, true);
    if (NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(block.get()))
      prefix = record->getName();
    switch (idMapping.cloneContext())
    {
    case kContextXrefDependent:
      setXrefBlockId(xrefBlockId);
      recordImpl()->setNameRaw(prefix + NyString(L"|") + name);
      if (addClonedRecord(idPair, table, idMapping, this) == kAdded) setIsResolved(true);
      break;
    case kContextXrefKeepNames:
      addClonedRecord(idPair, table, idMapping, this);
      break;
    case kContextXrefBind:
      addWithCounter(idPair, table, idMapping, this, prefix, name);
      break;
    default:
      break;
    }
    return;
  }
  switch (idMapping.duplicateRecordCloning())
  {
  case NyDb::kDrcMangleName:
    addWithCounter(idPair, table, idMapping, this, NyString(), name);
    break;
  case NyDb::kDrcUnmangleName:
    recordImpl()->setNameRaw(unmangledName(name));
    addClonedRecord(idPair, table, idMapping, this);
    break;
  default:
    addClonedRecord(idPair, table, idMapping, this);
    break;
  }
}

void NyDbSymbolTableRecordImpl::renameForXrefBind(NyDbSymbolTableRecord* record, NyDbIdPair& idPair,
                                                  NyDbIdMapping& idMapping,
                                                  NyDbIdMapping& resultMapping)
{
  const NyDbObjectId ownId = record->objectId();
  NyDbIdPair prepared(ownId, ownId, true, true, false);
  NyDbObjectPtr sourceObject = idPair.key.safeOpenObject(NyDb::kForRead, true);
  NyDbSymbolTableRecord* sourceRecord = NyDbSymbolTableRecord::cast(sourceObject.get());
  if (!sourceRecord) throw NyError(eNotThatKindOfClass);
  const NyString name = sourceRecord->getName();
  if (idMapping.duplicateRecordCloning() == NyDb::kDrcXrefMangleName)
  {
    NyString prefix;
    NyDbObjectPtr block = idMapping.associatedId().openObject(NyDb::kForRead, true);
    if (NyDbSymbolTableRecord* blockRecord = NyDbSymbolTableRecord::cast(block.get()))
      prefix = blockRecord->getName();
    for (int n = 0;; ++n)
    {
      try
      {
        setName(record, prefix + counterText(n) + name);
        break;
      }
      catch (const NyError_DuplicateRecordName&)
      {
      }
    }
  }
  else
  {
    try
    {
      setName(record, name);
    }
    catch (const NyError_DuplicateRecordName& duplicate)
    {
      const NyDbObjectId existing = duplicate.objectId();
      idPair.value = existing;
      idPair.cloned = false;
      prepared.value = existing;
      prepared.cloned = false;
      record->setOwnerId(idMapping.destinationDatabase()->objectId());
    }
  }
  resultMapping.setPair(prepared);
}

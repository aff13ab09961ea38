// NyDbObject fields: the "ACAD_FIELD" dictionary of an object, the run-time field dictionary of
// objects outside a database and its move into the database, and the drawing's field list.
#include "NyDbObject.h"

#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbObjectImpl.h"
#include "NyRxDictionary.h"

namespace
{
NyDbFieldListAdder g_fieldListAdder = nullptr;

const NyString& fieldKey()
{
  static const NyString key(NyDbNames::kFieldDict);
  return key;
}

// The run-time dictionary of field holders of an object outside a database, or null.
NyRxDictionary* runtimeFields(const NyDbObjectImpl* impl, bool create)
{
  NyDbObjectImpl* record = const_cast<NyDbObjectImpl*>(impl);
  if (record->m_pRuntimeFields.isNull())
  {
    if (!create) return nullptr;
    record->m_pRuntimeFields = NyRxDictionary::createObject();
  }
  NyRxDictionary* outer = static_cast<NyRxDictionary*>(record->m_pRuntimeFields.get());
  NyRxObjectPtr inner = outer->getAt(fieldKey());
  if (inner.isNull())
  {
    if (!create) return nullptr;
    NyRxDictionaryPtr fresh = NyRxDictionary::createObject();
    outer->putAt(fieldKey(), fresh.get());
    inner = fresh;
  }
  return static_cast<NyRxDictionary*>(inner.get());
}

NyDbDictionaryPtr openDictionary(const NyDbObjectId& id, NyDb::OpenMode mode)
{
  if (id.isNull()) return NyDbDictionaryPtr();
  NyDbObjectPtr object = id.openObject(mode);
  return NyDbDictionaryPtr(NyDbDictionary::cast(object.get()));
}

// The field dictionary under the extension dictionary, created (elements hard) when missing.
NyDbDictionaryPtr createFieldDictionary(NyDbObject* object)
{
  object->createExtensionDictionary();
  NyDbObjectPtr ext = object->extensionDictionary().safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* extDict = NyDbDictionary::cast(ext.get());
  if (!extDict) throw NyError(eNotThatKindOfClass);
  NyDbDictionaryPtr fields = openDictionary(extDict->getAt(fieldKey()), NyDb::kForWrite);
  if (fields.isNull())
  {
    fields = NyDbDictionaryPtr(new NyDbDictionary(), kNyRxObjAttach);
    fields->setTreatElementsAsHard(true);
    extDict->setAt(fieldKey(), fields.get());
  }
  return fields;
}

NyDbObjectPtr fieldListOf(NyDbDatabase* database, bool create)
{
  NyDbDictionaryPtr named =
      openDictionary(database->getNamedObjectsDictionaryId(), NyDb::kForWrite);
  if (named.isNull()) return NyDbObjectPtr();
  const NyString key(NyDbNames::kFieldList);
  NyDbObjectPtr list = named->getAt(key, NyDb::kForWrite);
  if (list.isNull() && create)
  {
    NyRxObjectPtr created = nyCreateObjectOfClassName(NyString(L"AcDbFieldList"), NyString());
    NyDbObject* object = NyDbObject::cast(created.get());
    if (!object) return NyDbObjectPtr();
    named->setAt(key, object);
    list = NyDbObjectPtr(object);
  }
  return nyCastByClassName<NyDbObject>(list.get(), NyString(L"AcDbFieldList"));
}
} // namespace

void nyDbSetFieldListAdder(NyDbFieldListAdder adder)
{
  g_fieldListAdder = adder;
}

void nyDbAddToFieldList(NyDbDatabase* database, const NyDbObjectId& fieldId)
{
  if (!database) return;
  NyDbObjectPtr list = fieldListOf(database, true);
  if (!list.isNull() && g_fieldListAdder) g_fieldListAdder(list.get(), fieldId);
}

void nyDbRemoveFromFieldList(NyDbDatabase* database, const NyDbObjectId& fieldId)
{
  if (!database) return;
  NyDbObjectPtr list = fieldListOf(database, false);
  if (!list.isNull()) list->removeField(fieldId);
}

NyDbObjectId NyDbObject::fieldDictionaryId() const
{
  assertReadEnabled();
  NyDbDictionaryPtr ext = openDictionary(extensionDictionary(), NyDb::kForRead);
  return ext.isNull() ? NyDbObjectId() : ext->getAt(fieldKey());
}

NyDbObjectPtr NyDbObject::getFieldDictionary(NyDb::OpenMode mode) const
{
  const NyDbObjectId id = fieldDictionaryId();
  return id.isNull() ? NyDbObjectPtr() : id.openObject(mode);
}

bool NyDbObject::hasFields() const
{
  assertReadEnabled();
  if (!m_pImpl->isDBRO()) return runtimeFields(m_pImpl, false) != nullptr;
  return !fieldDictionaryId().isNull();
}

NyDbObjectId NyDbObject::getField(const NyString& name) const
{
  assertReadEnabled();
  if (!m_pImpl->isDBRO())
  {
    NyRxDictionary* fields = runtimeFields(m_pImpl, false);
    NyRxObjectPtr holder = fields ? fields->getAt(name) : NyRxObjectPtr();
    // The run-time dictionary holds nothing but field holders.
    FieldContainer* container = static_cast<FieldContainer*>(holder.get());
    return container ? container->m_ownerId : NyDbObjectId();
  }
  NyDbDictionaryPtr fields = openDictionary(fieldDictionaryId(), NyDb::kForRead);
  return fields.isNull() ? NyDbObjectId() : fields->getAt(name);
}

NyDbObjectPtr NyDbObject::getField(const NyString& name, NyDb::OpenMode mode) const
{
  if (!m_pImpl->isDBRO())
  {
    assertReadEnabled();
    NyRxDictionary* fields = runtimeFields(m_pImpl, false);
    NyRxObjectPtr holder = fields ? fields->getAt(name) : NyRxObjectPtr();
    // The run-time dictionary holds nothing but field holders.
    FieldContainer* container = static_cast<FieldContainer*>(holder.get());
    return container ? nyOpenFieldOwner(container, mode) : NyDbObjectPtr();
  }
  const NyDbObjectId id = getField(name);
  return id.isNull() ? NyDbObjectPtr() : id.openObject(mode);
}

NyDbObjectId NyDbObject::setField(const NyString& name, NyDbObject* field)
{
  assertWriteEnabled();
  if (!field) throw NyError(eInvalidInput);
  if (!m_pImpl->isDBRO())
  {
    NyRxDictionary* fields = runtimeFields(m_pImpl, true);
    NySmartPtr<FieldContainer> holder(new NyRxObjectImpl<FieldContainer>(), kNyRxObjAttach);
    if (field->isDBRO())
      holder->m_ownerId = field->objectId();
    else
      holder->m_pOwner = field;
    fields->putAt(name, holder.get());
    return field->isDBRO() ? field->objectId() : NyDbObjectId();
  }
  NyDbDictionaryPtr fields = createFieldDictionary(this);
  const NyDbObjectId id = fields->setAt(name, field);
  fields = nullptr;
  nyDbAddToFieldList(m_pImpl->m_pDatabase, id);
  return id;
}

NyResult NyDbObject::removeField(const NyDbObjectId& fieldId)
{
  if (fieldId.isNull()) return eInvalidInput;
  assertWriteEnabled();
  NyDbDictionaryPtr fields = openDictionary(fieldDictionaryId(), NyDb::kForWrite);
  if (fields.isNull()) return eOk;
  fields->remove(fieldId);
  if (fields->numEntries() == 0)
  {
    fields = nullptr;
    NyDbDictionaryPtr ext = openDictionary(extensionDictionary(), NyDb::kForWrite);
    // Taking the emptied dictionary out of the hard-owning extension dictionary erases it.
    if (!ext.isNull())
    {
      const NyDbObjectId emptied = ext->remove(fieldKey());
      NyDbObjectPtr gone;
      if (!emptied.isNull() && emptied.openObject(gone, NyDb::kForWrite) == eOk) gone->erase();
    }
  }
  nyDbRemoveFromFieldList(m_pImpl->m_pDatabase, fieldId);
  return eOk;
}

NyDbObjectId NyDbObject::removeField(const NyString& name)
{
  assertWriteEnabled();
  const NyDbObjectId id = getField(name);
  if (!id.isNull() && m_pImpl->isDBRO())
  {
    removeField(id);
    return id;
  }
  if (!m_pImpl->isDBRO())
    if (NyRxDictionary* fields = runtimeFields(m_pImpl, false)) fields->remove(name);
  return id;
}

void NyDbObjectImpl::moveFieldsToDatabase(NyDbObject* object)
{
  if (m_pRuntimeFields.isNull()) return;
  NyRxObjectPtr runtime = m_pRuntimeFields;
  m_pRuntimeFields = nullptr;
  NyRxObjectPtr inner = static_cast<NyRxDictionary*>(runtime.get())->getAt(fieldKey());
  NyRxDictionary* fields = static_cast<NyRxDictionary*>(inner.get());
  if (!fields || !m_pDatabase) return;
  NyDbDictionaryPtr target = createFieldDictionary(object);
  for (NyRxDictionaryIteratorPtr it = fields->newIterator(NyRx::kDictCollated); !it->done();
       it->next())
  {
    FieldContainer* holder = static_cast<FieldContainer*>(it->object().get());
    if (!holder) continue;
    NyDbObjectPtr field = nyOpenFieldOwner(holder, NyDb::kForWrite);
    if (!field.isNull()) target->setAt(it->getKey(), field.get());
  }
}

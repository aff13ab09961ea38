// CloneTestSupport: an object with one reference of each kind and a fixture with two complete
// drawings, for tests of the clone filers, the id translation and the clone operations.
#ifndef CLONE_TEST_SUPPORT_H
#define CLONE_TEST_SUPPORT_H

#include "DrawingTestSupport.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbIdMapping.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

// A database object with a value and one reference of each of the four kinds, filed in the
// order soft owned, hard owned, soft pointer, hard pointer.
class RefObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(RefObject);

  enum Slot
  {
    kSoftOwned,
    kHardOwned,
    kSoftPointer,
    kHardPointer
  };

  NyDbObjectId ref(Slot slot) const
  {
    assertReadEnabled();
    return m_refs[slot];
  }
  void setRef(Slot slot, const NyDbObjectId& id)
  {
    assertWriteEnabled();
    m_refs[slot] = id;
  }
  int value() const
  {
    assertReadEnabled();
    return m_value;
  }
  void setValue(int value)
  {
    assertWriteEnabled();
    m_value = value;
  }

  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    NyResult result = NyDbObject::dwgInFields(filer);
    m_value = filer->rdInt32();
    m_refs[kSoftOwned] = filer->rdSoftOwnershipId();
    m_refs[kHardOwned] = filer->rdHardOwnershipId();
    m_refs[kSoftPointer] = filer->rdSoftPointerId();
    m_refs[kHardPointer] = filer->rdHardPointerId();
    return result;
  }
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    NyDbObject::dwgOutFields(filer);
    filer->wrInt32(m_value);
    filer->wrSoftOwnershipId(m_refs[kSoftOwned]);
    filer->wrHardOwnershipId(m_refs[kHardOwned]);
    filer->wrSoftPointerId(m_refs[kSoftPointer]);
    filer->wrHardPointerId(m_refs[kHardPointer]);
  }

private:
  int m_value = 0;
  NyDbObjectId m_refs[4];
};
typedef NySmartPtr<RefObject> RefObjectPtr;

// Two new drawings (imperial), the reference class registered.
class CloneTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    RefObject::rxInit();
    source = NyDbDatabase::createObject();
    source->initialize(0);
    target = NyDbDatabase::createObject();
    target->initialize(0);
  }
  void TearDown() override
  {
    source = nullptr;
    target = nullptr;
    RefObject::rxUninit();
    DrawingTest::TearDown();
  }

  // A new reference object in `db`, owned by `owner` (null: no owner).
  NyDbObjectId addRef(NyDbDatabase* db, int value, const NyDbObjectId& owner = {})
  {
    RefObjectPtr object(new RefObject(), kNyRxObjAttach);
    object->setValue(value);
    return db->addNyDbObject(object.get(), owner);
  }
  void setRef(const NyDbObjectId& id, RefObject::Slot slot, const NyDbObjectId& target)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    RefObject::cast(object.get())->setRef(slot, target);
  }
  NyDbObjectId refOf(const NyDbObjectId& id, RefObject::Slot slot)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return RefObject::cast(object.get())->ref(slot);
  }
  int valueOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return RefObject::cast(object.get())->value();
  }
  NyDbObjectId ownerOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return object->ownerId();
  }
  // A new dictionary stored in the named-objects dictionary of `db` under `key`.
  NyDbObjectId addDictionary(NyDbDatabase* db, const NyString& key)
  {
    NyDbObjectPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(NyDb::kForWrite);
    NySmartPtr<NyDbDictionary> dict(new NyDbDictionary(), kNyRxObjAttach);
    return NyDbDictionary::cast(nod.get())->setAt(key, dict.get());
  }
  // Stores the object in the dictionary under the key.
  void putInDictionary(const NyDbObjectId& dictId, const NyString& key, const NyDbObjectId& id)
  {
    NyDbObjectPtr dict = dictId.safeOpenObject(NyDb::kForWrite);
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    NyDbDictionary::cast(dict.get())->setAt(key, object.get());
  }
  NyDbObjectId entryOf(const NyDbObjectId& dictId, const NyString& key)
  {
    NyDbObjectPtr dict = dictId.safeOpenObject();
    return NyDbDictionary::cast(dict.get())->getAt(key);
  }
  NyDbObjectId addLayer(NyDbDatabase* db, const NyString& name)
  {
    NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
    layer->setName(name);
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(layer.get());
  }
  NyDbObjectId layerNamed(NyDbDatabase* db, const NyString& name)
  {
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject();
    return NyDbSymbolTable::cast(table.get())->getAt(name);
  }
  NyString nameOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return NyDbSymbolTableRecord::cast(object.get())->getName();
  }

  NyDbDatabasePtr source;
  NyDbDatabasePtr target;
};

#endif

// CommonDrawingSupport: a runtime with the database, table and layer classes registered, and a
// database with a layer table, for the routines that read or switch layers.
#ifndef QV_COMMON_DRAWING_SUPPORT_H
#define QV_COMMON_DRAWING_SUPPORT_H

#include "../Kernel/NyTestServices.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbMaterial.h"
#include "NyDbMlineStyle.h"
#include "NyDbPlaceHolder.h"
#include "NyDbSymbolTable.h"
#include "NyDbTransactions.h"
#include "NyResBuf.h"

#include <vector>

class CommonDrawingTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    // A module of the runtime may already register some of these; only the others are
    // registered here, and only those are removed again.
    registerIfMissing<NyDbObject>();
    registerIfMissing<NyDbObjectReactor>();
    registerIfMissing<NyDbFiler>();
    registerIfMissing<NyDbDxfFiler>();
    registerIfMissing<NyDbDwgFiler>();
    registerIfMissing<NyDbDatabase>();
    registerIfMissing<NyDbDatabaseReactor>();
    registerIfMissing<NyDbTransactionReactor>();
    registerIfMissing<NyResBuf>();
    registerIfMissing<NyDbSymbolTableRecord>();
    registerIfMissing<NyDbSymbolTable>();
    registerIfMissing<NyDbSymbolTableIterator>();
    registerIfMissing<NyDbLayerTableRecord>();
    registerIfMissing<NyDbLayerTable>();
    registerIfMissing<NyDbDictionary>();
    registerIfMissing<NyDbDictionaryIterator>();
    registerIfMissing<NyDbPlaceHolder>();
    registerIfMissing<NyDbMlineStyle>();
    registerIfMissing<NyDbMaterial>();
    db = NyDbDatabase::createObject();
    NySmartPtr<NyDbLayerTable> table(new NyDbLayerTable(), kNyRxObjAttach);
    db->dbImpl()->m_layerTableId = db->addNyDbObject(table.get());
  }
  void TearDown() override
  {
    db = nullptr;
    for (auto it = m_uninits.rbegin(); it != m_uninits.rend(); ++it)
      (*it)();
    m_uninits.clear();
    NyRuntimeTest::TearDown();
  }

  template <class T> void registerIfMissing()
  {
    if (T::desc()) return;
    T::rxInit();
    m_uninits.push_back(&T::rxUninit);
  }

  // Adds a layer to the layer table; answers its id.
  NyDbObjectId addLayer(const NyString& name, bool off = false, bool frozen = false)
  {
    NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
    layer->setName(name);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(layer.get());
  }

  NyDbLayerTableRecordPtr openLayer(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return NyDbLayerTableRecordPtr(NyDbLayerTableRecord::cast(object.get()));
  }

  NyDbDatabasePtr db;

private:
  std::vector<void (*)()> m_uninits;
};

#endif

// CommonDrawingSupport: a runtime with the database, table and layer classes registered, and a
// database with a layer table, for the routines that read or switch layers.
#ifndef QV_COMMON_DRAWING_SUPPORT_H
#define QV_COMMON_DRAWING_SUPPORT_H

#include "../Kernel/NyTestServices.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyDbTransactions.h"
#include "NyResBuf.h"

class CommonDrawingTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    NyDbObject::rxInit();
    NyDbObjectReactor::rxInit();
    NyDbFiler::rxInit();
    NyDbDxfFiler::rxInit();
    NyDbDwgFiler::rxInit();
    NyDbDatabase::rxInit();
    NyDbDatabaseReactor::rxInit();
    NyDbTransactionReactor::rxInit();
    NyResBuf::rxInit();
    NyDbSymbolTableRecord::rxInit();
    NyDbSymbolTable::rxInit();
    NyDbSymbolTableIterator::rxInit();
    NyDbLayerTableRecord::rxInit();
    NyDbLayerTable::rxInit();
    db = NyDbDatabase::createObject();
    NySmartPtr<NyDbLayerTable> table(new NyDbLayerTable(), kNyRxObjAttach);
    db->dbImpl()->m_layerTableId = db->addNyDbObject(table.get());
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbLayerTable::rxUninit();
    NyDbLayerTableRecord::rxUninit();
    NyDbSymbolTableIterator::rxUninit();
    NyDbSymbolTable::rxUninit();
    NyDbSymbolTableRecord::rxUninit();
    NyResBuf::rxUninit();
    NyDbTransactionReactor::rxUninit();
    NyDbDatabaseReactor::rxUninit();
    NyDbDatabase::rxUninit();
    NyDbDwgFiler::rxUninit();
    NyDbDxfFiler::rxUninit();
    NyDbFiler::rxUninit();
    NyDbObjectReactor::rxUninit();
    NyDbObject::rxUninit();
    NyRuntimeTest::TearDown();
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
};

#endif

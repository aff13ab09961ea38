// HeaderVarsTestSupport: a database whose tables and dictionaries, as the header setters check
// them, are one symbol table and one dictionary, each with one member.
#ifndef HEADER_VARS_TEST_SUPPORT_H
#define HEADER_VARS_TEST_SUPPORT_H

#include "DrawingTestSupport.h"
#include "NyDbDictionary.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

struct HeaderContainers
{
  NyDbObjectId table, record, dictionary, entry;
};

inline void registerHeaderContainerClasses()
{
  NyDbSymbolTableRecord::rxInit();
  NyDbSymbolTable::rxInit();
  NyDbSymbolTableIterator::rxInit();
  NyDbDictionary::rxInit();
  NyDbDictionaryIterator::rxInit();
}

inline void unregisterHeaderContainerClasses()
{
  NyDbDictionaryIterator::rxUninit();
  NyDbDictionary::rxUninit();
  NyDbSymbolTableIterator::rxUninit();
  NyDbSymbolTable::rxUninit();
  NyDbSymbolTableRecord::rxUninit();
}

// Makes the table and the dictionary, each with one member, and names them as every table and
// dictionary of the database that a header setter consults.
inline HeaderContainers attachHeaderContainers(NyDbDatabase* db)
{
  HeaderContainers made;
  NySmartPtr<NyDbSymbolTable> table(new NyDbSymbolTable(), kNyRxObjAttach);
  made.table = db->addNyDbObject(table.get());
  NySmartPtr<NyDbSymbolTableRecord> record(new NyDbSymbolTableRecord(), kNyRxObjAttach);
  record->setName(L"Member");
  made.record =
      NyDbSymbolTable::cast(made.table.safeOpenObject(NyDb::kForWrite).get())->add(record.get());
  NySmartPtr<NyDbDictionary> dictionary(new NyDbDictionary(), kNyRxObjAttach);
  made.dictionary = db->addNyDbObject(dictionary.get());
  NySmartPtr<TestObject> entry(TestObject::make(), kNyRxObjAttach);
  made.entry = NyDbDictionary::cast(made.dictionary.safeOpenObject(NyDb::kForWrite).get())
                   ->setAt(L"Member", entry.get());
  NyDbDatabaseImpl* impl = db->dbImpl();
  for (NyDbObjectId* field :
       {&impl->m_layerTableId, &impl->m_linetypeTableId, &impl->m_dimStyleTableId,
        &impl->m_ucsTableId, &impl->m_blockTableId, &impl->m_textStyleTableId})
    *field = made.table;
  for (NyDbObjectId* field :
       {&impl->m_mlineStyleDictId, &impl->m_plotStyleNameDictId, &impl->m_tableStyleDictId,
        &impl->m_visualStyleDictId, &impl->m_materialDictId, &impl->m_detailViewStyleDictId,
        &impl->m_sectionViewStyleDictId})
    *field = made.dictionary;
  return made;
}

#endif

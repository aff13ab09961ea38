// HeaderVarsTestSupport: a database whose tables and dictionaries, as the header setters check
// them, are one symbol table and one dictionary, each with one member.
#ifndef HEADER_VARS_TEST_SUPPORT_H
#define HEADER_VARS_TEST_SUPPORT_H

#include "DrawingTestSupport.h"
#include "NyDbDictionary.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

#include <vector>

struct HeaderContainers
{
  NyDbObjectId table, record, dictionary, entry;
};

// The core module may already register these classes; only those it did not are registered
// here, and only those are removed again.
inline std::vector<void (*)()>& headerContainerUninits()
{
  static std::vector<void (*)()> uninits;
  return uninits;
}

template <class T> void registerIfMissing()
{
  if (T::desc()) return;
  T::rxInit();
  headerContainerUninits().push_back(&T::rxUninit);
}

inline void registerHeaderContainerClasses()
{
  registerIfMissing<NyDbSymbolTableRecord>();
  registerIfMissing<NyDbSymbolTable>();
  registerIfMissing<NyDbSymbolTableIterator>();
  registerIfMissing<NyDbDictionary>();
  registerIfMissing<NyDbDictionaryIterator>();
}

inline void unregisterHeaderContainerClasses()
{
  std::vector<void (*)()>& uninits = headerContainerUninits();
  for (auto it = uninits.rbegin(); it != uninits.rend(); ++it)
    (*it)();
  uninits.clear();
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

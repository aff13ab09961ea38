// NyDbIteratorWrappers: adapters that hand a drawing-database walk to code that knows only the
// runtime's common iterator (done, next, object): the records of a symbol table and the
// attributes of a block reference, the work set of a long transaction, the layouts in tab order.
//
// Each wrapper owns the walk it wraps and opens the current object for read when asked for it;
// `next` steps forward and answers whether the walk goes on.
#ifndef NY_DB_ITERATOR_WRAPPERS_H
#define NY_DB_ITERATOR_WRAPPERS_H

#include "NyRxDictionary.h"

#include <vector>

class NyDbDatabase;
class NyDbLongTransWorkSetIterator;
class NyDbObjectIterator;
class NyDbSymbolTableIterator;

class SymbolTableIteratorWrapper : public NyRxIterator
{
public:
  bool done() const override;
  // Steps forward past erased records.
  bool next() override;
  // The current record, opened for read (erased records refused).
  NyRxObjectPtr object() const override;

  void setIterator(NyDbSymbolTableIterator* iterator);

private:
  NySmartPtr<NyDbSymbolTableIterator> m_pIterator;
};

class AttribIteratorWrapper : public NyRxIterator
{
public:
  bool done() const override;
  // Steps forward, past erased attributes when made to skip them.
  bool next() override;
  // The current attribute opened for read; erased ones are opened too when they are not
  // skipped.
  NyRxObjectPtr object() const override;

  void setIterator(NyDbObjectIterator* iterator, bool skipErased);

private:
  NySmartPtr<NyDbObjectIterator> m_pIterator;
  bool m_skipErased = true;
};

// The objects of a long transaction's work set.
class LongTransWorkSetIteratorWrapper : public NyRxIterator
{
public:
  bool done() const override;
  // Steps forward; answers whether the walk goes on.
  bool next() override;
  // The current object opened for read (erased ones refused); null when it cannot be opened.
  NyRxObjectPtr object() const override;

  void setIterator(NyDbLongTransWorkSetIterator* iterator);

private:
  NySmartPtr<NyDbLongTransWorkSetIterator> m_pIterator;
};

class NyDbLayout;

// A snapshot of the database's layouts, kept open for read, in tab order.
class NyDbLayoutIterator : public NyRxIterator
{
public:
  bool done() const override;
  // Steps forward; answers true only when called at the end.
  bool next() override;
  // The current layout; null at the end.
  NyRxObjectPtr object() const override;

  void append(NyDbLayout* layout);
  void sortByTabOrder();

private:
  std::vector<NySmartPtr<NyDbLayout>> m_layouts;
  NyUInt32 m_index = 0;
};

// A walk over the layouts of the database in tab order (the layout dictionary is made when
// missing); an entry that is no layout is NyError_NotThatKindOfClass.
NySmartPtr<NyRxIterator> newLayoutIterator(NyDbDatabase* database);

// A walk over the layers of the database, from the first record, erased ones skipped.
NySmartPtr<NyRxIterator> newLayerIterator(NyDbDatabase* database);
// A walk over the attributes that `iterator` reaches, started at its beginning.
NySmartPtr<NyRxIterator> newAttribIterator(NyDbObjectIterator* iterator, bool skipErased);

// A walk over a work set through `iterator`, which is not started here.
NySmartPtr<NyRxIterator> newWorkSetIterator(NyDbLongTransWorkSetIterator* iterator);

#endif

// NyDbXrefPurgeFiler: keeps the dependent records that kept dependent records use, in a purge.
//
// It saves the dependent records of class T which a kept dependent record refers to by hard
// pointer (a layer's linetype, a linetype's text styles) while the end of an xref load purges
// the records the xref no longer supplies.
//
// Written to, it marks each dependent record of class T it is handed by hard pointer as
// resolved; soft and ownership references are ignored. Instances for NyDbLinetypeTableRecord
// and NyDbTextStyleTableRecord exist. It lives on the stack of the purge.
#ifndef NY_DB_XREF_PURGE_FILER_H
#define NY_DB_XREF_PURGE_FILER_H

#include "NyIdFiler.h"
#include "NyRxObject.h"

template <class T> class NyDbXrefPurgeFiler : public NyStaticRxObject<NyIdFiler>
{
public:
  NyDbXrefPurgeFiler() = default;
  ~NyDbXrefPurgeFiler() override = default;

  // Hard pointers only (written as ids or declared): the record referred to is kept.
  void declareReference(const NyDbObjectId& id, int kind) override;
};

// Walks the symbol table: every dependent record of the xref block that is not resolved is
// erased; a resolved one is written to the filer when one is given.
void purgeDependentRecords(const NyDbObjectId& tableId, const NyDbObjectId& xrefBlockId,
                           NyDbDwgFiler* filer);

#endif

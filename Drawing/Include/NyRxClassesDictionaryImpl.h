// NyRxClassesDictionaryImpl: a drawing database's dictionary of the classes its file lists, whose
// ids are the DWG class numbers less 500.
//
// It is the runtime's case-insensitive dictionary except that removal never renumbers: an id
// whose class is removed keeps an empty item that no other class receives, unless it was the
// last id, whose item is dropped so that the next new class takes that id again. The class
// numbers of the remaining classes therefore never change, and numEntries counts the empty items
// too (it is the highest id plus one). Lookups and insertions lock as the runtime's dictionary
// does; the two removals take no lock and must not run while another thread uses the
// dictionary.
#ifndef NY_RX_CLASSES_DICTIONARY_IMPL_H
#define NY_RX_CLASSES_DICTIONARY_IMPL_H

#include "NyRxDictionaryImpl.h"

class NyRxClassesDictionaryImpl : public NyRxDictionaryImpl<NyString::lessnocase, NyMutex>
{
  typedef NyRxDictionaryImpl<NyString::lessnocase, NyMutex> Base;

public:
  NyRxObjectPtr putAt(const NyString& key, NyRxObject* value, NyUInt32* id = nullptr) override
  {
    return Base::putAt(key, value, id);
  }
  NyRxObjectPtr putAt(NyUInt32 id, NyRxObject* value) override { return Base::putAt(id, value); }
  // The removed class, or null when the key is absent.
  NyRxObjectPtr remove(const NyString& key) override;
  // The removed class, or null when the id's class was removed already;
  // NyError_InvalidIndex for an id past the items.
  NyRxObjectPtr remove(NyUInt32 id) override;

private:
  NyRxObjectPtr removeAt(NyUInt32 position);
};

#endif

// NyRxDictionary: the run-time classes of iterators and dictionaries and the dictionary factories.
#include "NyRxDictionary.h"

#include "NyRxClass.h"
#include "NyRxDictionaryImpl.h"

namespace
{
typedef NyRxDictionaryImpl<std::less<NyString>, NyMutexAux> ExactCaseDictionary;
typedef NyRxDictionaryImpl<NyString::lessnocase, NyMutex> NoCaseDictionary;
} // namespace

NY_NO_CONS_DEFINE_MEMBERS(NyRxIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRxDictionaryIterator, NyRxIterator)

NY_DEFINE_RTTI_MEMBERS(NyRxDictionary, NyRxObject)

NyRxObjectPtr NyRxDictionary::pseudoConstructor()
{
  return NyRxObjectPtr(nyRxNewDictionary());
}

NY_DEFINE_INIT_MEMBERS(NyRxDictionary, NyRxObject, &NyRxDictionary::pseudoConstructor, 0, 0, 0, L"",
                       L"", 0)

NyRxDictionaryPtr NyRxDictionary::createObject()
{
  if (!desc()) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = desc()->create();
  // Throws NyError_NotThatKindOfClass when the constructor made another kind of object.
  return NyRxDictionaryPtr(object.get());
}

NyRxDictionaryPtr nyRxNewDictionary()
{
  return NyRxObjectImpl<ExactCaseDictionary, NyRxDictionary>::createObject();
}

NyRxDictionaryPtr nyRxNewCaseInsensitiveDictionary()
{
  return NyRxObjectImpl<NoCaseDictionary, NyRxDictionary>::createObject();
}

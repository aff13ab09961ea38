// NyRxRegistry: the accessors of the system registry and the class and service dictionaries.
#include "NyRxRegistry.h"

#include "NyRxClass.h"
#include "NyRxDynamicLinker.h"

namespace
{
NyRxDictionary* g_pClassDictionary = nullptr;

NyRxDictionaryPtr registryDictionary(const wchar_t* key)
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyRxDictionaryPtr();
  return NyRxDictionaryPtr::cast(registry->getAt(NyString(key)));
}
} // namespace

NyString nyFontServicesKey;

NyRxDictionary* nyRxSysRegistry()
{
  NyRxDynamicLinker* linker = nyRxDynamicLinker();
  return linker ? linker->sysRegistry().get() : nullptr;
}

NyRxDictionaryPtr nyRxClassDictionary()
{
  return registryDictionary(NYRX_CLASS_DICTIONARY);
}

NyRxDictionaryPtr nyRxServiceDictionary()
{
  return registryDictionary(NYRX_SERVICE_DICTIONARY);
}

NyRxObjectPtr nyRxCreateObject(const NyString& className)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return NyRxObjectPtr();
  NyRxObjectPtr entry = classes->getAt(className);
  if (entry.isNull()) return NyRxObjectPtr();
  // Only descriptors are entered in the class dictionary.
  return static_cast<NyRxClass*>(entry.get())->create();
}

NyRxDictionary* nyRxCachedClassDictionary()
{
  return g_pClassDictionary;
}

void nyRxSetCachedClassDictionary(NyRxDictionary* dictionary)
{
  g_pClassDictionary = dictionary;
}

// NyRxEvent: finding the runtime's event object in the system registry.
#include "NyRxEvent.h"

#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

NyRxEventPtr nyRxEvent()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyRxEventPtr();
  NyRxObjectPtr entry = registry->getAt(NyString(kNyRxEventKey));
  return NyRxEventPtr(dynamic_cast<NyRxEvent*>(entry.get()));
}

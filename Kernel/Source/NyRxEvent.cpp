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

void NyRxEventReactor::deepCloneStarting(NyDbDatabase*, NyDbIdMapping&) {}
void NyRxEventReactor::fileOpened(NyDbDatabase*, const NyString&) {}
void NyRxEventReactor::partialOpenStarting(NyDbDatabase*) {}
void NyRxEventReactor::openComplete(NyDbDatabase*) {}
void NyRxEventReactor::deepCloneTranslating(NyDbIdMapping&) {}
void NyRxEventReactor::deepCloneAborted(NyDbIdMapping&) {}
void NyRxEventReactor::deepCloneEnded(NyDbIdMapping&) {}
void NyRxEventReactor::xrefOperationStarting(NyDbDatabase*, int, const IdArray&, const StringArray&,
                                             const StringArray&, bool&)
{
}
void NyRxEventReactor::xrefOperationEnded(NyDbDatabase*, int, const IdArray&, const StringArray&,
                                          const StringArray&)
{
}
void NyRxEventReactor::xrefOperationAborted(NyDbDatabase*, int, const IdArray&, const StringArray&,
                                            const StringArray&)
{
}

// NySelectionSet: the run-time classes of the selection interfaces and the one default slot.
#include "NySelectionSet.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbSelectionMethod, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbVisualSelection, NyDbSelectionMethod)
NY_NO_CONS_DEFINE_MEMBERS(NySelectionSetIterator, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NySelectionSet, NyRxObject)

NyUInt32 NySelectionSet::subentityCount(NyDbStub*) const
{
  return 0;
}

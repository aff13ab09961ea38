// NyDbMatchProperties: the interface's run-time class (no pseudo-constructor).
#include "NyDbMatchProperties.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbMatchProperties, NyRxObject)

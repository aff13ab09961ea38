// NyEdLispEngine: the descriptors of the command-language interfaces and the reactor's defaults.
#include "NyEdLispEngine.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyEdLispEngineReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyEdLispEngine, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyEdLispModule, NyRxModule)

void NyEdLispEngineReactor::lispWillStart(const NyString&) {}

void NyEdLispEngineReactor::lispEnded() {}

void NyEdLispEngineReactor::lispCancelled() {}

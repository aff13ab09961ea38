// NyRxModule: the run-time class of the module base.
#include "NyRxModule.h"

NY_NO_CONS_DEFINE_MEMBERS(NyRxModule, NyRxObject)

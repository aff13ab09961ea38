// NyGiContext: the run-time classes of the drawing context and its default answers.
#include "Gi/NyGiContext.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiContext, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyGiDefaultContext, NyGiContext)

// NyGiViewport: its run-time class.
#include "Gi/NyGiViewport.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiViewport, NyRxObject)

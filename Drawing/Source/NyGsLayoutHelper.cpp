// NyGsLayoutHelper: the run-time classes of the layout devices and of the view protocol.
#include "NyGsLayoutHelper.h"

#include "NyAbstractViewPE.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGsLayoutHelper, NyGsDevice)
NY_NO_CONS_DEFINE_MEMBERS(NyGsModelLayoutHelper, NyGsLayoutHelper)
NY_NO_CONS_DEFINE_MEMBERS(NyGsPaperLayoutHelper, NyGsLayoutHelper)
NY_NO_CONS_DEFINE_MEMBERS(NyAbstractViewPE, NyRxObject)

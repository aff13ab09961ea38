// NyPsPlotStyleServices: the run-time classes of the plot-style interfaces.
#include "NyPsPlotStyleServices.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyleServices, NyRxModule)
NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyleTable, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyPsPlotStyle, NyRxObject)

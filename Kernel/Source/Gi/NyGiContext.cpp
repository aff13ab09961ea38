// NyGiContext: the run-time classes of the drawing context and its default answers.
#include "Gi/NyGiContext.h"

#include "NyGiRasterImage.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiContext, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyGiDefaultContext, NyGiContext)
NY_NO_CONS_DEFINE_MEMBERS(NyGiRasterImageLoaderPE, NyRxObject)

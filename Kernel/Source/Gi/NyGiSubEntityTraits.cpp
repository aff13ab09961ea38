// NyGiDrawableTraits and NyGiSubEntityTraits: their run-time classes.
#include "Gi/NyGiSubEntityTraits.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiDrawableTraits, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiSubEntityTraits, NyGiDrawableTraits)
NY_NO_CONS_DEFINE_MEMBERS(NyGiLayerOverrides, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiAuxiliaryData, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiLayerTraits, NyGiDrawableTraits)

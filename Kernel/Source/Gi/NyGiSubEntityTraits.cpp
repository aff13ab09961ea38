// NyGiDrawableTraits and NyGiSubEntityTraits: their run-time classes.
#include "Gi/NyGiSubEntityTraits.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiDrawableTraits, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiSubEntityTraits, NyGiDrawableTraits)

// NyFont: the run-time classes of the font and font-services interfaces.
#include "NyFont.h"

#include "NyRxClass.h"

NY_NO_CONS_DEFINE_MEMBERS(NyFont, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyFontServices, NyRxObject)

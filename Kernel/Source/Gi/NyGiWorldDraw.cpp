// NyGiWorldDraw: the run-time class members of the primitive and drawing-context interfaces.
#include "Gi/NyGiWorldDraw.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiGeometry, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiWorldGeometry, NyGiGeometry)
NY_NO_CONS_DEFINE_MEMBERS(NyGiCommonDraw, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiWorldDraw, NyGiCommonDraw)

// NyGiWorldDraw: the run-time class members of the primitive, drawing-context and lightweight
// polyline interfaces.
#include "Gi/NyGiWorldDraw.h"

#include "Gi/NyGiPolyline.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiGeometry, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiWorldGeometry, NyGiGeometry)
NY_NO_CONS_DEFINE_MEMBERS(NyGiCommonDraw, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiWorldDraw, NyGiCommonDraw)
NY_NO_CONS_DEFINE_MEMBERS(NyGiViewportDraw, NyGiCommonDraw)
NY_NO_CONS_DEFINE_MEMBERS(NyGiPolyline, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiViewportGeometry, NyGiGeometry)

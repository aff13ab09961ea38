// NyGiModule: the graphics-interface module "QS_Gi.dll": registration of the drawing contexts
// and of the conveyor's run-time classes, and the module's references.
#include "Gi/NyGiModule.h"

#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorEmbranchment.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiExtAccum.h"
#include "Gi/NyGiLinetype.h"
#include "Gi/NyGiModelToViewProc.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiXform.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeTessellationUtils.h"
#include "NyRxDynamicLinker.h"

namespace
{
const wchar_t kGiModuleName[] = L"QS_Gi.dll";
NyRxModule* g_pGiModule = nullptr;

// Parents before children; removed in the reverse order.
const NyRxClassEntry kGiClasses[] = {
    NY_RX_CLASS_ENTRY(NyGiContext),
    NY_RX_CLASS_ENTRY(NyGiDefaultContext),
    NY_RX_CLASS_ENTRY(NyGiRasterImageLoaderPE),
    NY_RX_CLASS_ENTRY(NyGiLayerTraits),
    NY_RX_CLASS_ENTRY(NyGiLinetypeTraits),
    NY_RX_CLASS_ENTRY(NyGiTextStyleTraits),
    NY_RX_CLASS_ENTRY(NyGiLinetypeApplier),
    NY_RX_CLASS_ENTRY(NyGiConveyorNode),
    NY_RX_CLASS_ENTRY(NyGiConveyorEmbranchment),
    NY_RX_CLASS_ENTRY(NyGiExtAccum),
    NY_RX_CLASS_ENTRY(NyGiLinetyper),
    NY_RX_CLASS_ENTRY(NyGiModelToViewProc),
    NY_RX_CLASS_ENTRY(NyGiXform),
    NY_RX_CLASS_ENTRY(NyGiXformOptimizer),
    NY_RX_CLASS_ENTRY(NyGiTranslationXform),
};
} // namespace

void NyGiModule::initApp()
{
  nyRxInitClasses(kGiClasses);
}

void NyGiModule::uninitApp()
{
  nyRxUninitClasses(kGiClasses);
}

void nyAcquireGiModule()
{
  nyRxAcquireModule(g_pGiModule, NyString(kGiModuleName),
                    &NyRxStaticModule<NyGiModule>::createModule);
}

void nyReleaseGiModule()
{
  nyRxReleaseModule(g_pGiModule, NyString(kGiModuleName));
}

bool nyGiIsValidClipPolygon(const NyGePoint2dArray& points)
{
  int n = int(points.length());
  if (n > 1 && points[NyUInt32(n - 1)].isEqualTo(points[0])) --n;
  return n > 2 && !isSelfIntersecting(points.getPtr(), n, nyGeDefaultTol.equalPoint());
}

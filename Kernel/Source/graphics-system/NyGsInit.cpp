// NyGsInit: the graphics system's class registration, counted, with its hold on the graphics
// interface module.
#include "Gs/NyGsInit.h"

#include "Gi/NyGiModule.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseModule.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsBaseVectorizeView.h"
#include "Gs/NyGsViewImpl.h"
#include "Gs/NyGsEntityNode.h"
#include "Gs/NyGsLayerNode.h"

namespace
{
int g_initCount = 0;

const NyRxClassEntry g_classes[] = {
    NY_RX_CLASS_ENTRY(NyGsBaseModel),           NY_RX_CLASS_ENTRY(NyGsBaseModule),
    NY_RX_CLASS_ENTRY(NyGsBaseVectorizeDevice), NY_RX_CLASS_ENTRY(NyGsViewImpl),
    NY_RX_CLASS_ENTRY(NyGsBaseVectorizeView),
    NY_RX_CLASS_ENTRY(NyGsNode),                NY_RX_CLASS_ENTRY(NyGsEntityNode),
    NY_RX_CLASS_ENTRY(NyGsContainerNode),       NY_RX_CLASS_ENTRY(NyGsBlockNode),
    NY_RX_CLASS_ENTRY(NyGsLightNode),           NY_RX_CLASS_ENTRY(NyGsMaterialNode),
    NY_RX_CLASS_ENTRY(NyGsLayerNode),           NY_RX_CLASS_ENTRY(NyGsModelReactor),
    NY_RX_CLASS_ENTRY(NyGsBaseModelReactor),
};
} // namespace

void nyGsInitialize()
{
  if (g_initCount++ != 0) return;
  // Views draw through the graphics interface's conveyor.
  nyAcquireGiModule();
  nyRxInitClasses(g_classes);
}

void nyGsUninitialize()
{
  if (g_initCount == 0) return;
  if (--g_initCount != 0) return;
  nyRxUninitClasses(g_classes);
  nyReleaseGiModule();
}

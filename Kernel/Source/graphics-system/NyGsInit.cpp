// NyGsInit: the graphics system's class registration, counted.
#include "Gs/NyGsInit.h"

#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseModule.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsViewImpl.h"

namespace
{
int g_initCount = 0;

const NyRxClassEntry g_classes[] = {
    NY_RX_CLASS_ENTRY(NyGsBaseModel),
    NY_RX_CLASS_ENTRY(NyGsBaseModule),
    NY_RX_CLASS_ENTRY(NyGsBaseVectorizeDevice),
    NY_RX_CLASS_ENTRY(NyGsViewImpl),
};
} // namespace

void nyGsInitialize()
{
  if (g_initCount++ == 0) nyRxInitClasses(g_classes);
}

void nyGsUninitialize()
{
  if (g_initCount == 0) return;
  if (--g_initCount == 0) nyRxUninitClasses(g_classes);
}

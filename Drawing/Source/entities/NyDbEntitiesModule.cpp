// NyDbEntitiesModule: registration and removal of the curve and polyline entity classes.
#include "NyDbEntitiesModule.h"

#include "NyDbCurve.h"
#include "NyDbArc.h"
#include "NyDbCircle.h"
#include "NyDbEllipse.h"
#include "NyDbFace.h"
#include "NyDbLine.h"
#include "NyDbPolyline.h"
#include "NyDbTrace.h"
#include "NyRxDynamicLinker.h"

namespace
{
#define NY_CLASS NY_RX_CLASS_ENTRY

// The abstract bases, registered first.
const NyRxClassEntry kBaseClasses[] = {NY_CLASS(NyDbCurve)};

// The classes with fixed class numbers, in their registration order.
const NyRxClassEntry kBuiltInClasses[] = {
    NY_CLASS(NyDbArc),   NY_CLASS(NyDbCircle), NY_CLASS(NyDbLine),    NY_CLASS(NyDbFace),
    NY_CLASS(NyDbSolid), NY_CLASS(NyDbTrace),  NY_CLASS(NyDbEllipse), NY_CLASS(NyDbPolyline)};

// Protocol extensions.
const NyRxClassEntry kExtensionClasses[] = {NY_CLASS(NyDbCurvePE)};

#undef NY_CLASS
} // namespace

void NyDbEntitiesModule::initApp()
{
  nyRxInitClasses(kBaseClasses);
  nyRxInitClasses(kBuiltInClasses);
  nyRxInitClasses(kExtensionClasses);
}

void NyDbEntitiesModule::uninitApp()
{
  nyRxUninitClasses(kExtensionClasses);
  // The classes with class numbers go in the order they were registered.
  for (const NyRxClassEntry& entry : kBuiltInClasses)
    entry.uninit();
  nyRxUninitClasses(kBaseClasses);
}

NyRxModule* nyDbLoadEntitiesModule()
{
  return nyRxLoadModule(NyString(L"QS_DbEntities.qx"),
                        &NyRxStaticModule<NyDbEntitiesModule>::createModule);
}

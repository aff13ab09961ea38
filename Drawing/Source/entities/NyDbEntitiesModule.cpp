// NyDbEntitiesModule: registration and removal of the curve and polyline entity classes.
#include "NyDbEntitiesModule.h"

#include "NyDbCurve.h"
#include "NyDbArc.h"
#include "NyDbCoreModule.h"
#include "NyDbCircle.h"
#include "NyDbEllipse.h"
#include "NyDbFace.h"
#include "NyDbLine.h"
#include "NyDbPoint.h"
#include "NyDbPolyline.h"
#include "NyDbRay.h"
#include "NyDbTrace.h"
#include "NyDb2dPolyline.h"
#include "NyDb3dPolyline.h"
#include "NyDbVertex.h"
#include "NyDbText.h"
#include "NyDbAttribute.h"
#include "NyDbMText.h"
#include "NyRxDynamicLinker.h"

namespace
{
#define NY_CLASS NY_RX_CLASS_ENTRY

// The abstract bases, registered first.
const NyRxClassEntry kBaseClasses[] = {NY_CLASS(NyDbCurve), NY_CLASS(NyDbVertex)};

// The classes with fixed class numbers, in their registration order.
const NyRxClassEntry kBuiltInClasses[] = {NY_CLASS(NyDbArc),
                                          NY_CLASS(NyDbCircle),
                                          NY_CLASS(NyDbLine),
                                          NY_CLASS(NyDbFace),
                                          NY_CLASS(NyDbSolid),
                                          NY_CLASS(NyDbTrace),
                                          NY_CLASS(NyDbEllipse),
                                          NY_CLASS(NyDbPolyline),
                                          NY_CLASS(NyDbRay),
                                          NY_CLASS(NyDbXline),
                                          NY_CLASS(NyDbPoint),
                                          NY_CLASS(NyDb2dVertex),
                                          NY_CLASS(NyDb3dPolylineVertex),
                                          NY_CLASS(NyDb2dPolyline),
                                          NY_CLASS(NyDb3dPolyline),
                                          NY_CLASS(NyDbText),
                                          NY_CLASS(NyDbAttribute),
                                          NY_CLASS(NyDbAttributeDefinition),
                                          NY_CLASS(NyDbMText)};

// Protocol extensions.
const NyRxClassEntry kExtensionClasses[] = {NY_CLASS(NyDbCurvePE)};

#undef NY_CLASS

// The core module, held while the entity classes derive from its classes.
NyRxModule* g_pCoreModule = nullptr;
} // namespace

void NyDbEntitiesModule::initApp()
{
  nyRxAcquireModule(g_pCoreModule, NyString(L"QS_DbCore.dll"),
                    &NyRxStaticModule<NyDbCoreModule>::createModule);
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
  nyRxReleaseModule(g_pCoreModule, NyString(L"QS_DbCore.dll"));
}

NyRxModule* nyDbLoadEntitiesModule()
{
  return nyRxLoadModule(NyString(L"QS_DbEntities.qx"),
                        &NyRxStaticModule<NyDbEntitiesModule>::createModule);
}

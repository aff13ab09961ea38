// NyGiDrawable: the class registration of the drawable interface.
#include "Gi/NyGiDrawable.h"

#include "NyRxClass.h"

// The drawable interface registers under its file-format name.
NY_DEFINE_RTTI_MEMBERS(NyGiDrawable, NyRxObject)
NyRxObjectPtr NyGiDrawable::pseudoConstructor()
{
  return NyRxObjectPtr();
}
void NyGiDrawable::rxInit()
{
  rxInit(nullptr);
}
void NyGiDrawable::rxInit(NyAppNameChangeFuncPtr appNameCallback)
{
  nyRxInitClass(g_pDesc, L"AcGiDrawable", NyRxObject::desc(), nullptr, 0, 0, 0, L"", L"",
                appNameCallback, 0);
}
void NyGiDrawable::rxUninit()
{
  nyRxUninitClass(g_pDesc);
}

bool nyGiWorldDrawOverruled(const NyGiDrawable* drawable, NyGiWorldDraw* worldDraw)
{
  return drawable->worldDraw(worldDraw);
}

void nyGiViewportDrawOverruled(const NyGiDrawable* drawable, NyGiViewportDraw* viewportDraw)
{
  drawable->viewportDraw(viewportDraw);
}

NyUInt32 nyGiSetAttributesOverruled(const NyGiDrawable* drawable, NyGiDrawableTraits* traits)
{
  return const_cast<NyGiDrawable*>(drawable)->setAttributes(traits);
}

// NyFont: the run-time classes of the font and font-services interfaces and the font defaults.
#include "NyFont.h"

#include "Ge/NyGePoint2d.h"
#include "NyRxClass.h"
#include "NyRxRegistry.h"

NY_NO_CONS_DEFINE_MEMBERS(NyFont, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyFontServices, NyRxObject)

NyResult NyFont::openFromStream(NyStreamBuf*)
{
  return eNotImplementedYet;
}

NyResult NyFont::renderChar(int, NyGePoint2d& advance, NyGiCommonDraw*, const NyFontRenderProps&)
{
  advance.set(0.0, 0.0);
  return eCharacterNotFound;
}

NyResult NyFont::renderCharToConveyor(int, NyGePoint2d& advance, NyGiConveyorGeometry*,
                                      const NyFontRenderProps&)
{
  advance.set(0.0, 0.0);
  return eCharacterNotFound;
}

NyGePoint2d NyFont::originShift() const
{
  return NyGePoint2d(0.0, 0.0);
}

int NyFont::collectCodes(NyArray<int>& codes) const
{
  codes.clear();
  return 0;
}

NyFontServices* nyFontServices()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry || nyFontServicesKey.isEmpty()) return nullptr;
  NyRxObjectPtr object = registry->getAt(nyFontServicesKey);
  // The registry keeps the service alive for as long as it is published.
  return NyFontServices::cast(object.get());
}

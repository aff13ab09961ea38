// NyGiModule: the module "QS_Gi" of the graphics interface; here it registers the drawing
// contexts. Modules that draw hold a reference on it while they are initialised.
#ifndef NY_GI_MODULE_H
#define NY_GI_MODULE_H

#include "Ge/NyGeArrays.h"
#include "NyRxModule.h"

class NyGiModule : public NyRxModule
{
public:
  void initApp() override;
  void uninitApp() override;
};

// Takes a reference on "QS_Gi", getting the module through its static entry on first use.
void nyAcquireGiModule();
// Gives the reference back; a module left without references is unloaded by name.
// NyError(eNotInitializedYet) when no reference was taken.
void nyReleaseGiModule();

// True when the points make a usable clip polygon: more than two points (a last point equal to
// the first not counted) whose edges do not cross.
bool nyGiIsValidClipPolygon(const NyGePoint2dArray& points);

#endif

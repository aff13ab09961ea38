// NyGsModel: the graphics-cache interfaces of the graphics system: the model, its cache
// entries, lights, simple parameters and model reactors.
//
// The runtime registers the classes at start-up; the graphics system supplies the objects.
// NyGsReactor has no descriptor of its own (it answers as NyRxObject).
#ifndef NY_GS_MODEL_H
#define NY_GS_MODEL_H

#include "NyRxObject.h"

class NyGsModel : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsModel);

  // The kind of geometry the model holds, -3 to 9 (0 the main kind); devices that draw models
  // into overlays choose the overlay by it, and views order root drawables by it.
  virtual NyInt32 renderType() const { return 0; }
};

class NyGsCache : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsCache);
};

class NyGsSimpleParam : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsSimpleParam);
};

class NyGsLight : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsLight);
};

class NyGsView;
class NyGsModule;

// Told by a device module about its views (made, about to change, changed, going) and about its
// own unloading; every operation does nothing by default. The mask of a camera change is 1.
class NyGsReactor : public NyRxObject
{
public:
  virtual void viewWasCreated(NyGsView* view) {}
  virtual void viewToBeDestroyed(NyGsView* view) {}
  virtual void viewToBeChanged(NyGsView* view, NyUInt32 mask) {}
  virtual void viewWasChanged(NyGsView* view, NyUInt32 mask) {}
  virtual void moduleToBeUnloaded(NyGsModule* module) {}
};

typedef NySmartPtr<NyGsModel> NyGsModelPtr;
typedef NySmartPtr<NyGsCache> NyGsCachePtr;

#endif

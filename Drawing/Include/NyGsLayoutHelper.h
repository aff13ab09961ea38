// NyGsLayoutHelper: a device bound to one layout of a drawing: the model layout device plots the
// model through the active viewport record, the paper layout device a paper layout through its
// overall viewport.
//
// The layout device forwards to the device it wraps; its active view is the view that plotting
// and zooming set up. Code that fits a device tells the two kinds apart by class.
#ifndef NY_GS_LAYOUT_HELPER_H
#define NY_GS_LAYOUT_HELPER_H

#include "Gs/NyGsDevice.h"
#include "NyDbObjectId.h"

class NyGsLayoutHelper : public NyGsDevice
{
public:
  NY_DECLARE_MEMBERS(NyGsLayoutHelper);

  // The view that the layout is shown in (an object that answers NyAbstractViewPE); null when
  // the device has none.
  virtual NyRxObjectPtr activeView() const = 0;
  // The layout the device is bound to.
  virtual NyDbObjectId layoutId() const = 0;
};

class NyGsModelLayoutHelper : public NyGsLayoutHelper
{
public:
  NY_DECLARE_MEMBERS(NyGsModelLayoutHelper);
};

class NyGsPaperLayoutHelper : public NyGsLayoutHelper
{
public:
  NY_DECLARE_MEMBERS(NyGsPaperLayoutHelper);
};

typedef NySmartPtr<NyGsLayoutHelper> NyGsLayoutHelperPtr;

#endif

// NyGsLayoutHelper: a device bound to one layout of a drawing, wrapping the output device: the
// model layout helper shows model space through the "*Active" viewport records, the paper layout
// helper a paper layout through its overall viewport and one view per floating viewport; and the
// set-up functions that build them for a device.
//
// A layout helper forwards every device operation to the device it wraps; its active view is the
// view that plotting and zooming set up. Code that fits a device tells the two kinds apart by
// class.
#ifndef NY_GS_LAYOUT_HELPER_H
#define NY_GS_LAYOUT_HELPER_H

#include "Gs/NyGsDevice.h"
#include "NyDbObjectId.h"

class NyDbViewport;
class NyGePoint2d;
class NyGiContextForDbDatabase;
class NyGsModel;
class NyGsView;
class NyStreamBuf;
struct NyGsViewClientInfo;

// The link of a view to the viewport object it shows; the flag word holds 1 for a view of a
// floating viewport, 2 for the overall view of a paper layout, 0xE for the paper overlay view.
typedef NyGsViewClientInfo NyGsViewLinkInfo;

class NyGsLayoutHelper : public NyGsDevice
{
public:
  NY_DECLARE_MEMBERS(NyGsLayoutHelper);

  // The layout the device is bound to.
  virtual NyDbObjectId layoutId() const = 0;
  // The device's view at the active index (an object that answers NyAbstractViewPE); null when
  // the device has none.
  virtual NySmartPtr<NyGsView> activeView() const = 0;
  // NyError(eInvalidInput) for a view the device does not hold.
  virtual void makeViewActive(NyGsView* view) = 0;
  // The graphics cache model shared by the helpers of the database, or null.
  virtual NyGsModel* gsModel() const = 0;
  virtual NyGsDevicePtr underlyingDevice() const = 0;
  // The last visible view that holds the device point becomes active.
  virtual bool setActiveViewport(const NyGePoint2d& screenPoint) = 0;
  // The first view showing that viewport object becomes active; false when none does.
  virtual bool setActiveViewport(const NyDbObjectId& viewportId) = 0;
  // Tells every viewport object which view shows it.
  virtual void restoreViewportLinks() = 0;
  virtual bool supportsDeviceState() = 0;
  virtual bool saveLayoutState(NyStreamBuf* stream) = 0;
  virtual bool loadLayoutState(NyStreamBuf* stream) = 0;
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

  // The view of the sheet itself.
  virtual NySmartPtr<NyGsView> overallView() const = 0;
  // NyError(eInvalidInput) for a view the device does not hold.
  virtual void makeViewOverall(NyGsView* view) = 0;
  virtual void linkViewToViewport(NyGsView* view, const NyDbViewport* viewport) = 0;
  // A new view of a floating viewport, appended (index -1) or inserted, made active.
  virtual NySmartPtr<NyGsView> addViewportView(const NyDbViewport* viewport) = 0;
  virtual NySmartPtr<NyGsView> insertViewportView(int index, const NyDbViewport* viewport) = 0;
  // rule 1 off-screen views, 2 views below a size (value), 4 the active-viewport limit; modes 1
  // screen, 2 plot; setting 0 off, 1 test only, 3 test and hide.
  virtual void setViewportDisplayRule(int rule, int modes, int setting, int value) = 0;
};

typedef NySmartPtr<NyGsLayoutHelper> NyGsLayoutHelperPtr;
typedef NySmartPtr<NyGsPaperLayoutHelper> NyGsPaperLayoutHelperPtr;
typedef NySmartPtr<NyGsModelLayoutHelper> NyGsModelLayoutHelperPtr;

// A new helper bound to the device and the layout, with no views yet.
NyGsModelLayoutHelperPtr createModelLayoutHelper(NyGsDevice* device, const NyDbObjectId& layoutId);
NyGsPaperLayoutHelperPtr createPaperLayoutHelper(NyGsDevice* device, const NyDbObjectId& layoutId);

// Wraps the device in a helper for the current layout of the context's database (model space
// while TILEMODE is on) and gives it its views. Objects that cannot be opened raise their error.
NyGsLayoutHelperPtr setupActiveLayoutViews(NyGsDevice* device, NyGiContextForDbDatabase* context);
// The same for the given layout.
NyGsLayoutHelperPtr setupLayoutViews(const NyDbObjectId& layoutId, NyGsDevice* device,
                                     NyGiContextForDbDatabase* context);
// Gives the device the logical palette and background that suit the layout (or, for a null id,
// the current space); a colour whose top byte is 0 means the space's default background.
void setupPalette(NyGsDevice* device, NyGiContextForDbDatabase* context,
                  const NyDbObjectId& layoutId, NyUInt32 backgroundColor);

#endif

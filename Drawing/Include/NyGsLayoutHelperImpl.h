// NyGsLayoutHelperImpl: the layout helpers themselves: the part every helper keeps (device,
// database, active view, shared model, database reactor), the forwarding to the wrapped device,
// and the model and paper layout helpers built on them.
//
// A helper follows its database through one database reactor; while the drawing context's flag
// 0x8 is set the helper keeps no link between its views and database objects.
#ifndef NY_GS_LAYOUT_HELPER_IMPL_H
#define NY_GS_LAYOUT_HELPER_IMPL_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Gs/NyGsModel.h"
#include "Gs/NyGsView.h"
#include "NyDbDatabase.h"
#include "NyDbGsLinkReactor.h"
#include "NyGsLayoutHelper.h"

class NyDbLayout;
class NyGiContextForDbDatabase;

// What a helper does when the database reactor sees a change; set once the set-up finishes.
class NyGsLayoutHelperIntCallback
{
public:
  virtual void objectModified(const NyDbObject* object) {}
  virtual void viewportsChanged() {}
};

// The part of a helper that follows the database: the device, the layout, the active index and
// the shared model.
class NyGsLayoutHelperInt : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  ~NyGsLayoutHelperInt() override;

  // Binding: stores the device and layout, takes the context's database, the shared model when
  // the context draws through one, and starts watching the database.
  void bind(NyGsDevice* device, const NyDbObjectId& layoutId);
  // Stops following the database and lets go of the device and model.
  void detach();

  NyGiContextForDbDatabase* context() const;
  // Links between views and database objects are kept unless the context's flag 0x8 is set.
  bool linksEnabled() const;
  bool isPlotting() const;
  // Invalidates the device, or tells the model, of a change to an object.
  void objectChanged(const NyDbObject* object);

  void objectAppended(const NyDbDatabase* database, const NyDbObject* object) override;
  void objectModified(const NyDbDatabase* database, const NyDbObject* object) override;
  void objectErased(const NyDbDatabase* database, const NyDbObject* object, bool erased) override;
  void changedMAXACTVP(const NyDbDatabase* database) override;
  void databaseGoingAway(const NyDbDatabase* database) override;

  NyDbDatabase* m_pDb = nullptr;
  NyGsDevicePtr m_pDevice;
  int m_activeIndex = 0;
  NySmartPtr<NyGsModel> m_pModel;
  NyDbObjectId m_layoutId;
  NyGsLayoutHelperIntCallback* m_pCallback = nullptr;
};

// The device-units scale of lineweights of a view (hundredths of a millimetre to device units),
// by the layout's print scale and lineweight plot flags when a layout is given.
double nyGsLineweightToDcScale(NyGsView* view, NyDbDatabase* database, const NyDbLayout* layout,
                               bool plotting);
// The 24 lineweights of the display table at the given scale, in device units.
void nyGsLineweightTable(double scale, NyUInt8 table[24]);
// The view's link to its viewport object.
NyGsViewLinkInfo nyGsViewLinkInfo(const NyGsView* view);
// Copies the view parameters of a view-like object (viewport, viewport record, view) into a
// view through their view protocols.
void nyGsCopyViewParameters(const NyRxObject* source, NyGsView* view);
// Tells the viewport object named by the view's link that the view shows it.
void nyGsRestoreViewportLink(NyGsView* view);

// The forwarding of every device operation to the wrapped device, and the common operations of
// the helper interfaces.
template <class T> class NyGsLayoutHelperImpl : public T
{
public:
  // NyGsDevice
  NySmartPtr<NyRxDictionary> properties() override { return dev()->properties(); }
  NyGiContext* userGiContext() const override { return dev()->userGiContext(); }
  void setUserGiContext(NyGiContext* context) override { dev()->setUserGiContext(context); }
  void invalidate() override { dev()->invalidate(); }
  void invalidate(const NyGsDCRect& rect) override { dev()->invalidate(rect); }
  bool isValid() const override { return dev()->isValid(); }
  void update(NyGsDCRect* updatedRect = nullptr) override { dev()->update(updatedRect); }
  void onSize(const NyGsDCRect& outputRect) override { dev()->onSize(outputRect); }
  using NyGsDevice::onSize;
  void getSize(NyGsDCRect& outputRect) const override { dev()->getSize(outputRect); }
  using NyGsDevice::getSize;
  void onRealizeForegroundPalette() override { dev()->onRealizeForegroundPalette(); }
  void onRealizeBackgroundPalette() override { dev()->onRealizeBackgroundPalette(); }
  void onDisplayChange(int bitsPerPixel, int xPixels, int yPixels) override
  {
    dev()->onDisplayChange(bitsPerPixel, xPixels, yPixels);
  }
  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info = nullptr,
                                  bool enableLayerVisibilityPerView = false) override
  {
    return dev()->createView(info, enableLayerVisibilityPerView);
  }
  NySmartPtr<NyGsModel> createModel() override { return dev()->createModel(); }
  bool isModelCompatible(NyGsModel* model) const override
  {
    return dev()->isModelCompatible(model);
  }
  bool saveDeviceState(NyGsFiler* filer) const override { return dev()->saveDeviceState(filer); }
  bool loadDeviceState(NyGsFiler* filer) override { return dev()->loadDeviceState(filer); }
  int numViews() const override { return dev()->numViews(); }
  NyGsView* viewAt(int index) override { return dev()->viewAt(index); }
  bool setBackgroundColor(NyUInt32 color) override { return dev()->setBackgroundColor(color); }
  NyUInt32 getBackgroundColor() override { return dev()->getBackgroundColor(); }
  void setLogicalPalette(const NyUInt32* palette, int numColors) override
  {
    dev()->setLogicalPalette(palette, numColors);
  }
  const NyUInt32* getLogicalPalette(int& numColors) const override
  {
    return dev()->getLogicalPalette(numColors);
  }
  void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region) override
  {
    dev()->getSnapShot(image, region);
  }

  // NyGsLayoutHelper
  NyDbObjectId layoutId() const override { return m_int.m_layoutId; }
  NySmartPtr<NyGsView> activeView() const override
  {
    if (!m_int.m_pDevice || m_int.m_activeIndex < 0 || m_int.m_activeIndex >= dev()->numViews())
      return NySmartPtr<NyGsView>();
    return NySmartPtr<NyGsView>(dev()->viewAt(m_int.m_activeIndex));
  }
  void makeViewActive(NyGsView* view) override { m_int.m_activeIndex = indexOf(view); }
  NyGsModel* gsModel() const override { return m_int.m_pModel.get(); }
  NyGsDevicePtr underlyingDevice() const override { return m_int.m_pDevice; }
  bool setActiveViewport(const NyGePoint2d& screenPoint) override;
  bool setActiveViewport(const NyDbObjectId& viewportId) override;
  void restoreViewportLinks() override;
  bool supportsDeviceState() override
  {
    return m_int.m_pDevice && m_int.m_pDevice->saveDeviceState(nullptr);
  }
  // Saving a layout state needs a graphics-cache filer, which no module offers here.
  bool saveLayoutState(NyStreamBuf* stream) override { return false; }
  bool loadLayoutState(NyStreamBuf* stream) override { return false; }

  NyGsLayoutHelperInt& internal() { return m_int; }
  const NyGsLayoutHelperInt& internal() const { return m_int; }
  // The view's index among the device's views; NyError(eInvalidInput) when it is not there.
  int indexOf(const NyGsView* view) const;

protected:
  NyGsDevice* dev() const;
  // Views the point search passes over (the paper helper's overall and overlay views).
  virtual bool skipsInPointSearch(int index) const { return false; }
  virtual int fallbackViewIndex() const { return -1; }

  NyGsLayoutHelperInt m_int;
};

// The helper of model space: one view per "*Active" viewport record.
class NyGsModelLayoutHelperImpl : public NyGsLayoutHelperImpl<NyGsModelLayoutHelper>,
                                  public NyGsLayoutHelperIntCallback
{
public:
  NY_DECLARE_MEMBERS(NyGsModelLayoutHelperImpl);
  ~NyGsModelLayoutHelperImpl() override;

  void addView(NyGsView* view) override;
  void insertView(int index, NyGsView* view) override;
  bool eraseView(NyGsView* view) override;
  bool eraseView(int index) override;
  void eraseAllViews() override;
  void update(NyGsDCRect* updatedRect = nullptr) override;

  // The set-up's last step: links the views to their records and starts following the table.
  void attachLinks();
  void detachLinks();
  // The viewport table changed: its "*Active" record's view becomes the active view.
  void objectModified(const NyDbObject* object) override;
  void onViewportTableModified(const NyDbObject* object);

  bool m_lwDisplay = false;
  double m_lwDispScale = 0.55;
  NyDbObjectId m_viewportTableId;

private:
  void linkView(NyGsView* view);
  void unlinkView(NyGsView* view);
  NyArray<NySmartPtr<NyDbGsLinkReactorMS>> m_links;
  friend class NyDbGsLinkReactor;
};

// The helper of a paper layout: the overall view of the sheet and one view per floating
// viewport, placed on the device from the viewport's rectangle on paper.
class NyGsPaperLayoutHelperImpl : public NyGsLayoutHelperImpl<NyGsPaperLayoutHelper>,
                                  public NyGsLayoutHelperIntCallback
{
public:
  NY_DECLARE_MEMBERS(NyGsPaperLayoutHelperImpl);
  ~NyGsPaperLayoutHelperImpl() override;

  enum RecordFlags : NyUInt32
  {
    kOff = 0x1,
    kOffScreen = 0x2,
    kTooSmall = 0x4,
    kBeyondLimit = 0x8,
    kAddedLate = 0x10,
    kPassedTests = 0x20,
    kShown = 0x40,
    kVisibilityDiffers = 0x80,
    kClipDirty = 0x100
  };
  struct ViewRecord
  {
    NyUInt32 m_flags = 0;
    NyGePoint2d m_lowerLeft;
    NyGePoint2d m_upperRight;
    NyDbObjectId m_clipEntity;
    NyArray<int> m_loopSizes;
    NyArray<NyGePoint3d> m_loopPoints;
  };
  enum RuleBits : NyUInt32
  {
    kTestOffScreen = 1,
    kHideOffScreen = 2,
    kTestSize = 4,
    kHideSmall = 8,
    kTestLimit = 16,
    kHideBeyondLimit = 32,
    kNoDistributionYet = 64,
    kDistributionDirty = 128,
    kSawLate = 256,
    kSawUntested = 512
  };
  struct RuleSet
  {
    NyUInt32 m_rules = 255;
    NyUInt32 m_minSize = 10;
  };

  // NyGsDevice
  void addView(NyGsView* view) override;
  void insertView(int index, NyGsView* view) override;
  bool eraseView(NyGsView* view) override;
  bool eraseView(int index) override;
  void eraseAllViews() override;
  void onSize(const NyGsDCRect& outputRect) override;
  using NyGsDevice::onSize;
  void update(NyGsDCRect* updatedRect = nullptr) override;

  // NyGsPaperLayoutHelper
  NySmartPtr<NyGsView> overallView() const override;
  void makeViewOverall(NyGsView* view) override;
  void linkViewToViewport(NyGsView* view, const NyDbViewport* viewport) override;
  void linkViewToViewport(int index, const NyDbViewport* viewport);
  NySmartPtr<NyGsView> addViewportView(const NyDbViewport* viewport) override;
  NySmartPtr<NyGsView> insertViewportView(int index, const NyDbViewport* viewport) override;
  void setViewportDisplayRule(int rule, int modes, int setting, int value) override;

  void attachLinks();
  void detachLinks();
  // The helper's layout changed, or its viewports: new viewports get views.
  void objectModified(const NyDbObject* object) override;
  void viewportsChanged() override;
  void onLayoutObjectModified(const NyDbObject* object);
  void onViewportsChanged();
  // Views for viewports that have none yet; fromLayout when the layout object itself changed.
  void followLayout(bool fromLayout);

  const ViewRecord& record(int index) const { return m_records[index]; }
  int recordCount() const { return static_cast<int>(m_records.length()); }
  NyUInt32& recordFlags(int index) { return m_records[index].m_flags; }
  int overallIndex() const { return m_overallIndex; }
  NyGsView* overlayView() const { return m_pOverlay.get(); }

  RuleSet m_ruleSets[2];
  NyGePoint2d m_deviceMin;
  NyGePoint2d m_deviceMax;
  int m_lastMaxActVp = 0;
  int m_mode = 0;

protected:
  bool skipsInPointSearch(int index) const override;
  int fallbackViewIndex() const override;

private:
  void placeViews();
  // The second view of the sheet, drawn after the floating views, that takes the paper-space
  // geometry when the layout draws its viewports first.
  void arrangeOverlay(NyGsView* overall, const NyDbLayout* layout);
  void removeOverlay();
  void setOverallLink(const NyDbLayout* layout, NyGsView* view);
  void prepareViews(NyGsView* overall, bool psltscale, double lineweightScale);
  void testView(NyGsView* view, ViewRecord& record);
  void distributeLimit();
  void rebalance();
  void applyVisibility();
  void markDirty();
  void growRecords();
  void linkView(NyGsView* view);
  void unlinkView(NyGsView* view);

  NyArray<ViewRecord> m_records;
  NyGsViewPtr m_pOverlay;
  NyDbObjectIdArray m_knownViewports;
  NyDbObjectId m_activeViewportId;
  NyInt16 m_maxActVp = 0;
  int m_overallIndex = 0;
  bool m_drawViewportsFirst = false;
  NyArray<std::pair<NyGsView*, int>> m_pairs;
  NyArray<NySmartPtr<NyDbGsLinkReactorMS>> m_links;
  friend class NyDbGsLinkReactor;
};

template <class T> NyGsDevice* NyGsLayoutHelperImpl<T>::dev() const
{
  if (!m_int.m_pDevice) throw NyError(eNullPtr);
  return m_int.m_pDevice.get();
}

template <class T> int NyGsLayoutHelperImpl<T>::indexOf(const NyGsView* view) const
{
  NyGsDevice* device = dev();
  const int n = device->numViews();
  for (int i = 0; i < n; ++i)
    if (device->viewAt(i) == view) return i;
  throw NyError(eInvalidInput);
}

template <class T> bool NyGsLayoutHelperImpl<T>::setActiveViewport(const NyGePoint2d& screenPoint)
{
  NyGsDevice* device = dev();
  for (int i = device->numViews() - 1; i >= 0; --i)
  {
    if (skipsInPointSearch(i)) continue;
    NyGsView* view = device->viewAt(i);
    if (view && view->isVisible() && view->pointInViewport(screenPoint))
    {
      m_int.m_activeIndex = i;
      return true;
    }
  }
  const int fallback = fallbackViewIndex();
  if (fallback < 0) return false;
  m_int.m_activeIndex = fallback;
  return true;
}

template <class T> void NyGsLayoutHelperImpl<T>::restoreViewportLinks()
{
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
    nyGsRestoreViewportLink(device->viewAt(i));
}

template <class T> bool NyGsLayoutHelperImpl<T>::setActiveViewport(const NyDbObjectId& viewportId)
{
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
  {
    if (NyDbObjectId(nyGsViewLinkInfo(device->viewAt(i)).viewportObjectId) == viewportId)
    {
      m_int.m_activeIndex = i;
      return true;
    }
  }
  return false;
}

#endif

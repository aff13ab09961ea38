// NyGsBaseVectorizeDevice: the base of the vectorizing devices: the ordered views, the output
// rectangle, palette and background, the user drawing context, the invalid state of the device
// and of its 13 overlays with their invalid rectangles, and the update pass.
//
// Invalid rectangles are kept merged: a rectangle that lies within 9 device units of an entry on
// either axis is joined into it. Derived devices set the option bits of m_flags and m_flags2 and
// usually override update (calling this one), createView and the capability queries.
#ifndef NY_GS_BASE_VECTORIZE_DEVICE_H
#define NY_GS_BASE_VECTORIZE_DEVICE_H

#include "Gs/NyGsDevice.h"
#include "Gs/NyGsOverlayDataContainer.h"
#include "NyArray.h"
#include "NyMutex.h"

#include <atomic>

class NyGiContext;
class NyGsModule;
class NyGsView;
class NyGsViewImpl;
class NyGiPathNode;

// A counted object holding a plain pointer back to its device; the device clears the pointer
// first thing in its destruction, so holders learn whether the device still exists.
class NyGsDeviceSelfReference : public NyRxObject
{
public:
  explicit NyGsDeviceSelfReference(class NyGsBaseVectorizeDevice* device) : m_pDevice(device) {}
  NyGsBaseVectorizeDevice* device() const { return m_pDevice; }
  void clear() { m_pDevice = nullptr; }

private:
  NyGsBaseVectorizeDevice* m_pDevice;
};

// A named property of a device ("Deviation", "DrawDragging", "MaxRegenThreads") as a number: false
// when the device has no properties, no such key, or a value that is not a number or a bool
// (values are NyRxVariant objects).
bool nyGsDeviceProperty(NyGsDevice* device, const wchar_t* name, double& value);

// Merges a rectangle into a list of rectangles (the device's and the views' rule).
void nyGsMergeRect(NyArray<NyGsDCRect>& rects, const NyGsDCRect& rect);

class NyGsBaseVectorizeDevice : public NyGsDevice
{
public:
  NY_DECLARE_MEMBERS(NyGsBaseVectorizeDevice);

  // Bits of m_flags.
  enum Flags : NyUInt32
  {
    kInvalid = 0x1,
    kSortRenderTypes = 0x2,
    kDisplayContextOption = 0x4,
    kCacheOption1 = 0x8,
    kCacheOption2 = 0x10,
    kCacheOption3 = 0x20,
    kUseOverlays = 0x40,
    kParallelDisplayRunning = 0x200,
    kMultiViewPass = 0x400,
    kLinetypeScaleMultiplied = 0x800,
    kViewportObjectDependent = 0x1000,
    kCullingVolumes = 0x2000
  };
  // Bits of m_flags2.
  enum Flags2 : NyUInt32
  {
    kMtRegen = 0x1,
    kMtDisplay = 0x2,
    kTiming = 0x10,
    kPartialUpdate = 0x20,
    kTwoPhaseUpdate = 0x40,
    kGeometryOnly = 0x80
  };

  struct GsDeviceOverlayData
  {
    NyArray<NyGsDCRect> m_invalidRects;
    NyUInt32 m_pending = 0;
  };

  NyGsBaseVectorizeDevice();
  ~NyGsBaseVectorizeDevice() override;

  // NyGsDevice
  NyGiContext* userGiContext() const override;
  void setUserGiContext(NyGiContext* context) override;
  void invalidate() override;
  void invalidate(const NyGsDCRect& rect) override;
  bool isValid() const override;
  void update(NyGsDCRect* updatedRect = nullptr) override;
  void onSize(const NyGsDCRect& outputRect) override;
  using NyGsDevice::onSize;
  void getSize(NyGsDCRect& outputRect) const override;
  using NyGsDevice::getSize;
  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info = nullptr,
                                  bool enableLayerVisibilityPerView = false) override;
  void addView(NyGsView* view) override;
  NySmartPtr<NyGsModel> createModel() override;
  bool isModelCompatible(NyGsModel* model) const override;
  void insertView(int index, NyGsView* view) override;
  bool eraseView(NyGsView* view) override;
  bool eraseView(int index) override;
  void eraseAllViews() override;
  int numViews() const override;
  NyGsView* viewAt(int index) override;
  bool setBackgroundColor(NyUInt32 color) override;
  NyUInt32 getBackgroundColor() override;
  void setLogicalPalette(const NyUInt32* palette, int numColors) override;
  const NyUInt32* getLogicalPalette(int& numColors) const override;

  // Added operations.
  virtual void onOverlayActivated(NyUInt32 overlay) {}
  virtual void onOverlayDeactivated(NyUInt32 overlay) {}
  virtual bool supportPartialUpdate() const;
  virtual bool baseCapability() const { return true; }
  virtual void invalidate(NyUInt32 overlays);
  virtual void invalidate(NyUInt32 overlays, const NyGsDCRect& rect);
  virtual void updateGeometry();
  virtual void updateScreen();
  virtual int renderTypeOrder(int renderType) const { return renderType + 3; }
  virtual NyUInt32 renderTypeOverlay(int renderType) const;
  virtual bool supportDeviceStateFiling() const { return false; }
  // Where a derived device writes or reads data of its own in a saved device state: at the
  // client section and at the closing section.
  virtual bool saveClientDeviceState(NyGsFiler* filer) const { return true; }
  virtual bool loadClientDeviceState(NyGsFiler* filer) { return true; }
  virtual bool saveClientDeviceStateEnd(NyGsFiler* filer) const { return true; }
  virtual bool loadClientDeviceStateEnd(NyGsFiler* filer) { return true; }
  virtual bool supportParallelDisplay() const { return false; }

  void setValid(bool valid);
  NyGsViewImpl* viewImplAt(int index);
  NyGsViewImpl* linkedMainView();
  void invalidateViewRect(NyGsViewImpl* view, const NyGsDCRect& rect);
  void invalidatePathRegion(const NyGiPathNode* path);
  NyUInt32 modelOverlay(NyGsModel* model) const;
  void invalidateModelRect(NyGsModel* model, const NyGsDCRect& rect);
  void attachModelOverlay(NyGsViewImpl* view, NyGsModel* model);
  void detachModelOverlay(NyGsViewImpl* view, NyGsModel* model);

  // 2 wholly invalid, 1 active with rectangles, 0 otherwise.
  int overlayInvalidState(NyUInt32 overlay) const;
  bool hasPendingInvalidAreas(NyUInt32 mask) const;
  bool invalidRectsUnion(NyGsDCRect& rect, NyUInt32 mask) const;
  bool isViewRectInvalid(NyGsViewImpl* view, bool whenNoRects, NyUInt32 mask) const;
  void clearOverlayRects(NyUInt32 mask);
  // The record of an active overlay with the views' rectangles collected first; null otherwise.
  GsDeviceOverlayData* overlayData(NyUInt32 overlay = 0);
  void collectViewRects(NyUInt32 overlay, GsDeviceOverlayData& data);
  void collectViewRects(NyUInt32 mask);
  // Views use it to mark an overlay as holding rectangles the device has not collected.
  void markOverlayPending(NyUInt32 overlay);

  NyUInt32 paletteBackground() const;
  NyInt64 outputWidth() const;
  NyInt64 outputHeight() const;
  NyInt64 outputLeft() const;
  NyInt64 outputBottom() const;
  NyGsDeviceSelfReference* selfReference() const { return m_pSelfReference.get(); }

  NyUInt32 flags() const { return m_flags; }
  void setFlags(NyUInt32 flags) { m_flags = flags; }
  NyUInt32 flags2() const { return m_flags2; }
  void setFlags2(NyUInt32 flags2) { m_flags2 = flags2; }
  const NyGsDCRect& outputRect() const { return m_outputRect; }
  int defaultRenderType() const { return m_defaultRenderType; }
  void setDefaultRenderType(int renderType) { m_defaultRenderType = renderType; }
  NyGsModule* module() const { return m_pModule.get(); }
  void setModule(NyGsModule* module);
  const NyGsOverlayDataContainer<GsDeviceOverlayData>& overlays() const { return m_overlayData; }
  const NyUInt64* timing() const { return m_timing; }

  // Local view ids: handed out by views' init, given back by eraseView and view destruction.
  NyUInt32 takeViewId();
  void giveBackViewId(NyUInt32 id);
  bool isViewIdInUse(NyUInt32 id) const;
  NyUInt32 nextViewId() const { return m_nextViewId; }
  const NyArray<NyUInt32>& freeViewIds() const { return m_freeViewIds; }

  std::atomic<NyUInt32>& threadIndexCounter() { return m_threadIndexCounter; }

  // The display of one view for a parallel display pass, marking abort in the view's flags.
  void displayViewAndMarkAbort(NyGsViewImpl* view, bool display);

protected:
  NySmartPtr<NyGsModule> m_pModule;
  NyArray<NyUInt32> m_freeViewIds;
  NyUInt32 m_nextViewId = 0;
  NyArray<NyGsView*> m_views; // counted by hand: each entry holds one reference
  NyArray<NyUInt32> m_logicalPalette;
  NyUInt32 m_backgroundColor = 0;
  NyGsDCRect m_outputRect;
  NySmartPtr<NyGiContext> m_pUserContext;
  int m_defaultRenderType = 0;
  NyUInt32 m_flags = 0;
  NyGsOverlayDataContainer<GsDeviceOverlayData> m_overlayData;
  NySmartPtr<NyGsDeviceSelfReference> m_pSelfReference;
  NyUInt32 m_flags2 = 0;
  NyUInt64 m_timing[4] = {0, 0, 0, 0};
  NyUInt32 m_regenThreads = 0;
  NyUInt32 m_displayThreads = 0;
  std::atomic<NyUInt32> m_threadIndexCounter{0};
  NyMutex m_invalidateLock;
  NyMutex m_overlayLock;

private:
  void appendView(NyGsViewImpl* view, int index);
  void prepareView(NyGsViewImpl* view);
  void releaseViewId(NyGsViewImpl* view);
};

typedef NySmartPtr<NyGsBaseVectorizeDevice> NyGsBaseVectorizeDevicePtr;

#endif

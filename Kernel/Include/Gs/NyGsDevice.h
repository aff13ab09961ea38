// NyGsDevice: the output-device interface of the graphics system, and the device rectangles.
//
// The runtime registers the class at start-up; the graphics system supplies devices
// (NyGsBaseVectorizeDevice and the devices built on it). Operations without a body of their own
// here answer neutral values (nothing, null, false, 0), so that wrappers only override what they
// use. A
// rectangle exists in device units (64-bit integers) and as doubles; the double forms of the
// size operations round each value half away from zero and call the integer forms.
#ifndef NY_GS_DEVICE_H
#define NY_GS_DEVICE_H

#include "NyRxObject.h"

class NyGiContext;
class NyGiRasterImage;
class NyGsFiler;
class NyGsModel;
class NyGsView;
class NyRxDictionary;
struct NyGsViewClientInfo;

struct NyGsDCPoint
{
  NyInt64 x = 0;
  NyInt64 y = 0;
};

struct NyGsDCRect
{
  NyGsDCPoint m_min;
  NyGsDCPoint m_max;
};

struct NyGsDCPointDouble
{
  double x = 0.0;
  double y = 0.0;
};

struct NyGsDCRectDouble
{
  NyGsDCPointDouble m_min;
  NyGsDCPointDouble m_max;
};

// A device coordinate from a double: half away from zero, clamped to the 64-bit range.
NyInt64 nyGsRoundToDC(double value);
NyGsDCRect nyGsRoundRect(const NyGsDCRectDouble& rect);

class NyGsDevice : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsDevice);

  // Named device properties ("Deviation", "DrawDragging", "MaxRegenThreads"), or null.
  virtual NySmartPtr<NyRxDictionary> properties();
  virtual NyGiContext* userGiContext() const { return nullptr; }
  virtual void setUserGiContext(NyGiContext* context) {}
  virtual void invalidate() {}
  virtual void invalidate(const NyGsDCRect& rect) {}
  virtual bool isValid() const { return false; }
  // Brings the output up to date; the redrawn rectangle goes to updatedRect when given.
  virtual void update(NyGsDCRect* updatedRect = nullptr) {}
  virtual void onSize(const NyGsDCRect& outputRect) = 0;
  // Rounds the rectangle and calls the integer form.
  virtual void onSize(const NyGsDCRectDouble& outputRect);
  virtual void getSize(NyGsDCRect& outputRect) const = 0;
  // The integer form on a zeroed rectangle, converted to doubles.
  virtual void getSize(NyGsDCRectDouble& outputRect) const;
  virtual void onRealizeForegroundPalette() {}
  virtual void onRealizeBackgroundPalette() {}
  virtual void onDisplayChange(int bitsPerPixel, int xPixels, int yPixels) {}
  virtual NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info = nullptr,
                                          bool enableLayerVisibilityPerView = false);
  virtual void addView(NyGsView* view) {}
  virtual NySmartPtr<NyGsModel> createModel();
  virtual bool isModelCompatible(NyGsModel* model) const { return false; }
  virtual bool saveDeviceState(NyGsFiler* filer) const { return false; }
  virtual bool loadDeviceState(NyGsFiler* filer) { return false; }
  virtual void insertView(int index, NyGsView* view) {}
  virtual bool eraseView(NyGsView* view) { return false; }
  virtual bool eraseView(int index) { return false; }
  virtual void eraseAllViews() {}
  virtual int numViews() const { return 0; }
  virtual NyGsView* viewAt(int index) { return nullptr; }
  virtual bool setBackgroundColor(NyUInt32 color) { return false; }
  virtual NyUInt32 getBackgroundColor() { return 0; }
  virtual void setLogicalPalette(const NyUInt32* palette, int numColors) {}
  virtual const NyUInt32* getLogicalPalette(int& numColors) const
  {
    numColors = 0;
    return nullptr;
  }
  // NyError(eNotImplementedYet) unless a device takes snapshots.
  virtual void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region);
};

typedef NySmartPtr<NyGsDevice> NyGsDevicePtr;

#endif

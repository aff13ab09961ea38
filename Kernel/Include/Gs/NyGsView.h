// NyGsView: the view interface of the graphics system (a view of a device), its render modes and
// the client information a device hands to a view it creates.
//
// The runtime registers the class at start-up; the graphics system supplies views (NyGsViewImpl
// and the vectorizing views built on it). The camera and matrix queries are pure; the other
// operations answer neutral values (nothing, null, false, 0) unless a view overrides them.
// The double forms of the viewport operations round half away from zero and call the integer
// forms.
#ifndef NY_GS_VIEW_H
#define NY_GS_VIEW_H

#include "Ge/NyGeArrays.h"
#include "Gs/NyGsDevice.h"
#include "NyArray.h"

class NyDbStub;
class NyGeMatrix3d;
class NyGePoint3d;
class NyGeVector3d;
class NyGiAbstractClipBoundary;
class NyGiContext;
class NyGiDrawable;
class NyGiRasterImage;
class NyGsModel;
class NyGsSelectionReactor;
class NyRxIterator;
struct NyGiClipBoundary;

typedef NyArray<int> NyIntArray;

// What a device passes to a view it creates; flags: 0x1 a dependent view of a linked group, 0x2
// the main view of the group, 0x4 a view the device neither resizes nor invalidates on its own,
// 0x8 the local view id is the client id.
struct NyGsViewClientInfo
{
  NyInt64 clientId = -1;
  NyInt64 windowId = 0;
  NyDbStub* viewportObjectId = nullptr;
  NyRxObjectPtr contextualAttributes;
  NyUInt32 viewportFlags = 0;
};

class NyGsView : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsView);

  enum RenderMode
  {
    kBoundingBox = -1,
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6
  };
  enum Projection
  {
    kParallel = 0,
    kPerspective = 1
  };

  virtual NyGsDevice* device() const { return nullptr; }
  virtual NyGiContext* userGiContext() const { return nullptr; }
  virtual void setUserGiContext(NyGiContext* context) {}
  virtual double lineweightToDcScale() const { return 1.0; }
  virtual void setLineweightToDcScale(double scale) {}
  virtual void setLineweightEnum(int count, const NyUInt8* lineweights8,
                                 const NyUInt16* lineweights16 = nullptr)
  {
  }
  // The viewport inside the device rectangle, in normalised coordinates (0 to 1).
  virtual void setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) {}
  virtual void setViewport(const NyGsDCRect& screenRect) = 0;
  // Rounds the rectangle and calls the integer form.
  virtual void setViewport(const NyGsDCRectDouble& screenRect);
  virtual void getViewport(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const {}
  virtual void getViewport(NyGsDCRect& screenRect) const = 0;
  // The integer form on a zeroed rectangle, converted to doubles.
  virtual void getViewport(NyGsDCRectDouble& screenRect) const;
  virtual void setViewportClipRegion(int numContours, const int* numVertices,
                                     const NyGsDCPoint* vertices)
  {
  }
  virtual void setViewportClipRegion(int numContours, const int* numVertices,
                                     const NyGePoint2d* vertices)
  {
  }
  virtual void viewportClipRegion(NyIntArray& counts, NyArray<NyGsDCPoint>& vertices) const {}
  virtual void viewportClipRegion(NyIntArray& counts, NyGePoint2dArray& vertices) const {}
  // NyError(eNotImplementedYet) unless a view implements it.
  virtual void setViewport3dClipping(const NyGiClipBoundary* boundary,
                                     const NyGiAbstractClipBoundary* abstractBoundary = nullptr);
  virtual const NyGiClipBoundary*
  viewport3dClipping(const NyGiAbstractClipBoundary** abstractBoundary = nullptr) const
  {
    return nullptr;
  }
  virtual void setViewportBorderProperties(NyUInt32 color, int width) {}
  virtual void getViewportBorderProperties(NyUInt32& color, int& width) const {}
  virtual void setViewportBorderVisibility(bool visible) {}
  virtual bool isViewportBorderVisible() const { return false; }

  virtual void setView(const NyGePoint3d& position, const NyGePoint3d& target,
                       const NyGeVector3d& upVector, double fieldWidth, double fieldHeight,
                       Projection projection = kParallel)
  {
  }
  virtual NyGePoint3d position() const = 0;
  virtual NyGePoint3d target() const = 0;
  virtual NyGeVector3d upVector() const = 0;
  virtual double lensLength() const { return 50.0; }
  virtual void setLensLength(double lensLength) {}
  virtual bool isPerspective() const { return false; }
  virtual double fieldWidth() const { return 1.0; }
  virtual double fieldHeight() const { return 1.0; }
  virtual void setEnableFrontClip(bool enable) {}
  virtual bool isFrontClipped() const { return false; }
  virtual void setFrontClip(double distance) {}
  virtual double frontClip() const { return 0.0; }
  virtual void setEnableBackClip(bool enable) {}
  virtual bool isBackClipped() const { return false; }
  virtual void setBackClip(double distance) {}
  virtual double backClip() const { return 0.0; }
  virtual NyGeMatrix3d viewingMatrix() const = 0;
  virtual NyGeMatrix3d projectionMatrix() const = 0;
  virtual NyGeMatrix3d screenMatrix() const = 0;
  virtual NyGeMatrix3d worldToDeviceMatrix() const = 0;
  virtual NyGeMatrix3d objectToDeviceMatrix() const = 0;
  virtual void setMode(RenderMode mode) {}
  virtual RenderMode mode() const { return k2DOptimized; }

  virtual bool addRootDrawable(NyGiDrawable* drawable, NyGsModel* model) { return false; }
  virtual int rootDrawableCount() const { return 0; }
  virtual NyDbStub* rootDrawableIdAt(int index, NySmartPtr<NyGsModel>* modelOut = nullptr) const
  {
    return nullptr;
  }
  virtual NySmartPtr<NyGiDrawable> rootDrawableAt(int index,
                                                  NySmartPtr<NyGsModel>* modelOut = nullptr) const;
  virtual bool eraseRootDrawable(NyGiDrawable* drawable) { return false; }
  virtual void eraseAllRootDrawables() {}
  virtual NyGsModel* modelOfDrawable(NyGiDrawable* drawable) const { return nullptr; }
  virtual NyArray<NyGsModel*> modelsOfView() const;

  virtual void invalidate() {}
  virtual void invalidate(const NyGsDCRect& rect) {}
  virtual bool isValid() const { return false; }
  virtual void update() {}
  virtual void beginInteractivity(double frameRateInHz) {}
  virtual bool isInInteractivity() const { return false; }
  virtual double interactivityFrameRate() const { return 1.0; }
  virtual void endInteractivity() {}
  virtual void flush() {}
  virtual void hide() {}
  virtual void show() {}
  virtual bool isVisible() { return true; }
  virtual void freezeLayer(NyDbStub* layerId) {}
  virtual void thawLayer(NyDbStub* layerId) {}
  virtual void clearFrozenLayers() {}
  virtual void invalidateCachedViewGeometry() {}
  virtual void select(const NyGsDCPoint* points, int numPoints, NyGsSelectionReactor* reactor,
                      int selectionMode)
  {
  }

  virtual void dolly(const NyGeVector3d& vector) {}
  virtual void dolly(double x, double y, double z) {}
  virtual void roll(double angle) {}
  virtual void orbit(double xAngle, double yAngle) {}
  virtual void zoom(double factor) {}
  virtual void pan(double xAngle, double yAngle) {}
  virtual void zoomExtents(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint) {}
  virtual void zoomWindow(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) {}
  virtual bool pointInView(const NyGePoint3d& point) const { return false; }
  virtual bool extentsInView(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint) const
  {
    return false;
  }
  virtual NySmartPtr<NyGsView> cloneView(bool cloneViewParameters = true,
                                         bool cloneGeometry = false);
  virtual void viewParameters(NyGsView* destination) const {}
  virtual bool exceededBounds() { return false; }
  virtual void enableStereo(bool enable) {}
  virtual bool isStereoEnabled() const { return false; }
  virtual void setStereoParameters(double magnitude, double parallax) {}
  virtual void getStereoParameters(double& magnitude, double& parallax) const {}
  virtual void initLights(NyRxIterator* lightsIterator) {}
  virtual void setLinetypeScaleMultiplier(double scale) {}
  virtual double linetypeScaleMultiplier() const { return 1.0; }
  virtual void setAlternateLinetypeScaleMultiplier(double scale) {}
  virtual double alternateLinetypeScaleMultiplier() const { return 1.0; }
  // The defaults of NyGsViewClientInfo unless a view keeps its own.
  virtual void clientViewInfo(NyGsViewClientInfo& info) const { info = NyGsViewClientInfo(); }
  // 0, 1 or 2.
  virtual void setClearColor(int choice) {}
  virtual bool pointInViewport(const NyGePoint2d& screenPoint) const { return false; }
  virtual void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixelArea,
                                        bool includePerspective = true) const
  {
  }
  virtual void setBackground(NyDbStub* backgroundId) {}
  virtual NyDbStub* background() const { return nullptr; }
  virtual void setVisualStyle(NyDbStub* visualStyleId) {}
  virtual NyDbStub* visualStyle() const { return nullptr; }
  virtual void enableDefaultLighting(bool enable, int lightingType = 1) {}
  // NyError(eNotImplementedYet) unless a view takes snapshots.
  virtual void getSnapShot(NySmartPtr<NyGiRasterImage>& image, const NyGsDCRect& region);
  virtual void setDisplaySetting(int setting) {}
  virtual int displaySetting() const { return 3; }
  virtual void setDisplayFlag(bool on) {}
  virtual bool displayFlag() const { return true; }
};

typedef NySmartPtr<NyGsView> NyGsViewPtr;

#endif

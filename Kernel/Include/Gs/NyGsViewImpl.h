// NyGsViewImpl: the base implementation of every view: camera, viewport and device rectangle,
// clipping, lineweights, frozen layers, render mode, the root drawables with their models, the
// per-overlay data (matrix caches, scene extents, dirty rectangles), the view matrices and the
// camera navigation. It draws nothing itself: the vectorizing view derived from it does.
//
// Eye coordinates have their origin at the target and their z axis towards the camera;
// normalised device coordinates span the device rectangle from 0 to 1, depth 0 at the front and
// 1 at the back. Matrices are computed lazily and cached on the view and per overlay.
#ifndef NY_GS_VIEW_IMPL_H
#define NY_GS_VIEW_IMPL_H

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Gi/NyGiClipBoundary.h"
#include "Gi/NyGiDrawable.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsOverlayDataContainer.h"
#include "Gs/NyGsView.h"
#include "NyMutex.h"

#include <memory>

class NyGeBoundBlock3d;
class NyGiAbstractClipBoundary;
class NyGiPathNode;
class NyGsBaseModel;
class NyGsBaseVectorizeDevice;
class NyGsModule;
class NyGsNode;

class NyGsViewImpl : public NyGsView
{
public:
  NY_DECLARE_MEMBERS(NyGsViewImpl);

  // Bits of m_viewFlags.
  enum ViewFlags : NyUInt32
  {
    kInvalid = 0x1,
    kRegenPending = 0x2,
    kBorderVisible = 0x4,
    kFrontClip = 0x8,
    kBackClip = 0x10,
    kPerspectiveFlag = 0x20,
    kHidden = 0x40,
    kClearColor0 = 0x80,
    kClearColor1 = 0x100,
    kEyeToWorldCached = 0x200,
    kWorldToEyeCached = 0x400,
    kViewStateOption = 0x800,
    kSelecting = 0x1000,
    kCullingCoversView = 0x2000,
    kWireframeCompat = 0x4000,
    kHiddenLineCompat = 0x8000,
    kPlotTransparency = 0x10000,
    kPreviewSync = 0x20000,
    kDefaultLighting = 0x40000,
    kDisplayFlag = 0x80000,
    kExtentsOption = 0x100000
  };

  // The per-overlay record: flags 0x1 world-to-device cached, 0x2 depth range not taken from the
  // scene, 0x4 eye-to-screen cached.
  struct GsViewOverlayData
  {
    NyUInt32 m_flags = 0;
    NyGeMatrix3d m_worldToDevice;
    NyGeMatrix3d m_eyeToScreen;
    double m_eyeToScreenFront = 0.0, m_eyeToScreenBack = 0.0;
    double m_worldToDeviceFront = 0.0, m_worldToDeviceBack = 0.0;
    NyGeExtents3d m_extents;
    NyGeExtents3d m_extents2;
    NyArray<NyGsDCRect> m_rects;
  };

  // One root drawable: its id when persistent, else the drawable itself; its model and cached
  // root node; extents and lineweight that other parts record for it.
  struct RootDrawableHolder
  {
    NyDbStub* m_drawableId = nullptr;
    NySmartPtr<NyGiDrawable> m_pDrawable;
    NySmartPtr<NyGsModel> m_pModel;
    NyGsNode* m_pRootNode = nullptr;
    NySmartPtr<NyRxObject> m_pMetafile;
    NyGeExtents3d m_extents;
    NyUInt32 m_lineweight = 0;
  };

  NyGsViewImpl();
  ~NyGsViewImpl() override;

  // NyGsView
  NyGsDevice* device() const override;
  double lineweightToDcScale() const override { return m_lineweightToDcScale; }
  void setLineweightToDcScale(double scale) override;
  void setLineweightEnum(int count, const NyUInt8* lineweights8,
                         const NyUInt16* lineweights16 = nullptr) override;
  void setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) override;
  void setViewport(const NyGsDCRect& screenRect) override;
  void setViewport(const NyGsDCRectDouble& screenRect) override;
  void getViewport(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const override;
  void getViewport(NyGsDCRect& screenRect) const override;
  void getViewport(NyGsDCRectDouble& screenRect) const override;
  void setViewportClipRegion(int numContours, const int* numVertices,
                             const NyGsDCPoint* vertices) override;
  void setViewportClipRegion(int numContours, const int* numVertices,
                             const NyGePoint2d* vertices) override;
  void viewportClipRegion(NyIntArray& counts, NyArray<NyGsDCPoint>& vertices) const override;
  void viewportClipRegion(NyIntArray& counts, NyGePoint2dArray& vertices) const override;
  void setViewport3dClipping(const NyGiClipBoundary* boundary,
                             const NyGiAbstractClipBoundary* abstractBoundary = nullptr) override;
  const NyGiClipBoundary*
  viewport3dClipping(const NyGiAbstractClipBoundary** abstractBoundary = nullptr) const override;
  void setViewportBorderProperties(NyUInt32 color, int width) override;
  void getViewportBorderProperties(NyUInt32& color, int& width) const override;
  void setViewportBorderVisibility(bool visible) override;
  bool isViewportBorderVisible() const override;

  void setView(const NyGePoint3d& position, const NyGePoint3d& target, const NyGeVector3d& upVector,
               double fieldWidth, double fieldHeight, Projection projection = kParallel) override;
  NyGePoint3d position() const override { return m_position; }
  NyGePoint3d target() const override { return m_target; }
  NyGeVector3d upVector() const override { return m_upVector; }
  double lensLength() const override { return m_lensLength; }
  void setLensLength(double lensLength) override;
  bool isPerspective() const override { return (m_viewFlags & kPerspectiveFlag) != 0; }
  double fieldWidth() const override;
  double fieldHeight() const override;
  void setEnableFrontClip(bool enable) override;
  bool isFrontClipped() const override { return (m_viewFlags & kFrontClip) != 0; }
  void setFrontClip(double distance) override;
  double frontClip() const override { return m_frontClip; }
  void setEnableBackClip(bool enable) override;
  bool isBackClipped() const override { return (m_viewFlags & kBackClip) != 0; }
  void setBackClip(double distance) override;
  double backClip() const override { return m_backClip; }
  NyGeMatrix3d viewingMatrix() const override;
  NyGeMatrix3d projectionMatrix() const override;
  NyGeMatrix3d screenMatrix() const override;
  NyGeMatrix3d worldToDeviceMatrix() const override;
  NyGeMatrix3d objectToDeviceMatrix() const override;
  void setMode(RenderMode mode) override;
  RenderMode mode() const override { return m_renderMode; }

  bool addRootDrawable(NyGiDrawable* drawable, NyGsModel* model) override;
  int rootDrawableCount() const override;
  NyDbStub* rootDrawableIdAt(int index, NySmartPtr<NyGsModel>* modelOut = nullptr) const override;
  NySmartPtr<NyGiDrawable> rootDrawableAt(int index,
                                          NySmartPtr<NyGsModel>* modelOut = nullptr) const override;
  bool eraseRootDrawable(NyGiDrawable* drawable) override;
  void eraseAllRootDrawables() override;
  NyGsModel* modelOfDrawable(NyGiDrawable* drawable) const override;
  NyArray<NyGsModel*> modelsOfView() const override;

  void invalidate() override;
  void invalidate(const NyGsDCRect& rect) override;
  bool isValid() const override;
  void beginInteractivity(double frameRateInHz) override;
  bool isInInteractivity() const override { return m_interactive; }
  double interactivityFrameRate() const override { return m_frameRate; }
  void endInteractivity() override { m_interactive = false; }
  void hide() override { m_viewFlags |= kHidden; }
  void show() override { m_viewFlags &= ~kHidden; }
  bool isVisible() override { return (m_viewFlags & kHidden) == 0; }
  void freezeLayer(NyDbStub* layerId) override;
  void thawLayer(NyDbStub* layerId) override;
  void clearFrozenLayers() override;
  void invalidateCachedViewGeometry() override;
  void select(const NyGsDCPoint* points, int numPoints, NyGsSelectionReactor* reactor,
              int selectionMode) override;

  void dolly(const NyGeVector3d& vector) override;
  void dolly(double x, double y, double z) override;
  void roll(double angle) override;
  void orbit(double xAngle, double yAngle) override;
  void zoom(double factor) override;
  void pan(double xAngle, double yAngle) override;
  void zoomExtents(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint) override;
  void zoomWindow(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) override;
  bool pointInView(const NyGePoint3d& point) const override;
  bool extentsInView(const NyGePoint3d& minPoint, const NyGePoint3d& maxPoint) const override;
  NySmartPtr<NyGsView> cloneView(bool cloneViewParameters = true,
                                 bool cloneGeometry = false) override;
  void viewParameters(NyGsView* destination) const override;
  void setLinetypeScaleMultiplier(double scale) override;
  double linetypeScaleMultiplier() const override { return m_linetypeScaleMultiplier; }
  void setAlternateLinetypeScaleMultiplier(double scale) override;
  double alternateLinetypeScaleMultiplier() const override { return m_altLinetypeScaleMultiplier; }
  void clientViewInfo(NyGsViewClientInfo& info) const override;
  void setClearColor(int choice) override;
  bool pointInViewport(const NyGePoint2d& screenPoint) const override;
  void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixelArea,
                                bool includePerspective = true) const override;
  void setBackground(NyDbStub* backgroundId) override;
  NyDbStub* background() const override { return m_background; }
  void setVisualStyle(NyDbStub* visualStyleId) override;
  NyDbStub* visualStyle() const override { return m_visualStyle; }
  void enableDefaultLighting(bool enable, int lightingType = 1) override;
  void setDisplaySetting(int setting) override;
  int displaySetting() const override { return m_displaySetting; }
  void setDisplayFlag(bool on) override;
  bool displayFlag() const override { return (m_viewFlags & kDisplayFlag) != 0; }

  // Added operations.
  virtual void init(NyGsBaseVectorizeDevice* device, const NyGsViewClientInfo* info = nullptr,
                    bool enableLayerVisibilityPerView = false);
  virtual bool viewExtents(NyGeBoundBlock3d& extents) const { return false; }
  virtual void select(const NyGePoint2d* points, int numPoints, NyGsSelectionReactor* reactor,
                      int selectionMode)
  {
  }
  virtual void clearLinetypeCache() {}
  virtual bool supportsWireframeCompatibility() const { return false; }
  virtual bool isWireframeCompatibility() const { return (m_viewFlags & kWireframeCompat) != 0; }
  virtual void setWireframeCompatibility(bool on);
  virtual bool supportsHiddenLineCompatibility() const { return true; }
  virtual bool isHiddenLineCompatibility() const { return (m_viewFlags & kHiddenLineCompat) != 0; }
  virtual void setHiddenLineCompatibility(bool on);
  virtual bool plotsTransparency() const { return (m_viewFlags & kPlotTransparency) != 0; }
  virtual void setPlotsTransparency(bool on);
  virtual void invalidateRegion(const NyGeExtents3d& extents, NyGsModel* model,
                                NyUInt32 lineweight);
  virtual int renderModeClass() const { return m_renderModeClass; }
  virtual double deviation(int type, const NyGePoint3d& point, bool recompute) const;
  virtual bool allModelsCurrent() const;
  virtual bool sceneDepthRange(double& front, double& back, NyUInt32 overlay) const;
  bool sceneDepthRange(double& front, double& back) const
  {
    return sceneDepthRange(front, back, 0);
  }
  virtual bool depthRangeLimits(double& backLimit, double& frontLimit) const { return false; }
  virtual void syncViewPropsToModels(bool commit);
  virtual void onModelAttached(NyGsModel* model);
  virtual void onModelDetached(NyGsModel* model);
  virtual int regionMargin() const { return 0; }
  virtual void clearModelInvalidMarks();
  virtual void commitFrozenLayers();
  virtual void updateCullingVolume();
  virtual const NyArray<NyDbStub*>& frozenLayersDiff() const { return m_frozenLayersDiff; }
  // The two phases of a device's update pass; the vectorizing view implements them.
  virtual void runGeometryPass() {}
  virtual void runDisplayPass() {}

  // Matrices and projection.
  int deviceRotation() const;
  double viewportAspect() const;
  void actualFieldSize(double& width, double& height) const;
  double focalLength() const;
  NyGePoint3d perspectiveEyePoint() const;
  NyGeVector3d eyeVector() const { return m_eyeDirection; }
  NyGeVector3d xVector() const { return m_xDirection; }
  NyGeMatrix3d eyeToWorldMatrix() const;
  NyGeMatrix3d projectionMatrixFor(NyUInt32 flags, double front, double back) const;
  NyGeMatrix3d screenMatrixFor() const;
  NyGeMatrix3d eyeToScreenMatrix(NyUInt32 overlay, double front, double back) const;
  NyGeMatrix3d worldToDeviceFor(NyUInt32 overlay) const;
  NyGeMatrix3d perspectiveMatrix() const;
  bool doPerspective(NyGePoint3d& point) const;
  bool doInversePerspective(NyGePoint3d& point) const;
  void viewRectInEye(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const;
  void viewportDeviceCorners(NyGePoint2d& first, NyGePoint2d& second) const;
  void viewportDcCorners(NyGsDCPoint& first, NyGsDCPoint& second) const;
  NyGsDCRect viewportDcRect() const;
  void depthRange(double& front, double& back, NyUInt32 overlay, NyUInt32 flags) const;
  double linetypeGenerationCriteria() const;
  double computeDeviation(int type, const NyGePoint3d& point) const;
  void updateDeviationCache();
  const double* deviationCache() const { return m_deviationCache; }
  // The overlay of the model, or -1 when the extents lie behind a perspective camera.
  int extentsToDcRect(NyGsDCRect& rect, const NyGeExtents3d& extents, NyGsModel* model,
                      NyUInt32 lineweight) const;
  void setProjectionCentreOffset(double x, double y);
  void setDeviceAxisInversion(bool xInverted, bool yInverted);
  static const NyGeMatrix3d& rotationMatrix(int rotation);

  // Settings.
  int lineweightToPixels(NyUInt32 lineweight) const;
  // The lineweight tables and scale as stored, for a vectorizer that changes them for the
  // duration of a drawing (no invalidation).
  NyArray<NyUInt8>& lineweightTable8() { return m_lineweights8; }
  NyArray<NyUInt16>& lineweightTable16() { return m_lineweights16; }
  double& lineweightScaleValue() { return m_lineweightToDcScale; }
  double millimetresToPixels(double width) const { return width * m_lineweightToDcScale * 100.0; }
  bool isLayerVisible(NyDbStub* layerId) const;
  int clearColor() const;
  bool isViewIdInUse(NyUInt32 id) const;

  // Invalidation and overlays.
  void invalidateOverlayRect(NyUInt32 overlay, const NyGsDCRect& rect, const NyGsDCRect& viewRect);
  bool isViewOnDevice() const;
  NyArray<NyGsDCRect> invalidRectsOf(NyUInt32 overlay) const;
  void overlayInvalidateMatrices() const;
  void setOverlayExtents(NyUInt32 overlayOrMask, const NyGeExtents3d& extents, bool add,
                         bool alsoSecond);
  NyGeExtents3d overlayExtents(NyUInt32 overlayOrMask, bool second = false) const;
  void clearOverlayRects(NyUInt32 mask);
  bool hasOverlayRects(NyUInt32 mask) const;
  void setOverlayDepthFromScene(NyUInt32 overlay, bool on);
  NyGsOverlayDataContainer<GsViewOverlayData>& overlays() { return m_overlayData; }
  const NyGsOverlayDataContainer<GsViewOverlayData>& overlays() const { return m_overlayData; }

  // Root drawables.
  NySmartPtr<NyGiDrawable> drawableOf(const RootDrawableHolder& holder) const;
  NyGsNode* rootNodeOf(RootDrawableHolder& holder);
  void invalidateRootModels(NyUInt32 mask);
  void invalidatePathRegion(const NyGiPathNode* path);
  NyArray<RootDrawableHolder>& rootDrawables() { return m_rootDrawables; }
  const NyArray<RootDrawableHolder>& rootDrawables() const { return m_rootDrawables; }
  int modelRootCount() const { return m_modelRoots; }
  void setModelRootCount(int count) { m_modelRoots = count; }
  NyUInt32 viewIndexIn(NyGsBaseModel* model) const;

  // Plain state.
  NyGsBaseVectorizeDevice* baseDevice() const { return liveDevice(); }
  NyUInt32 viewFlags() const { return m_viewFlags; }
  void setViewFlags(NyUInt32 flags) { m_viewFlags = flags; }
  NyUInt32 clientFlags() const { return m_clientInfo.viewportFlags; }
  void setClientFlags(NyUInt32 flags) { m_clientInfo.viewportFlags = flags; }
  NyGsViewClientInfo& clientInfo() { return m_clientInfo; }
  NyUInt32 localViewId() const { return m_localViewId; }
  NyGsModule* module() const { return m_pModule.get(); }
  void setModule(NyGsModule* module);
  const NyArray<NyDbStub*>& frozenLayers() const { return m_frozenLayers; }
  const NyArray<NyDbStub*>& pendingFrozenLayers() const { return m_pendingFrozenLayers; }
  bool hasCullingVolume() const { return false; }

protected:
  // The eye-to-world and world-to-eye caches and the culling volume follow a camera change.
  void onViewChanged();
  void notifyToBeChanged();
  void notifyWasChanged();
  NyGsDCRectDouble deviceRect() const { return m_deviceRect; }
  void giveBackViewId();
  void dropViewReference(NyGsNode* node);

  NyArray<NyDbStub*> m_frozenLayers;
  NySmartPtr<NyGsModule> m_pModule;
  NyArray<NyDbStub*> m_frozenLayersDiff;
  NyUInt32 m_viewFlags;
  NyUInt32 m_borderColor = 0;
  int m_borderWidth = 0;
  double m_frontClip = 1.0;
  double m_backClip = 0.0;
  bool m_xInverted = false;
  bool m_yInverted = true;
  NyGsDCRectDouble m_deviceRect;
  NyGePoint2d m_lowerLeft;
  NyGePoint2d m_upperRight;
  double m_fieldWidth = 1.0;
  double m_fieldHeight = 1.0;
  double m_lensLength = 50.0;
  double m_eyeDistance = 1.0;
  NyGePoint3d m_position;
  NyGePoint3d m_target;
  NyGeVector3d m_upVector;
  NyGeVector3d m_eyeDirection;
  NyGeVector3d m_xDirection;
  double m_centreOffsetX = 0.0;
  double m_centreOffsetY = 0.0;
  mutable NyGeMatrix3d m_eyeToWorld;
  mutable NyGeMatrix3d m_worldToEye;
  NyIntArray m_clipCounts;
  NyGePoint2dArray m_clipVertices;
  double m_linetypeScaleMultiplier = 1.0;
  double m_altLinetypeScaleMultiplier = 1.0;
  double m_lineweightToDcScale = 1.0;
  NyArray<NyUInt8> m_lineweights8;
  NyArray<NyUInt16> m_lineweights16;
  // The stored 3D clip boundary, shared between a view and its copies.
  struct ClipHolder
  {
    NyGiClipBoundary m_boundary;
    std::unique_ptr<NyGiAbstractClipBoundary> m_pAbstract;
    ~ClipHolder();
  };
  std::shared_ptr<ClipHolder> m_pClipBoundary;
  double m_deviationCache[5] = {0, 0, 0, 0, 0};
  int m_modelRoots = 0;
  mutable NyMutex m_viewLock;
  NyDbStub* m_background = nullptr;
  NyDbStub* m_visualStyle = nullptr;
  int m_defaultLightingType = 1;
  int m_displaySetting = 3;
  mutable NyGsOverlayDataContainer<GsViewOverlayData> m_overlayData;
  // The device, through its self reference: a view that outlives its device sees none.
  NySmartPtr<NyGsDeviceSelfReference> m_pDeviceRef;
  NyGsBaseVectorizeDevice* liveDevice() const
  {
    return m_pDeviceRef ? m_pDeviceRef->device() : nullptr;
  }
  NyGsViewClientInfo m_clientInfo;
  NyUInt32 m_localViewId = 0;
  mutable NyGsBaseModel* m_pCachedModel = nullptr;
  mutable NyUInt32 m_cachedModelIndex = 0;
  int m_renderModeClass = 2;
  RenderMode m_renderMode = k2DOptimized;
  NyArray<RootDrawableHolder> m_rootDrawables;
  NyArray<NyDbStub*> m_pendingFrozenLayers;
  bool m_interactive = false;
  double m_frameRate = 1.0;

private:
  bool changeMode(RenderMode mode);
};

typedef NySmartPtr<NyGsViewImpl> NyGsViewImplPtr;

#endif

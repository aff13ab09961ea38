// NyGiBaseVectorizerImpl: the vectorizer of one view: the graphics interface's base vectorizer
// joined with the viewport a drawable asks about its view.
//
// Every view-dependent answer is taken from the bound view and raises a bit of the dependency
// word (m_viewDependencyFlags), which tells the graphics cache which view changes make a
// drawable's graphics stale. The object-to-device matrix is cached while drawing flag 0x20000
// is set.
#ifndef NY_GI_BASE_VECTORIZER_IMPL_H
#define NY_GI_BASE_VECTORIZER_IMPL_H

#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiConveyorEmbranchment.h"
#include "Gi/NyGiViewport.h"
#include "NyPsPlotStyleServices.h"

class NyGsViewImpl;

// A lineweight override that a drawable pushes around part of its graphics: flags 0x1 a scale is
// given, 0x2 end and join styles are given.
struct NyGiLineweightOverride
{
  NyUInt32 overrideFlags = 0;
  double scale = 1.0;
  double pixelWidth = 1.0; // the scale in pixels: scale times the pixels per unit at the origin
  NyInt32 endStyle = 2;
  NyInt32 joinStyle = 2;
};

class NyGiBaseVectorizerImpl : public NyGiViewport, public NyGiBaseVectorizer
{
public:
  // Bits of m_viewDependencyFlags.
  enum ViewDependency : NyUInt32
  {
    kDepViewportId = 0x1,
    kDepRegenType = 0x2,
    kDepFill = 0x4,
    kDepTransforms = 0x8,
    kDepPerspective = 0x10,
    kDepDeviation = 0x40, // shifted left by the deviation type
    kDepCameraLocation = 0x800,
    kDepCameraTarget = 0x1000,
    kDepCameraUp = 0x2000,
    kDepViewDirection = 0x4000,
    kDepPixels = 0x8000,
    kDepClipping = 0x10000,
    kDepLayerVisibility = 0x20000,
    kDepModelTransform = 0x200000,
    kDepInfiniteLines = 0x400000
  };
  // Bits of the drawing-flags word that this class reads or writes.
  enum DrawFlags : NyUInt32
  {
    kObjectToDeviceValid = 0x20000
  };

  NyGiBaseVectorizerImpl();
  ~NyGiBaseVectorizerImpl() override;

  // NyRxObject: the two faces share one object.
  NyRxObject* queryX(const NyRxClass* protocolClass) const override;
  NyRxClass* isA() const override;
  using NyGiBaseVectorizer::operator new;
  using NyGiBaseVectorizer::operator delete;

  // NyGiViewport, answered from the bound view.
  NyGeMatrix3d getModelToEyeTransform() const override;
  NyGeMatrix3d getEyeToModelTransform() const override;
  NyGeMatrix3d getWorldToEyeTransform() const override;
  NyGeMatrix3d getEyeToWorldTransform() const override;
  bool isPerspective() const override;
  bool doPerspective(NyGePoint3d& point) const override;
  bool doInversePerspective(NyGePoint3d& point) const override;
  void getNumPixelsInUnitSquare(const NyGePoint3d& point, NyGePoint2d& pixelArea,
                                bool includePerspective = true) const override;
  NyGePoint3d getCameraLocation() const override;
  NyGePoint3d getCameraTarget() const override;
  NyGeVector3d getCameraUpVector() const override;
  NyGeVector3d viewDir() const override;
  NyInt32 viewportId() const override;
  NyInt32 acadWindowId() const override;
  void getViewportDcCorners(NyGePoint2d& lowerLeft, NyGePoint2d& upperRight) const override;
  bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double& front,
                                 double& back) const override;
  double linetypeScaleMultiplier() const override;
  double linetypeGenerationCriteria() const override;
  bool layerVisible(NyDbStub* layerId) const override;

  // The drawing faces.
  NyGiViewport& viewport() const override;
  NyGiRegenType regenType() const override;
  double deviation(int kind, const NyGePoint3d& point) const override;
  const NyGsView* gsView() const override;
  bool isLayerVisible(NyDbStub* layerId) const override;
  void pushModelTransform(const NyGeMatrix3d& xform) override;
  void pushModelTransform(const NyGeVector3d& normal) override;
  void popModelTransform() override;
  void xline(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void ray(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void beginViewVectorization() override;
  void endViewVectorization() override;

  // Plot styles: the record of the current effective traits, and a copy with the colour,
  // lineweight and fill a device finally draws with.
  const NyPsPlotStyleData& effectivePlotStyle();
  const NyPsPlotStyleData& renderedPlotStyle();
  // The colour of an index (red in the low byte) from the device's logical palette.
  NyUInt32 plotGeneratorColor(NyUInt16 index) const;
  const NyUInt32* paletteColors(int* count = nullptr) const;
  int renderMode() const;
  // The pen table: white at 2, a 6x6x6 colour cube from 10, 20 greys from 226, else black.
  static NyUInt32 penColor(NyUInt16 index);
  // Resolves by-block and by-layer values, then turns pen colours and colours without a method
  // into what devices draw.
  void affectTraits(const NyGiSubEntityTraitsData* byBlock,
                    NyGiSubEntityTraitsData& traits) override;

  // Lineweight overrides: a stack whose top inherits what it lacks from the records below.
  bool setLineweightOverride(const NyGiLineweightOverride* record);
  void popLineweightOverride();
  const NyGiLineweightOverride* currentLineweightOverride() const;
  double overrideLineweight(bool useScale, double value) const;
  NyInt64 overrideLineweightPixels(NyInt32 lineweight) const;
  virtual void applyLineweightOverride(const NyGiLineweightOverride& record);

  virtual void bindToView(NyGsViewImpl* view);
  NyGsViewImpl* boundView() const { return m_pView; }
  // The view's world-to-device matrix times the current model-to-world matrix, cached.
  virtual NyGeMatrix3d objectToDeviceMatrix();
  // The branch point after the conveyor: its first output feeds the device, its second output
  // an extents accumulator or another secondary consumer.
  NyGiConveyorOutput& deviceOutput() { return m_pEmbranchment->output(); }
  NyGiConveyorOutput& secondaryOutput() { return m_pEmbranchment->secondOutput(); }
  NyGeMatrix3d modelToWorldTransform() const;
  NyGeMatrix3d worldToModelTransform() const;
  void updateXform();

  NyUInt32 viewDependencyFlags() const { return m_viewDependencyFlags; }
  void setViewDependencyFlags(NyUInt32 flags) { m_viewDependencyFlags = flags; }
  NyUInt32 drawPhase() const { return m_drawPhase; }
  void setDrawPhase(NyUInt32 phase) { m_drawPhase = phase; }
  NyUInt32 viewState() const { return m_viewState; }
  NyUInt32 drawingFlags() const { return m_drawingFlags; }
  void setDrawingFlags(NyUInt32 bits, bool on)
  {
    m_drawingFlags = on ? (m_drawingFlags | bits) : (m_drawingFlags & ~bits);
  }

protected:
  void raise(NyUInt32 bits) const { m_viewDependencyFlags |= bits; }

  mutable NyUInt32 m_viewDependencyFlags = 0;
  NyUInt32 m_traitsDependencyFlags = 0;
  NyUInt32 m_implFlags = 0;
  NyGeVector3d m_fillPlaneNormal;
  NyUInt32 m_plotStyleMode = 0;
  NyUInt32 m_viewState = 3;
  NyUInt32 m_drawPhase = 0;
  NyUInt32 m_drawingFlags = 0;
  NyGsViewImpl* m_pView = nullptr;
  NyGeMatrix3d m_objectToDevice;
  NyGiConveyorEmbranchmentPtr m_pEmbranchment;
  NyPsPlotStyleData m_plotStyleData;
  NyPsPlotStyleData m_renderedPlotStyle;
  NyArray<NyGiLineweightOverride> m_lineweightOverrides;
  int m_lastColorIndex = -1;
  NyDbStub* m_lastPlotStyleId = nullptr;
};

#endif

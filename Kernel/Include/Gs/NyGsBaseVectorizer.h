// NyGsBaseVectorizer: the vectorizer a vectorizing view lends for its passes: the update and
// display passes over the view's root drawables, the extents pass, the viewport frame, the
// drawing entry with its error reporting, regeneration abort, deviation and dragging taken from
// the device's properties, and the hooks through which a device view receives metafiles and
// lights.
//
// It is always the second part of an object whose first part is the view (GsBaseInclude.h).
// Root drawables of a graphics model (NyGsBaseModel) are drawn through their cache nodes, the
// others directly. Extents are
// measured by drawing into an extents accumulator on the secondary output, in world coordinates
// with the device output muted; the view keeps them per overlay in eye coordinates.
#ifndef NY_GS_BASE_VECTORIZER_H
#define NY_GS_BASE_VECTORIZER_H

#include "Gi/NyGiExtAccum.h"
#include "Gs/NyGiBaseVectorizerImpl.h"

class NyError;
class NyGeBoundBlock3d;
class NyGsBaseModel;
class NyGsBaseVectorizeView;
class NyGsEntityNode;
class NyGsModel;
class NyPerfTimer;

class NyGsBaseVectorizer : public NyGiBaseVectorizerImpl
{
public:
  // Bits of the drawing-flags word used here.
  enum GsDrawFlags : NyUInt32
  {
    kFrame = 0xc,
    kRecording = 0x400,
    kNoAbort = 0x1000,
    kOutputMuted = 0x8000
  };
  // Bits of m_implFlags used here.
  enum GsImplFlags : NyUInt32
  {
    kFrameTimeExceeded = 0x10,
    kFrameTimed = 0x20,
    kDeviationSet = 0x100
  };

  NyGsBaseVectorizer();
  ~NyGsBaseVectorizer() override;

  void bindToView(NyGsViewImpl* view) override;
  NyGsBaseVectorizeView* view() const;
  void beginViewVectorization() override;
  void endViewVectorization() override;
  double deviation(int kind, const NyGePoint3d& point) const override;
  bool regenAbort() const override;
  bool isDragging() const override;
  NyGeMatrix3d objectToDeviceMatrix() override;

  // Passes over the view's root drawables.
  virtual void beginDisplay() {}
  // Draws every root drawable of the view.
  virtual void display(bool update);
  // Mode 1 regenerates, mode 0 measures; records the extents per root drawable and overlay and
  // answers whether regeneration was aborted.
  virtual bool updateGeometry(int mode);
  virtual void updateAndDisplay();
  virtual void drawViewportFrame();
  bool viewExtents(NyGeBoundBlock3d& extents);

  // The drawing entry: the drawable's world draw (and viewport draw); an NyError raised by the
  // drawable goes to reportDrawError, any other exception as "Unknown error".
  bool doDraw(NyUInt32 flags, const NyGiDrawable* drawable) override;
  // While a root of a graphics cache is drawn, the root and every drawable with an id inside it
  // set their attributes and draw through their cache nodes.
  NyUInt32 setAttributesFor(const NyGiDrawable* drawable) override;
  // Throws the error again; devices that carry on after a bad drawable override it.
  virtual void reportDrawError(NyDbStub* drawableId, const NyError& error);

  // Geometry only for selection (selection geometry, selection flags) does not reach the device.
  void beforePrimitive() override;
  // Gives the device output its destination back when the traits had muted it.
  void unmuteDeviceOutput();

  // Output transforms: a stack whose entries are the products of the pushed matrices; the top
  // is the block transform (the identity on an empty stack).
  virtual const NyArray<NyGeMatrix3d>& pushOutputTransform(const NyGeMatrix3d& xform);
  virtual void popOutputTransform();
  virtual NyGeMatrix3d blockTransform() const;
  // A selection marker's transform (null removes it): an output transform while a metafile is
  // played, a model transform otherwise.
  virtual void setMarkerTransform(const NyGeMatrix3d* xform);
  void setPlayMode(NyInt32 mode) { m_playMode = mode; }
  // Bits 0x10, 0x20, 0x40: fading of locked layers, referenced drawings and references being
  // edited is on; bytes 1, 2 and 3 hold their percentages (none while plotting).
  NyUInt32 fadeFlags() const { return m_fadeFlags; }

  virtual void setRenderType(NyUInt32 renderType) { m_renderType = renderType; }
  virtual void setOverlay(NyUInt32 overlay);
  void setCurrentModelRenderType(NyGsModel* model);
  NyUInt32 renderType() const { return m_renderType; }
  NyUInt32 overlay() const { return m_overlay; }
  bool isFrameTimeExceeded() const;
  void setFrameTimeExceeded(bool exceeded);

  NyUInt32 m_threadIndex = 0;

protected:
  // Draws a root drawable: through the cache when the model is a graphics cache, else directly.
  bool drawRoot(const NySmartPtr<NyGiDrawable>& drawable, NyGsModel* model);
  // The cache node through which a drawable is drawn (null outside a graphics cache's root).
  NyGsEntityNode* cacheNodeFor(const NyGiDrawable* drawable);
  NyGsBaseModel* m_pCacheModel = nullptr;

  NyUInt32 m_renderType = 0;
  NyUInt32 m_overlay = 0;
  double m_deviation = -1.0;
  double m_frameTimeLimit = 1.0;
  NyPerfTimer* m_pFrameTimer = nullptr;
  NyGsBaseModel* m_pModel = nullptr;
  NyGiExtAccumPtr m_pExtAccum;
  NyArray<NyGeMatrix3d> m_outputTransforms;
  NyInt32 m_playMode = 0;
  NyUInt32 m_fadeFlags = 0;
  NyUInt32 m_drawableFilter = 0;
  NyGiConveyorGeometry* m_pSavedOutput = nullptr;
};

#endif

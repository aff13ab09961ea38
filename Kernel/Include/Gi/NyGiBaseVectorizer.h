// NyGiWorldDrawImpl and NyGiBaseVectorizer: the drawing context every drawable draws into when
// it must be turned into primitives (explode, extents, views of output devices).
//
// NyGiWorldDrawImpl is the plain world draw: it stores every trait a drawable sets in one
// NyGiSubEntityTraitsData record. NyGiBaseVectorizer derives from it and is one object seen
// through several faces: world draw and world geometry, viewport draw and viewport geometry,
// sub-entity traits, the conveyor context handed to conveyor nodes, and a deviation. Its
// setters only mark traits changed; every primitive first passes the gate effectivelyVisible,
// which resolves by-layer and by-block values, and then goes down a fixed conveyor (a
// model-to-view processor, four transform nodes, four entry points and three connectors) whose
// output() a device, an extents accumulator or any geometry sink attaches to.
//
// Counting is left to the concrete class (NyStaticRxObject<...> or a derived vectorizer). The
// graphics-interface module must be initialised before a vectorizer is made: construction
// throws NyError(eNotInitializedYet) when the processor or transform classes are missing. A
// vectorizer is used by one thread at a time: beginViewVectorization, any number of draw calls,
// endViewVectorization.
#ifndef NY_GI_BASE_VECTORIZER_H
#define NY_GI_BASE_VECTORIZER_H

#include <map>
#include <memory>

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiLayerTraitsTaker.h"
#include "Gi/NyGiMapper.h"
#include "Gi/NyGiModelToViewProc.h"
#include "Gi/NyGiPathNode.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gi/NyGiWorldDraw.h"
#include "Gi/NyGiXform.h"

class NyGePlane;
class NyGiTextStyle;

// The plain world draw: traits stored without bookkeeping; primitives left to derived classes.
class NyGiWorldDrawImpl : public NyGiWorldDraw, public NyGiWorldGeometry, public NyGiSubEntityTraits
{
public:
  NyGiWorldDrawImpl();
  ~NyGiWorldDrawImpl() override;

  // NyGiCommonDraw and NyGiWorldDraw.
  NyGiRegenType regenType() const override { return kNyGiStandardDisplay; }
  bool regenAbort() const override { return false; }
  bool isDragging() const override { return false; }
  double deviation(int kind, const NyGePoint3d& point) const override { return 0.0; }
  NyUInt32 numberOfIsolines() const override;
  NyGiSubEntityTraits& subEntityTraits() const override;
  NyGiGeometry* rawGeometry() const override;
  NyGiWorldGeometry& geometry() const override;
  NyGiContext* context() override { return m_pContext; }
  // Null stores the shared dummy context, so that context() is never null.
  virtual void setContext(NyGiContext* context);

  // Getters of the current traits.
  NyUInt16 color() const override;
  NyCmEntityColor trueColor() const override { return m_traits.trueColor; }
  NyDbStub* layer() const override { return m_traits.layer; }
  NyDbStub* lineType() const override { return m_traits.lineType; }
  NyGiFillType fillType() const override { return NyGiFillType(m_traits.fillType); }
  NyInt32 lineWeight() const override { return m_traits.lineWeight; }
  double lineTypeScale() const override { return m_traits.lineTypeScale; }
  double thickness() const override { return m_traits.thickness; }
  int plotStyleNameType() const override { return m_traits.plotStyleNameType; }
  NyDbStub* plotStyleNameId() const override { return m_traits.plotStyleNameId; }
  NyDbStub* material() const override { return m_traits.material; }
  const NyGiMapper* mapper() const override { return m_traits.mapper; }
  NyDbStub* visualStyle() const override { return m_traits.visualStyle; }
  NyUInt32 transparency() const override { return m_traits.transparency.serializeOut(); }
  NyUInt32 drawFlags() const override { return m_traits.drawFlags; }
  NyUInt32 lockFlags() const override { return m_traits.lockFlags; }
  bool selectionGeom() const override { return m_traits.selectionGeom(); }
  int shadowFlags() const override { return int(m_traits.shadowFlags); }
  bool sectionable() const override { return m_traits.sectionable(); }
  NyUInt32 selectionFlags() const override { return m_traits.selectionFlags(); }
  NyCmEntityColor secondaryTrueColor() const override { return m_traits.secondaryTrueColor; }
  const NyGiDgLinetypeModifiers* lineStyleModifiers() const override
  {
    return m_traits.lineStyleModifiers;
  }
  const NyGiFill* fill() const override { return m_traits.fill; }
  NyGiAuxiliaryDataPtr auxData() const override { return m_traits.auxData; }

  // Plain setters: the value is stored as given.
  void setColor(NyUInt16 colorIndex) override;
  void setTrueColor(const NyCmEntityColor& color) override { m_traits.trueColor = color; }
  void setLayer(NyDbStub* layerId) override;
  void setLineType(NyDbStub* lineTypeId) override { m_traits.lineType = lineTypeId; }
  void setSelectionMarker(NyGsMarker marker) override {}
  void setFillType(NyGiFillType fillType) override { m_traits.fillType = fillType; }
  void setLineWeight(NyInt32 lineWeight) override { m_traits.lineWeight = lineWeight; }
  void setLineTypeScale(double scale) override { m_traits.lineTypeScale = scale; }
  void setThickness(double thickness) override { m_traits.thickness = thickness; }
  void setPlotStyleName(int type, NyDbStub* plotStyleNameId) override;
  void setMaterial(NyDbStub* materialId) override { m_traits.material = materialId; }
  void setMapper(const NyGiMapper* mapper) override { m_traits.mapper = mapper; }
  void setVisualStyle(NyDbStub* visualStyleId) override { m_traits.visualStyle = visualStyleId; }
  void setTransparency(NyUInt32 transparency) override;
  void setDrawFlags(NyUInt32 flags) override { m_traits.drawFlags = flags; }
  void setLockFlags(NyUInt32 flags) override { m_traits.lockFlags = flags; }
  void setSelectionGeom(bool selectionGeom) override;
  void setShadowFlags(int flags) override { m_traits.shadowFlags = NyUInt32(flags); }
  void setSectionable(bool sectionable) override;
  void setSelectionFlags(NyUInt32 flags) override;
  void setSecondaryTrueColor(const NyCmEntityColor& color) override;
  void setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers) override;
  void setFill(const NyGiFill* fill) override { m_traits.fill = fill; }
  void setAuxData(NyGiAuxiliaryData* auxData) override { m_traits.auxData = auxData; }

  // The current traits record.
  const NyGiSubEntityTraitsData& traitsData() const { return m_traits; }

  // The process-wide context answered while none is set.
  static NyGiContext& dummyContext();

protected:
  // The layer that replaces id through the auxiliary data's layer overrides (id itself when
  // there are none).
  static NyDbStub* mappedLayer(NyDbStub* id, const NyGiAuxiliaryData* auxData);

  NyGiSubEntityTraitsData m_traits;
  NyGiContext* m_pContext;
};

// The viewport-draw and viewport-geometry faces of one object.
class NyGiViewportDraw_ : public NyGiViewportDraw, public NyGiViewportGeometry
{
public:
  NyGiViewportGeometry& geometry() const override { return const_cast<NyGiViewportDraw_&>(*this); }
};

// The descriptor a vectorizer builds on the stack for every drawable it draws.
struct NyGiLocalDrawableDesc : public NyGiDrawableDesc, public NyGiPathNode
{
  NyGiDrawableDesc** ppCurrent = nullptr;
  NyGeMatrix3d modelToWorld;
  const NyGeMatrix3d* pModelToWorld = nullptr;

  const NyGiPathNode* parent() const override;
  NyDbStub* persistentDrawableId() const override { return persistId; }
  const NyGiDrawable* transientDrawable() const override { return pDrawable; }
  NyGsMarker selectionMarker() const override { return nSelectionMarker; }
  const NyGeMatrix3d* modelToWorldTransform() const override { return pModelToWorld; }
};

class NyGiByBlockSaveState;
typedef NySmartPtr<NyGiByBlockSaveState> NyGiByBlockSaveStatePtr;

class NyGiBaseVectorizer : public NyGiWorldDrawImpl,
                           public NyGiViewportDraw_,
                           public NyGiConveyorContext,
                           public NyGiDeviation,
                           public NyGiSubEntityTraitsChangedFlags
{
public:
  // Bits of the vectorizer state.
  enum StateFlags : NyUInt32
  {
    kWorldDrawOnly = 0x1,       // doDraw never calls viewportDraw
    kDrawHiddenAndBounds = 0x2, // draw drawables flagged 0x10 and clip-boundary outlines
    kIgnoreLayerOff = 0x4,
    kIgnoreLayerFrozen = 0x8,
    kDrawingBlockChild = 0x10,
    kBlockVisibilityMask = 0x20,
    kAutoSelectionMarkers = 0x40,
    kForceLayerTraits = 0x80
  };

  // Throws NyError(eNotInitializedYet) when the graphics-interface module is not initialised.
  NyGiBaseVectorizer();
  ~NyGiBaseVectorizer() override;
  NyGiBaseVectorizer(const NyGiBaseVectorizer&) = delete;
  NyGiBaseVectorizer& operator=(const NyGiBaseVectorizer&) = delete;

  // NyRxObject: the faces are asked in turn; NyGsView's class answers gsView().
  NyRxObject* queryX(const NyRxClass* protocolClass) const override;
  NyRxClass* isA() const override;

  // Common draw answers shared by the world and viewport faces.
  NyGiRegenType regenType() const override { return kNyGiStandardDisplay; }
  bool regenAbort() const override;
  bool isDragging() const override { return false; }
  double deviation(int kind, const NyGePoint3d& point) const override { return 0.0; }
  NyUInt32 numberOfIsolines() const override;
  NyGiSubEntityTraits& subEntityTraits() const override;
  NyGiGeometry* rawGeometry() const override;
  NyGiContext* context() override { return m_pContext; }
  const NyGiPathNode* currentGiPath() const override;
  bool displayModelerSilhouettes() const override;
  NyGiViewport& viewport() const override;

  // Setters with change tracking: a value that differs from the stored one marks its bit.
  void setColor(NyUInt16 colorIndex) override;
  void setTrueColor(const NyCmEntityColor& color) override;
  void setLayer(NyDbStub* layerId) override;
  void setLineType(NyDbStub* lineTypeId) override;
  void setSelectionMarker(NyGsMarker marker) override;
  void setFillType(NyGiFillType fillType) override;
  void setLineWeight(NyInt32 lineWeight) override;
  void setLineTypeScale(double scale) override;
  void setThickness(double thickness) override;
  void setPlotStyleName(int type, NyDbStub* plotStyleNameId) override;
  void setMaterial(NyDbStub* materialId) override;
  void setMapper(const NyGiMapper* mapper) override;
  void setVisualStyle(NyDbStub* visualStyleId) override;
  void setTransparency(NyUInt32 transparency) override;
  void setDrawFlags(NyUInt32 flags) override;
  void setLockFlags(NyUInt32 flags) override;
  void setSelectionGeom(bool selectionGeom) override;
  void setShadowFlags(int flags) override;
  void setSectionable(bool sectionable) override;
  void setSelectionFlags(NyUInt32 flags) override;
  void setSecondaryTrueColor(const NyCmEntityColor& color) override;
  void setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers) override;
  void setFill(const NyGiFill* fill) override;
  void setAuxData(NyGiAuxiliaryData* auxData) override;

  // Layer traits: the id the opened layer reports (null when it cannot be opened); fills the
  // current layer traits, from the cache when the layer was collected before in this view.
  virtual NyDbStub* layerTraits(NyDbStub* layerId);
  virtual const NyGiLayerTraitsData& currentLayerTraits() const;
  virtual bool isLayerVisible(NyDbStub* layerId) const { return true; }
  virtual bool isLayerVisibilityPerView() const { return false; }

  void setTraitsChanged() { m_changedTraits = kAllChanged; }
  void setTraitsChanged(NyUInt32 bits, bool on)
  {
    m_changedTraits = on ? (m_changedTraits | bits) : (m_changedTraits & ~bits);
  }
  NyUInt32 changedTraits() const { return m_changedTraits; }

  // Replaces by-block values by those of byBlock (or the top-level defaults when null) and
  // by-layer values by those of the record's layer.
  virtual void affectTraits(const NyGiSubEntityTraitsData* byBlock,
                            NyGiSubEntityTraitsData& traits);
  bool isDrawableVisible(NyUInt32 drawableFlags) const;
  // Makes the current traits the by-block traits until the returned object is released.
  NyGiByBlockSaveStatePtr saveByBlockState();

  virtual void setSelectionMarkerRaw(NyGsMarker marker);
  NyGsMarker selectionMarker() const { return m_selectionMarker; }
  NyGsMarker previousSelectionMarker() const { return m_prevSelectionMarker; }

  // The vectorizer's output: whatever is attached here receives every primitive in output
  // coordinates.
  virtual NyGiConveyorOutput& output();
  virtual void beginViewVectorization();
  virtual void endViewVectorization();
  void setDrawContextFlags(NyUInt32 bits, bool on)
  {
    m_drawContextFlags = on ? (m_drawContextFlags | bits) : (m_drawContextFlags & ~bits);
  }
  NyUInt32 stateFlags() const { return m_stateFlags; }
  void setStateFlags(NyUInt32 bits, bool on)
  {
    m_stateFlags = on ? (m_stateFlags | bits) : (m_stateFlags & ~bits);
  }
  NyUInt32 lastDrawableFlags() const { return m_lastDrawableFlags; }

  // Model transforms (forwarded to the processor).
  void pushModelTransform(const NyGeMatrix3d& xform) override;
  virtual void pushModelTransform(const NyGeVector3d& normal);
  void popModelTransform() override;
  NyGeMatrix3d getModelToWorldTransform() const override;
  NyGeMatrix3d getWorldToModelTransform() const override;

  // Drawing a drawable (also nested drawables drawn from inside a drawable).
  void draw(const NyGiDrawable* drawable) const override;
  virtual NyUInt32 setAttributesFor(const NyGiDrawable* drawable);
  virtual bool doDraw(NyUInt32 flags, const NyGiDrawable* drawable);
  virtual void startAttributesSegment();
  // Called before every accepted primitive.
  virtual void beforePrimitive() {}

  // World and viewport geometry.
  void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) override;
  void circle(const NyGePoint3d& first, const NyGePoint3d& second,
              const NyGePoint3d& third) override;
  void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, double sweepAngle,
                   NyGiArcType arcType) override;
  void circularArc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                   NyGiArcType arcType) override;
  void polyline(NyInt32 numVertices, const NyGePoint3d* vertices, const NyGeVector3d* normal,
                NyGsMarker baseSubEntMarker) override;
  void polygon(NyInt32 numVertices, const NyGePoint3d* vertices) override;
  void polygon(NyInt32 numVertices, const NyGePoint3d* vertices,
               const NyGeVector3d* normal) override;
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;
  void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
            const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
            const NyGiVertexData* vertexData) override;
  void shell(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
             const NyInt32* faceList, const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
             const NyGiVertexData* vertexData) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            double height, double width, double oblique, const NyString& msg) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* textStyle) override;
  void xline(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void ray(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void nurbs(const NyGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                NyGiArcType arcType) override;
  void worldLine(const NyGePoint3d points[2]) override;
  void image(const NyGiImageBGRA32& image, const NyGePoint3d& origin, const NyGeVector3d& uVec,
             const NyGeVector3d& vVec, int transparencyMode) override;
  void edge(const NyGiEdge2dArray& edges) override;
  void polypoint(NyInt32 numPoints, const NyGePoint3d* points, const NyCmEntityColor* colors,
                 const NyCmTransparency* transparency, const NyGeVector3d* normals,
                 const NyGsMarker* subEntMarkers, NyInt32 pointSize) override;
  void polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions, const NyGePoint3d* positions,
                   const NyUInt32* numPoints, const NyGePoint3d* points,
                   const NyCmEntityColor* outlineColors, const NyUInt32* outlineTypes,
                   const NyCmEntityColor* fillColors,
                   const NyCmTransparency* fillOpacities) override;
  void rowOfDots(NyInt32 numPoints, const NyGePoint3d& startPoint,
                 const NyGeVector3d& dotStep) override;
  void pointCloud(const NyGiPointCloud& pointCloud) override;
  bool pushClipBoundary(NyGiClipBoundary* boundary) override;
  bool pushClipBoundary(NyGiClipBoundary* boundary,
                        NyGiAbstractClipBoundary* abstractBoundary) override;
  void popClipBoundary() override;
  bool hasClipBoundary() const;
  void setExtents(const NyGePoint3d* newExtents) override {}
  void polylineEye(NyUInt32 numVertices, const NyGePoint3d* vertices) override;
  void polygonEye(NyUInt32 numVertices, const NyGePoint3d* vertices) override;
  void polylineDc(NyUInt32 numVertices, const NyGePoint3d* vertices) override;
  void polygonDc(NyUInt32 numVertices, const NyGePoint3d* vertices) override;
  void rasterImageDc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                     const NyGiRasterImage* image, const NyGePoint2d* boundary,
                     NyUInt32 numBoundaryPoints, bool transparency, double brightness,
                     double contrast, double fade) override;
  void metafileDc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                  const NyGiMetafile* metafile, bool dcAligned, bool allowClipping) override;

  // Conveyor context.
  NyGiContext& giContext() const override { return *m_pContext; }
  const NyGiSubEntityTraitsData& effectiveTraits() const override;
  void setEffectiveTraits(const NyGiSubEntityTraitsData& traits,
                          const NyGeVector3d* fillNormal) override;
  bool effectivelyVisible() const override;
  const NyGiDrawableDesc* currentDrawableDesc() const override { return m_pCurrentDrawableDesc; }
  const NyGiDrawable* currentDrawable() const override;
  const NyGiViewport& giViewport() const override;
  const NyGsView* gsView() const override { return nullptr; }
  void onTraitsModified() override {}
  const NyGiDeviation& worldDeviation() const override { return *this; }
  const NyGiDeviation& modelDeviation() const override;
  const NyGiDeviation& eyeDeviation() const override;
  NyUInt32 drawContextFlags() const override { return m_drawContextFlags; }

  void setEyeToOutputTransform(const NyGeMatrix3d& xform);
  const NyGeMatrix3d& eyeToOutputTransform() const;
  NyGiModelToViewProc& modelToViewProc() const { return *m_pModelToViewProc; }

  // The shared viewport answered by vectorizers without a view.
  static NyGiViewport& dummyViewport();

protected:
  friend class NyGiByBlockSaveState;

  // What a view tells the entry transforms of eye and device geometry: its world-to-eye matrix,
  // its field size and the matrix from the unit square to its device rectangle.
  struct ViewEntryMatrices
  {
    NyGeMatrix3d worldToEye;
    double fieldWidth = 1.0;
    double fieldHeight = 1.0;
    NyGeMatrix3d screen;
  };
  // Vectorizers with a view (gsView() not null) fill the record; false leaves the entry
  // transforms as they are.
  virtual bool viewEntryMatrices(ViewEntryMatrices& matrices) const { return false; }

  // The destination of ordinary primitives and of model-space primitives.
  NyGiConveyorGeometry& activeGeometry() const { return m_pActiveConnector->destGeometry(); }
  NyGiConveyorGeometry& modelGeometry() const { return m_modelConnector.destGeometry(); }
  // The primitive prologue: the gate, regenAbort and beforePrimitive.
  bool acceptPrimitive();
  // The extrusion of the thickness along a normal (null when there is none).
  const NyGeVector3d* extrusion(const NyGeVector3d* normal);
  const NyGeVector3d* extrusion(const NyGePoint3d& first, const NyGePoint3d& second,
                                const NyGePoint3d& third);
  void restoreDefaultTraits();
  void updateLayerFlags(NyGiSubEntityTraitsData& traits);
  void classifyMaterial(NyDbStub* materialId);
  void drawClipBoundaryOutline(const NyGiClipBoundary* boundary,
                               const NyGiAbstractClipBoundary* abstractBoundary);
  void entryPrimitive(int entryKind, NyUInt32 numVertices, const NyGePoint3d* vertices,
                      bool polygon);
  void setupEntryTransform(int entry);
  void drawImpl(const NyGiDrawable* drawable);
  void takeProcessorOut();
  void plugProcessorIn();

  NyGiSubEntityTraitsData m_effectiveTraits;
  NyDbStub* m_cachedLayerId = nullptr;
  NyGiLayerTraitsTaker m_layerTraitsTaker;
  struct LayerCacheEntry
  {
    NyGiLayerTraitsData data;
    NyDbStub* reportedId = nullptr;
  };
  std::map<NyDbStub*, LayerCacheEntry> m_layerTraitsCache;
  NyDbStub* m_lastMaterialId = nullptr;
  NyDbStub* m_byLayerMaterialId = nullptr;
  NyDbStub* m_byBlockMaterialId = nullptr;
  NyUInt32 m_materialFlags = 0;
  NyDbStub* m_currentMaterialId = nullptr;
  NyDbStub* m_cachedLayerTraits = nullptr;
  NyGsMarker m_selectionMarker = 0;
  NyGsMarker m_prevSelectionMarker = 0;
  NyGiMapper m_mapperStorage;
  NyGiMapper* m_pMapperStorage;
  NyGiDgLinetypeModifiers m_lineStyleModifiersStorage;
  NyGiDgLinetypeModifiers* m_pLineStyleModifiersStorage;
  NySmartPtr<NyGiFill> m_fillHolder;
  NyGiAuxiliaryDataPtr m_auxDataHolder;
  std::unique_ptr<NyGiTextStyle> m_pTextStyle;
  NyGeVector3d m_extrusion;
  NyGiXformPtr m_xforms[4];
  NyGiConveyorEntryPoint m_entryPoints[4];
  bool m_entryTransformValid[4] = {false, false, false, false};
  bool m_bResetTraitsPending = true;
  NyRxObjectPtr m_pReserved;
  mutable NyUInt32 m_changedTraits = kAllChanged;
  NyGiConveyorConnector m_eyeConnector;
  NyGiConveyorConnector m_modelConnector;
  NyGiConveyorConnector* m_pActiveConnector;
  NyGiModelToViewProcPtr m_pModelToViewProc;
  NyGiConveyorConnector m_outputConnector;
  NyGiDrawableDesc* m_pCurrentDrawableDesc = nullptr;
  NyUInt32 m_lastDrawableFlags = 0;
  NyUInt32 m_stateFlags = kWorldDrawOnly;
  NyUInt32 m_drawContextFlags = 0;
  const NyGiSubEntityTraitsData* m_pByBlockTraits = nullptr;
};

// The state saved while a block reference's resolved traits are the by-block traits of the
// drawables inside it; releasing it restores the vectorizer.
class NyGiByBlockSaveState : public NyRxObject
{
public:
  explicit NyGiByBlockSaveState(NyGiBaseVectorizer& vectorizer);
  ~NyGiByBlockSaveState() override;
  void restore();

private:
  NyGiBaseVectorizer* m_pVectorizer;
  NyGiSubEntityTraitsData m_traits;
  NyGiSubEntityTraitsData m_byBlock;
  NyGiSubEntityTraitsData m_effectiveTraits;
  NyGiMapper m_mapper;
  NyGiDgLinetypeModifiers m_lineStyleModifiers;
  NySmartPtr<NyGiFill> m_fill;
  const NyGiSubEntityTraitsData* m_pByBlock;
  NyGiMapper* m_pMapperStorage;
  NyGiDgLinetypeModifiers* m_pLineStyleModifiersStorage;
  bool m_bRestored = false;
};

#endif

// NyGiLayerTraitsTaker: the faces a layer drawable reports its traits into and draws through
// while a vectorizer collects its by-layer values.
#include "Gi/NyGiLayerTraitsTaker.h"

#include "Gi/NyGiContext.h"
#include "Gi/NyGiViewport.h"
#include "Gi/NyGiWorldDraw.h"

namespace
{
// A world geometry in which everything a layer draws disappears.
class NullWorldGeometry : public NyStaticRxObject<NyGiWorldGeometry>
{
public:
  void circle(const NyGePoint3d&, double, const NyGeVector3d&) override {}
  void circularArc(const NyGePoint3d&, double, const NyGeVector3d&, const NyGeVector3d&, double,
                   NyGiArcType) override
  {
  }
  void polyline(NyInt32, const NyGePoint3d*, const NyGeVector3d*, NyGsMarker) override {}
  void polygon(NyInt32, const NyGePoint3d*) override {}
  void ellipArc(const NyGeEllipArc3d&, const NyGePoint3d*, NyGiArcType) override {}
  void pushModelTransform(const NyGeMatrix3d&) override {}
  void popModelTransform() override {}
  void ray(const NyGePoint3d&, const NyGePoint3d&) override {}
  void xline(const NyGePoint3d&, const NyGePoint3d&) override {}
  void pline(const NyGiPolyline&, NyUInt32, NyUInt32) override {}
  void mesh(NyInt32, NyInt32, const NyGePoint3d*, const NyGiEdgeData*, const NyGiFaceData*,
            const NyGiVertexData*) override
  {
  }
  void shell(NyInt32, const NyGePoint3d*, NyInt32, const NyInt32*, const NyGiEdgeData*,
             const NyGiFaceData*, const NyGiVertexData*) override
  {
  }
  void setExtents(const NyGePoint3d*) override {}
};
} // namespace

struct NyGiLayerTraitsTaker::Faces
{
  // The setters a layer may call on its traits: only the layer's own values are kept; the
  // getters of other traits answer those of the reference draw.
  class Traits : public NyStaticRxObject<NyGiSubEntityTraits>
  {
  public:
    explicit Traits(NyGiLayerTraitsTaker& taker) : m_taker(taker) {}

    void setColor(NyUInt16 colorIndex) override
    {
      m_taker.m_data.color.setColorIndex(NyInt16(colorIndex));
    }
    void setTrueColor(const NyCmEntityColor& color) override { m_taker.m_data.color = color; }
    void setLayer(NyDbStub*) override {}
    void setLineType(NyDbStub* id) override { m_taker.m_data.lineType = id; }
    void setSelectionMarker(NyGsMarker) override {}
    void setFillType(NyGiFillType) override {}
    void setLineWeight(NyInt32 lineWeight) override { m_taker.m_data.lineWeight = lineWeight; }
    void setLineTypeScale(double) override {}
    void setThickness(double) override {}
    void setPlotStyleName(int type, NyDbStub* id) override { m_taker.setPlotStyleName(type, id); }
    void setMaterial(NyDbStub* id) override { m_taker.m_data.material = id; }
    void setTransparency(NyUInt32 transparency) override
    {
      m_taker.m_data.transparency.serializeIn(transparency);
    }
    void setAuxData(NyGiAuxiliaryData* auxData) override { m_taker.m_auxData = auxData; }

    NyUInt16 color() const override { return m_taker.color(); }
    NyCmEntityColor trueColor() const override { return m_taker.m_data.color; }
    NyDbStub* lineType() const override { return m_taker.m_data.lineType; }
    NyInt32 lineWeight() const override { return m_taker.m_data.lineWeight; }
    int plotStyleNameType() const override { return m_taker.m_data.plotStyleNameType; }
    NyDbStub* plotStyleNameId() const override { return m_taker.m_data.plotStyleNameId; }
    NyDbStub* material() const override { return m_taker.m_data.material; }
    NyUInt32 transparency() const override { return m_taker.m_data.transparency.serializeOut(); }
    NyGiAuxiliaryDataPtr auxData() const override { return m_taker.m_auxData; }

    NyDbStub* layer() const override { return ref() ? ref()->layer() : nullptr; }
    NyGiFillType fillType() const override { return ref() ? ref()->fillType() : kNyGiFillNever; }
    double lineTypeScale() const override { return ref() ? ref()->lineTypeScale() : 0.0; }
    double thickness() const override { return ref() ? ref()->thickness() : 0.0; }
    const NyGiMapper* mapper() const override { return ref() ? ref()->mapper() : nullptr; }
    NyDbStub* visualStyle() const override { return ref() ? ref()->visualStyle() : nullptr; }
    NyUInt32 drawFlags() const override { return ref() ? ref()->drawFlags() : 0; }
    NyUInt32 lockFlags() const override { return ref() ? ref()->lockFlags() : 0; }
    bool selectionGeom() const override { return ref() && ref()->selectionGeom(); }
    int shadowFlags() const override { return ref() ? ref()->shadowFlags() : 0; }
    bool sectionable() const override { return ref() && ref()->sectionable(); }
    NyUInt32 selectionFlags() const override { return ref() ? ref()->selectionFlags() : 0; }
    NyCmEntityColor secondaryTrueColor() const override
    {
      return ref() ? ref()->secondaryTrueColor() : NyGiSubEntityTraits::secondaryTrueColor();
    }
    const NyGiDgLinetypeModifiers* lineStyleModifiers() const override
    {
      return ref() ? ref()->lineStyleModifiers() : nullptr;
    }
    const NyGiFill* fill() const override { return ref() ? ref()->fill() : nullptr; }

  private:
    NyGiSubEntityTraits* ref() const
    {
      return m_taker.m_pRefDraw ? &m_taker.m_pRefDraw->subEntityTraits() : nullptr;
    }
    NyGiLayerTraitsTaker& m_taker;
  };

  class WorldDraw : public NyStaticRxObject<NyGiWorldDraw>
  {
  public:
    explicit WorldDraw(Faces& faces) : m_faces(faces) {}
    NyGiSubEntityTraits& subEntityTraits() const override { return m_faces.traits; }
    NyGiGeometry* rawGeometry() const override { return &m_faces.geometry; }
    NyGiWorldGeometry& geometry() const override { return m_faces.geometry; }
    NyGiContext* context() override
    {
      return m_faces.ref() ? m_faces.ref()->context() : m_faces.taker.m_pContext;
    }
    NyGiRegenType regenType() const override
    {
      return m_faces.ref() ? m_faces.ref()->regenType() : kNyGiStandardDisplay;
    }
    bool regenAbort() const override { return m_faces.ref() && m_faces.ref()->regenAbort(); }
    bool isDragging() const override { return m_faces.ref() && m_faces.ref()->isDragging(); }
    NyUInt32 numberOfIsolines() const override
    {
      return m_faces.ref() ? m_faces.ref()->numberOfIsolines() : 4;
    }

  private:
    Faces& m_faces;
  };

  class ViewportDraw : public NyStaticRxObject<NyGiViewportDraw>
  {
  public:
    explicit ViewportDraw(Faces& faces) : m_faces(faces) {}
    NyGiSubEntityTraits& subEntityTraits() const override { return m_faces.traits; }
    NyGiGeometry* rawGeometry() const override { return &m_faces.geometry; }
    NyGiGeometry& geometry() const override { return m_faces.geometry; }
    NyGiViewport& viewport() const override { return m_faces.viewport; }
    NyGiContext* context() override { return m_faces.worldDraw.context(); }
    NyGiRegenType regenType() const override { return m_faces.worldDraw.regenType(); }
    bool regenAbort() const override { return m_faces.worldDraw.regenAbort(); }
    bool isDragging() const override { return m_faces.worldDraw.isDragging(); }
    NyUInt32 numberOfIsolines() const override { return m_faces.worldDraw.numberOfIsolines(); }

  private:
    Faces& m_faces;
  };

  explicit Faces(NyGiLayerTraitsTaker& owner)
      : taker(owner), traits(owner), worldDraw(*this), viewportDraw(*this)
  {
  }
  NyGiWorldDraw* ref() const { return taker.m_pRefDraw; }

  NyGiLayerTraitsTaker& taker;
  Traits traits;
  mutable NullWorldGeometry geometry;
  mutable NyGiDummyViewport<NyStaticRxObject<NyGiViewport>> viewport;
  WorldDraw worldDraw;
  ViewportDraw viewportDraw;
};

NyGiLayerTraitsTaker::NyGiLayerTraitsTaker() : m_pFaces(new Faces(*this)) {}

NyGiLayerTraitsTaker::~NyGiLayerTraitsTaker() = default;

NyRxObject* NyGiLayerTraitsTaker::queryX(const NyRxClass* protocolClass) const
{
  if (protocolClass && protocolClass == NyGiSubEntityTraits::desc()) return &m_pFaces->traits;
  return NyGiLayerTraits::queryX(protocolClass);
}

NyUInt16 NyGiLayerTraitsTaker::color() const
{
  return NyUInt16(m_data.color.colorIndex());
}

void NyGiLayerTraitsTaker::setPlotStyleName(int type, NyDbStub* plotStyleNameId)
{
  m_data.plotStyleNameType = type;
  m_data.plotStyleNameId = plotStyleNameId;
}

NyGiSubEntityTraits& NyGiLayerTraitsTaker::traitsFace() const
{
  return m_pFaces->traits;
}

NyGiWorldDraw& NyGiLayerTraitsTaker::worldDrawFace() const
{
  return m_pFaces->worldDraw;
}

NyGiViewportDraw& NyGiLayerTraitsTaker::viewportDrawFace() const
{
  return m_pFaces->viewportDraw;
}

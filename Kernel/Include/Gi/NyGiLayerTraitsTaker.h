// NyGiLayerTraitsData and NyGiLayerTraitsTaker: the by-layer values of one layer, and the object
// a layer drawable is handed so that it can report them (colour, lineweight, linetype, plot
// style, material, transparency and whether it is off, frozen or plottable).
//
// A vectorizer embeds one taker. While a layer reports, the taker lends it the world-draw and
// viewport-draw answers of the vectorizer that asked (setRefDraw); what the layer draws goes
// nowhere. Counting does nothing: the taker lives inside its owner.
#ifndef NY_GI_LAYER_TRAITS_TAKER_H
#define NY_GI_LAYER_TRAITS_TAKER_H

#include <memory>

#include "Gi/NyGiSubEntityTraits.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"

class NyGiContext;
class NyGiViewportDraw;
class NyGiWorldDraw;

struct NyGiLayerTraitsData
{
  // What the layer's setAttributes answered (NyGiLayerTraits::Flags).
  NyUInt32 flags = NyGiLayerTraits::kPlottable;
  // -1 (by layer) is read as -3 (the default lineweight) by the resolution.
  NyInt32 lineWeight = -3;
  NyInt32 plotStyleNameType = 3;
  NyCmEntityColor color = NyCmEntityColor(NyCmEntityColor::kForeground);
  NyDbStub* lineType = nullptr;
  NyDbStub* plotStyleNameId = nullptr;
  NyDbStub* material = nullptr;
  NyCmTransparency transparency = NyCmTransparency(NyUInt8(255));
};

class NyGiLayerTraitsTaker : public NyGiLayerTraits
{
public:
  NyGiLayerTraitsTaker();
  ~NyGiLayerTraitsTaker() override;
  NyGiLayerTraitsTaker(const NyGiLayerTraitsTaker&) = delete;
  NyGiLayerTraitsTaker& operator=(const NyGiLayerTraitsTaker&) = delete;

  void addRef() override {}
  void release() override {}
  NyInt32 numRefs() const override { return 1; }
  // Answers the taker's sub-entity-traits face for that class.
  NyRxObject* queryX(const NyRxClass* protocolClass) const override;

  NyUInt16 color() const override;
  NyInt32 lineWeight() const override { return m_data.lineWeight; }
  NyDbStub* lineType() const override { return m_data.lineType; }
  int plotStyleNameType() const override { return m_data.plotStyleNameType; }
  NyDbStub* plotStyleNameId() const override { return m_data.plotStyleNameId; }
  NyDbStub* material() const override { return m_data.material; }
  NyUInt32 transparency() const override { return m_data.transparency.serializeOut(); }
  void setColor(const NyCmEntityColor& color) override { m_data.color = color; }
  void setLineWeight(NyInt32 lineWeight) override { m_data.lineWeight = lineWeight; }
  void setLineType(NyDbStub* lineTypeId) override { m_data.lineType = lineTypeId; }
  void setPlotStyleName(int type, NyDbStub* plotStyleNameId) override;
  void setMaterial(NyDbStub* materialId) override { m_data.material = materialId; }
  void setTransparency(NyUInt32 transparency) override
  {
    m_data.transparency.serializeIn(transparency);
  }
  NyCmEntityColor trueColor() const override { return m_data.color; }

  NyGiLayerTraitsData& data() { return m_data; }
  const NyGiLayerTraitsData& data() const { return m_data; }
  // Back to the defaults (plottable, lineweight -3, foreground colour).
  void resetData() { m_data = NyGiLayerTraitsData(); }

  // The faces handed to a layer: sub-entity traits (only the layer's own values are stored),
  // world draw and viewport draw (forwarded to the reference draw, drawing into nothing).
  NyGiSubEntityTraits& traitsFace() const;
  NyGiWorldDraw& worldDrawFace() const;
  NyGiViewportDraw& viewportDrawFace() const;

  // The vectorizer whose draw answers and non-layer traits are lent; null until a lookup.
  void setRefDraw(NyGiWorldDraw* refDraw) { m_pRefDraw = refDraw; }
  NyGiWorldDraw* refDraw() const { return m_pRefDraw; }
  // The context answered while there is no reference draw.
  void setContext(NyGiContext* context) { m_pContext = context; }
  NyGiContext* context() const { return m_pContext; }
  void setAuxData(NyGiAuxiliaryData* auxData) { m_auxData = auxData; }
  NyGiAuxiliaryData* auxData() const { return m_auxData.get(); }

private:
  struct Faces;

  NyGiLayerTraitsData m_data;
  NyGiWorldDraw* m_pRefDraw = nullptr;
  NyGiContext* m_pContext = nullptr;
  NyGiAuxiliaryDataPtr m_auxData;
  std::unique_ptr<Faces> m_pFaces;
};

#endif

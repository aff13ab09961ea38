// NyGiDrawableTraits and NyGiSubEntityTraits: the traits a drawable sets before it draws
// (layer, colour, linetype and scale, line weight, thickness, transparency, plot style,
// material, mapper, shadows, visual style) for the geometry that follows.
//
// Only the setters live here. A device or conveyor that does not use the optional traits
// answers an optionalTraitsMask without their bits; drawables then leave them unset. Ids are
// passed as the stubs of the drawing's object ids, null for none.
#ifndef NY_GI_SUB_ENTITY_TRAITS_H
#define NY_GI_SUB_ENTITY_TRAITS_H

#include "Gi/NyGi.h"
#include "NyCmEntityColor.h"
#include "NyRxObject.h"

class NyDbStub;
class NyGeVector3d;
class NyGiMapper;

class NyGiDrawableTraits : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiDrawableTraits);

protected:
  NyGiDrawableTraits() = default;
};

class NyGiSubEntityTraits : public NyGiDrawableTraits
{
public:
  NY_DECLARE_MEMBERS(NyGiSubEntityTraits);

  // Bits of optionalTraitsMask.
  enum OptionalTraits : NyUInt32
  {
    kPlotStyleTrait = 1,
    kMaterialTraits = 2 // material, mapper and shadow flags
  };
  // Bits of setShadowFlags.
  enum ShadowFlags
  {
    kShadowsCastAndReceive = 0,
    kShadowsDoesNotCast = 1,
    kShadowsDoesNotReceive = 2
  };

  virtual void setColor(NyUInt16 colorIndex) = 0;
  virtual void setTrueColor(const NyCmEntityColor& color) = 0;
  virtual void setLayer(NyDbStub* layerId) = 0;
  virtual void setLineType(NyDbStub* linetypeId) = 0;
  virtual void setSelectionMarker(NyGsMarker marker) = 0;
  virtual void setFillType(NyGiFillType fillType) = 0;
  virtual void setFillPlane(const NyGeVector3d* normal = nullptr) {}
  // A lineweight in hundredths of a millimetre, or -1 by layer, -2 by block, -3 default.
  virtual void setLineWeight(NyInt32 lineWeight) = 0;
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  virtual void setThickness(double thickness) = 0;
  // Type 0 by layer, 1 by block, 2 the dictionary default, 3 by id (the placeholder's stub).
  virtual void setPlotStyleName(int type, NyDbStub* plotStyleNameId = nullptr) {}
  virtual void setMaterial(NyDbStub* materialId) {}
  // Null removes the mapper.
  virtual void setMapper(const NyGiMapper* mapper) {}
  virtual void setVisualStyle(NyDbStub* visualStyleId) {}
  // The transparency word as entities store it.
  virtual void setTransparency(NyUInt32 transparency) {}
  virtual void setDrawFlags(NyUInt32 flags) {}
  virtual NyUInt32 drawFlags() const { return 0; }
  virtual void setLockFlags(NyUInt32 flags) {}
  virtual void setSelectionGeom(bool selectionGeom) {}
  virtual void setShadowFlags(int flags) {}
  virtual void setSectionable(bool sectionable) {}
  virtual void setSelectionFlags(NyUInt32 flags) {}

  // Which optional traits the consumer wants; both by default.
  virtual NyUInt32 optionalTraitsMask() const { return kPlotStyleTrait | kMaterialTraits; }

protected:
  NyGiSubEntityTraits() = default;
};

typedef NySmartPtr<NyGiSubEntityTraits> NyGiSubEntityTraitsPtr;

#endif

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
class NyGiFill;
class NyGiMapper;

// The modifiers of a DGN line style applied to the geometry that follows: a flags word and the
// scale, dash scale, gap scale, start width and end width.
struct NyGiDgLinetypeModifiers
{
  NyUInt32 flags = 0;
  double scale = 1.0;
  double dashScale = 1.0;
  double gapScale = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;

  bool operator==(const NyGiDgLinetypeModifiers& other) const
  {
    return flags == other.flags && scale == other.scale && dashScale == other.dashScale &&
           gapScale == other.gapScale && startWidth == other.startWidth &&
           endWidth == other.endWidth;
  }
  bool operator!=(const NyGiDgLinetypeModifiers& other) const { return !(*this == other); }
};

// The layer overrides an auxiliary data record may carry.
class NyGiLayerOverrides : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiLayerOverrides);

  // The layer that replaces the given one, or null when there is no override.
  virtual NyDbStub* mapLayer(NyDbStub* layerId) const = 0;

protected:
  NyGiLayerOverrides() = default;
};

// Data a caller attaches to the traits of the geometry that follows.
class NyGiAuxiliaryData : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiAuxiliaryData);

  // The layer overrides it holds, or null.
  virtual NySmartPtr<NyGiLayerOverrides> layerOverrides() const { return nullptr; }

protected:
  NyGiAuxiliaryData() = default;
};

typedef NySmartPtr<NyGiAuxiliaryData> NyGiAuxiliaryDataPtr;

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
  virtual void setSecondaryTrueColor(const NyCmEntityColor& color) {}
  virtual void setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers) {}
  virtual void setFill(const NyGiFill* fill) {}
  virtual void setAuxData(NyGiAuxiliaryData* auxData) {}

  // The values set last; a consumer that keeps no traits answers the defaults.
  virtual NyUInt16 color() const { return 7; }
  virtual NyCmEntityColor trueColor() const
  {
    return NyCmEntityColor(NyCmEntityColor::kForeground);
  }
  virtual NyDbStub* layer() const { return nullptr; }
  virtual NyDbStub* lineType() const { return nullptr; }
  virtual NyGiFillType fillType() const { return kNyGiFillNever; }
  virtual NyInt32 lineWeight() const { return 0; }
  virtual double lineTypeScale() const { return 1.0; }
  virtual double thickness() const { return 0.0; }
  virtual int plotStyleNameType() const { return 2; }
  virtual NyDbStub* plotStyleNameId() const { return nullptr; }
  virtual NyDbStub* material() const { return nullptr; }
  virtual const NyGiMapper* mapper() const { return nullptr; }
  virtual NyDbStub* visualStyle() const { return nullptr; }
  virtual NyUInt32 transparency() const { return 0x020000FF; }
  virtual NyUInt32 lockFlags() const { return 0; }
  virtual bool selectionGeom() const { return false; }
  virtual int shadowFlags() const { return 0; }
  virtual bool sectionable() const { return false; }
  virtual NyUInt32 selectionFlags() const { return 0; }
  virtual NyCmEntityColor secondaryTrueColor() const
  {
    return NyCmEntityColor(NyCmEntityColor::kForeground);
  }
  virtual const NyGiDgLinetypeModifiers* lineStyleModifiers() const { return nullptr; }
  virtual const NyGiFill* fill() const { return nullptr; }
  // A new reference, or null.
  virtual NyGiAuxiliaryDataPtr auxData() const { return nullptr; }
  // False: the consumer keeps no fill plane.
  virtual bool fillPlane(NyGeVector3d& normal) { return false; }

  // Which optional traits the consumer wants; both by default.
  virtual NyUInt32 optionalTraitsMask() const { return kPlotStyleTrait | kMaterialTraits; }

protected:
  NyGiSubEntityTraits() = default;
};

typedef NySmartPtr<NyGiSubEntityTraits> NyGiSubEntityTraitsPtr;

// What a layer sets of itself in its setAttributes, for the by-layer values of the entities on
// it. A layer's setAttributes answers the layer flags (NyGiLayerTraits::Flags).
class NyGiLayerTraits : public NyGiDrawableTraits
{
public:
  NY_DECLARE_MEMBERS(NyGiLayerTraits);

  enum Flags : NyUInt32
  {
    kByBlock = 0x20000, // entities on the layer take the layer of the enclosing block
    kFrozen = 0x40000,
    kOff = 0x80000,
    kPlottable = 0x100000
  };

  virtual NyUInt16 color() const = 0;
  virtual NyInt32 lineWeight() const = 0;
  virtual NyDbStub* lineType() const = 0;
  virtual int plotStyleNameType() const = 0;
  virtual NyDbStub* plotStyleNameId() const = 0;
  virtual NyDbStub* material() const = 0;
  virtual NyUInt32 transparency() const = 0;
  virtual void setColor(const NyCmEntityColor& color) = 0;
  virtual void setLineWeight(NyInt32 lineWeight) = 0;
  virtual void setLineType(NyDbStub* lineTypeId) = 0;
  virtual void setPlotStyleName(int type, NyDbStub* plotStyleNameId = nullptr) = 0;
  virtual void setMaterial(NyDbStub* materialId) = 0;
  virtual void setTransparency(NyUInt32 transparency) = 0;
  virtual NyCmEntityColor trueColor() const = 0;

protected:
  NyGiLayerTraits() = default;
};

#endif

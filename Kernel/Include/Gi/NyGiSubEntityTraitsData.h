// NyGiSubEntityTraitsData: the record of every sub-entity trait with its defaults, and
// NyGiSubEntityTraitsChangedFlags, the bits that say which traits changed since the effective
// traits were last resolved.
#ifndef NY_GI_SUB_ENTITY_TRAITS_DATA_H
#define NY_GI_SUB_ENTITY_TRAITS_DATA_H

#include "Gi/NyGiSubEntityTraits.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"

// Copying a record takes a reference to its auxiliary data.
struct NyGiSubEntityTraitsData
{
  // Bits of layerFlags, computed by the resolution of the layer.
  enum LayerFlags : NyUInt16
  {
    kLayerOff = 0x1,
    kLayerFrozen = 0x2
  };
  // Bits of flags above the low byte of selection flags.
  enum Flags : NyUInt16
  {
    kSelectionGeom = 0x100,
    kSectionable = 0x200
  };

  NyUInt16 layerFlags = 0;
  NyUInt16 flags = 0;
  NyCmEntityColor trueColor = NyCmEntityColor(NyCmEntityColor::kForeground);
  NyDbStub* layer = nullptr;
  NyDbStub* lineType = nullptr;
  NyInt32 fillType = kNyGiFillNever;
  // -1 by layer, -2 by block, -3 the default lineweight.
  NyInt32 lineWeight = 0;
  double lineTypeScale = 1.0;
  double thickness = 0.0;
  // 0 by layer, 1 by block, other values the record's own.
  NyInt32 plotStyleNameType = 2;
  NyDbStub* plotStyleNameId = nullptr;
  NyDbStub* material = nullptr;
  // Points into storage owned by the record's owner.
  const NyGiMapper* mapper = nullptr;
  NyDbStub* visualStyle = nullptr;
  // Method 0 by layer, 1 by block.
  NyCmTransparency transparency = NyCmTransparency(NyUInt8(255));
  NyUInt32 drawFlags = 0;
  NyUInt32 lockFlags = 0;
  NyUInt32 shadowFlags = 0;
  // Resolved only when drawFlags has 0x8000.
  NyCmEntityColor secondaryTrueColor = NyCmEntityColor(NyCmEntityColor::kForeground);
  const NyGiDgLinetypeModifiers* lineStyleModifiers = nullptr;
  const NyGiFill* fill = nullptr;
  NyGiAuxiliaryDataPtr auxData;

  bool selectionGeom() const { return (flags & kSelectionGeom) != 0; }
  bool sectionable() const { return (flags & kSectionable) != 0; }
  NyUInt32 selectionFlags() const { return flags & 0xFF; }

  // The process-wide record of defaults.
  static const NyGiSubEntityTraitsData& defaults();
};

// The changed-trait bits; all 23 together mean that everything changed.
struct NyGiSubEntityTraitsChangedFlags
{
  enum ChangedTraits : NyUInt32
  {
    kColorChanged = 0x1,
    kLayerChanged = 0x2,
    kLineTypeChanged = 0x4,
    kFillTypeChanged = 0x8,
    kLineWeightChanged = 0x10,
    kLineTypeScaleChanged = 0x20,
    kThicknessChanged = 0x40,
    kPlotStyleChanged = 0x80,
    kMaterialChanged = 0x100,
    kMapperChanged = 0x200,
    kVisualStyleChanged = 0x400,
    kTransparencyChanged = 0x800,
    kDrawFlagsChanged = 0x1000,
    kSelectionGeomChanged = 0x2000,
    kShadowFlagsChanged = 0x4000,
    kSectionableChanged = 0x8000,
    kSelectionFlagsChanged = 0x10000,
    kSecondaryColorChanged = 0x20000,
    kLineStyleModifiersChanged = 0x40000,
    kFillChanged = 0x80000,
    kAllChangedMark = 0x100000,
    kLockFlagsChanged = 0x200000,
    kAuxDataChanged = 0x400000,
    kAllChanged = 0x7FFFFF,
    // The bits whose change needs a full resolution of the effective traits.
    kResolvedTraits = 0x5E0FFF
  };
};

#endif

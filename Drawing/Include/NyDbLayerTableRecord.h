// NyDbLayerTableRecord: a layer (colour, linetype, lineweight, plot style and the switches off,
// frozen, frozen in new viewports, locked and plottable), and NyDbLayerTable.
//
// Layer "0" cannot be renamed or erased; "Defpoints" never plots. A layer's colour is never
// ByLayer or ByBlock. Names may begin with "*" (hidden layers).
#ifndef NY_DB_LAYER_TABLE_RECORD_H
#define NY_DB_LAYER_TABLE_RECORD_H

#include "NyCmColor.h"
#include "NyCmTransparency.h"
#include "NyDbSymbolTable.h"

class NyDbLayerTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Bits of the record flags that belong to layers.
  enum LayerFlags : NyUInt8
  {
    kFrozen = 0x01,
    kFrozenInNewViewports = 0x02,
    kLocked = 0x04
  };

  NyDbLayerTableRecordImpl();
  int verifyName(const NyString& name, bool allowLeadingStar) const override;
  void setName(NyDbSymbolTableRecord* record, const NyString& name) override;

  NyDbObjectId m_plotStyleNameId;
  NyDbObjectId m_linetypeId;
  NyDbObjectId m_materialId;
  NyCmColor m_color;
  NyUInt8 m_lineWeightIndex = 31;
  bool m_plottable = true;
  bool m_off = false;
  bool m_inUse = true;
};

class NyDbLayerTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbLayerTableRecord);

  NyDbLayerTableRecord();

  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozenInNewViewports() const;
  void setFrozenInNewViewports(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  // False for "Defpoints" (any case) whatever is stored.
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  bool isHidden() const;
  void setIsHidden(bool hidden);
  bool isInUse() const;

  NyCmColor color() const;
  // NyError(eInvalidInput) for ByLayer, ByBlock, by pen, DGN index and ACI outside 1..255.
  void setColor(const NyCmColor& color);
  NyInt16 colorIndex() const;
  // NyError(eInvalidInput) outside 1..255.
  void setColorIndex(NyInt16 index);
  // The colour index, negated for an off layer when asked (DXF stores off layers so).
  NyInt16 colorIndexForFiling(bool negativeWhenOff) const;

  // The linetype; null stored reads as the database's Continuous linetype.
  NyDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const NyDbObjectId& id);
  NyDb::LineWeight lineWeight() const;
  void setLineWeight(NyDb::LineWeight weight);
  NyDbObjectId plotStyleNameId() const;
  void setPlotStyleNameId(const NyDbObjectId& id);
  NyDbObjectId materialId() const;
  void setMaterialId(const NyDbObjectId& id);

  // Transparency and description, kept in the layer's extended data ("AcCmTransparency",
  // "AcAecLayerStandard"); the setters need a database (eNoDatabase).
  NyCmTransparency transparency() const;
  NyResult setTransparency(const NyCmTransparency& transparency);
  NyString description() const;
  void setDescription(const NyString& description);

  // Per-viewport overrides, one xrecord per property in the extension dictionary, one entry per
  // viewport (tag, viewport handle, value, "}"). Getters answer the layer's own value when the
  // viewport has no entry; `found` tells which.
  NyCmColor color(const NyDbObjectId& viewportId, bool* found = nullptr) const;
  void setColor(const NyCmColor& color, const NyDbObjectId& viewportId);
  void removeColorOverride(const NyDbObjectId& viewportId);
  NyDbObjectId linetypeObjectId(const NyDbObjectId& viewportId, bool* found = nullptr) const;
  void setLinetypeObjectId(const NyDbObjectId& linetypeId, const NyDbObjectId& viewportId);
  void removeLinetypeOverride(const NyDbObjectId& viewportId);
  NyDb::LineWeight lineWeight(const NyDbObjectId& viewportId, bool* found = nullptr) const;
  void setLineWeight(NyDb::LineWeight weight, const NyDbObjectId& viewportId);
  void removeLineWeightOverride(const NyDbObjectId& viewportId);
  NyDbObjectId plotStyleNameId(const NyDbObjectId& viewportId, bool* found = nullptr) const;
  void setPlotStyleNameId(const NyDbObjectId& plotStyleId, const NyDbObjectId& viewportId);
  void removePlotStyleOverride(const NyDbObjectId& viewportId);
  NyCmTransparency transparency(const NyDbObjectId& viewportId, bool* found = nullptr) const;
  void setTransparency(const NyCmTransparency& transparency, const NyDbObjectId& viewportId);
  void removeTransparencyOverride(const NyDbObjectId& viewportId);
  void removeViewportOverrides(const NyDbObjectId& viewportId);
  void removeAllOverrides();
  bool hasOverrides(const NyDbObjectId& viewportId) const;
  bool hasAnyOverrides() const;
  bool isReconciled() const;
  void setIsReconciled(bool reconciled);

  // Layer "0" and the database's current layer refuse erasing (eCannotBeErasedByCaller).
  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: 62 colour (negative when off), 420 true colour, 6 linetype name, 290 plottable, 370
  // lineweight, 390 plot style, 347 material. A colour index outside 1..255 reads as 7; an
  // unknown linetype name leaves the linetype to default to Continuous.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbLayerTableRecordImpl* layerImpl() const;
};

typedef NySmartPtr<NyDbLayerTableRecord> NyDbLayerTableRecordPtr;

class NyDbLayerTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"LAYER"; }
};

NY_DB_DECLARE_TABLE(NyDbLayerTable)

#endif

// NyDbEntity: the base of every graphical object of a drawing database (colour, layer,
// linetype, scale, lineweight, visibility and the geometric operations), with its
// implementation record NyDbEntityImpl and the lineweight index tables.
//
// Entities keep ids of their layer and linetype; a null id reads back as the database's layer
// "0" (ByLayer linetype). Geometric operations are public non-virtual calls that reach the
// entity's own sub* virtuals; each default is noted. Properties given explicitly are marked so
// that setDatabaseDefaults keeps them.
#ifndef NY_DB_ENTITY_H
#define NY_DB_ENTITY_H

#include "Ge/NyGeMatrix3d.h"
#include "NyCmColor.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

#include <memory>

class NyGeExtents3d;
class NyAuditInfo;
class NyDbBaseHostAppServices;
class NyDbEntity;
class NyGiMapper;
typedef NySmartPtr<NyDbEntity> NyDbEntityPtr;
typedef NyArray<NyRxObjectPtr, NyObjectsAllocator<NyRxObjectPtr>> NyRxObjectPtrArray;

// The normal check of planar entities: answers a unit normal ((0,0,1) for a zero vector) and
// reports a normal that was not of unit length to the audit (counted, fixed when fixing) under
// the object; without an audit nothing is reported. Components are scaled down first, so huge
// vectors do not overflow.
NyGeVector3d nyDbAuditNormal(const NyGeVector3d& normal, NyAuditInfo* audit,
                             const NyDbObjectId& objectId);
// The normal and a thickness: the normal as above (stored back when fixing), a negative
// thickness reported and, when fixing, set to 0.
void nyDbAuditNormalAndThickness(NyGeVector3d& normal, double& thickness, NyAuditInfo* audit,
                                 const NyDbEntity* entity);

// The colour-index check of audits: 0..256 passes (true). Any other index counts one error,
// is reported when `services` is given (name: the object's description and, with a messageId,
// ": " and that message formatted with messageArgument) and, when fixing, becomes 256 with one
// error fixed; answers false.
bool nyDbAuditColorIndex(NyInt16& index, NyAuditInfo* audit, NyDbBaseHostAppServices* services,
                         const NyDbObject* object = nullptr, int messageId = 0,
                         int messageArgument = 0);
// The same for an index colour (kByACI), which a fixing audit makes by layer; colours of any
// other method pass.
bool nyDbAuditColor(NyCmColor& color, NyAuditInfo* audit, NyDbBaseHostAppServices* services,
                    const NyDbObject* object = nullptr, int messageId = 0, int messageArgument = 0);

// The material mapper's extended data: "ACAD_MATERIAL_MAPPER" (projection, tiling, automatic
// transform, then origin and the ends of the three axes as 1011 points) and, when the two
// tilings differ, "ACAD_MATERIAL_MAPPER_2" (u and v tiling). A malformed first chain gives no
// mapper (false); a malformed second chain stops where it breaks.
bool readMapperXData(const NyResBuf* chain, NyGiMapper& mapper);
void readMapperTilingXData(const NyResBuf* chain, NyGiMapper* mapper);
NyResBufPtr writeMapperXData(const NyGiMapper& mapper);
// Null when the tilings are equal.
NyResBufPtr writeMapperTilingXData(const NyGiMapper& mapper);

// Lineweight to its stored index (0..31; 0xFF for a value not in the table) and back (an index
// above 31 reads as kLnWtByLayer).
NyUInt8 nyDbLineWeightToIndex(NyDb::LineWeight weight);
NyDb::LineWeight nyDbIndexToLineWeight(NyUInt8 index);

class NyDbEntityImpl : public NyDbObjectImpl
{
public:
  // Bits of m_setFlags: properties given explicitly.
  enum SetFlags : NyUInt8
  {
    kSecondInvisible = 0x01,
    kSetLinetypeScale = 0x02,
    kSetColor = 0x04,
    kSetTransparency = 0x08,
    kSetLineWeight = 0x10,
    kSetPlotStyle = 0x20,
    kSetThickness = 0x40,
    kSetFromFile = 0x7E
  };
  // Bits of m_entFlags.
  enum EntFlags : NyUInt8
  {
    kNoReceiveShadows = 0x01,
    kNoCastShadows = 0x02,
    kInvisible = 0x04,
    kMaterialKindMask = 0x18,
    // The material mapper has been parsed from the extended data.
    kMapperLoaded = 0x20
  };

  NyDbEntityImpl();
  static NyDbEntityImpl* getImpl(const NyDbEntity* entity);

  // The stored layer id, or the database's layer "0" when none is stored.
  NyDbObjectId layerId();
  NyDbObjectId linetypeId();
  // The stored material, else the database's material of the material kind (0 "ByLayer", 1
  // "ByBlock", 2 "Global", 3 none), stored once it belongs to the same database.
  NyDbObjectId materialId();
  // Stores the id (taking its database when the record has none); the kind becomes 0 for a
  // null id or the current material CMATERIAL, else 3.
  void setMaterial(const NyDbObjectId& id);
  // Links the colour to the named-colour object of the key (made on demand for a true colour);
  // the link is cleared when that object's colour differs. A key without "$" changes nothing.
  void linkNamedColor(const NyString& colorKey);
  virtual double thickness() const { return 0.0; }
  virtual void setThickness(double) {}

  // Small accessors over the flag bytes and the reference ids; no checks of their own (the
  // entity's public operations check open state and arguments first).
  bool isInvisible() const { return (m_entFlags & kInvisible) != 0; }
  void setInvisible(bool invisible) { setEntFlag(kInvisible, invisible); }
  void setSecondInvisibility(bool invisible)
  {
    m_setFlags = invisible ? (m_setFlags | kSecondInvisible) : (m_setFlags & ~kSecondInvisible);
  }
  bool castShadows() const { return (m_entFlags & kNoCastShadows) == 0; }
  void setCastShadows(bool cast) { setEntFlag(kNoCastShadows, !cast); }
  bool receiveShadows() const { return (m_entFlags & kNoReceiveShadows) == 0; }
  void setReceiveShadows(bool receive) { setEntFlag(kNoReceiveShadows, !receive); }
  // 0 casts and receives, 1 casts only, 2 receives only, 3 neither.
  int shadowMode() const { return m_entFlags & 3; }
  void setShadowMode(int mode)
  {
    m_entFlags = static_cast<NyUInt8>((m_entFlags & ~3) | (mode & 3));
  }
  // 0 by layer, 1 by block, 2 global, 3 an explicit material id.
  int materialKind() const { return (m_entFlags >> 3) & 3; }
  void setMaterialKind(int kind)
  {
    m_entFlags = static_cast<NyUInt8>((m_entFlags & ~0x18) | ((kind & 3) << 3));
  }
  // A negative stored type reads as by layer.
  int plotStyleNameType() const { return m_plotStyleNameType < 0 ? 0 : m_plotStyleNameType; }
  void setPlotStyleNameType(int type)
  {
    m_setFlags |= kSetPlotStyle;
    m_plotStyleNameType = static_cast<NyInt8>(type);
  }
  void setPlotStyleNameId(const NyDbObjectId& id) { m_plotStyleNameId = id; }
  // The stored id, else the default entry of the database's plot-style name dictionary (not
  // created; kept once it belongs to this database); null without either.
  NyDbObjectId plotStyleNameId();
  void setLinetypeIdRaw(const NyDbObjectId& id) { m_linetypeId = id; }
  void setMaterialIdRaw(const NyDbObjectId& id) { m_materialId = id; }
  // Id comparisons only: a null linetype is ByLayer.
  bool isLinetypeByLayer() const;
  bool isLinetypeByBlock() const;
  bool isLinetypeContinuous() const;
  // The name of the linetype record; empty when it cannot be opened.
  NyString linetypeName();

  // The material mapper, parsed from the "ACAD_MATERIAL_MAPPER" extended data on first use
  // (once, also when several threads ask); null when the entity has none.
  const NyGiMapper* materialMapper();
  // Keeps the mapper (null removes it) and rewrites both mapper applications of `entity`.
  void setMaterialMapper(NyDbEntity* entity, const NyGiMapper* mapper);
  // Marking the entity modified makes the next materialMapper parse the extended data again.
  void setModified(bool modified) override;

  // Stores the chain as the object's extended data, then clears the annotative flag (the second
  // integer after the brace) of its "AcadAnnotative" data; a chain of another shape stays as
  // given. Pieces of an exploded entity take its extended data this way.
  void setXDataClearingAnnotative(NyDbObject* object, const NyResBuf* xdata);

  // Older versions: a DWG save to a version that cannot hold them (with SAVEROUNDTRIP on)
  // keeps the lineweight (R14 and older), a true colour (R2000 and older) and the shadow flags
  // (R2004 and older) as round-trip groups of the "ACAD" extended data; a load gives them back
  // from any file and removes the groups. A malformed group is reported as a host warning.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  // The common entity checks: plot-style name reference, index colour, linetype scale,
  // linetype, layer and material references.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  NyDbObjectId m_plotStyleNameId;
  NyDbObjectId m_linetypeId;
  NyDbObjectId m_materialId;
  double m_linetypeScale = 1.0;
  NyCmEntityColor m_color{NyCmEntityColor::kByLayer};
  NyDbObjectId m_colorId;
  NyUInt32 m_transparency = 0;
  NyUInt8 m_lineWeightIndex = 29;
  NyInt8 m_plotStyleNameType = 0;
  NyUInt8 m_entFlags = 0;
  NyUInt8 m_setFlags = 0;
  NyDbObjectId m_layerId;
  std::shared_ptr<NyGiMapper> m_pMaterialMapper;

private:
  void setEntFlag(NyUInt8 bit, bool on)
  {
    m_entFlags = static_cast<NyUInt8>(on ? (m_entFlags | bit) : (m_entFlags & ~bit));
  }

public:
  // The neighbours in the owner's list (lists of older files); null ids when none are kept.
  NyDbObjectId m_previousId;
  NyDbObjectId m_nextId;

  // An entity linked to its neighbours stays, so that the list can still be walked through it.
  bool allowsPermanentErase() const override { return m_previousId.isNull() && m_nextId.isNull(); }
};

class NyDbEntity : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbEntity);

  NyDbEntity();

  // Properties (readers assert read, writers write).
  NyCmColor color() const;
  NyCmEntityColor entityColor() const;
  NyUInt16 colorIndex() const;
  virtual NyResult setColor(const NyCmColor& color, bool doSubents = true);
  virtual NyResult setColorIndex(NyUInt16 index, bool doSubents = true);
  NyUInt32 transparency() const;
  virtual NyResult setTransparency(NyUInt32 transparency, bool doSubents = true);
  NyDbObjectId layerId() const;
  NyString layer() const;
  // eNoDatabase without a database, eKeyNotFound for an unknown layer.
  virtual NyResult setLayer(const NyString& name, bool doSubents = true,
                            bool allowHiddenLayer = false);
  // eHiddenLayerNotAllowed when the old or new layer is hidden and that is not allowed.
  virtual NyResult setLayer(const NyDbObjectId& layerId, bool doSubents = true,
                            bool allowHiddenLayer = false);
  NyDbObjectId linetypeId() const;
  NyString linetype() const;
  // The material (lazy default by material kind) and its name (empty when it does not open as
  // a material).
  NyDbObjectId materialId() const;
  NyString material() const;
  virtual NyResult setMaterial(const NyDbObjectId& materialId, bool doSubents = true);
  // NyError(eNoDatabase) without a database, NyError(eInvalidSymbolTableName) when unknown.
  virtual NyResult setLinetype(const NyString& name, bool doSubents = true);
  virtual NyResult setLinetype(const NyDbObjectId& linetypeId, bool doSubents = true);
  double linetypeScale() const;
  virtual NyResult setLinetypeScale(double scale, bool doSubents = true);
  NyDb::LineWeight lineWeight() const;
  virtual NyResult setLineWeight(NyDb::LineWeight weight, bool doSubents = true);
  NyDb::Visibility visibility() const;
  NyResult setVisibility(NyDb::Visibility visibility, bool doSubents = true);
  bool castShadows() const;
  void setCastShadows(bool cast);
  bool receiveShadows() const;
  void setReceiveShadows(bool receive);

  // The material mapper kept in the extended data (asserts read), and its setting (asserts
  // write; null removes it).
  const NyGiMapper* materialMapper() const;
  void setMaterialMapper(const NyGiMapper* mapper, bool doSubents = true);

  // The traits for the geometry the entity draws: layer, colour, linetype and scale, line
  // weight, thickness, transparency and, as the traits ask for them, material, mapper, shadow
  // flags and plot style. Answers the object's flags with 0x1, and 0x10 when invisible.
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  // Classes draw themselves; the base plays back stored graphics through the class's
  // NyDbEntityWithGrDataPE, else draws nothing and answers true.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;

  // Layer "0", ByLayer linetype and colour, scale 1 and ByLayer lineweight for the properties
  // not given explicitly; then subSetDatabaseDefaults.
  void setDatabaseDefaults(NyDbDatabase* database = nullptr, bool doSubents = true);
  // Copies every common property of `source`.
  void setPropertiesFrom(const NyDbEntity* source, bool doSubents = true);

  // Geometric operations.
  NyResult transformBy(const NyGeMatrix3d& xform);
  NyResult getTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const;
  NyResult explode(NyRxObjectPtrArray& entitySet) const;
  NyResult getGeomExtents(NyGeExtents3d& extents) const;
  virtual bool isPlanar() const { return false; }

  // Default: eNotApplicable.
  virtual NyResult subTransformBy(const NyGeMatrix3d& xform);
  // Default: a copy of the entity (through a copy filer) transformed by subTransformBy.
  virtual NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const;
  // Default: eNotApplicable.
  virtual NyResult subExplode(NyRxObjectPtrArray& entitySet) const;
  // Default: eInvalidExtents.
  virtual NyResult subGetGeomExtents(NyGeExtents3d& extents) const;
  virtual NyDb::Visibility subVisibility() const;
  virtual NyResult subSetVisibility(NyDb::Visibility visibility, bool doSubents);
  virtual void subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents) {}

  // DXF: the object's groups, "AcDbEntity", then 67 (paper space), 8 layer, 6 linetype unless
  // ByLayer, 62/420 colour unless by layer, 440 transparency, 60 invisible, 48 linetype scale,
  // 370 lineweight, 380/390 plot style, 284 shadows; each only where it is not the default. A
  // file read marks every settable property as given.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  // The common entity data after the object's own (copy, undo and page filers).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  // A new entity of the same class with the same data (through a copy filer); null when the
  // class cannot be created.
  NyDbEntityPtr cloneEntity() const;
  // Copies the extended data and the object's and entity's common data (layer, colour,
  // linetype, ...) of `source` into `destination` through a clone filer: ownership ids arrive
  // null, and the destination keeps its persistent reactors and its own class's fields.
  static void copyEntityDataTo(const NyDbEntity* source, NyDbEntity* destination);

  NyDbEntityImpl* entityImpl() const { return static_cast<NyDbEntityImpl*>(impl()); }

  // Cloning and identity (NyDbEntityClone.cpp): the object's clone, whose graphics-modified mark
  // follows the source's; a clone whose owner is a block is appended to the block's entity list.
  NyDbObjectPtr subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                             bool isPrimary) const override;
  NyDbObjectPtr subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                               bool isPrimary) const override;
  void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                     NyDbIdMapping& idMapping) override;
  // Identity exchange: the list neighbours of older files move to the entity that takes this
  // one's place, and are exchanged with the other entity of an id swap (which must be an
  // entity: NyError(eNotThatKindOfClass) otherwise).
  void subHandOverTo(NyDbObject* newObject) override;
  void subSwapIdWith(const NyDbObjectId& otherId, bool swapXData, bool swapExtDict) override;

  // The neighbours in the owner's list (asserts read access), and their setting.
  NyDbObjectId previousEntityId() const;
  NyDbObjectId nextEntityId() const;
  void setNeighbourIds(const NyDbObjectId& previous, const NyDbObjectId& next);

protected:
  explicit NyDbEntity(NyDbEntityImpl* impl);
};

#endif

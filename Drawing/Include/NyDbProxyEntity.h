// NyDbProxyEntity: the entity that stands for an entity of a class this program does not
// implement: the proxy data block (NyDbProxyObject.h) and the graphics the original application
// recorded (the proxy graphics stream, NyGrDataDrawer.h), which it plays back when it is drawn.
// NyDbProxyEntityData: the object a proxy entity leaves in its extension dictionary to remember a
// transform applied to it while it was a proxy.
//
// Every property change that NyDbEntity offers is guarded by one proxy flag of the original class
// (NyProxyFlags); a refused change answers eNotAllowedForThisProxy and changes nothing.
#ifndef NY_DB_PROXY_ENTITY_H
#define NY_DB_PROXY_ENTITY_H

#include "NyDbEntity.h"
#include "NyDbEntityOverrules.h"
#include "NyDbProxyObject.h"

// What graphics a proxy entity keeps.
enum NyProxyGraphicsKind : NyInt32
{
  kNoGraphics = 0,
  kBoundingBoxGraphics = 1,
  kFullGraphics = 2
};

class NyDbProxyEntityImpl : public NyDbEntityImpl, public NyProxyStuff
{
public:
  NyDbProxyEntityImpl();
  NyDbEntityImpl* entityImpl() override { return this; }
  NyDbObjectPtr openProxy() override;

  NyInt32 m_graphicsMetafileType = kNoGraphics;
  // The proxy graphics stream; empty when the entity has none.
  NyBinaryData m_grData;

protected:
  void takeGraphics(const NyBinaryData& bytes) override { m_grData = bytes; }
  NyBinaryData graphicsForDxf() const override { return m_grData; }
};

class NyDbProxyEntity : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbProxyEntity);

  NyDbProxyEntity();

  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyDbObjectPtr subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                             bool isPrimary) const override;
  NyDbObjectPtr subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                               bool isPrimary) const override;

  // The guarded property changes (flag in brackets): colours (0x4), layer (0x8), linetype
  // (0x10), material (0x800), linetype scale (0x20), line weight (0x100), visibility (0x40).
  NyResult setColor(const NyCmColor& color, bool doSubents = true) override;
  NyResult setColorIndex(NyUInt16 index, bool doSubents = true) override;
  NyResult setLayer(const NyString& name, bool doSubents = true,
                    bool allowHiddenLayer = false) override;
  NyResult setLayer(const NyDbObjectId& layerId, bool doSubents = true,
                    bool allowHiddenLayer = false) override;
  NyResult setLinetype(const NyString& name, bool doSubents = true) override;
  NyResult setLinetype(const NyDbObjectId& linetypeId, bool doSubents = true) override;
  NyResult setMaterial(const NyDbObjectId& materialId, bool doSubents = true) override;
  NyResult setLinetypeScale(double scale, bool doSubents = true) override;
  NyResult setLineWeight(NyDb::LineWeight weight, bool doSubents = true) override;
  NyResult subSetVisibility(NyDb::Visibility visibility, bool doSubents) override;

  virtual NyInt32 graphicsMetafileType() const;
  virtual NyUInt32 proxyFlags() const;
  virtual NyString originalClassName() const;
  virtual NyString originalDxfName() const;
  virtual NyString applicationDescription() const;
  virtual NyProxyIdRefArray getReferences() const;

  // The stored graphics stream (asserts read access).
  NyBinaryData graphicsData() const;
  // Replaces the graphics (asserts write access); the kind follows: none for 8 bytes or fewer.
  void setGraphicsData(const NyBinaryData& bytes);

  NyDbProxyEntityImpl* proxyImpl() const { return static_cast<NyDbProxyEntityImpl*>(impl()); }

protected:
  explicit NyDbProxyEntity(NyDbProxyEntityImpl* impl);
  template <class, class> friend class NyObjectWithImpl;

private:
  NyResult refused() const;
  bool allows(NyUInt32 flag) const;
};
typedef NySmartPtr<NyDbProxyEntity> NyDbProxyEntityPtr;

// The drawing of entities that keep recorded graphics (proxy entities): plays the graphics, or
// draws a labelled bounding box, as the host's PROXYSHOW setting asks; explode, recording and
// extents passes always play the graphics. One static instance, registered by the drawing-file
// module on the proxy entity class (and on "RText" and "AcDbSubDMesh" when those are registered).
class NyDbEntityWithGrDataPEImpl : public NyDbEntityWithGrDataPE
{
public:
  bool worldDraw(const NyDbEntity* entity, NyGiWorldDraw* worldDraw) override;
  static NyDbEntityWithGrDataPE* instance();
};
// Registers and removes the instance on those classes.
void nyDbAddProxyGraphicsDrawing();
void nyDbRemoveProxyGraphicsDrawing();

// Keeps the graphics a drawing-file reader found in the record of a proxy entity; the kind
// becomes none for 8 bytes or fewer, else full graphics when PROXYGRAPHICS is on and the bounding
// box only when it is off. Nothing happens for any other object.
void nyDbKeepProxyGraphics(NyDbObject* object, const NyBinaryData& bytes);

class NyDbProxyEntityDataImpl : public NyDbObjectImpl
{
public:
  NyGeMatrix3d m_transform;
};

class NyDbProxyEntityData : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbProxyEntityData);

  NyDbProxyEntityData();

  // The 16 elements row by row.
  virtual NyGeMatrix3d transform() const;
  virtual void setTransform(const NyGeMatrix3d& transform);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // "AcDbProxyEntityData": element k as group 41 + k, elements 9 to 15 through the angle
  // writers (which files hold in degrees).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

protected:
  explicit NyDbProxyEntityData(NyDbProxyEntityDataImpl* impl);
  template <class, class> friend class NyObjectWithImpl;

private:
  NyDbProxyEntityDataImpl* dataImpl() const
  {
    return static_cast<NyDbProxyEntityDataImpl*>(impl());
  }
};
typedef NySmartPtr<NyDbProxyEntityData> NyDbProxyEntityDataPtr;

// After a proxy entity became an entity of its own class again: the transform remembered under
// "ACAD_PROXY_DATA" in its extension dictionary is applied and the data object erased; an
// emptied extension dictionary goes too. Nothing for a proxy entity or an entity without one.
void nyApplyProxyEntityData(NyDbEntity* entity);

#endif

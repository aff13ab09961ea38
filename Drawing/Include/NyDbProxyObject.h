// NyDbProxyObject: the object that stands for a non-graphical object of a class this program does
// not implement; NyProxyStuff, the proxy data block it shares with NyDbProxyEntity; NyProxyIdRef,
// an object id with the kind of reference the original data makes to it.
//
// A proxy keeps the class it stands for (m_pOriginalClass), the original object's own data
// exactly as it was read (DWG fields in a bit stream, or DXF groups encoded into such a stream:
// the "DXF form", NyProxyDxfFiler.h), the ids that data refers to, in order, and the version the
// data is encoded in, so that it can be copied and saved back without loss. The proxy flags of
// the original class decide which edits a proxy accepts; a refused edit answers
// eNotAllowedForThisProxy. The data block is filled by one of the reads or by a conversion, and
// is never shared between objects.
#ifndef NY_DB_PROXY_OBJECT_H
#define NY_DB_PROXY_OBJECT_H

#include "NyBinaryData.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbEntity;
class NyDbEntityImpl;
class NyDbFilerController;

// The kind of a reference from the stored data; the DXF group of an id is 330 + 10 * kind.
enum NyProxyIdKind : NyInt32
{
  kSoftPointerRef = 0,
  kHardPointerRef = 1,
  kSoftOwnerRef = 2,
  kHardOwnerRef = 3
};

struct NyProxyIdRef
{
  NyDbObjectId m_id;
  NyInt32 m_kind = kSoftPointerRef;
};
typedef NyArray<NyProxyIdRef, NyMemoryAllocator<NyProxyIdRef>> NyProxyIdRefArray;

// Bits of the original class's proxy flags and the edits each one allows.
enum NyProxyFlags : NyUInt32
{
  kProxyEraseAllowed = 0x1,
  kProxyTransformAllowed = 0x2,
  kProxyColorChangeAllowed = 0x4,
  kProxyLayerChangeAllowed = 0x8,
  kProxyLinetypeChangeAllowed = 0x10,
  kProxyLinetypeScaleChangeAllowed = 0x20,
  kProxyVisibilityChangeAllowed = 0x40,
  kProxyCloningAllowed = 0x80,
  kProxyLineWeightChangeAllowed = 0x100,
  kProxyPlotStyleChangeAllowed = 0x200,
  kProxyMaterialChangeAllowed = 0x800
};

// Item class ids of the proxy records: entities and objects.
constexpr int kProxyEntityItemId = 498;
constexpr int kProxyObjectItemId = 499;

class NyProxyStuff
{
public:
  NyProxyStuff() = default;
  virtual ~NyProxyStuff();

  // The entity record of a proxy entity (where its graphics are kept); null for an object.
  virtual NyDbEntityImpl* entityImpl() { return nullptr; }
  // The owning proxy opened for read through its id; null while the block has no id.
  virtual NyDbObjectPtr openProxy() = 0;

  // Whether the original class is an entity class (a class known only from a file says so in
  // its class record).
  bool originalIsEntity() const;
  // The proxy flags of the original class; 0 without one.
  NyUInt32 originalProxyFlags() const;

  // DWG filing of the proxy data after the base fields (see the source for the layouts). A file
  // filer reads the rest of the record; a class number the file does not list throws
  // NyError(eNoClassId). `proxy` is the owning object.
  NyResult dwgInData(NyDbDwgFiler* filer, NyDbObject* proxy);
  void dwgOutData(NyDbDwgFiler* filer, const NyDbObject* proxy);
  // DXF: the proxy groups (subclass "AcDbProxyObject"/"AcDbProxyEntity", or the zombie names)
  // or, when the groups that follow are the original object's own, the capture of those groups
  // as DXF-form data. eNoClassId when the class stays unknown.
  NyResult dxfInFields(NyDbDxfFiler* filer, NyDbObject* proxy);
  NyResult dxfInData(NyDbDxfFiler* filer, NyDbObject* proxy);
  NyResult dxfInOriginal(NyDbDxfFiler* filer);
  void dxfOutData(NyDbDxfFiler* filer, const NyDbObject* proxy);

  // Before a save: whether the stored data goes out unchanged as the original object.
  void prepareSave(NyDbFiler* filer);
  // The class to save under: the original class when the data goes out as the original.
  NyRxClass* classToWrite(NyRxClass* cls) const;
  // Marks the block as made by a wrapper class; the original class becomes the wrapper class.
  void becomeWrapper();
  // After a load: a wrapper or zombie whose "ACAD" extended data holds round-trip data (1000
  // "AcadProxyRoundTripData", 1071 class number, 1071 (release << 16) | version, 1070 form)
  // takes back that class, version and form, the four items leave the extended data, and the
  // proxy is restored to its class when the class is available. Malformed data changes nothing.
  void loadRoundTripData(NyDbObject* proxy);

  bool m_bWriteAsOriginal = false;
  bool m_bDxfForm = false;
  bool m_bWrapper = false;
  bool m_bZombie = false;
  NySmartPtr<NyRxClass> m_pOriginalClass;
  NyInt16 m_nDataVersion = 0;
  NyUInt32 m_nDataMaintVersion = 0;
  NyBinaryData m_data;
  NyUInt32 m_nDataBits = 0;
  NyBinaryData m_strings;
  NyUInt32 m_nStringBits = 0;
  NyProxyIdRefArray m_ids;
  // Set while a proxy that cannot be restored is erased, whatever its flags allow.
  bool m_bForcedErase = false;

protected:
  // The graphics bytes a DXF read collected (entities keep them).
  virtual void takeGraphics(const NyBinaryData&) {}
  virtual NyBinaryData graphicsForDxf() const { return NyBinaryData(); }
};

class NyDbProxyObjectImpl : public NyDbObjectImpl, public NyProxyStuff
{
public:
  NyDbProxyObjectImpl();
  NyDbObjectPtr openProxy() override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
};

class NyDbProxyObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbProxyObject);

  // A proxy with a record of its own (the registered class makes one allocation of both).
  NyDbProxyObject();

  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // The duplicate-record rule: kDrcReplace with the line-weight flag, else kDrcMangleName with
  // the plot-style flag, else kDrcIgnore.
  int mergeStyle() const override;
  NyDbObjectPtr subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                             bool isPrimary) const override;
  NyDbObjectPtr subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                               bool isPrimary) const override;

  virtual NyString originalClassName() const;
  NyString originalDxfName() const;
  NyString applicationDescription() const;
  NyUInt32 proxyFlags() const;
  NyProxyIdRefArray getReferences() const;

  NyProxyStuff* proxyStuff() const;

protected:
  explicit NyDbProxyObject(NyDbProxyObjectImpl* impl);
  template <class, class> friend class NyObjectWithImpl;
};
typedef NySmartPtr<NyDbProxyObject> NyDbProxyObjectPtr;

// The proxy data block of a proxy object or proxy entity; null for any other object.
NyProxyStuff* nyProxyStuffOf(const NyDbObject* object);

// A new proxy (entity or object, by the class) that stands for `cls` and reads the original
// class's own record; null when the proxy classes are not registered.
NyDbObjectPtr nyDbCreateProxyFor(NyRxClass* cls);

// A proxy for a record of a fixed DWG object type (1 to 82) whose class is not registered in
// this program: its original class is made from the row's facts of the built-in class table.
// Null for a type without a row and when the proxy classes are not registered.
NyDbObjectPtr nyDbCreateProxyForFixedType(int type);
// The class of the fixed DWG type of that class name, made anew; null when no fixed type has it.
NyRxObjectPtr nyProxyClassOfFixedType(const NyString& className);

// Conversions between live objects and proxies. nyCreateProxyEntity and nyCreateProxyObject make
// a new, non-resident proxy that stands for the object: its class, its own DWG data of the
// version (without the common object and entity data, whose references are left out of the id
// list), its extended data and, for an entity, its stored graphics. The proxy classes must be
// registered: NyError "NyDbNyDbProxyEntityis not loaded" (or the object form) otherwise.
NySmartPtr<NyDbObject> nyCreateProxyEntity(const NyDbEntity* entity, int version,
                                           int maintenanceVersion);
NySmartPtr<NyDbObject> nyCreateProxyObject(const NyDbObject* object, int version,
                                           int maintenanceVersion);
// Turns a resident proxy (open for write) back into an object of its original class when that
// class can be created: the new object takes the proxy's identity and reads the stored data. eOk
// when nothing had to be done or the proxy was replaced; a failed read puts the proxy back in its
// place, is reported (to the controller's audit, else as a host warning) and answers eOk, or
// eObjectToBeDeleted with the proxy erased when its class is a built-in one (rows 1 to 82),
// "AcDbScale" or "AcDbMaterial".
NyResult nyRestoreFromProxy(NyDbObject* proxy, NyDbFilerController* controller);

// The clone rules shared by proxy objects and entities. Without kProxyCloningAllowed a deep
// clone is refused: silently for entities and for objects in clone contexts 0, 1 and 8, with
// NyError(eNotAllowedForThisProxy) otherwise; a wblock clone in the contexts that do not admit
// it throws the same error.
bool nyProxyMayWblockClone(const NyProxyStuff* stuff, NyDbIdMapping& idMapping);
// Throws the refusal: NyError_WithId(eNotAllowedForThisProxy) with the proxy's id and the text
// `application - "class"`.
[[noreturn]] void nyProxyThrowCloneRefused(const NyDbObject* proxy, const NyProxyStuff* stuff);

#endif

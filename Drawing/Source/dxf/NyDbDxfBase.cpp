// NyDbDxfBase family: the stand-ins for DIMENSION, INSERT, POLYLINE and VERTEX entities, which
// learn the class an entity of such a name belongs to from its own groups.
#include "NyDbDxfBase.h"

#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDxfLoader.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"

namespace
{
template <class T> NyRxObjectPtr makeEmulation()
{
  return NyRxObjectPtr(static_cast<NyRxObject*>(new T()), kNyRxObjAttach);
}

NyRxClass* registeredClass(const wchar_t* name)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return nullptr;
  return NyRxClass::cast(classes->getAt(NyString(name)).get());
}
} // namespace

NY_NO_CONS_DEFINE_MEMBERS(NyDbDxfBase, NyDbEntity)
NY_DEFINE_MEMBERS2(NyDbDxfDimension, NyDbDxfBase, &makeEmulation<NyDbDxfDimension>, 0, 0, 0, L"",
                   L"", 0)
NY_DEFINE_MEMBERS2(NyDbDxfVertex, NyDbDxfBase, &makeEmulation<NyDbDxfVertex>, 0, 0, 0, L"", L"", 0)
NY_DEFINE_MEMBERS2(NyDbDxfInsert, NyDbDxfBase, &makeEmulation<NyDbDxfInsert>, 0, 0, 0, L"", L"", 0)
NY_DEFINE_MEMBERS2(NyDbDxfPolyline, NyDbDxfBase, &makeEmulation<NyDbDxfPolyline>, 0, 0, 0, L"", L"",
                   0)

NyResult NyDbDxfBase::dxfIn(NyDbDxfFiler* filer)
{
  if (!isWriteEnabled()) throw NyError(eNotOpenForWrite);
  const NyUInt64 start = filer->tell();
  NyDbCommonDxfFilerImpl* common = NyDbCommonDxfFilerImpl::cast(filer);
  const bool loading = NyDbDxfLoader::cast(filer->controller()) != nullptr;
  const NyUInt64 line = common ? common->lineNumber() : 0;

  const NyResult result =
      filer->dwgVersion() <= NyDb::kDHL_1009 ? dxfInFieldsR12(filer) : dxfInFields(filer);
  if (result != eOk) return result;
  NyDbEntityPtr entity;
  if (!createEntity(entity)) return eBadDxfSequence;
  m_created = entity;

  // The new entity takes this object's id; this object leaves the database.
  const NyDbObjectId id = impl()->m_id;
  impl()->m_id = NyDbObjectId();
  impl()->m_pDatabase = nullptr;
  if (NyDbStub* stub = id.stub()) stub->attachObject(entity.get());

  filer->seek(static_cast<NyInt64>(start), 0);
  if (loading && common) common->setLineNumber(line);
  return entity->dxfIn(filer);
}

NyResult NyDbDxfBase::dxfInFields(NyDbDxfFiler* filer)
{
  NyInt16 paperSpace = 0;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 330)
      setOwnerId(filer->rdObjectId());
    else if (code == 67)
      paperSpace = filer->rdInt16();
  }
  NyDbDatabase* db = filer->database();
  if (ownerId().isNull() && !NyDbDxfVertex::cast(this) && db && !db->getBlockTableId().isNull())
    setOwnerId(paperSpace != 0 ? db->getPaperSpaceId() : db->getModelSpaceId());
  if (filer->atSubclassData(NyString(L"AcDbEntity")))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbDxfBase::scanFlags(NyDbDxfFiler* filer, bool stopAtExtendedData, bool firstOnly)
{
  for (;;)
  {
    if (stopAtExtendedData ? (filer->atEndOfObject() || filer->atExtendedData())
                           : filer->atEndOfSubclass())
      return;
    if (filer->nextItem() != 70) continue;
    m_flags = filer->rdInt16();
    if (firstOnly) return;
  }
}

bool NyDbDxfBase::make(const wchar_t* className, NyDbEntityPtr& entity)
{
  NyRxClass* cls = registeredClass(className);
  if (!cls)
  {
    // The class name without its "AcDb" prefix, as the kit's messages spell it.
    const NyString name(className);
    throw NyError(NyString(L"NyDbNyDb") + name.mid(4) + NyString(L"is not loaded"));
  }
  NyRxObjectPtr made = cls->create();
  NyDbEntity* created = NyDbEntity::cast(made.get());
  if (!created || !made->isKindOf(cls))
    throw NyError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
  entity = NyDbEntityPtr(created);
  return true;
}

// ----- DIMENSION -----

NyResult NyDbDxfDimension::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  scanFlags(filer, true, true);
  return eOk;
}

NyResult NyDbDxfDimension::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbDxfBase::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(NyString(L"AcDbDimension"))) scanFlags(filer, false, true);
  return eOk;
}

bool NyDbDxfDimension::createEntity(NyDbEntityPtr& entity)
{
  static const wchar_t* const kClasses[] = {
      L"AcDbRotatedDimension",   L"AcDbAlignedDimension", L"AcDb2LineAngularDimension",
      L"AcDbDiametricDimension", L"AcDbRadialDimension",  L"AcDb3PointAngularDimension",
      L"AcDbOrdinateDimension"};
  m_flags = static_cast<NyInt16>(m_flags & 0x0F);
  if (m_flags > 6) return false;
  return make(kClasses[m_flags], entity);
}

// ----- VERTEX -----

NyResult NyDbDxfVertex::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  scanFlags(filer, true, true);
  return eOk;
}

NyResult NyDbDxfVertex::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbDxfBase::dxfInFields(filer);
  if (result != eOk) return result;
  filer->atSubclassData(NyString(L"AcDbVertex"));
  while (!filer->atEndOfSubclass())
    filer->nextItem();
  static const struct
  {
    const wchar_t* marker;
    NyInt16 flags;
  } kMarkers[] = {{L"AcDbPolygonMeshVertex", 64},
                  {L"AcDbPolyFaceMeshVertex", 192},
                  {L"AcDb3dPolylineVertex", 32},
                  {L"AcDbFaceRecord", 128},
                  {L"AcDb2dVertex", 0}};
  for (const auto& entry : kMarkers)
    if (filer->atSubclassData(NyString(entry.marker)))
    {
      m_flags = entry.flags;
      return eOk;
    }
  scanFlags(filer, false, false);
  return eOk;
}

bool NyDbDxfVertex::createEntity(NyDbEntityPtr& entity)
{
  if ((m_flags & 0x80) && (m_flags & 0x40)) return make(L"AcDbPolyFaceMeshVertex", entity);
  if (m_flags & 0x80) return make(L"AcDbFaceRecord", entity);
  if (m_flags & 0x40) return make(L"AcDbPolygonMeshVertex", entity);
  if (m_flags & 0x20) return make(L"AcDb3dPolylineVertex", entity);
  return make(L"AcDb2dVertex", entity);
}

// ----- INSERT -----

NyResult NyDbDxfInsert::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  while (!filer->atEndOfObject() && !filer->atExtendedData() && m_flags == 0)
  {
    const int code = filer->nextItem();
    // Columns or rows make a multiple insert, whatever their count.
    if (code == 70 || code == 71) m_flags = 1;
  }
  return eOk;
}

NyResult NyDbDxfInsert::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbDxfBase::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbBlockReference")) &&
      filer->atSubclassData(NyString(L"AcDbMInsertBlock")))
    m_flags = 1;
  return eOk;
}

bool NyDbDxfInsert::createEntity(NyDbEntityPtr& entity)
{
  return make(m_flags != 0 ? L"AcDbMInsertBlock" : L"AcDbBlockReference", entity);
}

// ----- POLYLINE -----

NyResult NyDbDxfPolyline::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  scanFlags(filer, true, false);
  setVertexClass(filer);
  return eOk;
}

NyResult NyDbDxfPolyline::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbDxfBase::dxfInFields(filer);
  if (result != eOk) return result;
  static const struct
  {
    const wchar_t* marker;
    NyInt16 flags;
  } kMarkers[] = {{L"AcDb2dPolyline", 0},
                  {L"AcDb3dPolyline", 8},
                  {L"AcDbPolyFaceMesh", 64},
                  {L"AcDbPolygonMesh", 16}};
  bool found = false;
  for (const auto& entry : kMarkers)
    if (filer->atSubclassData(NyString(entry.marker)))
    {
      m_flags = entry.flags;
      found = true;
      break;
    }
  if (!found) scanFlags(filer, false, false);
  setVertexClass(filer);
  return eOk;
}

void NyDbDxfPolyline::setVertexClass(NyDbDxfFiler* filer)
{
  NyDbDxfLoader* loader = NyDbDxfLoader::cast(filer->controller());
  if (!loader) return;
  NyRxClass* cls = nullptr;
  if (m_flags & 0x40)
    cls = NyDbDxfVertex::desc();
  else if (m_flags & 0x10)
    cls = registeredClass(L"AcDbPolygonMeshVertex");
  else if (m_flags & 0x08)
    cls = registeredClass(L"AcDb3dPolylineVertex");
  else
    cls = registeredClass(L"AcDb2dVertex");
  NyRxClass* vertex = registeredClass(L"AcDb2dVertex");
  NyString name = vertex ? vertex->dxfName() : NyString();
  if (name.isEmpty()) name = NyString(L"VERTEX");
  // A class this program lacks keeps the emulation, whose entity then reports the missing class.
  loader->setDxfClass(name, cls ? cls : NyDbDxfVertex::desc());
}

bool NyDbDxfPolyline::createEntity(NyDbEntityPtr& entity)
{
  if (m_flags & 0x40) return make(L"AcDbPolyFaceMesh", entity);
  if (m_flags & 0x10) return make(L"AcDbPolygonMesh", entity);
  if (m_flags & 0x08) return make(L"AcDb3dPolyline", entity);
  return make(L"AcDb2dPolyline", entity);
}

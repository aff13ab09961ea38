// NyDbColor: the colour object's accessors, its DWG and DXF filing and the "DBColXD" extended
// data that carries a full colour through the older drawing versions.
#include "NyDbColor.h"

#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyResBuf.h"

namespace
{
NyRxObjectPtr makeColor()
{
  return NyRxObjectPtr(static_cast<NyRxObject*>(new NyObjectWithImpl<NyDbColor, NyDbColorImpl>()),
                       kNyRxObjAttach);
}
} // namespace

NY_DEFINE_RTTI_MEMBERS(NyDbColor, NyDbObject)
NyRxObjectPtr NyDbColor::pseudoConstructor()
{
  return makeColor();
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbColor, NyDbObject, L"AcDbColor", &makeColor, NyDb::kDHL_1015, 14, 0,
                          L"DBCOLOR", L"VuduvuROZ Classes", 0x180)

NyDbColor::NyDbColor() : NyDbObject(new NyDbColorImpl()) {}

NyDbColor::NyDbColor(NyDbColorImpl* impl) : NyDbObject(impl) {}

NyCmColor NyDbColor::color() const
{
  assertReadEnabled();
  return colorImpl()->m_color;
}

void NyDbColor::setColor(const NyCmColor& color)
{
  assertWriteEnabled();
  colorImpl()->m_color = color;
}

NyCmEntityColor NyDbColor::entityColor() const
{
  return color().entityColor();
}

NyResult NyDbColor::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  colorImpl()->m_color.dwgIn(filer);
  return eOk;
}

void NyDbColor::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  colorImpl()->m_color.dwgOut(filer);
}

NyResult NyDbColor::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbColor"))) return eOk;
  NyCmColor& color = colorImpl()->m_color;
  color = NyCmColor(NyCmEntityColor::kByLayer);
  if (!filer->atEndOfSubclass()) color.dxfIn(filer, 0);
  return eOk;
}

void NyDbColor::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbColor"));
  if (filer->dwgVersion() > NyDb::kDHL_1015) colorImpl()->m_color.dxfOut(filer, 0);
}

void NyDbColorImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  if (saveFormat != 0 || version > NyDb::kDHL_1015) return;
  const NyString app(NyDbNames::kAcad);
  NyResBufPtr head = object->xData(app);
  if (head.isNull())
  {
    head = NyResBuf::newRb(1001);
    head->setString(app);
  }
  const NyCmEntityColor word = m_color.entityColor();
  NyResBufPtr marker = NyResBuf::newRb(1000);
  marker->setString(NyString(NyDbNames::kDbColorXData));
  NyResBufPtr index = NyResBuf::newRb(1070);
  index->setInt16(NyCmEntityColor::lookUpACI(m_color.red(), m_color.green(), m_color.blue()));
  NyResBufPtr raw = NyResBuf::newRb(1071);
  raw->setInt32(static_cast<NyInt32>(word.color()));
  NyResBufPtr key = NyResBuf::newRb(1000);
  key->setString(m_color.getDictionaryKey());
  marker->setNext(index.get());
  index->setNext(raw.get());
  raw->setNext(key.get());
  // Right after the application item, before the application's earlier items.
  key->setNext(head->next().get());
  head->setNext(marker.get());
  object->setXData(head.get());
}

void NyDbColorImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                   NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  NyResBufPtr head = object->xData(NyString(NyDbNames::kAcad));
  if (head.isNull()) return;
  NyResBufPtr before = head;
  NyResBufPtr marker = head->next();
  while (!marker.isNull() &&
         !(marker->restype() == 1000 && marker->getString() == NyString(NyDbNames::kDbColorXData)))
  {
    before = marker;
    marker = marker->next();
  }
  if (marker.isNull()) return;
  // A marker without its three items is left alone.
  NyResBufPtr index = marker->next();
  NyResBufPtr raw = index.isNull() ? NyResBufPtr() : index->next();
  NyResBufPtr key = raw.isNull() ? NyResBufPtr() : raw->next();
  if (key.isNull() || raw->restype() != 1071 || key->restype() != 1000) return;
  before->setNext(key->next().get());
  m_color.setColor(static_cast<NyUInt32>(raw->getInt32()));
  m_color.setNamesFromDictionaryKey(key->getString());
  object->setXData(head.get());
}

NyDbObjectId nyDbNamedColorId(NyDbDatabase* database, const NyString& colorKey,
                              const NyCmEntityColor* color)
{
  if (!database) return NyDbObjectId();
  const NyDbObjectId dictId = database->getColorDictionaryId(color != nullptr);
  NyDbDictionaryPtr dict = NyDbDictionary::cast(dictId.openObject(NyDb::kForRead).get());
  if (dict.isNull()) return NyDbObjectId();
  const NyDbObjectId found = dict->getAt(colorKey);
  if (!found.isNull() || !color || !color->isByColor()) return found;
  dict->upgradeOpen();
  NyCmColor value;
  value.setColor(color->color());
  value.setNamesFromDictionaryKey(colorKey);
  NyDbColorPtr object = NyDbColor::createObject();
  object->setColor(value);
  return dict->setAt(colorKey, object.get());
}

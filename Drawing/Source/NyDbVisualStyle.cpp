// NyDbVisualStyle: the visual style object's accessors, its presentation to the graphics
// system, DWG and DXF filing by file layout, the round-trip data of older versions, and the
// built-in styles of a drawing.
#include "NyDbVisualStyle.h"

#include "Gi/NyGiSubEntityTraits.h"
#include "NyCmColor.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbVisualStyleMorpher.h"
#include "NyDbXrecord.h"
#include "NyErrorContextWithId.h"

#include <cwchar>
#include "NyResBuf.h"

namespace
{
NyRxObjectPtr makeVisualStyle()
{
  return NyRxObjectPtr(
      static_cast<NyRxObject*>(new NyObjectWithImpl<NyDbVisualStyle, NyDbVisualStyleImpl>()),
      kNyRxObjAttach);
}
} // namespace

NY_DEFINE_RTTI_MEMBERS(NyDbVisualStyle, NyDbObject)
NyRxObjectPtr NyDbVisualStyle::pseudoConstructor()
{
  return makeVisualStyle();
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbVisualStyle, NyDbObject, L"AcDbVisualStyle", &makeVisualStyle,
                          NyDb::kDHL_2100a, 0, 4095, L"VISUALSTYLE", L"VuduvuROZ Classes", 384)

namespace
{
using namespace NyGiVisualStyleProperties;
typedef NyGiVisualStyleProperties::Property Property;
const int kCount = NyGiVisualStyleProperties::kPropertyCount;

Property prop(int number)
{
  return static_cast<Property>(number);
}

// Stores a value keeping the property's operation (what file layouts without operations do).
void setValue(NyGiVisualStyle& style, int number, const NyGiVariant& value)
{
  style.setProperty(prop(number), &value, style.propertyOperation(prop(number)));
}

void setIntValue(NyGiVisualStyle& style, int number, NyInt32 value)
{
  setValue(style, number, *NyGiVariant::createVariant(value));
}

void setDoubleValue(NyGiVisualStyle& style, int number, double value)
{
  setValue(style, number, *NyGiVariant::createVariant(value));
}

NyCmColor colorOf(const NyGiVisualStyle& style, int number)
{
  NyCmColor color;
  color.setColor(style.property(prop(number))->asColor().color());
  return color;
}

// ----- DWG -----

// Layout A: the values of properties 0..27 in the file's own order, without operations.
struct DwgAField
{
  int number;
  char kind; // 'i' Int32, 's' Int16, 'b' Int8 (unsigned), 'd' Double, 'c' Colour, 'o' Bool
};
const DwgAField kDwgLayoutA[] = {{0, 'i'},  {1, 'i'},  {2, 'i'},  {4, 'd'},  {5, 'd'},  {6, 'c'},
                                 {3, 'i'},  {7, 'i'},  {8, 'i'},  {9, 'c'},  {10, 'c'}, {11, 'i'},
                                 {13, 'd'}, {14, 'i'}, {15, 'c'}, {16, 'd'}, {17, 's'}, {18, 's'},
                                 {19, 'i'}, {20, 'c'}, {21, 's'}, {22, 'b'}, {23, 's'}, {24, 'o'}};

void dwgOutColorValue(NyDbDwgFiler* filer, const NyGiVisualStyle& style, int number)
{
  colorOf(style, number).dwgOut(filer);
}

NyGiVariantPtr dwgInColorValue(NyDbDwgFiler* filer)
{
  NyCmColor color;
  color.dwgIn(filer);
  return NyGiVariant::createVariant(color.entityColor());
}

void dwgOutTyped(NyDbDwgFiler* filer, const NyGiVisualStyle& style, int number)
{
  NyGiVariantPtr value = style.property(prop(number));
  switch (value->type())
  {
  case NyGiVariant::kBoolean:
    filer->wrBool(value->asBoolean());
    break;
  case NyGiVariant::kInt:
    filer->wrInt32(value->asInt());
    break;
  case NyGiVariant::kDouble:
    filer->wrDouble(value->asDouble());
    break;
  case NyGiVariant::kColor:
    dwgOutColorValue(filer, style, number);
    break;
  case NyGiVariant::kString:
    filer->wrString(value->asString());
    break;
  default:
    break;
  }
}

NyGiVariantPtr dwgInTyped(NyDbDwgFiler* filer, int number)
{
  switch (NyGiVisualStyle::propertyType(prop(number)))
  {
  case NyGiVariant::kBoolean:
    return NyGiVariant::createVariant(filer->rdBool());
  case NyGiVariant::kInt:
    return NyGiVariant::createVariant(filer->rdInt32());
  case NyGiVariant::kDouble:
    return NyGiVariant::createVariant(filer->rdDouble());
  case NyGiVariant::kColor:
    return dwgInColorValue(filer);
  default:
    return NyGiVariant::createVariant(filer->rdString());
  }
}

// ----- DXF -----

struct DxfAField
{
  int code;
  int number; // -1: the edge apply value
  char kind;  // 's' 16-bit, 'i' 32-bit, 'd' double, 'o' bool, 'c' colour (code is 62 + offset)
};
const DxfAField kDxfLayoutA[] = {
    {71, 0, 's'},   {72, 1, 's'},   {73, 2, 's'},  {90, 3, 'i'},  {40, 4, 'd'},   {41, 5, 'd'},
    {63, 6, 'c'},   {74, 7, 's'},   {91, 8, 'i'},  {64, 9, 'c'},  {65, 10, 'c'},  {75, 11, 's'},
    {175, 12, 's'}, {42, 13, 'd'},  {92, 14, 'i'}, {66, 15, 'c'}, {43, 16, 'd'},  {76, 17, 's'},
    {77, 18, 's'},  {78, 19, 's'},  {67, 20, 'c'}, {79, 21, 's'}, {170, 22, 's'}, {171, 23, 's'},
    {290, 24, 'o'}, {174, -1, 's'}, {93, 25, 'i'}, {44, 26, 'd'}, {173, 27, 's'}};

const DxfAField* dxfAField(int code)
{
  for (const DxfAField& field : kDxfLayoutA)
    if (field.code == code) return &field;
  return nullptr;
}

void dxfOutAValue(NyDbDxfFiler* filer, const NyGiVisualStyle& style, const DxfAField& field)
{
  NyGiVariantPtr value = style.property(prop(field.number));
  switch (field.kind)
  {
  case 's':
    filer->wrInt16(field.code, static_cast<NyInt16>(value->asInt()));
    break;
  case 'i':
    filer->wrInt32(field.code, value->asInt());
    break;
  case 'd':
    filer->wrDouble(field.code, value->asDouble());
    break;
  case 'o':
    filer->wrBool(field.code, value->asBoolean());
    break;
  default:
    colorOf(style, field.number).dxfOut(filer, field.code - 62);
    break;
  }
}

// Takes the group after a property's value: from AC1024 on, group 176 is its operation; any
// other group is left for the caller.
void readPropertyOperation(NyDbDxfFiler* filer, NyGiVisualStyle& style, int number)
{
  if (filer->dwgVersion() < NyDb::kDHL_2400a || filer->atEndOfSubclass()) return;
  if (filer->nextItem() == 176)
    style.setPropertyOperation(prop(number), filer->rdInt16());
  else
    filer->pushBackItem();
}

void dxfOutPropertyBlock(NyDbDxfFiler* filer, const NyGiVisualStyle& style)
{
  filer->wrInt16(70, kCount);
  for (int number = 0; number < kCount; ++number)
  {
    NyGiVariantPtr value = style.property(prop(number));
    switch (value->type())
    {
    case NyGiVariant::kBoolean:
      filer->wrBool(290, value->asBoolean());
      break;
    case NyGiVariant::kInt:
      filer->wrInt32(90, value->asInt());
      break;
    case NyGiVariant::kDouble:
      filer->wrDouble(40, value->asDouble());
      break;
    case NyGiVariant::kColor:
      colorOf(style, number).dxfOut(filer, 0);
      break;
    case NyGiVariant::kString:
      filer->wrString(1, value->asString());
      break;
    default:
      break;
    }
    filer->wrInt16(176, static_cast<NyInt16>(style.propertyOperation(prop(number))));
  }
}

void dxfInPropertyBlock(NyDbDxfFiler* filer, NyDbVisualStyle* object, NyDbVisualStyleImpl* impl)
{
  NyGiVisualStyle& style = impl->m_style;
  int count = -1;
  int number = 0;
  while (!filer->atEndOfSubclass() && !(count >= 0 && number >= count))
  {
    const int code = filer->nextItem();
    NyGiVariantPtr value;
    switch (code)
    {
    case 70:
      count = filer->rdInt16();
      if (count > kCount || count < 1)
        throw NyError_WithId(eDwgObjectImproperlyRead, object->objectId(),
                             NyString(L"NyDbVisualStyle"));
      continue;
    case 290:
      value = NyGiVariant::createVariant(filer->rdBool());
      break;
    case 90:
      value = NyGiVariant::createVariant(filer->rdInt32());
      break;
    case 40:
      value = NyGiVariant::createVariant(filer->rdDouble());
      break;
    case 1:
    {
      NyString text;
      filer->rdString(text);
      value = NyGiVariant::createVariant(text);
      break;
    }
    case 62:
    case 420:
    {
      filer->pushBackItem();
      NyCmColor color;
      color.dxfIn(filer, 0);
      value = NyGiVariant::createVariant(color.entityColor());
      break;
    }
    case 291:
      impl->m_bInternalUseOnly = filer->rdBool();
      continue;
    default:
      continue;
    }
    if (number >= kCount) return;
    // A value of the wrong kind is dropped; the operation that follows still applies.
    style.setProperty(prop(number), value.get(), NyGiVisualStyle::kOperationSet);
    readPropertyOperation(filer, style, number);
    ++number;
  }
}

bool saveRoundTrip(NyDbObject* object)
{
  NyDbDatabase* database = object->database();
  NyDbHostAppServices* services = database ? database->appServices() : nullptr;
  return !services || services->getSAVEROUNDTRIP();
}

NyResBufPtr item(int code)
{
  return NyResBuf::newRb(code);
}
} // namespace

// ----- Implementation record -----

NyDbVisualStyleImpl::NyDbVisualStyleImpl() = default;

NyDbVisualStyleImpl::~NyDbVisualStyleImpl() = default;

NyGiVisualStyle* NyDbVisualStyleImpl::morpher()
{
  if (m_pMorpher.isNull())
  {
    m_pMorpher = NyRxObjectImpl<NyDbVisualStyleMorpher>::createObject();
    m_pMorpher->setSource(&m_style);
  }
  else
    m_pMorpher->refresh();
  return m_pMorpher.get();
}

// ----- The object -----

NyDbVisualStyle::NyDbVisualStyle() : NyDbObject(new NyDbVisualStyleImpl()) {}

NyDbVisualStyle::NyDbVisualStyle(NyDbVisualStyleImpl* impl) : NyDbObject(impl) {}

NyUInt32 NyDbVisualStyle::setAttributes(NyGiDrawableTraits* traits)
{
  assertReadEnabled();
  const NyUInt32 flags = NyDbObject::setAttributes(traits);
  NyGiVisualStyleTraits* styleTraits =
      traits ? static_cast<NyGiVisualStyleTraits*>(traits->queryX(NyGiVisualStyleTraits::desc()))
             : nullptr;
  if (styleTraits) styleTraits->setVisualStyle(*styleImpl()->morpher());
  return flags;
}

void NyDbVisualStyle::setDescription(const NyString& description)
{
  assertWriteEnabled();
  styleImpl()->m_description = description;
}

NyString NyDbVisualStyle::description() const
{
  assertReadEnabled();
  return styleImpl()->m_description;
}

bool NyDbVisualStyle::setType(Type type)
{
  assertWriteEnabled();
  return styleImpl()->m_style.applyStyleType(type);
}

NyDbVisualStyle::Type NyDbVisualStyle::type() const
{
  assertReadEnabled();
  return styleImpl()->m_style.styleType();
}

void NyDbVisualStyle::setFaceStyle(const NyGiFaceStyle& style)
{
  assertWriteEnabled();
  styleImpl()->m_style.copyFaceStyle(style);
}

void NyDbVisualStyle::setEdgeStyle(const NyGiEdgeStyle& style)
{
  assertWriteEnabled();
  styleImpl()->m_style.copyEdgeStyle(style);
}

void NyDbVisualStyle::setDisplayStyle(const NyGiDisplayStyle& style)
{
  assertWriteEnabled();
  styleImpl()->m_style.copyDisplayStyle(style);
}

const NyGiFaceStyle& NyDbVisualStyle::faceStyle() const
{
  assertReadEnabled();
  return styleImpl()->m_style.faceStyle();
}

const NyGiEdgeStyle& NyDbVisualStyle::edgeStyle() const
{
  assertReadEnabled();
  return styleImpl()->m_style.edgeStyle();
}

const NyGiDisplayStyle& NyDbVisualStyle::displayStyle() const
{
  assertReadEnabled();
  return styleImpl()->m_style.displayStyle();
}

void NyDbVisualStyle::setInternalUseOnly(bool internalUseOnly)
{
  assertWriteEnabled();
  styleImpl()->m_bInternalUseOnly = internalUseOnly;
}

bool NyDbVisualStyle::isInternalUseOnly() const
{
  assertReadEnabled();
  return styleImpl()->m_bInternalUseOnly;
}

namespace
{
void accepted(bool ok)
{
  if (!ok) throw NyError(eInvalidInput);
}
} // namespace

void NyDbVisualStyle::setProperty(Property property, const NyGiVariant* value, int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, value, operation));
}

void NyDbVisualStyle::setProperty(Property property, int value, int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, value, operation));
}

void NyDbVisualStyle::setProperty(Property property, bool value, int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, value, operation));
}

void NyDbVisualStyle::setProperty(Property property, double value, int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, value, operation));
}

void NyDbVisualStyle::setProperty(Property property, double red, double green, double blue,
                                  int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, red, green, blue, operation));
}

void NyDbVisualStyle::setProperty(Property property, const NyCmColor* color, int operation)
{
  assertWriteEnabled();
  accepted(color != nullptr && styleImpl()->m_style.setProperty(property, *color, operation));
}

void NyDbVisualStyle::setProperty(Property property, const NyString& value, int operation)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setProperty(property, value, operation));
}

NyGiVariantPtr NyDbVisualStyle::property(Property property, int* operation) const
{
  assertReadEnabled();
  return styleImpl()->m_style.property(property, operation);
}

int NyDbVisualStyle::propertyOperation(Property property) const
{
  assertReadEnabled();
  return styleImpl()->m_style.propertyOperation(property);
}

void NyDbVisualStyle::setPropertyFlag(Property property, NyUInt32 flags, bool enable)
{
  assertWriteEnabled();
  accepted(styleImpl()->m_style.setPropertyBits(property, flags, enable));
}

bool NyDbVisualStyle::isPropertyFlagSet(Property property, NyUInt32 flags) const
{
  assertReadEnabled();
  return styleImpl()->m_style.propertyBits(property, flags);
}

NyString NyDbVisualStyle::name() const
{
  assertReadEnabled();
  const NyDbObjectId owner = ownerId();
  if (nyDbIsIdErased(owner)) throw NyError(eInvalidOwnerObject);
  NyDbDictionaryPtr dict = NyDbDictionary::cast(owner.openObject(NyDb::kForRead).get());
  if (dict.isNull()) throw NyError(eInvalidOwnerObject);
  return dict->nameAt(objectId());
}

// ----- DWG filing -----

NyResult NyDbVisualStyle::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbVisualStyleImpl* r = styleImpl();
  NyGiVisualStyleImpl& style = r->m_style;
  const int version = filer->dwgVersion();
  r->m_description = filer->rdString();
  style.applyStyleType(static_cast<Type>(filer->rdInt32()));
  if (version <= NyDb::kDHL_1021)
  {
    for (const DwgAField& field : kDwgLayoutA)
    {
      switch (field.kind)
      {
      case 'i':
        setIntValue(style, field.number, filer->rdInt32());
        break;
      case 's':
        setIntValue(style, field.number, filer->rdInt16());
        break;
      case 'b':
        setIntValue(style, field.number, static_cast<NyUInt8>(filer->rdInt8()));
        break;
      case 'd':
        setDoubleValue(style, field.number, filer->rdDouble());
        break;
      case 'o':
        setValue(style, field.number, *NyGiVariant::createVariant(filer->rdBool()));
        break;
      default:
        setValue(style, field.number, *dwgInColorValue(filer));
        break;
      }
    }
    style.edgeStyle().setExtraValue(filer->rdInt16());
    setIntValue(style, 12, filer->rdInt16());
    setIntValue(style, 25, filer->rdInt32());
    setDoubleValue(style, 26, filer->rdInt32());
    setIntValue(style, 27, filer->rdInt32());
    r->m_legacyDouble = 0.0;
    if (version > NyDb::kDHL_2100a) r->m_legacyDouble = filer->rdDouble();
    r->m_bInternalUseOnly = filer->rdBool();
    return eOk;
  }
  filer->rdInt16();
  r->m_bInternalUseOnly = filer->rdBool();
  const int last = version >= NyDb::kDHL_2700a ? kCount : 28;
  for (int number = 0; number < last; ++number)
  {
    NyGiVariantPtr value = dwgInTyped(filer, number);
    const int operation = filer->rdInt16();
    style.setProperty(prop(number), value.get(), operation);
  }
  return eOk;
}

void NyDbVisualStyle::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbVisualStyleImpl* r = styleImpl();
  const NyGiVisualStyleImpl& style = r->m_style;
  const int version = filer->dwgVersion();
  filer->wrString(r->m_description);
  filer->wrInt32(style.styleType());
  if (version <= NyDb::kDHL_1021)
  {
    for (const DwgAField& field : kDwgLayoutA)
    {
      NyGiVariantPtr value = style.property(prop(field.number));
      switch (field.kind)
      {
      case 'i':
        filer->wrInt32(value->asInt());
        break;
      case 's':
        filer->wrInt16(static_cast<NyInt16>(value->asInt()));
        break;
      case 'b':
        filer->wrInt8(static_cast<NyInt8>(value->asInt()));
        break;
      case 'd':
        filer->wrDouble(value->asDouble());
        break;
      case 'o':
        filer->wrBool(value->asBoolean());
        break;
      default:
        dwgOutColorValue(filer, style, field.number);
        break;
      }
    }
    filer->wrInt16(static_cast<NyInt16>(style.edgeStyle().extraValue()));
    filer->wrInt16(static_cast<NyInt16>(style.property(prop(12))->asInt()));
    filer->wrInt32(style.property(prop(25))->asInt());
    // The brightness is an integer in these layouts.
    filer->wrInt32(static_cast<NyInt32>(style.property(prop(26))->asDouble()));
    filer->wrInt32(style.property(prop(27))->asInt());
    if (version > NyDb::kDHL_2100a) filer->wrDouble(r->m_legacyDouble);
    filer->wrBool(r->m_bInternalUseOnly);
    return;
  }
  filer->wrInt16(2);
  filer->wrBool(r->m_bInternalUseOnly);
  const int last = version >= NyDb::kDHL_2700a ? kCount : 28;
  for (int number = 0; number < last; ++number)
  {
    dwgOutTyped(filer, style, number);
    filer->wrInt16(static_cast<NyInt16>(style.propertyOperation(prop(number))));
  }
}

// ----- DXF filing -----

void NyDbVisualStyle::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  const NyDbVisualStyleImpl* r = styleImpl();
  const NyGiVisualStyleImpl& style = r->m_style;
  const int version = filer->dwgVersion();
  filer->wrSubclassMarker(NyString(L"AcDbVisualStyle"));
  filer->wrString(2, r->m_description);
  filer->wrInt16(70, static_cast<NyInt16>(style.styleType()));
  if (version >= NyDb::kDHL_2700a)
  {
    filer->wrInt16(177, 3);
    filer->wrBool(291, r->m_bInternalUseOnly);
    dxfOutPropertyBlock(filer, style);
    return;
  }
  const bool withOperations = version >= NyDb::kDHL_2400a;
  if (withOperations)
  {
    filer->wrInt16(177, 2);
    filer->wrBool(291, r->m_bInternalUseOnly);
  }
  for (const DxfAField& field : kDxfLayoutA)
  {
    if (field.number < 0)
    {
      if (!withOperations)
        filer->wrInt16(field.code, static_cast<NyInt16>(style.edgeStyle().extraValue()));
      continue;
    }
    // Both layouts write a colour of index 5 before the mono colour.
    if (field.number == 6)
    {
      NyCmColor five;
      five.setColorIndex(5);
      five.dxfOut(filer, 0);
    }
    dxfOutAValue(filer, style, field);
    if (withOperations)
      filer->wrInt16(176, static_cast<NyInt16>(style.propertyOperation(prop(field.number))));
  }
  if (!withOperations)
  {
    filer->wrBool(291, r->m_bInternalUseOnly);
    filer->wrDouble(45, r->m_legacyDouble);
  }
}

NyResult NyDbVisualStyle::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbVisualStyle"))) return eOk;
  NyDbVisualStyleImpl* r = styleImpl();
  NyGiVisualStyleImpl& style = r->m_style;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 2:
      filer->rdString(r->m_description);
      continue;
    case 70:
      style.applyStyleType(static_cast<Type>(filer->rdInt16()));
      continue;
    case 291:
      r->m_bInternalUseOnly = filer->rdBool();
      continue;
    case 45:
      r->m_legacyDouble = filer->rdDouble();
      continue;
    case 174:
      style.edgeStyle().setExtraValue(filer->rdInt16());
      continue;
    case 62:
    {
      filer->pushBackItem();
      NyCmColor ignored;
      ignored.dxfIn(filer, 0);
      continue;
    }
    case 177:
      if (filer->rdInt16() == 3) dxfInPropertyBlock(filer, this, r);
      continue;
    default:
      break;
    }
    const DxfAField* field = dxfAField(code);
    if (!field) continue;
    switch (field->kind)
    {
    case 's':
      setIntValue(style, field->number, filer->rdInt16());
      break;
    case 'i':
      setIntValue(style, field->number, filer->rdInt32());
      break;
    case 'd':
      setDoubleValue(style, field->number, filer->rdDouble());
      break;
    case 'o':
      setValue(style, field->number, *NyGiVariant::createVariant(filer->rdBool()));
      break;
    default:
    {
      filer->pushBackItem();
      NyCmColor color;
      color.dxfIn(filer, code - 62);
      setValue(style, field->number, *NyGiVariant::createVariant(color.entityColor()));
      break;
    }
    }
    readPropertyOperation(filer, style, field->number);
  }
  return eOk;
}

// ----- Round-trip data -----

void NyDbVisualStyleImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  if (version <= NyDb::kDHL_1800)
  {
    // The "ACAD" application data gains the pair that marks the object's saved version.
    NyResBufPtr head = object->xData(NyString(NyDbNames::kAcad));
    if (head.isNull())
    {
      head = item(1001);
      head->setString(NyString(NyDbNames::kAcad));
    }
    NyResBufPtr marker = item(1000);
    marker->setString(NyString(NyDbNames::kSavedByObjectVersion));
    NyResBufPtr zero = item(1070);
    zero->setInt16(0);
    marker->setNext(zero.get());
    head->last()->setNext(marker.get());
    object->setXData(head.get());
  }
  // The oldest versions have no visual styles: without round-trip data the style is dropped
  // from the save. (Its stand-in object for those versions comes from the DWG writer.)
  if (version <= NyDb::kDHL_1014)
  {
    if (!saveRoundTrip(object)) object->erase();
    return;
  }
  if (version > NyDb::kDHL_1024 || !saveRoundTrip(object)) return;
  NyResBufPtr head = item(102);
  NyResBufPtr tail = head;
  bool first = true;
  auto add = [&](int code)
  {
    NyResBufPtr next = first ? head : item(code);
    if (first)
      first = false;
    else
    {
      tail->setNext(next.get());
      tail = next;
    }
    next->setRestype(code);
    return next;
  };
  auto key = [&](const wchar_t* format, int number)
  {
    NyString text;
    text.format(format, number);
    add(102)->setString(text);
  };
  if (version <= NyDb::kDHL_1021)
    for (int number = 0; number < kCount; ++number)
    {
      key(L"RTVSPropertyOp%d", number);
      add(70)->setInt16(static_cast<NyInt16>(m_style.propertyOperation(prop(number))));
    }
  for (int number = 28; number < kCount; ++number)
  {
    NyGiVariantPtr value = m_style.property(prop(number));
    switch (value->type())
    {
    case NyGiVariant::kBoolean:
      key(L"RTVSPost2010Prop%d", number);
      add(280)->setInt8(value->asBoolean() ? 1 : 0);
      break;
    case NyGiVariant::kInt:
      key(L"RTVSPost2010Prop%d", number);
      add(90)->setInt32(value->asInt());
      break;
    case NyGiVariant::kDouble:
      key(L"RTVSPost2010Prop%d", number);
      add(140)->setDouble(value->asDouble());
      break;
    case NyGiVariant::kString:
      key(L"RTVSPost2010Prop%d", number);
      add(1)->setString(value->asString());
      break;
    case NyGiVariant::kColor:
    {
      const NyCmEntityColor color = value->asColor();
      key(L"RTVSPost2010Prop%dColorIndex", number);
      add(90)->setInt32(color.colorIndex());
      key(L"RTVSPost2010Prop%dColorRGB", number);
      const NyInt32 rgb =
          color.isByColor()
              ? static_cast<NyInt32>((color.red() << 16) | (color.green() << 8) | color.blue())
              : static_cast<NyInt32>(0xFF000000u);
      add(90)->setInt32(rgb);
      break;
    }
    default:
      break;
    }
    key(L"RTVSPost2010PropOp%d", number);
    add(70)->setInt16(static_cast<NyInt16>(m_style.propertyOperation(prop(number))));
  }
  NyDbXrecordPtr xrecord =
      object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  xrecord->setFromRbChain(head.get(), object->database());
}

namespace
{
// Applies one entry of the round-trip chain; false stops the walk.
bool applyRoundTripEntry(NyGiVisualStyle& style, NyResBufPtr& entry)
{
  if (entry->restype() != 102) return false;
  const NyString key = entry->getString();
  int position = 0;
  const int kind = classifyRoundTripKey(key, position);
  if (kind < 0) return false;
  int end = position;
  skipDigits(key, end);
  const int number = static_cast<int>(
      std::wcstol(static_cast<const wchar_t*>(key.mid(position, end - position)), nullptr, 10));
  NyResBufPtr value = entry->next();
  if (kind == 0 || kind == 2)
  {
    if (number >= kCount)
    {
      // A newer file's extra properties are stepped over.
      if (kind == 2 || value.isNull()) return false;
      entry = value;
      return true;
    }
    if (value.isNull() || value->restype() != 70) return false;
    style.setPropertyOperation(prop(number), value->getInt16());
    entry = value;
    return true;
  }
  if (number >= kCount || value.isNull()) return false;
  const int op = NyGiVisualStyle::kOperationSet;
  switch (value->restype())
  {
  case 1:
    style.setProperty(prop(number), value->getString(), op);
    break;
  case 280:
    style.setProperty(prop(number), value->getInt8() != 0, op);
    break;
  case 140:
    style.setProperty(prop(number), value->getDouble(), op);
    break;
  case 90:
  {
    if (NyGiVisualStyle::propertyType(prop(number)) == NyGiVariant::kInt)
    {
      style.setProperty(prop(number), static_cast<int>(value->getInt32()), op);
      break;
    }
    const NyString suffix = key.mid(end);
    const NyUInt32 word = static_cast<NyUInt32>(value->getInt32());
    if (suffix == NyString(L"ColorIndex"))
    {
      NyCmEntityColor color;
      color.setColorIndex(static_cast<NyInt16>(word));
      style.setProperty(prop(number), color, op);
    }
    else if (suffix == NyString(L"ColorRGB"))
    {
      if ((word & 0xFF000000u) == 0)
        style.setProperty(prop(number),
                          NyCmEntityColor(static_cast<NyUInt8>(word >> 16),
                                          static_cast<NyUInt8>(word >> 8),
                                          static_cast<NyUInt8>(word)),
                          op);
    }
    else
      return false;
    break;
  }
  default:
    return false;
  }
  entry = value;
  return true;
}
} // namespace

void NyDbVisualStyleImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                         NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  NyResBufPtr xdata = object->xData(NyString(NyDbNames::kAcad));
  if (!xdata.isNull())
  {
    NyResBufPtr before = xdata;
    for (NyResBufPtr rb = xdata->next(); !rb.isNull(); before = rb, rb = rb->next())
      if (rb->restype() == 1000 && rb->getString() == NyString(NyDbNames::kSavedByObjectVersion))
      {
        NyResBufPtr after = rb->next();
        before->setNext(after.isNull() ? nullptr : after->next().get());
        object->setXData(xdata.get());
        break;
      }
  }
  if (m_style.styleType() == NyGiVisualStyle::k2DWireframe)
  {
    setValue(m_style, 28, *NyGiVariant::createVariant(true));
    setValue(m_style, 30, *NyGiVariant::createVariant(false));
  }
  const NyDbObjectId dictId = object->extensionDictionary();
  if (dictId.isNull()) return;
  NyDbDictionaryPtr dict = NyDbDictionary::cast(dictId.openObject(NyDb::kForWrite).get());
  if (dict.isNull()) return;
  const NyString key(NyDbNames::kXrecRoundTrip);
  NyDbXrecordPtr xrecord = NyDbXrecord::cast(dict->getAt(key, NyDb::kForWrite).get());
  if (xrecord.isNull()) return;
  NyResBufPtr entry = xrecord->rbChain(object->database());
  while (!entry.isNull())
  {
    if (!applyRoundTripEntry(m_style, entry)) return;
    entry = entry->next();
  }
  dict->remove(key);
  xrecord->erase();
  xrecord = nullptr;
  dict = nullptr;
  object->releaseExtensionDictionary();
}

// ----- Built-in styles -----

namespace
{
struct BuiltIn
{
  int type;
  const wchar_t* name;
  bool internalUse;
};
const BuiltIn kBuiltIns[] = {{0, L"Flat", true},
                             {1, L"FlatWithEdges", true},
                             {2, L"Gouraud", true},
                             {3, L"GouraudWithEdges", true},
                             {4, L"2dWireframe", false},
                             {5, L"Wireframe", false},
                             {6, L"Hidden", false},
                             {7, L"Basic", true},
                             {8, L"Realistic", false},
                             {9, L"Conceptual", false},
                             {11, L"Dim", true},
                             {12, L"Brighten", true},
                             {13, L"Thicken", true},
                             {14, L"Linepattern", true},
                             {15, L"Facepattern", true},
                             {16, L"ColorChange", true},
                             {20, L"JitterOff", true},
                             {21, L"OverhangOff", true},
                             {22, L"EdgeColorOff", true},
                             {23, L"Shades of Gray", false},
                             {24, L"Sketchy", false},
                             {25, L"X-Ray", false},
                             {26, L"Shaded with edges", false},
                             {27, L"Shaded", false}};
const NyUInt32 kRequiredMask = 0x0FF1FBFF;
} // namespace

bool nyVisualStyleTypeFromName(const NyString& name, int& type)
{
  const int length = name.getLength();
  if (length >= 24) return false;
  wchar_t lower[24] = {0};
  const wchar_t* chars = static_cast<const wchar_t*>(name);
  for (int i = 0; i < length; ++i)
  {
    wchar_t ch = chars[i];
    if (ch >= 128) return false;
    if (ch >= L'A' && ch <= L'Z') ch = static_cast<wchar_t>(ch - L'A' + L'a');
    lower[i] = ch;
  }
  const int found = builtInVisualStyleType(lower);
  if (found < 0) return false;
  type = found;
  return true;
}

void nyAddBuiltInVisualStyle(NyDbDictionary* dictionary, int type, const NyString& name,
                             bool internalUseOnly)
{
  NyDbVisualStylePtr style = NyDbVisualStyle::createObject();
  style->setDescription(name);
  style->setType(static_cast<NyGiVisualStyle::Type>(type));
  style->setInternalUseOnly(internalUseOnly);
  dictionary->setAt(name, style.get());
}

void nyCreateBuiltInVisualStyles(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbDictionaryPtr named = NyDbDictionary::cast(
      database->getNamedObjectsDictionaryId().openObject(NyDb::kForWrite).get());
  if (named.isNull()) return;
  const NyString key(NyDbNames::kVisualStyleDict);
  db->m_visualStyleDictId = named->getAt(key);
  if (nyDbIsIdErased(db->m_visualStyleDictId))
  {
    NyDbDictionaryPtr created = nyDbCreateObject<NyDbDictionary>();
    db->m_visualStyleDictId = named->setAt(key, created.get());
  }
  named = nullptr;
  NyDbDictionaryPtr dict =
      NyDbDictionary::cast(db->m_visualStyleDictId.openObject(NyDb::kForWrite).get());
  if (dict.isNull()) return;
  NyUInt32 present = 0;
  if (dict->numEntries() > 0)
  {
    for (NyDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
    {
      int type = 0;
      if (!it->objectId().isValid() || !nyVisualStyleTypeFromName(it->name(), type)) continue;
      present |= 1u << type;
    }
  }
  if ((present & kRequiredMask) == kRequiredMask) return;
  for (const BuiltIn& builtIn : kBuiltIns)
    if (!(present & (1u << builtIn.type)))
      nyAddBuiltInVisualStyle(dict.get(), builtIn.type, NyString(builtIn.name),
                              builtIn.internalUse);
}

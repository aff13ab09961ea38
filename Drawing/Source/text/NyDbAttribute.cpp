// NyDbAttribute and NyDbAttributeDefinition: properties, initialisation from a definition,
// visibility by ATTMODE, drawing and DWG/DXF filing.
#include "NyDbAttribute.h"

#include "Gi/NyGiContext.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbMText.h"
#include "NyRxRegistry.h"

#include <cmath>
#include <cwchar>
#include <vector>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbAttribute, NyDbText, 2)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbAttributeDefinition, NyDbText, 3)

namespace
{
// The first version whose attributes carry their type and embedded multiline text.
const int kDHL_3200a = 32;

// The 41 bytes that stand for the annotative data of an embedded multiline text.
const NyUInt8 kAnnotativeData[41] = {0x00, 0x0E, 0,    'A',  0,    'n',  0,    'n', 0,   'o',  0,
                                     't',  0,    'a',  0,    't',  0,    'i',  0,   'v', 0,    'e',
                                     0,    'D',  0,    'a',  0,    't',  0,    'a', 0,   0x02, 0x00,
                                     0x46, 0x01, 0x00, 0x46, 0x01, 0x00, 0x02, 0x01};

int attMode(const NyDbEntity* entity, NyGiCommonDraw* draw)
{
  NyGiContext* context = draw ? draw->context() : nullptr;
  if (context)
    if (NyDbDatabase* db = NyDbDatabase::cast(context->database())) return db->getATTMODE();
  return 1;
}

// A new embedded multiline text, made through its registered class.
NyDbEntityPtr newMText()
{
  NyRxObjectPtr desc = nyRxClassDictionary()->getAt(NyString(L"AcDbMText"));
  NyRxClass* cls = desc ? NyRxClass::cast(desc.get()) : nullptr;
  if (!cls) throw NyError(eDwgObjectImproperlyRead);
  NyRxObjectPtr object = cls->create();
  return NyDbEntityPtr(NyDbEntity::cast(object.get()));
}

bool isFreeStanding(const NyDbEntity* entity, NyDbDatabase* db)
{
  if (!db) return true;
  const NyDbObjectId owner = entity->ownerId();
  return owner.isNull() || owner == db->getModelSpaceId() || owner == db->getPaperSpaceId();
}
} // namespace

// ----- common DWG fields -----

void NyDbAttributeImpl::dwgInAttributeFields(NyDbEntity* owner, NyDbDwgFiler* filer)
{
  const int version = filer->dwgVersion();
  if (version >= NyDb::kDHL_2400a) m_classVersion = filer->rdUInt8();
  if (version >= kDHL_3200a)
  {
    const NyUInt8 type = filer->rdUInt8();
    if (type == kSingleLine)
      m_pMText = nullptr;
    else
    {
      if (!m_pMText) m_pMText = newMText();
      m_pMText->dwgInFields(filer);
      const NyInt16 size = filer->rdInt16();
      if (size != 0)
      {
        if (size < 0 || size > 4096) throw NyError(eDwgObjectImproperlyRead);
        std::vector<NyUInt8> discarded(static_cast<size_t>(size));
        filer->rdBytes(discarded.data(), static_cast<NyUInt32>(size));
        m_annotationAppId = filer->rdSoftPointerId();
        filer->rdInt16();
      }
    }
  }
  m_tag = filer->rdString();
  m_fieldLength = filer->rdInt16();
  setFlags(filer->rdUInt8());
  if (version >= NyDb::kDHL_2100a) setFlag(kLockPosition, filer->rdBool());
}

void NyDbAttributeImpl::dwgOutAttributeFields(const NyDbEntity*, NyDbDwgFiler* filer) const
{
  const int version = filer->dwgVersion();
  if (version >= NyDb::kDHL_2400a) filer->wrUInt8(m_classVersion);
  if (version >= kDHL_3200a)
  {
    filer->wrUInt8(static_cast<NyUInt8>(hasMText() ? attributeType() : kSingleLine));
    if (hasMText())
    {
      m_pMText->dwgOutFields(filer);
      // The embedded text of this program carries no annotative marker of its own.
      filer->wrInt16(0);
    }
  }
  filer->wrString(m_tag);
  filer->wrInt16(m_fieldLength);
  filer->wrUInt8(flags());
  if (version >= NyDb::kDHL_2100a) filer->wrBool(flag(kLockPosition));
}

// ----- the attribute -----

NyDbAttribute::NyDbAttribute() : NyDbText(new NyDbAttributeImpl()) {}

NyDbAttribute::NyDbAttribute(NyDbAttributeImpl* impl) : NyDbText(impl) {}

NyString NyDbAttribute::tag() const
{
  assertReadEnabled();
  return attributeImpl()->m_tag;
}

void NyDbAttribute::setTag(const NyString& tag)
{
  assertWriteEnabled();
  attributeImpl()->m_tag = tag;
}

bool NyDbAttribute::isInvisible() const
{
  assertReadEnabled();
  return attributeImpl()->flag(NyDbAttributeImpl::kInvisible);
}

void NyDbAttribute::setInvisible(bool invisible)
{
  assertWriteEnabled();
  attributeImpl()->setFlag(NyDbAttributeImpl::kInvisible, invisible);
}

bool NyDbAttribute::isConstant() const
{
  assertReadEnabled();
  return attributeImpl()->flag(NyDbAttributeImpl::kConstant);
}

bool NyDbAttribute::isVerifiable() const
{
  assertReadEnabled();
  return attributeImpl()->flag(NyDbAttributeImpl::kVerifiable);
}

bool NyDbAttribute::isPreset() const
{
  assertReadEnabled();
  return attributeImpl()->flag(NyDbAttributeImpl::kPreset);
}

NyUInt16 NyDbAttribute::fieldLength() const
{
  assertReadEnabled();
  return static_cast<NyUInt16>(attributeImpl()->m_fieldLength);
}

void NyDbAttribute::setFieldLength(NyUInt16 length)
{
  assertWriteEnabled();
  attributeImpl()->m_fieldLength = static_cast<NyInt16>(length);
}

bool NyDbAttribute::lockPositionInBlock() const
{
  assertReadEnabled();
  return attributeImpl()->flag(NyDbAttributeImpl::kLockPosition);
}

void NyDbAttribute::setLockPositionInBlock(bool lock)
{
  assertWriteEnabled();
  attributeImpl()->setFlag(NyDbAttributeImpl::kLockPosition, lock);
}

bool NyDbAttribute::isMTextAttribute() const
{
  assertReadEnabled();
  return attributeImpl()->hasMText();
}

NyDbEntityPtr NyDbAttribute::getMTextAttribute() const
{
  assertReadEnabled();
  return attributeImpl()->m_pMText;
}

void NyDbAttribute::setAttributeFromBlock(const NyDbAttributeDefinition* definition,
                                          const NyGeMatrix3d& blockTransform)
{
  assertWriteEnabled();
  setPropertiesFrom(definition, true);
  setNormal(definition->normal());
  setPosition(definition->position());
  setAlignmentPoint(definition->alignmentPoint());
  setThickness(definition->thickness());
  setOblique(definition->oblique());
  setRotation(definition->rotation());
  if (definition->height() > 0.0) setHeight(definition->height());
  setWidthFactor(definition->widthFactor());
  setMirroredInX(definition->isMirroredInX());
  setMirroredInY(definition->isMirroredInY());
  setTextStyle(definition->textStyle());
  setHorizontalMode(definition->horizontalMode());
  setVerticalMode(definition->verticalMode());
  NyDbAttributeImpl* attribute = attributeImpl();
  const NyDbAttributeDefinitionImpl* source = definition->definitionImpl();
  attribute->m_fieldLength = source->m_fieldLength;
  attribute->m_tag = source->m_tag;
  attribute->setFlag(NyDbAttributeImpl::kInvisible, definition->isInvisible());
  attribute->setFlag(NyDbAttributeImpl::kConstant, definition->isConstant());
  attribute->setFlag(NyDbAttributeImpl::kVerifiable, definition->isVerifiable());
  attribute->setFlag(NyDbAttributeImpl::kPreset, definition->isPreset());
  attribute->setFlag(NyDbAttributeImpl::kLockPosition, definition->lockPositionInBlock());
  if (source->m_pMText)
    attribute->m_pMText = source->m_pMText->cloneEntity();
  else
    attribute->m_pMText = nullptr;
  setTextString(definition->textString());

  // The transform works on the geometry alone.
  const NyString saved = attribute->m_text;
  attribute->m_text = NyString();
  const bool mirrorText = database() ? database()->getMIRRTEXT() : false;
  attribute->transformGeometry(blockTransform, mirrorText, false, false);
  if (attribute->m_pMText) attribute->m_pMText->transformBy(blockTransform);
  attribute->m_text = saved;
}

bool NyDbAttribute::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const int mode = attMode(this, worldDraw);
  if (mode == 0 || (mode == 1 && attributeImpl()->flag(NyDbAttributeImpl::kInvisible))) return true;
  if (attributeImpl()->m_pMText) return attributeImpl()->m_pMText->worldDraw(worldDraw);
  drawText(worldDraw->geometry(), worldDraw, true);
  return true;
}

void NyDbAttribute::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  if (attributeImpl()->m_pMText)
    attributeImpl()->m_pMText->viewportDraw(viewportDraw);
  else
    NyDbText::viewportDraw(viewportDraw);
}

NyResult NyDbAttribute::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbText::dwgInFields(filer);
  attributeImpl()->dwgInAttributeFields(this, filer);
  return eOk;
}

void NyDbAttribute::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbText::dwgOutFields(filer);
  attributeImpl()->dwgOutAttributeFields(this, filer);
}

NyResult NyDbAttribute::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbText::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbAttribute"))) return eOk;
  NyDbAttributeImpl* attribute = attributeImpl();
  const int version = filer->dwgVersion();
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (code == 100)
    {
      filer->pushBackItem();
      break;
    }
    switch (code)
    {
    case 2:
      filer->rdString(attribute->m_tag);
      break;
    case 7:
    {
      NyString name;
      filer->rdString(name);
      setStyleByName(name, filer);
      break;
    }
    case 11:
    {
      NyGePoint3d discarded;
      filer->rdPoint3d(discarded);
      break;
    }
    case 41:
      attribute->m_widthFactor = filer->rdDouble();
      break;
    case 50:
      attribute->setRotation(filer->rdAngle());
      break;
    case 51:
      attribute->m_oblique = filer->rdAngle();
      break;
    case 70:
      attribute->setFlags(filer->rdInt16());
      break;
    case 71:
    {
      const NyInt16 value = filer->rdInt16();
      if (version < kDHL_3200a) attribute->m_generationFlags = value & 0x06;
      break;
    }
    case 72:
    {
      const NyInt16 value = filer->rdInt16();
      if (version < kDHL_3200a) attribute->m_horizontalMode = static_cast<NyUInt8>(value);
      break;
    }
    case 73:
      attribute->m_fieldLength = filer->rdInt16();
      break;
    case 74:
      attribute->m_verticalMode = static_cast<NyUInt8>(filer->rdUInt16());
      break;
    case 101:
      filer->pushBackItem();
      break;
    case 210:
      break;
    case 280:
      attribute->setFlag(NyDbAttributeImpl::kLockPosition, filer->rdUInt8() != 0);
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
    if (code == 101) break;
  }
  const NyDb::FilerType type = filer->filerType();
  if ((type == NyDb::kBagFiler || type == NyDb::kFileFiler) && filer->atEmbeddedObjectStart())
  {
    if (!attribute->m_pMText) attribute->m_pMText = newMText();
    // The embedded text's groups follow without its entity part.
    return NyDbMText::cast(attribute->m_pMText.get())->dxfInMTextFields(filer);
  }
  return eOk;
}

void NyDbAttribute::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  dxfOutTextFields(filer);
  const NyDbAttributeImpl* attribute = attributeImpl();
  const int version = filer->dwgVersion();
  filer->wrSubclassMarker(NyString(L"AcDbAttribute"));
  filer->wrName(2, attribute->m_tag);
  filer->wrInt16(70, attribute->flags());
  if (filer->filerType() == NyDb::kBagFiler) filer->wrInt16(73, attribute->m_fieldLength);
  filer->wrInt16Opt(74, attribute->m_verticalMode, 0);
  if (version >= NyDb::kDHL_2100a)
    filer->wrInt8(280, attribute->flag(NyDbAttributeImpl::kLockPosition) ? 1 : 0);
  if (filer->filerType() == NyDb::kFileFiler && version >= kDHL_3200a)
  {
    filer->wrInt16(71, static_cast<NyInt16>(attribute->attributeType()));
    filer->wrInt16(72, 0);
    filer->wrPoint3d(11, alignmentPoint());
  }
  if (attribute->m_pMText && (filer->filerType() == NyDb::kBagFiler ||
                              (filer->filerType() == NyDb::kFileFiler && version >= kDHL_3200a)))
  {
    filer->wrEmbeddedObjectStart();
    NyDbMText::cast(attribute->m_pMText.get())->dxfOutMTextFields(filer);
  }
}

namespace
{
// The groups the R12 forms of both classes add to the text's.
bool readAttributeR12Group(NyDbAttributeImpl* attribute, NyDbDxfFiler* filer, int code,
                           NyString* prompt)
{
  switch (code)
  {
  case 2:
    filer->rdString(attribute->m_tag);
    return true;
  case 3:
    if (!prompt) return false;
    filer->rdString(*prompt);
    return true;
  case 70:
    attribute->setFlags(filer->rdInt16());
    return true;
  case 71:
    attribute->m_generationFlags = filer->rdInt16() & 0x06;
    return true;
  case 73:
    attribute->m_fieldLength = filer->rdInt16();
    return true;
  case 74:
    attribute->m_verticalMode = static_cast<NyUInt8>(filer->rdUInt16());
    return true;
  default:
    return false;
  }
}
} // namespace

bool NyDbAttribute::dxfInR12Group(NyDbDxfFiler* filer, int code)
{
  if (code == 67)
  {
    filer->rdInt16();
    return true;
  }
  return readAttributeR12Group(attributeImpl(), filer, code, nullptr);
}

NyResult NyDbAttribute::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  attributeImpl()->setFlag(NyDbAttributeImpl::kLockPosition, false);
  return NyDbText::dxfInFieldsR12(filer);
}

void NyDbAttribute::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  NyDbText::dxfOutFieldsR12(filer);
  filer->wrName(2, attributeImpl()->m_tag);
  filer->wrInt16(70, attributeImpl()->flags());
  if (filer->dwgVersion() > 11) filer->wrInt16Opt(74, attributeImpl()->m_verticalMode, 0);
}

// ----- the definition -----

NyDbAttributeDefinition::NyDbAttributeDefinition() : NyDbText(new NyDbAttributeDefinitionImpl()) {}

NyString NyDbAttributeDefinition::prompt() const
{
  assertReadEnabled();
  return definitionImpl()->m_prompt;
}

void NyDbAttributeDefinition::setPrompt(const NyString& prompt)
{
  assertWriteEnabled();
  definitionImpl()->m_prompt = prompt;
}

NyString NyDbAttributeDefinition::tag() const
{
  assertReadEnabled();
  return definitionImpl()->m_tag;
}

void NyDbAttributeDefinition::setTag(const NyString& tag)
{
  assertWriteEnabled();
  definitionImpl()->m_tag = tag;
}

#define NY_DEFINITION_FLAG(getter, setter, bit)                                                    \
  bool NyDbAttributeDefinition::getter() const                                                     \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return definitionImpl()->flag(NyDbAttributeImpl::bit);                                         \
  }                                                                                                \
  void NyDbAttributeDefinition::setter(bool on)                                                    \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    definitionImpl()->setFlag(NyDbAttributeImpl::bit, on);                                         \
  }

NY_DEFINITION_FLAG(isInvisible, setInvisible, kInvisible)
NY_DEFINITION_FLAG(isConstant, setConstant, kConstant)
NY_DEFINITION_FLAG(isVerifiable, setVerifiable, kVerifiable)
NY_DEFINITION_FLAG(isPreset, setPreset, kPreset)
NY_DEFINITION_FLAG(lockPositionInBlock, setLockPositionInBlock, kLockPosition)
#undef NY_DEFINITION_FLAG

NyUInt16 NyDbAttributeDefinition::fieldLength() const
{
  assertReadEnabled();
  return static_cast<NyUInt16>(definitionImpl()->m_fieldLength);
}

void NyDbAttributeDefinition::setFieldLength(NyUInt16 length)
{
  assertWriteEnabled();
  definitionImpl()->m_fieldLength = static_cast<NyInt16>(length);
}

bool NyDbAttributeDefinition::isMTextAttributeDefinition() const
{
  assertReadEnabled();
  return definitionImpl()->hasMText();
}

NyDbEntityPtr NyDbAttributeDefinition::getMTextAttributeDefinition() const
{
  assertReadEnabled();
  return definitionImpl()->m_pMText;
}

NyString NyDbAttributeDefinition::displayString() const
{
  assertReadEnabled();
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  return isFreeStanding(this, database()) ? definition->m_tag : definition->m_text;
}

void NyDbAttributeDefinition::visibility(NyDbDatabase* db, bool& drawTag, bool& drawValue) const
{
  drawValue = false;
  drawTag = false;
  if (ownerId().isNull())
  {
    drawTag = true;
    return;
  }
  if (!db) db = database();
  if (isFreeStanding(this, db))
  {
    drawTag = true;
    return;
  }
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  if (!definition->flag(NyDbAttributeImpl::kConstant)) return;
  const int mode = db ? db->getATTMODE() : 1;
  drawValue = mode == 2 || (mode == 1 && !definition->flag(NyDbAttributeImpl::kInvisible));
}

NyUInt32 NyDbAttributeDefinition::setAttributes(NyGiDrawableTraits* traits)
{
  NyUInt32 flags = NyDbText::setAttributes(traits);
  if (!(flags & 0x10) && database())
  {
    bool drawTag = false, drawValue = false;
    visibility(database(), drawTag, drawValue);
    if (!drawTag && !drawValue) flags |= 0x10;
  }
  return flags;
}

bool NyDbAttributeDefinition::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  NyGiContext* context = worldDraw->context();
  NyDbDatabase* db = context ? NyDbDatabase::cast(context->database()) : nullptr;
  bool drawTag = false, drawValue = false;
  visibility(db, drawTag, drawValue);
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  if (drawTag)
  {
    drawText(worldDraw->geometry(), worldDraw, true, &definition->m_tag);
    return true;
  }
  if (!drawValue) return true;
  if (definition->m_pMText) return definition->m_pMText->worldDraw(worldDraw);
  drawText(worldDraw->geometry(), worldDraw, true);
  return true;
}

void NyDbAttributeDefinition::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  NyGiContext* context = viewportDraw->context();
  NyDbDatabase* db = context ? NyDbDatabase::cast(context->database()) : nullptr;
  bool drawTag = false, drawValue = false;
  visibility(db, drawTag, drawValue);
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  if (drawTag)
    drawText(viewportDraw->geometry(), viewportDraw, false, &definition->m_tag);
  else if (drawValue && definition->m_pMText)
    definition->m_pMText->viewportDraw(viewportDraw);
  else if (drawValue)
    NyDbText::viewportDraw(viewportDraw);
}

NyResult NyDbAttributeDefinition::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbText::dwgInFields(filer);
  NyDbAttributeDefinitionImpl* definition = definitionImpl();
  definition->dwgInAttributeFields(this, filer);
  if (filer->dwgVersion() >= NyDb::kDHL_2400a) definition->m_definitionVersion = filer->rdUInt8();
  definition->m_prompt = filer->rdString();
  return eOk;
}

void NyDbAttributeDefinition::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbText::dwgOutFields(filer);
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  definition->dwgOutAttributeFields(this, filer);
  if (filer->dwgVersion() >= NyDb::kDHL_2400a) filer->wrUInt8(definition->m_definitionVersion);
  filer->wrString(definition->m_prompt);
}

NyResult NyDbAttributeDefinition::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbText::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbAttributeDefinition"))) return eOk;
  NyDbAttributeDefinitionImpl* definition = definitionImpl();
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (code == 100 || code == 101)
    {
      filer->pushBackItem();
      break;
    }
    switch (code)
    {
    case 2:
      filer->rdString(definition->m_tag);
      break;
    case 3:
      filer->rdString(definition->m_prompt);
      break;
    case 11:
    {
      NyGePoint3d discarded;
      filer->rdPoint3d(discarded);
      break;
    }
    case 70:
      definition->setFlags(filer->rdInt16());
      break;
    case 71:
    case 72:
      filer->rdInt16();
      break;
    case 73:
      definition->m_fieldLength = filer->rdInt16();
      break;
    case 74:
      definition->m_verticalMode = static_cast<NyUInt8>(filer->rdUInt16());
      break;
    case 280:
      definition->setFlag(NyDbAttributeImpl::kLockPosition, filer->rdUInt8() != 0);
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  const NyDb::FilerType type = filer->filerType();
  if ((type == NyDb::kBagFiler || type == NyDb::kFileFiler) && filer->atEmbeddedObjectStart())
  {
    if (!definition->m_pMText) definition->m_pMText = newMText();
    return NyDbMText::cast(definition->m_pMText.get())->dxfInMTextFields(filer);
  }
  return eOk;
}

void NyDbAttributeDefinition::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  dxfOutTextFields(filer);
  const NyDbAttributeDefinitionImpl* definition = definitionImpl();
  const int version = filer->dwgVersion();
  const bool bag = filer->filerType() == NyDb::kBagFiler;
  filer->wrSubclassMarker(NyString(L"AcDbAttributeDefinition"));
  filer->wrString(3, definition->m_prompt);
  filer->wrName(2, definition->m_tag);
  filer->wrInt16(70, definition->flags());
  if (version > NyDb::kDHL_1012)
  {
    if (bag)
    {
      filer->wrInt16(73, definition->m_fieldLength);
      filer->wrInt16(74, definition->m_verticalMode);
    }
    else
      filer->wrInt16Opt(74, definition->m_verticalMode, 0);
    if (version >= NyDb::kDHL_2100a)
      filer->wrInt8(280, definition->flag(NyDbAttributeImpl::kLockPosition) ? 1 : 0);
  }
  if (filer->filerType() == NyDb::kFileFiler && version >= kDHL_3200a)
  {
    filer->wrInt16(71, static_cast<NyInt16>(definition->attributeType()));
    filer->wrInt16(72, 0);
    filer->wrPoint3d(11, alignmentPoint());
  }
  if (definition->m_pMText &&
      (bag || (filer->filerType() == NyDb::kFileFiler && version >= kDHL_3200a)))
  {
    filer->wrEmbeddedObjectStart();
    NyDbMText::cast(definition->m_pMText.get())->dxfOutMTextFields(filer);
  }
}

bool NyDbAttributeDefinition::dxfInR12Group(NyDbDxfFiler* filer, int code)
{
  return readAttributeR12Group(definitionImpl(), filer, code, &definitionImpl()->m_prompt);
}

NyResult NyDbAttributeDefinition::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  definitionImpl()->setFlag(NyDbAttributeImpl::kLockPosition, false);
  return NyDbText::dxfInFieldsR12(filer);
}

void NyDbAttributeDefinition::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  NyDbText::dxfOutFieldsR12(filer);
  filer->wrString(3, definitionImpl()->m_prompt);
  filer->wrName(2, definitionImpl()->m_tag);
  filer->wrInt16(70, definitionImpl()->flags());
  if (filer->dwgVersion() > 13) filer->wrInt16Opt(74, definitionImpl()->m_verticalMode, 0);
}

// ----- the multi-line form -----

namespace
{
bool startsAt(const NyString& s, int i, const wchar_t* word)
{
  const int n = static_cast<int>(std::wcslen(word));
  if (i + n > s.getLength()) return false;
  for (int k = 0; k < n; ++k)
    if (s.getAt(i + k) != word[k]) return false;
  return true;
}

NyGeVector3d textYDirection(const NyDbTextImpl* text)
{
  NyGeVector3d y(0.0, 1.0, 0.0);
  y.rotateBy(text->m_rotation, NyGeVector3d(0.0, 0.0, 1.0));
  if (!text->m_planar.hasDefaultNormal()) y.transformBy(text->m_planar.ocsToWorld());
  return y;
}
} // namespace

NyString NyDbAttributeImpl::textToMText(const NyString& text, bool keepFieldEnd)
{
  NyString out;
  bool open = false;
  const int n = text.getLength();
  int i = 0;
  while (i < n)
  {
    if (startsAt(text, i, L"%%U"))
    {
      out += open ? L"}" : L"{\\L";
      open = !open;
      i += 3;
    }
    else if (startsAt(text, i, L"%%O"))
    {
      out += open ? L"\\O" : L"{\\O";
      open = !open;
      i += 3;
    }
    else if (startsAt(text, i, L"%%%"))
    {
      out += L'%';
      if (keepFieldEnd && i > 0 && text.getAt(i - 1) == L'>')
        i += 1;
      else
        i += 3;
    }
    else if (startsAt(text, i, L"%%"))
    {
      out += L'%';
      i += 1;
    }
    else
      out += text.getAt(i++);
  }
  return out;
}

NyString NyDbAttributeImpl::mtextToText(const NyString& contents, bool keepParagraphs,
                                        bool lineMode)
{
  NyString out;
  bool u = false, o = false, underlineOpened = false, inStack = false;
  int count = 0;
  const int n = contents.getLength();
  int j = 0;
  while (j < n)
  {
    const wchar_t c = contents.getAt(j);
    if (c == L'{')
    {
      count = 0;
      ++j;
      continue;
    }
    if (c == L'}')
    {
      if (lineMode)
      {
        if (u)
          out += L"%%U";
        else if (o)
          out += L"%%O";
      }
      u = o = underlineOpened = false;
      if (inStack)
      {
        inStack = false;
        if (j != n - 1) out += L"\\P";
      }
      ++j;
      continue;
    }
    if (c == L'\\' && j + 1 < n)
    {
      const wchar_t next = contents.getAt(j + 1);
      switch (next)
      {
      case L'L':
        underlineOpened = true;
        if (count > 0 && (u || o))
          out += L"%%U%%O";
        else
        {
          out += L"%%U";
          count = 0;
        }
        u = !u;
        j += 2;
        continue;
      case L'l':
        if (!underlineOpened)
        {
          out += L"%%O";
          u = !u;
        }
        j += 2;
        continue;
      case L'O':
        if (count > 0 && (u || o))
          out += L"%%U%%O";
        else
        {
          count = 0;
          out += L"%%O";
        }
        o = !o;
        j += 2;
        continue;
      case L'o':
        out += L"%%U";
        o = !o;
        j += 2;
        continue;
      case L'P':
        if (lineMode) break;
        if (keepParagraphs) out += L"\\P";
        if (j + 3 < n && contents.getAt(j + 2) == L'\\' &&
            (contents.getAt(j + 3) == L'l' || contents.getAt(j + 3) == L'u'))
        {
          u = o = false;
          count = 0;
        }
        if (count > 0 && (u || o))
        {
          if (u) out += L"%%U";
          if (o) out += L"%%O";
        }
        j += 2;
        continue;
      case L'S':
      {
        if (j + 2 >= n) break;
        NyString stack;
        int k = j + 2;
        bool closed = false;
        while (k < n)
        {
          const wchar_t d = contents.getAt(k);
          if (d == L';' && k + 1 < n && contents.getAt(k + 1) == L'}')
          {
            closed = true;
            ++k;
            break;
          }
          if (d == L'}')
          {
            closed = true;
            break;
          }
          stack += (d == L'^' || d == L'#' || d == L'/' || d == L'~') ? NyString(L"\\P")
                                                                      : NyString(&d, 1);
          ++k;
        }
        if (!closed) break;
        out += L"\\P";
        out += stack;
        inStack = true;
        j = k;
        continue;
      }
      case L'A':
      case L'C':
      case L'F':
      case L'H':
      case L'Q':
      case L'T':
      case L'W':
      case L'a':
      case L'c':
      case L'f':
      case L'h':
      case L'q':
      case L't':
      case L'w':
      {
        if (count > 0 && o) out += L"%%O";
        int k = j + 2;
        while (k < n && contents.getAt(k) != L';' && contents.getAt(k) != L'}')
          ++k;
        j = (k < n && contents.getAt(k) == L';') ? k + 1 : k;
        continue;
      }
      default:
        break;
      }
      out += c;
      ++j;
      continue;
    }
    if (c == L'%')
    {
      ++count;
      const bool field =
          (j + 1 < n && contents.getAt(j + 1) == L'<') || (j > 0 && contents.getAt(j - 1) == L'>');
      out += field ? L"%" : L"%%%";
      ++j;
      continue;
    }
    ++count;
    out += c;
    ++j;
  }
  return out;
}

bool NyDbAttributeImpl::applyWidthFactorCode(NyString& contents, double widthFactor)
{
  bool changed = false;
  if (startsAt(contents, 0, L"\\W"))
  {
    const int semicolon = contents.find(L';');
    if (semicolon > 0) contents = contents.mid(semicolon + 1, contents.getLength());
    changed = true;
  }
  if (std::fabs(widthFactor - 1.0) > 1e-10)
  {
    wchar_t code[64];
    std::swprintf(code, 64, L"\\W%.5f;", widthFactor);
    contents = NyString(code) + contents;
    changed = true;
  }
  return changed;
}

int NyDbAttributeImpl::attachmentFromModes(int horizontalMode, int verticalMode)
{
  if (horizontalMode < 0 || horizontalMode > 2) return 1;
  switch (verticalMode)
  {
  case 1:
    return 7 + horizontalMode;
  case 2:
    return 4 + horizontalMode;
  case 3:
    return 1 + horizontalMode;
  default:
    return 1;
  }
}

NyString NyDbAttributeImpl::textStringCopy() const
{
  if (!m_pMText) return m_text;
  return mtextToText(NyDbMText::cast(m_pMText.get())->contents(), true, false);
}

void NyDbAttributeImpl::setTextString(const NyString& text, NyDbText* object)
{
  NyDbTextImpl::setTextString(text, object);
  if (m_pMText) NyDbMText::cast(m_pMText.get())->setContents(textToMText(m_text, false));
}

void NyDbAttributeImpl::convertIntoMText(bool toMultiline, NyDbText* object)
{
  if (toMultiline)
  {
    if (m_pMText) return;
    if (m_horizontalMode >= NyDb::kTextAlign) m_horizontalMode = NyDb::kTextLeft;
    if (m_verticalMode == NyDb::kTextBase)
    {
      m_verticalMode = NyDb::kTextTop;
      const NyGeVector3d up = textYDirection(this) * m_height;
      const NyGePoint3d from =
          (m_horizontalMode == NyDb::kTextCenter || m_horizontalMode == NyDb::kTextRight)
              ? toWorld(m_alignmentPoint)
              : toWorld(m_position);
      const NyGePoint3d ocs = toOcs(from + up);
      m_alignmentPoint = NyGePoint2d(ocs.x, ocs.y);
    }
    updateMText(object);
    return;
  }
  if (!m_pMText) return;
  NyString text = NyDbMText::cast(m_pMText.get())->contents();
  for (const wchar_t* code : {L"\\P", L"\\L", L"\\O"})
    text.replace(NyString(code), NyString());
  NyString kept;
  const int n = text.getLength();
  for (int i = 0; i < n; ++i)
  {
    const wchar_t c = text.getAt(i);
    if ((c == L'{' || c == L'}') && (i == 0 || text.getAt(i - 1) != L'\\')) continue;
    kept += c;
  }
  kept.replace(NyString(L"\\\\"), NyString(L"\\"));
  kept.replace(NyString(L"\\{"), NyString(L"{"));
  kept.replace(NyString(L"\\}"), NyString(L"}"));
  m_text = kept;
  m_pMText = nullptr;
}

void NyDbAttributeImpl::updateMText(NyDbText* object)
{
  if (!m_pMText)
  {
    NyDbEntityPtr created = newMText();
    NyDbMText::cast(created.get())->setContents(NyDbAttribute::cast(object) ? m_text : m_tag);
    m_pMText = created;
  }
  NyDbMText* mtext = NyDbMText::cast(m_pMText.get());
  if (object) mtext->setPropertiesFrom(object, true);
  NyString contents = mtext->contents();
  if (applyWidthFactorCode(contents, m_widthFactor)) mtext->setContents(contents);

  const NyGeVector3d up = textYDirection(this);
  NyGeVector3d normal = m_planar.m_normal;
  double angle = m_rotation;
  if (m_generationFlags & kMirroredInX)
  {
    NyGeVector3d x(1.0, 0.0, 0.0);
    x.rotateBy(m_rotation, NyGeVector3d(0.0, 0.0, 1.0));
    x.transformBy(NyGeMatrix3d::planeToWorld(normal));
    normal = -normal;
    x = -x;
    x.transformBy(NyGeMatrix3d::worldToPlane(normal));
    angle = std::atan2(x.y, x.x);
    if (angle < 0.0) angle += 6.283185307179586;
  }
  const NyGePoint3d location = (m_horizontalMode != 0 || m_verticalMode != 0)
                                   ? toWorld(m_alignmentPoint)
                                   : toWorld(m_position) + up * m_height;
  mtext->setLocation(location);
  mtext->setNormal(normal);
  mtext->setRotation(angle);
  if (m_height > 0.0) mtext->setTextHeight(m_height);
  mtext->setTextStyle(m_textStyleId);
  mtext->setAttachment(static_cast<NyDbMText::AttachmentPoint>(
      attachmentFromModes(m_horizontalMode, m_verticalMode)));
}

void NyDbAttribute::setMTextAttribute(NyDbEntity* mtext)
{
  assertWriteEnabled();
  if (mtext) attributeImpl()->m_text = NyDbMText::cast(mtext)->contents();
  attributeImpl()->m_pMText = mtext;
}

void NyDbAttribute::convertIntoMTextAttribute(bool toMultiline)
{
  assertWriteEnabled();
  attributeImpl()->convertIntoMText(toMultiline, this);
}

void NyDbAttribute::updateMTextAttribute()
{
  assertWriteEnabled();
  attributeImpl()->updateMText(this);
}

void NyDbAttribute::subClose()
{
  NyDbText::subClose();
  NyDbDatabase* db = database();
  if (isModified() && !isNotifyEnabled() && !isErased() && db && !db->isAdjustmentDeferred())
  {
    attributeImpl()->m_hasSavedPosition = false;
    if (attributeImpl()->m_pMText) attributeImpl()->updateMText(this);
  }
}

void NyDbAttributeDefinition::setMTextAttributeDefinition(NyDbEntity* mtext)
{
  assertWriteEnabled();
  if (mtext) definitionImpl()->m_text = NyDbMText::cast(mtext)->contents();
  definitionImpl()->m_pMText = mtext;
}

void NyDbAttributeDefinition::convertIntoMTextAttributeDefinition(bool toMultiline)
{
  assertWriteEnabled();
  definitionImpl()->convertIntoMText(toMultiline, this);
}

void NyDbAttributeDefinition::updateMTextAttributeDefinition()
{
  assertWriteEnabled();
  definitionImpl()->updateMText(this);
}

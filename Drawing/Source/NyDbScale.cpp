// NyDbScale: the SCALE object, its filing, renaming with partial undo, erasing, cloning and
// saving to old versions; the default scale lists and the scale naming rules.
#include "NyDbScale.h"

#include "NyDbAnnotationScale.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbIdMapping.h"
#include "NyDbUndoFiler.h"

#include <algorithm>
#include <cmath>
#include <vector>

NY_DB_CONS_DEFINE_MEMBERS(NyDbScale, NyDbObject, NyDbNames::kScaleClass, NyDb::kDHL_1021, 1, 0x481,
                          NyDbNames::kScaleDxf, L"VuduvuROZ Classes", 384)

namespace
{
constexpr double kZeroUnits = 1e-10;
constexpr NyInt16 kUndoRename = 0;
// Clone contexts in which a cloned scale comes from an external reference being bound.
constexpr int kContextXrefBind = 3;
constexpr int kContextXrefMerge = 4;

struct DefaultScale
{
  const wchar_t* key;
  const wchar_t* name;
  double paper;
  double drawing;
};

const DefaultScale kMetricScales[] = {
    {L"A0", L"1:1", 1, 1},   {L"A1", L"1:2", 1, 2},    {L"A2", L"1:4", 1, 4},
    {L"A3", L"1:5", 1, 5},   {L"A4", L"1:8", 1, 8},    {L"A5", L"1:10", 1, 10},
    {L"A6", L"1:16", 1, 16}, {L"A7", L"1:20", 1, 20},  {L"A8", L"1:30", 1, 30},
    {L"A9", L"1:40", 1, 40}, {L"B0", L"1:50", 1, 50},  {L"B1", L"1:100", 1, 100},
    {L"B2", L"2:1", 2, 1},   {L"B3", L"4:1", 4, 1},    {L"B4", L"8:1", 8, 1},
    {L"B5", L"10:1", 10, 1}, {L"B6", L"100:1", 100, 1}};

const DefaultScale kImperialScales[] = {{L"A0", L"1:1", 1, 1},
                                        {L"A1", L"1/128\" = 1'-0\"", 0.0078125, 12},
                                        {L"A2", L"1/64\" = 1'-0\"", 0.015625, 12},
                                        {L"A3", L"1/32\" = 1'-0\"", 0.03125, 12},
                                        {L"A4", L"1/16\" = 1'-0\"", 0.0625, 12},
                                        {L"A5", L"3/32\" = 1'-0\"", 0.09375, 12},
                                        {L"A6", L"1/8\" = 1'-0\"", 0.125, 12},
                                        {L"A7", L"3/16\" = 1'-0\"", 0.1875, 12},
                                        {L"A8", L"1/4\" = 1'-0\"", 0.25, 12},
                                        {L"A9", L"3/8\" = 1'-0\"", 0.375, 12},
                                        {L"B1", L"1/2\" = 1'-0\"", 0.5, 12},
                                        {L"B2", L"3/4\" = 1'-0\"", 0.75, 12},
                                        {L"B3", L"1\" = 1'-0\"", 1, 12},
                                        {L"B4", L"1-1/2\" = 1'-0\"", 1.5, 12},
                                        {L"B5", L"3\" = 1'-0\"", 3, 12},
                                        {L"B6", L"6\" = 1'-0\"", 6, 12},
                                        {L"B7", L"1'-0\" = 1'-0\"", 12, 12}};

bool sameUnits(double a, double b)
{
  return std::fabs(a - b) <= kZeroUnits;
}

// A linked context of the collection's class for the scale record and its object.
NyDbAnnotationScalePtr linkedContext(bool view, const NyDbAnnotationScaleImpl& record,
                                     const NyDbObjectId& scaleId)
{
  NyDbAnnotationScalePtr context =
      view ? NyDbAnnotationScalePtr(NyRxObjectImpl<NyDbAnnotationScaleView>::createObject().get())
           : NyRxObjectImpl<NyDbAnnotationScale>::createObject();
  context->record() = record;
  context->record().scaleId = scaleId;
  return context;
}
} // namespace

void NyDbScaleImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  if (version >= NyDb::kDHL_1500) return;
  bool erase = version <= NyDb::kDHL_1009;
  if (!erase)
  {
    NyDbDatabase* db = object->database();
    NyDbHostAppServices* services = db ? db->appServices() : nullptr;
    erase = services && !services->getSAVEROUNDTRIP();
  }
  // With round-trip data kept the object stays as it is: there are no proxy objects to carry
  // it through an older DXF file.
  if (!erase) return;
  if (!object->isWriteEnabled()) object->upgradeOpen();
  object->erase(true);
}

NyDbScale::NyDbScale() : NyDbObject(new NyDbScaleImpl()) {}

NyString NyDbScale::scaleName() const
{
  assertReadEnabled();
  return scaleImpl()->m_record.name;
}

void NyDbScale::setScaleName(const NyString& name)
{
  NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  if (record.name == name) return;
  if (!isDBRO())
  {
    record.name = name;
    return;
  }
  if (NyDbUndoFiler* undo = beginPartialUndo())
  {
    undo->wrClass(NyDbScale::desc());
    undo->wrInt16(kUndoRename);
    undo->wrString(record.name);
  }
  renameInCollections(record.name, name);
  record.name = name;
}

void NyDbScale::renameInCollections(const NyString& oldName, const NyString& newName)
{
  NyDbDatabase* db = database();
  for (NyDbAnnotationScaleCollection* collection :
       {static_cast<NyDbAnnotationScaleCollection*>(nyDbAnnotationScales(db)),
        static_cast<NyDbAnnotationScaleCollection*>(nyDbAnnotationScaleViews(db))})
  {
    if (!collection) continue;
    NyDbAnnotationScaleMap& contexts = collection->contexts();
    auto found = contexts.find(oldName);
    if (found == contexts.end()) continue;
    NyDbObjectContextPtr context = found->second;
    contexts.erase(found);
    if (context) contexts[newName] = context;
  }
}

double NyDbScale::paperUnits() const
{
  assertReadEnabled();
  return scaleImpl()->m_record.paperUnits;
}

void NyDbScale::setPaperUnits(double units)
{
  assertWriteEnabled();
  scaleImpl()->m_record.paperUnits = units;
}

double NyDbScale::drawingUnits() const
{
  assertReadEnabled();
  return scaleImpl()->m_record.drawingUnits;
}

void NyDbScale::setDrawingUnits(double units)
{
  assertWriteEnabled();
  scaleImpl()->m_record.drawingUnits = units;
}

double NyDbScale::scale() const
{
  assertReadEnabled();
  const NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  if (std::fabs(record.drawingUnits) <= kZeroUnits) return 0.0;
  return record.paperUnits / record.drawingUnits;
}

bool NyDbScale::isUnitScale() const
{
  assertReadEnabled();
  return scaleImpl()->m_record.isUnitScale;
}

void NyDbScale::setIsUnitScale(bool unitScale)
{
  assertWriteEnabled();
  scaleImpl()->m_record.isUnitScale = unitScale;
}

bool NyDbScale::isTemporaryScale() const
{
  assertReadEnabled();
  return scaleImpl()->m_record.isTemporary;
}

void NyDbScale::setIsTemporaryScale(bool temporary)
{
  assertWriteEnabled();
  scaleImpl()->m_record.isTemporary = temporary;
}

NyDbAnnotationScaleImpl NyDbScale::record() const
{
  assertReadEnabled();
  return scaleImpl()->m_record;
}

NyResult NyDbScale::subErase(bool erasing)
{
  NyDbDatabase* db = database();
  const NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  const std::intptr_t ownId = reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(objectId()));
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(db);
  NyDbAnnotationScaleCollection* views = nyDbAnnotationScaleViews(db);
  if (erasing)
  {
    for (NyDbAnnotationScaleCollection* collection : {scales, views})
    {
      if (!collection) continue;
      collection->contexts().erase(record.name);
      const NyDbObjectContextPtr& current = collection->current();
      if (current && current->uniqueIdentifier() == ownId)
        collection->setCurrent(NyDbObjectContextPtr(db->getCANNOSCALE().get()));
    }
  }
  else
  {
    if (scales) scales->contexts()[record.name] = linkedContext(false, record, objectId());
    if (views) views->contexts()[record.name] = linkedContext(true, record, objectId());
  }
  return NyDbObject::subErase(erasing);
}

NyResult NyDbScale::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  record.isTemporary = filer->rdInt16() == 1;
  record.name = filer->rdString();
  record.paperUnits = filer->rdDouble();
  record.drawingUnits = filer->rdDouble();
  record.isUnitScale = filer->rdBool();
  return eOk;
}

void NyDbScale::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  // The temporary flag is never stored as set.
  filer->wrInt16(0);
  filer->wrString(record.name);
  filer->wrDouble(record.paperUnits);
  filer->wrDouble(record.drawingUnits);
  filer->wrBool(record.isUnitScale);
}

NyResult NyDbScale::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kScaleClass))) return eOk;
  NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 300:
      filer->rdString(record.name);
      break;
    case 140:
      record.paperUnits = filer->rdDouble();
      break;
    case 141:
      record.drawingUnits = filer->rdDouble();
      break;
    case 290:
      record.isUnitScale = filer->rdBool();
      break;
    case 70:
      filer->rdInt16();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbScale::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  const NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  filer->wrSubclassMarker(NyString(NyDbNames::kScaleClass));
  filer->wrInt16(70, 0);
  filer->wrString(300, record.name);
  filer->wrDouble(140, record.paperUnits);
  filer->wrDouble(141, record.drawingUnits);
  filer->wrBool(290, record.isUnitScale);
}

NyResult NyDbScale::applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls)
{
  if (cls != NyDbScale::desc()) return NyDbObject::applyPartialUndo(undoFiler, cls);
  if (undoFiler->rdInt16() == kUndoRename) setScaleName(undoFiler->rdString());
  return eOk;
}

void NyDbScale::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject, NyDbIdMapping& idMapping)
{
  NyDbDictionary* dictionary = NyDbDictionary::cast(ownerObject);
  if (!dictionary) throw NyError(eInvalidOwnerObject);
  removePersistentReactor(ownerId());
  const int context = idMapping.cloneContext();
  const bool fromXref = !idMapping.associatedId().isNull() &&
                        (context == kContextXrefBind || context == kContextXrefMerge);
  NyDbDatabase* destination = idMapping.destinationDatabase();
  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(destination);
  NyDbAnnotationScaleCollection* views = nyDbAnnotationScaleViews(destination);

  NyDbAnnotationScaleImpl& record = scaleImpl()->m_record;
  NyString name;
  const NyDbObjectId existing =
      findOrNameClonedScale(stripXrefScaleSuffix(record.name), fromXref, scales, this, name);
  if (existing.isNull())
  {
    if (name != record.name) record.name = name;
    NyString key(L"*A");
    if (!fromXref)
    {
      const NyString sourceKey = sourceScaleListKey(idPair.key);
      if (!sourceKey.isEmpty() && !dictionary->has(sourceKey)) key = sourceKey;
    }
    dictionary->setAt(key, this);
    if (scales) scales->addScaleContext(this);
    if (views) views->addScaleContext(this);
  }
  else
  {
    idPair.value = existing;
    setOwnerId(destination->objectId());
    idPair.cloned = false;
  }
  idMapping.setPair(idPair);
}

// ---------------------------------------------------------------------------------------------
// The scale list

void createDefaultScaleList(NyDbDatabase* database)
{
  NyDbDictionaryPtr named(
      database->getNamedObjectsDictionaryId().safeOpenObject(NyDb::kForWrite).get());
  const NyString listKey(NyDbNames::kScaleListDict);
  const NyDbObjectId entry = named->getAt(listKey);
  NyDbDictionaryPtr list;
  if (!entry.isValid() || entry.isErased())
  {
    list = nyDbCreateObject<NyDbDictionary>();
    named->setAt(listKey, list.get());
  }
  else
  {
    NyDbObjectPtr object = entry.safeOpenObject(NyDb::kForWrite);
    list = NyDbDictionary::cast(object.get());
    if (list.isNull()) throw NyError(eNotThatKindOfClass);
  }
  named = nullptr;
  if (list->numEntries() > 0) return;

  NyDbAnnotationScaleCollection* scales = nyDbAnnotationScales(database);
  NyDbAnnotationScaleCollection* views = nyDbAnnotationScaleViews(database);
  const bool imperial = database->getMEASUREMENT() == 0;
  const DefaultScale* rows = imperial ? kImperialScales : kMetricScales;
  const size_t count = imperial ? sizeof(kImperialScales) / sizeof(kImperialScales[0])
                                : sizeof(kMetricScales) / sizeof(kMetricScales[0]);
  for (size_t i = 0; i < count; ++i)
  {
    NyDbScalePtr scale = nyDbCreateObject<NyDbScale>();
    NyDbAnnotationScaleImpl& record = scale->scaleImpl()->m_record;
    record.name = NyString(rows[i].name);
    record.drawingUnits = rows[i].drawing;
    record.paperUnits = rows[i].paper;
    record.isUnitScale = i == 0;
    const NyDbObjectId id = list->setAt(NyString(rows[i].key), scale.get());
    NyDbAnnotationScalePtr context = linkedContext(false, record, id);
    if (scales) scales->contexts()[record.name] = context;
    if (views) views->contexts()[record.name] = linkedContext(true, record, id);
    if (i == 0) database->dbImpl()->m_CANNOSCALE = NyRxObjectPtr(context.get());
  }
}

NyString nextScaleListKey(const NyDbDictionary* scaleList)
{
  std::vector<int> codes;
  for (NyDbDictionaryIteratorPtr it = scaleList->newIterator(); !it->done(); it->next())
  {
    const NyString key = it->name();
    if (key.getLength() != 2) continue;
    const wchar_t letter = key.c_str()[0];
    const wchar_t digit = key.c_str()[1];
    if (letter < L'A' || letter > L'Z' || digit < L'0' || digit > L'9') continue;
    codes.push_back(static_cast<int>(letter) * 256 + static_cast<int>(digit));
  }
  if (codes.empty()) return scaleList->has(NyString(L"A0")) ? NyString(L"*A") : NyString(L"A0");
  const int next = *std::max_element(codes.begin(), codes.end()) + 1;
  wchar_t letter = static_cast<wchar_t>(next / 256);
  wchar_t digit = static_cast<wchar_t>(next % 256);
  if (digit > L'9')
  {
    if (letter == L'Z') return NyString(L"*A");
    ++letter;
    digit = L'0';
  }
  const wchar_t key[3] = {letter, digit, 0};
  return NyString(key);
}

bool makeUniqueScaleName(const NyString& base, bool useParentheses, NyString* result,
                         NyDbDatabase* database)
{
  NyDbDictionaryPtr list(
      database->getScaleListDictionaryId(true).safeOpenObject(NyDb::kForRead).get());
  // Whether a scale of the list has the name; entries of another class are refused.
  auto taken = [&list](const NyString& name)
  {
    for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
    {
      NyDbObjectPtr object = it->getObject();
      NyDbScale* scale = NyDbScale::cast(object.get());
      if (!scale) throw NyError(eNotThatKindOfClass);
      if (scale->scaleName() == name) return true;
    }
    return false;
  };
  if (!result) return taken(base);
  *result = base;
  bool changed = false;
  for (int counter = 1; taken(*result); ++counter)
  {
    result->format(useParentheses ? L"%ls(%d)" : L"%ls_%d", base.c_str(), counter);
    changed = true;
  }
  return changed;
}

NyString stripXrefScaleSuffix(const NyString& name)
{
  NyString result = name;
  const int length = name.getLength();
  const wchar_t* text = name.c_str();
  if (length > 0 && text[length - 1] == L')')
  {
    int pos = length - 2;
    while (pos > 0 && text[pos] >= L'0' && text[pos] <= L'9')
      --pos;
    const bool digits = pos < length - 2;
    if (!digits || pos <= 0 || text[pos] != L'(') return name;
    result = name.left(pos);
  }
  const NyString suffix(L"_XREF");
  if (result.getLength() >= 5 && result.right(5).iCompare(suffix) == 0)
    result = result.left(result.getLength() - 5);
  return result;
}

NyDbObjectId findOrNameClonedScale(const NyString& base, bool fromXref,
                                   NyDbAnnotationScaleCollection* collection,
                                   const NyDbScale* scale, NyString& result)
{
  result = base;
  int counter = 1;
  const double paper = scale->paperUnits();
  const double drawing = scale->drawingUnits();
  auto matches = [&](const NyDbObjectContextPtr& context)
  {
    const NyDbAnnotationScale* found = NyDbAnnotationScale::cast(context.get());
    return found && sameUnits(found->getDrawingUnits(), drawing) &&
           sameUnits(found->getPaperUnits(), paper);
  };
  auto idOf = [](const NyDbObjectContextPtr& context)
  { return NyDbAnnotationScale::cast(context.get())->record().scaleId; };
  auto lookUp = [collection](const NyString& name)
  { return collection ? collection->getContext(name) : NyDbObjectContextPtr(); };
  if (fromXref)
  {
    result = base + NyString(L"_XREF");
    NyDbObjectContextPtr same = lookUp(base);
    if (same && matches(same)) return idOf(same);
    counter = 2;
  }
  for (;;)
  {
    NyDbObjectContextPtr found = lookUp(result);
    if (!found) return NyDbObjectId();
    result.format(fromXref ? L"%ls_XREF(%d)" : L"%ls_%d", base.c_str(), counter);
    ++counter;
    if (matches(found)) return idOf(found);
  }
}

NyString sourceScaleListKey(const NyDbObjectId& scaleId)
{
  NyDbDatabase* db = scaleId.database();
  if (!db) return NyString();
  const NyDbObjectId listId = db->getScaleListDictionaryId(false);
  NyDbObjectPtr object = listId.openObject(NyDb::kForRead);
  NyDbDictionary* list = NyDbDictionary::cast(object.get());
  if (!list || !list->has(scaleId)) return NyString();
  return list->nameAt(scaleId);
}

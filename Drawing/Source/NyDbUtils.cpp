// NyDbUtils: line-weight codes, symbol records by index, "ACAD" extended data, ids and stubs.
#include "NyDbUtils.h"

#include "NyDb.h"
#include "NyDbDatabase.h"
#include "NyDbDictionaryImpl.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbFileNames.h"
#include "NyDbMlineStyle.h"
#include "NyDbSymbolTable.h"
#include "NyResBuf.h"

namespace
{
// Line weight of each DWG code. The search table differs at code 28 only: reading 28 gives
// by layer, but by layer is always written as 29.
const NyInt16 kLineWeightRead[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                     50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                     200, 211, 0,  0,  0,  0,  -1,  -1,  -2,  -3};
const NyInt16 kLineWeightSearch[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                       50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                       200, 211, 0,  0,  0,  0,  0,   -1,  -2,  -3};

const NyDb::OpenMode kRead = NyDb::kForRead;

NyUInt16 tableIndex(const NyDbObjectId& tableId, const NyDbObjectId& id)
{
  NySmartPtr<NyDbSymbolTable> table(tableId.safeOpenObject(kRead).get());
  return static_cast<NyUInt16>(NyDbSymbolTableImpl::getImpl(table.get())->recordIndex(id));
}

NyDbObjectId recordAt(const NyDbObjectId& tableId, NyInt16 index, const NyDbObjectId& defaultId)
{
  NySmartPtr<NyDbSymbolTable> table(tableId.safeOpenObject(kRead).get());
  return nyDbSymbolRecordIdAt(table.get(), index, defaultId);
}
} // namespace

int nyDbLineWeightFromCode(NyInt8 code)
{
  if (code < 0 || code > 31) return NyDb::kLnWtByLayer;
  return kLineWeightRead[code];
}

NyUInt16 nyDbCodeFromLineWeight(NyInt16 lineWeight)
{
  for (NyUInt16 code = 0; code < 32; ++code)
    if (kLineWeightSearch[code] == lineWeight) return code;
  return 0xFFFF;
}

NyDbObjectId nyDbSymbolRecordIdAt(const NyDbSymbolTable* table, NyInt16 index,
                                  const NyDbObjectId& defaultId)
{
  table->assertReadEnabled();
  try
  {
    return NyDbSymbolTableImpl::getImpl(table)->recordIdAt(index);
  }
  catch (const NyError_InvalidIndex&)
  {
    return defaultId;
  }
}

NyDbObjectId nyDbLinetypeIdAt(NyInt16 index, NyDbDatabase* database, const NyDbObjectId& defaultId)
{
  return recordAt(database->getLinetypeTableId(), index, defaultId);
}

NyDbObjectId nyDbLayerIdAt(NyInt16 index, NyDbDatabase* database, const NyDbObjectId& defaultId)
{
  return recordAt(database->getLayerTableId(), index, defaultId);
}

NyUInt16 nyDbSymbolRecordIndex(const NyDbSymbolTable* table, const NyDbObjectId& id)
{
  table->assertReadEnabled();
  const int index = NyDbSymbolTableImpl::getImpl(table)->recordIndex(id);
  if (index == -1) throw NyError_InvalidKey();
  return static_cast<NyUInt16>(index);
}

NyUInt16 nyDbLinetypeIndex(const NyDbObjectId& id, NyDbDatabase* database)
{
  return tableIndex(database->getLinetypeTableId(), id);
}

NyUInt16 nyDbLayerIndex(const NyDbObjectId& id, NyDbDatabase* database)
{
  return tableIndex(database->getLayerTableId(), id);
}

void nyDbAppendZireXData(NyDbObject* object, NyResBuf* chain)
{
  const NyString appName(NyDbNames::kAcad);
  NyResBufPtr data = object->xData(appName);
  if (data.isNull())
  {
    data = NyResBuf::newRb(1001);
    data->setString(appName);
  }
  data->last()->setNext(chain);
  object->setXData(data.get());
}

void nyDbIdsToStubs(const NyDbObjectIdArray& ids, NyArray<NyDbStub*>& stubs)
{
  stubs.resize(ids.length());
  for (NyDbObjectIdArray::size_type i = 0; i < ids.length(); ++i)
    stubs[i] = ids[i].stub();
}

void nyDbStubsToIds(const NyArray<NyDbStub*>& stubs, NyDbObjectIdArray& ids)
{
  ids.resize(stubs.length());
  for (NyArray<NyDbStub*>::size_type i = 0; i < stubs.length(); ++i)
    ids[i] = NyDbObjectId(stubs[i]);
}

NyDbObjectId nyDbPlotStyleNameIdAt(NyInt16 index, NyDbDatabase* database)
{
  const NyDbObjectId dictionaryId = database->getPlotStyleNameDictionaryId(false);
  if (dictionaryId.isNull()) return dictionaryId;
  NyDbObjectPtr object = dictionaryId.safeOpenObject(kRead);
  const NyDbDictionary* dictionary = NyDbDictionary::cast(object.get());
  if (!dictionary) throw NyError(eNotThatKindOfClass);
  const std::vector<NyDbDictItem>& items = dictionary->dictImpl()->m_items;
  if (index >= 0 && static_cast<size_t>(index) < items.size())
    return items[static_cast<size_t>(index)].id;
  const NyDbDictionaryWithDefault* withDefault = NyDbDictionaryWithDefault::cast(dictionary);
  return withDefault ? withDefault->defaultId() : NyDbObjectId();
}

NySmartPtr<NyDbMlineStyle> nyDbNewStandardMlineStyle(const NyDbObjectId& linetypeId)
{
  if (!NyDbMlineStyle::desc()) throw NyError(NyString(L"NyDbNyDbMlineStyleis not loaded"));
  NySmartPtr<NyDbMlineStyle> style = nyDbCreateObject<NyDbMlineStyle>();
  style->setName(NyString(NyDbNames::kStandard));
  const NyCmColor byLayer(NyCmEntityColor::kByLayer);
  style->addElement(0.5, byLayer, linetypeId);
  style->addElement(-0.5, byLayer, linetypeId);
  return style;
}

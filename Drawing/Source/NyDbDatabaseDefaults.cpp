// NyDbDatabase defaults: header defaults by measurement, the standard tables, records and
// dictionaries of a new drawing, the check that a loaded drawing has them, and the lookups of the
// standard records and dictionaries.
#include "NyDbDatabase.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbLayoutManager.h"
#include "NyDbPlaceHolder.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbMaterial.h"
#include "NyDbVisualStyle.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMlineStyle.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbScale.h"
#include "NyDbSymbolTable.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUCSTableRecord.h"
#include "NyDbViewportTableRecord.h"
#include "NyErrorContext.h"
#include "NyRxSystemServices.h"

#include <algorithm>
#include <vector>

namespace
{
// Message numbers of the default-object check.
enum Message : unsigned int
{
  kMsgDatabase = 507,
  kMsgLinetypeMissing = 515,
  kMsgContinuousIndex = 516,
  kMsgMissingTable = 517,
  kMsgRegAppMissing = 518,
  kMsgTextStyleMissing = 520,
  kMsgDimStyleMissing = 521,
  kMsgMlineStyleMissing = 522,
  kMsgActiveMissing = 523,
  kMsgNamedObjectsMissing = 528,
  kMsgDictionaryMissing = 529,
  kMsgNotInt = 543,
  kMsgSetToInt = 560,
  kMsgCreated = 572
};

NyString text(unsigned int code)
{
  return nyFormatMessage(code, nullptr);
}

// One finding: counted, reported by name, and counted as fixed when repaired.
void reportByName(NyAuditInfo* audit, bool fix, const NyString& value,
                  const NyString& validation = NyString(),
                  const NyString& defaultValue = text(kMsgCreated))
{
  if (!audit) return;
  audit->errorsFound(1);
  audit->printError(text(kMsgDatabase), value, validation, defaultValue);
  if (fix) audit->errorsFixed(1);
}

void reportByObject(NyAuditInfo* audit, bool fix, const NyRxObject* object, const NyString& value,
                    const NyString& validation = NyString(),
                    const NyString& defaultValue = text(kMsgCreated))
{
  if (!audit) return;
  audit->errorsFound(1);
  audit->printError(object, value, validation, defaultValue);
  if (fix) audit->errorsFixed(1);
}

bool isLive(const NyDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}

// Keeps the database's undo recording suspended for its lifetime (when active).
class UndoSuspension
{
public:
  explicit UndoSuspension(NyDbDatabase* database, bool active = true)
      : m_database(active ? database : nullptr)
  {
    if (m_database) m_database->setUndoSuspended(true);
  }
  ~UndoSuspension()
  {
    if (m_database) m_database->setUndoSuspended(false);
  }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;

private:
  NyDbDatabase* m_database;
};

// Opens a table for write, whatever it was opened for before.
template <class T> NySmartPtr<T> openForWrite(const NyDbObjectId& id)
{
  return NySmartPtr<T>(id.safeOpenObject(NyDb::kForWrite).get());
}

// The linetype table's own "ByBlock" and "ByLayer" entries, looked up by name.
NyDbObjectId byBlockOf(const NyDbLinetypeTable* table)
{
  return table->getAt(NyString(NyDbNames::kByBlock));
}
NyDbObjectId byLayerOf(const NyDbLinetypeTable* table)
{
  return table->getAt(NyString(NyDbNames::kByLayer));
}

bool isSpecialLinetype(const NyString& name)
{
  return nyDbCompareNames(name, NyString(NyDbNames::kByBlock)) == 0 ||
         nyDbCompareNames(name, NyString(NyDbNames::kByLayer)) == 0;
}

// The records of the ordinary list (every linetype but ByBlock and ByLayer) in table order.
std::vector<NyDbObjectId> ordinaryLinetypes(const NyDbLinetypeTable* table)
{
  std::vector<NyDbObjectId> ids;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead, true);
    if (!record.isNull() && !isSpecialLinetype(record->getName())) ids.push_back(it->getRecordId());
  }
  return ids;
}

NyDbObjectId addLinetype(NyDbLinetypeTable* table, const wchar_t* name, const NyString& comments)
{
  NyDbLinetypeTableRecordPtr record = nyDbCreateObject<NyDbLinetypeTableRecord>();
  record->setName(NyString(name));
  record->setDescription(comments);
  table->upgradeOpen();
  return table->add(record.get());
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Header defaults

void NyDbDatabaseImpl::setHeaderDefaults(int measurement)
{
  NyDbDimVars::setDefaults(measurement);
  NyDbHeaderVars::setDefaults(measurement);
  m_MEASUREMENT = measurement != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Default objects

NyDbSymbolTablePtr NyDbDatabaseImpl::getOrCreateSymbolTable(NyDbDatabase* database,
                                                            NyAuditInfo* audit, bool fix,
                                                            NyDbObjectId& tableId,
                                                            NyRxClass* tableClass)
{
  NyDbObjectPtr object = tableId.openObject(NyDb::kForRead, false);
  NyDbSymbolTablePtr table = NyDbSymbolTablePtr::cast(object.get());
  if (!table.isNull() && (!tableClass || table->isKindOf(tableClass))) return table;

  const NyString className = tableClass ? tableClass->name() : NyString();
  reportByName(audit, fix, nyFormatMessageArgs(kMsgMissingTable, className.c_str()));
  if (!fix) throw NyError(eMissingSymbolTable);
  NyRxObjectPtr created = tableClass->create();
  table = NyDbSymbolTablePtr(created.get());
  tableId = database->addNyDbObject(table.get(), database->objectId());
  return table;
}

void NyDbDatabaseImpl::ensureDefaultObjects(NyAuditInfo* audit, bool fix)
{
  if (m_blockTableId.isNull()) throw NyError(eMissingSymbolTable);
  NyDbDatabase* database = m_pDatabase;
  ensureDefaultSymbolTables(database, audit, fix);
  ensureDefaultDictionaries(database, audit, fix);
}

void NyDbDatabaseImpl::ensureDefaultSymbolTables(NyDbDatabase* database, NyAuditInfo* audit,
                                                 bool fix)
{
  if (audit) fix = audit->fixErrors();

  // Linetypes: ByBlock and ByLayer, kept apart by the table, then Continuous first of the rest.
  NyDbLinetypeTablePtr linetypes(
      getOrCreateSymbolTable(database, audit, fix, m_linetypeTableId, NyDbLinetypeTable::desc())
          .get());
  struct Special
  {
    NyDbObjectId* cache;
    const wchar_t* name;
    NyDbObjectId (*own)(const NyDbLinetypeTable*);
  } specials[] = {{&m_linetypeByBlockId, NyDbNames::kByBlock, &byBlockOf},
                  {&m_linetypeByLayerId, NyDbNames::kByLayer, &byLayerOf}};
  for (Special& special : specials)
  {
    // A table that already holds the entry is not given a second one of the same name.
    if (special.cache->isNull() && !isLive(special.own(linetypes.get())))
    {
      reportByObject(audit, fix, linetypes.get(),
                     nyFormatMessageArgs(kMsgLinetypeMissing, special.name));
      if (fix) addLinetype(linetypes.get(), special.name, NyString());
    }
    const NyDbObjectId own = special.own(linetypes.get());
    if (isLive(own)) *special.cache = own;
  }

  NyDbObjectId continuous;
  const std::vector<NyDbObjectId> ordinary = ordinaryLinetypes(linetypes.get());
  const NyDbObjectId first = ordinary.empty() ? NyDbObjectId() : ordinary.front();
  NyDbObjectPtr firstRecord = first.openObject(NyDb::kForRead, false);
  NyDbSymbolTableRecordPtr firstNamed = NyDbSymbolTableRecordPtr::cast(firstRecord.get());
  if (!firstNamed.isNull() &&
      nyDbCompareNames(firstNamed->getName(), NyString(NyDbNames::kContinuous)) == 0)
    continuous = first;
  else
  {
    continuous = linetypes->getAt(NyString(NyDbNames::kContinuous));
    if (!continuous.isNull())
    {
      NyDbObjectPtr record = continuous.openObject(NyDb::kForRead, false);
      reportByObject(audit, fix, record.get(),
                     nyFormatMessageArgs(
                         kMsgContinuousIndex,
                         static_cast<int>(std::find(ordinary.begin(), ordinary.end(), continuous) -
                                          ordinary.begin())),
                     nyFormatMessageArgs(kMsgNotInt, 0), nyFormatMessageArgs(kMsgSetToInt, 0));
      if (fix)
      {
        linetypes->upgradeOpen();
        NyDbSymbolTableImpl::getImpl(linetypes.get())->moveToFront(continuous);
      }
    }
    else
    {
      reportByObject(audit, fix, linetypes.get(),
                     nyFormatMessageArgs(kMsgLinetypeMissing, NyDbNames::kContinuous));
      if (fix) continuous = addLinetype(linetypes.get(), NyDbNames::kContinuous, L"Solid line");
    }
  }
  if (fix && m_linetypeContinuousId != continuous) m_linetypeContinuousId = continuous;
  linetypes = nullptr;

  // Text style "Standard".
  NyDbSymbolTablePtr textStyles =
      getOrCreateSymbolTable(database, audit, fix, m_textStyleTableId, NyDbTextStyleTable::desc());
  NyDbObjectId standardText = textStyles->getAt(NyString(NyDbNames::kStandard));
  if (standardText.isNull())
  {
    reportByName(audit, fix, text(kMsgTextStyleMissing));
    if (fix)
    {
      NyDbTextStyleTableRecordPtr style = nyDbCreateObject<NyDbTextStyleTableRecord>();
      style->setName(NyString(NyDbNames::kStandard));
      style->setDefaults(m_MEASUREMENT);
      style->setFileName(NyString(L"txt"));
      textStyles->upgradeOpen();
      standardText = textStyles->add(style.get());
    }
  }
  if (fix)
  {
    m_textStyleStandardId = standardText;
    if (!isLive(m_TEXTSTYLE)) m_TEXTSTYLE = standardText;
    if (!isLive(m_DIMTXSTY)) m_DIMTXSTY = standardText;
  }
  textStyles = nullptr;

  // The standard dimension style: "Standard" or "ISO-25" by the measurement, else the first.
  NyDbSymbolTablePtr dimStyles =
      getOrCreateSymbolTable(database, audit, fix, m_dimStyleTableId, NyDbDimStyleTable::desc());
  const NyString dimName(m_MEASUREMENT == 0 ? NyDbNames::kStandard : NyDbNames::kIso25);
  NyDbObjectId standardDim = dimStyles->getAt(dimName);
  if (standardDim.isNull())
  {
    NyDbSymbolTableIteratorPtr it = dimStyles->newIterator(true, true);
    if (!it->done()) standardDim = it->getRecordId();
  }
  if (standardDim.isNull())
  {
    reportByName(audit, fix, text(kMsgDimStyleMissing));
    if (fix)
    {
      NyDbDimStyleTableRecordPtr style = nyDbCreateObject<NyDbDimStyleTableRecord>();
      style->setName(dimName);
      style->setDefaults(m_MEASUREMENT);
      style->setDimtxsty(m_textStyleStandardId);
      dimStyles->upgradeOpen();
      standardDim = dimStyles->add(style.get());
    }
  }
  if (fix)
  {
    m_dimStyleStandardId = standardDim;
    if (!isLive(m_DIMSTYLE)) m_DIMSTYLE = standardDim;
  }
  dimStyles = nullptr;

  // Viewport "*Active".
  NyDbViewportTablePtr viewports(
      getOrCreateSymbolTable(database, audit, fix, m_viewportTableId, NyDbViewportTable::desc())
          .get());
  if (viewports->activeViewportId().isNull())
  {
    reportByName(audit, fix, text(kMsgActiveMissing));
    if (fix)
    {
      NyDbViewportTableRecordPtr active = NyDbViewportTableRecord::createObject();
      active->setName(NyString(NyDbNames::kActive));
      active->setDefaultParameters(m_MEASUREMENT != 0);
      viewports->upgradeOpen();
      viewports->add(active.get());
    }
  }
  viewports = nullptr;

  // Layer "0" is looked up, not created.
  NyDbSymbolTablePtr layers =
      getOrCreateSymbolTable(database, audit, fix, m_layerTableId, NyDbLayerTable::desc());
  if (fix && m_layerZeroId.isNull()) m_layerZeroId = layers->getAt(NyString(NyDbNames::kLayerZero));
  layers = nullptr;

  // Registered applications, with their "ACAD" entry.
  NyDbSymbolTablePtr regApps =
      getOrCreateSymbolTable(database, audit, fix, m_regAppTableId, NyDbRegAppTable::desc());
  NyDbObjectId acad = regApps->getAt(NyString(NyDbNames::kAcad));
  if (acad.isNull())
  {
    reportByName(audit, fix, text(kMsgRegAppMissing));
    if (fix)
    {
      NyDbRegAppTableRecordPtr app = nyDbCreateObject<NyDbRegAppTableRecord>();
      app->setName(NyString(NyDbNames::kAcad));
      regApps->upgradeOpen();
      acad = regApps->add(app.get());
    }
  }
  if (fix) m_regAppAcadId = acad;
  regApps = nullptr;

  getOrCreateSymbolTable(database, audit, fix, m_viewTableId, NyDbViewTable::desc());
  getOrCreateSymbolTable(database, audit, fix, m_ucsTableId, NyDbUCSTable::desc());
}

NyDbObjectId NyDbDatabaseImpl::ensureDefaultDictionaries(NyDbDatabase* database, NyAuditInfo* audit,
                                                         bool fix)
{
  if (audit) fix = audit->fixErrors();

  if (!m_namedObjectsDictId.isValid())
  {
    reportByName(audit, fix, text(kMsgNamedObjectsMissing));
    if (fix)
    {
      NyDbDictionaryPtr named = nyDbCreateObject<NyDbDictionary>();
      m_namedObjectsDictId = database->addNyDbObject(named.get());
    }
  }
  if (m_namedObjectsDictId.isNull()) return NyDbObjectId();

  if (database->getGroupDictionaryId(true).isNull())
  {
    reportByName(audit, fix, nyFormatMessageArgs(kMsgDictionaryMissing, NyDbNames::kGroupDict));
    if (fix)
    {
      NyDbDictionaryPtr named = openForWrite<NyDbDictionary>(m_namedObjectsDictId);
      NyDbDictionaryPtr groups = nyDbCreateObject<NyDbDictionary>();
      groups->setTreatElementsAsHard(true);
      m_groupDictId = named->setAt(NyString(NyDbNames::kGroupDict), groups.get());
    }
  }

  NyDbObjectId styles = database->getMLStyleDictionaryId(true);
  NyDbDictionaryPtr styleDict = NyDbDictionaryPtr::cast(styles.openObject(NyDb::kForRead).get());
  if (styleDict.isNull())
  {
    reportByName(audit, fix,
                 nyFormatMessageArgs(kMsgDictionaryMissing, NyDbNames::kMLineStyleDict));
    if (fix)
    {
      NyDbDictionaryPtr named = openForWrite<NyDbDictionary>(m_namedObjectsDictId);
      const NyString key(NyDbNames::kMLineStyleDict);
      NyDbObjectId old = named->remove(key);
      if (NyDbObjectPtr oldObject = old.openObject(NyDb::kForWrite, false)) oldObject->erase();
      styleDict = nyDbCreateObject<NyDbDictionary>();
      m_mlineStyleDictId = named->setAt(key, styleDict.get());
    }
  }

  if (!styleDict.isNull())
  {
    const NyString standard(NyDbNames::kStandard);
    NyDbObjectPtr entry = styleDict->getAt(standard, NyDb::kForRead);
    NyDbMlineStylePtr standardStyle = NyDbMlineStylePtr::cast(entry.get());
    entry = nullptr;
    if (standardStyle.isNull())
    {
      reportByObject(audit, fix, styleDict.get(), text(kMsgMlineStyleMissing));
      if (fix)
      {
        styleDict->upgradeOpen();
        styleDict->remove(standard);
        NyDbMlineStylePtr style = NyDbMlineStyle::createStandard(m_linetypeByLayerId);
        styleDict->setAt(standard, style.get());
      }
    }
    standardStyle = nullptr;
    if (!audit && fix)
    {
      NyDbObjectPtr current = m_CMLSTYLE.openObject(NyDb::kForRead, false);
      if (NyDbMlineStylePtr::cast(current.get()).isNull()) m_CMLSTYLE = styleDict->getAt(standard);
    }
  }
  styleDict = nullptr;

  database->getPlotSettingsDictionaryId(true);
  return database->getPlotStyleNameDictionaryId(true);
}

// ---------------------------------------------------------------------------------------------
// A new drawing

void NyDbDatabase::initialize(int measurement)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (!db->m_adjustmentDeferred)
  {
    db->setHeaderDefaults(measurement);
    if (NyRxSystemServices* services = nyrxSystemServices())
      db->m_DWGCODEPAGE = static_cast<NyInt32>(services->systemCodePage());
  }
  UndoSuspension suspension(this);

  // The block table with model and paper space.
  NyDbBlockTablePtr blocks = NyDbBlockTable::createObject();
  db->m_blockTableId = addNyDbObject(blocks.get(), objectId());
  for (const wchar_t* name : {NyDbNames::kModelSpace, NyDbNames::kPaperSpace})
  {
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(NyString(name));
    blocks->add(block.get());
  }
  db->m_modelSpaceId = blocks->modelSpaceId();
  db->m_paperSpaceId = blocks->paperSpaceId();
  blocks = nullptr;

  // Layer "0" drawn with Continuous, made after the linetypes exist.
  NyDbLayerTablePtr layers = NyDbLayerTable::createObject();
  db->m_layerTableId = addNyDbObject(layers.get(), objectId());
  layers = nullptr;

  db->ensureDefaultSymbolTables(this, nullptr, true);

  layers = NyDbLayerTablePtr(db->m_layerTableId.safeOpenObject(NyDb::kForWrite).get());
  NyDbLayerTableRecordPtr zero = nyDbCreateObject<NyDbLayerTableRecord>();
  zero->setName(NyString(NyDbNames::kLayerZero));
  zero->setLinetypeObjectId(db->m_linetypeContinuousId);
  db->m_layerZeroId = layers->add(zero.get());
  layers = nullptr;
  zero = nullptr;

  db->m_CLAYER = db->m_layerZeroId;
  db->m_CELTYPE = db->m_linetypeByLayerId;
  db->ensureDefaultDictionaries(this, nullptr, true);
  getLayoutDictionaryId(true);
  createDefaultPaperLayout(this, db->m_paperSpaceId, 1);
  createModelLayout(this, db->m_modelSpaceId);
  getMaterialDictionaryId(true);
  getVisualStyleDictionaryId(true);
  getScaleListDictionaryId(true);
}

// ---------------------------------------------------------------------------------------------
// Standard records

NyDbObjectId NyDbDatabase::getModelSpaceId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (isLive(db->m_modelSpaceId)) return db->m_modelSpaceId;
  NyDbBlockTablePtr blocks(db->m_blockTableId.safeOpenObject().get());
  db->m_modelSpaceId = blocks->modelSpaceId();
  return db->m_modelSpaceId;
}

NyDbObjectId NyDbDatabase::getPaperSpaceId() const
{
  NyDbBlockTablePtr blocks(dbImpl()->m_blockTableId.safeOpenObject().get());
  return blocks->paperSpaceId();
}

namespace
{
NyDbObjectId cachedRecord(NyDbObjectId& cache, const NyDbObjectId& tableId, const wchar_t* name)
{
  if (isLive(cache)) return cache;
  NyDbSymbolTablePtr table(tableId.safeOpenObject().get());
  cache = table->getAt(NyString(name));
  return cache;
}
} // namespace

NyDbObjectId NyDbDatabase::getLayerZeroId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  return cachedRecord(db->m_layerZeroId, db->m_layerTableId, NyDbNames::kLayerZero);
}

NyDbObjectId NyDbDatabase::getRegAppAcadId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  return cachedRecord(db->m_regAppAcadId, db->m_regAppTableId, NyDbNames::kAcad);
}

NyDbObjectId NyDbDatabase::getLinetypeContinuousId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  return cachedRecord(db->m_linetypeContinuousId, db->m_linetypeTableId, NyDbNames::kContinuous);
}

NyDbObjectId NyDbDatabase::getLinetypeByLayerId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (isLive(db->m_linetypeByLayerId)) return db->m_linetypeByLayerId;
  NyDbLinetypeTablePtr table(db->m_linetypeTableId.safeOpenObject().get());
  db->m_linetypeByLayerId = byLayerOf(table.get());
  db->m_linetypeByBlockId = byBlockOf(table.get());
  return db->m_linetypeByLayerId;
}

NyDbObjectId NyDbDatabase::getLinetypeByBlockId() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (isLive(db->m_linetypeByBlockId)) return db->m_linetypeByBlockId;
  NyDbLinetypeTablePtr table(db->m_linetypeTableId.safeOpenObject().get());
  db->m_linetypeByLayerId = byLayerOf(table.get());
  db->m_linetypeByBlockId = byBlockOf(table.get());
  return db->m_linetypeByBlockId;
}

// ---------------------------------------------------------------------------------------------
// Entries of the named objects dictionary

namespace
{
typedef NyDbObjectPtr (*EntryMaker)(NyDbDatabase* database);

NyDbObjectPtr makeDictionary(NyDbDatabase*)
{
  return NyDbObjectPtr(nyDbCreateObject<NyDbDictionary>().get());
}

NyDbObjectPtr makePlotStyleNames(NyDbDatabase*)
{
  NyDbDictionaryWithDefaultPtr names = nyDbCreateObject<NyDbDictionaryWithDefault>();
  return NyDbObjectPtr(names.get());
}

// The cached entry, looked up again when it is missing or erased, and made when asked for.
NyDbObjectId dictionaryEntry(NyDbDatabase* database, NyDbObjectId& cache, const wchar_t* key,
                             bool create, EntryMaker maker, bool suspendUndo)
{
  if (isLive(cache)) return cache;
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbDictionaryPtr named =
      NyDbDictionaryPtr::cast(db->m_namedObjectsDictId.openObject(NyDb::kForRead).get());
  if (named.isNull()) return NyDbObjectId();
  cache = named->getAt(NyString(key));
  if (isLive(cache) || !create) return cache;
  UndoSuspension suspension(database, suspendUndo);
  named->upgradeOpen();
  NyDbObjectPtr entry = maker(database);
  cache = named->setAt(NyString(key), entry.get());
  return cache;
}
} // namespace

NyDbObjectId NyDbDatabase::getGroupDictionaryId(bool createIfNotFound)
{
  return dictionaryEntry(this, dbImpl()->m_groupDictId, NyDbNames::kGroupDict, createIfNotFound,
                         &makeDictionary, false);
}

NyDbObjectId NyDbDatabase::getMLStyleDictionaryId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  const bool existed = isLive(db->m_mlineStyleDictId);
  NyDbObjectId id = dictionaryEntry(this, db->m_mlineStyleDictId, NyDbNames::kMLineStyleDict,
                                    createIfNotFound, &makeDictionary, false);
  if (!existed && createIfNotFound && !id.isNull())
  {
    // A dictionary made here receives the standard style.
    NyDbDictionaryPtr styles(id.safeOpenObject(NyDb::kForWrite).get());
    if (styles->numEntries() == 0)
    {
      NyDbMlineStylePtr standard = NyDbMlineStyle::createStandard(db->m_linetypeByLayerId);
      styles->setAt(NyString(NyDbNames::kStandard), standard.get());
    }
  }
  return id;
}

NyDbObjectId NyDbDatabase::getLayoutDictionaryId(bool createIfNotFound)
{
  return dictionaryEntry(this, dbImpl()->m_layoutDictId, NyDbNames::kLayoutDict, createIfNotFound,
                         &makeDictionary, true);
}

NyDbObjectId NyDbDatabase::getPlotSettingsDictionaryId(bool createIfNotFound)
{
  return dictionaryEntry(this, dbImpl()->m_plotSettingsDictId, NyDbNames::kPlotSettingsDict,
                         createIfNotFound, &makeDictionary, true);
}

NyDbObjectId NyDbDatabase::getPlotStyleNameDictionaryId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  const bool existed = isLive(db->m_plotStyleNameDictId);
  NyDbObjectId id = dictionaryEntry(this, db->m_plotStyleNameDictId, NyDbNames::kPlotStyleNameDict,
                                    createIfNotFound, &makePlotStyleNames, true);
  if (!existed && createIfNotFound && !id.isNull())
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    NyDbDictionaryWithDefaultPtr names = NyDbDictionaryWithDefaultPtr::cast(object.get());
    if (!names.isNull() && names->numEntries() == 0)
    {
      setUndoSuspended(true);
      NyDbObjectPtr normal = NyDbPlaceHolder::createObject();
      names->setDefaultId(names->setAt(NyString(NyDbNames::kNormal), normal.get()));
      setUndoSuspended(false);
    }
  }
  return id;
}

namespace
{
// Whether the entry opens as a dictionary holding at least one entry.
bool isFilledDictionary(const NyDbObjectId& id)
{
  if (!isLive(id)) return false;
  NyDbDictionaryPtr dictionary = NyDbDictionaryPtr::cast(id.openObject(NyDb::kForRead).get());
  return !dictionary.isNull() && dictionary->numEntries() > 0;
}

// The cached entry, made only when the root dictionary has nothing under the key: an erased
// entry is answered as it is.
NyDbObjectId dictionaryEntryIfMissing(NyDbDatabase* database, NyDbObjectId& cache,
                                      const wchar_t* key, bool create)
{
  if (isLive(cache)) return cache;
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbDictionaryPtr named =
      NyDbDictionaryPtr::cast(db->m_namedObjectsDictId.openObject(NyDb::kForRead).get());
  if (named.isNull()) return NyDbObjectId();
  cache = named->getAt(NyString(key));
  if (!cache.isNull()) return cache;
  named = nullptr;
  return dictionaryEntry(database, cache, key, create, &makeDictionary, true);
}

// The first live record of a table in table order.
NyDbObjectId firstRecord(const NyDbObjectId& tableId)
{
  NyDbSymbolTablePtr table = NyDbSymbolTablePtr::cast(tableId.openObject(NyDb::kForRead).get());
  if (table.isNull()) return NyDbObjectId();
  NyDbSymbolTableIteratorPtr it = table->newIterator(true, true);
  return it->done() ? NyDbObjectId() : it->getRecordId();
}

// A layer looked up by name and, when asked, made outside undo recording.
NyDbObjectId namedLayer(NyDbDatabase* database, const wchar_t* name, bool create)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbSymbolTablePtr layers =
      NyDbSymbolTablePtr::cast(db->m_layerTableId.openObject(NyDb::kForRead).get());
  NyDbObjectId id = layers.isNull() ? NyDbObjectId() : layers->getAt(NyString(name));
  if (!create || isLive(id) || layers.isNull()) return id;
  UndoSuspension suspension(database);
  layers->upgradeOpen();
  NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
  layer->setName(NyString(name));
  return layers->add(layer.get());
}
} // namespace

NyDbObjectId NyDbDatabase::getColorDictionaryId(bool createIfNotFound)
{
  return dictionaryEntry(this, dbImpl()->m_colorDictId, NyDbNames::kColorDict, createIfNotFound,
                         &makeDictionary, true);
}

NyDbObjectId NyDbDatabase::getMaterialDictionaryId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  NyDbObjectId id = dictionaryEntry(this, db->m_materialDictId, NyDbNames::kMaterialDict, false,
                                    &makeDictionary, true);
  if (isLive(id) || !createIfNotFound || db->m_namedObjectsDictId.isNull()) return id;
  UndoSuspension suspension(this);
  nyDbCreateDefaultMaterials(this);
  return db->m_materialDictId;
}

namespace
{
NyDbObjectId builtInMaterial(NyDbDatabase* database, NyDbObjectId& cache)
{
  if (!nyDbIsIdErased(cache)) return cache;
  nyDbEnsureDefaultMaterials(database);
  return cache;
}
} // namespace

NyDbObjectId NyDbDatabase::getMaterialByLayerId()
{
  return builtInMaterial(this, dbImpl()->m_materialByLayerId);
}

NyDbObjectId NyDbDatabase::getMaterialByBlockId()
{
  return builtInMaterial(this, dbImpl()->m_materialByBlockId);
}

NyDbObjectId NyDbDatabase::getMaterialGlobalId()
{
  return builtInMaterial(this, dbImpl()->m_materialGlobalId);
}

NyDbObjectId NyDbDatabase::getVisualStyleDictionaryId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  NyDbObjectId id = dictionaryEntry(this, db->m_visualStyleDictId, NyDbNames::kVisualStyleDict,
                                    false, &makeDictionary, true);
  if (isLive(id) || !createIfNotFound || db->m_namedObjectsDictId.isNull()) return id;
  UndoSuspension suspension(this);
  nyCreateBuiltInVisualStyles(this);
  return db->m_visualStyleDictId;
}

NyDbObjectId NyDbDatabase::getTableStyleDictionaryId(bool createIfNotFound)
{
  return dictionaryEntryIfMissing(this, dbImpl()->m_tableStyleDictId, NyDbNames::kTableStyleDict,
                                  createIfNotFound);
}

NyDbObjectId NyDbDatabase::getMLeaderStyleDictionaryId(bool createIfNotFound)
{
  return dictionaryEntryIfMissing(this, dbImpl()->m_mleaderStyleDictId,
                                  NyDbNames::kMLeaderStyleDict, createIfNotFound);
}

NyDbObjectId NyDbDatabase::getDetailViewStyleDictionaryId(bool createIfNotFound)
{
  return dictionaryEntryIfMissing(this, dbImpl()->m_detailViewStyleDictId,
                                  NyDbNames::kDetailViewStyleDict, createIfNotFound);
}

NyDbObjectId NyDbDatabase::getSectionViewStyleDictionaryId(bool createIfNotFound)
{
  return dictionaryEntryIfMissing(this, dbImpl()->m_sectionViewStyleDictId,
                                  NyDbNames::kSectionViewStyleDict, createIfNotFound);
}

NyDbObjectId NyDbDatabase::getScaleListDictionaryId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (isFilledDictionary(db->m_scaleListDictId)) return db->m_scaleListDictId;
  NyDbDictionaryPtr named =
      NyDbDictionaryPtr::cast(db->m_namedObjectsDictId.openObject(NyDb::kForRead).get());
  if (named.isNull()) return NyDbObjectId();
  const NyString key(NyDbNames::kScaleListDict);
  db->m_scaleListDictId = named->getAt(key);
  if (!createIfNotFound || isFilledDictionary(db->m_scaleListDictId)) return db->m_scaleListDictId;
  // A missing, foreign or empty entry is replaced by a new dictionary holding the default
  // scales.
  UndoSuspension suspension(this);
  named->upgradeOpen();
  NyDbDictionaryPtr scales = nyDbCreateObject<NyDbDictionary>();
  db->m_scaleListDictId = named->setAt(key, scales.get());
  scales = nullptr;
  named = nullptr;
  createDefaultScaleList(this);
  return db->m_scaleListDictId;
}

NyDbObjectId NyDbDatabase::getPointCloudDictionaryId()
{
  return dictionaryEntry(this, dbImpl()->m_pointCloudDictId, NyDbNames::kPointCloudDict, true,
                         &makeDictionary, true);
}

NyDbObjectId NyDbDatabase::getSectionManagerId() const
{
  NyDbDictionaryPtr named =
      NyDbDictionaryPtr::cast(dbImpl()->m_namedObjectsDictId.openObject(NyDb::kForRead).get());
  return named.isNull() ? NyDbObjectId() : named->getAt(NyString(NyDbNames::kSectionManager));
}

NyDbObjectId NyDbDatabase::getTextStyleStandard() const
{
  return firstRecord(dbImpl()->m_textStyleTableId);
}

NyDbObjectId NyDbDatabase::getDimStyleStandard() const
{
  return firstRecord(dbImpl()->m_dimStyleTableId);
}

NyDbObjectId NyDbDatabase::getLayerDefpointsId(bool createIfNotFound)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (isLive(db->m_layerDefpointsId)) return db->m_layerDefpointsId;
  const NyDbObjectId id = namedLayer(this, NyDbNames::kDefpoints, createIfNotFound);
  // An erased id stays cached: the name is looked up again on the next call.
  if (!id.isNull() && db->m_layerDefpointsId.isNull()) db->m_layerDefpointsId = id;
  return id;
}

NyDbObjectId NyDbDatabase::getSystemLayerId(int kind, bool createIfNotFound)
{
  const wchar_t* name = nullptr;
  if (kind == 0)
    name = NyDbNames::kSystemLightsLayer;
  else if (kind == 1)
    name = NyDbNames::kConstraintsLayer;
  else
    throw NyError(eInvalidInput);
  return namedLayer(this, name, createIfNotFound);
}

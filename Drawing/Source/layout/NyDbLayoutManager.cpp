// NyDbLayoutManager: the layout manager service, adding layouts, the default layouts and the
// layout dictionary repair.
#include "NyDbLayoutManager.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbPlotSettingsValidator.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyError.h"
#include "NyErrorContext.h"

#include <algorithm>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyDbLayoutManagerReactor, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyDbLayoutManager, NyRxObject)

namespace
{
const wchar_t kModelLayoutName[] = L"Model";
const unsigned int kLayoutNameMessage = 505;

NyString nameOf(const NyDbObjectId& layoutId)
{
  NyDbObjectPtr object = layoutId.openObject(NyDb::kForRead, true);
  const NyDbLayout* layout = NyDbLayout::cast(object.get());
  return layout ? layout->getLayoutName() : NyString();
}

template <class F> void notifyHost(NyDbDatabase* database, F call)
{
  if (NyDbLayoutManager* manager = nyDbLayoutManagerOf(database)) manager->notify(call);
}
} // namespace

NyDbLayoutManager* nyDbLayoutManagerOf(const NyDbDatabase* database)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(database);
  if (services) return services->layoutManager();
  // Drawings without host services share one manager.
  static NyStaticRxObject<NyDbLayoutManager> s_manager;
  return NyDbLayoutManager::desc() ? &s_manager : nullptr;
}

NyDbLayoutManager* NyDbHostAppServices::layoutManager()
{
  if (m_pLayoutManager.isNull())
  {
    if (!NyDbLayoutManager::desc()) return nullptr;
    m_pLayoutManager = NyRxObjectImpl<NyDbLayoutManager>::createObject();
  }
  return static_cast<NyDbLayoutManager*>(m_pLayoutManager.get());
}

void NyDbLayoutManager::addReactor(NyDbLayoutManagerReactor* reactor)
{
  if (!reactor) return;
  const NyDbLayoutManagerReactorPtr held(reactor);
  if (!m_reactors.contains(held)) m_reactors.append(held);
}

void NyDbLayoutManager::removeReactor(NyDbLayoutManagerReactor* reactor)
{
  m_reactors.remove(NyDbLayoutManagerReactorPtr(reactor));
}

void NyDbLayoutManager::reservedOperation()
{
  throw NyError(eNotImplementedYet);
}

NyDbObjectId NyDbLayoutManager::currentLayoutBlockId(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  return database->getTILEMODE() ? database->getModelSpaceId() : database->getPaperSpaceId();
}

NyString NyDbLayoutManager::currentLayoutName(NyDbDatabase* database, bool allowModel)
{
  const NyDbObjectId blockId =
      allowModel ? currentLayoutBlockId(database) : database->getPaperSpaceId();
  NyDbObjectPtr blockObject = blockId.safeOpenObject();
  const NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  const NyDbObjectId layoutId = block ? block->getLayoutId() : NyDbObjectId();
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject();
  const NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
  if (!dictionary || layoutId.isNull()) return NyString();
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
    if (it->objectId() == layoutId) return it->name();
  return NyString();
}

NyDbObjectId NyDbLayoutManager::layoutIdByName(NyDbDatabase* database, const NyString& name)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject();
  const NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
  return dictionary ? dictionary->getAt(name) : NyDbObjectId();
}

unsigned int NyDbLayoutManager::countLayouts(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject();
  const NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
  return dictionary ? dictionary->numEntries() : 0u;
}

void NyDbLayoutManager::setCurrentLayout(NyDbDatabase* database, const NyString& name)
{
  const NyDbObjectId layoutId = layoutIdByName(database, name);
  if (layoutId.isNull()) throw NyError(eSetFailed);
  setCurrentLayout(database, layoutId);
}

void NyDbLayoutManager::setCurrentLayout(NyDbDatabase* database, const NyDbObjectId& layoutId)
{
  if (!database) throw NyError(eNoDatabase);
  const NyDbObjectId previous = database->currentLayoutId();
  if (previous == layoutId) return;
  layoutId.safeOpenObject();
  if (previous.isValid())
  {
    const NyString previousName = nameOf(previous);
    notify([&](NyDbLayoutManagerReactor* r) { r->layoutToBeDeactivated(previousName, previous); });
  }
  nyDbSetCurrentLayout(database, layoutId);
  const NyString name = nameOf(layoutId);
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutSwitched(name, layoutId); });
}

NyDbObjectId NyDbLayoutManager::createLayout(NyDbDatabase* database, const NyString& name,
                                             NyDbObjectId* blockIdOut)
{
  if (!database) throw NyError(eNoDatabase);
  if (!nyDbIsValidLayoutName(name)) throw NyError(eRenameInvalidLayoutName);
  NyDbObjectId blockId;
  {
    NyDbObjectPtr tableObject = database->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    if (!table) throw NyError(eNotThatKindOfClass);
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(paperSpaceBlockName(NyDb::kDHL_CURRENT));
    blockId = table->add(block.get());
  }
  NyDbLayoutPtr layout = nyDbAddLayout(database, name, blockId);
  if (blockIdOut) *blockIdOut = blockId;
  return layout->objectId();
}

void NyDbLayoutManager::renameLayout(NyDbDatabase* database, const NyString& oldName,
                                     const NyString& newName)
{
  const NyDbObjectId layoutId = layoutIdByName(database, oldName);
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutToBeRenamed(oldName, newName, layoutId); });
  try
  {
    NyDbObjectPtr object = layoutId.safeOpenObject(NyDb::kForWrite);
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout) throw NyError(eNotThatKindOfClass);
    layout->setLayoutName(newName);
  }
  catch (const NyError&)
  {
    notify([&](NyDbLayoutManagerReactor* r) { r->abortLayoutRename(oldName, newName, layoutId); });
    throw;
  }
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, layoutId); });
}

void NyDbLayoutManager::deleteLayout(NyDbDatabase* database, const NyString& name)
{
  const NyDbObjectId layoutId = layoutIdByName(database, name);
  if (layoutId.isNull() || layoutId.isErased()) throw NyError_InvalidKey();
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutToBeRemoved(name, layoutId); });
  auto refuse = [&](NyResult code)
  {
    notify([&](NyDbLayoutManagerReactor* r) { r->abortLayoutRemoved(name, layoutId); });
    throw NyError(code);
  };
  NyDbObjectId blockId;
  {
    NyDbObjectPtr object = layoutId.safeOpenObject();
    blockId = NyDbLayout::cast(object.get())->getBlockTableRecordId();
  }
  if (blockId == database->getModelSpaceId()) refuse(eDelIsModelSpace);
  bool switched = false;
  if (blockId == database->getPaperSpaceId())
  {
    NyDbObjectId replacement;
    {
      NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject();
      const NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
      for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(NyDbDictionary::kInsertionOrder);
           !it->done(); it->next())
      {
        const NyDbObjectId id = it->objectId();
        if (id == layoutId) continue;
        NyDbObjectPtr other = id.openObject();
        const NyDbLayout* layout = NyDbLayout::cast(other.get());
        if (layout && layout->getBlockTableRecordId() != database->getModelSpaceId())
          replacement = id;
      }
    }
    if (replacement.isNull()) refuse(eDelLastLayout);
    if (!database->getTILEMODE())
    {
      nyDbSetCurrentLayout(database, replacement);
      switched = true;
    }
    else
    {
      NyDbObjectPtr object = replacement.safeOpenObject();
      const NyDbObjectId replacementBlock = NyDbLayout::cast(object.get())->getBlockTableRecordId();
      if (replacementBlock != database->getPaperSpaceId())
      {
        NyDbObjectPtr table = database->getBlockTableId().safeOpenObject(NyDb::kForWrite);
        if (NyDbBlockTable* blocks = NyDbBlockTable::cast(table.get()))
          blocks->setPaperSpace(replacementBlock);
        switched = true;
      }
    }
  }
  int tabOrder = 0;
  {
    NyDbObjectPtr layout = layoutId.safeOpenObject(NyDb::kForWrite);
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    tabOrder = NyDbLayout::cast(layout.get())->getTabOrder();
    layout->erase(true);
    block->erase(true);
  }
  {
    NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject();
    const NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
    for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(NyDbDictionary::kInsertionOrder);
         !it->done(); it->next())
    {
      NyDbObjectPtr object = it->objectId().openObject(NyDb::kForWrite);
      NyDbLayout* layout = NyDbLayout::cast(object.get());
      if (layout && layout->getTabOrder() > tabOrder)
        layout->setTabOrder(layout->getTabOrder() - 1);
    }
  }
  if (switched)
  {
    const NyDbObjectId current = database->currentLayoutId();
    const NyString currentName = nameOf(current);
    notify([&](NyDbLayoutManagerReactor* r) { r->layoutSwitched(currentName, current); });
  }
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutRemoved(name, layoutId); });
}

NyDbObjectId NyDbLayoutManager::cloneLayout(NyDbDatabase*, const NyDbObjectId& sourceId,
                                            const NyString&, int)
{
  if (sourceId.isNull()) return NyDbObjectId();
  const NyString sourceName = nameOf(sourceId);
  notify([&](NyDbLayoutManagerReactor* r) { r->layoutToBeCopied(sourceName, sourceId); });
  notify([&](NyDbLayoutManagerReactor* r) { r->abortLayoutCopied(sourceName, sourceId); });
  return NyDbObjectId();
}

NyDbObjectId NyDbLayoutManager::viewportOfClipEntity(const NyDbObjectId& entityId)
{
  if (entityId.isNull()) return NyDbObjectId();
  NyDbObjectPtr object = entityId.openObject();
  if (object.isNull()) return NyDbObjectId();
  const NyDbObjectIdArray reactors = object->getPersistentReactors();
  for (NyUInt32 i = 0; i < reactors.length(); ++i)
  {
    if (reactors[i].isNull()) continue;
    NyDbObjectPtr other = reactors[i].openObject();
    const NyDbViewport* viewport = NyDbViewport::cast(other.get());
    if (viewport && viewport->getClipEntityId() == entityId) return reactors[i];
  }
  return NyDbObjectId();
}

NyString paperSpaceBlockName(NyDb::DwgVersion version)
{
  return NyString(version <= NyDb::kDHL_1009 ? NyDbNames::kPaperSpaceR12 : NyDbNames::kPaperSpace);
}

NyDbLayoutPtr nyDbAddLayout(NyDbDatabase* database, const NyString& name,
                            const NyDbObjectId& blockId)
{
  if (!database) throw NyError(eNoDatabase);
  NyRxClass* layoutClass = NyDbLayout::desc();
  if (!layoutClass) throw NyError(NyString(L"NyDbNyDbLayoutis not loaded"));
  NyDbLayoutPtr layout = nyDbCreateObject<NyDbLayout>();
  if (!nyDbIsValidLayoutName(name)) throw NyError(eRenameInvalidLayoutName);
  layout->setLayoutName(name);
  if (database->getMEASUREMENT() == 1)
  {
    NyDbHostAppServices* services = nyDbAppServicesOf(database);
    if (NyDbPlotSettingsValidator* validator =
            services ? services->plotSettingsValidator() : nullptr)
      validator->setPaperUnits(layout.get(), NyDbPlotSettings::kMillimeters);
  }
  layout->addToLayoutDict(database, blockId);
  const NyDbObjectId layoutId = layout->objectId();
  notifyHost(database, [&](NyDbLayoutManagerReactor* r) { r->layoutCreated(name, layoutId); });
  return layout;
}

NyDbLayoutPtr createModelLayout(NyDbDatabase* database, const NyDbObjectId& modelSpaceId)
{
  NyDbLayoutPtr layout = nyDbAddLayout(database, NyString(kModelLayoutName), modelSpaceId);
  layout->setTabOrder(0);
  layout->setModelType(true);
  NyDbHostAppServices* services = nyDbAppServicesOf(database);
  if (NyDbPlotSettingsValidator* validator = services ? services->plotSettingsValidator() : nullptr)
  {
    validator->setStandardScaleType(layout.get(), NyDbPlotSettings::kScaleToFit);
    validator->setPlotType(layout.get(), NyDbPlotSettings::kDisplay);
    validator->setPlotDevice(layout.get(), NyString(L"None"), NyString());
  }
  layout->setLimMax(database->getLIMMAX());
  layout->setExtMin(database->getEXTMIN());
  layout->setExtMax(database->getEXTMAX());
  layout->setInsertionBase(database->getINSBASE());
  layout->setLIMCHECK(database->getLIMCHECK());
  return layout;
}

NyDbLayoutPtr createDefaultPaperLayout(NyDbDatabase* database, const NyDbObjectId& paperSpaceId,
                                       int number)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(database);
  const NyString name = services ? services->formatMessage(kLayoutNameMessage, number)
                                 : nyFormatMessageArgs(kLayoutNameMessage, number);
  NyDbLayoutPtr layout = nyDbAddLayout(database, name, paperSpaceId);
  layout->setTabOrder(number);
  if (number == 1)
  {
    layout->setLimMax(database->getPLIMMAX());
    layout->setExtMin(database->getPEXTMIN());
    layout->setExtMax(database->getPEXTMAX());
    layout->setInsertionBase(database->getPINSBASE());
    layout->setPSLTSCALE(database->getPSLTSCALE());
    layout->setLIMCHECK(database->getPLIMCHECK());
  }
  return layout;
}

void repairLayouts(NyDbDatabase* database, bool readFromDxf)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* dictionary = NyDbDictionary::cast(dictObject.get());
  if (!dictionary) throw NyError(eNotThatKindOfClass);
  const NyDbObjectId modelSpace = database->getModelSpaceId();
  const NyDbObjectId paperSpace = database->getPaperSpaceId();
  bool sawModel = false, sawPaper = false;
  std::vector<NyDbLayoutPtr> layouts;
  layouts.reserve(dictionary->numEntries());

  NyDbObjectIdArray entries;
  for (NyDbDictionaryIteratorPtr it = dictionary->newIterator(NyDbDictionary::kKeyOrder);
       !it->done(); it->next())
    entries.append(it->objectId());
  for (NyUInt32 i = 0; i < entries.length(); ++i)
  {
    NyDbObjectPtr object = entries[i].openObject(NyDb::kForWrite);
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout)
    {
      dictionary->remove(entries[i]);
      continue;
    }
    const NyDbObjectId blockId = layout->getBlockTableRecordId();
    if (blockId == modelSpace)
      sawModel = true;
    else if (blockId == paperSpace)
      sawPaper = true;
    NyDbObjectPtr blockObject = blockId.openObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
    if (!block)
    {
      layout->erase(true);
      continue;
    }
    if (block->getLayoutId() != layout->objectId()) block->setLayoutId(layout->objectId());
    blockObject = nullptr;
    if (readFromDxf) layout->rebuildViewportLists();
    layouts.push_back(NyDbLayoutPtr(layout));
  }
  dictObject = nullptr;
  if (!sawModel && !modelSpace.isNull()) layouts.push_back(createModelLayout(database, modelSpace));
  if (!sawPaper && !paperSpace.isNull())
  {
    NyDbLayoutPtr paper = createDefaultPaperLayout(database, paperSpace, 1);
    if (readFromDxf)
      paper->rebuildViewportLists();
    else if (database->originalFileVersion() <= NyDb::kDHL_1015)
      paper->rebuildViewportListsFromVX(database);
    layouts.push_back(paper);
  }
  std::sort(layouts.begin(), layouts.end(),
            [](const NyDbLayoutPtr& a, const NyDbLayoutPtr& b)
            { return a->getTabOrder() < b->getTabOrder(); });
  for (size_t i = 0; i < layouts.size(); ++i)
    layouts[i]->setTabOrder(static_cast<int>(i));
}

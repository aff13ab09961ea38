// NyDbLayoutManager: adding layouts, the default layouts and the layout dictionary repair.
#include "NyDbLayoutManager.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbPlotSettingsValidator.h"
#include "NyError.h"
#include "NyErrorContext.h"

#include <algorithm>
#include <vector>

namespace
{
const wchar_t kModelLayoutName[] = L"Model";
const unsigned int kLayoutNameMessage = 505;
} // namespace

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
  if (!sawModel) layouts.push_back(createModelLayout(database, modelSpace));
  if (!sawPaper)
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

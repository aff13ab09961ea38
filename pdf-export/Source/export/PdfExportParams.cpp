// PdfExportParamsHolder: the layers that were off or frozen when the export began.
#include "export/PdfExportParams.h"

#include "NyDbDatabase.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"

namespace QS_PDF_2D_EXPORT
{

namespace
{
const wchar_t kFrozenSuffix[] = L"||frozen";
}

void PdfExportParamsHolder::collectHiddenLayers()
{
  hiddenLayerNames.clear();
  frozenLayers.clear();
  NyArray<NyDbDatabase*> databases = params.layoutDatabases;
  if (databases.isEmpty() && params.database()) databases.append(params.database());
  for (NyDbDatabase* database : databases)
  {
    if (!database) continue;
    NyDbObjectPtr tableObject = database->getLayerTableId().safeOpenObject();
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    if (!table) throw NyError(eNotThatKindOfClass);
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyDbObjectPtr object = it->getRecordId().safeOpenObject(NyDb::kForWrite);
      NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
      if (!layer) throw NyError(eNotThatKindOfClass);
      const NyString name = layer->getName();
      if (layer->isOff())
      {
        layer->setIsOff(false);
        hiddenLayerNames.append(name);
      }
      if (layer->isFrozen())
      {
        layer->setIsFrozen(false);
        frozenLayers[name] = it->getRecordId().stub();
        hiddenLayerNames.append(name);
      }
    }
  }
}

void PdfExportParamsHolder::setFrozenLayersState(bool frozen)
{
  for (auto& entry : frozenLayers)
  {
    NyDbObjectPtr object = NyDbObjectId(entry.second).openObject(NyDb::kForWrite);
    if (NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get()))
      layer->setIsFrozen(frozen);
  }
}

int PdfExportParamsHolder::isLayerInitiallyVisible(const NyString& name) const
{
  for (const NyString& hidden : hiddenLayerNames)
    if (hidden.compare(name) == 0) return 0;
  const int suffix = static_cast<int>(sizeof(kFrozenSuffix) / sizeof(wchar_t)) - 1;
  if (name.getLength() >= suffix && name.right(suffix).compare(kFrozenSuffix) == 0)
  {
    const NyString base = name.left(name.getLength() - suffix);
    return frozenLayers.count(base) ? 0 : 1;
  }
  return 1;
}

} // namespace QS_PDF_2D_EXPORT

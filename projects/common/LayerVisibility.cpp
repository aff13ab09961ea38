// LayerVisibility: the on, off and thaw switches of layers named in the parameters.
#include "LayerVisibility.h"

#include "CommonLog.h"
#include "CommonRoutines.h"
#include "NyArray.h"
#include "NyDbDatabase.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyString.h"

namespace
{
NyDbLayerTableRecordPtr openLayer(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  return NyDbLayerTableRecordPtr(NyDbLayerTableRecord::cast(object.get()));
}

// Sets every layer on (off = false) or off; the frozen state is left alone.
void switchAll(NyDbSymbolTableIterator& records, bool off)
{
  for (records.start(true, true); !records.done(); records.step(true, true))
    if (NyDbLayerTableRecordPtr layer = openLayer(records.getRecordId())) layer->setIsOff(off);
}

// The names are split as kit text, so a name outside ASCII still matches its layer; empty
// pieces stay (a trailing ";" names nothing and is reported like any unknown name).
void applyNames(const NySmartPtr<NyDbDatabase>& database, const NyString& names, bool exclusive,
                bool off)
{
  NyArray<NyString> list;
  if (names.isEmpty())
    list.push_back(NyString());
  else
    splitNyString(list, names, L";");

  NyDbObjectPtr tableObject = database->getLayerTableId().safeOpenObject(NyDb::kForWrite);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) return;
  NyDbSymbolTableIteratorPtr records = table->newIterator(true, true);

  if (exclusive) switchAll(*records, !off);

  for (unsigned int i = 0; i < list.length(); ++i)
  {
    NyString name = list[i];
    trimNyString(name);
    bool found = false;
    for (records->start(true, true); !records->done(); records->step(true, true))
    {
      NyDbObjectId id = records->getRecordId();
      NyDbLayerTableRecordPtr layer = openLayer(id);
      if (!layer || nyDbCompareNames(layer->getName(), name) != 0) continue;
      found = true;
      layer->setIsOff(off);
      if (!off) layer->setIsFrozen(false);
    }
    if (!found) commonLogVerbose("Unable to find Layer", toEscapedText(name).c_str());
  }
}
} // namespace

int SetLayersOff(const NySmartPtr<NyDbDatabase>& database, const NyString& names, bool exclusive)
{
  commonLogVerbose("Set Layers Off");
  applyNames(database, names, exclusive, true);
  return 0;
}

int SetLayersOn(const NySmartPtr<NyDbDatabase>& database, const NyString& names, bool exclusive)
{
  commonLogVerbose("Set Layers On");
  applyNames(database, names, exclusive, false);
  return 0;
}

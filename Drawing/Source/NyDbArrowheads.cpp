// NyDbArrowheads: lookups between arrowhead names and their blocks.
#include "NyDbArrowheads.h"

#include "NyDbDatabase.h"
#include "NyDbSymbolTable.h"

NyDbObjectId nyDbFindArrowheadBlock(const NyString& name, NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  if (name.isEmpty() || name == L".") return NyDbObjectId();
  NyDbObjectPtr object = database->getBlockTableId().safeOpenObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) throw NyError(eNotThatKindOfClass);
  NyDbObjectId id = table->getAt(name);
  if (id.isNull() && name.c_str()[0] != L'_') id = table->getAt(NyString(L"_") + name);
  return id;
}

NyDbObjectId nyDbArrowheadBlockId(const NyString& name, NyDbDatabase* database)
{
  NyDbObjectId id = nyDbFindArrowheadBlock(name, database);
  if (!id.isNull() || name.isEmpty() || name == L".") return id;
  // The standard arrowheads are drawn by the entities module, which this build does not hold.
  throw NyError(eNotImplementedYet);
}

NyString nyDbArrowheadName(const NyDbObjectId& blockId)
{
  if (blockId.isNull()) return NyString();
  NyString name = NyDbSymbolTableImpl::keyOf(blockId);
  if (!name.isEmpty() && name.c_str()[0] == L'_') name = name.mid(1);
  return name;
}

bool nyDbIsUntrimmedArrowhead(const NyString& name)
{
  NyString text = name;
  int bar = text.reverseFind(L'|');
  if (bar >= 0) text = text.mid(bar + 1);
  int dollar = text.reverseFind(L'$');
  if (dollar >= 0) text = text.mid(dollar + 1);
  if (!text.isEmpty() && text.c_str()[0] == L'_') text = text.mid(1);
  for (const wchar_t* untrimmed :
       {L"None", L"Oblique", L"ArchTick", L"DotSmall", L"Integral", L"Small"})
    if (nyDbCompareNames(text, untrimmed) == 0) return true;
  return false;
}

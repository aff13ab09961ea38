// nyDbObjectToResBuf: writing an object into a bag filer and appending selected extended data.
#include "NyDbObjectResBuf.h"

#include "NyBagFiler.h"
#include "NyDbObject.h"
#include "NyError.h"
#include "NyWildcard.h"

#include <cwchar>

namespace
{
// Characters that make an application name a wildcard pattern.
const wchar_t kPatternCharacters[] = L"[]*,@#~-.?`";
constexpr int kXDataAppCode = 1001;

bool isPattern(const NyString& names)
{
  for (int i = 0; i < names.getLength(); ++i)
    if (std::wcschr(kPatternCharacters, names[i])) return true;
  return false;
}
} // namespace

NyResBufPtr nyDbObjectToResBuf(const NyDbObject* object, const NyString& appNames)
{
  NyRxClass* bagClass = NyBagFiler::desc();
  if (!bagClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr made = bagClass->create();
  NySmartPtr<NyBagFiler> bag(NyBagFiler::cast(made.get()));
  if (bag.isNull()) throw NyError_NotThatKindOfClass(made ? made->isA() : nullptr, bagClass);

  bag->init(object->database(), NyDb::kDHL_1032, nullptr);
  bag->appendId(-1, object->objectId());
  bag->appendString(0, object->isA()->dxfName());
  object->dxfOutFields(bag.get());
  if (appNames.isEmpty()) return bag->head();

  if (!isPattern(appNames))
  {
    NyResBufPtr data = object->xData(appNames);
    if (!data.isNull())
    {
      bag->appendXDataMarker();
      bag->link(data.get());
    }
    return bag->head();
  }

  bool marked = false;
  bool taking = false;
  for (NyResBufPtr item = object->xData(); !item.isNull(); item = item->next())
  {
    if (item->restype() == kXDataAppCode) taking = nyWildcardMatch(item->getString(), appNames);
    if (!taking) continue;
    if (!marked)
    {
      bag->appendXDataMarker();
      marked = true;
    }
    bag->appendCopy(item.get());
  }
  return bag->head();
}

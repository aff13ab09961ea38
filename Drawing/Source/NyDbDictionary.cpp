// NyDbDictionary: entries and their lookup, partial undo records, close-time bookkeeping,
// DWG and DXF filing, and the two iterators (key order, insertion order).
#include "NyDbDictionary.h"

#include "NyDbDictionaryImpl.h"
#include "NyDbDwgClassMap.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyAuditInfo.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"

#include <algorithm>
#include <cwchar>
#include <string>

// The dictionary is a built-in class of the DWG format (fixed object type 42).
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbDictionary, NyDbObject, 42)
NY_NO_CONS_DEFINE_MEMBERS(NyDbDictionaryIterator, NyRxIterator)

namespace
{
// Partial undo record codes of the dictionary.
enum UndoCode : NyInt16
{
  kUndoAdded = 0,
  kUndoReplaced = 1,
  kUndoRemoved = 2,
  kUndoRenamed = 3
};

// Filer kinds the dictionary tells apart.
constexpr int kFileFilerType = 0;
constexpr int kUndoFilerType = 2;

// Reading may ask for more room than this up front; larger counts grow as entries arrive, so
// a damaged count cannot allocate before the filer runs out of data.
constexpr NyInt32 kMaxReserve = 4096;

bool lessNoCase(const NyString& a, const NyString& b)
{
  return NyString::lessnocase()(a, b);
}

// Key-order (over keyIndex) or insertion-order (over items) walk of one dictionary record.
class DictionaryIterator : public NyDbDictionaryIterator
{
public:
  DictionaryIterator(const NyDbDictionaryImpl* dict, bool keyOrder, bool skipErased)
      : m_pDict(dict), m_keyOrder(keyOrder), m_skipErased(skipErased), m_pos(0)
  {
    skip();
  }

  bool done() const override { return static_cast<NyUInt32>(m_pos) >= count(); }
  bool next() override
  {
    if (static_cast<NyUInt32>(m_pos) > count() && count() != 0)
    {
      m_pos = 0;
      skip();
    }
    if (done()) return false;
    ++m_pos;
    skip();
    return !done();
  }
  NyRxObjectPtr object() const override
  {
    NyDbObjectPtr object = getObject(NyDb::kForRead);
    return NyRxObjectPtr(object.get());
  }
  NyString name() const override { return current().key; }
  NyDbObjectPtr getObject(NyDb::OpenMode mode) const override
  {
    return current().id.openObject(mode, false);
  }
  NyDbObjectId objectId() const override { return current().id; }
  bool setPosition(const NyDbObjectId& id) override
  {
    for (size_t i = 0; i < count(); ++i)
      if (item(i).id == id)
      {
        m_pos = static_cast<NyInt32>(i);
        return true;
      }
    return false;
  }

private:
  size_t count() const { return m_keyOrder ? m_pDict->m_keyIndex.size() : m_pDict->m_items.size(); }
  const NyDbDictItem& item(size_t i) const
  {
    return m_keyOrder ? m_pDict->m_items[m_pDict->m_keyIndex[i]] : m_pDict->m_items[i];
  }
  const NyDbDictItem& current() const
  {
    if (done()) throw NyError(eInvalidIndex);
    return item(static_cast<size_t>(m_pos));
  }
  void skip()
  {
    while (m_skipErased && !done() && nyDbIsIdErased(item(static_cast<size_t>(m_pos)).id))
      ++m_pos;
  }

  const NyDbDictionaryImpl* m_pDict;
  bool m_keyOrder;
  bool m_skipErased;
  NyInt32 m_pos;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// NyDbDictionaryImpl

NyDbDictionaryImpl::NyDbDictionaryImpl()
    : m_sorted(true), m_mergeStyle(1), m_anonymousCounter(0), m_dictFlags(0)
{
}

void NyDbDictionaryImpl::sort()
{
  if (m_sorted) return;
  std::sort(m_keyIndex.begin(), m_keyIndex.end(),
            [this](NyUInt32 a, NyUInt32 b) { return lessNoCase(m_items[a].key, m_items[b].key); });
  m_sorted = true;
}

bool NyDbDictionaryImpl::find(const NyString& key, size_t& indexPos)
{
  indexPos = 0;
  if (m_keyIndex.empty()) return false;
  sort();
  auto it = std::lower_bound(m_keyIndex.begin(), m_keyIndex.end(), key,
                             [this](NyUInt32 pos, const NyString& k)
                             { return lessNoCase(m_items[pos].key, k); });
  indexPos = static_cast<size_t>(it - m_keyIndex.begin());
  return it != m_keyIndex.end() && !lessNoCase(key, m_items[*it].key);
}

bool NyDbDictionaryImpl::findById(const NyDbObjectId& id, size_t& indexPos) const
{
  for (size_t i = 0; i < m_keyIndex.size(); ++i)
    if (m_items[m_keyIndex[i]].id == id)
    {
      indexPos = i;
      return true;
    }
  return false;
}

void NyDbDictionaryImpl::insertAt(size_t indexPos, const NyDbDictItem& item)
{
  m_items.push_back(item);
  m_keyIndex.insert(m_keyIndex.begin() + static_cast<std::ptrdiff_t>(indexPos),
                    static_cast<NyUInt32>(m_items.size() - 1));
}

void NyDbDictionaryImpl::appendUnsorted(const NyDbDictItem& item)
{
  m_items.push_back(item);
  m_keyIndex.push_back(static_cast<NyUInt32>(m_items.size() - 1));
  m_sorted = m_items.size() == 1;
}

NyString NyDbDictionaryImpl::anonymousName(const NyString& name)
{
  if (name.isEmpty() || name.c_str()[0] != L'*') return name;
  ++m_anonymousCounter;
  wchar_t buffer[32];
  std::swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"*A%d", m_anonymousCounter);
  return NyString(buffer);
}

void NyDbDictionaryImpl::clearEntries()
{
  m_items.clear();
  m_keyIndex.clear();
  m_sorted = true;
}

// ---------------------------------------------------------------------------------------------
// NyDbDictionary: lookup

NyDbDictionary::NyDbDictionary() : NyDbObject(new NyDbDictionaryImpl()) {}

NyDbDictionary::NyDbDictionary(NyDbDictionaryImpl* impl) : NyDbObject(impl) {}

NyDbDictionaryImpl* NyDbDictionary::dictImpl() const
{
  return static_cast<NyDbDictionaryImpl*>(impl());
}

NyDbObjectId NyDbDictionary::getAt(const NyString& key, NyResult* status) const
{
  assertReadEnabled();
  size_t pos = 0;
  const bool found = dictImpl()->find(key, pos);
  if (status) *status = found ? eOk : eKeyNotFound;
  return found ? dictImpl()->itemAtIndex(pos).id : NyDbObjectId();
}

NyDbObjectPtr NyDbDictionary::getAt(const NyString& key, NyDb::OpenMode mode) const
{
  const NyDbObjectId id = getAt(key);
  if (id.isNull()) return NyDbObjectPtr();
  return id.openObject(mode, false);
}

bool NyDbDictionary::has(const NyString& key) const
{
  assertReadEnabled();
  size_t pos = 0;
  return dictImpl()->find(key, pos);
}

bool NyDbDictionary::has(const NyDbObjectId& id) const
{
  assertReadEnabled();
  size_t pos = 0;
  return dictImpl()->findById(id, pos);
}

NyString NyDbDictionary::nameAt(const NyDbObjectId& id) const
{
  assertReadEnabled();
  for (const NyDbDictItem& item : dictImpl()->m_items)
    if (!item.id.isNull() && item.id == id) return item.key;
  return NyString();
}

int NyDbDictionary::numEntries() const
{
  assertReadEnabled();
  return static_cast<int>(dictImpl()->m_keyIndex.size());
}

bool NyDbDictionary::isTreatElementsAsHard() const
{
  assertReadEnabled();
  return (dictImpl()->m_dictFlags & NyDbDictionaryImpl::kTreatElementsAsHard) != 0;
}

void NyDbDictionary::setTreatElementsAsHard(bool hard)
{
  assertWriteEnabled(true, true);
  NyUInt8& flags = dictImpl()->m_dictFlags;
  flags = hard ? (flags | NyDbDictionaryImpl::kTreatElementsAsHard)
               : (flags & ~NyDbDictionaryImpl::kTreatElementsAsHard);
}

int NyDbDictionary::mergeStyle() const
{
  return dictImpl()->m_mergeStyle;
}

void NyDbDictionary::setMergeStyle(int style)
{
  dictImpl()->m_mergeStyle = style;
}

NyDbDictionaryIteratorPtr NyDbDictionary::newIterator(int order) const
{
  assertReadEnabled();
  NyDbDictionaryImpl* dict = dictImpl();
  if (order == kKeyOrder) dict->sort();
  return NyRxObjectImpl<DictionaryIterator, NyDbDictionaryIterator>::createObject(
      dict, order == kKeyOrder, true);
}

NyString NyDbDictionary::suggestName(const NyString& path, int maxLength) const
{
  assertReadEnabled();
  const std::wstring text(path.c_str());
  const size_t slash = text.find_last_of(L"\\/");
  const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  const size_t dot = text.rfind(L'.');
  std::wstring base;
  // A dot before the last separator belongs to a folder name: the file part has no extension.
  if (dot == std::wstring::npos || dot < start)
    base = text.substr(start);
  else
    base = text.substr(start, dot - start);
  const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
  if (base.size() > limit) base.resize(limit);
  if (!has(NyString(base.c_str()))) return NyString(base.c_str());
  for (int n = 1;; ++n)
  {
    const std::wstring suffix = L"_" + std::to_wstring(n);
    if (suffix.size() > limit) return NyString();
    std::wstring candidate = base.size() + suffix.size() > limit
                                 ? base.substr(0, limit - suffix.size()) + suffix
                                 : base + suffix;
    if (!has(NyString(candidate.c_str()))) return NyString(candidate.c_str());
  }
}

// ---------------------------------------------------------------------------------------------
// Changes

NyDbObjectId NyDbDictionary::setAt(const NyString& key, NyDbObject* object)
{
  if (!object) throw NyError(eNullEntityPointer);
  assertWriteEnabled(false, false);
  NyDbDictionaryImpl* dict = dictImpl();
  if (!object->impl()->isDBRO())
  {
    if (!dict->isDBRO()) throw NyError(eNotInDatabase);
    dict->m_pDatabase->addNyDbObject(object, dict->m_id);
  }
  else
    object->setOwnerId(dict->m_id);
  const NyDbObjectId objectId = object->impl()->m_id;

  NyString name = dict->anonymousName(key);
  if (name.isEmpty()) name = dict->anonymousName(NyString(L"*"));

  NyDbUndoFiler* undo = beginPartialUndo();
  size_t pos = 0;
  if (!dict->find(name, pos))
  {
    if (undo)
    {
      undo->wrClass(NyDbDictionary::desc());
      undo->wrInt16(kUndoAdded);
      undo->wrString(name);
    }
    else
      dict->m_dictFlags |= NyDbDictionaryImpl::kChangedWithoutUndo;
    dict->insertAt(pos, NyDbDictItem{name, objectId});
  }
  else
  {
    NyDbDictItem& item = dict->m_items[dict->m_keyIndex[pos]];
    if (item.id != objectId)
    {
      const NyDbObjectId previous = item.id;
      if (undo)
      {
        undo->wrClass(NyDbDictionary::desc());
        undo->wrInt16(kUndoReplaced);
        undo->wrString(item.key);
        undo->wrSoftPointerId(previous);
      }
      else
        dict->m_dictFlags |= NyDbDictionaryImpl::kChangedWithoutUndo;
      item.id = objectId;
      NyDbObjectPtr old = previous.openObject(NyDb::kForWrite, false);
      if (!old.isNull()) old->erase(true);
    }
  }
  if (dict->isDBRO()) object->addPersistentReactor(dict->m_id);
  return objectId;
}

void NyDbDictionary::removeAtIndex(size_t indexPos)
{
  NyDbDictionaryImpl* dict = dictImpl();
  NyDbUndoFiler* undo = beginPartialUndo();
  const NyUInt32 itemPos = dict->m_keyIndex[indexPos];
  NyDbDictItem& item = dict->m_items[itemPos];
  if (undo)
  {
    undo->wrClass(NyDbDictionary::desc());
    undo->wrInt16(kUndoRemoved);
    undo->wrString(item.key);
    undo->wrSoftPointerId(item.id);
    undo->wrInt32(static_cast<NyInt32>(itemPos));
    undo->wrInt32(static_cast<NyInt32>(indexPos));
    undo->wrInt32(static_cast<NyInt32>(dict->m_items.size()));
  }
  else
    dict->m_dictFlags |= NyDbDictionaryImpl::kChangedWithoutUndo;
  item = NyDbDictItem();
  dict->m_keyIndex.erase(dict->m_keyIndex.begin() + static_cast<std::ptrdiff_t>(indexPos));
}

NyDbObjectId NyDbDictionary::remove(const NyString& key)
{
  assertReadEnabled();
  size_t pos = 0;
  if (!dictImpl()->find(key, pos)) return NyDbObjectId();
  const NyDbObjectId id = dictImpl()->itemAtIndex(pos).id;
  removeAtIndex(pos);
  return id;
}

void NyDbDictionary::remove(const NyDbObjectId& id)
{
  assertReadEnabled();
  size_t pos = 0;
  if (dictImpl()->findById(id, pos)) removeAtIndex(pos);
}

bool NyDbDictionary::setName(const NyString& oldKey, const NyString& newKey)
{
  if (newKey.isEmpty()) return false;
  NyDbUndoFiler* undo = beginPartialUndo();
  NyDbDictionaryImpl* dict = dictImpl();
  const NyString name = dict->anonymousName(newKey);
  size_t oldPos = 0;
  if (!dict->find(oldKey, oldPos)) return false;
  const NyUInt32 itemPos = dict->m_keyIndex[oldPos];
  dict->m_keyIndex.erase(dict->m_keyIndex.begin() + static_cast<std::ptrdiff_t>(oldPos));
  size_t newPos = 0;
  if (dict->find(name, newPos))
  {
    dict->m_keyIndex.insert(dict->m_keyIndex.begin() + static_cast<std::ptrdiff_t>(oldPos),
                            itemPos);
    return false;
  }
  dict->m_keyIndex.insert(dict->m_keyIndex.begin() + static_cast<std::ptrdiff_t>(newPos), itemPos);
  dict->m_items[itemPos].key = name;
  if (undo)
  {
    undo->wrClass(NyDbDictionary::desc());
    undo->wrInt16(kUndoRenamed);
    undo->wrString(oldKey);
    undo->wrString(name);
  }
  else
    dict->m_dictFlags |= NyDbDictionaryImpl::kChangedWithoutUndo;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Undo, notifications and closing

NyResult NyDbDictionary::applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls)
{
  if (cls != NyDbDictionary::desc()) return NyDbObject::applyPartialUndo(undoFiler, cls);
  NyDbDictionaryImpl* dict = dictImpl();
  switch (undoFiler->rdInt16())
  {
  case kUndoAdded:
    remove(undoFiler->rdString());
    break;
  case kUndoReplaced:
  {
    const NyString key = undoFiler->rdString();
    const NyDbObjectId id = undoFiler->rdSoftPointerId();
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite, true);
    setAt(key, object.get());
    break;
  }
  case kUndoRemoved:
  {
    const NyString key = undoFiler->rdString();
    const NyDbObjectId id = undoFiler->rdSoftPointerId();
    const NyInt32 itemPos = undoFiler->rdInt32();
    const NyInt32 indexPos = undoFiler->rdInt32();
    const NyInt32 itemCount = undoFiler->rdInt32();
    if (NyDbUndoFiler* redo = beginPartialUndo())
    {
      redo->wrClass(NyDbDictionary::desc());
      redo->wrInt16(kUndoAdded);
      redo->wrString(key);
    }
    const bool slotFits =
        itemPos >= 0 && itemPos < itemCount &&
        (static_cast<size_t>(itemPos) >= dict->m_items.size() ||
         (dict->m_items[itemPos].key.isEmpty() && dict->m_items[itemPos].id.isNull()));
    if (!slotFits)
    {
      // The recorded slot holds another entry by now: store the entry by key instead, so
      // that no live position enters the key index twice.
      size_t pos = 0;
      if (dict->find(key, pos))
        dict->m_items[dict->m_keyIndex[pos]].id = id;
      else
        dict->insertAt(pos, NyDbDictItem{key, id});
      break;
    }
    if (dict->m_items.size() < static_cast<size_t>(itemCount)) dict->m_items.resize(itemCount);
    dict->m_items[itemPos] = NyDbDictItem{key, id};
    if (!(dict->m_dictFlags & NyDbDictionaryImpl::kChangedWithoutUndo) && indexPos >= 0 &&
        static_cast<size_t>(indexPos) <= dict->m_keyIndex.size())
      dict->m_keyIndex.insert(dict->m_keyIndex.begin() + indexPos, static_cast<NyUInt32>(itemPos));
    else
    {
      dict->m_keyIndex.push_back(static_cast<NyUInt32>(itemPos));
      dict->m_sorted = false;
    }
    break;
  }
  case kUndoRenamed:
  {
    const NyString oldKey = undoFiler->rdString();
    const NyString newKey = undoFiler->rdString();
    setName(newKey, oldKey);
    break;
  }
  default:
    break;
  }
  return eOk;
}

void NyDbDictionary::erased(const NyDbObject* object, bool erasing)
{
  if (!erasing || object->isUndoing()) return;
  assertNotifyEnabled();
  remove(object->impl()->m_id);
}

void NyDbDictionary::objectDeleting(const NyDbObject*)
{
  assertNotifyEnabled();
}

void NyDbDictionary::subClose()
{
  NyDbObject::subClose();
  NyDbDictionaryImpl* dict = dictImpl();
  if (!dict->isDBRO() || !dict->isSet(NyDbObjectImpl::kNew) ||
      dict->isSet(NyDbObjectImpl::kUndoing) || dict->isSet(NyDbObjectImpl::kAwaitingTranslation) ||
      dict->m_items.empty())
    return;
  if (dict->m_pDatabase && dict->m_pDatabase->isAdjustmentDeferred()) return;
  std::vector<NyDbObjectId> erasedIds;
  const std::vector<NyDbDictItem> items = dict->m_items;
  for (const NyDbDictItem& item : items)
  {
    if (nyDbIsIdErased(item.id))
    {
      if (!item.id.isNull()) erasedIds.push_back(item.id);
      continue;
    }
    NyDbObjectPtr object = item.id.openObject(NyDb::kForWrite, false);
    if (!object.isNull()) object->addPersistentReactor(dict->m_id);
  }
  for (const NyDbObjectId& id : erasedIds)
    remove(id);
}

// ---------------------------------------------------------------------------------------------
// Filing

void NyDbDictionary::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbObject::dwgOutFields(filer);
  const NyDbDictionaryImpl* dict = dictImpl();
  const int type = static_cast<int>(filer->filerType());
  const bool hardFlag = (dict->m_dictFlags & NyDbDictionaryImpl::kTreatElementsAsHard) != 0;
  const bool hardRefs = type != kFileFilerType && hardFlag;
  const NyInt32 count = static_cast<NyInt32>(dict->m_items.size());
  const int version = getObjectSaveVersion(filer);
  filer->wrInt32(count);
  if (version > NyDb::kDHL_1012)
  {
    if (version > NyDb::kDHL_1014) filer->wrInt16(static_cast<NyInt16>(dict->m_mergeStyle));
    filer->wrUInt8(hardFlag ? 1 : 0);
  }
  if (type != kFileFilerType) filer->wrInt32(dict->m_anonymousCounter);
  for (const NyDbDictItem& item : dict->m_items)
  {
    const bool blank = type != kUndoFilerType && nyDbIsIdErased(item.id);
    filer->wrString(blank ? NyString() : item.key);
    const NyDbObjectId id = blank ? NyDbObjectId() : item.id;
    if (hardRefs)
      filer->wrHardOwnershipId(id);
    else
      filer->wrSoftOwnershipId(id);
  }
}

NyResult NyDbDictionary::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbDictionaryImpl* dict = dictImpl();
  const int type = static_cast<int>(filer->filerType());
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  int maintenance = 0;
  const int version = getObjectSaveVersion(filer, &maintenance);
  if (version > NyDb::kDHL_1012)
  {
    if (version > NyDb::kDHL_1014) dict->m_mergeStyle = filer->rdInt16();
    if (!(version == NyDb::kDHL_1013 && maintenance <= 4))
    {
      if (filer->rdUInt8() != 0)
        dict->m_dictFlags |= NyDbDictionaryImpl::kTreatElementsAsHard;
      else
        dict->m_dictFlags &= ~NyDbDictionaryImpl::kTreatElementsAsHard;
    }
  }
  dict->clearEntries();
  const size_t reserve = static_cast<size_t>(std::min(count, kMaxReserve));
  dict->m_items.reserve(reserve);
  dict->m_keyIndex.reserve(reserve);
  dict->m_anonymousCounter = type == kFileFilerType ? 0 : filer->rdInt32();
  const bool hardRefs =
      type != kFileFilerType && (dict->m_dictFlags & NyDbDictionaryImpl::kTreatElementsAsHard);
  for (NyInt32 i = 0; i < count; ++i)
  {
    NyString key = filer->rdString();
    if (type == kFileFilerType) key = dict->anonymousName(key);
    const NyDbObjectId id = hardRefs ? filer->rdHardOwnershipId() : filer->rdSoftOwnershipId();
    if (id.isNull())
    {
      // Emptied items keep their positions through in-memory filers; files drop them.
      if (type != kFileFilerType) dict->m_items.push_back(NyDbDictItem());
      continue;
    }
    const bool erased = nyDbIsIdErased(id);
    if (!erased || type == kUndoFilerType || (type == kFileFilerType && !filer->controller()))
      dict->appendUnsorted(NyDbDictItem{key, id});
  }
  return eOk;
}

void NyDbDictionary::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbObject::dxfOutFields(filer);
  const NyDbDictionaryImpl* dict = dictImpl();
  const bool hardFlag = (dict->m_dictFlags & NyDbDictionaryImpl::kTreatElementsAsHard) != 0;
  filer->wrSubclassMarker(NyString(L"AcDbDictionary"));
  const int version = getObjectSaveVersion(filer);
  if (version > NyDb::kDHL_1012)
  {
    if (hardFlag) filer->wrInt8(280, 1);
    if (version > NyDb::kDHL_1014)
      filer->wrUInt8Opt(281, static_cast<NyUInt8>(dict->m_mergeStyle & 0xFF), 0);
  }
  for (NyDbDictionaryIteratorPtr it = newIterator(kKeyOrder); !it->done(); it->next())
  {
    const NyString key = it->name();
    filer->wrName(3, key);
    const wchar_t* text = key.c_str();
    const bool hardOwner = hardFlag || std::wcscmp(text, NyDbNames::kSortEntsDict) == 0 ||
                           std::wcscmp(text, NyDbNames::kSpatialDict) == 0 ||
                           std::wcscmp(text, NyDbNames::kFilterDict) == 0;
    filer->wrObjectId(hardOwner ? 360 : 350, it->objectId());
  }
}

NyResult NyDbDictionary::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbDictionary"))) return eOk;
  NyDbDictionaryImpl* dict = dictImpl();
  NyString key;
  dict->m_anonymousCounter = 0;
  dict->clearEntries();
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 3:
    {
      NyString text;
      filer->rdString(text);
      key = dict->anonymousName(text);
      break;
    }
    case 280:
      if (filer->rdUInt8() != 0)
        dict->m_dictFlags |= NyDbDictionaryImpl::kTreatElementsAsHard;
      else
        dict->m_dictFlags &= ~NyDbDictionaryImpl::kTreatElementsAsHard;
      break;
    case 281:
      dict->m_mergeStyle = filer->rdUInt8();
      break;
    case 350:
    case 360:
      dict->appendUnsorted(NyDbDictItem{key, filer->rdObjectId()});
      break;
    default:
      break;
    }
  }
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Older versions and audit

namespace
{

// The key as an older version stores it: at most 31 characters (longer keys keep 26), upper
// case, spaces as underscores.
std::wstring oldVersionKey(const NyString& key)
{
  std::wstring text(key.c_str());
  if (text.size() > 31) text.resize(26);
  NyString upper(text.c_str());
  upper.makeUpper();
  text = upper.c_str();
  for (wchar_t& c : text)
    if (c == L' ') c = L'_';
  return text;
}

// Overwrites the last characters of the name with the counter's digits; a counter with more
// digits than the name has characters replaces the whole name, never writing before its start.
std::wstring numbered(const std::wstring& name, int counter)
{
  const std::wstring digits = std::to_wstring(counter);
  if (digits.size() >= name.size()) return digits;
  return name.substr(0, name.size() - digits.size()) + digits;
}

bool isText(const NyResBufPtr& item)
{
  const int kind = nyDxfCodeType(item->restype());
  return kind == kDxfString || kind == kDxfName;
}
} // namespace

void NyDbDictionaryImpl::dropAtIndex(size_t indexPos)
{
  m_items[m_keyIndex[indexPos]] = NyDbDictItem();
  m_keyIndex.erase(m_keyIndex.begin() + static_cast<std::ptrdiff_t>(indexPos));
}

void NyDbDictionaryImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  if (version <= NyDb::kDHL_1009) return;
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  NyDbDictionary* dict = static_cast<NyDbDictionary*>(object);
  for (NyDbDictionaryIteratorPtr it = dict->newIterator(NyDbDictionary::kInsertionOrder);
       !it->done(); it->next())
    if (NyDbObjectPtr entry = it->getObject(NyDb::kForWrite))
    {
      entry->impl()->decomposeForSave(entry.get(), saveFormat, version);
      entry->downgradeOpen();
    }

  if (version <= NyDb::kDHL_1014)
  {
    std::vector<std::pair<std::wstring, NyString>> pairs;
    for (NyDbDictionaryIteratorPtr it = dict->newIterator(NyDbDictionary::kKeyOrder); !it->done();
         it->next())
    {
      const NyString key = it->name();
      const std::wstring converted = oldVersionKey(key);
      std::wstring name = converted;
      auto taken = [&pairs](const std::wstring& candidate)
      {
        for (const auto& pair : pairs)
          if (pair.first == candidate) return true;
        return false;
      };
      for (int counter = 0; taken(name); ++counter)
        name = numbered(converted, counter);
      if (name != key.c_str()) pairs.emplace_back(name, key);
    }
    NyDbHostAppServices* services = nyDbAppServicesOf(dict->database());
    const bool roundTrip = !services || services->getSAVEROUNDTRIP();
    if (!pairs.empty() && saveFormat == 0 && roundTrip)
    {
      NyDbXrecordPtr xrec =
          dict->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
      std::vector<NyResBufPtr> items{nyDbTextItem(102, NyString(NyDbNames::kExtNamesMarker))};
      for (const auto& pair : pairs)
      {
        items.push_back(nyDbTextItem(1, NyString(pair.first.c_str())));
        items.push_back(nyDbTextItem(2, pair.second));
      }
      for (const NyResBufPtr& old : nyDbResBufItems(xrec->rbChain()))
        items.push_back(old);
      xrec->setFromRbChain(nyDbLinkResBufs(items).get());
    }
    for (const auto& pair : pairs)
      dict->setName(pair.second, NyString(pair.first.c_str()));
  }

  if (version >= NyDb::kDHL_1009 + 1 && version <= NyDb::kDHL_1012)
  {
    std::vector<NyResBufPtr> items = nyDbResBufItems(dict->xData(NyString(NyDbNames::kAcad)));
    for (size_t i = 1; i < items.size(); ++i)
      if (items[i]->restype() == 1000 && items[i]->getString() == NyString(NyDbNames::kTreatAsHard))
        return;
    if (items.empty()) items.push_back(nyDbTextItem(1001, NyString(NyDbNames::kAcad)));
    items.push_back(nyDbTextItem(1000, NyString(NyDbNames::kTreatAsHard)));
    NyResBufPtr flag = NyResBuf::newRb(1070);
    flag->setInt16((m_dictFlags & kTreatElementsAsHard) ? 1 : 0);
    items.push_back(flag);
    dict->setXData(nyDbLinkResBufs(items).get());
  }
}

void NyDbDictionaryImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                        NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  NyDbDictionary* dict = static_cast<NyDbDictionary*>(object);
  std::vector<std::pair<NyString, NyString>> pairs;
  const NyDbObjectId extId = dict->extensionDictionary();
  NyDbObjectPtr extObject = extId.openObject(NyDb::kForWrite);
  if (!extObject.isNull() && extObject->isKindOf(NyDbDictionary::desc()))
  {
    NyDbDictionaryPtr ext(extObject.get());
    const NyString key(NyDbNames::kXrecRoundTrip);
    NyDbObjectPtr entry = ext->getAt(key, NyDb::kForWrite);
    if (!entry.isNull() && entry->isKindOf(NyDbXrecord::desc()))
    {
      NyDbXrecordPtr xrec(entry.get());
      std::vector<NyResBufPtr> items = nyDbResBufItems(xrec->rbChain());
      size_t marker = 0;
      while (marker < items.size() && items[marker]->restype() != 102 &&
             !(isText(items[marker]) &&
               items[marker]->getString() == NyString(NyDbNames::kExtNamesMarker)))
        ++marker;
      if (marker < items.size())
      {
        size_t i = marker + 1;
        for (; i < items.size() && items[i]->restype() == 1; i += 2)
        {
          if (i + 1 >= items.size() || items[i + 1]->restype() != 2) throw NyError(eInvalidResBuf);
          pairs.emplace_back(items[i]->getString(), items[i + 1]->getString());
        }
        std::vector<NyResBufPtr> rest(items.begin(), items.begin() + marker);
        rest.insert(rest.end(), items.begin() + i, items.end());
        if (rest.empty())
          xrec->erase(true);
        else
          xrec->setFromRbChain(nyDbLinkResBufs(rest).get());
      }
    }
    entry = nullptr;
    NyDbObjectPtr again = ext->getAt(key, NyDb::kForRead);
    if (again.isNull() || !again->isKindOf(NyDbXrecord::desc())) ext->remove(key);
    const bool empty = ext->numEntries() == 0;
    ext = nullptr;
    extObject = nullptr;
    if (empty) dict->releaseExtensionDictionary();
  }
  for (const auto& pair : pairs)
    dict->setName(pair.first, pair.second);

  if (m_pXData && version >= NyDb::kDHL_1009 + 1 && version <= NyDb::kDHL_1012)
  {
    std::vector<NyResBufPtr> items = nyDbResBufItems(dict->xData(NyString(NyDbNames::kAcad)));
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->restype() == 1000 && items[i]->getString() == NyString(NyDbNames::kTreatAsHard))
      {
        if (i + 1 >= items.size() || items[i + 1]->restype() != 1070) throw NyError(eInvalidResBuf);
        if (items[i + 1]->getInt16() != 0)
          m_dictFlags |= kTreatElementsAsHard;
        else
          m_dictFlags &= ~kTreatElementsAsHard;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i),
                    items.begin() + static_cast<std::ptrdiff_t>(i + 2));
        dict->setXData(nyDbLinkResBufs(items).get());
        break;
      }
  }

  // Entries convert too (a database that pages its objects would skip this step; none does
  // yet).
  {
    for (NyDbDictionaryIteratorPtr it = dict->newIterator(NyDbDictionary::kInsertionOrder);
         !it->done(); it->next())
    {
      // An entry that cannot be read is reported once, with its handle, and the dictionary
      // still loads with its other entries.
      NyDbObjectPtr entry;
      try
      {
        entry = it->getObject(NyDb::kForWrite);
      }
      catch (const NyError& error)
      {
        if (NyDbHostAppServices* services = nyDbAppServicesOf(m_pDatabase))
          services->warning(error.description() + L" (" + it->objectId().getHandle().ascii() +
                            L")");
        continue;
      }
      if (entry) entry->impl()->composeForLoad(entry.get(), saveFormat, version, auditInfo);
    }
  }

  if (!(m_dictFlags & kTreatElementsAsHard) && isDBRO())
  {
    const NyDbObjectId ownerId = m_id.stub()->ownerId();
    NyDbObjectPtr owner = ownerId.isValid() ? ownerId.openObject(NyDb::kForRead) : NyDbObjectPtr();
    // Extension dictionaries loaded from older files own their entries hard.
    if (!owner.isNull() && owner->extensionDictionary() == m_id)
      m_dictFlags |= kTreatElementsAsHard;
  }
}

void NyDbDictionaryImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::audit(object, auditInfo);
  NyDbDatabase* db = m_pDatabase;
  const bool fix = auditInfo->fixErrors();
  const NyString name = nyDbObjectDescription(object);
  int errors = 0;

  if (m_mergeStyle < 0 || m_mergeStyle > 5)
  {
    ++errors;
    auditInfo->printError(name, nyDbHostMessage(db, 605, m_mergeStyle),
                          nyDbHostMessage(db, 549, 0, 5), nyDbHostMessage(db, 560, 1));
    if (fix) m_mergeStyle = 1;
  }

  // Ids held twice: the second and later entries go.
  std::vector<NyDbStub*> marked;
  for (NyUInt32 pos = 0; pos < m_items.size(); ++pos)
  {
    const NyDbObjectId id = m_items[pos].id;
    if (nyDbIsIdErased(id)) continue;
    NyDbStub* stub = id.stub();
    if (stub->flags(NyDbStub::kVisited))
    {
      ++errors;
      auditInfo->printError(name, nyDbHostMessage(db, 746, nyDbIdDescription(id).c_str()),
                            nyDbHostMessage(db, 554), nyDbHostMessage(db, 573));
      if (fix)
      {
        auto at = std::find(m_keyIndex.begin(), m_keyIndex.end(), pos);
        if (at != m_keyIndex.end()) dropAtIndex(static_cast<size_t>(at - m_keyIndex.begin()));
      }
    }
    else
    {
      stub->setFlags(NyDbStub::kVisited, NyDbStub::kVisited);
      marked.push_back(stub);
    }
  }
  for (NyDbStub* stub : marked)
    stub->setFlags(0, NyDbStub::kVisited);

  // Entries whose objects are gone.
  sort();
  std::vector<NyDbObjectId> dead;
  for (NyUInt32 pos : m_keyIndex)
    if (m_items[pos].id.openObject(NyDb::kForRead, false).isNull()) dead.push_back(m_items[pos].id);
  for (const NyDbObjectId& id : dead)
  {
    size_t indexPos = 0;
    if (!findById(id, indexPos)) continue;
    ++errors;
    NyDbObjectPtr gone = id.openObject(NyDb::kForRead, true);
    const NyString what = gone.isNull() ? nyDbIdDescription(id) : nyDbObjectDescription(gone.get());
    auditInfo->printError(name, nyDbHostMessage(db, 744, what.c_str()), nyDbHostMessage(db, 554),
                          nyDbHostMessage(db, 573));
    if (fix) dropAtIndex(indexPos);
  }

  if (errors)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}

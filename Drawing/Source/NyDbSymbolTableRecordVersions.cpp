// NyDbSymbolTableRecord for older file versions: short R14 names with their round-trip entry,
// and the name and xref-flag repairs after a load.
#include "NyDbSymbolTableRecord.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NySymbolNameScanner.h"
#include "NyTextCodes.h"

namespace
{
const wchar_t kSuffixAlphabet[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kSuffixDigits = 7;
// R14 keeps names of at most 31 characters; 26 leaves room for the uniqueness suffix.
constexpr int kShortName = 26;
constexpr int kShortXrefName = 4;
constexpr int kLongName = 31;

bool hasCollectionMark(const NyDbObjectId& id)
{
  return !id.isNull() && id.stub()->flags(NyDbStub::kRecordMark) != 0;
}

NyCodePageId drawingCodePage(const NyDbDatabase* db)
{
  return db ? static_cast<NyCodePageId>(db->dbImpl()->m_DWGCODEPAGE) : nySystemCodePage();
}

// The owning table of a resident record, open for read; null when it has none.
NyDbSymbolTablePtr ownerTable(const NyDbObject* object, NyDb::OpenMode mode = NyDb::kForRead)
{
  if (!object->isDBRO()) return NyDbSymbolTablePtr();
  NyDbObjectPtr owner = object->ownerId().openObject(mode, true);
  return NyDbSymbolTablePtr(NyDbSymbolTable::cast(owner.get()));
}

// Index of the first "|", -1 when there is none.
int barIndex(const NyString& name)
{
  return name.find(L'|');
}
} // namespace

void NyDbShortNameSuffix::increment()
{
  // The digits count from the right; a carry past the first digit adds a new first digit 0.
  for (size_t i = m_digits.size(); i-- > 0;)
  {
    const wchar_t* at = std::wcschr(kSuffixAlphabet, m_digits[i]);
    const size_t value = at ? static_cast<size_t>(at - kSuffixAlphabet) : 0;
    if (value + 1 < 36)
    {
      m_digits[i] = kSuffixAlphabet[value + 1];
      return;
    }
    m_digits[i] = L'0';
  }
  if (m_digits.size() >= kSuffixDigits) throw NyError(eOutOfRange);
  m_digits.insert(m_digits.begin(), L'0');
}

void NyDbSymbolTableRecordImpl::makeUniqueShortName(NyDbObject* object, NyString& name) const
{
  NyDbSymbolTablePtr table = ownerTable(object);
  if (table.isNull()) return;
  const NyString base = name;
  NyDbShortNameSuffix suffix;
  while (table->has(name))
  {
    NySymbolNameScanner scanner(base, nySystemCodePage());
    const NyString digits = suffix.text();
    name = base.getLength() + digits.getLength() <= 25 ? scanner.append(digits)
                                                       : scanner.withTail(digits);
    suffix.increment();
  }
}

void NyDbSymbolTableRecordImpl::collectLongDependentXref(NyDbObjectIdArray& ids) const
{
  if (!flag(NyDbSymbolTableRecord::kDependent) || getName().getLength() <= kLongName) return;
  if (m_xrefBlockId.isNull() || hasCollectionMark(m_xrefBlockId)) return;
  m_xrefBlockId.stub()->setFlags(NyDbStub::kRecordMark, NyDbStub::kRecordMark);
  ids.append(m_xrefBlockId);
}

void NyDbSymbolTableRecordImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  if (version > NyDb::kDHL_1014) return;
  NyDbSymbolTableRecord* record = static_cast<NyDbSymbolTableRecord*>(object);
  NyDbDatabase* db = object->database();
  const NyString longName = getName();
  const int bar = barIndex(longName);

  NyString shortName;
  if (bar <= 0)
    shortName = longName.left(hasCollectionMark(m_id) ? kShortXrefName : kShortName);
  else if (bar <= 4)
    shortName = longName.left(kLongName);
  else
  {
    NyString xrefPart;
    NyDbObjectPtr block = m_xrefBlockId.openObject(NyDb::kForRead, true);
    if (NyDbBlockTableRecord* xref = NyDbBlockTableRecord::cast(block.get()))
      xrefPart =
          xref->getName().left(hasCollectionMark(m_xrefBlockId) ? kShortXrefName : kShortName);
    else
      xrefPart = longName.left(kShortXrefName);
    const int symbolLength = std::min(kShortName, 30 - xrefPart.getLength());
    shortName = xrefPart + L"|" + longName.mid(bar + 1, std::max(symbolLength, 0));
  }
  const NyCodePageId codePage = drawingCodePage(db);
  shortName = NySymbolNameScanner(shortName, codePage).toLegacyName();
  const NyString upperLong = NySymbolNameScanner(longName, codePage).upper();
  if (shortName.compare(upperLong) != 0) makeUniqueShortName(object, shortName);
  if (shortName.compare(longName) == 0) return;

  try
  {
    setName(record, shortName);
  }
  catch (const NyError_DuplicateRecordName&)
  {
    makeUniqueShortName(object, shortName);
    setName(record, shortName);
  }
  NyDbHostAppServices* services = nyDbAppServicesOf(db);
  if (saveFormat != 0 || version <= NyDb::kDHL_1009 || (services && !services->getSAVEROUNDTRIP()))
    return;
  NyDbXrecordPtr xrec = object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  std::vector<NyResBufPtr> items{nyDbTextItem(102, NyString(NyDbNames::kExtNamesMarker)),
                                 nyDbTextItem(1, shortName), nyDbTextItem(2, longName)};
  for (const NyResBufPtr& old : nyDbResBufItems(xrec->rbChain()))
    items.push_back(old);
  xrec->setFromRbChain(nyDbLinkResBufs(items).get());
}

void NyDbSymbolTableRecordImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                               NyAuditInfo* auditInfo)
{
  NyDbSymbolTableRecord* record = static_cast<NyDbSymbolTableRecord*>(object);
  if (!m_name.isEmpty()) setNameRaw(nyDecodeTextEscapes(getName()));
  if (flag(NyDbSymbolTableRecord::kDependent))
  {
    setFlag(NyDbSymbolTableRecord::kResolved, false);
    if (m_xrefBlockId.isNull() && barIndex(getName()) < 1)
      setFlag(NyDbSymbolTableRecord::kDependent, false);
    else if (NyDbDatabase* db = object->database(); db && db->getVISRETAIN() == 0)
    {
      object->erase(true);
      return;
    }
  }
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);

  NyDbObjectPtr extObject = object->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* ext = NyDbDictionary::cast(extObject.get());
  if (!ext) return;
  const NyString key(NyDbNames::kXrecRoundTrip);
  NyDbObjectPtr entry = ext->getAt(key, NyDb::kForWrite);
  if (NyDbXrecord* xrec = NyDbXrecord::cast(entry.get()))
  {
    std::vector<NyResBufPtr> items = nyDbResBufItems(xrec->rbChain());
    size_t marker = 0;
    while (marker < items.size() &&
           !(items[marker]->restype() == 102 &&
             items[marker]->getString() == NyString(NyDbNames::kExtNamesMarker)))
      ++marker;
    if (marker < items.size())
    {
      const bool wellFormed = marker + 2 < items.size() && items[marker + 1]->restype() == 1 &&
                              items[marker + 2]->restype() == 2;
      if (!wellFormed)
        items.resize(marker); // a broken entry takes the rest of the chain with it
      else
      {
        const NyString shortName = items[marker + 1]->getString();
        const NyString longName = items[marker + 2]->getString();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(marker),
                    items.begin() + static_cast<std::ptrdiff_t>(marker + 3));
        if (getName().compare(shortName) == 0)
        {
          try
          {
            if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(record))
              block->blockImpl()->setNameFromFile(longName, version);
            else
              m_name = longName;
            NyDbSymbolTablePtr table = ownerTable(object);
            if (!table.isNull()) table->tableImpl()->markUnsorted();
          }
          catch (const NyError_DuplicateRecordName&)
          {
          }
        }
      }
      if (items.empty())
        xrec->erase(true);
      else
        xrec->setFromRbChain(nyDbLinkResBufs(items).get());
    }
  }
  entry = nullptr;
  NyDbObjectPtr again = ext->getAt(key, NyDb::kForRead);
  if (again.isNull()) ext->remove(key);
  const bool empty = ext->numEntries() == 0;
  extObject = nullptr;
  if (empty) object->releaseExtensionDictionary();
}

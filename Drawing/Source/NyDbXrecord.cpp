// NyDbXrecord: the item stream and its iterator, result-buffer chains, DWG and DXF filing and
// xrecords under key paths of extension dictionaries.
#include "NyDbXrecord.h"

#include "NyDbDwgClassMap.h"
#include "Ge/NyGePoint3d.h"
#include "NyBinaryData.h"
#include "NyCharConverter.h"
#include "NyCodePage.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyAuditInfo.h"
#include "NyDbDwgFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecordImpl.h"
#include "NyResBuf.h"
#include "NyXDataStore.h"

#include <algorithm>
#include <cstring>
#include <string>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbXrecord, NyDbObject, 79)
NY_NO_CONS_DEFINE_MEMBERS(NyDbXrecordIterator, NyRxObject)

namespace
{
typedef std::vector<NyUInt8> Bytes;

bool isTextKind(int kind)
{
  return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle;
}

bool isIdKind(int kind)
{
  return kind >= kDxfObjectId && kind <= kDxfHardOwnershipId;
}

NyUInt64 getLE(const NyUInt8* p, int bytes)
{
  NyUInt64 v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

void putLE(Bytes& out, NyUInt64 v, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<NyUInt8>((v >> (8 * i)) & 0xFF));
}

double getDouble(const NyUInt8* p)
{
  const NyUInt64 bits = getLE(p, 8);
  double d = 0;
  std::memcpy(&d, &bits, 8);
  return d;
}

void putDouble(Bytes& out, double d)
{
  NyUInt64 bits = 0;
  std::memcpy(&bits, &d, 8);
  putLE(out, bits, 8);
}

// The size of the value at `p` for the code's kind; NyError(eInvalidGroupCode) for an unknown
// kind or a value that runs past the stream.
size_t valueSize(int code, const NyUInt8* p, size_t remaining, bool narrow = false)
{
  const int kind = nyDxfCodeType(code);
  size_t size = 0;
  if (isTextKind(kind) && narrow)
  {
    // Byte count, code page, bytes; a count that runs past the stream is cut to what remains.
    if (remaining < 3) throw NyError(eInvalidGroupCode);
    return std::min(remaining, 3 + static_cast<size_t>(getLE(p, 2)));
  }
  if (isTextKind(kind))
  {
    if (remaining < 2) throw NyError(eInvalidGroupCode);
    size = 2 + 2 * static_cast<size_t>(getLE(p, 2));
  }
  else
    switch (kind)
    {
    case kDxfBool:
    case kDxfInt8:
      size = 1;
      break;
    case kDxfInt16:
      size = 2;
      break;
    case kDxfInt32:
      size = 4;
      break;
    case kDxfInt64:
    case kDxfReal:
    case kDxfAngle:
      size = 8;
      break;
    case kDxfPoint:
      size = 24;
      break;
    case kDxfBinaryChunk:
      if (remaining < 1) throw NyError(eInvalidGroupCode);
      size = 1 + static_cast<size_t>(p[0]);
      break;
    default:
      if (!isIdKind(kind)) throw NyError(eInvalidGroupCode);
      size = 8;
    }
  if (size > remaining) throw NyError(eInvalidGroupCode);
  return size;
}

// Appends the resbuf as an item; false (nothing written) for a code of unknown kind.
// The narrow string value: the low 16 bits of the byte length, the code page, the bytes.
void appendNarrowString(Bytes& out, const NyString& text)
{
  const NyCodePageId codePage = nySystemCodePage();
  NyArray<char> bytes;
  nyWideToMultiByte(codePage, text.c_str(), text.length(), bytes);
  const NyUInt8* first = reinterpret_cast<const NyUInt8*>(bytes.getPtr());
  size_t length = 0;
  while (length < bytes.length() && first[length] != 0)
    ++length;
  const size_t kept = length & 0xFFFF;
  putLE(out, static_cast<NyUInt16>(kept), 2);
  out.push_back(static_cast<NyUInt8>(codePage));
  if (kept) out.insert(out.end(), first, first + kept);
}

bool appendItem(Bytes& out, const NyResBuf* item, bool narrow = false)
{
  const int code = item->restype();
  const int kind = nyDxfCodeType(code);
  Bytes value;
  if (isTextKind(kind) && narrow)
    appendNarrowString(value, item->getString());
  else if (isTextKind(kind))
    NyXDataStore::appendWideString(value, item->getString());
  else
    switch (kind)
    {
    case kDxfBool:
      value.push_back(item->getBool() ? 1 : 0);
      break;
    case kDxfInt8:
      value.push_back(static_cast<NyUInt8>(item->getInt8()));
      break;
    case kDxfInt16:
      putLE(value, static_cast<NyUInt16>(item->getInt16()), 2);
      break;
    case kDxfInt32:
      putLE(value, static_cast<NyUInt32>(item->getInt32()), 4);
      break;
    case kDxfInt64:
      putLE(value, static_cast<NyUInt64>(item->getInt64()), 8);
      break;
    case kDxfReal:
    case kDxfAngle:
      putDouble(value, item->getDouble());
      break;
    case kDxfPoint:
      NyXDataStore::appendPoint(value, item->getPoint3d());
      break;
    case kDxfBinaryChunk:
    {
      const NyBinaryData& chunk = item->getBinaryChunk();
      // The count is one byte: a longer chunk is refused rather than cut.
      if (chunk.length() > 255) throw NyError(eInvalidInput);
      value.push_back(static_cast<NyUInt8>(chunk.length()));
      for (NyUInt8 b : chunk)
        value.push_back(b);
      break;
    }
    default:
      if (!isIdKind(kind)) return false;
      putLE(value, item->getHandle().value(), 8);
    }
  putLE(out, static_cast<NyUInt16>(code), 2);
  out.insert(out.end(), value.begin(), value.end());
  return true;
}

NyResBufPtr readItem(int code, const NyUInt8* p, bool narrow = false, size_t size = 0)
{
  const int kind = nyDxfCodeType(code);
  NyResBufPtr rb = NyResBuf::newRb(code);
  if (isTextKind(kind) && narrow)
  {
    rb->setString(NyString(reinterpret_cast<const char*>(p + 3), static_cast<int>(size - 3),
                           static_cast<NyCodePageId>(p[2])));
    return rb;
  }
  if (isTextKind(kind))
  {
    rb->setString(NyXDataStore::readWideString(p));
    return rb;
  }
  switch (kind)
  {
  case kDxfBool:
    rb->setBool(p[0] != 0);
    break;
  case kDxfInt8:
    rb->setInt8(static_cast<NyInt8>(p[0]));
    break;
  case kDxfInt16:
    rb->setInt16(static_cast<NyInt16>(getLE(p, 2)));
    break;
  case kDxfInt32:
    rb->setInt32(static_cast<NyInt32>(getLE(p, 4)));
    break;
  case kDxfInt64:
    rb->setInt64(static_cast<NyInt64>(getLE(p, 8)));
    break;
  case kDxfReal:
  case kDxfAngle:
    rb->setDouble(getDouble(p));
    break;
  case kDxfPoint:
    rb->setPoint3d(NyGePoint3d(getDouble(p), getDouble(p + 8), getDouble(p + 16)));
    break;
  case kDxfBinaryChunk:
  {
    NyBinaryData chunk;
    chunk.resize(p[0]);
    for (size_t i = 0; i < p[0]; ++i)
      chunk[static_cast<NyBinaryData::size_type>(i)] = p[1 + i];
    rb->setBinaryChunk(chunk);
    break;
  }
  default:
    rb->setHandle(NyDbHandle(getLE(p, 8)));
  }
  return rb;
}

// The stream rewritten in the other string form (`fromNarrow`: narrow to wide). The first item
// that cannot be read ends the conversion; `clean` tells whether every item was converted.
Bytes convertStream(const Bytes& in, bool fromNarrow, bool* clean = nullptr)
{
  Bytes out;
  out.reserve(in.size());
  size_t pos = 0;
  bool ok = true;
  while (pos < in.size())
  {
    try
    {
      if (pos + 2 > in.size()) throw NyError(eInvalidGroupCode);
      const int code = static_cast<int>(getLE(in.data() + pos, 2));
      if (nyDxfCodeType(code) == kDxfNone) throw NyError(eInvalidGroupCode);
      const size_t size = valueSize(code, in.data() + pos + 2, in.size() - pos - 2, fromNarrow);
      NyResBufPtr item = readItem(code, in.data() + pos + 2, fromNarrow, size);
      if (!appendItem(out, item.get(), !fromNarrow)) throw NyError(eInvalidGroupCode);
      pos += 2 + size;
    }
    catch (const NyError&)
    {
      ok = false;
      break;
    }
  }
  if (clean) *clean = ok;
  return out;
}

// Items of a file longer than this many characters are written in pieces of 255.
constexpr size_t kLongString = 2047;
constexpr size_t kStringPiece = 255;
} // namespace

// ---------------------------------------------------------------------------------------------
// NyDbXrecordIterator

bool NyDbXrecordIterator::done() const
{
  return !m_pRecord || m_pos >= m_pRecord->m_data.size();
}

int NyDbXrecordIterator::curRestype() const
{
  if (done() || m_pos + 2 > m_pRecord->m_data.size()) throw NyError(eInvalidIndex);
  return static_cast<int>(getLE(m_pRecord->m_data.data() + m_pos, 2));
}

bool NyDbXrecordIterator::next()
{
  if (done()) return false;
  const Bytes& data = m_pRecord->m_data;
  const int code = curRestype();
  m_pos += 2 + valueSize(code, data.data() + m_pos + 2, data.size() - m_pos - 2,
                         m_pRecord->m_isPreR21Data);
  return !done();
}

NyResBufPtr NyDbXrecordIterator::getCurResbuf(NyDbDatabase*) const
{
  const Bytes& data = m_pRecord->m_data;
  const int code = curRestype();
  if (nyDxfCodeType(code) == kDxfNone) return NyResBufPtr();
  const bool narrow = m_pRecord->m_isPreR21Data;
  const size_t size = valueSize(code, data.data() + m_pos + 2, data.size() - m_pos - 2, narrow);
  return readItem(code, data.data() + m_pos + 2, narrow, size);
}

// ---------------------------------------------------------------------------------------------
// NyDbXrecord

NyDbXrecord::NyDbXrecord() : NyDbObject(new NyDbXrecordImpl()) {}

NyDbXrecord::NyDbXrecord(NyDbXrecordImpl* impl) : NyDbObject(impl) {}

NyDbXrecordImpl* NyDbXrecord::xrecImpl() const
{
  return static_cast<NyDbXrecordImpl*>(impl());
}

int NyDbXrecord::mergeStyle() const
{
  assertReadEnabled();
  return xrecImpl()->m_xrecFlags & 0x0F;
}

void NyDbXrecord::setMergeStyle(int style)
{
  assertWriteEnabled(true, true);
  NyUInt8& flags = xrecImpl()->m_xrecFlags;
  flags = static_cast<NyUInt8>((flags & NyDbXrecordImpl::kXlateReferences) | (style & 0x7F));
}

bool NyDbXrecord::isXlateReferences() const
{
  assertReadEnabled();
  return (xrecImpl()->m_xrecFlags & NyDbXrecordImpl::kXlateReferences) != 0;
}

void NyDbXrecord::setXlateReferences(bool translate)
{
  assertWriteEnabled(true, true);
  NyUInt8& flags = xrecImpl()->m_xrecFlags;
  flags = translate ? (flags | NyDbXrecordImpl::kXlateReferences)
                    : (flags & ~NyDbXrecordImpl::kXlateReferences);
}

NyDbXrecordIteratorPtr NyDbXrecord::newIterator(NyDbDatabase*) const
{
  assertReadEnabled();
  return NyRxObjectImpl<NyDbXrecordIterator>::createObject(xrecImpl());
}

NyResBufPtr NyDbXrecord::rbChain(NyDbDatabase* database, NyResult* status) const
{
  assertReadEnabled();
  NyResBufPtr head, last;
  NyStaticRxObject<NyDbXrecordIterator> it(xrecImpl());
  try
  {
    for (; !it.done(); it.next())
    {
      NyResBufPtr item = it.getCurResbuf(database);
      if (item.isNull()) throw NyError(eInvalidGroupCode);
      if (last.isNull())
        head = item;
      else
        last->setNext(item.get());
      last = item;
    }
  }
  catch (const NyError& e)
  {
    if (!status) throw;
    *status = e.code();
  }
  return head;
}

NyResult NyDbXrecord::setFromRbChain(const NyResBuf* chain, NyDbDatabase* database)
{
  assertWriteEnabled(true, true);
  xrecImpl()->m_data.clear();
  return appendRbChain(chain, database);
}

NyResult NyDbXrecord::appendRbChain(const NyResBuf* chain, NyDbDatabase*)
{
  assertWriteEnabled(true, true);
  Bytes& data = xrecImpl()->m_data;
  const bool narrow = xrecImpl()->m_isPreR21Data;
  for (const NyResBuf* item = chain; item; item = item->next().get())
    if (!appendItem(data, item, narrow)) return eInvalidGroupCode;
  return eOk;
}

void NyDbXrecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbXrecordImpl* record = xrecImpl();
  // Files up to AC1018 carry narrow strings; the record itself keeps its form.
  const bool narrowFiler = filer->dwgVersion() <= NyDb::kDHL_1800;
  Bytes converted;
  if (narrowFiler != record->m_isPreR21Data)
    converted = convertStream(record->m_data, record->m_isPreR21Data);
  const Bytes& data = narrowFiler != record->m_isPreR21Data ? converted : record->m_data;
  filer->wrInt32(static_cast<NyInt32>(data.size()));
  if (!data.empty()) filer->wrBytes(data.data(), static_cast<NyUInt32>(data.size()));
  if (filer->dwgVersion() > NyDb::kDHL_1014)
    filer->wrInt16(static_cast<NyInt16>(xrecImpl()->m_xrecFlags & 0x7F));
}

NyResult NyDbXrecord::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbXrecordImpl* record = xrecImpl();
  const NyInt32 length = filer->rdInt32();
  if (length < 0) throw NyError(eInvalidInput);
  // Read in bounded pieces: a length larger than the data ends in the filer's end-of-data
  // error before the stream grows far beyond what the file holds.
  Bytes data;
  constexpr NyInt32 kPiece = 65536;
  for (NyInt32 done = 0; done < length;)
  {
    const NyInt32 n = std::min(kPiece, length - done);
    const size_t at = data.size();
    data.resize(at + static_cast<size_t>(n));
    filer->rdBytes(data.data() + at, static_cast<NyUInt32>(n));
    done += n;
  }
  record->m_data.swap(data);
  record->m_isPreR21Data = filer->dwgVersion() <= NyDb::kDHL_1800;
  if (record->m_isPreR21Data && filer->filerType() == NyDb::kFileFiler)
  {
    // Clean data of an older file is taken into the wide form at once; damaged data stays as
    // it came, for the audit to find.
    bool clean = false;
    Bytes wide = convertStream(record->m_data, true, &clean);
    if (clean)
    {
      record->m_data.swap(wide);
      record->m_isPreR21Data = false;
    }
  }
  const int style = filer->dwgVersion() > NyDb::kDHL_1014 ? filer->rdInt16() : 1;
  record->m_xrecFlags = static_cast<NyUInt8>(
      (record->m_xrecFlags & NyDbXrecordImpl::kXlateReferences) | (style & 0x7F));
  return eOk;
}

void NyDbXrecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbXrecord"));
  const int style = xrecImpl()->m_xrecFlags & 0x7F;
  if (filer->dwgVersion() > NyDb::kDHL_1014 && style != 0)
    filer->wrInt8(280, static_cast<NyInt8>(style));
  const bool file = static_cast<int>(filer->filerType()) == 0;
  NyDbDatabase* database = filer->database() ? filer->database() : impl()->m_pDatabase;
  NyStaticRxObject<NyDbXrecordIterator> it(xrecImpl());
  for (; !it.done(); it.next())
  {
    NyResBufPtr item = it.getCurResbuf(database);
    if (item.isNull()) break;
    const int kind = nyDxfCodeType(item->restype());
    if (kind == kDxfString && file && static_cast<size_t>(item->getString().length()) > kLongString)
    {
      const std::wstring text(item->getString().c_str());
      for (size_t at = 0; at < text.size(); at += kStringPiece)
        filer->wrString(item->restype(), NyString(text.substr(at, kStringPiece).c_str()));
      continue;
    }
    if (kind == kDxfSoftOwnershipId || kind == kDxfHardOwnershipId)
    {
      // An owned object that is not in the database is not written.
      if (!database || database->getNyDbObjectId(item->getHandle()).isNull()) continue;
    }
    if (isIdKind(kind))
    {
      filer->wrObjectId(item->restype(),
                        database ? database->getNyDbObjectId(item->getHandle()) : NyDbObjectId());
      continue;
    }
    filer->writeResBuf(item.get());
  }
}

NyResult NyDbXrecord::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbXrecord"))) return eOk;
  NyDbXrecordImpl* record = xrecImpl();
  if (filer->dwgVersion() > NyDb::kDHL_1014)
  {
    int style = 1;
    if (filer->nextItem() == 280)
      style = filer->rdUInt8();
    else
      filer->pushBackItem();
    record->m_xrecFlags = static_cast<NyUInt8>(
        (record->m_xrecFlags & NyDbXrecordImpl::kXlateReferences) | (style & 0x7F));
  }
  record->m_isPreR21Data = false;
  record->m_data.clear();
  while (!filer->atEndOfSubclass())
  {
    NyResBufPtr item = filer->nextResBuf();
    // Ids come back as handles; groups of unknown kind are not stored.
    if (isIdKind(nyDxfCodeType(item->restype())))
    {
      NyResBufPtr handle = NyResBuf::newRb(item->restype());
      handle->setHandle(item->getObjectId(filer->database()).getHandle());
      item = handle;
    }
    appendItem(record->m_data, item.get());
  }
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Xrecords in extension dictionaries

NyDbXrecordPtr nyDbGetExtensionXrecord(NyDbObject* object, const std::vector<NyString>& path,
                                       int flags, int mergeStyle)
{
  const bool create = (flags & 1) != 0;
  if (!object || path.empty()) return NyDbXrecordPtr();
  if (create && object->extensionDictionary().isNull()) object->createExtensionDictionary();
  NyDbObjectId dictId = object->extensionDictionary();
  if (dictId.isNull()) return NyDbXrecordPtr();
  for (size_t i = 0; i + 1 < path.size(); ++i)
  {
    NyDbDictionaryPtr dict(dictId.safeOpenObject(NyDb::kForRead).get());
    NyDbObjectPtr entry = dict->getAt(path[i], NyDb::kForRead);
    if (!entry.isNull() && entry->isKindOf(NyDbDictionary::desc()))
    {
      dictId = entry->objectId();
      continue;
    }
    if (!create) return NyDbXrecordPtr();
    dict->upgradeOpen();
    NyDbDictionaryPtr child(new NyDbDictionary(), kNyRxObjAttach);
    dictId = dict->setAt(path[i], child.get());
  }
  NyDbDictionaryPtr dict(dictId.safeOpenObject(NyDb::kForRead).get());
  NyDbObjectPtr entry = dict->getAt(path.back(), NyDb::kForWrite);
  if (!entry.isNull() && entry->isKindOf(NyDbXrecord::desc())) return NyDbXrecordPtr(entry.get());
  if (!create) return NyDbXrecordPtr();
  dict->upgradeOpen();
  NyDbXrecordPtr xrec = nyDbCreateObject<NyDbXrecord>();
  xrec->setMergeStyle(mergeStyle);
  dict->setAt(path.back(), xrec.get());
  return xrec;
}

NyDbXrecordPtr nyDbGetExtensionXrecord(NyDbObject* object, const NyString& key, int flags,
                                       int mergeStyle)
{
  return nyDbGetExtensionXrecord(object, std::vector<NyString>{key}, flags, mergeStyle);
}

// ---------------------------------------------------------------------------------------------
// Audit

namespace
{
template <class... Args> NyString auditText(NyDbDatabase* db, unsigned int code, Args... args)
{
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  if (!services) return NyString();
  try
  {
    return services->formatMessage(code, args...);
  }
  catch (const NyError&)
  {
    return NyString();
  }
}
} // namespace

void NyDbXrecordImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::audit(object, auditInfo);
  NyDbXrecord* xrecord = NyDbXrecord::cast(object);
  if (!xrecord) return;
  NyDbDatabase* db = m_pDatabase;
  const bool fix = auditInfo->fixErrors();
  int errors = 0;

  const int style = m_xrecFlags & 0x7F;
  if (style > 5)
  {
    ++errors;
    auditInfo->printError(nyDbObjectDescription(object), auditText(db, 605, style),
                          auditText(db, 549, 0, 5), auditText(db, 560, 1));
    if (fix) m_xrecFlags = static_cast<NyUInt8>((m_xrecFlags & kXlateReferences) | 1);
  }

  NyResult status = eOk;
  NyResBufPtr chain = xrecord->rbChain(db, &status);
  if (status != eOk)
  {
    ++errors;
    const NyString what =
        status == eInvalidGroupCode ? auditText(db, 771) : NyError(status).description();
    auditInfo->printError(nyDbObjectDescription(object), what, auditText(db, 554),
                          auditText(db, 573));
    if (fix)
    {
      // The items before the fault stay, in the record's own form.
      m_data.clear();
      for (const NyResBuf* item = chain.get(); item; item = item->next().get())
        appendItem(m_data, item, m_isPreR21Data);
    }
  }
  if (errors)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}

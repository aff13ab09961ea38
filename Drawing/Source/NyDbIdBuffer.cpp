// NyDbIdBuffer: the id list object, its filing and its iterator.
#include "NyDbIdBuffer.h"

#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbIdBuffer, NyDbObject, NyDbNames::kIdBufferClass, NyDb::kDHL_1013, 0,
                          0x8000, NyDbNames::kIdBufferDxf, L"VuduvuROZ Classes", 0x180)
NY_NO_CONS_DEFINE_MEMBERS(NyDbIdBufferIterator, NyRxObject)

NyDbIdBuffer::NyDbIdBuffer() = default;

void NyDbIdBuffer::addId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  m_ids.push_back(id);
}

void NyDbIdBuffer::addIds(const NyDbObjectIdArray& ids)
{
  assertWriteEnabled();
  for (const NyDbObjectId& id : ids)
    m_ids.push_back(id);
}

void NyDbIdBuffer::removeAt(size_t position)
{
  assertWriteEnabled();
  if (position < m_ids.size()) m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(position));
}

void NyDbIdBuffer::removeAll()
{
  assertWriteEnabled();
  m_ids.clear();
  m_flagByte = 0;
}

NyInt32 NyDbIdBuffer::numIds() const
{
  assertReadEnabled();
  return static_cast<NyInt32>(m_ids.size());
}

NyDbObjectId NyDbIdBuffer::idAt(size_t position) const
{
  assertReadEnabled();
  return position < m_ids.size() ? m_ids[position] : NyDbObjectId();
}

NyUInt8 NyDbIdBuffer::flagByte() const
{
  assertReadEnabled();
  return m_flagByte;
}

NyDbIdBufferIteratorPtr NyDbIdBuffer::newIterator() const
{
  assertReadEnabled();
  return NyDbIdBufferIteratorPtr(new NyRxObjectImpl<NyDbIdBufferIterator>(this), kNyRxObjAttach);
}

NyResult NyDbIdBuffer::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  // The list is read even when the common data reported an error.
  NyDbObject::dwgInFields(filer);
  m_flagByte = filer->rdUInt8();
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  if (filer->filerType() != NyDb::kFileFiler)
  {
    m_ids.clear();
    for (NyInt32 i = 0; i < count; ++i)
      m_ids.push_back(filer->rdSoftPointerId());
    return eOk;
  }
  m_ids.clear();
  for (NyInt32 i = 0; i < count; ++i)
  {
    const NyDbObjectId id = filer->rdSoftPointerId();
    if (!id.isNull()) m_ids.push_back(id);
  }
  return eOk;
}

void NyDbIdBuffer::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  filer->wrUInt8(m_flagByte);
  if (filer->filerType() != NyDb::kFileFiler)
  {
    filer->wrInt32(static_cast<NyInt32>(m_ids.size()));
    for (const NyDbObjectId& id : m_ids)
      filer->wrSoftPointerId(id);
    return;
  }
  // A file keeps the references apart from the plain values, so the count may follow them.
  NyInt32 written = 0;
  for (const NyDbObjectId& id : m_ids)
  {
    if (id.isErased()) continue;
    filer->wrSoftPointerId(id);
    ++written;
  }
  filer->wrInt32(written);
}

NyResult NyDbIdBuffer::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kIdBufferClass))) return eOk;
  while (!filer->atEndOfSubclass())
    if (filer->nextItem() == 330) m_ids.push_back(filer->rdObjectId());
  return eOk;
}

void NyDbIdBuffer::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kIdBufferClass));
  for (const NyDbObjectId& id : m_ids)
    filer->wrObjectId(330, id);
}

NyDbIdBufferIterator::NyDbIdBufferIterator(const NyDbIdBuffer* buffer)
    : m_buffer(const_cast<NyDbIdBuffer*>(buffer)), m_position(0)
{
}

void NyDbIdBufferIterator::start()
{
  m_position = 0;
}

bool NyDbIdBufferIterator::done() const
{
  return m_buffer.isNull() || m_position >= static_cast<size_t>(m_buffer->numIds());
}

void NyDbIdBufferIterator::next()
{
  if (!done()) ++m_position;
}

NyDbObjectId NyDbIdBufferIterator::id() const
{
  return done() ? NyDbObjectId() : m_buffer->idAt(m_position);
}

bool NyDbIdBufferIterator::seek(const NyDbObjectId& id)
{
  for (m_position = 0; !done(); ++m_position)
    if (m_buffer->idAt(m_position) == id) break;
  return done();
}

void NyDbIdBufferIterator::removeCurrentId()
{
  if (m_buffer.isNull() || !m_buffer->isWriteEnabled()) throw NyError(eNotOpenForWrite);
  if (done()) return;
  m_buffer->removeAt(m_position);
}

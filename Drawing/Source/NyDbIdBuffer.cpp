// NyDbIdBuffer: the id list object and its iterator.
#include "NyDbIdBuffer.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbIdBuffer, NyDbObject, L"AcDbIdBuffer", NyDb::kDHL_1013, 0, 0,
                          L"IDBUFFER", L"VuduvuROZ Classes", 0x180)
NY_NO_CONS_DEFINE_MEMBERS(NyDbIdBufferIterator, NyRxObject)

NyDbIdBuffer::NyDbIdBuffer() = default;

void NyDbIdBuffer::addId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  m_ids.push_back(id);
}

void NyDbIdBuffer::removeAt(size_t position)
{
  assertWriteEnabled();
  if (position < m_ids.size()) m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(position));
}

void NyDbIdBuffer::clear()
{
  assertWriteEnabled();
  m_ids.clear();
}

NyInt32 NyDbIdBuffer::idCount() const
{
  assertReadEnabled();
  return static_cast<NyInt32>(m_ids.size());
}

NyDbObjectId NyDbIdBuffer::idAt(size_t position) const
{
  assertReadEnabled();
  return position < m_ids.size() ? m_ids[position] : NyDbObjectId();
}

NyDbIdBufferIteratorPtr NyDbIdBuffer::newIterator() const
{
  assertReadEnabled();
  return NyDbIdBufferIteratorPtr(new NyRxObjectImpl<NyDbIdBufferIterator>(this), kNyRxObjAttach);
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
  return m_buffer.isNull() || m_position >= static_cast<size_t>(m_buffer->idCount());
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
    if (m_buffer->idAt(m_position) == id) return true;
  return false;
}

void NyDbIdBufferIterator::removeCurrentId()
{
  if (done()) return;
  if (!m_buffer->isWriteEnabled()) m_buffer->upgradeOpen();
  m_buffer->removeAt(m_position);
}

// NyDbCommonDxfFilerImpl: what the ASCII and binary DXF filers share: the controller, the
// stream position, the boundary tests, object ids and the owned-object listing of a writer.
#include "NyDbCommonDxfFilerImpl.h"

#include "NyDbDatabase.h"
#include "NyDbDxfWriter.h"
#include "NyDbFilerController.h"
#include "NyDbStub.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <algorithm>
#include <cstring>

NY_NO_CONS_DEFINE_MEMBERS(NyDbCommonDxfFilerImpl, NyDbDxfFiler)

NyResult NyDbCommonDxfFilerImpl::filerStatus() const
{
  throw NyError(eNotApplicable);
}

void NyDbCommonDxfFilerImpl::resetFilerStatus()
{
  throw NyError(eNotApplicable);
}

NyDbDatabase* NyDbCommonDxfFilerImpl::database() const
{
  return m_pController ? m_pController->database() : nullptr;
}

int NyDbCommonDxfFilerImpl::dwgVersion(int* maintenanceVersion) const
{
  if (m_pController) return m_pController->dwgVersion(maintenanceVersion);
  if (maintenanceVersion) *maintenanceVersion = 55;
  return NyDb::kDHL_1032;
}

NyStreamBuf* NyDbCommonDxfFilerImpl::stream() const
{
  NyStreamBuf* result = m_pController ? m_pController->stream() : nullptr;
  if (!result) throw NyError(eNotInitializedYet);
  return result;
}

void NyDbCommonDxfFilerImpl::seek(NyInt64 offset, int origin)
{
  NyStreamBuf* in = stream();
  NyInt64 target = offset;
  if (origin == 1)
    target = static_cast<NyInt64>(tell()) + offset;
  else if (origin == 2)
    target = static_cast<NyInt64>(in->length()) + offset;
  if (target < 0) target = 0;
  m_readValid = false;
  in->seek(target, 0);
}

NyUInt64 NyDbCommonDxfFilerImpl::tell() const
{
  return m_readValid ? m_readBase + m_readPos : stream()->tell();
}

// Files are read in blocks: the group readers look at one byte at a time.
constexpr NyUInt64 kReadBlock = 65536;

bool NyDbCommonDxfFilerImpl::refill()
{
  NyStreamBuf* in = stream();
  const NyUInt64 base = m_readValid ? m_readBase + m_readBuffer.size() : in->tell();
  const NyUInt64 length = in->length();
  m_readValid = true;
  m_readBase = base;
  m_readPos = 0;
  m_readBuffer.clear();
  if (base >= length) return false;
  const NyUInt64 count = std::min<NyUInt64>(kReadBlock, length - base);
  m_readBuffer.resize(static_cast<size_t>(count));
  in->seek(static_cast<NyInt64>(base), 0);
  in->getBytes(&m_readBuffer[0], static_cast<NyUInt32>(count));
  return true;
}

bool NyDbCommonDxfFilerImpl::streamAtEnd()
{
  if (m_readValid && m_readPos < m_readBuffer.size()) return false;
  return !refill();
}

NyUInt8 NyDbCommonDxfFilerImpl::readByte()
{
  if (streamAtEnd()) throw NyError(eEndOfFile);
  return static_cast<NyUInt8>(m_readBuffer[m_readPos++]);
}

void NyDbCommonDxfFilerImpl::readBytes(void* buffer, NyUInt32 count)
{
  NyUInt8* out = static_cast<NyUInt8*>(buffer);
  while (count > 0)
  {
    if (streamAtEnd()) throw NyError(eEndOfFile);
    const size_t take = std::min<size_t>(count, m_readBuffer.size() - m_readPos);
    std::memcpy(out, m_readBuffer.data() + m_readPos, take);
    m_readPos += take;
    out += take;
    count -= static_cast<NyUInt32>(take);
  }
}

void NyDbCommonDxfFilerImpl::stepBack(NyUInt32 count)
{
  if (m_readValid && m_readPos >= count)
    m_readPos -= count;
  else
    seek(-static_cast<NyInt64>(count), 1);
}

void NyDbCommonDxfFilerImpl::syncStream()
{
  if (!m_readValid) return;
  const NyUInt64 position = tell();
  m_readValid = false;
  stream()->seek(static_cast<NyInt64>(position), 0);
}

bool NyDbCommonDxfFilerImpl::atEndOfSubclass()
{
  const int code = peekItem();
  return code == 0 || code == 100 || code == 101 || code == 1001;
}

bool NyDbCommonDxfFilerImpl::atEndOfObject()
{
  return peekItem() == 0;
}

bool NyDbCommonDxfFilerImpl::atExtendedData()
{
  return peekItem() == 1001;
}

bool NyDbCommonDxfFilerImpl::atSubclassData(const NyString& subClassName)
{
  if (peekItem() != 100) return false;
  nextItem();
  if (rdString() == subClassName) return true;
  pushBackItem();
  return false;
}

bool NyDbCommonDxfFilerImpl::atEmbeddedObjectStart()
{
  if (peekItem() != 101) return false;
  nextItem();
  if (rdString() == NyString(L"Embedded Object")) return true;
  pushBackItem();
  return false;
}

NyDbObjectId NyDbCommonDxfFilerImpl::rdObjectId()
{
  // The code is needed for the ownership step; rdHandle leaves the current group as it is.
  return idOfHandle(rdHandle(), currentCode());
}

NyDbObjectId NyDbCommonDxfFilerImpl::idOfHandle(const NyDbHandle& handle, int groupCode)
{
  if (handle.isNull()) return NyDbObjectId();
  NyDbDatabase* db = database();
  if (!db) return NyDbObjectId();
  NyDbObjectId id = db->getNyDbObjectId(handle, true);
  const int kind = nyDxfCodeType(groupCode);
  if (m_pController && (kind == kDxfSoftOwnershipId || kind == kDxfHardOwnershipId))
  {
    // A reference to an object further on in the file: its owner is the object being read,
    // unless an earlier reference named another one.
    const NyDbObjectId current = m_pController->objectBeingLoaded();
    if (!current.isNull() && id.stub() && id.stub()->ownerId().isNull())
      id.stub()->setOwnerId(current);
  }
  return id;
}

void NyDbCommonDxfFilerImpl::noteWrittenId(int groupCode, const NyDbObjectId& id)
{
  if (id.isNull() || !m_pController) return;
  const int kind = nyDxfCodeType(groupCode);
  if (kind != kDxfSoftOwnershipId && kind != kDxfHardOwnershipId) return;
  if (NyDbDxfWriter* writer = NyDbDxfWriter::cast(m_pController)) writer->appendOwned(id);
}

void NyDbCommonDxfFilerImpl::rdAnsiString(NyAnsiString&)
{
  throw NyError(eNotApplicable);
}

void NyDbCommonDxfFilerImpl::wrAnsiString(int, const NyAnsiString&)
{
  throw NyError(eNotApplicable);
}

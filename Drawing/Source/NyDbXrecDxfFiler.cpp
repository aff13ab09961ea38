// NyDbXrecDxfFiler: reading a copy of an xrecord's items and collecting written items for it.
#include "NyDbXrecDxfFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbXrecord.h"
#include "NyError.h"

NyDbXrecDxfFiler::NyDbXrecDxfFiler(NyDbXrecord* xrecord, NyDbDatabase* database)
    : m_xrecord(xrecord), m_database(database), m_current(-1), m_pushedBack(false)
{
  if (xrecord == nullptr) return;
  for (NyResBufPtr item = xrecord->rbChain(database); !item.isNull(); item = item->next())
    m_items.push_back(item);
}

void NyDbXrecDxfFiler::setReadItems(const NyResBuf* first)
{
  m_items.clear();
  for (NyResBufPtr item(const_cast<NyResBuf*>(first)); !item.isNull(); item = item->next())
    m_items.push_back(item);
  m_current = m_items.empty() ? -1 : 0;
  m_pushedBack = !m_items.empty();
}

void NyDbXrecDxfFiler::continueWritten(const NyResBufPtr& head, const NyResBufPtr& last)
{
  m_written = head;
  m_lastWritten = last;
}

NyDbXrecDxfFiler::~NyDbXrecDxfFiler()
{
  try
  {
    flush();
  }
  catch (const NyError&)
  {
    // A destructor must not throw: what could not be appended is dropped.
  }
}

int NyDbXrecDxfFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = NyDb::kMReleaseCurrent;
  return NyDb::kDHL_1032;
}

bool NyDbXrecDxfFiler::atEndOfSubclass()
{
  return atEOF();
}

bool NyDbXrecDxfFiler::atEOF() const
{
  if (m_pushedBack) return false;
  return m_current + 1 >= static_cast<long>(m_items.size());
}
bool NyDbXrecDxfFiler::atExtendedData()
{
  throw NyError(eNotApplicable);
}
bool NyDbXrecDxfFiler::atSubclassData(const NyString&)
{
  throw NyError(eNotApplicable);
}
bool NyDbXrecDxfFiler::atEmbeddedObjectStart()
{
  throw NyError(eNotApplicable);
}

int NyDbXrecDxfFiler::nextItem()
{
  if (m_pushedBack)
    m_pushedBack = false;
  else if (m_current < static_cast<long>(m_items.size()))
    ++m_current;
  if (m_current >= static_cast<long>(m_items.size())) return -1;
  return m_items[m_current]->restype();
}

void NyDbXrecDxfFiler::pushBackItem()
{
  // Only one item can be given back.
  if (m_pushedBack) throw NyError(eNotApplicable);
  if (m_current >= 0 && m_current < static_cast<long>(m_items.size())) m_pushedBack = true;
}

const NyResBuf& NyDbXrecDxfFiler::current() const
{
  // Before the first nextItem the current item is an empty group 0.
  if (m_current < 0)
  {
    static const NyResBufPtr placeholder = NyResBuf::newRb(0);
    return *placeholder;
  }
  if (m_current >= static_cast<long>(m_items.size())) throw NyError(eEndOfFile);
  return *m_items[m_current];
}

void NyDbXrecDxfFiler::rdString(NyString& value)
{
  value = current().getString();
}
bool NyDbXrecDxfFiler::rdBool()
{
  return current().getBool();
}
NyInt8 NyDbXrecDxfFiler::rdInt8()
{
  return current().getInt8();
}
NyInt16 NyDbXrecDxfFiler::rdInt16()
{
  return current().getInt16();
}
NyInt32 NyDbXrecDxfFiler::rdInt32()
{
  return current().getInt32();
}
NyInt64 NyDbXrecDxfFiler::rdInt64()
{
  return current().getInt64();
}
NyUInt8 NyDbXrecDxfFiler::rdUInt8()
{
  return static_cast<NyUInt8>(current().getInt8());
}
NyUInt16 NyDbXrecDxfFiler::rdUInt16()
{
  return static_cast<NyUInt16>(current().getInt16());
}
NyUInt32 NyDbXrecDxfFiler::rdUInt32()
{
  return static_cast<NyUInt32>(current().getInt32());
}
NyUInt64 NyDbXrecDxfFiler::rdUInt64()
{
  return static_cast<NyUInt64>(current().getInt64());
}
NyDbHandle NyDbXrecDxfFiler::rdHandle()
{
  return current().getHandle();
}
NyDbObjectId NyDbXrecDxfFiler::rdObjectId()
{
  return current().getObjectId(m_database);
}
double NyDbXrecDxfFiler::rdAngle()
{
  return current().getDouble();
}
double NyDbXrecDxfFiler::rdDouble()
{
  return current().getDouble();
}
void NyDbXrecDxfFiler::rdPoint2d(NyGePoint2d& value)
{
  value = current().getPoint2d();
}
void NyDbXrecDxfFiler::rdPoint3d(NyGePoint3d& value)
{
  value = current().getPoint3d();
}
void NyDbXrecDxfFiler::rdVector2d(NyGeVector2d& value)
{
  value = current().getVector2d();
}
void NyDbXrecDxfFiler::rdVector3d(NyGeVector3d& value)
{
  value = current().getVector3d();
}
void NyDbXrecDxfFiler::rdScale3d(NyGeScale3d& value)
{
  const NyGeVector3d& v = current().getVector3d();
  value = NyGeScale3d(v.x, v.y, v.z);
}
void NyDbXrecDxfFiler::rdBinaryChunk(NyBinaryData& value)
{
  value = current().getBinaryChunk();
}

NyResBufPtr NyDbXrecDxfFiler::append(int groupCode)
{
  NyResBufPtr item = NyResBuf::newRb(groupCode);
  if (m_lastWritten.isNull())
    m_written = item;
  else
    m_lastWritten->setNext(item.get());
  m_lastWritten = item;
  return item;
}

void NyDbXrecDxfFiler::wrName(int groupCode, const NyString& value)
{
  append(groupCode)->setString(value);
}
void NyDbXrecDxfFiler::wrString(int groupCode, const NyString& value)
{
  append(groupCode)->setString(value);
}
void NyDbXrecDxfFiler::wrBool(int groupCode, bool value)
{
  append(groupCode)->setBool(value);
}
void NyDbXrecDxfFiler::wrInt8(int groupCode, NyInt8 value)
{
  append(groupCode)->setInt8(value);
}
void NyDbXrecDxfFiler::wrUInt8(int groupCode, NyUInt8 value)
{
  append(groupCode)->setInt8(static_cast<NyInt8>(value));
}
void NyDbXrecDxfFiler::wrInt16(int groupCode, NyInt16 value)
{
  append(groupCode)->setInt16(value);
}
void NyDbXrecDxfFiler::wrUInt16(int groupCode, NyUInt16 value)
{
  append(groupCode)->setInt16(static_cast<NyInt16>(value));
}
void NyDbXrecDxfFiler::wrInt32(int groupCode, NyInt32 value)
{
  append(groupCode)->setInt32(value);
}
void NyDbXrecDxfFiler::wrUInt32(int groupCode, NyUInt32 value)
{
  append(groupCode)->setInt32(static_cast<NyInt32>(value));
}
void NyDbXrecDxfFiler::wrInt64(int groupCode, NyInt64 value)
{
  append(groupCode)->setInt64(value);
}
void NyDbXrecDxfFiler::wrUInt64(int groupCode, NyUInt64 value)
{
  append(groupCode)->setInt64(static_cast<NyInt64>(value));
}
void NyDbXrecDxfFiler::wrHandle(int groupCode, const NyDbHandle& value)
{
  append(groupCode)->setHandle(value);
}
void NyDbXrecDxfFiler::wrObjectId(int groupCode, const NyDbObjectId& value)
{
  append(groupCode)->setObjectId(value);
}
void NyDbXrecDxfFiler::wrAngle(int groupCode, double value, int)
{
  append(groupCode)->setDouble(value);
}
void NyDbXrecDxfFiler::wrDouble(int groupCode, double value, int)
{
  append(groupCode)->setDouble(value);
}
void NyDbXrecDxfFiler::wrPoint2d(int groupCode, const NyGePoint2d& value, int)
{
  append(groupCode)->setPoint3d(NyGePoint3d(value.x, value.y, 0));
}
void NyDbXrecDxfFiler::wrPoint3d(int groupCode, const NyGePoint3d& value, int)
{
  append(groupCode)->setPoint3d(value);
}
void NyDbXrecDxfFiler::wrVector2d(int groupCode, const NyGeVector2d& value, int)
{
  append(groupCode)->setVector3d(NyGeVector3d(value.x, value.y, 0));
}
void NyDbXrecDxfFiler::wrVector3d(int groupCode, const NyGeVector3d& value, int)
{
  append(groupCode)->setVector3d(value);
}
void NyDbXrecDxfFiler::wrScale3d(int groupCode, const NyGeScale3d& value, int)
{
  append(groupCode)->setVector3d(NyGeVector3d(value.sx, value.sy, value.sz));
}
void NyDbXrecDxfFiler::wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count)
{
  NyBinaryData data;
  for (NyUInt32 i = 0; i < count; ++i)
    data.append(bytes[i]);
  append(groupCode)->setBinaryChunk(data);
}

NyResult NyDbXrecDxfFiler::flush()
{
  if (m_written.isNull()) return eOk;
  if (m_xrecord == nullptr) return eNullObjectPointer;
  const NyResult result = m_xrecord->appendRbChain(m_written.get(), m_database);
  m_written = nullptr;
  m_lastWritten = nullptr;
  return result;
}

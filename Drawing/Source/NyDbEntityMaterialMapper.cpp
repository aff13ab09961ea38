// NyDbEntity material mapper: the mapper's two extended-data applications, parsing them once
// on first use and rewriting them when the mapper changes.
#include "NyDbEntity.h"

#include "Gi/NyGiMapper.h"
#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbRegAppTableRecord.h"
#include "NyResBuf.h"
#include "NyThreadsCounter.h"

namespace
{
constexpr int kAppName = 1001;
constexpr int kShort = 1070;
constexpr int kWorldPoint = 1011;

// The next item, which must carry `code`; NyError(eInvalidResBuf) otherwise.
NyResBufPtr step(const NyResBufPtr& item, int code)
{
  NyResBufPtr next = item.isNull() ? NyResBufPtr() : item->next();
  if (next.isNull() || next->restype() != code) throw NyError(eInvalidResBuf);
  return next;
}

// Integer items are read as signed 16-bit values whatever their width.
NyInt32 shortOf(const NyResBufPtr& item)
{
  return static_cast<NyInt16>(nyDbResBufInteger(item.get()));
}

NyResBufPtr shortItem(NyInt32 value)
{
  NyResBufPtr item = NyResBuf::newRb(kShort);
  item->setInt16(static_cast<NyInt16>(value));
  return item;
}

NyResBufPtr pointItem(const NyGePoint3d& point)
{
  NyResBufPtr item = NyResBuf::newRb(kWorldPoint);
  item->setPoint3d(point);
  return item;
}

// Registers the application when the entity knows a database with an application table.
void registerApp(NyDbDatabase* db, const wchar_t* name)
{
  if (db && !db->getRegAppTableId().isNull()) nyDbRegisterApp(db, NyString(name));
}

// Cuts a stored chain after its application item, so that storing it removes the data.
NyResBufPtr emptied(const NyResBufPtr& chain)
{
  if (!chain.isNull()) chain->setNext(nullptr);
  return chain;
}

// The entity's flag byte, read and changed atomically while several threads work.
NyUInt8 loadFlags(const NyUInt8& flags)
{
  return __atomic_load_n(&flags, __ATOMIC_ACQUIRE);
}
} // namespace

bool readMapperXData(const NyResBuf* chain, NyGiMapper& mapper)
{
  if (!chain) return false;
  try
  {
    NyGiMapper parsed;
    NyResBufPtr item(const_cast<NyResBuf*>(chain));
    item = step(item, kShort);
    parsed.setProjection(shortOf(item));
    item = step(item, kShort);
    parsed.setUTiling(shortOf(item));
    parsed.setVTiling(shortOf(item));
    item = step(item, kShort);
    parsed.setAutoTransform(shortOf(item));
    // Later writers may add integers before the points.
    item = item->next();
    while (!item.isNull() && item->restype() == kShort)
      item = item->next();
    if (item.isNull() || item->restype() != kWorldPoint) throw NyError(eInvalidResBuf);
    const NyGePoint3d origin = item->getPoint3d();
    NyGePoint3d ends[3];
    for (NyGePoint3d& end : ends)
    {
      item = step(item, kWorldPoint);
      end = item->getPoint3d();
    }
    NyGeMatrix3d transform;
    transform.setCoordSystem(origin, ends[0] - origin, ends[1] - origin, ends[2] - origin);
    parsed.setTransform(transform);
    mapper = parsed;
    return true;
  }
  catch (const NyError&)
  {
    return false;
  }
}

void readMapperTilingXData(const NyResBuf* chain, NyGiMapper* mapper)
{
  if (!chain || !mapper) return;
  try
  {
    NyResBufPtr item(const_cast<NyResBuf*>(chain));
    item = step(item, kShort);
    mapper->setUTiling(shortOf(item));
    item = step(item, kShort);
    mapper->setVTiling(shortOf(item));
  }
  catch (const NyError&)
  {
  }
}

NyResBufPtr writeMapperXData(const NyGiMapper& mapper)
{
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  mapper.transform().getCoordSystem(origin, x, y, z);
  std::vector<NyResBufPtr> items{nyDbTextItem(kAppName, NyDbNames::kMaterialMapper),
                                 shortItem(mapper.projection()),
                                 shortItem(mapper.uTiling()),
                                 shortItem(mapper.autoTransform()),
                                 pointItem(origin),
                                 pointItem(origin + x),
                                 pointItem(origin + y),
                                 pointItem(origin + z)};
  return nyDbLinkResBufs(items);
}

NyResBufPtr writeMapperTilingXData(const NyGiMapper& mapper)
{
  if (mapper.uTiling() == mapper.vTiling()) return NyResBufPtr();
  return nyDbLinkResBufs({nyDbTextItem(kAppName, NyDbNames::kMaterialMapper2),
                          shortItem(mapper.uTiling()), shortItem(mapper.vTiling())});
}

const NyGiMapper* NyDbEntityImpl::materialMapper()
{
  if (nyThreadsCounter().count() >= 2)
  {
    NyUInt8 seen = loadFlags(m_entFlags);
    if (!(seen & kMapperLoaded))
    {
      std::shared_ptr<NyGiMapper> parsed = std::make_shared<NyGiMapper>();
      if (!readMapperXData(xData(NyDbNames::kMaterialMapper).get(), *parsed)) parsed.reset();
      readMapperTilingXData(xData(NyDbNames::kMaterialMapper2).get(), parsed.get());
      // Only the thread whose swap sets the flag keeps its mapper.
      const bool won = __atomic_compare_exchange_n(&m_entFlags, &seen,
                                                   static_cast<NyUInt8>(seen | kMapperLoaded),
                                                   false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
      if (won) m_pMaterialMapper = parsed;
    }
    return m_pMaterialMapper.get();
  }
  if (!(m_entFlags & kMapperLoaded))
  {
    m_pMaterialMapper = std::make_shared<NyGiMapper>();
    if (!readMapperXData(xData(NyDbNames::kMaterialMapper).get(), *m_pMaterialMapper))
      m_pMaterialMapper.reset();
    readMapperTilingXData(xData(NyDbNames::kMaterialMapper2).get(), m_pMaterialMapper.get());
    m_entFlags |= kMapperLoaded;
  }
  return m_pMaterialMapper.get();
}

void NyDbEntityImpl::setMaterialMapper(NyDbEntity* entity, const NyGiMapper* mapper)
{
  NyResBufPtr first = xData(NyDbNames::kMaterialMapper);
  NyResBufPtr second = xData(NyDbNames::kMaterialMapper2);
  if (mapper)
  {
    if (!m_pMaterialMapper) m_pMaterialMapper = std::make_shared<NyGiMapper>();
    *m_pMaterialMapper = *mapper;
    registerApp(m_pDatabase, NyDbNames::kMaterialMapper);
    first = writeMapperXData(*mapper);
    NyResBufPtr tiling = writeMapperTilingXData(*mapper);
    if (!tiling.isNull())
    {
      registerApp(m_pDatabase, NyDbNames::kMaterialMapper2);
      second = tiling;
    }
    else
      second = emptied(second);
  }
  else
  {
    m_pMaterialMapper.reset();
    first = emptied(first);
    second = emptied(second);
  }
  if (!first.isNull()) entity->setXData(first.get());
  if (!second.isNull()) entity->setXData(second.get());
  m_entFlags |= kMapperLoaded;
}

void NyDbEntityImpl::setModified(bool modified)
{
  NyDbObjectImpl::setModified(modified);
  if (modified) m_entFlags &= static_cast<NyUInt8>(~kMapperLoaded);
}

const NyGiMapper* NyDbEntity::materialMapper() const
{
  assertReadEnabled();
  return entityImpl()->materialMapper();
}

void NyDbEntity::setMaterialMapper(const NyGiMapper* mapper, bool)
{
  assertWriteEnabled();
  entityImpl()->setMaterialMapper(this, mapper);
}

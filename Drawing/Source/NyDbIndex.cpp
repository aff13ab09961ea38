// NyDbIndex: the index base with its time stamp and filing, and the layer filter.
#include "NyDbIndex.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbLayerIndex.h"
#include "NyDbLayerTableRecord.h"

#include <cmath>

NY_DB_CONS_DEFINE_MEMBERS(NyDbIndex, NyDbObject, L"AcDbIndex", NyDb::kDHL_1013, 0, 0, L"INDEX",
                          L"AutoCAD 2000", 384)
NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbFilter, NyDbObject, L"AcDbFilter", 0, 0, 0, L"", L"", 0)
NY_DB_CONS_DEFINE_MEMBERS(NyDbLayerFilter, NyDbFilter, L"AcDbLayerFilter", NyDb::kDHL_1013, 0,
                          0x8000, L"LAYER_FILTER", L"VuduvuROZ Classes", 384)

namespace
{
constexpr NyUInt32 kLastMillisecond = 86399999;
constexpr double kMillisecondsPerDay = 86400000.0;
} // namespace

NyDbIndex::NyDbIndex() : NyDbObject(new NyDbIndexImpl()) {}

NyDbIndex::NyDbIndex(NyDbIndexImpl* impl) : NyDbObject(impl) {}

NyTimeStamp NyDbIndex::lastUpdated() const
{
  assertReadEnabled();
  return indexImpl()->m_lastUpdated;
}

void NyDbIndex::setLastUpdated(const NyTimeStamp& stamp)
{
  assertWriteEnabled();
  indexImpl()->m_lastUpdated = stamp;
}

NyTimeStamp NyDbIndex::lastUpdatedUniversal() const
{
  NyTimeStamp stamp = lastUpdated();
  stamp.localToUniversal();
  return stamp;
}

void NyDbIndex::setLastUpdatedUniversal(const NyTimeStamp& stamp)
{
  NyTimeStamp local = stamp;
  local.universalToLocal();
  setLastUpdated(local);
}

bool NyDbIndex::isUpToDate() const
{
  NyDbDatabase* db = impl()->m_pDatabase;
  if (!db) return false;
  NyTimeStamp update = db->dbImpl()->m_TDUUPDATE;
  update.universalToLocal();
  const NyTimeStamp& own = indexImpl()->m_lastUpdated;
  return !(own < update);
}

NyDbFilteredBlockIteratorPtr NyDbIndex::newIterator(const NyDbFilter*) const
{
  throw NyError(eNotApplicable);
}

void NyDbIndex::rebuildAll(NyDbIndexUpdateData*) {}

void NyDbIndex::rebuildChanged(NyDbBlockChangeIterator*) {}

NyResult NyDbIndex::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  stamp.setJulianDay(static_cast<NyUInt32>(filer->rdInt32()));
  stamp.setMsecsPastMidnight(std::min(static_cast<NyUInt32>(filer->rdInt32()), kLastMillisecond));
  return eOk;
}

void NyDbIndex::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  filer->wrInt32(static_cast<NyInt32>(stamp.julianDay()));
  filer->wrInt32(static_cast<NyInt32>(stamp.msecsPastMidnight()));
}

NyResult NyDbIndex::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbIndex"))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    if (filer->nextItem() != 40) continue;
    const double date = filer->rdDouble();
    if (date < 0.0 || !std::isfinite(date) || date > 4294967295.0) continue;
    const double day = std::floor(date);
    const double msecs =
        std::min((date - day) * kMillisecondsPerDay, static_cast<double>(kLastMillisecond));
    indexImpl()->m_lastUpdated.setJulianDate(static_cast<NyUInt32>(day),
                                             static_cast<NyUInt32>(msecs));
  }
  return eOk;
}

void NyDbIndex::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbIndex"));
  const NyTimeStamp& stamp = indexImpl()->m_lastUpdated;
  filer->wrDouble(40, stamp.julianDay() + stamp.msecsPastMidnight() / kMillisecondsPerDay);
}

// ---------------------------------------------------------------------------------------------
// Filter base

NyResult NyDbFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(NyString(L"AcDbFilter")))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbFilter::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbFilter"));
}

// ---------------------------------------------------------------------------------------------
// Layer filter

NyDbLayerFilter::NyDbLayerFilter() = default;

NyRxClass* NyDbLayerFilter::requiredIndexClass() const
{
  return NyDbLayerIndex::desc();
}

bool NyDbLayerFilter::allLayersExist(NyDbDatabase* database) const
{
  assertReadEnabled();
  if (!database) database = this->database();
  if (!database) return false;
  NyDbObjectPtr object = database->getLayerTableId().openObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) return false;
  for (const NyString& name : m_layers)
    if (!table->has(name)) return false;
  return true;
}

void NyDbLayerFilter::addLayerName(const NyString& layerName)
{
  assertWriteEnabled();
  m_layers.push_back(layerName);
}

void NyDbLayerFilter::removeLayerName(const NyString& layerName)
{
  assertWriteEnabled();
  for (auto it = m_layers.begin(); it != m_layers.end(); ++it)
    if (*it == layerName)
    {
      m_layers.erase(it);
      return;
    }
}

NyString NyDbLayerFilter::layerNameAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || static_cast<size_t>(index) >= m_layers.size()) throw NyError(eInvalidIndex);
  return m_layers[static_cast<size_t>(index)];
}

int NyDbLayerFilter::numLayerNames() const
{
  assertReadEnabled();
  return static_cast<int>(m_layers.size());
}

NyResult NyDbLayerFilter::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dwgInFields(filer);
  if (result != eOk) return result;
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  m_layers.clear();
  for (NyInt32 i = 0; i < count; ++i)
    m_layers.push_back(filer->rdString());
  return eOk;
}

void NyDbLayerFilter::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbFilter::dwgOutFields(filer);
  filer->wrInt32(static_cast<NyInt32>(m_layers.size()));
  for (const NyString& name : m_layers)
    filer->wrString(name);
}

NyResult NyDbLayerFilter::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbFilter::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbLayerFilter"))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    if (filer->nextItem() != 8) continue;
    NyString name;
    filer->rdString(name);
    m_layers.push_back(name);
  }
  return eOk;
}

void NyDbLayerFilter::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbFilter::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbLayerFilter"));
  for (const NyString& name : m_layers)
    filer->wrString(8, name);
}

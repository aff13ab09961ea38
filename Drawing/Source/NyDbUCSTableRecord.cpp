// NyDbUCSTableRecord: UCS axes and orthographic base origins, their filing and the UCS table.
#include "NyDbUCSTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTableRecord, NyDbSymbolTableRecord, 63)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTable, NyDbSymbolTable, 62)

NyDbUCSTable::NyDbUCSTable() : NyDbSymbolTable(new NyDbUCSTableImpl()) {}

bool NyDbUCSTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbUCSTableRecord::desc());
}

NyDbUCSTableRecord::NyDbUCSTableRecord() : NyDbSymbolTableRecord(new NyDbUCSTableRecordImpl()) {}

NyDbUCSTableRecordImpl* NyDbUCSTableRecord::ucsImpl() const
{
  return static_cast<NyDbUCSTableRecordImpl*>(impl());
}

NyGePoint3d NyDbUCSTableRecord::origin() const
{
  assertReadEnabled();
  return ucsImpl()->m_origin;
}

void NyDbUCSTableRecord::setOrigin(const NyGePoint3d& origin)
{
  assertWriteEnabled();
  ucsImpl()->m_origin = origin;
}

NyGeVector3d NyDbUCSTableRecord::xAxis() const
{
  assertReadEnabled();
  return ucsImpl()->m_xAxis;
}

namespace
{
NyGeVector3d unit(const NyGeVector3d& axis)
{
  if (axis.isZeroLength()) throw NyError(eInvalidInput);
  return axis.normal();
}
} // namespace

void NyDbUCSTableRecord::setXAxis(const NyGeVector3d& axis)
{
  NyGeVector3d normalised = unit(axis);
  assertWriteEnabled();
  ucsImpl()->m_xAxis = normalised;
}

NyGeVector3d NyDbUCSTableRecord::yAxis() const
{
  assertReadEnabled();
  return ucsImpl()->m_yAxis;
}

void NyDbUCSTableRecord::setYAxis(const NyGeVector3d& axis)
{
  NyGeVector3d normalised = unit(axis);
  assertWriteEnabled();
  ucsImpl()->m_yAxis = normalised;
}

NyGePoint3d NyDbUCSTableRecord::ucsBaseOrigin(int orthoType) const
{
  assertReadEnabled();
  for (const auto& entry : ucsImpl()->m_orthoOrigins)
    if (entry.first == orthoType) return entry.second;
  return ucsImpl()->m_origin;
}

void NyDbUCSTableRecord::setUcsBaseOrigin(const NyGePoint3d& origin, int orthoType)
{
  assertWriteEnabled();
  auto& origins = ucsImpl()->m_orthoOrigins;
  bool atZero = origin.isEqualTo(NyGePoint3d::originPoint);
  for (size_t i = 0; i < origins.size(); ++i)
    if (origins[i].first == orthoType)
    {
      if (atZero)
        origins.erase(origins.begin() + static_cast<std::ptrdiff_t>(i));
      else
        origins[i].second = origin;
      return;
    }
  if (!atZero) origins.emplace_back(orthoType, origin);
}

NyResult NyDbUCSTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbUCSTableRecordImpl* ucs = ucsImpl();
  ucs->m_origin = filer->rdPoint3d();
  ucs->m_xAxis = filer->rdVector3d();
  ucs->m_yAxis = filer->rdVector3d();
  ucs->m_elevation = filer->rdDouble();
  ucs->m_orthoType = filer->rdInt16();
  ucs->m_baseUcsId = filer->rdHardPointerId();
  NyInt16 count = filer->rdInt16();
  ucs->m_orthoOrigins.clear();
  // Appended as read: a damaged count ends with the filer's data.
  for (NyInt16 i = 0; i < count; ++i)
  {
    NyInt32 type = filer->rdInt16();
    ucs->m_orthoOrigins.emplace_back(type, filer->rdPoint3d());
  }
  return eOk;
}

void NyDbUCSTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  const NyDbUCSTableRecordImpl* ucs = ucsImpl();
  filer->wrPoint3d(ucs->m_origin);
  filer->wrVector3d(ucs->m_xAxis);
  filer->wrVector3d(ucs->m_yAxis);
  filer->wrDouble(ucs->m_elevation);
  filer->wrInt16(static_cast<NyInt16>(ucs->m_orthoType));
  filer->wrHardPointerId(ucs->m_baseUcsId);
  filer->wrInt16(static_cast<NyInt16>(ucs->m_orthoOrigins.size()));
  for (const auto& entry : ucs->m_orthoOrigins)
  {
    filer->wrInt16(static_cast<NyInt16>(entry.first));
    filer->wrPoint3d(entry.second);
  }
}

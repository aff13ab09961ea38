// NyDbDxfWriter: the section layout of a DXF file and the order its objects are written in.
#include "NyDbDxfWriter.h"

#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyError.h"
#include "NyStreamBuf.h"

NY_CONS_DEFINE_MEMBERS(NyDbDxfWriter, NyDbFilerController)

NyDbDxfWriter::~NyDbDxfWriter() = default;

int NyDbDxfWriter::dwgVersion(int* maintenanceVersion) const
{
  if (m_version < 0 && m_pDatabase)
    return m_pDatabase->originalFileVersion(
        reinterpret_cast<NyDb::MaintReleaseVer*>(maintenanceVersion));
  if (maintenanceVersion) *maintenanceVersion = m_maintenance;
  return m_version < 0 ? NyDb::kDHL_1032 : m_version;
}

void NyDbDxfWriter::setDwgVersion(int version, int maintenanceVersion)
{
  m_version = version;
  m_maintenance = maintenanceVersion;
}

NyStreamBuf* NyDbDxfWriter::stream() const
{
  return static_cast<NyStreamBuf*>(m_pStream.get());
}

void NyDbDxfWriter::setStream(NyStreamBuf* stream)
{
  m_pStream = NyRxObjectPtr(stream);
}

void NyDbDxfWriter::setFiler(NyDbDxfFiler* filer)
{
  if (!filer)
  {
    if (!m_pFiler.isNull()) m_pFiler->setController(nullptr);
    m_pFiler = nullptr;
    return;
  }
  NyDbCommonDxfFilerImpl* common = NyDbCommonDxfFilerImpl::cast(filer);
  if (!common) throw NyError_NotThatKindOfClass(filer->isA(), NyDbCommonDxfFilerImpl::desc());
  m_pFiler = NySmartPtr<NyDbCommonDxfFilerImpl>(common);
  common->setController(this);
}
